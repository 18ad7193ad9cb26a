// The result messages of the main window's handle: status bar, forwarding to
// the open dialogs, the records applied by the running job's kind, and the
// close put off while a job ran.

#include "ui/shell/session_core.h"

#include "link/flash_write.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/list_decoders.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/text_utils.h"
#include "model/translation.h"
#include "ui/common/caption.h"
#include "ui/common/current_device.h"
#include "ui/common/frame_rules.h"
#include "ui/common/shell_worker.h"
#include "ui/common/main_shell.h"
#include "ui/common/result_rules.h"
#include "ui/shell/version_lines.h"

#include <QTimer>

namespace {

// The current device's index as the decoders take it; an index they cannot
// hold names no device.
Byte currentIndex(const TSession &session)
{
    // The decoders take a Byte, so any index outside 0..254 becomes 255. For example, -1 (no
    // current device) and 300 both give 255, while 3 stays 3.
    const int index = session.CurrentDeviceIndex;
    return index >= 0 && index < 255 ? Byte(index) : Byte(255);
}

} // namespace

void SessionCore::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    // After m_windowGone is set, a Firmware-group job's messages never reach RouteResult. They
    // only update m_updateResult's view, and a final TSendResult records how the update ended.
    if (m_windowGone && LinkSettings && jobGroupOf(runningJob()) == JobGroup::Firmware) {
        // What the close tells: the update's last text and how it ended.
        const TSendResult *result = std::get_if<TSendResult>(&record);
        m_updateResult.viewOf(runningJob(), result ? std::optional(*result) : std::nullopt,
                              statusViewFor(status, LinkSettings->FSendResult, LinkSettings->FbBusy),
                              status.messageRecipe());
        if (result)
            noteUpdateEnd(*result);
        return;
    }
    // With no window or no link settings, the message is dropped without being routed.
    if (!m_window || !LinkSettings)
        return;
    // A dialog's handler may ask the operator something, and a message box
    // runs events; the message in hand is put back afterwards all the same.
    const tag_SendStatus *outerStatus = m_status;
    const TJobRecord *outerRecord = m_record;
    const bool outerForwarded = m_forwarded;
    m_status = &status;
    m_record = &record;
    // m_forwarded starts false for each message, so a dialog's taking of an earlier message does
    // not carry over to this one.
    m_forwarded = false;
    RouteResult(status, record, *this);
    m_status = outerStatus;
    m_record = outerRecord;
    m_forwarded = outerForwarded;
}

TSendType SessionCore::runningJob() const
{
    // Without link settings there is no running job, so the connecting type stands in as the
    // default kind.
    return LinkSettings ? LinkSettings->FSendType : SendType_KSM_Connecting;
}

void SessionCore::showStatus(const tag_SendStatus &status)
{
    // m_record and LinkSettings are used without checks, so this expects to run inside
    // WMCommunicate's routing, where both are set. A result is taken only when the record holds a
    // TSendResult.
    std::optional<TSendResult> result;
    if (const TSendResult *r = std::get_if<TSendResult>(m_record))
        result = *r;
    const StatusView view = statusViewFor(status, LinkSettings->FSendResult, LinkSettings->FbBusy);
    StatusView shown = m_updateResult.viewOf(runningJob(), result, view, status.messageRecipe());
    // m_shownStatus keeps the text without the flash-write sentence that may be appended below.
    m_shownStatus = shown.text;
    // A close waits for this job's write of the flash: each of its messages
    // says so while that write runs.
    if (m_endAfterFlashWrite)
        if (const char *part = FlashWritePart(m_worker->linkShared()))
            shown.text = JoinSentences(shown.text, endAfterFlashWriteText(part));
    m_window->showStatus(shown);
    // Each dialog target of the running job is offered the message. If any takes it, m_forwarded
    // is set, and takeConnectionRecord, endConnection and endReadOrWrite then skip or narrow their
    // own handling.
    for (DialogSlotId id : forwardTargetsFor(runningJob())) {
        if (m_dialogs.at(id).forward(status, *m_record))
            m_forwarded = true;
    }
}

// --- Steps shared by the job kinds -----------------------------------------------

template <class Record, class Decode>
bool SessionCore::decodeByAddress(const Record &record, Decode decode)
{
    // Byte 255 is kept for "no device", so only indices 0..254 are decoded. An address that can be
    // neither found nor added, or that gives an out-of-range index, sets DeviceMismatch and leaves
    // the record undecoded.
    int index = 0;
    if (!FindOrAddDevice(m_session, record.Address_No, index) || index < 0 || index > 254) {
        m_session.DeviceMismatch = true;
        return false;
    }
    decode(m_session, record, Byte(index));
    return true;
}

