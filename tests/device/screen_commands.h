#pragma once

// What the test device does with the area writes of families 1 and 2 that
// the plain processor only acknowledges: the LED layout (0xB0 sub-code 80),
// a window rectangle (81), the device-wide crop (82) and an EDID timing (57)
// land in the parameters (and the EDID block in flash) under the numbers the
// device reads them back by.

#include "model/types.h"

#include <cstdint>

namespace testdevice {

class TestDevice;

// The EDID block the family 1-2 jobs read: 26 words at this flash address,
// marked AA AA; word 4 + 3s .. 6 + 3s are W, H, rate of source id s.
constexpr std::uint32_t EdidBlockFlash = 0xAA000;

// Wraps the device's 0xB0 handler; other sub-codes go to it unchanged.
void installScreenCommands(TestDevice &device);

// A marked, empty EDID block.
void presetEdidBlock(TestDevice &device);
Word edidBlockWord(const TestDevice &device, int number);

} // namespace testdevice
