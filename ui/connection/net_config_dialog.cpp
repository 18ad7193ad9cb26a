/*
 * Builds the form once in the constructor; each showing clears any put-off close, switches the
 * copy to the broadcast role and fills the adapter list and the address edits from the copy.
 * "Retrieval" and "Send" both go through sendRequest, which stages a job on the lent copy under
 * the dialog's handle. WMCommunicate hands each result to RouteResult, which calls the typed
 * handlers here, and takeReported writes what a processor reports into the copy and into the
 * program's settings. m_requestHeld links closing to the final item: FormCloseQuery refuses while
 * it is set, and onFinalResult clears it and closes if a close was put off.
 */
#include "ui/connection/net_config_dialog.h"

#include "link/prompt_service.h"
#include "model/format_text.h"
#include "model/session.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/dialog_controls.h"
#include "ui/common/dialog_status.h"
#include "ui/common/designed_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int Margin = 10;
constexpr int RowHeight = 24;
constexpr int FormWidth = 470;
constexpr int GroupTop = 46, GroupHeight = 206;
// The status bar starts 10 pixels below the group box, at 46 + 206 + 10 = 262; the form's fixed
// height is this plus the bar's own height.
constexpr int StatusTop = GroupTop + GroupHeight + 10;
constexpr int EditLeft = 140;

// Passed to SendCommand as nSpecialSign: 1 with the setting request, 3 with the read-back.
constexpr Word SignIpConfig = 1;
constexpr Word SignSearch = 3;

} // namespace

// m_tagCommunication is a reference into the object m_lentLink owns, so it stays valid for the
// dialog's whole life, and the share the worker takes keeps that object alive after the dialog is
// gone.
TFKSM_NetConfig::TFKSM_NetConfig(MainShell &shell, QWidget *parent)
    : LinkDialog<SinkDialog>(parent), m_lentLink(std::make_shared<TCommunication>(shell.worker().linkShared())),
      m_tagCommunication(*m_lentLink), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_NetConfig"));
    buildForm();
    keepEnterInEdits(this);
}

// A job still running on the copy keeps its own share of it: nothing to
// wait for here.
TFKSM_NetConfig::~TFKSM_NetConfig() = default;

