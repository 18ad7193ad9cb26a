/*
 * Turns fractional spin limits into whole 64-bit bounds and reads typed text against them.
 * clampToLimits and readSpinText both take their bounds from spinLowerBound and spinUpperBound, so
 * a clamp and a reading agree on where Min and Max lie.
 */
#include "ui/common/spin_rules.h"

#include <cmath>
#include <limits>

namespace {

// Half of each end of the 64-bit range; every bound lies between these, so kLowest is never above
// a lower bound.
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min() / 2;
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max() / 2;

std::int64_t toInt64(double v)
{
    // NaN reads 0; infinities and limits past either end pin to kLowest or kHighest.
    if (std::isnan(v))
        return 0;
    if (v <= double(kLowest))
        return kLowest;
    if (v >= double(kHighest))
        return kHighest;
    return static_cast<std::int64_t>(v);
}

} // namespace

std::int64_t spinLowerBound(double min)
{
    return toInt64(std::ceil(min));
}

std::int64_t spinUpperBound(double max)
{
    return toInt64(std::floor(max));
}

std::int64_t clampToLimits(std::int64_t value, double min, double max)
{
    const std::int64_t lower = spinLowerBound(min);
    const std::int64_t upper = spinUpperBound(max);
    // When Min > Max both tests fire and the second wins: min 5, max 3 turns 0 into 5, then 3.
    if (value < lower)
        value = lower;
    if (value > upper)
        value = upper;
    return value;
}

SpinTextReading readSpinText(const QString &text, double min, double max)
{
    SpinTextReading reading;
    const QString t = text.trimmed();
    const bool negativesAllowed = spinLowerBound(min) < 0;
    // Each early return reads Min: with min -2.5 and max 7.9 the bounds are -2 and 7, and "" or
    // "-" reads -2.
    reading.value = spinLowerBound(min);
    if (t.isEmpty())
        return reading;
    int start = 0;
    bool negative = false;
    if (t.at(0) == QLatin1Char('-')) {
        if (!negativesAllowed) {
            reading.kind = SpinTextReading::Refused;
            return reading;
        }
        negative = true;
        start = 1;
        if (t.size() == 1)
            return reading; // a lone "-": still empty
    }
    std::int64_t value = 0;
    bool tooLong = false;
    for (int i = start; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            reading.kind = SpinTextReading::Refused;
            return reading;
        }
        // At most 18 digits are summed, which stays below the int64 maximum; later digits are
        // still checked, then only set tooLong.
        if (i - start >= 18) {
            tooLong = true;
            continue;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    if (negative)
        value = -value;
    const std::int64_t upper = spinUpperBound(max);
    // With those limits "12" is Capped at 7, while "-5" stays a Number below Min.
    if ((tooLong && !negative) || value > upper) {
        reading.kind = SpinTextReading::Capped;
        reading.value = upper;
        return reading;
    }
    // An overlong negative reads kLowest, which any clamp raises to Min.
    if (tooLong) {
        reading.kind = SpinTextReading::Number;
        reading.value = kLowest;
        return reading;
    }
    reading.kind = SpinTextReading::Number;
    reading.value = value;
    return reading;
}
