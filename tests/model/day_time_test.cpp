/*
 * Tests conversion between fractional day counts and Qt dates and times, where the whole part
 * counts days from 30 December 1899 and the fraction is the time of day. The fixed cases are
 * checked in both directions. The other tests cover round trips to the second, rounding into the
 * next day, and counts that give no valid result.
 */
#include "model/day_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DayCase
{
    double count;
    QDate date;
    QTime time;
};

// Counts fixed by the stored form: files and older settings carry them.
const DayCase kDays[] = {
    {0.0, QDate(1899, 12, 30), QTime(0, 0)},
    {61.0, QDate(1900, 3, 1), QTime(0, 0)}, // 1900 is no leap year
    {36526.0, QDate(2000, 1, 1), QTime(0, 0)},
    {43959.5, QDate(2020, 5, 8), QTime(12, 0)},
    {46370.75, QDate(2026, 12, 14), QTime(18, 0)},
    {-1.25, QDate(1899, 12, 29), QTime(6, 0)}, // before the epoch the fraction stays the time of day
};

TEST(DayCount, ConvertsBothWaysAtKnownDates)
{
    for (const auto &c : kDays) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(dayCountToDate(c.count), c.date);
        EXPECT_EQ(dayCountToTime(c.count), c.time);
        EXPECT_EQ(dayCountToDateTime(c.count), QDateTime(c.date, c.time));
        EXPECT_DOUBLE_EQ(dateTimeToDayCount(c.date, c.time), c.count);
        EXPECT_DOUBLE_EQ(dateTimeToDayCount(QDateTime(c.date, c.time)), c.count);
    }
}

TEST(DayCount, KeepsSecondsThroughARoundTrip)
{
    const QDateTime dt(QDate(2024, 2, 29), QTime(23, 59, 59));
    EXPECT_EQ(dayCountToDateTime(dateTimeToDayCount(dt)), dt);
}

TEST(DayCount, RoundingUpToMidnightMovesToTheNextDay)
{
    // 0.9999999999 of a day falls about 9 microseconds short of midnight, and the conversion
    // rounds it into 0:00 of the next date.
    const double almostNextDay = 36526.0 + 0.9999999999;
    EXPECT_EQ(dayCountToDate(almostNextDay), QDate(2000, 1, 2));
    EXPECT_EQ(dayCountToTime(almostNextDay), QTime(0, 0));
}

TEST(DayCount, DamagedCountsGiveInvalidResults)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -1.0e300, 1.0e300}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dayCountToDate(bad).isValid());
        EXPECT_FALSE(dayCountToTime(bad).isValid());
        EXPECT_FALSE(dayCountToDateTime(bad).isValid());
    }
    // An invalid date gives a count of 0 even with a valid time.
    EXPECT_EQ(dateTimeToDayCount(QDate(), QTime(1, 0)), 0.0);
}

} // namespace
