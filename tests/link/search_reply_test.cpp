#include "link/net_transport.h"

#include "search_reply.h"

#include "link/frame.h"

#include <gtest/gtest.h>

namespace {

TPhy1Packet replyPacket(const TAnsiCharArray &payload, Byte controllerClass = 8)
{
    TPhy1Packet p;
    p.setController_Class(controllerClass);
    p.setCommand(0xA4);
    BuildTxFrame(p, payload, static_cast<Word>(payload.size()));
    return p;
}

} // namespace

TEST(SearchReply, FieldsFollowTheBarCodeWhateverItsLength)
{
    const struct
    {
        std::string barCode;
        QString expectedBarCode;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"}, // 20: first 16 kept, MAC from offset 25
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"12345678", ""}, // 8: no bar code, MAC from offset 13
        {"", ""},
    };
    for (const auto &c : cases) {
        SearchReplySpec spec;
        spec.barCode = c.barCode;
        const TPhy1Packet p = replyPacket(searchReplyPayload(spec));
        tag_Net_SearchInfo info;
        ASSERT_TRUE(ParseSearchReply(p, info)) << c.barCode;
        EXPECT_EQ(info.szRead_BarCode, c.expectedBarCode);
        EXPECT_EQ(info.szRead_Network_Mac, "00-FF-FE-1A-2B-3C");
        EXPECT_EQ(info.szRead_Network_IP, "192.168.0.50");
        EXPECT_EQ(info.szRead_Network_Subnet, "255.255.255.0");
        EXPECT_EQ(info.szRead_Network_Gateway, "192.168.0.1");
        EXPECT_EQ(info.nRead_Network_Port, 5008);
        EXPECT_EQ(info.bRead_Wifi_Mode, 0);
        EXPECT_TRUE(info.szRead_Wifi_Mac.isEmpty());
    }
}

TEST(SearchReply, BadRepliesAreRefusedAndLeaveTheRecordAlone)
{
    auto with = [](auto change) {
        SearchReplySpec s;
        change(s);
        return searchReplyPayload(s);
    };
    const struct
    {
        const char *name;
        TAnsiCharArray payload;
        Byte controllerClass;
    } cases[] = {
        {"status 1", with([](SearchReplySpec &s) { s.status = 1; }), 8},
        {"reply type 2", with([](SearchReplySpec &s) { s.type = 2; }), 8},
        {"other controller class", with([](SearchReplySpec &) {}), 9},
        {"length field beyond the payload", with([](SearchReplySpec &s) { s.lengthField = 200; }), 8},
        {"length field short of the fields", with([](SearchReplySpec &s) { s.lengthField = 20; }), 8},
        {"payload cut inside the port", with([](SearchReplySpec &s) {
             s.lengthField = 39;
             s.cutTail = 2;
         }),
         8},
        {"bar-code length past the end", with([](SearchReplySpec &s) {
             s.barCode = std::string(250, 'X');
             s.cutTail = 230;
             s.lengthField = 40;
         }),
         8},
        {"only four bytes", TAnsiCharArray{0, 3, 0, 0}, 8},
        {"empty", TAnsiCharArray{}, 8},
    };
    for (const auto &c : cases) {
        const TPhy1Packet p = replyPacket(c.payload, c.controllerClass);
        tag_Net_SearchInfo info;
        info.szRead_Network_IP = QStringLiteral("untouched");
        EXPECT_FALSE(ParseSearchReply(p, info)) << c.name;
        EXPECT_EQ(info.szRead_Network_IP, "untouched") << c.name;
    }
}

TEST(SearchReply, RandomPayloadsNeverReadPastWhatArrived)
{
    // Outside input: whatever the bytes say, a parse succeeds only when every
    // field lies inside both the payload and its own length field.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<Byte>(seed >> 24);
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::size_t size = next() % 64;
        TAnsiCharArray payload(size);
        for (auto &b : payload)
            b = next();
        if (size > 4) {
            // Mostly plausible headers, so that both outcomes are exercised.
            payload[0] = 0;
            payload[1] = 3;
            payload[2] = next() % 64;
            payload[3] = (round % 8 == 0) ? next() : 0;
            payload[4] = next() % 40;
        }
        const TPhy1Packet p = replyPacket(payload);
        tag_Net_SearchInfo info;
        const bool parsed = ParseSearchReply(p, info);
        accepted += parsed ? 1 : 0;
        if (parsed) {
            const std::size_t declared = payload[2] | (payload[3] << 8);
            EXPECT_LE(26u + payload[4], declared + 4);
            EXPECT_LE(declared + 4, size);
        }
    }
    EXPECT_GT(accepted, 0);
}
