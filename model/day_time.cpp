#include "model/day_time.h"

#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;

// Outside this many days from the epoch QDate and a double's millisecond
// precision both stop being useful; such counts come only from damaged input.
constexpr double kMaxDays = 1.0e8;

struct Split
{
    bool valid = false;
    qint64 days = 0; // days from the epoch
    qint64 ms = 0;   // time of day
};

Split split(TDateTime count)
{
    Split s;
    if (!std::isfinite(count) || std::fabs(count) > kMaxDays)
        return s;
    const double whole = std::trunc(count);
    s.days = static_cast<qint64>(whole);
    s.ms = std::llround(std::fabs(count - whole) * static_cast<double>(kMsPerDay));
    if (s.ms >= kMsPerDay) {
        // Rounded up to the next midnight, which lies one day further from
        // the epoch in the direction of the sign.
        s.ms = 0;
        s.days += count < 0 ? -1 : 1;
    }
    s.valid = true;
    return s;
}

} // namespace

QDate dayCountEpoch()
{
    return QDate(1899, 12, 30);
}

TDateTime dateTimeToDayCount(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return 0.0;
    const double days = static_cast<double>(dayCountEpoch().daysTo(date));
    const double fraction =
        time.isValid() ? static_cast<double>(time.msecsSinceStartOfDay()) / kMsPerDay : 0.0;
    return days >= 0 ? days + fraction : days - fraction;
}

TDateTime dateTimeToDayCount(const QDateTime &dateTime)
{
    return dateTimeToDayCount(dateTime.date(), dateTime.time());
}

QDate dayCountToDate(TDateTime count)
{
    const Split s = split(count);
    return s.valid ? dayCountEpoch().addDays(s.days) : QDate();
}

QTime dayCountToTime(TDateTime count)
{
    const Split s = split(count);
    return s.valid ? QTime::fromMSecsSinceStartOfDay(static_cast<int>(s.ms)) : QTime();
}

QDateTime dayCountToDateTime(TDateTime count)
{
    const Split s = split(count);
    if (!s.valid)
        return QDateTime();
    return QDateTime(dayCountEpoch().addDays(s.days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(s.ms)));
}

TDateTime nowDayCount()
{
    return dateTimeToDayCount(QDateTime::currentDateTime());
}
