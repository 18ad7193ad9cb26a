/*
 * Builds and runs the Wi-Fi configuration dialog: a group bar on the left, one page of
 * access-point controls, and a status bar below. Showing the dialog refreshes the adapter list and
 * fills the controls from m_tagCommunication.FtagWireless, after prepareWifiForShow has put its
 * values in range. Edits flow back into that same copy. Security and channel are stored at once;
 * the SSID, password and port are stored only on leaving the control or on Enter. The two text
 * edits are guarded twice: eventFilter swallows forbidden keys, and the textChanged handlers cut
 * pasted text. Closing is refused while the module exchange is active.
 */
#include "ui/connection/wifi_config_dialog.h"

#include "link/prompt_service.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "ui/connection/address_edit_group.h"
#include "ui/connection/dialog_controls.h"
#include "ui/connection/dialog_rules.h"
#include "ui/connection/wifi_codec.h"
#include "ui/common/caption_room.h"
#include "ui/common/dialog_status.h"
#include "ui/common/control_colors.h"
#include "ui/common/designed_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixel geometry of the form. Access-point rows start 28 below the group box top and lie RowStep
// apart, so row 5 (the port) sits at 28 + 5 * 34 = 198.
constexpr int FormWidth = 640;
constexpr int BarWidth = 160;
constexpr int BodyHeight = 446;
constexpr int RowHeight = 24;
constexpr int LabelWidth = 136;
constexpr int EditLeft = 150;
constexpr int RowStep = 34;

} // namespace

// The dialog's copy of the link settings starts from the worker's shared link settings.
TFKSM_WIFIConfig::TFKSM_WIFIConfig(MainShell &shell, QWidget *parent)
    : LinkDialog<SinkDialog>(parent), m_tagCommunication(shell.worker().linkShared()), m_shell(shell),
      m_exchange(this)
{
    setObjectName(QStringLiteral("FKSM_WIFIConfig"));
    buildForm();
    keepEnterInEdits(this);
}

TFKSM_WIFIConfig::~TFKSM_WIFIConfig() = default;

// The status bar's height is only known once it exists, so it is built after the page and before
// the fixed size is set.
void TFKSM_WIFIConfig::buildForm()
{
    setDesignedText(this, N_("WiFi configuration"));
    buildGroupBar();

    QTabWidget *pages = makePageControl(this, "rzpgcntrl_WIFI", false);
    // The page control lies right of the bar: x = 160 + 6 = 166, width 640 - 160 - 12 = 468,
    // height 446 - 12 = 434.
    pages->setGeometry(BarWidth + 6, 6, FormWidth - BarWidth - 12, BodyHeight - 12);
    buildSettings(addTabSheet(pages, "rztbsht_WIFI_Config", nullptr));

    m_statusBar = new DialogStatusBar(this, false, "rzstsbr_WIFI");
    m_statusBar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_statusBar->setGeometry(0, BodyHeight, FormWidth, m_statusBar->height());
    setFixedSize(FormWidth, BodyHeight + m_statusBar->height());
    // Status texts of the operations go to this pane.
    rzstspn_CommunicationInfo = m_statusBar->messagePane();
}

// The bar has two groups: one page item, and the restart and factory-reset commands.
void TFKSM_WIFIConfig::buildGroupBar()
{
    QFrame *bar = makePanel(this, "rzgrpbr_WIFI", QRect(0, 0, BarWidth, BodyHeight));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(4, 6, 4, 4);
    column->setSpacing(6);
    rzgrp_WIFI_Pages = makeGroupBarGroup(bar, "rzgrp_WIFI_Pages");
    m_pageItem = addGroupBarItem(rzgrp_WIFI_Pages, QStringLiteral("rzgrp_WIFI_PagesItems0"), N_("WiFi configuration"));
    connect(m_pageItem, &QToolButton::clicked, this, &TFKSM_WIFIConfig::rzgrp_WIFI_PagesItems0Click);
    column->addWidget(rzgrp_WIFI_Pages);
    rzgrp_WIFI_Set = makeGroupBarGroup(bar, "rzgrp_WIFI_Set");
    m_restartItem = addGroupBarItem(rzgrp_WIFI_Set, QStringLiteral("rzgrp_WIFI_SetItems0"), N_("Restart module"));
    m_resetItem = addGroupBarItem(rzgrp_WIFI_Set, QStringLiteral("rzgrp_WIFI_SetItems1"), N_("Factory reset"));
    // The two commands are plain buttons, so a click leaves no checked state behind.
    for (QToolButton *item : {m_restartItem, m_resetItem})
        item->setCheckable(false);
    connect(m_restartItem, &QToolButton::clicked, this, &TFKSM_WIFIConfig::rzgrp_WIFI_SetItems0Click);
    connect(m_resetItem, &QToolButton::clicked, this, &TFKSM_WIFIConfig::rzgrp_WIFI_SetItems1Click);
    column->addWidget(rzgrp_WIFI_Set);
    column->addStretch(1);
}

