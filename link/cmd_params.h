#pragma once

// Parameter commands: the 0xB0 family (a sub-code in the first payload byte)
// and the input-resolution command 0x86 of protocol family 0.
//
// Writing routines send text + ", please wait ..." before the exchange and
// nothing after it: the job words the outcome. Queries send no messages. A
// reply without its echo or of the wrong length is a failure. No routine here
// changes the link's result beyond what the exchange left. Worker thread only.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;
class TKSM_para;

// Sub-codes of 0xB0.
namespace ParamSubCode {
constexpr Byte Write = 49;         // one parameter, or a list with flags
constexpr Byte QueryData = 51;     // the crop list
constexpr Byte Query = 54;         // count parameters from start
constexpr Byte EdidTiming = 57;    // families 1 to 3
constexpr Byte LedSize = 69;       // family 0
constexpr Byte LedLayout = 80;     // families 1 to 3; window 1 in family 0
constexpr Byte WindowRect = 81;    // families 1 to 3; window 2 in family 0
constexpr Byte CropRect = 82;
constexpr Byte OutputReso = 83;    // family 0
constexpr Byte UserMode = 86;
constexpr Byte Block = 87;
} // namespace ParamSubCode

// Flags of a list write: bit 6 and bit 7 of the flags byte.
constexpr Byte ParamListBit6 = 0x40;
constexpr Byte ParamListBit7 = 0x80;

// [49][number][value LE16].
bool SetParam(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
              TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nNumber, Word nValue);

// [49][flags][entries]; entries are the 3-byte [number][value LE16] list.
// nStatus gets the device's status byte. Status 0 or 1 goes on: the entries
// the device echoes (what it applied) replace the list of reply; status 1
// still returns false. A reply of the status byte alone leaves reply as it
// was.
bool SetParamList(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                  TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nFlags, bool bBit6, bool bBit7,
                  const TAnsiCharArray &entries, Byte &nStatus, tag_KSMParameters &reply);

// [87][entries]; the device echoes nothing.
bool SetParamBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                   TWindowHandle hdl, const TJobText &text, Byte nSubCode, const TAnsiCharArray &entries);

// [54][start][count][0]: the reply must be exactly 2 + 3 x count bytes, echo
// the sub-code and start with number start. The entries replace the record's
// list, or follow it when bAppend.
bool QueryParams(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nSubCode,
                 Byte nStart, Byte nCount, tag_KSMParameters &record, bool bAppend);

// [sub-code]: the bytes after the echo, or none when the reply echoes another
// sub-code (still true).
bool QueryParamData(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nSubCode,
                    TAnsiCharArray &data);

// [86][mode]: a stored mode answers validity 1 and whole entries, an empty one
// validity 0 and nothing else; any other reply is a failure.
bool QueryUserModeParams(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nSubCode,
                         Byte nMode, tag_UserParameters &record);

// The 39-byte LED layout: LED size, splice type and the four output rectangles.
bool SetLedLayout(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                  TWindowHandle hdl, const TJobText &text, Byte nSubCode, const TKSM_para &para);
// [81][window index + 1][W][H][X][Y].
bool SetWindowRect(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                   TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nWindowIndex, Word nW, Word nH,
                   Word nX, Word nY);
// [82][source id][W][H][X][Y].
bool SetCropRect(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                 TWindowHandle hdl, const TJobText &text, Byte nSubCode, Byte nSourceId, Word nW, Word nH, Word nX,
                 Word nY);
// [57][source id][width][height][rate].
bool SetEdidTiming(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                   TWindowHandle hdl, const TJobText &text, Byte nSubCode, Word nValue1, Word nValue2,
                   Word nValue3, Word nValue4);
// Family 0 geometry records: [sub-code] and four words.
bool SetGeometry(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                 TWindowHandle hdl, const TJobText &text, Byte nSubCode, Word nValue1, Word nValue2, Word nValue3,
                 Word nValue4);
// 0x86 [flags][resolution number][width][height][rate][0][0].
bool SetInputResolution(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        tag_SendStatus &status, TWindowHandle hdl, const TJobText &text, Byte nFlags,
                        Word nResolution, Word nWidth, Word nHeight, Word nRate);
// [code], the code the VGA DDC job was given.
bool WriteVgaDdc(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                 TWindowHandle hdl, const TJobText &text, Byte nCode);
// [code][value LE16].
bool SetTestPattern(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &status,
                    TWindowHandle hdl, const TJobText &text, Byte nCode, Word nValue);
