#pragma once

// A 32-bit address space held in 4 KiB pages, made on first write; bytes never
// written read as the fill value (0xFF for flash, 0 for RAM).

#include "model/types.h"

#include <cstdint>
#include <map>

namespace testdevice {

class SparseMemory
{
public:
    explicit SparseMemory(Byte fill) : m_fill(fill) {}

    TAnsiCharArray read(std::uint32_t address, std::size_t length) const;
    void write(std::uint32_t address, const TAnsiCharArray &bytes);
    // Bitwise AND into what is stored: how NOR flash programs.
    void andWrite(std::uint32_t address, const TAnsiCharArray &bytes);
    void fill(std::uint32_t address, std::size_t length, Byte value);
    // True when every byte of the range equals the value.
    bool holds(std::uint32_t address, std::size_t length, Byte value) const;
    void clear() { m_pages.clear(); }
    Byte fillValue() const { return m_fill; }

private:
    static constexpr std::uint32_t PageSize = 4096;
    // The page that holds an address, made when asked to; null when absent
    // and not made.
    Byte *page(std::uint64_t address, bool make);
    const Byte *page(std::uint64_t address) const;
    // Calls fn(page offset, range offset, count) for each piece of the range
    // that lies in one page, in address order; stops when fn answers false.
    template <typename Fn>
    static bool eachPiece(std::uint32_t address, std::size_t length, Fn fn);

    Byte m_fill;
    std::map<std::uint64_t, TAnsiCharArray> m_pages;
};

} // namespace testdevice
