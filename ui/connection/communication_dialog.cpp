#include "ui/connection/communication_dialog.h"

#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/link_settings.h"
#include "model/model_range.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/dialog_controls.h"
#include "ui/connection/dialog_rules.h"
#include "ui/shell/control_colors.h"
#include "ui/shell/designed_text.h"
#include "ui/shell/main_shell.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/shell_environment.h"
#include "ui/shell/shell_worker.h"
#include "ui/shell/spin_edit.h"
#include "ui/shell/text_marker.h"
#include "ui/shell/widget_factory.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Designed geometry: the media buttons on the left, each beside its panel.
constexpr int Margin = 10;
constexpr int MediaWidth = 110;
constexpr int PanelLeft = Margin + MediaWidth + 6;
constexpr int PanelWidth = 480;
constexpr int FormWidth = PanelLeft + PanelWidth + Margin;
constexpr int SerialTop = 44, SerialHeight = 84;
constexpr int NetTop = SerialTop + SerialHeight + 6, NetHeight = 236;
constexpr int WifiTop = NetTop + NetHeight + 6, WifiHeight = 204;
constexpr int ConnectTop = WifiTop + WifiHeight + 8, ConnectHeight = 34;
constexpr int StatusTop = ConnectTop + ConnectHeight + 8, StatusHeight = 24;
constexpr int FormHeight = StatusTop + StatusHeight;

// One row of a panel: a label at the left, controls from ControlLeft.
constexpr int LabelWidth = 112;
constexpr int ControlLeft = 125;
constexpr int RowHeight = 24;

QToolButton *mediumButton(QWidget *parent, const char *name, const char *text, int top, int height)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    setDesignedText(button, text);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setGeometry(Margin, top, MediaWidth, height);
    return button;
}

// The "Address" label, list (items "1" to "6") and "Apply to all device"
// box of a panel, hidden until a search.
void addressRow(QWidget *panel, const char *label, const char *list, const char *box, int top,
                QLabel *&outLabel, QComboBox *&outList, QCheckBox *&outBox)
{
    outLabel = makeLabel(panel, label, N_("Address"), QRect(Margin, top, LabelWidth, RowHeight));
    outList = makeList(panel, list, {}, QRect(ControlLeft, top, 80, RowHeight));
    for (int address = 1; address <= 6; ++address)
        outList->addItem(QString::number(address));
    outBox = makeCheckBox(panel, box, N_("Apply to all device"),
                          QRect(ControlLeft + 90, top, 260, RowHeight));
    outLabel->hide();
    outList->hide();
    outBox->hide();
}

// A device end group box: "IP address" octets, "Port" and the button that
// opens the configuration dialog.
QGroupBox *deviceEnd(QWidget *panel, const char *name, int top, const char *ipLabel,
                     const char *portLabel, const char *buttonName, const char *buttonText,
                     QPushButton *&button)
{
    QGroupBox *group = makeGroupBox(panel, name, N_("Device end"),
                                    QRect(Margin, top, PanelWidth - 2 * Margin, 116));
    makeLabel(group, ipLabel, N_("IP address"), QRect(Margin, 28, 100, RowHeight));
    makeLabel(group, portLabel, N_("Port"), QRect(Margin, 68, 100, RowHeight));
    button = makeButton(group, buttonName, buttonText, QRect(240, 66, 200, 28));
    return group;
}

} // namespace

TFKSM_Communication::TFKSM_Communication(MainShell &shell, QWidget *parent)
    : QDialog(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_Communication"));
    if (!DeviceList)
        DeviceList = std::make_unique<Tksm>();
    buildForm();
    keepEnterInEdits(this);
}

TFKSM_Communication::~TFKSM_Communication() = default;