void SessionCore::showFullDevice()
{
    if (TKSM_Data *device = CurrentDevice(m_session)) {
        const TKSM_para blank;
        m_window->shell().Show_Paras(device->KSM_Para, blank, false);
    }
}

void SessionCore::showComparedDevice()
{
    if (TKSM_Data *device = CurrentDevice(m_session))
        m_window->shell().Show_Paras(device->KSM_Para, device->KSM_FilePara, true);
}

void SessionCore::commitDevice()
{
    // File parameters are made equal to the device's, so the next showComparedDevice compares
    // against what has just been shown.
    if (TKSM_Data *device = CurrentDevice(m_session))
        device->KSM_FilePara.Assign(device->KSM_Para);
}

void SessionCore::showExceptionText()
{
    m_window->showStatusText(
        Format(_("%s connection exception, please reconnect!"), {_("Video processor")}));
}

void SessionCore::closeIfPutOff()
{
    // Only marked here: the window closes once the worker has ended the job
    // (afterWorkerEnabled), never inside the worker's delivery.
    if (m_closestate)
        m_closeAtJobEnd = true;
}

void SessionCore::showConnectedDevice(bool commit)
{
    if (!m_window)
        return;
    MainShell &shell = m_window->shell();
    // A negative CurrentDeviceIndex is shown as device 0. For example, -1 gives 0.
    const Word index = Word(std::max(0, m_session.CurrentDeviceIndex));
    shell.Init_DeviceOptions(index);
    bool maximaChanged = false;
    ApplyDeviceLedLimits(m_session, index, maximaChanged);
    // The LED range controls are rebuilt only when ApplyDeviceLedLimits reports that the maxima
    // changed.
    if (maximaChanged)
        shell.Init_LEDRange();
    if (TKSM_Data *device = CurrentDevice(m_session)) {
        const TKSM_para blank;
        shell.Show_Paras(device->KSM_Para, blank, false);
        shell.Show_CustomNames(device->KSM_Para, false);
        if (commit)
            device->KSM_FilePara.Assign(device->KSM_Para);
    }
}

void SessionCore::takeReadBackStatus(const tag_ReadBackStatus &record)
{
    m_session.ReadBackStatus = record;
    // The timer is always stopped first. A disabled status, or one arriving while jobs are being
    // stopped, therefore leaves the read-back cycle stopped; otherwise it restarts with the
    // record's interval.
    m_readBack->stop();
    if (m_session.ReadBackStatus.Enable && !m_stoppingJobs) {
        m_readBack->setInterval(m_session.ReadBackStatus.IntervalTime);
        m_readBack->start();
    }
}

// --- The connection ------------------------------------------------------------

void SessionCore::takeConnectionRecord()
{
    if (m_forwarded) // the connection dialog builds the device list itself
        return;
    // The assembler takes the whole message in hand (*m_record), not one typed record. Transfer
    // sizes, config data and the caption are refreshed only once it reports the model loaded.
    const AssemblerStep step = m_assembler.take(SendType_KSM_Connecting, *m_record, m_closestate);
    if (step.modelLoaded) {
        TakeTransferSizes(m_worker->linkShared(), m_session.CurrentModelRange);
        MainShell &shell = m_window->shell();
        shell.Refresh_ConfigData();
        shell.setCaption(BuildCaption(m_session, QString::fromLatin1(MainWindowTitle),
                                      m_session.CurrentModelRange.KSM_Name, m_session.DemoMode));
        shell.Show_SendCaption();
    }
}

void SessionCore::endConnection(TSendResult result)
{
    // A dialog built the list itself, but the main pages still show and commit the device unless
    // there was a mismatch or the result leaves the pages alone.
    if (m_forwarded) {
        if (!m_session.DeviceMismatch && !leavesPagesAlone(result)) {
            showFullDevice();
            if (TKSM_Data *device = CurrentDevice(m_session))
                m_window->shell().Show_CustomNames(device->KSM_Para, false);
            commitDevice();
        }
        closeIfPutOff();
        return;
    }
    m_assembler.take(SendType_KSM_Connecting, *m_record, m_closestate); // CurrentDeviceIndex := 0
    // Apply-to-all is switched off at the end of every connection that no dialog took.
    m_window->shell().state().m_ApplyAll = false;
    if (m_session.DeviceMismatch)
        showExceptionText();
    else if (!leavesPagesAlone(result))
        showConnectedDevice(true);
    // A connection that found an unknown address still ends: a close put off
    // during it happens as after any other job.
    closeIfPutOff();
}