void TFKSM_NetConfig::buildForm()
{
    // N_ marks the text without translating it, so retranslateDesignedTexts can set it again when
    // the language changes.
    setDesignedText(this, N_("IP configuration"));

    makeLabel(this, "lbl_Net_card", N_("Network"), QRect(Margin, 12, 120, RowHeight));
    cbb_Net_card = makeList(this, "cbb_Net_card", {}, QRect(EditLeft, 12, 190, RowHeight));
    // activated fires only on the operator's choice, so the list being refilled in Show_NetConfig
    // does not run cbb_Net_cardChange.
    connect(cbb_Net_card, &QComboBox::activated, this, &TFKSM_NetConfig::cbb_Net_cardChange);
    edt_Net_IP_Addr = makeReadOnlyEdit(this, "edt_Net_IP_Addr", QRect(336, 12, 124, RowHeight));
    edt_Net_IP_Addr->setAlignment(Qt::AlignCenter);

    rzgrpbx_Net_IPConfig = makeGroupBox(this, "rzgrpbx_Net_IPConfig", N_("Device IP configuration"),
                                        QRect(Margin, GroupTop, FormWidth - 2 * Margin, GroupHeight));
    QWidget *g = rzgrpbx_Net_IPConfig;
    // Each row describes one address group: its label, the object names of its octets and points,
    // the warning for a bad entry, the copy's string it works on, and where its pointer is kept.
    struct Row {
        const char *label, *caption, *octets, *points;
        int firstPoint;
        const char *warning;
        QString *target;
        TAddressEditGroup **group;
    };
    TNetwork &net = m_tagCommunication.FtagNetwork;
    // All three rows share the point prefix edt_Net_Point_, so firstPoint 1, 4 and 7 keep the
    // names of the three groups apart.
    const Row rows[] = {
        {"lbl_Net_IPAddress", N_("IP address"), "edt_Net_IPAddress_", "edt_Net_Point_", 1,
         N_("Invalid IP address, please re-enter!"), &net.FNetwork_IP, &m_ip},
        {"lbl_Net_Subnet", N_("Subnet mask"), "edt_Net_Subnet_", "edt_Net_Point_", 4,
         N_("Invalid subnet mask, please re-enter!"), &net.FNetwork_Subnet, &m_subnet},
        {"lbl_Net_Gateway", N_("Gateway"), "edt_Net_Gateway_", "edt_Net_Point_", 7,
         N_("Invalid gateway, please re-enter!"), &net.FNetwork_Gateway, &m_gateway},
    };
    // Rows are placed 34 pixels apart inside the group: 28, 62 and 96 for the addresses, 130 for
    // the port, then 170 for the buttons, whose bottom at 200 stays inside the group's height of
    // 206.
    int top = 28;
    for (const Row &row : rows) {
        makeLabel(g, row.label, row.caption, QRect(12, top, EditLeft - 16, RowHeight));
        auto *group = new TAddressEditGroup(g, QString::fromLatin1(row.octets), QString::fromLatin1(row.points),
                                            row.firstPoint, row.warning, hdl());
        group->move(EditLeft, top);
        group->setTarget(row.target);
        *row.group = group;
        top += 34;
    }
    makeLabel(g, "lbl_Net_Port", N_("Port"), QRect(12, top, EditLeft - 16, RowHeight));
    // The range 1024 to 65535 keeps the later cast of the value to std::uint32_t exact. 5008 is
    // shown only until Show_NetConfig writes the copy's port over it.
    RzSpinEditEx_Net_Port = makeSpinEdit(g, "RzSpinEditEx_Net_Port", 1024, 65535,
                                         QRect(EditLeft, top, 100, RowHeight));
    setValueQuietly(RzSpinEditEx_Net_Port, 5008);
    connect(RzSpinEditEx_Net_Port, &SpinEdit::exited, this, &TFKSM_NetConfig::RzSpinEditEx_Net_PortExit);
    // Enter takes the port as leaving the edit does, so the copy's port follows the edit even if
    // focus never leaves it.
    connect(RzSpinEditEx_Net_Port, &SpinEdit::keyDown, this, [this](int key) {
        if (SpinEdit::isEnterKey(key))
            RzSpinEditEx_Net_PortExit();
    });
    top += 40;
    rzbtbtn_Net_search = makeButton(g, "rzbtbtn_Net_search", N_("Retrieval"), QRect(EditLeft, top, 130, 30));
    rzbtbtn_IPConfig_Setup = makeButton(g, "rzbtbtn_IPConfig_Setup", N_("Send"), QRect(EditLeft + 145, top, 130, 30));
    connect(rzbtbtn_Net_search, &QPushButton::clicked, this, &TFKSM_NetConfig::rzbtbtn_Net_searchClick);
    connect(rzbtbtn_IPConfig_Setup, &QPushButton::clicked, this, &TFKSM_NetConfig::rzbtbtn_IPConfig_SetupClick);

    m_statusBar = new DialogStatusBar(this, false, "rzstsbr_NetConfig");
    m_statusBar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_statusBar->setGeometry(0, StatusTop, FormWidth, m_statusBar->height());
    setFixedSize(FormWidth, StatusTop + m_statusBar->height());
    // This pane is what showStatus hands to the main window, so it must exist before any result
    // arrives.
    rzstspn_CommunicationInfo = m_statusBar->messagePane();
}

// --- Showing -------------------------------------------------------------------------

void TFKSM_NetConfig::FormShow()
{
    // Cleared so that a close put off during an earlier showing cannot close this one when its
    // first final item arrives.
    m_closestate = false;
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    // The requests go by broadcast, whatever role the program's link uses.
    m_tagCommunication.FtagNetwork.FNetwork_Mode = Net_connect_AP;
    Show_NetConfig();
}

void TFKSM_NetConfig::Init_InterfaceColor()
{
    applyDialogTheme(this);
}

