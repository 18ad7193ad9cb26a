#pragma once

// Small rules of the exchange: frame numbering, rounding of progress, and the
// status bytes a device may answer with.

#include "model/types.h"

#include <cstdint>

// counter := counter + 1, or low + 1 once it reaches high; returns it.
int IncWrap(int low, int high, int &counter);
// Integer part, plus 1 when the fraction is one half or more.
std::int64_t RoundHalfUp(long double value);

// Reply status bytes that count as accepted: 0, and 1 for the 0xB0 family.
bool StatusAccepted(Byte nCommand, Byte nStatus);
