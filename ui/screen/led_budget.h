#pragma once

// The pixel-clock budget and the small arithmetic the LED screen rules share.
//
// Every limit is computed in signed 64 bits, so nothing wraps: a term that
// cannot bound (a zero divisor from a damaged capability record, or a clock
// term smaller than the blanking it must leave room for) is NoBound, which
// the minimum of a limit's terms simply passes over.

#include "model/types.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

struct tag_KSMRange;

using Bound = std::int64_t;
inline constexpr Bound NoBound = std::numeric_limits<Bound>::max();

// Tallest picture of width w that a pixel clock of pc MHz carries at f Hz:
// pc * 1,000,000 div (w + HTotal) div f - VTotal.
Bound budgetH(std::int64_t w, Word pc, Word f, const tag_KSMRange &range);
// Widest picture of height h: pc * 1,000,000 div (h + VTotal) div f - HTotal.
Bound budgetW(std::int64_t h, Word pc, Word f, const tag_KSMRange &range);

// The common step of two increments: their least common multiple, exact
// (a step above 65535 is kept whole, not cut to 16 bits, which would round
// sizes to a step that is no multiple of either). An increment below 1 from a
// damaged record counts as 1.
std::int64_t commonStep(std::int64_t a, std::int64_t b);

// x rounded down to a multiple of step (a step below 1 counts as 1); NoBound
// stays NoBound.
Bound floorTo(Bound x, std::int64_t step);

// k times a bound; NoBound stays NoBound.
Bound scaled(Bound x, std::int64_t k);

// area div divisor, or NoBound when the divisor is not positive.
Bound areaOver(std::int64_t area, std::int64_t divisor);

// The smallest of the terms (NoBound when every term is NoBound).
Bound minOf(std::initializer_list<Bound> terms);
