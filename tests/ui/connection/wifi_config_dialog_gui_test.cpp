// The Wi-Fi module dialog against a module played on loopback: what it
// shows, the checks before a send, the five operations and what they store,
// and closing while one runs.

#include "link_dialog_fixture.h"

#include "ui/connection/wifi_config_dialog.h"
#include "ui/common/spin_edit.h"
#include "ui/common/theme_colors.h"
#include "ui/support/operator_input.h"
#include "ui/support/snapshot.h"
#include "ui/support/theme_in_force.h"
#include "ui/support/wifi_module_peer.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>
#include <memory>

namespace {

using Step = WifiModulePeer::Step;

// The text shown, both as prompt and status, after every try of a read goes unanswered by the
// loopback peer.
const QString NotDetected =
    "The device is not detected by WiFi, please check whether the WiFi is connected to a device!";

// The shell lists the loopback adapter and a "wlan9" adapter. The program's settings start as WPA2
// (code 3) point "Hall" on channel 6 with password "12345678"; a test changes them before calling
// open() to change what the dialog shows.
class WifiConfigTest : public LinkDialogTest
{
protected:
    void SetUp() override
    {
        LinkDialogTest::SetUp();
        adapter = loopbackAdapterId();
        // Everything here binds to loopback; without an IPv4 address on it no datagram can reach
        // the peer, so the test stops at once.
        ASSERT_FALSE(adapter.isEmpty()) << "no loopback interface with an IPv4 address";
        shell.desktop.wireless = {{adapter, "Loopback"}, {AdapterIdPrefix + "wlan9", "Wireless 9"}};
        TWireless &wireless = shell.linkSettings.FtagWireless;
        wireless.FAdapterID = adapter;
        wireless.FWireless_AP_SSID = "Hall";
        wireless.FWireless_AP_Secret = 3;
        wireless.FWireless_AP_Password = "12345678";
        wireless.FWireless_AP_Channel = 6;
    }

    void open()
    {
        // open builds a fresh dialog and copies the program's settings into its working copy. The
        // exchange is pointed at the loopback peer from an ephemeral local port, with a 20 ms try
        // interval and 1 ms countdown steps, so unanswered operations end quickly.
        dialog.reset(new TFKSM_WIFIConfig(shell));
        dialog->m_tagCommunication.Assign(shell.linkSettings);
        WifiExchangeSettings &s = dialog->exchange().settings();
        s.bindAddress = QHostAddress(QHostAddress::LocalHost);
        s.localPort = 0;
        s.moduleAddress = module.address();
        s.modulePort = module.port();
        s.timeInterval = 20;
        s.countdownStepMs = 1;
        showActive(dialog.get());
    }
    // Long enough for the peer in this thread to answer within a try.
    void answered() { dialog->exchange().settings().timeInterval = 250; }

