// The exchange with the Wi-Fi module, against a module played on loopback.

#include "link/adapters.h"
#include "link/link_settings.h"
#include "ui/connection/wifi_exchange.h"
#include "ui/support/wifi_module_peer.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using Step = WifiModulePeer::Step;

// The reply the peer plays to AT+CHECKDATA; the first test expects it to give SSID "Hall", secret
// 3, password "secret=pw" (the '=' inside the password survives the parse), channel 6 and port
// 6000.
const QByteArray SettingsReply = "OK+CHECKDATA=2,Hall,3,secret=pw,6,192.168.100.1,6000,0,0\r\n";

// Waits of the tries: short where nobody answers, long enough for an answer
// from the peer in this thread where one comes.
constexpr int SilentWaitMs = 20;
// Tests that expect an answer switch to this through answered(); the write test uses a sixth of
// it, 41 ms in integer division.
constexpr int AnsweredWaitMs = 250;

// Gives the id of the first loopback interface that has an IPv4 address, prefixed with
// AdapterIdPrefix, or an empty string when there is none, which SetUp treats as fatal.
QString loopbackAdapter()
{
    for (const auto &entry : SystemInterfaces()) {
        if (entry.loopback && !entry.ipv4.isEmpty())
            return AdapterIdPrefix + entry.name;
    }
    return {};
}

class WifiExchangeTest : public ::testing::Test
{
protected:
    // Points the exchange at the peer on localhost and sets a one-millisecond countdown step, so
    // countDown does not slow the tests.
    void SetUp() override
    {
        adapter = loopbackAdapter();
        ASSERT_FALSE(adapter.isEmpty()) << "no loopback interface with an IPv4 address";
        WifiExchangeSettings &s = exchange.settings();
        s.bindAddress = QHostAddress(QHostAddress::LocalHost);
        s.localPort = 0; // the system picks a free one
        s.moduleAddress = module.address();
        s.modulePort = module.port();
        // By default each try waits only the short silent time, so tests where nobody answers
        // finish quickly.
        s.timeInterval = SilentWaitMs;
        s.countdownStepMs = 1;
    }

    // A fatal assertion in a helper returns only from the helper, so a test calling open() goes on
    // after a failed open and its later checks fail too.
    void open()
    {
        ASSERT_EQ(exchange.Open_UDPServer(adapter), WifiModuleExchange::OpenResult::Opened)
            << exchange.openError().toStdString();
    }

    // The wait is read per try, not at opening: the second test calls this on an already open
    // exchange and the next read waits the longer time.
    void answered() { exchange.settings().timeInterval = AnsweredWaitMs; }

    QString adapter;
    // Declared before the exchange, so the peer is constructed first; SetUp reads its address and
    // port.
    WifiModulePeer module;
    WifiModuleExchange exchange;
};

TEST_F(WifiExchangeTest, SettingsAreReadFromTheModule)
{
    answered();
    module.script("AT+CHECKDATA", {WifiModulePeer::reply(SettingsReply)});
    open();
    TWireless wireless;
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_OK);
    exchange.Close_UDPServer();
    EXPECT_EQ(module.requests(), QList<QByteArray>{"AT+CHECKDATA"}); // answered on the first try
    EXPECT_EQ(wireless.FWireless_AP_SSID, "Hall");
    EXPECT_EQ(wireless.FWireless_AP_Secret, 3);
    EXPECT_EQ(wireless.FWireless_AP_Password, "secret=pw");
    EXPECT_EQ(wireless.FWireless_AP_Channel, 6);
    EXPECT_EQ(wireless.FWireless_AP_Port, 6000);
    // After Close_UDPServer the exchange no longer reports itself active.
    EXPECT_FALSE(exchange.isActive());
}

