/*
 * Builds the 256-entry lookup table at compile time and folds bytes into a register the caller
 * holds, so one CRC can run over several buffers by calling Crc32Update after Crc32.
 */
#include "link/crc32.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i;
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : (r >> 1);
        table[i] = r;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Crc32Table = makeTable();
} // namespace

void Crc32Update(Byte value, std::uint32_t &crc)
{
    crc = Crc32Table[(crc ^ value) & 0xFF] ^ (crc >> 8);
}

void Crc32(const Byte *data, std::size_t count, std::uint32_t &crc)
{
    crc = 0;
    // A null buffer leaves the register at 0, whatever count says.
    if (data == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i)
        Crc32Update(data[i], crc);
}

void Crc32(const TAnsiCharArray &data, std::size_t count, std::uint32_t &crc)
{
    Crc32(data.data(), std::min(count, data.size()), crc);
}
