/*
 * A wrapping counter, half-up rounding and the test of a reply's status byte.
 */
#include "link/exchange_rules.h"

#include <cmath>

namespace {
constexpr Byte ParameterCommand = 0xB0;
} // namespace

int IncWrap(int low, int high, int &counter)
{
    counter = counter + 1;
    // With low 0 and high 256, a counter of 255 becomes 1, never 0.
    if (counter >= high)
        counter = low + 1;
    return counter;
}

std::int64_t RoundHalfUp(long double value)
{
    const long double whole = std::trunc(value);
    const auto result = static_cast<std::int64_t>(whole);
    return value - whole >= 0.5L ? result + 1 : result;
}

bool StatusAccepted(Byte nCommand, Byte nStatus)
{
    return nStatus == 0 || (nCommand == ParameterCommand && nStatus == 1);
}
