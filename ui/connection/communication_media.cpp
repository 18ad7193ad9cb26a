// The connection dialog's link choice: media, serial port, adapters, the
// Ethernet role, device ends, address lists and "Apply to all device".

#include "ui/connection/communication_dialog.h"

#include "link/adapters.h"
#include "link/prompt_service.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "model/text_utils.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/dialog_controls.h"
#include "ui/connection/dialog_rules.h"
#include "ui/connection/link_choice.h"
#include "ui/common/control_colors.h"
#include "model/format_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"
#include "ui/common/spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

namespace {

// Handed to fillFromStored beside the stored wired device address in fillDeviceEnd;
// WifiDeviceFallback serves the wireless side the same way.
const QString NetDeviceFallback = QStringLiteral("192.168.192.10");
const QString WifiDeviceFallback = QStringLiteral("192.168.100.1");

} // namespace

// RequestLinkAccess's answer is inverted here: false from it means the link settings may change
// now. Each handler that stores a link setting asks this first and, on false, shows the stored
// value again instead of storing.
bool TFKSM_Communication::linkWritable()
{
    // A running background read-back is stopped first; another job refuses
    // (the arbitration has told the operator).
    return !m_shell.worker().RequestLinkAccess(m_shell.link(), hdl());
}

// Does nothing in demo mode, where markModelUnconnected leaves the model as it is. Otherwise the
// device edit reads Unconnected, and every medium's address list and apply-all box are disabled
// because they list the devices of the previous search.
void TFKSM_Communication::Set_CommChanged()
{
    if (!markModelUnconnected(m_shell.session()))
        return;
    edt_Device->setText(_("Unconnected"));
    m_shell.clearPromptMessage();
    for (AddressRow &row : m_addressRows) {
        row.list->setEnabled(false);
        row.applyAll->setEnabled(false);
    }
}

// ports refers to the session's SerialPortNames, so the chosen list replaces it there, and
// cbb_Serial_portChange later restores its index against that same list. The combo box is refilled
// without running its change handler. An empty choice still refills the list but leaves the device
// list's port number and the link's port unchanged.
void TFKSM_Communication::chooseSerialPort(const QString &wanted)
{
    // A saved port the system does not list is offered beside the listed ones.
    QStringList &ports = m_shell.session().SerialPortNames;
    const QString port = ::chooseSerialPort(ports, wanted);
    ports = serialPortChoices(ports, port);
    writeQuietly(cbb_Serial_port, [&] {
        cbb_Serial_port->clear();
        cbb_Serial_port->addItems(ports);
        cbb_Serial_port->setCurrentIndex(int(ports.indexOf(port)));
    });
    if (port.isEmpty())
        return;
    m_shell.session().DeviceList->SerialPort = std::uint32_t(DigitsToInt(port));
    m_shell.link().FtagKSMPort.FszComPort = port;
}

// Returns a reference into the link settings, so fillAdapterList and takeAdapterChoice store the
// chosen adapter id straight into the wired or wireless link record.
QString &TFKSM_Communication::adapterId(const Side &side)
{
    TCommunication &link = m_shell.link();
    return side.wireless ? link.FtagWireless.FAdapterID : link.FtagNetwork.FAdapterID;
}

Byte &TFKSM_Communication::adapterOrd(const Side &side)
{
    return side.wireless ? m_shell.session().DeviceList->Wifi_Ord : m_shell.session().DeviceList->Nic_Ord;
}

// Re-reads the side's adapters into the session before refilling the list, so adapterChange later
// indexes the same array the list was built from.
void TFKSM_Communication::refillAdapters(const Side &side)
{
    TSession &session = m_shell.session();
    Ttag_adapterInfos &adapters = side.wireless ? session.WirelessAdapters : session.WiredAdapters;
    ShellEnvironment &env = m_shell.environment();
    adapters = side.wireless ? env.wirelessAdapters() : env.wiredAdapters();
    fillAdapterList(side.card, side.cardAddress, adapters, adapterId(side), adapterOrd(side));
}

