// The 0xA4 payloads and the fallbacks that replace unusable address texts.

#include "link/network_payload.h"

#include <gtest/gtest.h>

namespace {

// One fixed time, so every DefaultDeviceMac call in these tests gives the same text.
const QDateTime SomeTime(QDate(2020, 5, 8), QTime(14, 30, 5));

TEST(NetworkPayload, MacSuffixIsThreeXoredBytesOfTheSecondsDividedByThree)
{
    // 30 seconds after the base: 30 / 3 = 10 -> 00 00 0A, each XOR AA.
    const QDateTime base(QDate(2011, 7, 6), QTime(0, 1, 0, 1));
    // 0x0A XOR 0xAA is 0xA0, and each byte is written in upper-case hex behind a dash.
    EXPECT_EQ(MacSuffixFromTime(base.addSecs(30)), "-AA-AA-A0");
    // 3 x 0x123456 seconds -> 12 34 56 XOR AA = B8 9E FC.
    EXPECT_EQ(MacSuffixFromTime(base.addSecs(3 * 0x123456)), "-B8-9E-FC");
}

TEST(NetworkPayload, MacTextsAndTheBytesSent)
{
    // replaced means the text argument was rewritten to DefaultDeviceMac(SomeTime); mac is the six
    // bytes expected at payload positions 3 to 8.
    struct Case {
        const char *text;
        bool replaced;
        TAnsiCharArray mac;
    };
    // The fallback bytes come from running the default text itself through BuildMacPayload, so the
    // expectation follows DefaultDeviceMac without fixing its value.
    const TAnsiCharArray timeMac = [] {
        QString t = DefaultDeviceMac(SomeTime);
        TAnsiCharArray p = BuildMacPayload(t, SomeTime);
        return TAnsiCharArray(p.begin() + 3, p.begin() + 9);
    }();
    // A pair that is not hex falls back per position to 00 FF FE 00 01 02 while the text is kept.
    // Too few groups, an empty group or an empty text replace the whole text by the time-based
    // default.
    const Case cases[] = {
        {"12-34-56-78-9A-BC", false, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}},
        {"00-FF-FE-12-34-ZZ", false, {0x00, 0xFF, 0xFE, 0x12, 0x34, 0x02}},
        {"QQ-QQ-QQ-QQ-QQ-QQ", false, {0x00, 0xFF, 0xFE, 0x00, 0x01, 0x02}},
        {"00-FF-FE-12-34", true, timeMac},
        {"00-FF--12-34-56", true, timeMac},
        {"", true, timeMac},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        const TAnsiCharArray payload = BuildMacPayload(text, SomeTime);
        // The layout is 00 06 00, then the six address bytes, then one trailing zero, ten bytes in
        // all.
        ASSERT_EQ(payload.size(), 10u);
        EXPECT_EQ(TAnsiCharArray(payload.begin(), payload.begin() + 3), (TAnsiCharArray{0, 6, 0}));
        EXPECT_EQ(TAnsiCharArray(payload.begin() + 3, payload.begin() + 9), c.mac);
        EXPECT_EQ(payload[9], 0);
        EXPECT_EQ(text, c.replaced ? DefaultDeviceMac(SomeTime) : QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(DefaultDeviceMac(SomeTime).startsWith("00-FF-FE-"));
}

// 5008 is 0x1390, so the port goes out as 0x90 then 0x13; the header is 01 0F 00 02, and valid
// texts are left unchanged.
TEST(NetworkPayload, IpConfigurationWithPortLowByteFirst)
{
    QString ip = "192.168.1.20", mask = "255.255.0.0", gw = "192.168.1.1";
    EXPECT_EQ(BuildIpConfigPayload(ip, mask, gw, 5008),
              (TAnsiCharArray{1, 15, 0, 2, 192, 168, 1, 20, 255, 255, 0, 0, 192, 168, 1, 1,
                              0x90, 0x13}));
    EXPECT_EQ(ip, "192.168.1.20");
}

// Here a three-part address, an empty mask and an all-255 gateway are each replaced, the
// replacements are written back into the arguments, and port 0 goes out as two zero bytes.
TEST(NetworkPayload, UnusableAddressesAreReplacedAndKept)
{
    QString ip = "192.168.1", mask = "", gw = "255.255.255.255";
    const TAnsiCharArray payload = BuildIpConfigPayload(ip, mask, gw, 0);
    EXPECT_EQ(payload, (TAnsiCharArray{1, 15, 0, 2, 192, 168, 192, 10, 255, 255, 255, 0, 192,
                                       168, 192, 1, 0, 0}));
    EXPECT_EQ(ip, "192.168.192.10");
    EXPECT_EQ(mask, "255.255.255.0");
    EXPECT_EQ(gw, "192.168.192.1");
    EXPECT_EQ(BuildSearchPayload(), (TAnsiCharArray{3, 0, 0}));
}

} // namespace
