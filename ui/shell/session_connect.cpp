// The main window's own connection and its two timers: the search for the
// processors (at show time and after a firmware update), the background
// read-back cycle and the one-shot reconnection.

#include "ui/shell/session_core.h"

#include "link/flash_write.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/format_text.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/text_utils.h"
#include "model/translation.h"
#include "ui/connection/link_choice.h"
#include "ui/common/frame_rules.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"

#include <QTimer>

#include <algorithm>

namespace {

// The adapter of the search: the stored one when it is still listed (the last
// entry with its id), else the first; nothing changes when none is listed.
void chooseListedAdapter(const Ttag_adapterInfos &adapters, QString &adapterId, Byte *order)
{
    const int i = chooseAdapter(adapters, adapterId);
    if (i < 0)
        return;
    if (order)
        *order = Byte(std::min(i, 255));
    adapterId = adapters[std::size_t(i)].AdapterID;
}

} // namespace

bool SessionCore::Init_ConnectDevice()
{
    if (!m_started || m_shutDown || !LinkSettings)
        return false;
    const TJobText text = DeviceText(N_("Search %s"));
    return m_requests->send(SendType_KSM_Connecting, hdl(), [&](ShellWorker &worker, TCommunication &link) {
        ShellEnvironment &env = *m_services.environment;
        Tksm *devices = m_session.DeviceList.get();
        switch (link.FKSM_Comm_Mode) {
        case Serial_connect: {
            const QStringList listed = env.serialPorts();
            const QString port = chooseSerialPort(listed, link.FtagKSMPort.FszComPort);
            m_session.SerialPortNames = serialPortChoices(listed, port);
            if (!port.isEmpty())
                link.FtagKSMPort.FszComPort = port;
            if (devices)
                devices->SerialPort = std::uint32_t(DigitsToInt(link.FtagKSMPort.FszComPort));
            break;
        }
        case Net_connect:
            m_session.WiredAdapters = env.wiredAdapters();
            chooseListedAdapter(m_session.WiredAdapters, link.FtagNetwork.FAdapterID,
                                devices ? &devices->Nic_Ord : nullptr);
            break;
        case WIFI_connect:
            m_session.WirelessAdapters = env.wirelessAdapters();
            chooseListedAdapter(m_session.WirelessAdapters, link.FtagWireless.FAdapterID,
                                devices ? &devices->Wifi_Ord : nullptr);
            break;
        }
        m_assembler.startSearch(); // no mismatch yet
        return worker.SendCommand(link, {.form = RequestForm::Plain, .szMessagestr = text, .hdl = hdl()});
    });
}

void SessionCore::tmr_ReadBackTimer()
{
    if (m_session.DemoMode) {
        m_readBack->stop();
        return;
    }
    // A failing tick ends quietly; the next one tries again.
    try {
        if (!m_started || m_shutDown || !LinkSettings)
            return;
        // A user request is stopping the running job: leave the link to it.
        if (m_worker->linkShared().LinkAbortRequest)
            return;
        // A job runs: try again at the next tick, without a word.
        if (m_worker->ArbitrateLink(*LinkSettings, hdl(), ptLow))
            return;
        m_readBack->stop();
        m_RefreshFaceData = false;
        LinkSettings->FSendType = SendType_KSM_ReadBack;
        // A worker that already holds a request counts as busy as well.
        if (!m_worker->SendCommand(
                *LinkSettings,
                {.form = RequestForm::ReadBack, .hdl = hdl(), .ReadBackStatus = m_session.ReadBackStatus}))
            m_readBack->start();
    } catch (...) {
    }
}

bool SessionCore::stopReadBack()
{
    m_readBack->stop();
    if (!m_started || m_shutDown || !LinkSettings)
        return true;
    return m_worker->WaitLinkIdle(*LinkSettings);
}

void SessionCore::stopJobsForClose(EndAsker asker)
{
    m_readBack->stop();
    m_reconnect->stop();
    if (!m_started || m_shutDown || !m_worker || m_stoppingJobs)
        return;
    m_stoppingJobs = true;
    TLinkShared &shared = m_worker->linkShared();
    // A job that writes the device's flash ends soon after the stop, once
    // the part it writes is done, telling what it wrote and what it left:
    // the close waits for that.
    m_endAfterFlashWrite = shared.FlashJobRunning;
    const char *part = StopJobAfterFlashWrite(shared);
    if (!part)
        return;
    m_endAfterFlashWrite = true;
    const QString notice =
        asker == EndAsker::DisplayGone ? displayGoneFlashWriteText(part) : endAfterFlashWriteText(part);
    qWarning("%s", qPrintable(notice));
    if (m_window)
        m_window->showStatusText(JoinSentences(m_shownStatus, notice));
}

bool SessionCore::closeWaitsForFlashWrite() const
{
    return m_endAfterFlashWrite && !m_shutDown && m_worker && m_worker->linkShared().FlashJobRunning;
}

void SessionCore::tmr_ReConnectTimer()
{
    // The search's messages follow the update's result in the message pane
    // rather than replace it.
    if (!m_session.CurrentModelRange.KSM_Connected && !m_session.DemoMode && Init_ConnectDevice())
        m_updateResult.searchStarted();
    m_reconnect->stop();
}
