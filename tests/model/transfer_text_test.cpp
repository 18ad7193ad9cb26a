/*
 * Checks the texts shown for a transfer: sizes alone, sizes with a remaining-time estimate, the
 * longest possible text, and a clock that runs backwards or jumps far. Times are day counts, so
 * after() adds seconds to Start as a fraction of a day.
 */
#include "model/transfer_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferText, SizeUnitFollowsTheTotal)
{
    // The total alone picks the unit: bytes up to 10240, KBytes up to 1048576 and MBytes above
    // that, and done is shown in the same unit.
    const struct
    {
        std::uint32_t done, total;
        const char *text;
    } cases[] = {
        {0, 0, "0 Bytes/0 Bytes"},
        {10240, 10240, "10240 Bytes/10240 Bytes"},
        {0, 10241, "0.0 KBytes/10.0 KBytes"},
        {5120, 20480, "5.0 KBytes/20.0 KBytes"},
        {1048576, 1048576, "1024.0 KBytes/1024.0 KBytes"},
        {0, 1048577, "0.0 MBytes/1.0 MBytes"},
        {4294967295u, 4294967295u, "4096.0 MBytes/4096.0 MBytes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatTransferSize(c.done, c.total), QString::fromLatin1(c.text)) << c.done << "/" << c.total;
}

// Day counts, as the model keeps times.
constexpr double Start = 46000.5;
double after(double seconds)
{
    return Start + seconds / 86400.0;
}

TEST(TransferText, ProgressAddsTheEstimateOnlyWhileRunning)
{
    const struct
    {
        std::uint32_t done, total;
        double seconds;
        const char *text;
    } cases[] = {
        // Half done after 90 s: 90 s to go.
        {1, 2, 90, "1 Bytes/2 Bytes (About 1 Min 30 S)"},
        {1, 2, 120, "1 Bytes/2 Bytes (About 2 Min)"},
        {1, 2, 5, "1 Bytes/2 Bytes (About 5 S)"},
        {1, 2, 60, "1 Bytes/2 Bytes (About 60 S)"},
        {1, 2, 0.5, "1 Bytes/2 Bytes (About 0 S)"},
        {1, 2, 0, "1 Bytes/2 Bytes (About )"},
        // A quarter done after 10 s: 30 s to go.
        {5120, 20480, 10, "5.0 KBytes/20.0 KBytes (About 30 S)"},
        {0, 2, 90, "0 Bytes/2 Bytes"},
        {2, 2, 90, "2 Bytes/2 Bytes"},
        {3, 2, 90, "3 Bytes/2 Bytes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatTransferProgress(c.done, c.total, Start, after(c.seconds)), QString::fromLatin1(c.text))
            << c.done << "/" << c.total << " after " << c.seconds << " s";
}

TEST(TransferText, LongestProgressHasTheMostDigitsOfEachPart)
{
    EXPECT_EQ(LongestTransferProgress(), QStringLiteral("2048.0 MBytes/4096.0 MBytes (About 999 Min 59 S)"));
}

TEST(TransferText, AbsurdClockGivesATextNotAnOverflow)
{
    // A clock set back, or a start time never set, must not wrap the estimate.
    const QString backwards = FormatTransferProgress(1, 2, after(90), Start);
    // The elapsed time counts by its size, so 90 s backwards reads the same as 90 s forwards.
    EXPECT_EQ(backwards, QStringLiteral("1 Bytes/2 Bytes (About 1 Min 30 S)"));
    const QString huge = FormatTransferProgress(1, 4294967295u, 0.0, 1e300);
    EXPECT_TRUE(huge.startsWith(QStringLiteral("0.0 MBytes/4096.0 MBytes (About "))) << huge.toStdString();
}

} // namespace
