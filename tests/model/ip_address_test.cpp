/*
 * Checks the IPv4 helpers: IsValidIPv4 against a table of accepted and refused strings, and
 * ParseIPv4 with IPv4ToText as a round trip through the four octets.
 */
#include "model/ip_address.h"

#include <gtest/gtest.h>

namespace {

TEST(IpAddress, IsValidIPv4)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"192.168.1.10", true},     {"0.0.0.0", true},          {"255.255.255.254", true},
        {"10.0.0.255", true},       {"255.255.255.255", false}, {"192.168.1", false},
        {"192.168.1.300", false},   {"192.168.1.256", false},   {"1.2.3.4.5", false},
        {"1..3.4", false},          {"1.2.3.", false},          {".1.2.3", false},
        {"", false},                {"...", false},             {"010.1.1.1", false},
        {"1.2.3.00", false},        {"0x7f.0.0.1", false},      {"127.1", false},
        {"2130706433", false},      {"1.2.3.4 ", false},        {" 1.2.3.4", false},
        {"1.2.3.4x", false},        {"1.2.3.-4", false},        {"1.2.3.+4", false},
        {"1.2.3.0001", false},      {"\u0661.2.3.4", false},
    };
    // The accepted strings are four plain decimal parts from 0 to 255. Refused are leading zeros,
    // hex, short forms, a single number, spaces, signs, extra characters, non-ASCII digits and
    // all-255. Each failure prints its own text.
    for (const auto &c : cases)
        EXPECT_EQ(IsValidIPv4(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(IpAddress, ParseGivesTheOctetsInOrder)
{
    const auto octets = ParseIPv4(QStringLiteral("192.168.0.255"));
    ASSERT_TRUE(octets.has_value());
    EXPECT_EQ(*octets, (IPv4Octets{192, 168, 0, 255}));
    // The broadcast address parses; only the validity rule refuses it.
    EXPECT_TRUE(ParseIPv4(QStringLiteral("255.255.255.255")).has_value());
    // Printing the parsed octets gives back the same dotted text, with no padding added to 0.
    EXPECT_EQ(IPv4ToText(*octets), QStringLiteral("192.168.0.255"));
}

} // namespace