void TFKSM_WIFIConfig::buildSettings(QWidget *page)
{
    makeLabel(page, "lbl_WIFI_card", N_("Wireless network"), QRect(10, 10, LabelWidth - 10, RowHeight));
    cbb_WIFI_card = makeList(page, "cbb_WIFI_card", {}, QRect(EditLeft - 10, 10, 172, RowHeight));
    connect(cbb_WIFI_card, &QComboBox::activated, this, &TFKSM_WIFIConfig::cbb_WIFI_cardChange);
    edt_WIFI_IP_Addr = makeReadOnlyEdit(page, "edt_WIFI_IP_Addr", QRect(318, 10, 130, RowHeight));
    edt_WIFI_IP_Addr->setAlignment(Qt::AlignCenter);

    QGroupBox *ap = makeGroupBox(page, "rzgrpbx_WIFI_AP", N_("AP configuration"), QRect(10, 44, 438, 272));
    const auto label = [ap](const char *name, const char *text, int row) {
        makeLabel(ap, name, text, QRect(12, 28 + row * RowStep, LabelWidth - 12, RowHeight));
    };
    const auto place = [](QWidget *w, int row, int width) {
        w->setGeometry(EditLeft, 28 + row * RowStep, width, RowHeight);
    };

    label("lbl_WIFI_AP_SSID", N_("SSID(KSM-WiFi-C1)"), 0);
    edt_WIFI_AP_SSID = new QLineEdit(ap);
    edt_WIFI_AP_SSID->setObjectName(QStringLiteral("edt_WIFI_AP_SSID"));
    // maxLength counts characters, not bytes. The 32-byte UTF-8 limit is kept by cutUtf8 in
    // edt_WIFI_AP_SSIDChange.
    edt_WIFI_AP_SSID->setMaxLength(WifiSsidMaxBytes);
    place(edt_WIFI_AP_SSID, 0, 270);
    connect(edt_WIFI_AP_SSID, &QLineEdit::textChanged, this, &TFKSM_WIFIConfig::edt_WIFI_AP_SSIDChange);

    label("lbl_WIFI_AP_Secret", N_("Secret"), 1);
    cbb_WIFI_AP_Secret = makeList(ap, "cbb_WIFI_AP_Secret", {}, QRect());
    // The item order is the security code mapping: securityCodeOfItem turns item 0 into code 0 and
    // item k into code k + 1.
    cbb_WIFI_AP_Secret->addItems({QStringLiteral("OPEN"), QStringLiteral("WPA_PSK"), QStringLiteral("WPA2_PSK"),
                                  QStringLiteral("WPA_WPA2_PSK")});
    place(cbb_WIFI_AP_Secret, 1, 200);
    connect(cbb_WIFI_AP_Secret, &QComboBox::activated, this, &TFKSM_WIFIConfig::cbb_WIFI_AP_SecretChange);

    label("lbl_WIFI_AP_Password", N_("Password"), 2);
    edt_WIFI_AP_Password = new QLineEdit(ap);
    edt_WIFI_AP_Password->setObjectName(QStringLiteral("edt_WIFI_AP_Password"));
    // Password characters are ASCII only, so 32 characters are also 32 bytes.
    edt_WIFI_AP_Password->setMaxLength(32);
    edt_WIFI_AP_Password->setEchoMode(QLineEdit::Password);
    place(edt_WIFI_AP_Password, 2, 270);
    connect(edt_WIFI_AP_Password, &QLineEdit::textChanged, this, &TFKSM_WIFIConfig::edt_WIFI_AP_PasswordChange);

    label("lbl_WIFI_AP_Channel", N_("Channel "), 3);
    cbb_WIFI_AP_Channel = makeList(ap, "cbb_WIFI_AP_Channel", {}, QRect());
    fillChannelItems();
    place(cbb_WIFI_AP_Channel, 3, 200);
    connect(cbb_WIFI_AP_Channel, &QComboBox::activated, this, &TFKSM_WIFIConfig::cbb_WIFI_AP_ChannelChange);

    label("lbl_WIFI_AP_IPAddress", N_("IP address"), 4);
    m_apAddress = new TAddressEditGroup(ap, QStringLiteral("edt_WIFI_AP_IPAddress_"),
                                        QStringLiteral("edt_WIFI_AP_Point_"), 1,
                                        N_("Invalid IP address, please re-enter!"), hdl());
    m_apAddress->move(EditLeft, 28 + 4 * RowStep);
    // The address group works on the access-point address of the dialog's copy.
    m_apAddress->setTarget(&m_tagCommunication.FtagWireless.FWireless_AP_IP);

    label("lbl_WIFI_AP_Port", N_("Port"), 5);
    // The range is 5000 to 65535. 5008 matches the default port of CheckData.
    RzSpinEditEx_WIFI_AP_Port = makeSpinEdit(ap, "RzSpinEditEx_WIFI_AP_Port", 5000, 65535, QRect());
    place(RzSpinEditEx_WIFI_AP_Port, 5, 100);
    setValueQuietly(RzSpinEditEx_WIFI_AP_Port, 5008);
    // The port is stored only when the spin edit is left or Enter is pressed, not on each step.
    connect(RzSpinEditEx_WIFI_AP_Port, &SpinEdit::exited, this, &TFKSM_WIFIConfig::storePort);
    connect(RzSpinEditEx_WIFI_AP_Port, &SpinEdit::keyDown, this, [this](int key) {
        if (SpinEdit::isEnterKey(key))
            storePort();
    });

    // The button row is the seventh row, at 28 + 6 * 34 = 232. The 30-pixel buttons start 4 pixels
    // higher so they straddle the 24-pixel row.
    const int buttons = 28 + 6 * RowStep;
    rzbtbtn_WIFIConfig_Read = makeButton(ap, "rzbtbtn_WIFIConfig_Read", N_("Retrieval"),
                                         QRect(EditLeft, buttons - 4, 130, 30));
    rzbtbtn_WIFIConfig_Setup = makeButton(ap, "rzbtbtn_WIFIConfig_Setup", N_("Send"),
                                          QRect(EditLeft + 140, buttons - 4, 130, 30));
    connect(rzbtbtn_WIFIConfig_Read, &QPushButton::clicked, this, &TFKSM_WIFIConfig::rzbtbtn_WIFIConfig_ReadClick);
    connect(rzbtbtn_WIFIConfig_Setup, &QPushButton::clicked, this, &TFKSM_WIFIConfig::rzbtbtn_WIFIConfig_SetupClick);

    rzbtbtn_WIFI_CheckVersion = makeButton(page, "rzbtbtn_WIFI_CheckVersion", N_("Check version"),
                                           QRect(10, 328, 130, 30));
    connect(rzbtbtn_WIFI_CheckVersion, &QPushButton::clicked, this,
            &TFKSM_WIFIConfig::rzbtbtn_WIFI_CheckVersionClick);
    lst_Upgrade_VersionList = makeListBox(page, "lst_Upgrade_VersionList", QRect(150, 328, 298, 84));
    // The list makes way for the button its caption widens.
    fitButtonToCaption(rzbtbtn_WIFI_CheckVersion);
    // The list's left edge and width follow the widened button, so both stay on one row.
    fitRowToCaption(rzbtbtn_WIFI_CheckVersion, lst_Upgrade_VersionList);

    // Leaving the two text edits, or Enter in them, stores them; their
    // keys are filtered.
    edt_WIFI_AP_SSID->installEventFilter(this);
    edt_WIFI_AP_Password->installEventFilter(this);
}

