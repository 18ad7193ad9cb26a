// The Wi-Fi module's replies and commands, and the module dialog's field rules.

#include "link/link_settings.h"
#include "ui/connection/wifi_codec.h"

#include <gtest/gtest.h>

namespace {

// A settings reply with the access-point name given as bytes.
QByteArray checkReply(const QByteArray &ssid, const QByteArray &rest = "3,pass=word,6,192.168.100.1,5008,0,0")
{
    return "OK+CHECKDATA=2," + ssid + "," + rest + "\r\n";
}

CheckData read(const QByteArray &datagram)
{
    return parseCheckData(parseModuleReply(datagram));
}

} // namespace

// The token is what stands before the first "=" and the data is everything after it, so the later
// "=" in "a=b" stays in the data; raw holds the same bytes as a QByteArray.
TEST(WifiCodec, ReplyIsTokenAndEverythingAfterTheFirstEquals)
{
    const ModuleReply reply = parseModuleReply("OK+CHECKDATA=2,a=b,0\r\n");
    EXPECT_EQ(reply.token, "OK+CHECKDATA");
    EXPECT_EQ(reply.data, "2,a=b,0");
    EXPECT_EQ(reply.raw, QByteArray("2,a=b,0"));
    EXPECT_TRUE(reply.hasData);

    // A reply with no "=" has hasData false. An empty datagram gives an empty token, which the
    // settings and version cases below count as no reply.
    const ModuleReply bare = parseModuleReply("OK\r\n");
    EXPECT_EQ(bare.token, "OK");
    EXPECT_TRUE(bare.data.isEmpty());
    EXPECT_FALSE(bare.hasData);
    EXPECT_TRUE(parseModuleReply(QByteArray()).token.isEmpty());
}

// A nine-field reply with mode 2 reads whole: security 3, channel 6, the access-point address and
// port 5008 come back as numbers and text in that field order.
TEST(WifiCodec, SettingsReply)
{
    const CheckData whole = read(checkReply("KSM-WiFi-C1"));
    EXPECT_EQ(whole.result, WifiRead_OK);
    EXPECT_EQ(whole.ssid, "KSM-WiFi-C1");
    EXPECT_EQ(whole.secret, 3);
    EXPECT_EQ(whole.password, "pass=word"); // a "=" no longer cuts the data
    EXPECT_EQ(whole.channel, 6);
    EXPECT_EQ(whole.apIp, "192.168.100.1");
    EXPECT_EQ(whole.port, 5008);

    struct Case {
        QByteArray datagram;
        int result;
    };
    // The order of results: an empty or bare "OK" datagram is NoReply. An Err token is Refused,
    // even when nine valid fields follow. OK+CHECKDATA is Unreadable when the data is missing,
    // when the mode is not 2 or not a number, or when there are eight fields instead of nine.
    const Case cases[] = {
        {"", WifiRead_NoReply},
        {"OK", WifiRead_NoReply},
        {"Err+CHECKDATA\r\n", WifiRead_Refused},
        {"Err+CHECKDATA=2,a,0,,1,1.2.3.4,5008,0,0", WifiRead_Refused}, // data only with the right token
        {"OK+CHECKDATA\r\n", WifiRead_Unreadable},
        {"OK+CHECKDATA=1,a,0,,1,1.2.3.4,5008,0,0", WifiRead_Unreadable}, // not the access-point mode
        {"OK+CHECKDATA=x,a,0,,1,1.2.3.4,5008,0,0", WifiRead_Unreadable},
        {"OK+CHECKDATA=2,a,0,,1,1.2.3.4,5008,0", WifiRead_Unreadable},   // eight fields
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.datagram).result, c.result) << c.datagram.toStdString();

    // A non-numeric security or channel falls back to 0 and a non-numeric port to 5008, yet the
    // reply is still OK. Only the token, the mode and the field count decide the result.
    const CheckData defaults = read("OK+CHECKDATA=2,a,x,,y,1.2.3.4,abc,0,0");
    EXPECT_EQ(defaults.result, WifiRead_OK);
    EXPECT_EQ(defaults.secret, 0);
    EXPECT_EQ(defaults.channel, 0);
    EXPECT_EQ(defaults.port, 5008);
}

