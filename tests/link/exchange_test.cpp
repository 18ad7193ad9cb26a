#include "link/exchange.h"

#include "line_fakes.h"

#include "link/link_settings.h"
#include "link/wait_ledger.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <thread>

namespace {

constexpr Word Device = 0xF101;

struct Case
{
    const char *name;
    std::vector<TAnsiCharArray> reads; // filled per case from the request
    bool reRead;
    bool checkSrc;
    TSendResult expected;
    Byte expectedStatus;
};

TSendResult exchange(FakeLine &line, TPhy1Packet &request, bool reRead, bool checkSrc, Byte &status,
                     TPhy1Packet &reply)
{
    TLinkShared shared;
    TCommunication link{shared};
    link.FnReadWaitTimeOut = 20;
    LineExchangeOptions options;
    options.pollMs = 1;
    return ExchangeOverLine(line, link, request, {}, 0, reRead, true, status, checkSrc, Device, reply, options);
}

// Raises `stop` once a pause has begun (the ledger counts a pause as it
// starts), so that only the pause itself can hear it: every look at the flag
// before the pause has gone by.
class StopOncePaused
{
public:
    explicit StopOncePaused(std::atomic<bool> &stop)
        : stopper([this, &stop] {
              while (!finished && WaitTotals().pauses == 0)
                  QThread::msleep(1);
              if (!finished)
                  stop = true;
          })
    {
    }
    ~StopOncePaused()
    {
        finished = true;
        stopper.join();
    }

private:
    std::atomic<bool> finished{false}; // before the thread that reads it
    std::thread stopper;
};

} // namespace

TEST(ReplyAcceptance, VerdictsInTheirOrder)
{
    TPhy1Packet request = makeRequest(Device, 7, 0x82);
    BuildTxFrame(request, {}, 0);
    auto good = [&](Byte status = 0) { return replyWire(request, {status}, Device); };
    auto shaped = [&](ReplyShape s) { return replyWire(request, {0}, Device, s); };
    TAnsiCharArray noPayload = replyWire(request, {}, Device);
    TAnsiCharArray goodWire = good();
    TAnsiCharArray firstHalf(goodWire.begin(), goodWire.begin() + 6);
    TAnsiCharArray secondHalf(goodWire.begin() + 6, goodWire.end());
    secondHalf.push_back(0x77); // trailing byte after the end byte
    TAnsiCharArray staleThenGood = shaped({.seqDelta = -1});
    staleThenGood.insert(staleThenGood.end(), goodWire.begin(), goodWire.end());

    const std::vector<Case> cases = {
        {"good", {good()}, false, true, seOK, 0},
        {"bad status is the caller's to judge", {good(2)}, false, true, seOK, 2},
        {"split over two reads", {firstHalf, secondHalf}, false, true, seOK, 0},
        {"silence", {}, false, true, SeNoAnswer, 0xEE},
        {"frame without payload", {noPayload}, false, true, SeNoAnswer, 0xEE},
        {"other cascade address, checked", {shaped({.srcDelta = 1})}, false, true, seSrcAddrError, 0},
        {"other cascade address, unchecked", {shaped({.srcDelta = 1})}, false, false, seOK, 0},
        {"other version", {shaped({.versionXor = 1})}, false, true, seVersionError, 0},
        {"command beats sequence", {shaped({.seqDelta = 1, .commandXor = 1})}, false, true, seCommandGroupError, 0},
        {"stale sequence, no re-read", {shaped({.seqDelta = -1}), good()}, false, true, seSequenceNumberError, 0},
        {"stale sequence, re-read", {shaped({.seqDelta = -1}), good()}, true, true, seOK, 0},
        {"stale and good in one stream read", {staleThenGood}, true, true, seOK, 0},
        {"only one re-read", {shaped({.seqDelta = -1}), shaped({.seqDelta = -2}), good()}, true, true,
         seSequenceNumberError, 0},
    };
    for (const auto &c : cases) {
        FakeLine line;
        for (const auto &r : c.reads)
            line.reads.push_back(r);
        TPhy1Packet reply;
        Byte status = 0xEE;
        EXPECT_EQ(exchange(line, request, c.reRead, c.checkSrc, status, reply), c.expected) << c.name;
        EXPECT_EQ(status, c.expectedStatus) << c.name;
    }
}