// Channel k is shown at 2407 + 5k MHz, so channel 1 gives 2412 and channel 11 gives 2462. Item
// index = channel - 1, which cbb_WIFI_AP_ChannelChange relies on.
void TFKSM_WIFIConfig::fillChannelItems()
{
    // One text to translate, filled per channel.
    const QString format = _("%1MHz(Channel %2)");
    writeQuietly(cbb_WIFI_AP_Channel, [&] {
        const int chosen = cbb_WIFI_AP_Channel->currentIndex();
        cbb_WIFI_AP_Channel->clear();
        for (int channel = 1; channel <= 11; ++channel)
            cbb_WIFI_AP_Channel->addItem(format.arg(2407 + 5 * channel).arg(channel));
        // On the first fill the index is -1, and channel 1 is chosen.
        cbb_WIFI_AP_Channel->setCurrentIndex(chosen < 0 ? 0 : chosen);
    });
}

// The channel texts are built from a translated format rather than designed texts, so they are
// rebuilt after the base retranslation.
void TFKSM_WIFIConfig::retranslateComponent()
{
    LinkDialog::retranslateComponent();
    fillChannelItems();
}

// --- Showing -------------------------------------------------------------------------

void TFKSM_WIFIConfig::FormShow()
{
    // The language and colours come first, then the page item is highlighted. The mode is set to
    // Net_connect_AP before the controls are filled.
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    rzgrp_WIFI_PagesItems0Click();
    m_tagCommunication.FtagWireless.FWireless_Mode = Net_connect_AP;
    Show_WifiConfig();
    // A version shown earlier may belong to another adapter's module, so the list starts empty.
    lst_Upgrade_VersionList->clear();
}

