#include "link/cmd_identity.h"

#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <mutex>

namespace {

constexpr Byte CmdVersion = 0x82;
constexpr Byte CmdReboot = 0x84;
constexpr Byte CmdWriteRegister = 0xA0;
constexpr Byte CmdReadRegister = 0xA1;
constexpr Byte CmdBarCode = 0xA2;
constexpr Byte CmdQueryRecord = 0xB1;

// Status byte and the twelve version bytes.
constexpr std::size_t VersionReplyLen = 13;
// Status, echo 56, three date bytes, software and hardware version.
constexpr std::size_t ChipReplyLen = 7;
// The same with the function byte.
constexpr std::size_t ChipReplyExtLen = 8;
// Status, kind, length LE16, sixteen characters.
constexpr std::size_t BarCodeReplyLen = 4 + BarCodeLength;
// Status, id LE16, b, length LE16.
constexpr std::size_t RecordReplyHeaderLen = 6;

// The functions a model's catalogue entry grants, as the version read needs
// them.
struct CatalogueFlags {
    Word funCodeSetup = 0;
    bool enableFunRam = false;
    Word funCodeFunRam = 0;
    bool enableCustName = false;
    Word funCodeCustName = 0;
    bool enableLcd = false;
};

CatalogueFlags catalogueFlags(Word type)
{
    CatalogueFlags flags;
    std::lock_guard lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    const pugi::xml_node model = ModelCatalogNode ? FindModelNode(ModelCatalogNode, type, ksmClass)
                                                  : pugi::xml_node();
    if (!model) {
        // A model this program does not know: only the setup function can be
        // judged, by the model that is current.
        flags.funCodeSetup = ActiveModelRange().FunCode_Setup;
        return flags;
    }
    flags.funCodeSetup = static_cast<Word>(XmlAttrInt(model, "FunCode_Setup", 0));
    flags.enableFunRam = XmlAttrBool(model, "Enable_FunRAM", false);
    flags.funCodeFunRam = static_cast<Word>(XmlAttrInt(model, "FunCode_FunRAM", 0));
    flags.enableCustName = XmlAttrBool(model, "Enable_CustName", false);
    flags.funCodeCustName = static_cast<Word>(XmlAttrInt(model, "FunCode_CustName", 0));
    flags.enableLcd = XmlAttrBool(model, "Enable_LCD", false);
    return flags;
}

// A function is present when its code has bit 7 clear, or when the device's
// function byte has bit (code AND 7).
bool functionPresent(Word code, Byte functionByte)
{
    return FeatureFromFunctionByte(true, code, functionByte);
}

QString centuryNow()
{
    return QString::number(CommandClockNow().date().year()).left(2);
}

// The fields both 0x82 layouts share.
void fillVersionFields(std::span<const Byte> d, const TPhy1Packet &request, tag_KSMVersion &v)
{
    v.Firmware_Status = (d[1] >> 7) & 0x01;
    v.Firmware_Location = d[1] & 0x07;
    v.KSM_Class = d[2];
    v.KSM_Type = ReadLE16(d, 3);
    v.Hardware_Version = d[5];
    v.Firmware_Function = d[6];
    v.Software_Version = d[10];
    v.Reserved0 = d[11];
    v.Reserved1 = d[12];
    v.Firmware_Date = Hex2(d[9]) + QLatin1Char('-') + Hex2(d[8]) + QLatin1Char('-') + Hex2(d[7]);
    v.Address = request.Dst_addr();
}

// "V01.02.05 2020-05-08": hardware and software version, function byte, and
// the date with the century.
QString extVersionText(const tag_KSMVersion &v, const QString &century)
{
    return QLatin1Char('V') + Dec2(v.Hardware_Version) + QLatin1Char('.') + Dec2(v.Software_Version)
           + QLatin1Char('.') + Hex2(v.Firmware_Function) + QLatin1Char(' ') + century + v.Firmware_Date;
}

// The version exchange of both layouts; on success d holds a reply long
// enough for the layout.
bool versionExchange(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     Word nRetry, bool bKeepEthPort, TPhy1Packet &reply, std::span<const Byte> &d)
{
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = static_cast<std::uint32_t>(LinkTiming(link).FrameInterval.load());
    settings.reRead = true;
    settings.retries = nRetry;
    settings.keepEthPort = bKeepEthPort;
    if (!RunExchange(link, request, nExpectSrc, CmdVersion, {}, reply, st, settings))
        return false;
    d = ReplyBytes(reply);
    if (d.size() < VersionReplyLen) {
        MarkReadError(link);
        return false;
    }
    return true;
}

bool readVersion(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status, TWindowHandle hdl,
                 std::uint32_t nExpectSrc, const TJobText &text, tag_KSMVersion &version, bool bReport,
                 Word nRetry, bool bKeepEthPort, bool extLayout)
{
    const QString century = extLayout ? centuryNow() : QString();
    if (bReport)
        SendStatusText(status, hdl, PleaseWaitText(text));

    TPhy1Packet reply;
    std::span<const Byte> d;
    const bool ok = versionExchange(link, request, nExpectSrc, nRetry, bKeepEthPort, reply, d);
    if (ok) {
        tag_KSMVersion v = version;
        fillVersionFields(d, request, v);
        const CatalogueFlags flags = catalogueFlags(v.KSM_Type);
        v.Setup_Enable = functionPresent(flags.funCodeSetup, v.Firmware_Function);
        if (extLayout) {
            v.Firmware_Version = extVersionText(v, century);
        } else {
            v.Firmware_Version = QLatin1Char('V') + Hex2(d[9]) + Hex2(d[8]) + Hex2(d[7]) + Hex2(d[6]);
            v.LCD_Enable = flags.enableLcd;
            v.FunRAM_Enable = flags.enableFunRam && functionPresent(flags.funCodeFunRam, v.Firmware_Function);
            v.CustName_Enable =
                flags.enableCustName && functionPresent(flags.funCodeCustName, v.Firmware_Function);
        }
        version = v;
    }
    if (bReport)
        SendStatusText(status, hdl, ok ? SuccessText(text) : FailedText(text));
    return ok;
}

bool readChip(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status, TWindowHandle hdl,
              std::uint32_t nExpectSrc, const TJobText &text, Byte nCommand, tag_KSMVersion &version,
              bool extLayout)
{
    const QString century = extLayout ? centuryNow() : QString();
    SendStatusText(status, hdl, PleaseWaitText(text));

    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = LinkTiming(link).CommandWritePause;
    bool ok = RunExchange(link, request, nExpectSrc, nCommand,
                          {ChipVersionSubCode, 0, 0, 0}, reply, st, settings);
    const std::span<const Byte> d = ReplyBytes(reply);
    if (ok && (d.size() < (extLayout ? ChipReplyExtLen : ChipReplyLen) || d[1] != ChipVersionSubCode)) {
        MarkReadError(link);
        ok = false;
    }
    if (!ok) {
        SendStatusText(status, hdl, FailedText(text));
        return false;
    }
    version.Firmware_Date = Dec2(d[2]) + QLatin1Char('-') + Dec2(d[3]) + QLatin1Char('-') + Dec2(d[4]);
    version.Software_Version = d[5];
    version.Hardware_Version = d[6];
    if (extLayout) {
        version.Firmware_Function = d[7];
        version.Firmware_Version = extVersionText(version, century);
    } else {
        version.Firmware_Function = 0;
        version.Firmware_Version = QLatin1Char('V') + Dec2(d[2]) + Dec2(d[3]) + Dec2(d[4]);
    }
    return true;
}

// ReadStatusRegister, also telling the transport's result of the exchange.
bool readRegister(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, bool bCheckSrc,
                  Byte nRegister, Byte &value, bool bReRead, Word nRetry, TSendResult &transport)
{
    value = 0;
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.checkSrc = bCheckSrc;
    settings.pause = static_cast<std::uint32_t>(LinkTiming(link).FrameInterval.load());
    settings.reRead = bReRead;
    settings.retries = nRetry;
    if (!RunExchange(link, request, nExpectSrc, CmdReadRegister, {nRegister}, reply, st, settings, &transport))
        return false;
    const std::span<const Byte> d = ReplyBytes(reply);
    if (d.size() != 2) {
        MarkReadError(link);
        return false;
    }
    value = d[1];
    return true;
}

// What a readiness wait saw: whether any poll got a reply at all, the
// transport's result of the last poll, and whether the job was asked to stop
// (the wait then ended at once, with the polls it did not make).
struct PollHeard {
    bool anyReply = false;
    TSendResult lastTransport = seOK;
    bool stopped = false;
    int unused = 0;
};

// Register 9 polled until a bit shows; the messages and progress are the
// caller's. onPoll(ready, polls left including this one) runs after each poll
// (after its pause when the bit did not show). A stop ends the wait before
// the next poll or during the pause: every poll's exchange would fail at once
// and the pauses between them would keep the job going for nothing.
template<typename OnPoll>
bool pollStatusRegister(TCommunication &link, TPhy1Packet &request, Byte address, int nCount, int nInterval,
                        int nBit, Byte &value, PollHeard &heard, OnPoll onPoll)
{
    for (int poll = 0; poll < nCount; ++poll) {
        if (StopRequested(link)) {
            heard.stopped = true;
            heard.unused = nCount - poll;
            return false;
        }
        AddressProcessor(link, request, address);
        // A failed read leaves 0, which never shows a bit: the device is taken
        // as not ready, and the next poll tries again.
        TSendResult transport = seOK;
        readRegister(link, request, static_cast<Word>(ProcessorAddressBase + address), true,
                     DeviceRegister::Status, value, true, 1, transport);
        heard.lastTransport = transport;
        heard.anyReply = heard.anyReply || ReplyArrived(transport);
        const bool ready = (value >> nBit) & 0x01;
        if (!ready && !PauseMs(link, static_cast<std::uint32_t>(std::max(0, nInterval)))) {
            heard.stopped = true;
            heard.unused = nCount - poll;
            return false;
        }
        onPoll(ready, nCount - poll);
        if (ready)
            return true;
    }
    return false;
}

// The rule for a wait that ran out: a device that answered any poll is busy
// (seKSMBusyErr); one that answered none is gone (switched off, cable out),
// which is a failure of the link, not a busy device: the link keeps the
// transport's result of the last poll. True when busy. A wait that a stop
// ended is neither: the link's result is that of an aborted exchange.
bool settleRunOut(TCommunication &link, int nCount, const PollHeard &heard)
{
    if (heard.stopped) {
        link.FSendResult = seSendError;
        return false;
    }
    if (nCount > 0 && !heard.anyReply) {
        link.FSendResult = heard.lastTransport;
        return false;
    }
    link.FSendResult = seKSMBusyErr;
    return true;
}

bool reboot(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, const TJobText &text,
            tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nWaitMs, const TAnsiCharArray &payload,
            bool bKeepEthPort)
{
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = LinkTiming(link).CommandWritePause;
    settings.keepEthPort = bKeepEthPort;
    if (!RunExchange(link, request, nExpectSrc, CmdReboot, payload, reply, st, settings)) {
        SendStatusText(status, hdl, FailedText(text));
        return false;
    }
    CountDownRestart(link, text, status, hdl, nWaitMs);
    return true;
}

} // namespace