void TFKSM_NetConfig::Show_NetConfig()
{
    TNetwork &net = m_tagCommunication.FtagNetwork;
    Ttag_adapterInfos &adapters = m_shell.session().WiredAdapters;
    // The session's wired adapter list is read again on every showing; cbb_Net_cardChange indexes
    // the same list, so m_NicOrd always refers to entries as they were filled here.
    adapters = m_shell.environment().wiredAdapters();
    fillAdapterList(cbb_Net_card, edt_Net_IP_Addr, adapters, net.FAdapterID, m_NicOrd);
    m_ip->fillFromStored(net.FNetwork_IP, QStringLiteral("192.168.192.10"));
    m_subnet->fillFromStored(net.FNetwork_Subnet, QStringLiteral("255.255.255.0"));
    m_gateway->fillFromStored(net.FNetwork_Gateway, QStringLiteral("192.168.192.1"));
    setValueQuietly(RzSpinEditEx_Net_Port, std::int64_t(net.FNetwork_Port));
}

void TFKSM_NetConfig::Init_Enablechange(bool bEnable)
{
    m_Enabled = bEnable;
    cbb_Net_card->setEnabled(bEnable);
    // Disabling the group box also disables everything inside it, the port and both request
    // buttons included.
    rzgrpbx_Net_IPConfig->setEnabled(bEnable);
}

