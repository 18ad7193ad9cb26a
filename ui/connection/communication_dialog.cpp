/*
 * Builds the "Communication setting" dialog in fixed, designed geometry, wires its controls to the
 * handlers, fills them from the link settings each time it is shown, and decides whether it may
 * close. buildForm runs once from the constructor: media buttons and panels first, then the serial
 * panel and the two sides, and only then wireDeviceEnds, which needs the sides' controls to exist.
 * FormShow refreshes language, colours and every control through Show_Communication and then
 * applies the enable rule again. FormCloseQuery refuses to close while a search runs or is held,
 * and marks the close as deferred for the search's end.
 */
#include "ui/connection/communication_dialog.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/model_range.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/dialog_controls.h"
#include "ui/connection/dialog_rules.h"
#include "ui/connection/path_list.h"
#include "ui/common/dialog_status.h"
#include "ui/common/control_colors.h"
#include "ui/common/designed_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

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
// Worked layout: PanelLeft is 10 + 110 + 6 = 126 and FormWidth is 126 + 480 + 10 = 616.
constexpr int MediaWidth = 110;
constexpr int PanelLeft = Margin + MediaWidth + 6;
constexpr int PanelWidth = 480;
constexpr int FormWidth = PanelLeft + PanelWidth + Margin;
constexpr int SerialTop = 44, SerialHeight = 84;
// The panels stack with 6 pixels between them: serial from 44, network from 44 + 84 + 6 = 134,
// Wi-Fi from 134 + 236 + 6 = 376; Connect then sits at 376 + 204 + 8 = 588 and the status bar at
// 588 + 34 + 8 = 630.
constexpr int NetTop = SerialTop + SerialHeight + 6, NetHeight = 236;
constexpr int WifiTop = NetTop + NetHeight + 6, WifiHeight = 204;
constexpr int ConnectTop = WifiTop + WifiHeight + 8, ConnectHeight = 34;
constexpr int StatusTop = ConnectTop + ConnectHeight + 8;

// One row of a panel: a label at the left, controls from ControlLeft.
constexpr int LabelWidth = 112;
constexpr int ControlLeft = 125;
constexpr int RowHeight = 24;

// Each button gets its panel's top and height, so it stands exactly beside that panel.
QToolButton *makeMediumButton(QWidget *parent, const char *name, const char *text, int top, int height)
{
    // The medium in use shows as the page items of a group bar do: on the
    // selection fill with a mark, its text readable on that fill.
    auto *button = new SelectionMarkButton(SelectionMarkButton::Edge::Left, parent);
    button->setObjectName(QString::fromLatin1(name));
    setDesignedText(button, text);
    button->setCheckable(true);
    // All three media buttons have the dialog as parent, so auto-exclusive checking keeps at most
    // one of them checked.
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
    // Index 0 is "1"; Show_Communication sets every list back to that index quietly.
    for (int address = 1; address <= 6; ++address)
        outList->addItem(QString::number(address));
    outBox = makeCheckBox(panel, box, N_("Apply to all device"),
                          QRect(ControlLeft + 90, top, 260, RowHeight));
    outLabel->hide();
    outList->hide();
    outBox->hide();
}

} // namespace

// The assembler is built on the session, so the search results it assembles go to the session's
// data.
TFKSM_Communication::TFKSM_Communication(MainShell &shell, QWidget *parent)
    : LinkDialog<SinkDialog>(parent), m_shell(shell), m_assembler(shell.session())
{
    setObjectName(QStringLiteral("FKSM_Communication"));
    // Later steps read DeviceList->KSM_Comm_Mode (showMedium, Init_InterfaceColor), so the device
    // list must exist before the dialog is shown.
    if (!m_shell.session().DeviceList)
        m_shell.session().DeviceList = std::make_unique<Tksm>();
    buildForm();
    keepEnterInEdits(this);
}

TFKSM_Communication::~TFKSM_Communication() = default;