void CountDownRestart(TCommunication &link, const TJobText &text, tag_SendStatus &status, TWindowHandle hdl,
                      std::uint32_t nWaitMs)
{
    if (nWaitMs < 1000)
        return;
    const std::uint32_t seconds = nWaitMs / 1000;
    for (std::uint32_t n = seconds; n >= 1; --n) {
        // Made anew each second: a language switch during the wait shows
        // at the next second.
        SendStatusText(status, hdl, text + FormatText(N_(", please wait(%ds)..."), n));
        // The target was told to restart; a job asked to stop only stops
        // waiting for it.
        if (!PauseMs(link, LinkTiming(link).CommandCountdownStep))
            break;
        ReportProgress(true, seconds - n + 1, seconds, hdl, status);
    }
}

bool ReadDeviceVersion(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                       TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text,
                       tag_KSMVersion &version, bool bReport, Word nRetry, bool bKeepEthPort)
{
    return readVersion(link, request, status, hdl, nExpectSrc, text, version, bReport, nRetry, bKeepEthPort,
                       false);
}

bool ReadDeviceVersionExt(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                          TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text,
                          tag_KSMVersion &version, bool bReport, Word nRetry, bool bKeepEthPort)
{
    return readVersion(link, request, status, hdl, nExpectSrc, text, version, bReport, nRetry, bKeepEthPort,
                       true);
}

