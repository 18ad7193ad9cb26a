/*
 * Tests Transact, TransactSearch, OpenLink and CloseLink against a fake transport installed for
 * the fixture's lifetime. They cover sequence numbering, retries after silence or a bad status,
 * the abort flag, clearing the ethernet port, refusing an oversized payload, turning transport
 * errors into result codes, and the order of the reply checks. SetUp resets the shared counters
 * and opens the link; TearDown closes it. The fake records every request it is handed in seen(),
 * and each test steers it through script and fallback.
 */
#include "fake_transport.h"

#include "link/transaction.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The address the request is sent to, which each transaction also expects back as the reply's
// source.
constexpr std::uint32_t Device1 = 0xF101;

// The members are built in declaration order, so fake exists before scope installs it, and shared
// exists before link binds to it.
class TransactTest : public ::testing::Test
{
protected:
    // A read wait of 5 keeps silent attempts short; OpenLink must succeed here, or every test
    // would run against a closed link.
    void SetUp() override
    {
        shared.FrameSeqCounter = 0;
        shared.LinkAbortRequest = false;
        link.FnReadWaitTimeOut = 5;
        request.setSrc_addr(0xF010);
        request.setDst_addr(Device1);
        request.setController_Class(8);
        ASSERT_TRUE(OpenLink(link));
    }
    void TearDown() override
    {
        CloseLink(link);
        // Cleared so that a test ending with the flag up does not affect the next one.
        shared.LinkAbortRequest = false;
    }

    // Sends with one retry by default, so a failed first attempt gives two entries in seen(). The
    // length passed is the data's own size.
    TSendResult transact(Byte command = 0x82, Word retry = 1, bool canAbort = true,
                         bool keepEthPort = false, const TAnsiCharArray &data = {})
    {
        return Transact(link, request, command, data, static_cast<Word>(data.size()), reply, status,
                        {.expectSrc = Device1, .canAbort = canAbort, .retries = retry,
                         .keepEthPort = keepEthPort});
    }

    FakeTransport fake;
    TransportScope scope{fake};
    TLinkShared shared;
    TCommunication link{shared};
    TPhy1Packet request;
    TPhy1Packet reply;
    Byte status = 0xEE;
};

// From 126 the counter gives 127 and then 1. Three hundred single attempts go round the cycle more
// than twice, so exactly the 127 numbers from 1 to 127 appear.
TEST_F(TransactTest, SequenceNumberWrapsFrom127ToOneAndIsNeverZero)
{
    shared.FrameSeqCounter = 126;
    transact();
    transact();
    ASSERT_EQ(fake.seen().size(), 2u);
    EXPECT_EQ(fake.seen()[0].seq, 127);
    EXPECT_EQ(fake.seen()[1].seq, 1);

    std::set<int> numbers;
    for (int i = 0; i < 300; ++i)
        transact(0x82, 0);
    for (const SeenRequest &r : fake.seen())
        numbers.insert(r.seq);
    EXPECT_EQ(numbers.count(0), 0u);
    EXPECT_EQ(numbers.size(), 127u);
    EXPECT_EQ(*numbers.rbegin(), 127);
}

TEST_F(TransactTest, BadStatusIsAskedTwiceWithTheSameNumber)
{
    // Every reply carries status 2. Both attempts are spent, yet the result is still seOK and
    // status reports the 2.
    fake.fallback.status = 2;
    EXPECT_EQ(transact(), seOK);
    EXPECT_EQ(status, 2);
    const auto seen = fake.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].seq, seen[1].seq);
    EXPECT_EQ(link.FSendResult, seOK);
}

// A retry after silence reuses the number the silent attempt was sent with.
TEST_F(TransactTest, RetryAfterSilenceKeepsTheNumberAndSucceeds)
{
    ScriptedReply silent;
    silent.silent = true;
    fake.script = {silent};
    EXPECT_EQ(transact(), seOK);
    EXPECT_EQ(status, 0);
    const auto seen = fake.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].seq, seen[1].seq);
}

TEST_F(TransactTest, LastAttemptDecidesAndIsStoredInTheLink)
{
    // Two retries make three attempts in all.
    fake.fallback.silent = true;
    EXPECT_EQ(transact(0x82, 2), SeNoAnswer);
    EXPECT_EQ(fake.seen().size(), 3u);
    EXPECT_EQ(link.FSendResult, SeNoAnswer);
}

// Status 1 ends command 0xB0 after one attempt, while 0xA1 spends its retry and brings seen() to
// 3.
TEST_F(TransactTest, ParameterCommandAcceptsStatusOneAtOnce)
{
    fake.fallback.status = 1;
    EXPECT_EQ(transact(0xB0), seOK);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fake.seen().size(), 1u);

    // Other commands do not.
    EXPECT_EQ(transact(0xA1), seOK);
    EXPECT_EQ(fake.seen().size(), 3u);
}

// With canAbort false the raised flag is ignored and the request goes out.
TEST_F(TransactTest, AbortFlagSendsNothingUnlessTheExchangeCannotBeAborted)
{
    shared.LinkAbortRequest = true;
    EXPECT_EQ(transact(0x82, 1, true), seSendError);
    EXPECT_TRUE(fake.seen().empty());
    EXPECT_EQ(link.FSendResult, seSendError);

    EXPECT_EQ(transact(0x82, 1, false), seOK);
    EXPECT_EQ(fake.seen().size(), 1u);
}