void TFKSM_Communication::buildForm()
{
    setDesignedText(this, N_("Communication setting"));
    setFixedSize(FormWidth, FormHeight);

    makeLabel(this, "lbl_Device", N_("Device type"), QRect(Margin, 10, MediaWidth, RowHeight));
    edt_Device = makeReadOnlyEdit(this, "edt_Device", QRect(PanelLeft, 10, PanelWidth, RowHeight));

    rztb_Serial = mediumButton(this, "rztb_Serial", N_("Serial connect"), SerialTop, SerialHeight);
    rztb_Network = mediumButton(this, "rztb_Network", N_("Net connect"), NetTop, NetHeight);
    rztb_WIFI = mediumButton(this, "rztb_WIFI", N_("WiFi connect"), WifiTop, WifiHeight);
    connect(rztb_Serial, &QToolButton::clicked, this, &TFKSM_Communication::rztb_SerialClick);
    connect(rztb_Network, &QToolButton::clicked, this, &TFKSM_Communication::rztb_NetworkClick);
    connect(rztb_WIFI, &QToolButton::clicked, this, &TFKSM_Communication::rztb_WIFIClick);

    QFrame *serial = makePanel(this, "rzpnl_Serial", QRect(PanelLeft, SerialTop, PanelWidth, SerialHeight));
    QFrame *network = makePanel(this, "rzpnl_Network", QRect(PanelLeft, NetTop, PanelWidth, NetHeight));
    QFrame *wifi = makePanel(this, "rzpnl_WIFI", QRect(PanelLeft, WifiTop, PanelWidth, WifiHeight));
    for (QFrame *panel : {serial, network, wifi})
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    buildSerialPanel(serial);
    buildNetworkPanel(network);
    buildWifiPanel(wifi);
    wireDeviceEnds();

    for (AddressRow &row : m_addressRows) {
        QComboBox *list = row.list;
        QCheckBox *box = row.applyAll;
        connect(list, &QComboBox::activated, this, [this, list] { addressListChange(list); });
        connect(box, &QCheckBox::clicked, this, [this, box] { applyAllClick(box); });
    }

    rztb_Connect = new QToolButton(this);
    rztb_Connect->setObjectName(QStringLiteral("rztb_Connect"));
    setDesignedText(rztb_Connect, N_("Connect"));
    rztb_Connect->setToolButtonStyle(Qt::ToolButtonTextOnly);
    rztb_Connect->setGeometry(Margin, ConnectTop, FormWidth - 2 * Margin, ConnectHeight);
    connect(rztb_Connect, &QToolButton::clicked, this, &TFKSM_Communication::rztb_ConnectClick);

    QFrame *status = makePanel(this, "rzstsbr_Communication", QRect(0, StatusTop, FormWidth, StatusHeight));
    status->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    constexpr int ProgressWidth = 200;
    rzstspn_CommunicationInfo =
        makeLabel(status, "rzstspn_CommunicationInfo", nullptr,
                  QRect(6, 0, FormWidth - ProgressWidth - 18, StatusHeight));
    rzprgrsts_Progress = new QProgressBar(status);
    rzprgrsts_Progress->setObjectName(QStringLiteral("rzprgrsts_Progress"));
    rzprgrsts_Progress->setGeometry(FormWidth - ProgressWidth - 6, 3, ProgressWidth, StatusHeight - 6);
    rzprgrsts_Progress->setRange(0, 100);
    rzprgrsts_Progress->hide();
}

void TFKSM_Communication::buildSerialPanel(QWidget *panel)
{
    makeLabel(panel, "lbl_Serial_port", N_("Serial port"), QRect(Margin, 10, LabelWidth, RowHeight));
    cbb_Serial_port = makeList(panel, "cbb_Serial_port", {}, QRect(ControlLeft, 10, 240, RowHeight));
    connect(cbb_Serial_port, &QComboBox::activated, this, &TFKSM_Communication::cbb_Serial_portChange);
    AddressRow &row = m_addressRows[Serial_connect];
    addressRow(panel, "lbl_Serial_Addr", "cbb_Serial_Addr", "chk_Serial_ApplyAll", 48, row.label,
               row.list, row.applyAll);
}

