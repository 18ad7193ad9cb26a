#pragma once

// Three short jobs that each send one device command after the common
// opening: the VGA input's DDC data (families 0 to 2), the test pattern of
// one image window (families 1 and 2; the window is made the selected one
// first) and the device clock set from the computer's.

#include "link/communicate_thread.h"

// Number of the selected-window parameter, which is also the test-pattern
// sub-code the windows stage.
inline constexpr Byte SelectWindowParam = 62;

bool JobVGADDC(TJobContext &ctx);
bool JobTestpattern(TJobContext &ctx);
bool JobTiming(TJobContext &ctx);
