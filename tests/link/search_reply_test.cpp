/*
 * Tests search replies from the parse of one payload to the listing of several. replyPacket frames
 * a payload the way a device's reply arrives. ParseSearchReply must find every field after a bar
 * code of any length. It must refuse a bad reply without touching the record, and accept only
 * fields inside both the payload and its length field. gathered runs a reply's wire form through
 * FrameAssembler as one datagram would. On those results, SameSearchAnswer decides byte identity,
 * and TakeSearchReplies lists each distinct answer once or picks an error code.
 */
#include "link/net_transport.h"

#include "line_fakes.h"
#include "search_reply.h"

#include "link/frame.h"
#include "link/framing.h"

#include <gtest/gtest.h>

namespace {

// Sets the class and command, then frames the payload with its full size as the length, so every
// byte is carried.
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
    // The fields after the bar code are located through the bar-code length byte, so they read the
    // same in every case. The expected bar codes show a cap of 16 characters, and a bar code of 8
    // characters or none read as empty.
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
        // This payload carries no Wi-Fi data, so the mode stays 0 and the Wi-Fi MAC empty.
        EXPECT_EQ(info.bRead_Wifi_Mode, 0);
        EXPECT_TRUE(info.szRead_Wifi_Mac.isEmpty());
    }
}

TEST(SearchReply, BadRepliesAreRefusedAndLeaveTheRecordAlone)
{
    // Builds a payload from the default spec after one change to it.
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
             // The true length is 38. Cutting 2 bytes leaves 40, which ends inside the port.
             // Meanwhile the declared 39 claims 43.
             s.lengthField = 39;
             s.cutTail = 2;
         }),
         8},
        {"bar-code length past the end", with([](SearchReplySpec &s) {
             // The length byte says 250, and the payload is 276 bytes before the cut. Cutting 230
             // leaves 46 bytes and the declared 40 fits them, but the bar code would still run
             // past both.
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
        // A sentinel value: any write by a refused parse would overwrite it.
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
    // A fixed seed makes every run see the same 3000 payloads; only the top byte of each step is
    // used.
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
        // Only payloads longer than 4 bytes have a payload[4] to set.
        if (size > 4) {
            // Mostly plausible headers, so that both outcomes are exercised.
            payload[0] = 0;
            payload[1] = 3;
            payload[2] = next() % 64;
            // Every eighth round gets a random high byte, so the declared length is usually 256 or
            // more and the payload should be refused.
            payload[3] = (round % 8 == 0) ? next() : 0;
            payload[4] = next() % 40;
        }
        const TPhy1Packet p = replyPacket(payload);
        tag_Net_SearchInfo info;
        const bool parsed = ParseSearchReply(p, info);
        accepted += parsed ? 1 : 0;
        if (parsed) {
            // These checks restate the rule: 26 = 4 header bytes + 1 length byte + 21 bytes of
            // fields. So the declared length plus 4 must cover 26 + the bar-code length and must
            // itself fit the payload. For the default spec, 26 + 16 = 42 = 38 + 4.
            const std::size_t declared = payload[2] | (payload[3] << 8);
            EXPECT_LE(26u + payload[4], declared + 4);
            EXPECT_LE(declared + 4, size);
        }
    }
    // Makes sure the random loop also covers successful parses, not only refusals.
    EXPECT_GT(accepted, 0);
}

namespace {

// A reply as the search gathers it from one datagram.
tag_ReadInfo gathered(const TAnsiCharArray &wire)
{
    // One datagram's bytes are fed in and one frame is taken out. A negative count, meaning
    // nothing was delivered, becomes a length of 0.
    FrameAssembler assembler;
    assembler.feed(wire);
    tag_ReadInfo info;
    const int count = assembler.deliver(info.pReadData);
    info.nReadLength = static_cast<std::uint32_t>(std::max(count, 0));
    return info;
}

} // namespace

// Two replies are one answer only when they are the same bytes: a device
// that shares its MAC address with another, or whose answers differ in a
// field nobody reads, is not the same device.
TEST(SearchReply, OneAnswerIsTheSameBytesWhateverTheMacAddressSays)
{
    const TPhy1Packet request = makeRequest(0xF100, 7, 0xA4);
    auto answer = [&](auto change, Word from = 0xF100) {
        SearchReplySpec s;
        change(s);
        return gathered(replyWire(request, searchReplyPayload(s), from));
    };
    const auto same = [](SearchReplySpec &) {};
    const tag_ReadInfo usual = answer(same);
    // Expected to match, so the comparison must not go past the bytes actually held, whatever
    // nReadLength claims.
    tag_ReadInfo overlong = usual; // a length that claims more than it holds
    overlong.nReadLength += 40;
    tag_ReadInfo trailing = usual;
    // A byte beyond the stated length is expected not to make the answer differ.
    trailing.pReadData.push_back(0x00);
    tag_ReadInfo elsewhere = usual; // sent to another address: not the answer
    // Expected to match too: the address a reply came from is not part of the comparison.
    elsewhere.szIP = QStringLiteral("127.0.0.9");

    const struct
    {
        const char *name;
        tag_ReadInfo other;
        bool same;
    } cases[] = {
        {"the same answer again", answer(same), true},
        {"the same bytes, the search sent elsewhere", elsewhere, true},
        {"a length beyond the bytes held", overlong, true},
        {"a byte held beyond the length", trailing, true},
        {"one MAC, another bar code", answer([](SearchReplySpec &s) { s.barCode[15] = 'Q'; }), false},
        {"one MAC, bar codes too short to be read",
         answer([](SearchReplySpec &s) { s.barCode = "12345678"; }), false},
        {"one MAC, another IP address", answer([](SearchReplySpec &s) { s.ip[3] = 51; }), false},
        {"one MAC, another subnet mask", answer([](SearchReplySpec &s) { s.mask[2] = 0; }), false},
        {"one MAC, another gateway", answer([](SearchReplySpec &s) { s.gateway[3] = 254; }), false},
        {"one MAC, another port", answer([](SearchReplySpec &s) { s.port = 5009; }), false},
        {"one MAC, another spare byte", answer([](SearchReplySpec &s) { s.spare = 1; }), false},
        {"one payload, another sender", answer(same, 0xF101), false},
        {"another MAC", answer([](SearchReplySpec &s) { s.mac[5] = 0x3D; }), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both orders are checked, so the comparison must be symmetric.
        EXPECT_EQ(SameSearchAnswer(usual, c.other), c.same);
        EXPECT_EQ(SameSearchAnswer(c.other, usual), c.same);
    }
}

// An answer is listed once however often it comes (a late answer to the
// first request beside the one to the retry), every other answer is a device
// of its own whatever its MAC address, and bad replies around them neither
// count nor hide them.
TEST(SearchReply, EachAnswerIsTakenOnceAndDevicesOfOneMacAddressEachCount)
{
    TPhy1Packet request = makeRequest(0xF100, 7, 0xA4);
    auto device = [&](Byte macEnd, Byte ipEnd, ReplyShape shape = {}, const char *barCode = "ABCDEFGHIJKLMNOP") {
        SearchReplySpec s;
        s.mac[5] = macEnd;
        s.ip[3] = ipEnd;
        s.barCode = barCode;
        return gathered(replyWire(request, searchReplyPayload(s), 0xF100, shape));
    };
    SearchReplySpec cut;
    // A declared 20 is short of the 38 bytes the fields need, so this reply cannot be parsed.
    cut.lengthField = 20;
    const tag_ReadInfo unreadable = gathered(replyWire(request, searchReplyPayload(cut), 0xF100));
    const tag_ReadInfo noFrame{0, QString(), TAnsiCharArray{0x01, 0x02, 0x03}, 4};
    // The reply's sequence number is one behind the request's.
    const tag_ReadInfo stale = device(0x77, 77, {.seqDelta = -1});
    // Same MAC end and IP as device(0x01, 11); only the bar code's last character differs.
    const tag_ReadInfo twin = device(0x01, 11, {}, "ABCDEFGHIJKLMNOQ"); // the first's MAC and IP

    const struct
    {
        const char *name;
        std::vector<tag_ReadInfo> replies;
        TSendResult result;
        std::vector<std::string> listed; // IP and bar code of the devices listed, in order
    } cases[] = {
        {"one device", {device(0x01, 11)}, seOK, {"192.168.0.11 ABCDEFGHIJKLMNOP"}},
        {"the same answer twice", {device(0x01, 11), device(0x01, 11)}, seOK, {"192.168.0.11 ABCDEFGHIJKLMNOP"}},
        {"two devices of one MAC, other IP addresses",
         {device(0x01, 11), device(0x01, 12)},
         seOK,
         {"192.168.0.11 ABCDEFGHIJKLMNOP", "192.168.0.12 ABCDEFGHIJKLMNOP"}},
        {"two devices of one MAC and IP, other bar codes, each answering twice",
         {device(0x01, 11), twin, device(0x01, 11), twin},
         seOK,
         {"192.168.0.11 ABCDEFGHIJKLMNOP", "192.168.0.11 ABCDEFGHIJKLMNOQ"}},
        {"two devices, the first again between and after",
         {device(0x01, 11), device(0x02, 22), device(0x01, 11), device(0x02, 22)},
         seOK,
         {"192.168.0.11 ABCDEFGHIJKLMNOP", "192.168.0.22 ABCDEFGHIJKLMNOP"}},
        {"an unreadable reply between answers of one device",
         {device(0x01, 11), unreadable, device(0x01, 11)},
         seOK,
         {"192.168.0.11 ABCDEFGHIJKLMNOP"}},
        {"a stale reply of another device, no frame",
         {noFrame, stale, device(0x01, 11)},
         seOK,
         {"192.168.0.11 ABCDEFGHIJKLMNOP"}},
        {"only an unreadable reply", {unreadable}, seKSMReadErr, {}},
        {"only a stale reply", {stale}, seSequenceNumberError, {}},
        {"only bytes without a frame", {noFrame}, SeNoAnswer, {}},
        {"nothing", {}, SeNoAnswer, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // TakeSearchReplies takes the replies by non-const reference, so each case works on a copy
        // of the const table's vector.
        std::vector<tag_ReadInfo> replies = c.replies;
        std::vector<tag_Net_SearchInfo> devices;
        EXPECT_EQ(TakeSearchReplies(request, 0xA4, replies, devices), c.result);
        std::vector<std::string> listed;
        for (const auto &d : devices) {
            listed.push_back((d.szRead_Network_IP + QLatin1Char(' ') + d.szRead_BarCode).toStdString());
            EXPECT_EQ(d.ReadPHY1Header, nullptr);
        }
        EXPECT_EQ(listed, c.listed);
    }
}