void TFKSM_Communication::buildNetworkPanel(QWidget *panel)
{
    makeLabel(panel, "lbl_Net_card", N_("Network"), QRect(Margin, 10, LabelWidth, RowHeight));
    cbb_Net_card = makeList(panel, "cbb_Net_card", {}, QRect(ControlLeft, 10, 218, RowHeight));
    connect(cbb_Net_card, &QComboBox::activated, this, &TFKSM_Communication::cbb_Net_cardChange);
    edt_Net_IP_Addr = makeReadOnlyEdit(panel, "edt_Net_IP_Addr", QRect(350, 10, 120, RowHeight));
    edt_Net_IP_Addr->setAlignment(Qt::AlignCenter);

    radbtn_Net_Mode_AP = makeRadioButton(panel, "radbtn_Net_Mode_AP", N_("Direct link"),
                                         QRect(ControlLeft, 42, 150, RowHeight));
    radbtn_Net_Mode_STA = makeRadioButton(panel, "radbtn_Net_Mode_STA", N_("Fixed IP mode"),
                                          QRect(ControlLeft + 160, 42, 180, RowHeight));
    connect(radbtn_Net_Mode_AP, &QRadioButton::clicked, this, &TFKSM_Communication::radbtn_Net_Mode_APClick);
    connect(radbtn_Net_Mode_STA, &QRadioButton::clicked, this, &TFKSM_Communication::radbtn_Net_Mode_STAClick);

    rzgrpbx_Net_Device = deviceEnd(panel, "rzgrpbx_Net_Device", 72, "lbl_Net_IPAddress", "lbl_Net_Port",
                                   "rzbtbtn_Net_Config", N_("IP configuration"), rzbtbtn_Net_Config);
    m_netAddress = new TAddressEditGroup(rzgrpbx_Net_Device, QStringLiteral("edt_Net_IPAddress_"),
                                         QStringLiteral("edt_Net_Point_"), 1,
                                         N_("Invalid IP address, please re-ente!"), hdl());
    m_netAddress->move(115, 28);
    RzSpinEditEx_Net_Port = makeSpinEdit(rzgrpbx_Net_Device, "RzSpinEditEx_Net_Port", 1024, 65535,
                                         QRect(115, 68, 100, RowHeight));
    setValueQuietly(RzSpinEditEx_Net_Port, 5008);
    connect(rzbtbtn_Net_Config, &QPushButton::clicked, this, &TFKSM_Communication::rzbtbtn_Net_ConfigClick);

    AddressRow &row = m_addressRows[Net_connect];
    addressRow(panel, "lbl_Net_Addr", "cbb_Net_Addr", "chk_Net_ApplyAll", 198, row.label, row.list,
               row.applyAll);
}

void TFKSM_Communication::buildWifiPanel(QWidget *panel)
{
    makeLabel(panel, "lbl_WiFi_Card", N_("Wireless network"), QRect(Margin, 10, LabelWidth, RowHeight));
    cbb_WiFi_Card = makeList(panel, "cbb_WiFi_Card", {}, QRect(ControlLeft, 10, 218, RowHeight));
    connect(cbb_WiFi_Card, &QComboBox::activated, this, &TFKSM_Communication::cbb_WiFi_CardChange);
    edt_WIFI_IP_Addr = makeReadOnlyEdit(panel, "edt_WIFI_IP_Addr", QRect(350, 10, 120, RowHeight));
    edt_WIFI_IP_Addr->setAlignment(Qt::AlignCenter);

    rzgrpbx_WIFI_Device = deviceEnd(panel, "rzgrpbx_WIFI_Device", 40, "lbl_Wifi_IPAddress",
                                    "lbl_WIFI_Port", "rzbtbtn_WIFI_Config", N_("WiFi configuration"),
                                    rzbtbtn_WIFI_Config);
    m_wifiAddress = new TAddressEditGroup(rzgrpbx_WIFI_Device, QStringLiteral("edt_Wifi_IPAddress_"),
                                          QStringLiteral("edt_Wifi_Point_"), 1,
                                          N_("Invalid IP address, please re-ente!"), hdl());
    m_wifiAddress->move(115, 28);
    RzSpinEditEx_WIFI_Port = makeSpinEdit(rzgrpbx_WIFI_Device, "RzSpinEditEx_WIFI_Port", 5000, 65535,
                                          QRect(115, 68, 100, RowHeight));
    setValueQuietly(RzSpinEditEx_WIFI_Port, 5008);
    connect(rzbtbtn_WIFI_Config, &QPushButton::clicked, this, &TFKSM_Communication::rzbtbtn_WIFI_ConfigClick);

    AddressRow &row = m_addressRows[WIFI_connect];
    addressRow(panel, "lbl_WIFI_Addr", "cbb_WIFI_Addr", "chk_WIFI_ApplyAll", 166, row.label, row.list,
               row.applyAll);

}

void TFKSM_Communication::wireDeviceEnds()
{
    // Both device address groups store straight into the link settings;
    // a change makes the device unconnected.
    TCommunication &link = m_shell.link();
    const auto wire = [this](TAddressEditGroup *group, QString *target, const QString &fallback) {
        group->setTarget(target);
        group->setFallback(fallback);
        group->setWriteGuard([this] { return linkWritable(); });
        group->setAfterChange([this] { Set_CommChanged(); });
    };
    wire(m_netAddress, &link.FtagNetwork.FNetwork_IP, QStringLiteral("192.168.192.10"));
    wire(m_wifiAddress, &link.FtagWireless.FWireless_AP_IP, QStringLiteral("192.168.100.1"));

    const auto portKeys = [this](SpinEdit *edit, void (TFKSM_Communication::*exit)()) {
        connect(edit, &SpinEdit::exited, this, exit);
        connect(edit, &SpinEdit::keyDown, this, [this, exit](int key) {
            if (SpinEdit::isEnterKey(key))
                (this->*exit)();
        });
    };
    portKeys(RzSpinEditEx_Net_Port, &TFKSM_Communication::RzSpinEditEx_Net_PortExit);
    portKeys(RzSpinEditEx_WIFI_Port, &TFKSM_Communication::RzSpinEditEx_WIFI_PortExit);
}