void TFKSM_Communication::buildForm()
{
    setDesignedText(this, N_("Communication setting"));

    makeLabel(this, "lbl_Device", N_("Device type"), QRect(Margin, 10, MediaWidth, RowHeight));
    edt_Device = makeReadOnlyEdit(this, "edt_Device", QRect(PanelLeft, 10, PanelWidth, RowHeight));

    rztb_Serial = makeMediumButton(this, "rztb_Serial", N_("Serial connect"), SerialTop, SerialHeight);
    rztb_Network = makeMediumButton(this, "rztb_Network", N_("Net connect"), NetTop, NetHeight);
    rztb_WIFI = makeMediumButton(this, "rztb_WIFI", N_("WiFi connect"), WifiTop, WifiHeight);
    connect(rztb_Serial, &QToolButton::clicked, this, &TFKSM_Communication::rztb_SerialClick);
    connect(rztb_Network, &QToolButton::clicked, this, &TFKSM_Communication::rztb_NetworkClick);
    connect(rztb_WIFI, &QToolButton::clicked, this, &TFKSM_Communication::rztb_WIFIClick);

    QFrame *serial = makePanel(this, "rzpnl_Serial", QRect(PanelLeft, SerialTop, PanelWidth, SerialHeight));
    QFrame *network = makePanel(this, "rzpnl_Network", QRect(PanelLeft, NetTop, PanelWidth, NetHeight));
    QFrame *wifi = makePanel(this, "rzpnl_WIFI", QRect(PanelLeft, WifiTop, PanelWidth, WifiHeight));
    for (QFrame *panel : {serial, network, wifi})
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    buildSerialPanel(serial);
    // Each Side was built with its wireless flag, and buildSide picks that side's control names
    // and positions from it.
    buildSide(network, m_net);
    buildSide(wifi, m_wifi);
    // Must follow buildSide: it takes the network panel through m_net.card and wires the address
    // groups and ports the sides created.
    wireDeviceEnds();

    // The address rows were filled by buildSerialPanel and buildSide; each lambda captures its own
    // list or box, so one handler serves all three media.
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
    // Spans the form between the margins: 616 - 2 * 10 = 596 pixels wide.
    rztb_Connect->setGeometry(Margin, ConnectTop, FormWidth - 2 * Margin, ConnectHeight);
    connect(rztb_Connect, &QToolButton::clicked, this, &TFKSM_Communication::rztb_ConnectClick);

    m_statusBar = new DialogStatusBar(this, true, "rzstsbr_Communication");
    m_statusBar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_statusBar->setGeometry(0, StatusTop, FormWidth, m_statusBar->height());
    // The form's height is the status bar's top (630) plus the bar's own height, so the bar closes
    // the form at the bottom.
    setFixedSize(FormWidth, StatusTop + m_statusBar->height());
    rzstspn_CommunicationInfo = m_statusBar->messagePane();
    rzprgrsts_Progress = m_statusBar->progressBar();
}

void TFKSM_Communication::buildSerialPanel(QWidget *panel)
{
    makeLabel(panel, "lbl_Serial_port", N_("Serial port"), QRect(Margin, 10, LabelWidth, RowHeight));
    // A saved path may be longer than the field: it shows cut in the middle.
    auto *ports = new PathList(panel);
    ports->setObjectName(QStringLiteral("cbb_Serial_port"));
    ports->setGeometry(QRect(ControlLeft, 10, 240, RowHeight));
    ports->setFocusPolicy(Qt::StrongFocus);
    cbb_Serial_port = ports;
    // QComboBox::activated is emitted only for the operator's choice, so filling or selecting the
    // list from code does not run the change handler.
    connect(cbb_Serial_port, &QComboBox::activated, this, &TFKSM_Communication::cbb_Serial_portChange);
    // m_addressRows is indexed by the medium, so the serial row sits at Serial_connect.
    AddressRow &row = m_addressRows[Serial_connect];
    addressRow(panel, "lbl_Serial_Addr", "cbb_Serial_Addr", "chk_Serial_ApplyAll", 48, row.label,
               row.list, row.applyAll);
}

