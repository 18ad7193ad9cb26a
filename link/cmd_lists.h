#pragma once

// The device clock (0x87) and the task schedule (0x88 write, 0x89 read).
// Worker thread only; the jobs word the failures.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;
class TKSM_TaskList;

constexpr Byte CmdSetClock = 0x87;
constexpr Byte CmdWriteSchedule = 0x88;
constexpr Byte CmdReadSchedule = 0x89;

// Sets the device's clock to the computer's (CommandClockNow), read at the
// moment of the call.
bool SetDeviceClock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    TWindowHandle hdl, tag_SendStatus &status, const TJobText &text);

// Sends the task list in list order. False without an exchange when the list
// cannot be sent in one frame.
bool WriteSchedule(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                   Byte nCommand, const TKSM_TaskList &tasks, TWindowHandle hdl,
                   tag_SendStatus &status, const TJobText &text);

// Reads the schedule into the record. True once the exchange succeeded, even
// when some records lay outside the reply (they stay empty); false when the
// exchange failed or the reply does not even hold the task count.
bool ReadSchedule(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                  tag_KSMSchedule &record, Byte nCommand, TWindowHandle hdl,
                  tag_SendStatus &status, const TJobText &text);