TEST(WifiCodec, AccessPointNameIsDecodedAsUtf8)
{
    // In UTF-8 "Café 中" is ASCII plus a two-byte é and a three-byte 中. Chopping one byte leaves 中
    // incomplete, and the decoder drops that partial character rather than showing a replacement.
    const QString cafe = QStringLiteral("Caf\u00E9 \u4E2D");
    EXPECT_EQ(read(checkReply(cafe.toUtf8())).ssid, cafe);
    // The module cut the last character in the middle of its bytes.
    EXPECT_EQ(read(checkReply(cafe.toUtf8().chopped(1))).ssid, QStringLiteral("Caf\u00E9 "));
    // "=" inside the name is read whole.
    EXPECT_EQ(read(checkReply("a=b")).ssid, "a=b");
    EXPECT_EQ(read(checkReply("")).ssid, "");

    // The name is taken from the first argument's bytes after "2,", so a longer third argument
    // cannot extend it. "2,ab" yields "ab", and "2" alone, with nothing after a comma, yields an
    // empty name.
    EXPECT_EQ(decodeSsid("2,ab", "2", "abcdef"), "ab"); // never past the bytes there are
    EXPECT_EQ(decodeSsid("2", "2", "ab"), "");
}

TEST(WifiCodec, CutUtf8KeepsWholeCharacters)
{
    // cutUtf8 keeps whole characters within 32 UTF-8 bytes. Eleven 中 take 33 bytes, so ten of them
    // (30 bytes) remain. Forty ASCII letters are cut to 32, and "short" is under the limit and
    // comes back unchanged.
    const QString eleven(11, QChar(0x4E2D));
    const QString cut = cutUtf8(eleven);
    EXPECT_EQ(cut, QString(10, QChar(0x4E2D)));
    EXPECT_EQ(cut.toUtf8().size(), 30);
    const QString ascii(40, QLatin1Char('a'));
    EXPECT_EQ(cutUtf8(ascii), QString(32, QLatin1Char('a')));
    EXPECT_EQ(cutUtf8(QStringLiteral("short")), "short");
}

TEST(WifiCodec, SetDataCommand)
{
    // The command is "AT+SETDATA=2,1," followed by SSID, security code, password, channel, address
    // and port, encoded as UTF-8. With security 0 and an empty password, the second argument
    // "13572468" takes the password's place.
    TWireless wireless;
    wireless.FWireless_AP_SSID = QStringLiteral("Hall \u00E9");
    wireless.FWireless_AP_Secret = 0;
    wireless.FWireless_AP_Password.clear();
    wireless.FWireless_AP_Channel = 6;
    wireless.FWireless_AP_IP = QStringLiteral("192.168.100.1");
    wireless.FWireless_AP_Port = 5008;
    // An open access point carries the default password.
    EXPECT_EQ(buildSetData(wireless, QStringLiteral("13572468")),
              QStringLiteral("AT+SETDATA=2,1,Hall \u00E9,0,13572468,6,192.168.100.1,5008").toUtf8());

    // With security 3 the typed password is sent as given, "=" and space included, and the default
    // argument does not appear.
    wireless.FWireless_AP_Secret = 3;
    wireless.FWireless_AP_Password = QStringLiteral("pa=ss word");
    EXPECT_EQ(buildSetData(wireless, QStringLiteral("13572468")),
              QStringLiteral("AT+SETDATA=2,1,Hall \u00E9,3,pa=ss word,6,192.168.100.1,5008").toUtf8());

    // A field that would shift the module's fields is not sent.
    wireless.FWireless_AP_SSID = QStringLiteral("a,b");
    // Each of these three makes the whole command empty: a comma in the SSID, a line break in the
    // password, and a comma in the default while the password is empty.
    EXPECT_TRUE(buildSetData(wireless, QStringLiteral("13572468")).isEmpty());
    wireless.FWireless_AP_SSID = QStringLiteral("ok");
    wireless.FWireless_AP_Password = QStringLiteral("line\nbreak");
    EXPECT_TRUE(buildSetData(wireless, QStringLiteral("13572468")).isEmpty());
    wireless.FWireless_AP_Password.clear();
    EXPECT_TRUE(buildSetData(wireless, QStringLiteral("1,2")).isEmpty());
}