void TFKSM_WIFIConfig::Init_InterfaceColor()
{
    applyDialogTheme(this);
}

void TFKSM_WIFIConfig::Init_PageItemColor()
{
    setFontColor(m_pageItem, ThemeTextColor);
}

void TFKSM_WIFIConfig::rzgrp_WIFI_PagesItems0Click()
{
    // All page item colours are reset to the theme text colour, then the one item is marked with
    // the accent.
    Init_PageItemColor();
    setFontColor(m_pageItem, ThemeAccentColor);
    setCheckedQuietly(m_pageItem, true);
}

void TFKSM_WIFIConfig::Show_WifiConfig()
{
    // The session's adapter list is re-read from the environment on every showing. fillAdapterList
    // chooses by FAdapterID and writes the chosen entry to m_WIFIOrd.
    TWireless &wireless = m_tagCommunication.FtagWireless;
    Ttag_adapterInfos &adapters = m_shell.session().WirelessAdapters;
    adapters = m_shell.environment().wirelessAdapters();
    fillAdapterList(cbb_WIFI_card, edt_WIFI_IP_Addr, adapters, wireless.FAdapterID, m_WIFIOrd);

    // prepareWifiForShow changes the copy itself, so out-of-range stored values are corrected in
    // the settings and not only on screen.
    const WifiShownSettings shown = prepareWifiForShow(wireless);
    // A stored name holding "," or more than 32 bytes is shown as the edit would keep it. The copy
    // keeps the stored text until storeSsid runs.
    writeQuietly(edt_WIFI_AP_SSID, [&] { edt_WIFI_AP_SSID->setText(cutUtf8(filterSsid(wireless.FWireless_AP_SSID))); });
    setIndexQuietly(cbb_WIFI_AP_Secret, shown.securityItem);
    writeQuietly(edt_WIFI_AP_Password, [&] { edt_WIFI_AP_Password->setText(wireless.FWireless_AP_Password); });
    setIndexQuietly(cbb_WIFI_AP_Channel, shown.channelItem);
    m_apAddress->fill(shown.apOctets);
    setValueQuietly(RzSpinEditEx_WIFI_AP_Port, std::int64_t(wireless.FWireless_AP_Port));
    // The third argument is ignored by Init_Enablechange.
    Init_Enablechange(true, wireless.FWireless_Config_Mode, wireless.FWireless_STA_StaIP);
}

void TFKSM_WIFIConfig::Init_Enablechange(bool bEnable, Byte mode, bool)
{
    // wifiEnables gives three switches: the operation controls, the access-point fields, and the
    // password edit. The password switch depends on the chosen security item.
    const WifiEnables on = wifiEnables(bEnable, mode, cbb_WIFI_AP_Secret->currentIndex());
    for (QWidget *w : std::initializer_list<QWidget *>{rzbtbtn_WIFIConfig_Read, rzbtbtn_WIFIConfig_Setup,
                                                      rzbtbtn_WIFI_CheckVersion, rzgrp_WIFI_Set,
                                                      m_restartItem, m_resetItem})
        w->setEnabled(on.operations);
    for (QWidget *w : std::initializer_list<QWidget *>{edt_WIFI_AP_SSID, cbb_WIFI_AP_Secret, cbb_WIFI_AP_Channel,
                                                      m_apAddress, RzSpinEditEx_WIFI_AP_Port})
        w->setEnabled(on.apControls);
    edt_WIFI_AP_Password->setEnabled(on.password);
}

void TFKSM_WIFIConfig::Check_APIPAddress(int flag)
{
    // Flag 0 checks as on Enter; any other value checks as on Exit.
    m_apAddress->check(flag == 0 ? CheckForm::Enter : CheckForm::Exit);
}

// --- Editing ---------------------------------------------------------------------------

void TFKSM_WIFIConfig::cbb_WIFI_cardChange()
{
    // The version list is cleared only when takeAdapterChoice returns true.
    if (takeAdapterChoice(cbb_WIFI_card, edt_WIFI_IP_Addr, m_shell.session().WirelessAdapters,
                          m_tagCommunication.FtagWireless.FAdapterID, m_WIFIOrd))
        lst_Upgrade_VersionList->clear();
}

