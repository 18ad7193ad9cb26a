#pragma once

// Reading a processor's parameters the way its model needs: by query (0xB0
// sub-code 54) or straight from its RAM, a range or the whole set, the
// user-mode validity flags, one user mode from RAM or flash, the EDID block
// and the crop list. Each routine addresses the request to the device
// address it is given (0xF100 + cascade address) and fills one reply record.
// Worker thread only.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;

constexpr Byte SubCodeQueryParams = 54;
constexpr Byte SubCodeQueryCrop = 51;
constexpr Byte SubCodeQueryUserMode = 86;

// Parameters start .. start + count - 1 from the RAM parameter area. Fails
// unless all 2 x count bytes came back. No messages.
bool ReadParamsFromRam(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                       tag_SendStatus &status, TWindowHandle hdl, Word nStart, Word nCount,
                       tag_KSMParameters &record, bool bAppend);

// Parameters start .. start + count - 1. By query the range is cut at number
// 255 and a start of 256 or more fails without an exchange. With user-mode
// flags, entry 255 follows with the validity of modes 1 to 8.
bool ReadParamRange(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                    TWindowHandle hdl, Word nAddress, int nStart, int nCount, bool bFromRam,
                    tag_KSMParameters &record, bool bUserModeFlags, bool bReport);

// The whole parameter set of a model of the given protocol family.
bool ReadDeviceParams(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                      TWindowHandle hdl, Word nAddress, int nProtocol, bool bFromRam,
                      tag_KSMParameters &record, int nWindowCount, bool bUserModeFlags,
                      bool bReport);

// One user mode's parameters, by query or from RAM. On failure the link's
// result becomes seKSMReadErr and text + " failed!" is sent.
bool ReadUserModeParams(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                        tag_SendStatus &status, TWindowHandle hdl, Word nAddress, Byte nSubCode,
                        Byte nMode, int nProtocol, int nWindowCount, bool bFromRam,
                        tag_UserParameters &record);

// A user mode's RAM slot of count words; a slot without its marker is an
// empty mode (true).
bool ReadUserModeRam(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     tag_SendStatus &status, TWindowHandle hdl, int nCount, Byte nMode,
                     tag_UserParameters &record);

// A user mode stored in flash (protocol family 0). A slot that did not come
// back whole is a read error (seKSMReadErr); a marked slot that is not whole
// entries is malformed (seSequenceNumberError); both send text + " failed!".
bool ReadUserModeFlash(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                       tag_SendStatus &status, TWindowHandle hdl, Word nAddress,
                       std::uint32_t nFlashAddress, Word nLength, Byte nMode,
                       tag_UserParameters &record);

// The EDID block of word-count words at the flash address. A block without
// its AA AA marker is false without a message.
bool ReadEdidParams(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                    TWindowHandle hdl, std::uint32_t nExpectSrc, std::uint32_t nFlashAddress,
                    Word nWordCount, tag_KSMEDIDParas &record, bool bReport);

// The crop list (0xB0 sub-code 51).
bool ReadCropParams(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                    TWindowHandle hdl, Word nAddress, tag_KSMCropParas &record, bool bReport);