TEST(WifiCodec, WriteResult)
{
    struct Case {
        const char *token;
        Word secret;
        int result;
    };
    // The token decides first: OK+SETDATA is accepted and Err+SETDATA refused, whatever the
    // security. With an empty token (no reply), only a non-zero secret counts as accepted. An
    // unrelated OK token such as OK+GETVER with secret 2 is accepted too.
    const Case cases[] = {
        {"OK+SETDATA", 0, WifiWrite_Accepted},   {"OK+SETDATA", 3, WifiWrite_Accepted},
        {"Err+SETDATA", 3, WifiWrite_NotAccepted}, {"Err+SETDATA", 0, WifiWrite_NotAccepted},
        {"", 3, WifiWrite_Accepted},             {"", 0, WifiWrite_NotAccepted},
        {"OK+GETVER", 2, WifiWrite_Accepted},
    };
    for (const Case &c : cases)
        EXPECT_EQ(writeResult(QString::fromLatin1(c.token), c.secret), c.result) << c.token << " " << c.secret;
}

TEST(WifiCodec, VersionReply)
{
    tag_KSMVersion version;
    // The six GETVER fields are location, type in hex (5FAF is 24495, the module type), firmware
    // as YYMMDD, hardware, software and function in hex. "200315" becomes the date "20-03-15" and
    // the text "V01.02.0A 2020-03-15": versions are two decimal digits and the function is two
    // upper-case hex digits.
    ASSERT_EQ(parseGetVer(parseModuleReply("OK+GETVER=1,5FAF,200315,1,2,A\r\n"), 2026, version), WifiVersion_OK);
    EXPECT_EQ(version.Firmware_Location, 1);
    EXPECT_EQ(version.KSM_Type, 24495);
    EXPECT_EQ(version.KSM_Type, WifiModuleType);
    EXPECT_EQ(version.Firmware_Version, "200315");
    EXPECT_EQ(version.Firmware_Date, "20-03-15");
    EXPECT_EQ(version.Hardware_Version, 1);
    EXPECT_EQ(version.Software_Version, 2);
    EXPECT_EQ(version.Firmware_Function, 0x0A);
    EXPECT_EQ(version.KSM_Version, "V01.02.0A 2020-03-15");

    struct Case {
        QByteArray datagram;
        int result;
        const char *text;
    };
    // A version wider than two digits is kept whole ("100"), and the hex function is upper-cased
    // ("FF"). Unparsable fields become zero, and a four-digit firmware string leaves the partial
    // date "2020-03-", yet both still count as OK. Fewer than six fields is Refused. A bare
    // OK+GETVER or nothing at all is NoReply, with an empty version text.
    const Case cases[] = {
        {"OK+GETVER=1,5FAF,200315,12,100,ff", WifiVersion_OK, "V12.100.FF 2020-03-15"},
        {"OK+GETVER=x,zz,2003,a,b,g", WifiVersion_OK, "V00.00.00 2020-03-"},
        {"OK+GETVER=1,5FAF,200315", WifiVersion_Refused, ""},
        {"Err+GETVER", WifiVersion_Refused, ""},
        {"OK+GETVER", WifiVersion_NoReply, ""},
        {"", WifiVersion_NoReply, ""},
    };
    for (const Case &c : cases) {
        tag_KSMVersion v;
        EXPECT_EQ(parseGetVer(parseModuleReply(c.datagram), 2026, v), c.result) << c.datagram.toStdString();
        EXPECT_EQ(v.KSM_Version, QString::fromLatin1(c.text)) << c.datagram.toStdString();
    }
}

TEST(WifiCodec, FieldFilters)
{
    // filterSsid only strips commas and keeps non-ASCII. filterPassword keeps printable ASCII from
    // space to "~", minus the comma, so tab, DEL, U+0080, é and 中 are all dropped.
    EXPECT_EQ(filterSsid(QStringLiteral("a,b,\u00E9")), QStringLiteral("ab\u00E9"));
    const QString typed = QStringLiteral("Ab 1~,\t\x7F\u0080\u00E9\u4E2D!");
    EXPECT_EQ(filterPassword(typed), "Ab 1~!");

    struct Case {
        const char *ssid;
        int securityItem;
        const char *password;
        WifiSendCheck check;
    };
    // The SSID is judged after trimming, so two spaces count as empty. With security item 2 the
    // password needs at least 8 characters (7 is short, 8 passes), while item 0, open, accepts an
    // empty password.
    const Case cases[] = {
        {"  ", 0, "", WifiSendCheck::EmptySsid},
        {"Hall", 2, "1234567", WifiSendCheck::ShortPassword},
        {"Hall", 2, "12345678", WifiSendCheck::OK},
        {"Hall", 0, "", WifiSendCheck::OK},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkBeforeSend(QString::fromLatin1(c.ssid), c.securityItem, QString::fromLatin1(c.password)),
                  c.check)
            << c.ssid << " " << c.password;
    // Combo positions and module codes differ past the first item: item 0 is code 0, item 1 is
    // code 2, and item 3 is code 4.
    EXPECT_EQ(securityCodeOfItem(0), 0);
    EXPECT_EQ(securityCodeOfItem(1), 2);
    EXPECT_EQ(securityCodeOfItem(3), 4);
}

