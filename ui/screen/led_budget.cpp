#include "ui/screen/led_budget.h"

#include "model/model_range.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::int64_t PixelsPerMHz = 1000000;

// One axis of the budget: the clock per frame line (or column) of the other
// axis, less this axis's blanking. A divisor of 0 or a clock term under the
// blanking leaves the term without a bound instead of wrapping round.
Bound budget(std::int64_t other, std::int64_t otherBlank, std::int64_t ownBlank, Word pc, Word f)
{
    const std::int64_t perLine = other + otherBlank;
    if (perLine <= 0 || f == 0)
        return NoBound;
    const std::int64_t clock = std::int64_t(pc) * PixelsPerMHz / perLine / f;
    if (clock < ownBlank)
        return NoBound;
    return clock - ownBlank;
}

} // namespace

Bound budgetH(std::int64_t w, Word pc, Word f, const tag_KSMRange &range)
{
    return budget(w, range.Range_LED_HTotal, range.Range_LED_VTotal, pc, f);
}

Bound budgetW(std::int64_t h, Word pc, Word f, const tag_KSMRange &range)
{
    return budget(h, range.Range_LED_VTotal, range.Range_LED_HTotal, pc, f);
}

std::int64_t commonStep(std::int64_t a, std::int64_t b)
{
    // The increments come from the catalogue (16 bits, times at most 4); held
    // to 31 bits each, their multiple always fits 64 bits.
    const auto increment = [](std::int64_t v) {
        return std::clamp<std::int64_t>(v, 1, std::numeric_limits<std::int32_t>::max());
    };
    return std::lcm(increment(a), increment(b));
}

Bound floorTo(Bound x, std::int64_t step)
{
    if (x == NoBound)
        return x;
    if (step < 1)
        step = 1;
    return x / step * step;
}

Bound scaled(Bound x, std::int64_t k)
{
    return x == NoBound ? x : x * k;
}

Bound areaOver(std::int64_t area, std::int64_t divisor)
{
    return divisor <= 0 ? NoBound : area / divisor;
}

Bound minOf(std::initializer_list<Bound> terms)
{
    Bound result = NoBound;
    for (const Bound t : terms)
        result = std::min(result, t);
    return result;
}