QToolButton *TFKSM_Communication::mediumButton(KSM_Comm_Mode medium) const
{
    return medium == Net_connect ? rztb_Network : medium == WIFI_connect ? rztb_WIFI : rztb_Serial;
}

void TFKSM_Communication::Reset_CommModeColor(KSM_Comm_Mode medium)
{
    for (QToolButton *button : {rztb_Serial, rztb_Network, rztb_WIFI})
        setFontColor(button, button == mediumButton(medium) ? ThemeAccentColor : ThemeTextColor);
}

void TFKSM_Communication::showMedium(KSM_Comm_Mode medium)
{
    Reset_CommModeColor(medium);
    setCheckedQuietly(mediumButton(medium), true);
}

// The link's mode is the one in effect. The device list's copy is overwritten with it and that
// medium's button is checked again, which undoes the toggle of a refused or cancelled switch.
void TFKSM_Communication::putBackMedium()
{
    m_shell.session().DeviceList->KSM_Comm_Mode = m_shell.link().FKSM_Comm_Mode;
    showMedium(m_shell.session().DeviceList->KSM_Comm_Mode);
}

void TFKSM_Communication::showNetRole()
{
    TNetwork &net = m_shell.link().FtagNetwork;
    // A mode other than STA is written back as AP, so the stored role matches one of the two radio
    // buttons. The device end's address and port are filled and shown only for STA.
    if (net.FNetwork_Mode == Net_connect_STA) {
        setCheckedQuietly(radbtn_Net_Mode_STA, true);
        fillDeviceEnd(m_net);
        m_net.deviceEnd->show();
    } else {
        net.FNetwork_Mode = Net_connect_AP;
        setCheckedQuietly(radbtn_Net_Mode_AP, true);
        m_net.deviceEnd->hide();
    }
}

void TFKSM_Communication::fillDeviceEnd(const Side &side)
{
    TCommunication &link = m_shell.link();
    if (side.wireless) {
        side.address->fillFromStored(link.FtagWireless.FWireless_AP_IP, WifiDeviceFallback);
        setValueQuietly(side.port, std::int64_t(link.FtagWireless.FWireless_AP_Port));
    } else {
        side.address->fillFromStored(link.FtagNetwork.FNetwork_IP, NetDeviceFallback);
        setValueQuietly(side.port, std::int64_t(link.FtagNetwork.FNetwork_Port));
    }
}

void TFKSM_Communication::hideAddressControls(KSM_Comm_Mode medium)
{
    // m_addressRows is indexed by the medium's enum value. The list is emptied and the apply-all
    // box unticked, so nothing of this medium's last cascade stays behind.
    AddressRow &row = m_addressRows[std::size_t(medium)];
    row.label->hide();
    writeQuietly(row.list, [&] { row.list->clear(); });
    row.list->hide();
    setCheckedQuietly(row.applyAll, false);
    row.applyAll->hide();
}

// --- Media -----------------------------------------------------------------------

void TFKSM_Communication::rztb_SerialClick()
{
    TCommunication &link = m_shell.link();
    // Clicking the medium already in effect does nothing; both the device list and the link must
    // already be serial.
    if (m_shell.session().DeviceList->KSM_Comm_Mode == Serial_connect && link.FKSM_Comm_Mode == Serial_connect)
        return;
    if (!linkWritable()) {
        putBackMedium();
        return;
    }
    // Serial ports are read afresh on each switch to serial, and the port the combo box showed is
    // passed as the wanted one.
    m_shell.session().SerialPortNames = m_shell.environment().serialPorts();
    chooseSerialPort(cbb_Serial_port->currentText());
    Set_CommChanged();
    Reset_CommModeColor(Serial_connect);
    m_shell.session().DeviceList->KSM_Comm_Mode = Serial_connect;
    link.FKSM_Comm_Mode = Serial_connect;
    hideAddressControls(Net_connect);
    hideAddressControls(WIFI_connect);
    Init_Enablechange(m_Enabled);
}