bool ReadChipVersion(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                     TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text, Byte nCommand,
                     tag_KSMVersion &version)
{
    return readChip(link, request, status, hdl, nExpectSrc, text, nCommand, version, false);
}

bool ReadChipVersionExt(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                        TWindowHandle hdl, std::uint32_t nExpectSrc, const TJobText &text, Byte nCommand,
                        tag_KSMVersion &version)
{
    return readChip(link, request, status, hdl, nExpectSrc, text, nCommand, version, true);
}

bool ReadBarCode(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                 tag_SendStatus &status, TWindowHandle hdl, const TJobText &text, Byte nKind,
                 QString &barCode)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    TAnsiCharArray payload;
    if (nKind == BarCodeKind)
        payload = {BarCodeKind, 0, 0};

    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = LinkTiming(link).CommandWritePause;
    bool ok = RunExchange(link, request, nExpectSrc, CmdBarCode, payload, reply, st, settings);
    const std::span<const Byte> d = ReplyBytes(reply);
    if (ok && (d.size() < BarCodeReplyLen || d[1] != BarCodeKind || ReadLE16(d, 2) != BarCodeLength)) {
        MarkReadError(link);
        ok = false;
    }
    if (!ok) {
        barCode.clear();
        SendStatusText(status, hdl, FailedText(text));
        return false;
    }
    barCode = QString::fromLatin1(reinterpret_cast<const char *>(d.data() + 4), BarCodeLength);
    return true;
}