    template <class W>
    W *get(const char *name) const { return child<W>(dialog.get(), name); }
    QString status() const { return dialog->rzstspn_CommunicationInfo->text(); }
    void click(const char *name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    // Focusing, selecting all and typing key by key puts each character through the edit's input
    // filter, as a user would, and replaces the old text.
    void retype(const char *name, const QString &text)
    {
        auto *edit = get<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void chooseSecurity(int item) { choose(get<QComboBox>("cbb_WIFI_AP_Secret"), item); }

    QString adapter;
    WifiModulePeer module;
    TestDialog<TFKSM_WIFIConfig> dialog;
};

TEST_F(WifiConfigTest, ShowingPutsTheSettingsInRange)
{
    struct Case {
        const char *name;
        Word secret;
        Word channel;
        const char *apIp;
        int securityItem;
        bool passwordOn;
        Word storedSecret;
        int channelItem;
        OctetTexts octets;
    };
    const Case cases[] = {
        {"security 1 is open", 1, 6, "192.168.100.1", 0, false, 0, 5, {"192", "168", "100", "1"}},
        {"security 7 is open", 7, 11, "192.168.100.1", 0, false, 0, 10, {"192", "168", "100", "1"}},
        {"WPA2 keeps its password", 3, 0, "192.168.100.1", 2, true, 3, 0, {"192", "168", "100", "1"}},
        {"channel 12 becomes 1", 4, 12, "300.1.1.1", 3, true, 4, 0, {"192", "168", "0", "100"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWireless &wireless = shell.linkSettings.FtagWireless;
        wireless.FWireless_AP_Secret = c.secret;
        wireless.FWireless_AP_Channel = c.channel;
        wireless.FWireless_AP_IP = c.apIp;
        open();
        const TWireless &copy = dialog->m_tagCommunication.FtagWireless;
        EXPECT_EQ(get<QComboBox>("cbb_WIFI_AP_Secret")->currentIndex(), c.securityItem);
        EXPECT_EQ(copy.FWireless_AP_Secret, c.storedSecret);
        EXPECT_EQ(get<QLineEdit>("edt_WIFI_AP_Password")->isEnabled(), c.passwordOn);
        EXPECT_EQ(get<QLineEdit>("edt_WIFI_AP_Password")->text(), c.passwordOn ? "12345678" : "");
        EXPECT_EQ(get<QComboBox>("cbb_WIFI_AP_Channel")->currentIndex(), c.channelItem);
        EXPECT_EQ(copy.FWireless_AP_Channel, c.channelItem + 1);
        EXPECT_EQ(octetsOf(dialog.get(), "edt_WIFI_AP_IPAddress_"), c.octets);
        EXPECT_EQ(copy.FWireless_Mode, Net_connect_AP);
    }
    EXPECT_EQ(get<QComboBox>("cbb_WIFI_card")->currentText(), "Loopback");
    EXPECT_EQ(get<QLineEdit>("edt_WIFI_IP_Addr")->text(), "127.0.0.1");
    EXPECT_EQ(get<QComboBox>("cbb_WIFI_AP_Channel")->itemText(10), "2462MHz(Channel 11)");
    // Nothing reached the program's settings.
    EXPECT_EQ(shell.linkSettings.FtagWireless.FWireless_AP_Secret, 4);
    // Only the working copy was brought into range. The program's secret is still 4, left from the
    // last case, and m_Changed stays false.
    EXPECT_FALSE(dialog->m_Changed);
    snapshot(dialog.get(), "FKSM_WIFIConfig");
}

TEST_F(WifiConfigTest, TheTextEditsKeepOutWhatTheModuleCannotTake)
{
    open();
    auto *ssid = get<QLineEdit>("edt_WIFI_AP_SSID");
    // The comma keystroke is dropped, so only "ab" arrives.
    retype("edt_WIFI_AP_SSID", "a,b");
    EXPECT_EQ(ssid->text(), "ab");
    // Eleven three-byte characters: the eleventh would pass 32 bytes.
    QGuiApplication::clipboard()->setText(QString(11, QChar(0x4E2D)));
    ssid->selectAll();
    // A paste goes through the same byte limit as typing and keeps ten whole characters (30
    // bytes).
    ssid->paste();
    EXPECT_EQ(ssid->text(), QString(10, QChar(0x4E2D)));

    auto *password = get<QLineEdit>("edt_WIFI_AP_Password");
    retype("edt_WIFI_AP_Password", "ab,c");
    // A key event that carries only the text "é", with no key code, is refused by the password
    // filter like any non-ASCII character.
    QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(password, &accent);
    QTest::keyClicks(password, "d");
    EXPECT_EQ(password->text(), "abcd");
    // The pasted text holds a comma, the control byte 0x01 and the two-byte UTF-8 form of U+0080;
    // all three are stripped, leaving "xyz".
    QGuiApplication::clipboard()->setText(QString::fromUtf8("x,y\x01z\xC2\x80"));
    password->selectAll();
    password->paste();
    EXPECT_EQ(password->text(), "xyz");

    // Choosing "OPEN" empties and disables the password.
    chooseSecurity(0);
    EXPECT_EQ(password->text(), "");
    EXPECT_FALSE(password->isEnabled());
    // Choosing OPEN writes security 0 and an empty password into the working copy at once, not
    // only into the controls.
    EXPECT_EQ(dialog->m_tagCommunication.FtagWireless.FWireless_AP_Secret, 0);
    EXPECT_EQ(dialog->m_tagCommunication.FtagWireless.FWireless_AP_Password, "");
}

// The password, disabled while the secret is OPEN, is drawn as a disabled
// edit in every theme: sunk into the panel, apart from the enabled SSID
// field, its text dimmed.
TEST_F(WifiConfigTest, TheDisabledPasswordLooksDisabledInEveryTheme)
{
    // ThemeInForce holds one theme for a single pass. The dialog is reset at the end of each pass,
    // so the next open() builds it under the next theme.
    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        open();
        chooseSecurity(0);
        auto *password = get<QLineEdit>("edt_WIFI_AP_Password");
        auto *ssid = get<QLineEdit>("edt_WIFI_AP_SSID");
        ASSERT_FALSE(password->isEnabled()) << theme.name;
        // Inside the field, clear of its frame and text.
        const auto fill = [&](QLineEdit *edit) {
            // The one pixel sampled is 6 px in from the right edge at mid-height, inside the field
            // and clear of frame and text.
            const QPoint inside = edit->mapTo(dialog.get(), QPoint(edit->width() - 6, edit->height() / 2));
            return dialog->grab(QRect(inside, QSize(1, 1))).toImage().pixelColor(0, 0);
        };
        const QColor panel = toQColor(ThemePanelColor);
        // The disabled field's lightness must be within 4 of the panel's. Its contrast with the
        // SSID field must pass 1.1, so the two stay apart. Its disabled text-on-base contrast must
        // be lower than the active one.
        EXPECT_TRUE(std::abs(fill(password).lightness() - panel.lightness()) <= 4)
            << theme.name << ' ' << fill(password).name().toStdString() << " for " << panel.name().toStdString();
        EXPECT_GT(contrastRatio(fill(password), fill(ssid)), 1.1)
            << theme.name << ' ' << fill(password).name().toStdString() << " beside "
            << fill(ssid).name().toStdString();
        const QPalette p = password->palette();
        const auto contrastIn = [&](QPalette::ColorGroup group) {
            return contrastRatio(p.color(group, QPalette::Text), p.color(group, QPalette::Base));
        };
        EXPECT_LT(contrastIn(QPalette::Disabled), contrastIn(QPalette::Active)) << theme.name;
        dialog.reset();
    }
}

TEST_F(WifiConfigTest, SendChecksAndSendsWhatTheControlsShow)
{
    // Every SETDATA goes unanswered, which is enough for a secured point to count as accepted.
    module.script("AT+SETDATA", {WifiModulePeer::silence()});
    open();
    chooseSecurity(2); // WPA2_PSK
    retype("edt_WIFI_AP_Password", "1234567");
    // The short password is refused before anything leaves the dialog, so the peer sees no
    // request.
    click("rzbtbtn_WIFIConfig_Setup");
    EXPECT_EQ(scoped.prompts.count(
                  "The password in AP mode must be longer than or equal to 8 in the current secret!"),
              1);
    EXPECT_TRUE(module.requests().empty());

    // A single space trims to an empty SSID, which is refused the same way.
    retype("edt_WIFI_AP_SSID", " ");
    click("rzbtbtn_WIFIConfig_Setup");
    EXPECT_EQ(scoped.prompts.count("SSID(KSM-WiFi-C1) can not be empty!"), 1);
    EXPECT_TRUE(module.requests().empty());

    // Typed and not left: still what is sent.
    retype("edt_WIFI_AP_SSID", "Stage left");
    retype("edt_WIFI_AP_Password", "abcdefgh");
    click("rzbtbtn_WIFIConfig_Setup");
    // Unanswered, the command is sent once for each of the two tries.
    ASSERT_EQ(module.requests().size(), 2); // silence: both tries
    // Combo item 2 sends security code 3. Channel, address and port come unchanged from the
    // fixture's settings.
    EXPECT_EQ(module.requests()[0], "AT+SETDATA=2,1,Stage left,3,abcdefgh,6,192.168.100.1,5008");
    // A secured access point counts as accepted without an answer: the
    // module restarts with the new settings.
    EXPECT_EQ(status(), "Set WiFi configuration information of video processor successfully!");
    EXPECT_EQ(scoped.prompts.count("Set WiFi configuration information of video processor successfully!\r\n"
                                   "Please check the computer wireless network card connection, and then connect to "
                                   "video processor!"),
              1);
    // Acceptance copies the working settings to the program and marks them changed. The Set button
    // is back on and the exchange idle.
    EXPECT_TRUE(dialog->m_Changed);
    EXPECT_EQ(shell.linkSettings.FtagWireless.FWireless_AP_SSID, "Stage left");
    EXPECT_EQ(shell.linkSettings.FtagWireless.FWireless_AP_Password, "abcdefgh");
    EXPECT_TRUE(get<QPushButton>("rzbtbtn_WIFIConfig_Setup")->isEnabled());
    EXPECT_FALSE(dialog->exchange().isActive());
}

TEST_F(WifiConfigTest, ATypedPortIsBroughtIntoRangeBeforeItIsStoredOrSent)
{
    module.script("AT+SETDATA", {WifiModulePeer::silence()}); // a secured access point: accepted
    for (const PortTaken how : {PortTaken::Leave, PortTaken::Enter, PortTaken::Button}) {
        for (const TypedPort &c : typedPorts(5000, 5010)) {
            SCOPED_TRACE(std::string(portTakenName(how)) + " \"" + c.typed.toStdString() + '"');
            // Counting requests first lets each pass look only at the command it sent itself.
            const qsizetype before = module.requests().size();
            shell.linkSettings.FtagWireless.FWireless_AP_Port = 5010; // a send stores what it sent
            open();
            auto *port = get<SpinEdit>("RzSpinEditEx_WIFI_AP_Port");
            // The port is taken by leaving the field, by Enter, or by clicking Set; either way,
            // what is stored and shown is the in-range value c.port. Only the button sends, and
            // the command then ends with the address and that port.
            typePortAndTake(port, c.typed, how, get<QLineEdit>("edt_WIFI_AP_SSID"),
                            [&] { click("rzbtbtn_WIFIConfig_Setup"); });
            EXPECT_EQ(dialog->m_tagCommunication.FtagWireless.FWireless_AP_Port, c.port);
            EXPECT_EQ(port->cleanText().toStdString(), std::to_string(c.port));
            if (how == PortTaken::Button) {
                ASSERT_GT(module.requests().size(), before);
                const QByteArray sent = module.requests()[before];
                EXPECT_TRUE(sent.endsWith(",192.168.100.1," + QByteArray::number(c.port))) << sent.toStdString();
            } else {
                EXPECT_EQ(module.requests().size(), before);
            }
        }
    }
}

TEST_F(WifiConfigTest, AnOpenAccessPointWithoutAnAnswerFails)
{
    // With an open point and no script, the peer stays silent, and silence counts as failure for
    // security 0.
    shell.linkSettings.FtagWireless.FWireless_AP_Secret = 0;
    shell.linkSettings.FtagWireless.FWireless_AP_DefaultPassword = "87654321";
    open();
    click("rzbtbtn_WIFIConfig_Setup");
    ASSERT_FALSE(module.requests().empty());
    // The module gets the default password in place of an empty one.
    EXPECT_EQ(module.requests()[0], "AT+SETDATA=2,1,Hall,0,87654321,6,192.168.100.1,5008");
    EXPECT_EQ(status(), "Set WiFi configuration information of video processor failed!");
    EXPECT_FALSE(dialog->m_Changed);
    // After a failed send the program's settings are left as they were.
    EXPECT_EQ(shell.linkSettings.FtagWireless.FWireless_AP_Secret, 0);
}

TEST_F(WifiConfigTest, RetrievalShowsAndStoresTheModulesSettings)
{
    open();
    click("rzbtbtn_WIFIConfig_Read");
    // An unanswered read tries twice, then reports the module as not found.
    EXPECT_EQ(status(), NotDetected);
    EXPECT_EQ(module.requests().size(), 2);

    // A longer interval lets the scripted peer answer within a single try.
    answered();
    module.script("AT+CHECKDATA",
                  {WifiModulePeer::reply("OK+CHECKDATA=2,Booth 3,4,secret99,9,192.168.100.7,6002,0,0")});
    click("rzbtbtn_WIFIConfig_Read");
    EXPECT_EQ(status(), "Read the WiFi module configuration information successfully!");
    EXPECT_EQ(get<QLineEdit>("edt_WIFI_AP_SSID")->text(), "Booth 3");
    // Security 4 shows as WPA_WPA2_PSK, and channel 9 as item 8. The read also stores address,
    // port and AP mode in the program's settings and marks them changed.
    EXPECT_EQ(get<QComboBox>("cbb_WIFI_AP_Secret")->currentText(), "WPA_WPA2_PSK");
    EXPECT_EQ(get<QComboBox>("cbb_WIFI_AP_Channel")->currentIndex(), 8);
    EXPECT_EQ(octetsOf(dialog.get(), "edt_WIFI_AP_IPAddress_"), (OctetTexts{"192", "168", "100", "7"}));
    EXPECT_EQ(get<SpinEdit>("RzSpinEditEx_WIFI_AP_Port")->Value(), 6002);
    const TWireless &program = shell.linkSettings.FtagWireless;
    EXPECT_EQ(program.FWireless_AP_IP, "192.168.100.7");
    EXPECT_EQ(program.FWireless_AP_Port, 6002);
    EXPECT_EQ(program.FWireless_Mode, Net_connect_AP);
    EXPECT_TRUE(dialog->m_Changed);

    const QString unknownMode = "Unable to identify the working mode of WiFi module, please update the software!";
    // Mode 1 is not the access-point mode; the dialog prompts once and shows the same text in the
    // status line.
    module.script("AT+CHECKDATA",
                  {WifiModulePeer::reply("OK+CHECKDATA=1,Booth 3,4,secret99,9,192.168.100.7,6002,0,0")});
    click("rzbtbtn_WIFIConfig_Read");
    EXPECT_EQ(scoped.prompts.count(unknownMode), 1);
    EXPECT_EQ(status(), unknownMode);
}

TEST_F(WifiConfigTest, TheVersionListAndAnotherAdapter)
{
    open();
    answered();
    module.script("AT+GETVER", {WifiModulePeer::reply("OK+GETVER=1,5FAF,200315,1,2,A")});
    click("rzbtbtn_WIFI_CheckVersion");
    auto *list = get<QListWidget>("lst_Upgrade_VersionList");
    // Type 5FAF matches the module type, so two lines are listed: model and version text.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "WiFi module:  KSM-WiFi-C1");
    EXPECT_EQ(list->item(1)->text(), "Version:  V01.02.0A 2020-03-15");
    EXPECT_EQ(status(), "Query the WiFi module firmware information successfully!");

    // Another adapter clears the list and shows its own address.
    auto *cards = get<QComboBox>("cbb_WIFI_card");
    // Choosing the second adapter clears the list, stores its id in the working copy and records
    // its combo index in m_WIFIOrd.
    choose(cards, 1);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(dialog->m_tagCommunication.FtagWireless.FAdapterID, AdapterIdPrefix + "wlan9");
    EXPECT_EQ(dialog->m_WIFIOrd, 1);

    choose(cards, 0);
    // Type 1234 is not the module type, so nothing is listed and the model is reported unknown.
    module.script("AT+GETVER", {WifiModulePeer::reply("OK+GETVER=1,1234,200315,1,2,A")});
    click("rzbtbtn_WIFI_CheckVersion");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(status(), "Unable to identify the WiFi module model, please update the software!");
}

TEST_F(WifiConfigTest, RestartAndFactoryReset)
{
    open();
    click("rzgrp_WIFI_SetItems0");
    // The first restart has no script and fails. After answered() and the scripts, restart and
    // factory reset succeed, and the reset sends AT+RESTORE.
    EXPECT_EQ(status(), "Restarting the WiFi module failed!");
    answered();
    module.script("AT+RST", {WifiModulePeer::reply("OK")});
    module.script("AT+RESTORE", {WifiModulePeer::reply("OK")});
    click("rzgrp_WIFI_SetItems0");
    EXPECT_EQ(status(), "Restarting the WiFi module successfully!");
    click("rzgrp_WIFI_SetItems1");
    EXPECT_EQ(status(), "Restore the factory setting of WiFi module successfully!");
    EXPECT_EQ(module.requests().back(), "AT+RESTORE");
}

TEST_F(WifiConfigTest, DuringAnOperationTheControlsAreOffAndClosingIsRefused)
{
    open();
    bool closed = true;
    // The callback runs while the read is in progress. Read and the SSID edit are off, but the
    // adapter combo stays on. close() and Escape are each refused with the busy prompt, hence two
    // prompts. Once close() has returned false, the callback does nothing on later requests.
    module.onRequest = [&](const QByteArray &) {
        if (!closed)
            return;
        EXPECT_FALSE(get<QPushButton>("rzbtbtn_WIFIConfig_Read")->isEnabled());
        EXPECT_FALSE(get<QLineEdit>("edt_WIFI_AP_SSID")->isEnabled());
        EXPECT_TRUE(get<QComboBox>("cbb_WIFI_card")->isEnabled());
        closed = dialog->close();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    };
    click("rzbtbtn_WIFIConfig_Read");
    EXPECT_FALSE(closed);
    EXPECT_EQ(scoped.prompts.count("Is communication, please try again later!"), 2);
    EXPECT_TRUE(dialog->isVisible());
    // With the read finished, closing is allowed again.
    EXPECT_TRUE(dialog->close()); // the operation is over
}

TEST_F(WifiConfigTest, AnAdapterWithoutAddressSendsNothing)
{
    open();
    NetInterfaceEntry adapterEntry;
    adapterEntry.name = "wlan9";
    adapterEntry.ipv4 = "0.0.0.0";
    dialog->exchange().settings().interfaces = [adapterEntry] { return std::vector<NetInterfaceEntry>{adapterEntry}; };
    dialog->m_tagCommunication.FtagWireless.FAdapterID = AdapterIdPrefix + "wlan9";
    click("rzbtbtn_WIFIConfig_Read");
    EXPECT_EQ(scoped.prompts.count("The selected wireless network card connection exception, please make sure "
                                   "connection to device hotspots and try again!"),
              1);
    EXPECT_TRUE(module.requests().empty());
    EXPECT_TRUE(get<QPushButton>("rzbtbtn_WIFIConfig_Read")->isEnabled());
}

} // namespace