// --- Showing -------------------------------------------------------------------

void TFKSM_Communication::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFKSM_Communication::FormShow()
{
    m_closestate = false;
    SwitchLanguage(this, SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    Show_Communication();
}

void TFKSM_Communication::retranslateComponent()
{
    retranslateDesignedTexts(this);
    showModelText();
}

void TFKSM_Communication::showModelText()
{
    if (const auto text = deviceTypeText(DemoMode, CurrentModelRange))
        edt_Device->setText(*text);
}

void TFKSM_Communication::Show_Communication()
{
    TCommunication &link = m_shell.link();
    showModelText();
    fillAdapterList(cbb_Net_card, edt_Net_IP_Addr, WiredAdapters, link.FtagNetwork.FAdapterID,
                    DeviceList->Nic_Ord);
    fillAdapterList(cbb_WiFi_Card, edt_WIFI_IP_Addr, WirelessAdapters, link.FtagWireless.FAdapterID,
                    DeviceList->Wifi_Ord);
    // The ports are listed again only on a free link (the arbitration tells
    // the operator when a job runs).
    if (!m_shell.worker().RequestLinkAccess(link, hdl()))
        SerialPortNames = m_shell.environment().serialPorts();
    chooseSerialPort(link.FtagKSMPort.FszComPort);
    for (AddressRow &row : m_addressRows)
        setIndexQuietly(row.list, 0);

    showMedium(DeviceList->KSM_Comm_Mode);
    showNetRole();
    link.FtagWireless.FWireless_Mode = Net_connect_AP;
    link.FtagWireless.FWireless_Config_Mode = 2;
    rzgrpbx_WIFI_Device->show();
    fillWifiDevice();

    rzprgrsts_Progress->hide();
    Init_Enablechange(m_Enabled);
}

void TFKSM_Communication::Init_InterfaceColor()
{
    applyDialogTheme(this);
    Reset_CommModeColor(DeviceList->KSM_Comm_Mode);
}

void TFKSM_Communication::Init_Enablechange(bool bEnable)
{
    m_Enabled = bEnable;
    const TCommunication &link = m_shell.link();
    const CommunicationEnables on =
        communicationEnables(bEnable, link.FKSM_Comm_Mode, link.FtagNetwork.FNetwork_Mode);
    for (QWidget *w : std::initializer_list<QWidget *>{rztb_Serial, rztb_Network, rztb_WIFI, rztb_Connect})
        w->setEnabled(on.media);
    cbb_Serial_port->setEnabled(on.serialPort);
    for (QWidget *w : std::initializer_list<QWidget *>{cbb_Net_card, edt_Net_IP_Addr, radbtn_Net_Mode_AP,
                                                      radbtn_Net_Mode_STA})
        w->setEnabled(on.netCard);
    for (QWidget *w : std::initializer_list<QWidget *>{m_netAddress, RzSpinEditEx_Net_Port, rzbtbtn_Net_Config})
        w->setEnabled(on.netDevice);
    for (QWidget *w : std::initializer_list<QWidget *>{cbb_WiFi_Card, edt_WIFI_IP_Addr})
        w->setEnabled(on.wifiCard);
    for (QWidget *w : std::initializer_list<QWidget *>{m_wifiAddress, RzSpinEditEx_WIFI_Port, rzbtbtn_WIFI_Config})
        w->setEnabled(on.wifiDevice);
}

void TFKSM_Communication::Check_NetIPAddress(int flag)
{
    m_netAddress->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

void TFKSM_Communication::Check_WifiIPAddress(int flag)
{
    m_wifiAddress->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

// --- Closing ---------------------------------------------------------------------

bool TFKSM_Communication::FormCloseQuery()
{
    // The search must end here: its records build the device list, and a
    // search staged but not yet started counts as running.
    const bool searching =
        (Communicating && m_shell.link().FSendType == SendType_KSM_Connecting) || m_searchHeld;
    if (searching) {
        m_closestate = true;
        return false;
    }
    return true;
}

void TFKSM_Communication::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

void TFKSM_Communication::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFKSM_Communication::closeAtSearchEnd()
{
    // The close was granted when it was put off.
    QDialog::done(QDialog::Accepted);
}
