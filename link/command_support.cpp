/*
 * Implements the helpers that every device command routine shares: a replaceable clock guarded by
 * a mutex, one exchange through Transact with a payload-length guard, bounded reads of reply
 * bytes, processor addressing, report texts built as translatable recipes, abort-aware pauses and
 * little-endian packing. RunExchange is the path each command takes: it refuses an oversize
 * payload before Transact, then folds the transport result and the status byte into one boolean.
 * Report texts grow by appending translated suffixes to a TJobText, so NoAnswerText builds on
 * FailedText and ConnectHintText.
 */
#include "link/command_support.h"

#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/transaction.h"
#include "link/wait_ledger.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/translation.h"

#include <mutex>

namespace {
std::mutex clockMutex;
std::function<QDateTime()> commandClock;
} // namespace

QDateTime CommandClockNow()
{
    // The function is copied under the lock and called outside it, so a slow clock never holds the
    // mutex and a clock that calls SetCommandClock cannot deadlock.
    std::function<QDateTime()> clock;
    {
        std::lock_guard lock(clockMutex);
        clock = commandClock;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void SetCommandClock(std::function<QDateTime()> clock)
{
    std::lock_guard lock(clockMutex);
    commandClock = std::move(clock);
}

bool RunExchange(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte nCommand,
                 const TAnsiCharArray &payload, TPhy1Packet &reply, Byte &nStatus,
                 const TTransactOptions &settings, TSendResult *transportResult)
{
    // Cleared first so that an early return still reports status 0, as for no reply.
    nStatus = 0;
    if (payload.size() > static_cast<std::size_t>(TPhy1Packet::MaxPayloadLen)) {
        // The frame could not carry it; sending a cut payload would change
        // what the device is told.
        link.FSendResult = seSendError;
        if (transportResult)
            *transportResult = seSendError;
        return false;
    }
    // The caller's settings are copied, so its own options are never changed; only expectSrc is
    // overridden.
    TTransactOptions options = settings;
    options.expectSrc = nExpectSrc;
    const TSendResult result =
        Transact(link, request, nCommand, payload, static_cast<Word>(payload.size()), reply, nStatus, options);
    if (transportResult)
        *transportResult = result;
    // A reply with status 1 returns false while nStatus still carries 1 for the caller.
    return result == seOK && nStatus == 0;
}

std::span<const Byte> ReplyBytes(const TPhy1Packet &reply)
{
    // The stated length may exceed the stored bytes; for example, DataLen 40 with 32 stored bytes
    // gives a span of 32.
    const std::size_t len = std::min<std::size_t>(reply.DataLen(), reply.Data().size());
    return std::span<const Byte>(reply.Data().data(), len);
}

void MarkReadError(TCommunication &link)
{
    link.FSendResult = seKSMReadErr;
}

void AddressProcessor(TCommunication &link, TPhy1Packet &request, Byte address)
{
    request.setSrc_addr(ComputerAddress);
    request.setDst_addr(static_cast<Word>(ProcessorAddressBase + address));
    request.setController_Class(ProcessorControllerClass);
    // Each addressing resets the wait, so a longer wait set by an earlier step does not carry
    // over.
    link.FnReadWaitTimeOut = LinkTiming(link).FrameWaitTimeout;
}

TJobText PleaseWaitText(TJobText text)
{
    return std::move(text) + TranslatedText(N_(", please wait ..."));
}

TJobText SuccessText(TJobText text)
{
    return std::move(text) + TranslatedText(N_(" successfully!"));
}

TJobText FailedText(TJobText text)
{
    return std::move(text) + TranslatedText(N_(" failed!"));
}

TJobText BusyText()
{
    return DeviceText(N_("The %s is busy, please try again later!"));
}

TJobText ConnectHintText(KSM_Comm_Mode mode)
{
    const char *pattern = nullptr;
    switch (mode) {
    case Net_connect:
        pattern = N_("Please check whether the ethernet is connected to a %s or restart the %s!");
        break;
    case WIFI_connect:
        pattern = N_("Please check whether the WiFi is connected to a %s or restart the %s!");
        break;
    case Serial_connect:
    default:
        pattern = N_("Please check whether the serial port is connected to a %s or restart the %s!");
        break;
    }
    const TJobText processor = TranslatedText(N_("video processor"));
    // Both %s of the pattern take the same translated name.
    return FormatText(pattern, processor, processor);
}

TJobText NoAnswerText(TJobText text, KSM_Comm_Mode mode)
{
    return FailedText(std::move(text)) + TJobText(QStringLiteral(" ")) + ConnectHintText(mode);
}

bool ReplyArrived(TSendResult transport)
{
    // The listed results are frames that came back but failed a check; any other result counts as
    // no frame.
    switch (transport) {
    case seOK:
    case seAnswerError:
    case seSrcAddrError:
    case seDstAddrError:
    case seVersionError:
    case seSequenceNumberError:
    case seCommandGroupError:
    case seCommandError:
        return true;
    default:
        return false;
    }
}

void SendStatusText(tag_SendStatus &status, TWindowHandle hdl, const TJobText &text)
{
    status.setMessage(text);
    NotifyWindow(hdl, status);
}

bool StopRequested(const TCommunication &link)
{
    return link.Shared().LinkAbortRequest.load();
}

bool PauseMs(const TCommunication &link, std::uint32_t ms)
{
    return LinkPause(ms, &link.Shared().LinkAbortRequest);
}

void AppendLE16(TAnsiCharArray &bytes, Word value)
{
    // Low byte first: 0x1234 appends 0x34, then 0x12.
    bytes.push_back(static_cast<Byte>(value & 0xFF));
    bytes.push_back(static_cast<Byte>(value >> 8));
}

void AppendLE32(TAnsiCharArray &bytes, std::uint32_t value)
{
    // 0x01020304 appends 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<Byte>((value >> shift) & 0xFF));
}

Word ReadLE16(std::span<const Byte> bytes, std::size_t offset)
{
    // There is no bounds check here; offset + 1 must lie inside bytes.
    return static_cast<Word>(bytes[offset] | (bytes[offset + 1] << 8));
}

QString Hex2(Byte value)
{
    // 10 gives "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString Dec2(Byte value)
{
    // 7 gives "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