TEST(ReplyAcceptance, EthernetPortOfTheAnsweringProcessorMustMatch)
{
    TPhy1Packet request = makeRequest(Device, 3, 0x82);
    request.setEth_Port(1);
    BuildTxFrame(request, {}, 0);
    TPhy1Packet other = request;
    other.setEth_Port(2);
    const struct
    {
        Byte controllerClass;
        TSendResult expected;
    } cases[] = {{8, seSrcAddrError}, {0, seSrcAddrError}, {3, seOK}};
    for (const auto &c : cases) {
        FakeLine line;
        line.reads.push_back(replyWire(other, {0}, Device, {.controllerClass = c.controllerClass}));
        TPhy1Packet reply;
        Byte status = 0;
        EXPECT_EQ(exchange(line, request, false, true, status, reply), c.expected) << int(c.controllerClass);
    }
}

TEST(WriteInPieces, ZeroUnitSendsTheFrameWhole)
{
    FakeLine line;
    const TAnsiCharArray wire(40, 0x11);
    EXPECT_EQ(WriteInPieces(line, wire, 0, 0, nullptr), PieceWriteResult::Written);
    ASSERT_EQ(line.writes.size(), 1u);
    EXPECT_EQ(line.writes[0].size(), 40u);
}

// A stop ends the pauses inside an exchange at once: the one between the
// pieces of a serial write and the one before the re-read after a stale
// reply. Each is `Long`; the stop comes once it has begun, and what the ledger
// says was slept tells that it was not slept out. The stop is told as a stop,
// not as a device that kept silent.
TEST(ExchangePauses, AStopEndsThemAtOnce)
{
    constexpr std::uint32_t Long = 3000; // ms
    TPhy1Packet request = makeRequest(Device, 7, 0x82);
    BuildTxFrame(request, {}, 0);
    struct PauseCase
    {
        const char *what;
        LineExchangeOptions options;
        std::uint32_t replyTimeOutMs;
        std::vector<TAnsiCharArray> reads;
    };
    const PauseCase cases[] = {
        {"the pause between pieces", {.abortBetweenPieces = true, .sendUnit = 4, .unitSleepMs = Long, .pollMs = 1},
         20, {}},
        {"the re-read pause after a stale reply", {.abortBetweenPieces = true, .pollMs = 1}, Long,
         {replyWire(request, {0}, Device, {.seqDelta = -1})}},
    };
    for (const PauseCase &c : cases) {
        SCOPED_TRACE(c.what);
        TLinkShared shared;
        TCommunication link{shared};
        link.FnReadWaitTimeOut = c.replyTimeOutMs;
        FakeLine line;
        for (const auto &r : c.reads)
            line.reads.push_back(r);
        TPhy1Packet reply;
        Byte status = 0;
        ResetWaitTotals();
        TSendResult result = seOK;
        {
            StopOncePaused stop(shared.LinkAbortRequest);
            result = ExchangeOverLine(line, link, request, {}, 0, true, true, status, true, Device, reply, c.options);
        }
        const TWaitTotals waits = WaitTotals();
        EXPECT_EQ(waits.pauses, 1u);
        EXPECT_LT(waits.pauseMs, std::uint64_t(Long)) << "slept on after the stop";
        EXPECT_EQ(result, seSendError) << "told as " << int(result);
    }
}

// The ledger sees every exchange, the reply time-out of one that stayed
// silent, and the pauses; an answered exchange costs no silence.
// Tracing every frame in hex slowed a 1 MiB update several times over; the
// trace is there when the logging rules ask for it.
TEST(FrameTrace, IsOffUnlessAskedFor)
{
    EXPECT_FALSE(lcLine().isDebugEnabled());
    EXPECT_TRUE(lcLine().isWarningEnabled());
}

TEST(WaitLedger, CountsExchangesSilencesAndPauses)
{
    ResetWaitTotals();
    TPhy1Packet request;
    request.setSrc_addr(0xF010);
    request.setDst_addr(Device);
    TPhy1Packet reply;
    Byte status = 0;

    FakeLine silent;
    EXPECT_EQ(exchange(silent, request, false, true, status, reply), SeNoAnswer);
    FakeLine answering;
    answering.onRequest = [](FakeLine &l) { l.reads.push_back(replyWire(l.request(), {0x00}, Device)); };
    EXPECT_EQ(exchange(answering, request, false, true, status, reply), seOK);
    LinkPause(0);
    LinkPause(1);

    const TWaitTotals t = WaitTotals();
    EXPECT_EQ(t.exchanges, 2u);
    EXPECT_EQ(t.silences, 1u);
    EXPECT_EQ(t.silentMs, 20u);
    EXPECT_EQ(t.pauses, 1u);
    EXPECT_EQ(t.pauseMs, 1u);
    ResetWaitTotals();
    EXPECT_EQ(WaitTotals().exchanges, 0u);
}