void TFKSM_Communication::rztb_NetworkClick()
{
    switchToNetwork(m_net);
}

void TFKSM_Communication::rztb_WIFIClick()
{
    switchToNetwork(m_wifi);
}

// Steps run in this order. First comes a no-op when the medium is already active, then the
// writability check, then a fresh adapter enumeration stored in the session even when empty. Next
// comes a warning and put-back when no adapter exists, and last the operator's confirmation.
void TFKSM_Communication::switchToNetwork(const Side &side)
{
    TCommunication &link = m_shell.link();
    const bool wireless = side.wireless;
    const KSM_Comm_Mode medium = wireless ? WIFI_connect : Net_connect;
    if (m_shell.session().DeviceList->KSM_Comm_Mode == medium && link.FKSM_Comm_Mode == medium)
        return;
    if (!linkWritable()) {
        putBackMedium();
        return;
    }

    ShellEnvironment &env = m_shell.environment();
    const Ttag_adapterInfos found = wireless ? env.wirelessAdapters() : env.wiredAdapters();
    TSession &session = m_shell.session();
    (wireless ? session.WirelessAdapters : session.WiredAdapters) = found;
    if (found.empty()) {
        writeQuietly(side.card, [&] { side.card->clear(); });
        // With no adapter, the address edit still shows the address of the stored adapter id.
        side.cardAddress->setText(AdapterIPAddress(adapterId(side)));
        ShowPrompt(hdl(),
                   wireless ? _("Not found wireless network card can be used, and can not switch to wireless "
                                "connection.")
                            : _("Not found network card can be used, and can not switch to network connection."),
                   _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        putBackMedium();
        Init_Enablechange(m_Enabled);
        return;
    }

    const QString question =
        wireless ? _("Part of the %s does not support the wireless connection, whether or not to continue?")
                 : _("Part of the %s does not support the network connection, whether or not to continue?");
    // %s becomes the translated "video processor". Any answer other than Ok restores the previous
    // medium.
    if (ShowPrompt(hdl(), Format(question, {_("video processor")}), _("Prompt"), PromptIcon::Information,
                   PromptButtons::OkCancel) != PromptAnswer::Ok) {
        putBackMedium();
        Init_Enablechange(m_Enabled);
        return;
    }

    // Only after both checks pass is the list filled and the stored adapter selected, writing its
    // index and id into the device list and the link.
    fillAdapterList(side.card, side.cardAddress, found, adapterId(side), adapterOrd(side));
    m_shell.session().DeviceList->KSM_Comm_Mode = medium;
    link.FKSM_Comm_Mode = medium;
    if (wireless) {
        // Switching to wireless always sets the AP wireless mode and configuration mode 2 and
        // shows the device end. The wired side instead shows the role already stored.
        link.FtagWireless.FWireless_Mode = Net_connect_AP;
        link.FtagWireless.FWireless_Config_Mode = 2;
        side.deviceEnd->show();
        fillDeviceEnd(side);
    } else {
        showNetRole();
    }
    Set_CommChanged();
    Reset_CommModeColor(medium);
    // Hides the serial rows and the other network medium's rows; this medium's own rows are only
    // disabled, by Set_CommChanged.
    hideAddressControls(Serial_connect);
    hideAddressControls(wireless ? Net_connect : WIFI_connect);
    Init_Enablechange(m_Enabled);
}

// --- Ethernet role -----------------------------------------------------------------

void TFKSM_Communication::radbtn_Net_Mode_APClick()
{
    chooseNetRole(Net_connect_AP);
}

void TFKSM_Communication::radbtn_Net_Mode_STAClick()
{
    chooseNetRole(Net_connect_STA);
}

void TFKSM_Communication::chooseNetRole(Net_Mode role)
{
    TNetwork &net = m_shell.link().FtagNetwork;
    // Picking the role already stored does nothing, not even a writability check.
    if (net.FNetwork_Mode == role)
        return;
    if (linkWritable()) {
        net.FNetwork_Mode = role;
        Set_CommChanged();
    }
    // The device end shows in the fixed-IP role only (a refused change shows
    // the stored role again).
    showNetRole();
    Init_Enablechange(m_Enabled);
}

// --- Lists and values ----------------------------------------------------------------

void TFKSM_Communication::cbb_Serial_portChange()
{
    TSerialPort &serial = m_shell.link().FtagKSMPort;
    const QString port = cbb_Serial_port->currentText();
    // Ports are device paths: compared by path.
    if (port == serial.FszComPort)
        return;
    if (!linkWritable()) {
        // On refusal the combo box goes back to the stored port's place in SerialPortNames. If
        // that list lacks the stored port, indexOf gives -1 and nothing stays selected.
        setIndexQuietly(cbb_Serial_port, int(m_shell.session().SerialPortNames.indexOf(serial.FszComPort)));
        return;
    }
    m_shell.session().DeviceList->SerialPort = std::uint32_t(DigitsToInt(port));
    serial.FszComPort = port;
    Set_CommChanged();
}

void TFKSM_Communication::cbb_Net_cardChange()
{
    adapterChange(m_net);
}

void TFKSM_Communication::cbb_WiFi_CardChange()
{
    adapterChange(m_wifi);
}

void TFKSM_Communication::adapterChange(const Side &side)
{
    const TSession &session = m_shell.session();
    const Ttag_adapterInfos &adapters = side.wireless ? session.WirelessAdapters : session.WiredAdapters;
    // linkWritable is asked only when the operator picked an index other than the stored one. On
    // refusal the list goes back to the stored index, so takeAdapterChoice sees index equal to
    // ord, stores nothing, answers false and only refreshes the address edit.
    if (side.card->currentIndex() != adapterOrd(side) && !linkWritable())
        setIndexQuietly(side.card, adapterOrd(side));
    if (takeAdapterChoice(side.card, side.cardAddress, adapters, adapterId(side), adapterOrd(side)))
        Set_CommChanged();
}

namespace {

// A port spin edit left or Enter pressed in it: a changed value is stored
// and makes the device unconnected; a refused write shows the stored value.
template <class Port>
void takePort(SpinEdit *edit, Port &stored, const std::function<bool()> &writable,
              const std::function<void()> &changed)
{
    // "Connect" takes the port while the operator may still be in the edit.
    edit->settle();
    // The stored field is compared widened to 64 bits; a new value is cast back to the field's own
    // type before it is stored.
    const std::int64_t value = edit->Value();
    if (value == std::int64_t(stored))
        return;
    if (!writable()) {
        setValueQuietly(edit, std::int64_t(stored));
        return;
    }
    stored = static_cast<Port>(value);
    changed();
}

} // namespace

void TFKSM_Communication::RzSpinEditEx_Net_PortExit()
{
    // The writability check and the unconnected marking are passed as callables, so one takePort
    // serves both the wired and the wireless port field.
    takePort(m_net.port, m_shell.link().FtagNetwork.FNetwork_Port, [this] { return linkWritable(); },
             [this] { Set_CommChanged(); });
}

void TFKSM_Communication::RzSpinEditEx_WIFI_PortExit()
{
    takePort(m_wifi.port, m_shell.link().FtagWireless.FWireless_AP_Port, [this] { return linkWritable(); },
             [this] { Set_CommChanged(); });
}

void TFKSM_Communication::addressListChange(QComboBox *list)
{
    // Without cascade the index is always 0. If deviceIndexOfAddress throws, only a warning is
    // logged and CurrentDeviceIndex keeps its previous value.
    try {
        m_shell.session().CurrentDeviceIndex = deviceIndexOfAddress(m_shell.session(), list->currentText(),
                                                                 m_shell.session().CurrentModelRange.Cascade_Enable);
    } catch (const std::exception &e) {
        qWarning("address list: %s", e.what());
    }
}

void TFKSM_Communication::applyAllClick(QCheckBox *box)
{
    // isHidden is checked too, so a box that is not shown never turns apply-all on.
    m_ApplyAll = box->isChecked() && !box->isHidden();
}
