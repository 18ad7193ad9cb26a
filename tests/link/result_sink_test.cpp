#include "recording_sink.h"

#include <gtest/gtest.h>

TEST(ResultSink, ProgressIsRoundedHalfUp)
{
    RecordingSink sink;
    tag_SendStatus status;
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

    ReportProgress(false, 1, 2, sink.hdl(), status);
    EXPECT_EQ(sink.messages.size(), 5u);
}

TEST(ResultSink, HandlesAreUniqueAndDieWithTheirWindow)
{
    TWindowHandle gone = 0;
    {
        RecordingSink a;
        RecordingSink b;
        EXPECT_NE(a.hdl(), 0u);
        EXPECT_NE(a.hdl(), b.hdl());
        EXPECT_EQ(ResultSink::find(a.hdl()), &a);
        gone = a.hdl();
    }
    EXPECT_EQ(ResultSink::find(gone), nullptr);
    // A message for a gone window or for no window reaches nobody.
    RecordingSink live;
    tag_SendStatus status;
    const TSendResult result = seOK;
    NotifyWindow(gone, status, result);
    NotifyWindow(0, status, result);
    EXPECT_TRUE(live.messages.empty());
}