// With no script the peer stays silent. Both silence and an error reply use up two requests, and a
// failed read leaves the given TWireless untouched.
TEST_F(WifiExchangeTest, SilenceAndRefusalAreTriedTwice)
{
    open();
    TWireless wireless;
    wireless.FWireless_AP_SSID = QStringLiteral("kept");
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    EXPECT_EQ(module.requests().size(), 2);

    answered();
    module.script("AT+CHECKDATA", {WifiModulePeer::reply("Err+CHECKDATA\r\n")});
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_Refused);
    EXPECT_EQ(module.requests().size(), 4); // an error answer still gets the second try
    EXPECT_EQ(wireless.FWireless_AP_SSID, "kept");

    // A second try that is answered counts.
    module.script("AT+GETVER", {WifiModulePeer::silence(), WifiModulePeer::reply("OK+GETVER=1,5FAF,200315,1,2,A")});
    // The peer is silent on the first try and answers on the second, so the result comes from the
    // second answer.
    tag_KSMVersion version;
    EXPECT_EQ(exchange.Read_WifiVersion(version, 2026), WifiVersion_OK);
    EXPECT_EQ(version.KSM_Version, "V01.02.0A 2020-03-15");
    exchange.Close_UDPServer();
}

// Silence counts as accepted only when the secret is above zero; an explicit "Err" reply is not
// accepted and "OK" is. With secret 0 the request carries secret 0 and the default password,
// otherwise the given secret and password; the other fields come from a default TWireless.
TEST_F(WifiExchangeTest, SettingsWriteResultFollowsTokenAndSecurity)
{
    struct Case {
        Word secret;
        Step answer;
        int result;
    };
    const Case cases[] = {
        {0, WifiModulePeer::silence(), WifiWrite_NotAccepted},
        {3, WifiModulePeer::silence(), WifiWrite_Accepted},
        {3, WifiModulePeer::reply("Err+SETDATA"), WifiWrite_NotAccepted},
        {0, WifiModulePeer::reply("OK+SETDATA"), WifiWrite_Accepted},
    };
    for (const Case &c : cases) {
        // A fresh peer per case, so requests() holds only this case's datagrams; the fixture's
        // module is not used here.
        WifiModulePeer peer;
        exchange.settings().modulePort = peer.port();
        exchange.settings().timeInterval = c.answer.kind == Step::Silence ? SilentWaitMs : AnsweredWaitMs / 6;
        peer.script("AT+SETDATA", {c.answer});
        TWireless wireless;
        wireless.FWireless_AP_Secret = c.secret;
        wireless.FWireless_AP_Password = c.secret > 0 ? QStringLiteral("abcdefgh") : QString();
        wireless.FWireless_AP_DefaultPassword = QStringLiteral("24681357");
        open();
        EXPECT_EQ(exchange.Write_WifiConfig(wireless), c.result) << "secret " << c.secret;
        exchange.Close_UDPServer();
        // Stops the test before front() is called on an empty list; the remaining cases are
        // skipped.
        ASSERT_FALSE(peer.requests().isEmpty());
        const QByteArray expected = c.secret > 0 ? "AT+SETDATA=2,1,KSM-WiFi-C1,3,abcdefgh,1,192.168.100.1,5008"
                                                 : "AT+SETDATA=2,1,KSM-WiFi-C1,0,24681357,1,192.168.100.1,5008";
        EXPECT_EQ(peer.requests().front(), expected);
    }
}

// AT+RST answered "OK" gives true. AT+RESTORE answered "Err" gives false after two requests, so
// RESTORE appears twice in the request list.
TEST_F(WifiExchangeTest, RestartAndRestoreWantOk)
{
    answered();
    module.script("AT+RST", {WifiModulePeer::reply("OK\r\n")});
    module.script("AT+RESTORE", {WifiModulePeer::reply("Err")});
    open();
    EXPECT_TRUE(exchange.Restart_Module());
    EXPECT_FALSE(exchange.Restore_Module());
    exchange.Close_UDPServer();
    EXPECT_EQ(module.requests(), (QList<QByteArray>{"AT+RST", "AT+RESTORE", "AT+RESTORE"}));

    std::vector<int> shown;
    // countDown(3, ...) reports 3, 2, 1 in that order, one step of countdownStepMs apart.
    exchange.countDown(3, [&](int n) { shown.push_back(n); });
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
}

