/*
 * Sends the clock and schedule commands to a device. Each routine posts a please-wait message and
 * runs one exchange through the local helper, which adds the link's command-write pause after
 * success. Only the result of the exchange is reported back. The schedule write builds its block
 * from the task list before any message. The schedule read strips the status byte from the reply
 * and hands the rest to the parser, which fills the record.
 */
#include "link/cmd_lists.h"

#include "link/command_support.h"
#include "link/list_layouts.h"
#include "model/ksm_data.h"

namespace {

// One exchange with the settings of these commands: source check, abort
// check, one retry, the pause after success.
bool exchange(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte command,
              const TAnsiCharArray &payload, TPhy1Packet &reply)
{
    // RunExchange fills this status byte, but nothing here reads it; success is RunExchange's own
    // verdict.
    Byte replyStatus = 0;
    TTransactOptions settings;
    // The pause is taken from the link's timing at each call, so it follows the link's settings in
    // force at that moment.
    settings.pause = LinkTiming(link).CommandWritePause;
    return RunExchange(link, request, nExpectSrc, command, payload, reply, replyStatus, settings);
}

} // namespace

bool SetDeviceClock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    TWindowHandle hdl, tag_SendStatus &status, const TJobText &text)
{
    const TAnsiCharArray payload = BuildClockPayload(CommandClockNow());
    SendStatusText(status, hdl, PleaseWaitText(text));
    TPhy1Packet reply;
    return exchange(link, request, nExpectSrc, CmdSetClock, payload, reply);
}

bool WriteSchedule(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                   Byte nCommand, const TKSM_TaskList &tasks, TWindowHandle hdl,
                   tag_SendStatus &status, const TJobText &text)
{
    // An empty result means the list does not fit one frame. Returning here comes before the
    // please-wait message, so the caller sees no text at all for this case.
    const auto block = BuildScheduleBlock(tasks);
    if (!block)
        return false;
    SendStatusText(status, hdl, PleaseWaitText(text));
    TPhy1Packet reply;
    return exchange(link, request, nExpectSrc, nCommand, *block, reply);
}

bool ReadSchedule(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                  tag_KSMSchedule &record, Byte nCommand, TWindowHandle hdl,
                  tag_SendStatus &status, const TJobText &text)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    TPhy1Packet reply;
    // An empty payload: the read sends only the command byte.
    if (!exchange(link, request, nExpectSrc, nCommand, {}, reply))
        return false;
    // The block follows the status byte; never read past what arrived.
    const std::span<const Byte> bytes = ReplyBytes(reply);
    if (bytes.empty())
        return false;
    // Byte 0 is the status byte, so only the bytes after it form the block. A one-byte reply gives
    // the parser an empty block.
    return ParseScheduleBlock(TAnsiCharArray(bytes.begin() + 1, bytes.end()), record);
}
