#include "link/net_transport.h"

#include "line_fakes.h"
#include "search_reply.h"

#include "link/frame.h"
#include "link/framing.h"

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

namespace {

// A reply as the search gathers it from one datagram.
tag_ReadInfo gathered(const TAnsiCharArray &wire)
{
    FrameAssembler assembler;
    assembler.feed(wire);
    tag_ReadInfo info;
    const int count = assembler.deliver(info.pReadData);
    info.nReadLength = static_cast<std::uint32_t>(std::max(count, 0));
    return info;
}

} // namespace

// One device is one MAC address: it is listed once however often it answers
// (a late answer to the first request comes beside the one to the retry),
// and bad replies around it neither count nor hide it.
TEST(SearchReply, EachDeviceIsTakenOnceByItsMacAddress)
{
    TPhy1Packet request = makeRequest(0xF100, 7, 0xA4);
    auto device = [&](Byte macEnd, Byte ipEnd, ReplyShape shape = {}) {
        SearchReplySpec s;
        s.mac[5] = macEnd;
        s.ip[3] = ipEnd;
        return gathered(replyWire(request, searchReplyPayload(s), 0xF100, shape));
    };
    SearchReplySpec cut;
    cut.lengthField = 20;
    const tag_ReadInfo unreadable = gathered(replyWire(request, searchReplyPayload(cut), 0xF100));
    const tag_ReadInfo noFrame{0, QString(), TAnsiCharArray{0x01, 0x02, 0x03}, 4};
    const tag_ReadInfo stale = device(0x77, 77, {.seqDelta = -1});

    const struct
    {
        const char *name;
        std::vector<tag_ReadInfo> replies;
        TSendResult result;
        std::vector<std::string> ips; // the devices listed after, in order
    } cases[] = {
        {"one device", {device(0x01, 11)}, seOK, {"192.168.0.11"}},
        {"the same device twice", {device(0x01, 11), device(0x01, 11)}, seOK, {"192.168.0.11"}},
        {"the same MAC with other settings", {device(0x01, 11), device(0x01, 12)}, seOK, {"192.168.0.11"}},
        {"two devices", {device(0x01, 11), device(0x02, 22)}, seOK, {"192.168.0.11", "192.168.0.22"}},
        {"two devices, the first again between and after",
         {device(0x01, 11), device(0x02, 22), device(0x01, 11), device(0x02, 22)},
         seOK,
         {"192.168.0.11", "192.168.0.22"}},
        {"an unreadable reply between answers of one device",
         {device(0x01, 11), unreadable, device(0x01, 11)},
         seOK,
         {"192.168.0.11"}},
        {"a stale reply of another device, no frame", {noFrame, stale, device(0x01, 11)}, seOK, {"192.168.0.11"}},
        {"only an unreadable reply", {unreadable}, seKSMReadErr, {}},
        {"only a stale reply", {stale}, seSequenceNumberError, {}},
        {"only bytes without a frame", {noFrame}, SeNoAnswer, {}},
        {"nothing", {}, SeNoAnswer, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tag_ReadInfo> replies = c.replies;
        std::vector<tag_Net_SearchInfo> devices;
        EXPECT_EQ(TakeSearchReplies(request, 0xA4, replies, devices), c.result);
        std::vector<std::string> ips;
        for (const auto &d : devices) {
            ips.push_back(d.szRead_Network_IP.toStdString());
            EXPECT_EQ(d.ReadPHY1Header, nullptr);
        }
        EXPECT_EQ(ips, c.ips);
    }
}