void TFKSM_NetConfig::Check_IPAddress(int flag)
{
    // Only a flag of 0 means Enter; any other value runs the Exit check.
    m_ip->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

void TFKSM_NetConfig::Check_Subnet(int flag)
{
    m_subnet->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

void TFKSM_NetConfig::Check_Gateway(int flag)
{
    m_gateway->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

// --- Editing ---------------------------------------------------------------------------

void TFKSM_NetConfig::cbb_Net_cardChange()
{
    // Writes the copy's adapter id and m_NicOrd from the entry chosen in the session's list.
    takeAdapterChoice(cbb_Net_card, edt_Net_IP_Addr, m_shell.session().WiredAdapters,
                      m_tagCommunication.FtagNetwork.FAdapterID, m_NicOrd);
}

void TFKSM_NetConfig::RzSpinEditEx_Net_PortExit()
{
    m_tagCommunication.FtagNetwork.FNetwork_Port = std::uint32_t(RzSpinEditEx_Net_Port->Value());
}

// --- Requests --------------------------------------------------------------------------

bool TFKSM_NetConfig::sendRequest(TSendType kind, const TJobText &text, Word sign)
{
    // The link is asked for first (a running read-back is stopped; another
    // job refuses), then the request is staged on the copy with this
    // dialog's handle.
    const TSendType before = m_tagCommunication.FSendType;
    // FSendType is set inside the staging step, so when staging is refused it is put back; a
    // result still arriving for an earlier job is then judged against that job's kind.
    const bool staged = m_shell.requests().send(kind, hdl(), [&](ShellWorker &worker, TCommunication &) {
        m_tagCommunication.FSendType = kind;
        return worker.SendCommand(
            m_lentLink, {.form = RequestForm::Sign, .szMessagestr = text, .hdl = hdl(), .nSpecialSign = sign});
    });
    // A request refused because one of ours still runs leaves that one
    // held: only its final item releases the copy.
    if (staged)
        m_requestHeld = true;
    else
        m_tagCommunication.FSendType = before;
    return staged;
}

void TFKSM_NetConfig::rzbtbtn_IPConfig_SetupClick()
{
    // What is sent is what the edits show (an incomplete address is warned
    // about and nothing is sent).
    RzSpinEditEx_Net_PortExit();
    // The first group that fails stops the rest: with a bad IP address the subnet mask and gateway
    // are not committed either.
    if (!m_ip->commit() || !m_subnet->commit() || !m_gateway->commit())
        return;
    // Any answer other than OK, closing the prompt included, sends nothing.
    if (ShowPrompt(hdl(),
                   _("Make sure only one device is in the LAN when set IP address! Otherwise, it will set all "
                     "of the LAN devices as the current IP address!"),
                   _("Prompt"), PromptIcon::Information, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    sendRequest(SendType_KSM_IPConfig, DeviceText(N_("Set IP configuration information of %s")), SignIpConfig);
}

void TFKSM_NetConfig::rzbtbtn_Net_searchClick()
{
    sendRequest(SendType_KSM_Netsearch, DeviceText(N_("Read-back network information of %s")), SignSearch);
}

// --- Results ---------------------------------------------------------------------------

void TFKSM_NetConfig::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    // An exception while a result is routed is logged and goes no further than this message
    // handler.
    try {
        RouteResult(status, record, *this);
    } catch (const std::exception &e) {
        qWarning("IP configuration: a result could not be taken: %s", e.what());
    }
}

void TFKSM_NetConfig::showStatus(const tag_SendStatus &status)
{
    m_statusBar->showStatus(status, m_tagCommunication);
    // The main window's status bar says what this pane says while the
    // dialog's search or setting runs, so the two never contradict.
    m_shell.showStatusOf(rzstspn_CommunicationInfo);
}

bool TFKSM_NetConfig::requestRunning() const
{
    // FSendType keeps the last kind staged on the copy, and starts as whatever kind the copied
    // settings held, so the handlers ignore results while it names neither of this dialog's
    // requests.
    const TSendType kind = m_tagCommunication.FSendType;
    return kind == SendType_KSM_IPConfig || kind == SendType_KSM_Netsearch;
}

void TFKSM_NetConfig::takeReported(const QString &ip, const QString &subnet, const QString &gateway,
                                   std::uint32_t port)
{
    // What a processor confirmed or reported goes into the copy, and into
    // the program's Ethernet settings keeping their role.
    TNetwork &net = m_tagCommunication.FtagNetwork;
    net.FNetwork_IP = ip;
    net.FNetwork_Subnet = subnet;
    net.FNetwork_Gateway = gateway;
    net.FNetwork_Port = port;
    // Assign copies the copy's whole network, including its role, which FormShow set to broadcast;
    // saving the program's role first and writing it back keeps the role the program's own link
    // uses.
    TNetwork &program = m_shell.link().FtagNetwork;
    const Net_Mode role = program.FNetwork_Mode;
    program.Assign(net);
    program.FNetwork_Mode = role;
    m_Changed = true;
}

void TFKSM_NetConfig::onIPConfig(const tag_Network_IPConfig &record)
{
    // During a setting request only a record whose Network_cmd is 1 is taken; every other record
    // changes nothing.
    if (m_tagCommunication.FSendType == SendType_KSM_IPConfig && record.Network_cmd == 1)
        takeReported(record.Network_IP, record.Network_Subnet, record.Network_Gateway, record.Network_Port);
}

void TFKSM_NetConfig::onSearchInfo(const tag_Net_SearchInfo &record)
{
    if (m_tagCommunication.FSendType != SendType_KSM_Netsearch)
        return;
    // Only the read-back reports a MAC address, so only it updates the copy's.
    m_tagCommunication.FtagNetwork.FNetwork_MACAddr = record.szRead_Network_Mac;
    takeReported(record.szRead_Network_IP, record.szRead_Network_Subnet, record.szRead_Network_Gateway,
                 record.nRead_Network_Port);
    // Shown again so the edits display what the processor reported; this also reads the adapter
    // list again.
    Show_NetConfig();
}

void TFKSM_NetConfig::onFinalResult(TSendResult)
{
    if (!requestRunning())
        return;
    // closeGranted ends the dialog with done(Accepted) directly, so FormCloseQuery is not asked
    // again for the close put off earlier.
    m_requestHeld = false;
    if (m_closestate)
        closeGranted();
}

// --- Closing ---------------------------------------------------------------------------

bool TFKSM_NetConfig::FormCloseQuery()
{
    // From staging to its final item the worker may use the copy this
    // dialog owns; another job (the main window's read-back) does not keep
    // the dialog open.
    if (m_requestHeld) {
        // Remembered so that onFinalResult closes the dialog once the request ends.
        m_closestate = true;
        return false;
    }
    return true;
}