void TFKSM_WIFIConfig::edt_WIFI_AP_SSIDChange()
{
    // No "," (the module's field separator) and at most 32 bytes of UTF-8,
    // typed or pasted.
    const QString text = edt_WIFI_AP_SSID->text();
    const QString kept = cutUtf8(filterSsid(text));
    if (kept != text) {
        // The caret is clamped to the kept length. For example, 10 characters with the caret at
        // the end, cut to 8, leave the caret at 8.
        const int caret = std::min(edt_WIFI_AP_SSID->cursorPosition(), int(kept.size()));
        writeQuietly(edt_WIFI_AP_SSID, [&] { edt_WIFI_AP_SSID->setText(kept); });
        edt_WIFI_AP_SSID->setCursorPosition(caret);
    }
}

void TFKSM_WIFIConfig::edt_WIFI_AP_PasswordChange()
{
    // Printable ASCII without ",", typed or pasted.
    const QString text = edt_WIFI_AP_Password->text();
    const QString kept = filterPassword(text);
    if (kept != text) {
        const int caret = std::min(edt_WIFI_AP_Password->cursorPosition(), int(kept.size()));
        writeQuietly(edt_WIFI_AP_Password, [&] { edt_WIFI_AP_Password->setText(kept); });
        edt_WIFI_AP_Password->setCursorPosition(caret);
    }
}

void TFKSM_WIFIConfig::cbb_WIFI_AP_SecretChange()
{
    TWireless &wireless = m_tagCommunication.FtagWireless;
    const int item = cbb_WIFI_AP_Secret->currentIndex();
    // The code is stored at once, unlike the text fields.
    wireless.FWireless_AP_Secret = securityCodeOfItem(item);
    // OPEN clears both the edit and the stored password, so an open access point never keeps an
    // earlier password in the copy.
    if (item <= 0) {
        writeQuietly(edt_WIFI_AP_Password, [&] { edt_WIFI_AP_Password->clear(); });
        wireless.FWireless_AP_Password.clear();
        edt_WIFI_AP_Password->setEnabled(false);
    } else {
        edt_WIFI_AP_Password->setEnabled(true);
    }
}

void TFKSM_WIFIConfig::cbb_WIFI_AP_ChannelChange()
{
    // Item 0 stores channel 1.
    m_tagCommunication.FtagWireless.FWireless_AP_Channel = Word(cbb_WIFI_AP_Channel->currentIndex() + 1);
}

void TFKSM_WIFIConfig::storeSsid()
{
    m_tagCommunication.FtagWireless.FWireless_AP_SSID = edt_WIFI_AP_SSID->text();
}

void TFKSM_WIFIConfig::storePassword()
{
    m_tagCommunication.FtagWireless.FWireless_AP_Password = edt_WIFI_AP_Password->text();
}

void TFKSM_WIFIConfig::storePort()
{
    // The spin edit's range keeps the value within a Word.
    m_tagCommunication.FtagWireless.FWireless_AP_Port = Word(RzSpinEditEx_WIFI_AP_Port->Value());
}

bool TFKSM_WIFIConfig::eventFilter(QObject *watched, QEvent *event)
{
    // Only the SSID and password edits are handled here; other objects pass straight to the base
    // filter.
    const bool ssid = watched == edt_WIFI_AP_SSID;
    if (!ssid && watched != edt_WIFI_AP_Password)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window or to a popup stores nothing; the field is stored when
        // focus really leaves it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ssid ? storeSsid() : storePassword();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter stores the field that has focus, the same as leaving it.
        if (SpinEdit::isEnterKey(key->key())) {
            ssid ? storeSsid() : storePassword();
        } else if (!key->text().isEmpty() && key->text().front().unicode() >= 0x20) {
            // A character that may not stand in the field never enters it.
            const QChar ch = key->text().front();
            // An SSID refuses only ","; a password refuses anything isWifiPasswordChar rejects.
            // Keys with text below 0x20, such as Backspace, are not checked here and go on to the
            // base filter.
            if (ssid ? ch == QLatin1Char(',') : !isWifiPasswordChar(ch))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Closing ---------------------------------------------------------------------------

bool TFKSM_WIFIConfig::FormCloseQuery()
{
    // Closing is allowed only when no module exchange is active. Otherwise the user is told, and
    // the dialog stays open.
    if (!m_exchange.isActive())
        return true;
    ShowPrompt(hdl(), _("Is communication, please try again later!"), _("Prompt"), PromptIcon::Information,
               PromptButtons::Ok);
    return false;
}