TEST(WifiCodec, ShownSettingsAreInRange)
{
    struct Case {
        Word secret;
        Word channel;
        const char *apIp;
        Word shownSecret;
        int securityItem;
        bool passwordKept;
        Word shownChannel;
        const char *shownIp;
    };
    const Case cases[] = {
        {1, 0, "10.0.0.1", 0, 0, false, 1, "10.0.0.1"},
        {7, 12, "192.168.1", 0, 0, false, 1, "192.168.0.100"},
        {3, 11, "255.255.255.255", 3, 2, true, 11, "192.168.0.100"},
        {2, 1, "192.168.100.1", 2, 1, true, 1, "192.168.100.1"},
    };
    for (const Case &c : cases) {
        TWireless wireless;
        wireless.FWireless_Config_Mode = 1;
        wireless.FWireless_AP_Secret = c.secret;
        wireless.FWireless_AP_Password = QStringLiteral("12345678");
        wireless.FWireless_AP_Channel = c.channel;
        wireless.FWireless_AP_IP = QString::fromLatin1(c.apIp);
        wireless.FWireless_STA_Gateway = QStringLiteral("bad");
        const WifiShownSettings shown = prepareWifiForShow(wireless);
        SCOPED_TRACE(testing::Message() << "secret " << c.secret << " channel " << c.channel);
        EXPECT_EQ(wireless.FWireless_Config_Mode, 2);
        EXPECT_EQ(wireless.FWireless_AP_Secret, c.shownSecret);
        EXPECT_EQ(shown.securityItem, c.securityItem);
        EXPECT_EQ(shown.passwordEnabled, c.passwordKept);
        EXPECT_EQ(wireless.FWireless_AP_Password.isEmpty(), !c.passwordKept);
        EXPECT_EQ(wireless.FWireless_AP_Channel, c.shownChannel);
        // The channel combo item is the channel minus one, so channel 11 shows as item 10.
        EXPECT_EQ(shown.channelItem, c.shownChannel - 1);
        EXPECT_EQ(wireless.FWireless_AP_IP, QString::fromLatin1(c.shownIp));
        EXPECT_EQ(joinOctets(shown.apOctets), QString::fromLatin1(c.shownIp));
        EXPECT_EQ(wireless.FWireless_STA_Gateway, "192.168.0.1");
    }
}

TEST(WifiCodec, OnlyTheModulesDatagramsAreTaken)
{
    // A datagram is taken only from port 13769, arriving on interface 3, from a sender in the
    // adapter's /24 (192.168.100.x). An IPv4-mapped IPv6 sender is compared as its IPv4 address.
    // Arrival index 0, another port, another interface, another subnet or a link-local IPv6 sender
    // is turned away.
    ModulePeerRule rule;
    rule.interfaceIndex = 3;
    rule.adapterAddress = QHostAddress(QStringLiteral("192.168.100.23"));
    rule.prefixLength = 24;
    rule.modulePort = 13769;
    struct Case {
        const char *sender;
        quint16 port;
        int arrival;
        bool taken;
    };
    const Case cases[] = {
        {"192.168.100.1", 13769, 3, true},
        {"::ffff:192.168.100.1", 13769, 3, true}, // the same address, mapped
        {"192.168.100.1", 13770, 3, false},      // another port
        {"192.168.100.1", 13769, 2, false},      // another adapter
        {"192.168.100.1", 13769, 0, false},      // arrival not known
        {"192.168.101.1", 13769, 3, false},      // outside the subnet
        {"fe80::1", 13769, 3, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(acceptModuleDatagram(QHostAddress(QString::fromLatin1(c.sender)), c.port, c.arrival, rule), c.taken)
            << c.sender << " " << c.port << " " << c.arrival;

    // An adapter that is gone leaves the port as the only test.
    ModulePeerRule portOnly;
    // With a default rule, a 10.x sender on interface 7 still passes on port 13769, while port 9
    // is refused.
    EXPECT_TRUE(acceptModuleDatagram(QHostAddress(QStringLiteral("10.1.1.1")), 13769, 7, portOnly));
    EXPECT_FALSE(acceptModuleDatagram(QHostAddress(QStringLiteral("10.1.1.1")), 9, 7, portOnly));
}
