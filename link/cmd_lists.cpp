#include "link/cmd_lists.h"

#include "link/link_settings.h"
#include "link/list_layouts.h"
#include "link/transaction.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/translation.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {

QMutex clockMutex;
std::function<QDateTime()> clockSource;

void sendPleaseWait(tag_SendStatus &status, TWindowHandle hdl, const QString &text)
{
    status.szMessagestr = text + _(", please wait ...");
    NotifyWindow(hdl, WM_COMMUNICATE, nullptr, &status);
}

// One exchange with the settings of these commands: source check, abort
// check, one retry, the pause after success.
bool exchange(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte command,
              const TAnsiCharArray &payload, TPhy1Packet &reply)
{
    Byte replyStatus = 0;
    const TSendResult result =
        Transact(link, request, nExpectSrc, true, command, payload, Word(payload.size()), reply,
                 replyStatus, std::uint32_t(FrameInterval.load()), true, false, 1, false);
    return result == seOK && replyStatus == 0;
}

} // namespace

QDateTime DeviceClockNow()
{
    QMutexLocker lock(&clockMutex);
    return clockSource ? clockSource() : QDateTime::currentDateTime();
}

void SetDeviceClockSource(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&clockMutex);
    clockSource = std::move(clock);
}

bool SetDeviceClock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    TWindowHandle hdl, tag_SendStatus &status, const QString &text)
{
    const TAnsiCharArray payload = BuildClockPayload(DeviceClockNow());
    sendPleaseWait(status, hdl, text);
    TPhy1Packet reply;
    return exchange(link, request, nExpectSrc, CmdSetClock, payload, reply);
}

bool WriteSchedule(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                   Byte nCommand, const TKSM_TaskList &tasks, TWindowHandle hdl,
                   tag_SendStatus &status, const QString &text)
{
    const auto block = BuildScheduleBlock(tasks);
    if (!block)
        return false;
    sendPleaseWait(status, hdl, text);
    TPhy1Packet reply;
    return exchange(link, request, nExpectSrc, nCommand, *block, reply);
}

bool ReadSchedule(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                  tag_KSMSchedule &record, Byte nCommand, TWindowHandle hdl,
                  tag_SendStatus &status, const QString &text)
{
    sendPleaseWait(status, hdl, text);
    TPhy1Packet reply;
    if (!exchange(link, request, nExpectSrc, nCommand, {}, reply))
        return false;
    // The block follows the status byte; never read past what arrived.
    const std::size_t length = std::min<std::size_t>(reply.DataLen(), reply.Data().size());
    if (length < 1)
        return false;
    const TAnsiCharArray block(reply.Data().begin() + 1,
                               reply.Data().begin() + std::ptrdiff_t(length));
    return ParseScheduleBlock(block, record);
}
