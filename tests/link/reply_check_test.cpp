/*
 * Tests CheckReply and AcceptReply against replies that loadReply builds for request() from a
 * ScriptedReply. The reply's sequence number is shifted by seqOffset, and its source, version,
 * command, Ethernet port and controller class are overridden where set; a default ScriptedReply
 * gives a sound reply. AcceptReply reads through a reader callback, may pause through a second
 * callback and read once more, and passes out the reply's status byte.
 */
#include "scripted_reply.h"

#include "link/reply_check.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Device1 = 0xF101;

// A request from 0xF010 to Device1, class 8, command 0x82, with sequence number 5 unless given.
TPhy1Packet request(Byte seq = 5, Byte ethPort = 0)
{
    TPhy1Packet p;
    p.setSrc_addr(0xF010);
    p.setDst_addr(Device1);
    p.setController_Class(8);
    p.setSeq_Num(seq);
    p.setCommand(0x82);
    p.setEth_Port(ethPort);
    return p;
}

// Unset optionals leave the field as a sound reply has it; controllerClass defaults to 8, as in
// the request.
ScriptedReply rep(int seqOffset, std::optional<Word> src = {}, std::optional<Byte> version = {},
                  std::optional<Byte> command = {}, std::optional<Byte> ethPort = {},
                  Byte controllerClass = 8)
{
    ScriptedReply r;
    r.seqOffset = seqOffset;
    r.src = src;
    r.version = version;
    r.command = command;
    r.ethPort = ethPort;
    r.controllerClass = controllerClass;
    return r;
}

// A reply one sequence number off, which the re-read test treats as a late reply to an earlier
// request.
ScriptedReply wrongSeq() { return rep(1); }

} // namespace

// A reply failing several checks reports the last one of the order:
// sequence number, source, version, command.
TEST(ReplyCheck, LaterChecksOverwriteEarlierOnes)
{
    const struct {
        const char *name;
        ScriptedReply reply;
        bool checkSrc;
        TSendResult expected;
    } cases[] = {
        {"sound", rep(0), true, seOK},
        {"sequence", rep(1), true, seSequenceNumberError},
        {"source", rep(0, 0xF102), true, seSrcAddrError},
        {"source unchecked", rep(0, 0xF102), false, seOK},
        {"sequence+source", rep(1, 0xF102), true, seSrcAddrError},
        {"source+version", rep(0, 0xF102, 0x11), true, seVersionError},
        {"sequence+command", rep(1, {}, {}, 0x83), true, seCommandGroupError},
        {"all four", rep(1, 0xF102, 0x11, 0x83), true, seCommandGroupError},
        {"port of a processor", rep(0, {}, {}, {}, 1), true, seSrcAddrError},
        {"port of a sending card", rep(0, {}, {}, {}, 1, 0), true, seSrcAddrError},
        {"port of another class", rep(0, {}, {}, {}, 1, 3), true, seOK},
    };
    // A non-zero Ethernet port in the reply is a source error for classes 8 and 0 but passes for
    // class 3. With checkSrc false, a wrong source address is not reported.
    for (const auto &c : cases) {
        const TPhy1Packet req = request();
        TPhy1Packet reply;
        loadReply(req, Device1, c.reply, reply);
        EXPECT_EQ(CheckReply(req, reply, c.checkSrc, Device1), c.expected) << c.name;
    }
}

TEST(ReplyCheck, NothingReceivedIsNoAnswerAndStaleRepliesDoNotCount)
{
    const TPhy1Packet req = request();
    TPhy1Packet reply;
    // The reader below never touches the buffer, so this sound reply must not be taken as
    // received.
    loadReply(req, Device1, {}, reply); // a sound reply left from before
    Byte status = 0x77;
    int reads = 0;
    // The callback for pausing is empty here, and status stays at its start value 0x77 when
    // nothing is accepted.
    const TSendResult r = AcceptReply(req, reply, true, true, Device1, status, 5,
                                      [&](TPhy1Packet &) { ++reads; }, {});
    EXPECT_EQ(r, SeNoAnswer);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(status, 0x77);
}

TEST(ReplyCheck, ReReadSkipsOneLateReplyOnly)
{
    const TPhy1Packet req = request();
        auto acceptWith = [&](bool reRead, std::vector<ScriptedReply> replies, int &reads,
                          std::uint32_t &paused) {
        TPhy1Packet reply;
        Byte status = 0xEE;
        reads = 0;
        paused = 0;
        const TSendResult r = AcceptReply(
            req, reply, reRead, true, Device1, status, 40,
            [&](TPhy1Packet &into) { loadReply(req, Device1, replies[reads++], into); },
            [&](std::uint32_t ms) { paused += ms; });
        return r;
    };
    int reads = 0;
    std::uint32_t paused = 0;
    // With reRead set, a wrong-sequence first reply is followed by one pause of the time-out (40)
    // and a second read that succeeds.
    EXPECT_EQ(acceptWith(true, {wrongSeq(), {}}, reads, paused), seOK);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(paused, 40u); // waits one reply time-out before the second read

    // A second wrong reply is reported, not skipped: still exactly two reads.
    EXPECT_EQ(acceptWith(true, {wrongSeq(), wrongSeq(), {}}, reads, paused),
              seSequenceNumberError);
    EXPECT_EQ(reads, 2);

    // Without reRead, the first wrong reply ends the call after one read.
    EXPECT_EQ(acceptWith(false, {wrongSeq(), {}}, reads, paused), seSequenceNumberError);
    EXPECT_EQ(reads, 1);
}

// A status byte of 2 is passed out but does not turn the result into an error.
TEST(ReplyCheck, StatusIsTheFirstPayloadByte)
{
    const TPhy1Packet req = request();
    TPhy1Packet reply;
    Byte status = 0;
    ScriptedReply busy;
    busy.status = 2;
    EXPECT_EQ(AcceptReply(req, reply, false, true, Device1, status, 5,
                          [&](TPhy1Packet &into) { loadReply(req, Device1, busy, into); }, {}),
              seOK);
    EXPECT_EQ(status, 2);
}
