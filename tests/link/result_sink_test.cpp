/*
 * Checks that progress reports and window notifications reach only the window a handle names.
 * ReportProgress turns done and total into a rounded percentage and records a message only when
 * its first argument is true. Each RecordingSink hands out a nonzero handle of its own, whose
 * sink() leads back to it while it lives and to null once it is destroyed. NotifyWindow to a dead
 * or default handle reaches no window, even one built in the dead one's storage. A handle copied
 * on another thread still equals its original after its window is gone.
 */
#include "recording_sink.h"
#include "worker_fixture.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <thread>

TEST(ResultSink, ProgressIsRoundedHalfUp)
{
    RecordingSink sink;
    tag_SendStatus status;
    // Each case traces the rounding: 1/3 is 33.33 and gives 33, 2/3 is 66.67 and gives 67, while
    // 0/5 and 7/7 check both ends of the range.
    const struct {
        std::uint32_t done, total, percent;
    } cases[] = {{1, 3, 33}, {1, 2, 50}, {2, 3, 67}, {0, 5, 0}, {7, 7, 100}};
    for (const auto &c : cases) {
        ReportProgress(true, c.done, c.total, sink.hdl(), status);
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.back().status.nPercentValue, c.percent)
            << c.done << "/" << c.total;
        EXPECT_FALSE(sink.messages.back().kind.has_value());
    }
    EXPECT_EQ(sink.messages.size(), 5u);

    // With the first argument false, nothing is recorded and the count stays at the five messages
    // from the loop.
    ReportProgress(false, 1, 2, sink.hdl(), status);
    EXPECT_EQ(sink.messages.size(), 5u);
}

TEST(ResultSink, HandlesAreUniqueAndDieWithTheirWindow)
{
    // A window made where a gone one lived must not take the gone one's
    // messages, so the first window lives in storage the second reuses.
    alignas(RecordingSink) std::byte place[sizeof(RecordingSink)];
    // The first sink is built with placement new so that the successor can later reuse the same
    // address. A handle that only compared addresses would then wrongly name the successor.
    auto *first = new (place) RecordingSink;
    RecordingSink other;
    EXPECT_NE(first->hdl(), TWindowHandle{});
    EXPECT_NE(first->hdl(), other.hdl());
    EXPECT_EQ(first->hdl().sink(), first);
    const TWindowHandle gone = first->hdl();
    // The destructor is called by hand because placement new never runs it. From here on, the
    // saved handle must resolve to null.
    first->~RecordingSink();
    EXPECT_EQ(gone.sink(), nullptr);

    // Same storage, new object: its handle must still differ from the dead one's.
    auto *successor = new (place) RecordingSink;
    EXPECT_NE(successor->hdl(), gone);
    tag_SendStatus status;
    const TSendResult result = seOK;
    NotifyWindow(gone, status, result);
    EXPECT_TRUE(successor->messages.empty()) << "a message for the gone window";
    EXPECT_TRUE(other.messages.empty()) << "a message for the gone window";
    // A default-constructed handle names no window, so a notification sent to it is dropped.
    NotifyWindow(TWindowHandle{}, status, result);
    EXPECT_TRUE(successor->messages.empty()) << "a message for no window";
    EXPECT_TRUE(other.messages.empty()) << "a message for no window";
    // Each live window still gets what is sent to its own handle.
    NotifyWindow(successor->hdl(), status, result);
    NotifyWindow(other.hdl(), status, result);
    EXPECT_EQ(successor->messages.size(), 1u);
    EXPECT_EQ(other.messages.size(), 1u);
    // The successor also lives in the raw buffer, so nothing else would destroy it.
    successor->~RecordingSink();
}

// The worker copies a handle into its job and hands it back with every message;
// a window may go while the worker holds its handle.
TEST(ResultSink, HandlesCopiedInAnotherThreadStillNameTheirWindow)
{
    RecordingSink live;
    auto doomed = std::make_unique<RecordingSink>();
    const TWindowHandle liveHdl = live.hdl();
    const TWindowHandle doomedHdl = doomed->hdl();
    TWindowHandle liveBack;
    TWindowHandle doomedBack;
    QSemaphore copied;
    QSemaphore windowGone;
    std::atomic<bool> sent{false};
    // The worker copies both handles and signals copied. It then blocks until the main thread has
    // destroyed the doomed sink, and only then notifies through both copies.
    std::thread worker([&] {
        const TWindowHandle liveCopy = liveHdl;
        const TWindowHandle doomedCopy = doomedHdl;
        copied.release();
        windowGone.acquire();
        tag_SendStatus status;
        const TSendResult result = seOK;
        NotifyWindow(liveCopy, status, result);
        NotifyWindow(doomedCopy, status, result);
        liveBack = liveCopy;
        doomedBack = doomedCopy;
        sent = true;
    });
    // The copies exist before the window dies, so the test covers handles taken while their window
    // was alive.
    copied.acquire();
    doomed.reset();
    windowGone.release();
    const bool finished = waitUntil([&] { return sent.load(); });
    // Join comes before the ASSERT: a failing assert returns early, and destroying a joinable
    // std::thread would terminate the program.
    worker.join();
    ASSERT_TRUE(finished);

    ASSERT_EQ(live.messages.size(), 1u);
    // NotifyWindow was called on the worker thread, yet the message is expected to be recorded as
    // arriving on the UI thread.
    EXPECT_TRUE(live.messages.front().inUiThread);
    EXPECT_EQ(live.messages.front().result, seOK);
    EXPECT_EQ(liveBack, liveHdl);
    EXPECT_EQ(liveBack.sink(), &live);
    // The copy still equals its original and is not the empty handle; only its sink lookup now
    // yields null.
    EXPECT_EQ(doomedBack, doomedHdl);
    EXPECT_NE(doomedBack, TWindowHandle{});
    EXPECT_EQ(doomedBack.sink(), nullptr);
}