// --- Reads and writes -----------------------------------------------------------

void SessionCore::endReadOrWrite(bool compared)
{
    // Cases in order: a read-all that hit a mismatch shows only the exception text and commits
    // nothing. Otherwise the pages are shown and committed when no dialog took the message and
    // either read-back is off or m_RefreshEnable was set. A dialog-taken message with read-back
    // off is committed without showing.
    if (!compared && m_session.DeviceMismatch) {
        showExceptionText();
    } else if ((!m_session.ReadBackStatus.Enable || m_RefreshEnable) && !m_forwarded) {
        if (compared)
            showComparedDevice();
        else
            showFullDevice();
        commitDevice();
    } else if (!m_session.ReadBackStatus.Enable && m_forwarded) {
        commitDevice();
    }
    // m_RefreshEnable is cleared at each end, so one job's refresh never carries into the next.
    m_RefreshEnable = false;
    closeIfPutOff();
}

// --- The records, by kind -------------------------------------------------------

void SessionCore::onVersion(const tag_KSMVersion &, bool)
{
    // Version, info and custom-name records matter only while connecting; other jobs ignore them
    // here.
    if (jobGroupOf(runningJob()) == JobGroup::Connection)
        takeConnectionRecord();
}

void SessionCore::onDeviceInfo(const tag_KSM_Info &)
{
    if (jobGroupOf(runningJob()) == JobGroup::Connection)
        takeConnectionRecord();
}

void SessionCore::onCustomNames(const tag_KSMCustName &)
{
    if (jobGroupOf(runningJob()) == JobGroup::Connection)
        takeConnectionRecord();
}

template <class Record, class Decode>
void SessionCore::takeDeviceRecord(const Record &record, Decode decode, bool readBackTakesIt)
{
    // In a connection, the record goes to the assembler through takeConnectionRecord rather than
    // decode. A read-all decodes it by address and asks for a refresh. A read-back decodes only
    // when readBackTakesIt, and marks m_RefreshFaceData for onReadBackStatus to show. Schedules
    // pass false, so read-back ignores them.
    switch (jobGroupOf(runningJob())) {
    case JobGroup::Connection:
        takeConnectionRecord();
        break;
    case JobGroup::ReadAll:
        if (decodeByAddress(record, decode))
            m_RefreshEnable = true;
        break;
    case JobGroup::ReadBack:
        if (readBackTakesIt && decodeByAddress(record, decode))
            m_RefreshFaceData = true;
        break;
    default:
        break;
    }
}

void SessionCore::onParameters(const tag_KSMParameters &record)
{
    // Writes and user modes decode at the current device, not at the record's address. Only a
    // write whose record has bRefreshEnable asks for a refresh at the end.
    switch (jobGroupOf(runningJob())) {
    case JobGroup::Write:
        DecodeParameters(m_session, record, currentIndex(m_session), false);
        if (record.bRefreshEnable)
            m_RefreshEnable = true;
        break;
    case JobGroup::UserModes:
        DecodeParameters(m_session, record, currentIndex(m_session), false);
        break;
    default:
        takeDeviceRecord(
            record, [](TSession &s, const tag_KSMParameters &r, Byte i) { DecodeParameters(s, r, i, false); },
            true);
        break;
    }
}

void SessionCore::onUserParameters(const tag_UserParameters &record)
{
    // During user modes the record goes straight to the shell for display and is not decoded.
    // During a write, a refresh is asked for only when the decode returns true.
    switch (jobGroupOf(runningJob())) {
    case JobGroup::Write:
        if (DecodeUserParameters(m_session, record, currentIndex(m_session)))
            m_RefreshEnable = true;
        break;
    case JobGroup::UserModes:
        m_window->shell().Show_UserModeInfo(record);
        break;
    default:
        break;
    }
}

void SessionCore::onEdid(const tag_KSMEDIDParas &record)
{
    takeDeviceRecord(record, DecodeEdidParas, true);
}

void SessionCore::onCrop(const tag_KSMCropParas &record)
{
    takeDeviceRecord(record, DecodeCropParas, true);
}

void SessionCore::onSchedule(const tag_KSMSchedule &record)
{
    takeDeviceRecord(record, DecodeSchedule, false);
}

void SessionCore::onUSBList(const tag_KSMUSBList &record)
{
    takeDeviceRecord(record, DecodeUsbList, true);
}

