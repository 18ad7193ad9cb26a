#include "geometry_commands.h"

#include "test_device.h"

#include "model/param_number_tables.h"

#include <array>

namespace testdevice {

namespace {

constexpr std::uint32_t RamParameters = 0x10000000;

Word le16(const TAnsiCharArray &b, std::size_t at)
{
    return static_cast<Word>(b[at] | (b[at + 1] << 8));
}

void store(TestDevice &device, Word number, Word value)
{
    device.writeRam(RamParameters + 2u * number, {Byte(value & 0xFF), Byte(value >> 8)});
}

// Family 0: [sub-code][four words]; the numbers that take the words, in
// the order the record carries them.
bool storeFamilyZero(TestDevice &device, const TAnsiCharArray &p)
{
    std::array<int, 4> numbers{};
    switch (p[0]) {
    case 69: numbers = {39, 40, 41, -1}; break; // LED W, H, rate
    case 80: numbers = {0, 1, 2, 3}; break;     // image 1 W, H, X, Y
    case 81: numbers = {19, 20, 21, 22}; break; // image 2 W, H, X, Y
    case 82: numbers = {26, 27, 24, 25}; break; // crop W, H, X, Y (kept as X, Y, W, H)
    case 83: numbers = {14, 15, 16, -1}; break; // output L, V, rate
    default: return false;
    }
    for (std::size_t k = 0; k < numbers.size(); ++k)
        if (numbers[k] >= 0)
            store(device, Word(numbers[k]), le16(p, 1 + 2 * k));
    return true;
}

// Families 1-2: [81][window + 1][W][H][X][Y] and [82][source][W][H][X][Y].
bool storeFamilyOneTwo(TestDevice &device, const TAnsiCharArray &p)
{
    const Word W = le16(p, 2), H = le16(p, 4), X = le16(p, 6), Y = le16(p, 8);
    if (p[0] == 81 && p[1] >= 1 && p[1] <= ParamWindowCount) {
        const auto &row = WindowParamNumbers[p[1] - 1];
        store(device, row[WinCol_W], W);
        store(device, row[WinCol_H], H);
        store(device, row[WinCol_X], X);
        store(device, row[WinCol_Y], Y);
        return true;
    }
    if (p[0] == 82 && p[1] < CropSourceCount) {
        const auto &row = CropParamNumbers[0][p[1]];
        store(device, row[CropK_X], X);
        store(device, row[CropK_Y], Y);
        store(device, row[CropK_W], W);
        store(device, row[CropK_H], H);
        return true;
    }
    return false;
}

} // namespace

void installGeometryWrites(TestDevice &device)
{
    TestDevice::Handler before = device.handler(0xB0);
    device.setHandler(0xB0, [before](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        const TAnsiCharArray &p = r.payload;
        if ((p.size() == 9 && storeFamilyZero(d, p)) || (p.size() == 10 && storeFamilyOneTwo(d, p)))
            return TAnsiCharArray{0};
        return before ? before(d, r) : std::nullopt;
    });
}

} // namespace testdevice