void TFKSM_Communication::buildSide(QWidget *panel, Side &side)
{
    // The names of the two sides' controls.
    struct Names {
        // The table holds object names and designed texts, the tops of the device end and address
        // row, and the port's lower bound.
        const char *cardLabel, *cardText, *card, *cardAddress, *deviceEnd, *ipLabel, *portLabel, *port,
            *configure, *configureText, *octets, *points, *addressLabel, *addressList, *applyAll;
        int deviceEndTop, addressTop;
        double portMin;
    };
    // The network device end starts lower (72) than the Wi-Fi one (40) because the direct-link and
    // fixed-IP radios sit at 42 in the network panel.
    static const Names net{"lbl_Net_card", N_("Network"), "cbb_Net_card", "edt_Net_IP_Addr",
                           "rzgrpbx_Net_Device", "lbl_Net_IPAddress", "lbl_Net_Port", "RzSpinEditEx_Net_Port",
                           "rzbtbtn_Net_Config", N_("IP configuration"), "edt_Net_IPAddress_", "edt_Net_Point_",
                           "lbl_Net_Addr", "cbb_Net_Addr", "chk_Net_ApplyAll", 72, 198, 1024};
    static const Names wifi{"lbl_WiFi_Card", N_("Wireless network"), "cbb_WiFi_Card", "edt_WIFI_IP_Addr",
                            "rzgrpbx_WIFI_Device", "lbl_Wifi_IPAddress", "lbl_WIFI_Port", "RzSpinEditEx_WIFI_Port",
                            "rzbtbtn_WIFI_Config", N_("WiFi configuration"), "edt_Wifi_IPAddress_",
                            "edt_Wifi_Point_", "lbl_WIFI_Addr", "cbb_WIFI_Addr", "chk_WIFI_ApplyAll", 40, 166, 5000};
    // Both tables are static, so they are built once and shared by every dialog.
    const Names &n = side.wireless ? wifi : net;

    makeLabel(panel, n.cardLabel, n.cardText, QRect(Margin, 10, LabelWidth, RowHeight));
    side.card = makeList(panel, n.card, {}, QRect(ControlLeft, 10, 218, RowHeight));
    side.cardAddress = makeReadOnlyEdit(panel, n.cardAddress, QRect(350, 10, 120, RowHeight));
    side.cardAddress->setAlignment(Qt::AlignCenter);

    // The group box is 480 - 2 * 10 = 460 pixels wide and holds the address row at 28 and the port
    // row at 68.
    side.deviceEnd = makeGroupBox(panel, n.deviceEnd, N_("Device end"),
                                  QRect(Margin, n.deviceEndTop, PanelWidth - 2 * Margin, 116));
    makeLabel(side.deviceEnd, n.ipLabel, N_("IP address"), QRect(Margin, 28, 100, RowHeight));
    side.address = new TAddressEditGroup(side.deviceEnd, QString::fromLatin1(n.octets),
                                         QString::fromLatin1(n.points), 1,
                                         N_("Invalid IP address, please re-enter!"), hdl());
    side.address->move(115, 28);
    makeLabel(side.deviceEnd, n.portLabel, N_("Port"), QRect(Margin, 68, 100, RowHeight));
    // The port range is 1024 to 65535 on the network side and 5000 to 65535 on the Wi-Fi side.
    side.port = makeSpinEdit(side.deviceEnd, n.port, n.portMin, 65535, QRect(115, 68, 100, RowHeight));
    // 5008 lies inside both ranges; the port handlers are connected only later in wireDeviceEnds.
    setValueQuietly(side.port, 5008);
    side.configure = makeButton(side.deviceEnd, n.configure, n.configureText, QRect(240, 66, 200, 28));

    // The address row sits at 198 in the 236-pixel network panel and at 166 in the 204-pixel Wi-Fi
    // panel, below the device end.
    AddressRow &row = m_addressRows[side.wireless ? WIFI_connect : Net_connect];
    addressRow(panel, n.addressLabel, n.addressList, n.applyAll, n.addressTop, row.label, row.list,
               row.applyAll);
}