bool QueryRecord(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status,
                 std::uint32_t nExpectSrc, TWindowHandle hdl, const TJobText &text, Word nId, Byte b,
                 Byte c, Byte d, Byte e, const TAnsiCharArray &data, TAnsiCharArray &replyData,
                 int &nError)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    TAnsiCharArray payload;
    AppendLE16(payload, nId);
    payload.insert(payload.end(), {b, c, d, e});
    AppendLE16(payload, static_cast<Word>(data.size()));
    payload.insert(payload.end(), data.begin(), data.end());

    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = LinkTiming(link).CommandWritePause;
    if (!RunExchange(link, request, nExpectSrc, CmdQueryRecord, payload, reply, st, settings)) {
        nError = QueryRecordExchangeFailed;
        return false;
    }
    const std::span<const Byte> r = ReplyBytes(reply);
    if (r.size() < RecordReplyHeaderLen) {
        nError = QueryRecordBadLength;
        MarkReadError(link);
        return false;
    }
    if (ReadLE16(r, 1) != nId) {
        nError = QueryRecordIdMismatch;
        return false;
    }
    if (r[3] != b) {
        nError = QueryRecordAddressMismatch;
        return false;
    }
    const std::size_t length = ReadLE16(r, 4);
    if (RecordReplyHeaderLen + length > r.size()) {
        nError = QueryRecordBadLength;
        MarkReadError(link);
        return false;
    }
    replyData.assign(r.begin() + RecordReplyHeaderLen, r.begin() + RecordReplyHeaderLen + length);
    nError = QueryRecordOK;
    return true;
}

bool WriteControlBits(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      tag_SendStatus &, TWindowHandle, Byte nRegister, Byte nMask, Byte nThird,
                      Byte nValue, bool bCanAbort, bool bReRead)
{
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.canAbort = bCanAbort;
    settings.reRead = bReRead;
    return RunExchange(link, request, nExpectSrc, CmdWriteRegister, {nRegister, nMask, nThird, nValue}, reply,
                       st, settings);
}

bool ReadStatusRegister(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        bool bCheckSrc, tag_SendStatus &, TWindowHandle, Byte nRegister, Byte &value,
                        bool bReRead, Word nRetry)
{
    TSendResult transport = seOK;
    return readRegister(link, request, nExpectSrc, bCheckSrc, nRegister, value, bReRead, nRetry, transport);
}

bool ReadStatusRegisters(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                         bool bCheckSrc, tag_SendStatus &status, TWindowHandle hdl, Byte nFirst,
                         Byte nCount, TAnsiCharArray &values, bool bReRead, Word nRetry)
{
    values.assign(nCount, 0);
    bool all = true;
    for (int i = 0; i < nCount; ++i) {
        Byte value = 0;
        if (!ReadStatusRegister(link, request, nExpectSrc, bCheckSrc, status, hdl,
                                static_cast<Byte>(nFirst + i), value, bReRead, nRetry))
            all = false;
        values[static_cast<std::size_t>(i)] = value;
    }
    return all;
}

