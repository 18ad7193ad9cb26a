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
    Byte at(std::uint64_t address) const;
    Byte &ref(std::uint64_t address);

    Byte m_fill;
    std::map<std::uint64_t, TAnsiCharArray> m_pages;
};

} // namespace testdevice