void TFKSM_Communication::wireDeviceEnds()
{
    // The radios go into the network panel, the parent of the network adapter list, in the row
    // between the adapter list and the device end.
    radbtn_Net_Mode_AP = makeRadioButton(m_net.card->parentWidget(), "radbtn_Net_Mode_AP", N_("Direct link"),
                                         QRect(ControlLeft, 42, 150, RowHeight));
    radbtn_Net_Mode_STA = makeRadioButton(m_net.card->parentWidget(), "radbtn_Net_Mode_STA",
                                          N_("Fixed IP mode"), QRect(ControlLeft + 160, 42, 180, RowHeight));
    connect(radbtn_Net_Mode_AP, &QRadioButton::clicked, this, &TFKSM_Communication::radbtn_Net_Mode_APClick);
    connect(radbtn_Net_Mode_STA, &QRadioButton::clicked, this, &TFKSM_Communication::radbtn_Net_Mode_STAClick);

    connect(m_net.card, &QComboBox::activated, this, &TFKSM_Communication::cbb_Net_cardChange);
    connect(m_wifi.card, &QComboBox::activated, this, &TFKSM_Communication::cbb_WiFi_CardChange);
    connect(m_net.configure, &QPushButton::clicked, this, &TFKSM_Communication::rzbtbtn_Net_ConfigClick);
    connect(m_wifi.configure, &QPushButton::clicked, this, &TFKSM_Communication::rzbtbtn_WIFI_ConfigClick);

    // Both device address groups store straight into the link settings; a
    // change makes the device unconnected.
    TCommunication &link = m_shell.link();
    // The target is a pointer into the program's link settings, so the link must outlive the
    // groups; the fallback is shown when the stored text is not a valid address, and the write
    // guard is asked before anything is stored.
    const auto wire = [this](TAddressEditGroup *group, QString *target, const QString &fallback) {
        group->setTarget(target);
        group->setFallback(fallback);
        group->setWriteGuard([this] { return linkWritable(); });
        group->setAfterChange([this] { Set_CommChanged(); });
    };
    wire(m_net.address, &link.FtagNetwork.FNetwork_IP, QStringLiteral("192.168.192.10"));
    wire(m_wifi.address, &link.FtagWireless.FWireless_AP_IP, QStringLiteral("192.168.100.1"));

    // A port is stored when it is left and on Enter.
    const auto portKeys = [this](SpinEdit *edit, void (TFKSM_Communication::*exit)()) {
        connect(edit, &SpinEdit::exited, this, exit);
        connect(edit, &SpinEdit::keyDown, this, [this, exit](int key) {
            if (SpinEdit::isEnterKey(key))
                (this->*exit)();
        });
    };
    portKeys(m_net.port, &TFKSM_Communication::RzSpinEditEx_Net_PortExit);
    portKeys(m_wifi.port, &TFKSM_Communication::RzSpinEditEx_WIFI_PortExit);
}

// --- Showing -------------------------------------------------------------------

void TFKSM_Communication::FormShow()
{
    // A close refused during an earlier showing must not close this one when a later search ends.
    m_closestate = false;
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    Show_Communication();
}

void TFKSM_Communication::retranslateComponent()
{
    LinkDialog::retranslateComponent();
    showModelText();
}

void TFKSM_Communication::showModelText()
{
    if (const auto text = deviceTypeText(m_shell.session().DemoMode, m_shell.session().CurrentModelRange))
        edt_Device->setText(*text);
}