TEST_F(TransactTest, EthernetPortIsClearedUnlessKept)
{
    request.setEth_Port(2);
    transact(0x82, 0, true, true);
    // Set again so that the second call starts from port 2, whatever the first call left in the
    // request.
    request.setEth_Port(2);
    transact(0x82, 0, true, false);
    const auto seen = fake.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ethPort, 2);
    EXPECT_EQ(seen[1].ethPort, 0);
    EXPECT_EQ(seen[1].command, 0x82);
}

TEST_F(TransactTest, PayloadLongerThanTheDataIsRefusedUnsent)
{
    // A length of 10 exceeds the 3 data bytes, so nothing is sent.
    const TAnsiCharArray data(3, 0x11);
    EXPECT_EQ(Transact(link, request, 0x60, data, 10, reply, status, {.expectSrc = Device1}),
              seSendError);
    EXPECT_TRUE(fake.seen().empty());
}

// The same thrown error maps by mode: seOpenCommError over serial, seSendError over the network.
TEST_F(TransactTest, TransportErrorBecomesAResultCode)
{
    fake.throwOnExchange = true;
    link.FKSM_Comm_Mode = Serial_connect;
    EXPECT_EQ(transact(), seOpenCommError);
    link.FKSM_Comm_Mode = Net_connect;
    EXPECT_EQ(transact(), seSendError);
}

TEST_F(TransactTest, SearchSucceedsWithOneRecordAndNeedsTheNetwork)
{
    std::vector<tag_Net_SearchInfo> found;
    link.FKSM_Comm_Mode = Net_connect;
    request.setEth_Port(1);
    EXPECT_EQ(TransactSearch(link, request, 0xA4, {}, 0, found, 0, true, 1), seOK);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(request.Eth_Port(), 1); // the search leaves the port alone

    ScriptedReply silent;
    silent.silent = true;
    fake.fallback = silent;
    found.clear();
    EXPECT_EQ(TransactSearch(link, request, 0xA4, {}, 0, found, 0, true, 1), SeNoAnswer);
    // A retry count of 1 gives two attempts, bringing the total to three. In serial mode the
    // search sends nothing at all.
    EXPECT_EQ(fake.seen().size(), 3u); // one plus one retry

    link.FKSM_Comm_Mode = Serial_connect;
    EXPECT_EQ(TransactSearch(link, request, 0xA4, {}, 0, found, 0, true, 0), seSendError);
    EXPECT_EQ(fake.seen().size(), 3u);
}

TEST_F(TransactTest, OpenTwiceFailsWithoutTouchingTheTransport)
{
    EXPECT_TRUE(link.FbOpen);
    EXPECT_FALSE(OpenLink(link));
    EXPECT_EQ(fake.opens, 1);
    CloseLink(link);
    EXPECT_FALSE(link.FbOpen);
    EXPECT_EQ(fake.closes, 1);

    fake.openSucceeds = false;
    EXPECT_FALSE(OpenLink(link));
    EXPECT_FALSE(link.FbOpen);
    EXPECT_EQ(fake.opens, 2);
}

// Builds a scripted reply. A seqOffset of 0 matches the request's number, and -1 stands for an
// earlier reply.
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

// A reply failing several checks reports the last one of the order:
// sequence number, source, version, command.
TEST_F(TransactTest, ReplyChecksReportTheLastFailingOne)
{
    // An ethernet port of 1 fails the source check for controller class 8 or 0, but class 3
    // passes.
    const struct {
        const char *name;
        ScriptedReply reply;
        bool checkSrc;
        TSendResult expected;
    } cases[] = {
        {"sound", rep(0), true, seOK},
        {"sequence", rep(1), true, seSequenceNumberError},
        {"other cascade address", rep(0, 0xF102), true, seSrcAddrError},
        {"other cascade address, unchecked", rep(0, 0xF102), false, seOK},
        {"sequence+source", rep(1, 0xF102), true, seSrcAddrError},
        {"source+version", rep(0, 0xF102, 0x11), true, seVersionError},
        {"sequence+command", rep(1, {}, {}, 0x83), true, seCommandGroupError},
        {"all four", rep(1, 0xF102, 0x11, 0x83), true, seCommandGroupError},
        {"port of a processor", rep(0, {}, {}, {}, 1), true, seSrcAddrError},
        {"port of a sending card", rep(0, {}, {}, {}, 1, 0), true, seSrcAddrError},
        {"port of another class", rep(0, {}, {}, {}, 1, 3), true, seOK},
    };
    for (const auto &c : cases) {
        fake.script = {c.reply};
        const TSendResult r = Transact(link, request, 0x82, {}, 0, reply, status,
                                       {.expectSrc = Device1, .checkSrc = c.checkSrc, .retries = 0});
        EXPECT_EQ(r, c.expected) << c.name;
        EXPECT_EQ(link.FSendResult, c.expected) << c.name;
    }
}

// The late reply is followed by a sound one. With reRead the late reply is skipped within a single
// attempt; without it, the late reply's number decides the result.
TEST_F(TransactTest, ReReadSkipsOneLateReply)
{
    ScriptedReply late = rep(-1);
    late.thenSound = true;
    fake.script = {late};
    EXPECT_EQ(Transact(link, request, 0x82, {}, 0, reply, status,
                       {.expectSrc = Device1, .reRead = true, .retries = 0}),
              seOK);
    EXPECT_EQ(fake.seen().size(), 1u);

    fake.script = {late};
    EXPECT_EQ(Transact(link, request, 0x82, {}, 0, reply, status, {.expectSrc = Device1, .retries = 0}),
              seSequenceNumberError);
}

} // namespace
