#pragma once

// What the test device does with the clock (0x87), the schedule (0x88 write,
// 0x89 read) and the network settings (0xA4): it keeps what it was given in
// a corner of its RAM that no product routine reads, checks it the way a
// processor would (a malformed request gets status 1), and answers the search
// with its own settings.

#include "model/types.h"

#include <cstdint>
#include <string>

namespace testdevice {

class TestDevice;

// RAM the device keeps these in: [length LE16][bytes].
constexpr std::uint32_t ClockStore = 0x7F000000;
constexpr std::uint32_t ScheduleStore = 0x7F001000;
constexpr std::uint32_t MacStore = 0x7F002000;
constexpr std::uint32_t IpConfigStore = 0x7F003000;
// The bar code it reports, put there by a test (none writes it on a device).
constexpr std::uint32_t BarCodeStore = 0x7F004000;

// What the device reports in its search answer.
struct DeviceNetworkInfo
{
    std::string barCode = "TESTDEVICE000001";
    Byte mac[6] = {0x00, 0xFF, 0xFE, 0x01, 0x02, 0x03};
    Byte ip[4] = {192, 168, 0, 50};
    Byte mask[4] = {255, 255, 255, 0};
    Byte gateway[4] = {192, 168, 0, 1};
    Word port = 5008;
};

void installListCommands(TestDevice &device);

// The bytes last stored in one of the areas above (empty when none).
TAnsiCharArray storedBytes(const TestDevice &device, std::uint32_t store);
void storeBytes(TestDevice &device, std::uint32_t store, const TAnsiCharArray &bytes);

// The search answer's payload, status byte first.
TAnsiCharArray searchAnswer(const DeviceNetworkInfo &info);

} // namespace testdevice