// The first request's reply is held and the second gets silence, so the first read fails; the
// reply is then released before the next read, which must not take it as its own answer.
TEST_F(WifiExchangeTest, LateReplyDoesNotAnswerTheNextRequest)
{
    module.script("AT+CHECKDATA", {WifiModulePeer::hold(SettingsReply), WifiModulePeer::silence()});
    open();
    TWireless wireless;
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    // The answer to the first request comes now, before the next request.
    module.releaseHeld();
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    exchange.Close_UDPServer();

    // The same between two operations.
    module.script("AT+CHECKDATA", {WifiModulePeer::hold(SettingsReply), WifiModulePeer::silence()});
    open();
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    exchange.Close_UDPServer();
    // Here the stale reply arrives while the exchange is closed and must not be read once it is
    // opened again.
    module.releaseHeld();
    open();
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    exchange.Close_UDPServer();
    // The SSID is still the default of a TWireless, so neither late reply was parsed.
    EXPECT_EQ(wireless.FWireless_AP_SSID, "KSM-WiFi-C1");
}

// Each request makes a second peer answer from its own port. The exchange ignores that answer,
// tries twice, reports no reply, and signData() stays empty.
TEST_F(WifiExchangeTest, OnlyTheModulesPortIsHeard)
{
    answered();
    WifiModulePeer other;
    module.onRequest = [&](const QByteArray &) { other.sendTo(exchange.localPort(), SettingsReply); };
    open();
    TWireless wireless;
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    exchange.Close_UDPServer();
    EXPECT_EQ(module.requests().size(), 2);
    EXPECT_EQ(wireless.FWireless_AP_SSID, "KSM-WiFi-C1");
    EXPECT_TRUE(exchange.signData().isEmpty());
}

TEST_F(WifiExchangeTest, OpeningIsRefusedWhenItCannotWork)
{
    // An adapter without an address has not joined the device's hotspot.
    exchange.settings().interfaces = [] {
        // The interface list is replaced by a single wlan9 entry with an empty address.
        return std::vector<NetInterfaceEntry>{{"wlan9", "wlan9", "", 9, false, true, -1}};
    };
    EXPECT_EQ(exchange.Open_UDPServer(AdapterIdPrefix + "wlan9"),
              WifiModuleExchange::OpenResult::AdapterWithoutAddress);
    EXPECT_FALSE(exchange.isActive());

    // An adapter that is gone opens on every interface.
    EXPECT_EQ(exchange.Open_UDPServer(AdapterIdPrefix + "gone0"), WifiModuleExchange::OpenResult::Opened);
    // A second operation while one runs.
    EXPECT_EQ(exchange.Open_UDPServer(AdapterIdPrefix + "gone0"), WifiModuleExchange::OpenResult::Busy);
    exchange.Close_UDPServer();

    // The local port is held by another program.
    QUdpSocket holder;
    // DontShareAddress keeps the port exclusive, so the exchange's bind to the same port fails
    // with BindFailed and a non-empty openError.
    ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::LocalHost), 0, QUdpSocket::DontShareAddress));
    exchange.settings().localPort = holder.localPort();
    EXPECT_EQ(exchange.Open_UDPServer(AdapterIdPrefix + "gone0"), WifiModuleExchange::OpenResult::BindFailed);
    EXPECT_FALSE(exchange.openError().isEmpty());
    EXPECT_FALSE(exchange.isActive());
}

// Without Open_UDPServer a read gives NoReply, a restart gives false, and no datagram reaches the
// peer.
TEST_F(WifiExchangeTest, NothingIsSentWithoutAnOpenEndpoint)
{
    TWireless wireless;
    EXPECT_EQ(exchange.Read_WifiConfig(wireless), WifiRead_NoReply);
    EXPECT_FALSE(exchange.Restart_Module());
    EXPECT_TRUE(module.requests().isEmpty());
}

} // namespace