void SessionCore::onReadBackStatus(const tag_ReadBackStatus &record)
{
    // Read-all and write only take the status, which restarts or stops the timer. A read-back also
    // shows and commits its changes once the status turns read-back off and a record was decoded
    // during the cycle.
    switch (jobGroupOf(runningJob())) {
    case JobGroup::ReadAll:
    case JobGroup::Write:
        takeReadBackStatus(record);
        break;
    case JobGroup::ReadBack:
        takeReadBackStatus(record);
        if (!m_session.ReadBackStatus.Enable && m_RefreshFaceData) {
            // The cycle ended with changes: show them, then tell the
            // dialogs that show the same parameters.
            showComparedDevice();
            commitDevice();
            m_window->shell().Init_Enablechange(true, true);
            for (DialogSlot *slot : {&m_dialogs.FKSM_TAKE, &m_dialogs.FKSM_USB}) {
                // The dialogs are told only for the exact SendType_KSM_ReadBack type, not for
                // every job of the ReadBack group.
                if (runningJob() == SendType_KSM_ReadBack)
                    slot->forward(*m_status, *m_record);
            }
        }
        break;
    default:
        break;
    }
}

void SessionCore::onIPConfig(const tag_Network_IPConfig &record)
{
    if (jobGroupOf(runningJob()) != JobGroup::IPConfig)
        return;
    TNetwork &net = LinkSettings->FtagNetwork;
    // Command 0 carries only the MAC address, and command 1 carries IP, subnet, gateway and port.
    // Any other command changes nothing.
    if (record.Network_cmd == 0) {
        net.FNetwork_MACAddr = record.Network_MACAddr;
    } else if (record.Network_cmd == 1) {
        net.FNetwork_IP = record.Network_IP;
        net.FNetwork_Subnet = record.Network_Subnet;
        net.FNetwork_Gateway = record.Network_Gateway;
        net.FNetwork_Port = record.Network_Port;
    }
}

void SessionCore::onSearchInfo(const tag_Net_SearchInfo &record)
{
    if (jobGroupOf(runningJob()) != JobGroup::NetSearch)
        return;
    // A search answer replaces all five network fields at once.
    TNetwork &net = LinkSettings->FtagNetwork;
    net.FNetwork_MACAddr = record.szRead_Network_Mac;
    net.FNetwork_IP = record.szRead_Network_IP;
    net.FNetwork_Subnet = record.szRead_Network_Subnet;
    net.FNetwork_Gateway = record.szRead_Network_Gateway;
    net.FNetwork_Port = record.nRead_Network_Port;
}

void SessionCore::onFirmware(const tag_KSMFirmware &firmware)
{
    if (jobGroupOf(runningJob()) != JobGroup::Version)
        return;
    // The version block uses the protocol of the model currently loaded in the session.
    m_window->showVersionBlock(
        buildVersionBlock(firmware, versionModelInfoOf(firmware), m_session.CurrentModelRange.KSM_Protocol));
}

void SessionCore::onFinalResult(TSendResult result)
{
    // Read-all ends without comparison and write ends with it. A read-back ends in
    // onReadBackStatus instead, and a firmware job only notes how the update ended.
    switch (jobGroupOf(runningJob())) {
    case JobGroup::Connection:
        endConnection(result);
        break;
    case JobGroup::ReadAll:
        endReadOrWrite(false);
        break;
    case JobGroup::Write:
        endReadOrWrite(true);
        break;
    case JobGroup::UserModes:
        // User modes show the device next to its file parameters with the compare flag off, then
        // commit.
        if (TKSM_Data *device = CurrentDevice(m_session))
            m_window->shell().Show_Paras(device->KSM_Para, device->KSM_FilePara, false);
        commitDevice();
        closeIfPutOff();
        break;
    case JobGroup::ReadBack:
        break; // the read-back ends with its read-back status item
    case JobGroup::Firmware:
        // The close box's close is refused during this job, and a signal's
        // waits for its end without being put off here.
        noteUpdateEnd(result);
        break;
    case JobGroup::IPConfig:
    case JobGroup::NetSearch:
    case JobGroup::Version:
    case JobGroup::Other:
        closeIfPutOff();
        break;
    }
}

void SessionCore::noteUpdateEnd(TSendResult result)
{
    // A stop's code is also that of a failure, or of a job that threw: the
    // job says which.
    if (result == seOK)
        m_updateEndToTell = UpdateEnd::Completed;
    else
        m_updateEndToTell = m_worker->linkShared().JobStopped ? UpdateEnd::Stopped : UpdateEnd::Failed;
    // The reconnect timer starts only if the device is no longer connected and jobs are not being
    // stopped.
    if (!m_session.CurrentModelRange.KSM_Connected && !m_stoppingJobs)
        m_reconnect->start();
}
