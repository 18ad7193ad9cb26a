// The connection dialog's search ("Connect" and its results) and the
// openers of the IP configuration and Wi-Fi module dialogs.

#include "ui/connection/communication_dialog.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/model_range.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/dialog_controls.h"
#include "ui/connection/dialog_rules.h"
#include "ui/connection/net_config_dialog.h"
#include "ui/connection/wifi_config_dialog.h"
#include "ui/common/dialog_status.h"
#include "ui/common/app_icon.h"
#include "ui/common/dialog_slots.h"
#include "model/format_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"
#include "ui/common/spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <type_traits>

void TFKSM_Communication::rztb_ConnectClick()
{
    // "Connect" takes no focus, so a device end typed and not yet left is
    // stored first: the search goes where the edits say.
    const TCommunication &current = m_shell.link();
    const bool fixedIp = current.FKSM_Comm_Mode == Net_connect && current.FtagNetwork.FNetwork_Mode == Net_connect_STA;
    if (fixedIp || current.FKSM_Comm_Mode == WIFI_connect) {
        const Side &side = fixedIp ? m_net : m_wifi;
        if (!side.address->commit())
            return;
        fixedIp ? RzSpinEditEx_Net_PortExit() : RzSpinEditEx_WIFI_PortExit();
    }
    const TJobText text = DeviceText(N_("Search %s"));
    const bool staged = m_shell.requests().send(
        SendType_KSM_Connecting, hdl(), [this, &text](ShellWorker &worker, TCommunication &link) {
            // The link is ours now: the medium's choice is refreshed from the
            // computer's ports and adapters before the search.
            switch (link.FKSM_Comm_Mode) {
            case Serial_connect:
                m_shell.session().SerialPortNames = m_shell.environment().serialPorts();
                chooseSerialPort(link.FtagKSMPort.FszComPort);
                break;
            case Net_connect:
                refillAdapters(m_net);
                break;
            case WIFI_connect:
                refillAdapters(m_wifi);
                break;
            }
            m_assembler.startSearch();
            return worker.SendCommand(link, {.form = RequestForm::Plain, .szMessagestr = text, .hdl = hdl()});
        });
    // A second "Connect" refused while our search runs leaves that search
    // held: the dialog still may not close before its records are in.
    if (staged)
        m_searchHeld = true;
}

void TFKSM_Communication::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    try {
        TCommunication &link = m_shell.link();
        m_statusBar->showStatus(status, link);
        // The main window's status bar says what this pane says while the
        // dialog searches, so the two never contradict each other.
        m_shell.showStatusOf(rzstspn_CommunicationInfo);

        const AssemblerStep step =
            m_assembler.take(link.FSendType, status.bReadData ? record : TJobRecord(), m_closestate);
        if (step.modelLoaded) {
            TakeTransferSizes(m_shell.worker().linkShared(), m_shell.session().CurrentModelRange);
            m_shell.Refresh_ConfigData();
            edt_Device->setText(_(m_shell.session().CurrentModelRange.KSM_Name));
        }
        if (step.searchEnded) {
            m_searchHeld = false;
            applySearchEnd(step.end);
        }
    } catch (const std::exception &e) {
        qWarning("connection dialog: a result could not be taken: %s", e.what());
    }
}

void TFKSM_Communication::applySearchEnd(const SearchEnd &end)
{
    m_ApplyAll = false;
    for (std::size_t m = 0; m < m_addressRows.size(); ++m) {
        const AddressControls &c = end.addressControls[m];
        AddressRow &row = m_addressRows[m];
        setCheckedQuietly(row.applyAll, false);
        if (!c.visible) {
            hideAddressControls(KSM_Comm_Mode(m));
            continue;
        }
        writeQuietly(row.list, [&] {
            row.list->clear();
            row.list->addItems(c.items);
            row.list->setCurrentIndex(c.selected);
        });
        row.label->show();
        row.list->show();
        row.list->setEnabled(c.listEnabled);
        row.applyAll->setEnabled(true);
        row.applyAll->setVisible(c.applyAllVisible);
    }
    if (end.noDevice)
        edt_Device->setText(_("Unconnected"));
    if (!end.statusText.isEmpty()) {
        rzstspn_CommunicationInfo->setText(end.statusText);
        m_shell.showStatusOf(rzstspn_CommunicationInfo);
    }
    if (end.close)
        closeGranted();
}

// --- The configuration dialogs ---------------------------------------------------------

void TFKSM_Communication::rzbtbtn_Net_ConfigClick()
{
    openConfiguration<TFKSM_NetConfig>(m_net);
}

void TFKSM_Communication::rzbtbtn_WIFI_ConfigClick()
{
    openConfiguration<TFKSM_WIFIConfig>(m_wifi);
}

template <class Dialog>
void TFKSM_Communication::openConfiguration(const Side &side)
{
    bool changed = false;
    {
        Dialog dialog(m_shell, this);
        dialog.setWindowIcon(AppIcon());
        dialog.m_Changed = false;
        dialog.m_tagCommunication.Assign(m_shell.link());
        // The IP configuration's form variable: the worker's enable calls
        // reach it while it is open.
        DialogSlot *slot = nullptr;
        if constexpr (std::is_same_v<Dialog, TFKSM_NetConfig>) {
            slot = &m_shell.dialogs().FKSM_NetConfig;
            slot->set(&dialog, &dialog, [&dialog](bool bEnable, bool) { dialog.Init_Enablechange(bEnable); });
        }
        dialog.exec();
        if (slot)
            slot->clear();
        changed = dialog.m_Changed;
    }

    // The dialog may have changed the device end, and the adapters may have
    // changed meanwhile: the side shows the settings again and the device
    // counts as unconnected when anything differs.
    const TCommunication &link = m_shell.link();
    const DeviceEndBefore before{shownAdapterName(side.card), side.address->joined(), side.port->Value()};
    if (linkWritable())
        refillAdapters(side);
    const QString &address = side.wireless ? link.FtagWireless.FWireless_AP_IP : link.FtagNetwork.FNetwork_IP;
    const qint64 port = side.wireless ? link.FtagWireless.FWireless_AP_Port : link.FtagNetwork.FNetwork_Port;
    if (deviceEndChanged(before, shownAdapterName(side.card), address, port, changed)) {
        fillDeviceEnd(side);
        Set_CommChanged();
    }
}
