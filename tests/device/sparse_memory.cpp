/*
 * Holds a byte-addressed 32-bit space as a map from page index to 4096-byte arrays. A page is made
 * only when a write, AND or fill touches it. Every operation walks its range through eachPiece,
 * which cuts the range at page boundaries and wraps past 0xFFFFFFFF to address 0. Reads and checks
 * of absent pages see the fill value without making the page.
 */
#include "sparse_memory.h"

#include <algorithm>
#include <cstring>

namespace testdevice {

// Addresses are taken modulo 2^32, like the device's 32-bit address field.
static std::uint64_t wrap(std::uint64_t a) { return a & 0xFFFFFFFFu; }

template <typename Fn>
bool SparseMemory::eachPiece(std::uint32_t address, std::size_t length, Fn fn)
{
    std::size_t done = 0;
    while (done < length) {
        // Wrapping example: address 0xFFFFFFFE, length 4 gives 2 bytes at offset 4094, then 2
        // bytes at address 0.
        const std::uint64_t at = wrap(std::uint64_t(address) + done);
        const std::size_t inPage = static_cast<std::size_t>(at % PageSize);
        // Address 0x1FFE, length 10: 2 bytes end page 1, then 8 start page 2.
        const std::size_t count = std::min<std::size_t>(PageSize - inPage, length - done);
        if (!fn(at, inPage, done, count))
            return false;
        done += count;
    }
    return true;
}

Byte *SparseMemory::page(std::uint64_t address, bool make)
{
    auto it = m_pages.find(address / PageSize);
    if (it == m_pages.end()) {
        if (!make)
            return nullptr;
        // New pages start as the fill value, so the untouched rest of the page still reads as
        // never written.
        it = m_pages.emplace(address / PageSize, TAnsiCharArray(PageSize, m_fill)).first;
    }
    return it->second.data();
}

const Byte *SparseMemory::page(std::uint64_t address) const
{
    const auto it = m_pages.find(address / PageSize);
    return it == m_pages.end() ? nullptr : it->second.data();
}

TAnsiCharArray SparseMemory::read(std::uint32_t address, std::size_t length) const
{
    // Starts as the fill value, so pieces in absent pages need no copy.
    TAnsiCharArray out(length, m_fill);
    eachPiece(address, length, [&](std::uint64_t at, std::size_t inPage, std::size_t done, std::size_t count) {
        if (const Byte *p = page(at))
            std::memcpy(out.data() + done, p + inPage, count);
        return true;
    });
    return out;
}

void SparseMemory::write(std::uint32_t address, const TAnsiCharArray &bytes)
{
    eachPiece(address, bytes.size(), [&](std::uint64_t at, std::size_t inPage, std::size_t done, std::size_t count) {
        std::memcpy(page(at, true) + inPage, bytes.data() + done, count);
        return true;
    });
}

void SparseMemory::andWrite(std::uint32_t address, const TAnsiCharArray &bytes)
{
    eachPiece(address, bytes.size(), [&](std::uint64_t at, std::size_t inPage, std::size_t done, std::size_t count) {
        // An absent page is made first, so the bytes are ANDed into the fill; with flash's 0xFF
        // the result equals the bytes.
        Byte *p = page(at, true) + inPage;
        for (std::size_t i = 0; i < count; ++i)
            p[i] &= bytes[done + i];
        return true;
    });
}

void SparseMemory::fill(std::uint32_t address, std::size_t length, Byte value)
{
    eachPiece(address, length, [&](std::uint64_t at, std::size_t inPage, std::size_t, std::size_t count) {
        std::memset(page(at, true) + inPage, value, count);
        return true;
    });
}

bool SparseMemory::holds(std::uint32_t address, std::size_t length, Byte value) const
{
    return eachPiece(address, length, [&](std::uint64_t at, std::size_t inPage, std::size_t, std::size_t count) {
        const Byte *p = page(at);
        // An absent page holds only the fill, so it matches only when value equals it. The first
        // false stops eachPiece, and a zero length answers true.
        if (!p)
            return m_fill == value;
        return std::all_of(p + inPage, p + inPage + count, [value](Byte b) { return b == value; });
    });
}

} // namespace testdevice