bool SetModeBits(TCommunication &link, TPhy1Packet &request, tag_SendStatus &status, TWindowHandle hdl,
                 Byte nRegister, Byte nMask, Byte nThird, Byte nValue, Byte address)
{
    PauseMs(link, LinkTiming(link).CommandSettlePause);
    AddressProcessor(link, request, address);
    // Clearing goes out even when the job was asked to stop: a device left
    // with a mode bit set stays in that mode (an update, a held list) until
    // it is restarted. Setting one is a step like any other.
    const bool clearing = nValue == 0;
    if (WriteControlBits(link, request, static_cast<Word>(ProcessorAddressBase + address), status, hdl,
                         nRegister, nMask, nThird, nValue, !clearing, true))
        return true;
    // A write that a stop cut short tells nothing of the device.
    if ((nValue == 0x02 || nValue == 0x04) && !StopRequested(link)) {
        link.FSendResult = seKSMBusyErr;
        SendStatusText(status, hdl, BusyText());
    }
    return false;
}

bool WaitDeviceReady(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                     tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nTotal,
                     std::uint32_t &nDone, Byte address, int nCount, int nInterval, int nBit,
                     Byte &value, TRunOut runOut)
{
    PauseMs(link, LinkTiming(link).CommandSettlePause);
    status.bShowProgress = true;
    const TJobText waiting = PleaseWaitText(text);
    SendStatusText(status, hdl, waiting);
    PollHeard heard;
    const bool ready = pollStatusRegister(link, request, address, nCount, nInterval, nBit, value, heard,
                                          [&](bool isReady, int unused) {
                                              nDone += isReady ? static_cast<std::uint32_t>(unused) : 1;
                                              // Each progress message carries the text made anew.
                                              status.setMessage(waiting);
                                              ReportProgress(true, nDone, nTotal, hdl, status);
                                          });
    if (heard.stopped)
        nDone += static_cast<std::uint32_t>(heard.unused);
    if (ready || runOut == TRunOut::Quiet)
        return ready;
    if (heard.stopped) {
        // Told as the stop it was: no busy device, no lost one.
        settleRunOut(link, nCount, heard);
        SendStatusText(status, hdl, FailedText(text));
        return false;
    }
    SendStatusText(status, hdl,
                   settleRunOut(link, nCount, heard) ? BusyText() : NoAnswerText(text, link.FKSM_Comm_Mode));
    return false;
}

bool WaitFoundBusy(const TCommunication &link)
{
    return link.FSendResult == seKSMBusyErr;
}

bool PollDeviceReady(TCommunication &link, TPhy1Packet &request, const TJobText &text,
                     tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nTotal,
                     std::uint32_t &nDone, Byte address, int nCount, int nInterval, int nBit)
{
    Byte value = 0;
    return WaitDeviceReady(link, request, text, status, hdl, nTotal, nDone, address, nCount, nInterval, nBit,
                           value, nBit == ReadyBitIdle ? TRunOut::Told : TRunOut::Quiet);
}

bool PollDeviceReadySilent(TCommunication &link, TPhy1Packet &request, tag_SendStatus &, TWindowHandle,
                           Byte address, int nCount, int nInterval, int nBit)
{
    PauseMs(link, LinkTiming(link).CommandSettlePause);
    Byte value = 0;
    PollHeard heard;
    if (pollStatusRegister(link, request, address, nCount, nInterval, nBit, value, heard, [](bool, int) {}))
        return true;
    if (nBit == ReadyBitIdle)
        settleRunOut(link, nCount, heard);
    return false;
}

bool RebootDevice(TCommunication &link, TPhy1Packet &request, const TJobText &text, tag_SendStatus &status,
                  TWindowHandle hdl, std::uint32_t nWaitMs, Byte nArgument)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    request.setController_Class(ProcessorControllerClass);
    return reboot(link, request, request.Dst_addr(), text, status, hdl, nWaitMs, {nArgument}, false);
}

bool RebootTarget(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, const TJobText &text,
                  tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nWaitMs, bool bKeepEthPort)
{
    return reboot(link, request, nExpectSrc, text, status, hdl, nWaitMs, {}, bKeepEthPort);
}
