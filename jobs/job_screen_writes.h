#pragma once

// Writes of one area of a processor's settings from the edited parameter set
// staged with the request: the LED screen layout, the image windows, the crop
// of one source in one window and the EDID timing of one input. Each reads
// the device's values first and writes only what differs; after a write the
// background read-back (or a read of its own) confirms what the device made
// of it.

#include "link/communicate_thread.h"

// Special sign of a window write that covers every window of the set.
inline constexpr Word AllWindows = 0xFFFF;

bool JobLEDscreen(TJobContext &ctx);
bool JobWindowparas(TJobContext &ctx);
// Special sign: low byte the source id, high byte the window index.
bool JobCropparas(TJobContext &ctx);
// Special sign: the source id.
bool JobEDIDparas(TJobContext &ctx);
