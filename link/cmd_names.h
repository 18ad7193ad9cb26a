#pragma once

// The two name lists a processor keeps: the custom-name table in its flash
// (names of sources, user modes and image windows for its own display) and
// the list of files on its USB disk that its DSP keeps in RAM. Worker thread
// only; the jobs word the failures.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;
class TKSM_para;

// Reply wait of each flash block of the name table, ms.
constexpr std::uint32_t CustNameWriteReplyWait = 400;

// Builds the table from the parameter set's non-empty names, erases the
// sectors it needs from the table address, writes it from the write address
// (the table's byte 1) and then, only when all of it went well, the valid
// marker at the table address. False without a write when the names do not
// fit a table.
bool WriteCustomNames(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      tag_KSMCustName &record, const TKSM_para &para, std::uint32_t nWriteAddress,
                      std::uint32_t nTableAddress, Word nBlockSize, TWindowHandle hdl,
                      tag_SendStatus &status, const TJobText &text);

// Reads the table at the table address. An erased or never written table is
// a valid answer: CustName_Valid false, true. A table whose lengths or CRC do
// not hold is false (the caller keeps the names it has).
bool ReadCustomNames(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     tag_KSMCustName &record, std::uint32_t nTableAddress, Word nBlockSize,
                     TWindowHandle hdl, tag_SendStatus &status, const TJobText &text);

// Reads the USB file list of the model's DSP RAM; the caller addresses the
// request to the DSP side (0xF200) and holds the list still (register 9 mode
// bit 0x02). An inconsistent list sets USBList_Error.
bool ReadUsbList(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                 tag_KSMUSBList &record, Word nModelType, TWindowHandle hdl,
                 tag_SendStatus &status, const TJobText &text);