void TFKSM_Communication::Show_Communication()
{
    TCommunication &link = m_shell.link();
    TSession &session = m_shell.session();
    showModelText();
    // The network and Wi-Fi lists are filled from the session's wired and wireless adapters, with
    // the link's chosen adapter id and ordinal for each side.
    fillAdapterList(m_net.card, m_net.cardAddress, session.WiredAdapters, adapterId(m_net), adapterOrd(m_net));
    fillAdapterList(m_wifi.card, m_wifi.cardAddress, session.WirelessAdapters, adapterId(m_wifi), adapterOrd(m_wifi));
    // The ports are listed again only on a free link (the arbitration tells
    // the operator when a job runs).
    if (!m_shell.worker().RequestLinkAccess(link, hdl()))
        session.SerialPortNames = m_shell.environment().serialPorts();
    // The saved port is chosen whether or not the list was refreshed just before.
    chooseSerialPort(link.FtagKSMPort.FszComPort);
    for (AddressRow &row : m_addressRows)
        setIndexQuietly(row.list, 0);

    // The medium shown comes from the device list, not from the link settings.
    showMedium(m_shell.session().DeviceList->KSM_Comm_Mode);
    showNetRole();
    // The Wi-Fi role and configuration mode are written into the link every time the dialog is
    // shown, before fillDeviceEnd reads that side from the link.
    link.FtagWireless.FWireless_Mode = Net_connect_AP;
    link.FtagWireless.FWireless_Config_Mode = 2;
    m_wifi.deviceEnd->show();
    fillDeviceEnd(m_wifi);

    m_statusBar->hideProgress();
    // The controls were just refilled, so the opener's m_Enabled is applied to them again.
    Init_Enablechange(m_Enabled);
}

void TFKSM_Communication::Init_InterfaceColor()
{
    applyDialogTheme(this);
    Reset_CommModeColor(m_shell.session().DeviceList->KSM_Comm_Mode);
}

void TFKSM_Communication::Init_Enablechange(bool bEnable)
{
    m_Enabled = bEnable;
    const TCommunication &link = m_shell.link();
    // The rule depends on the current medium and the network role as well, so one side's adapter
    // and device end can be disabled while the other's are enabled.
    const CommunicationEnables on =
        communicationEnables(bEnable, link.FKSM_Comm_Mode, link.FtagNetwork.FNetwork_Mode);
    // Connect shares the media buttons' enable state.
    for (QWidget *w : std::initializer_list<QWidget *>{rztb_Serial, rztb_Network, rztb_WIFI, rztb_Connect})
        w->setEnabled(on.media);
    cbb_Serial_port->setEnabled(on.serialPort);
    radbtn_Net_Mode_AP->setEnabled(on.netCard);
    radbtn_Net_Mode_STA->setEnabled(on.netCard);
    // The same rule is applied to both sides: the adapter list and its address follow one flag,
    // the device end's address, port and configuration button the other.
    for (const auto &[side, card, device] : {std::tuple{&m_net, on.netCard, on.netDevice},
                                             std::tuple{&m_wifi, on.wifiCard, on.wifiDevice}}) {
        side->card->setEnabled(card);
        side->cardAddress->setEnabled(card);
        for (QWidget *w : std::initializer_list<QWidget *>{side->address, side->port, side->configure})
            w->setEnabled(device);
    }
}

void TFKSM_Communication::Check_NetIPAddress(int flag)
{
    // 0 selects the Enter form; any other flag value selects the Exit form.
    m_net.address->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

void TFKSM_Communication::Check_WifiIPAddress(int flag)
{
    m_wifi.address->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

// --- Closing ---------------------------------------------------------------------

bool TFKSM_Communication::FormCloseQuery()
{
    // The search must end here: its records build the device list, and a
    // search staged but not yet started counts as running.
    const bool searching =
        (m_shell.worker().linkShared().Communicating && m_shell.link().FSendType == SendType_KSM_Connecting)
        || m_searchHeld;
    // m_searchHeld is set when Connect staged a search, so the close is refused even before the
    // worker reports communicating.
    if (searching) {
        // WMCommunicate passes this flag to the assembler, and the search's end then asks for the
        // close through closeGranted.
        m_closestate = true;
        return false;
    }
    return true;
}
