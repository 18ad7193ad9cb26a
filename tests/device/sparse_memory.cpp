#include "sparse_memory.h"

namespace testdevice {

// Addresses are taken modulo 2^32, like the device's 32-bit address field.
static std::uint64_t wrap(std::uint64_t a) { return a & 0xFFFFFFFFu; }

Byte SparseMemory::at(std::uint64_t address) const
{
    address = wrap(address);
    auto it = m_pages.find(address / PageSize);
    return it == m_pages.end() ? m_fill : it->second[address % PageSize];
}

Byte &SparseMemory::ref(std::uint64_t address)
{
    address = wrap(address);
    auto it = m_pages.find(address / PageSize);
    if (it == m_pages.end())
        it = m_pages.emplace(address / PageSize, TAnsiCharArray(PageSize, m_fill)).first;
    return it->second[address % PageSize];
}

TAnsiCharArray SparseMemory::read(std::uint32_t address, std::size_t length) const
{
    TAnsiCharArray out(length);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = at(std::uint64_t(address) + i);
    return out;
}

void SparseMemory::write(std::uint32_t address, const TAnsiCharArray &bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ref(std::uint64_t(address) + i) = bytes[i];
}

void SparseMemory::andWrite(std::uint32_t address, const TAnsiCharArray &bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ref(std::uint64_t(address) + i) &= bytes[i];
}

void SparseMemory::fill(std::uint32_t address, std::size_t length, Byte value)
{
    for (std::size_t i = 0; i < length; ++i)
        ref(std::uint64_t(address) + i) = value;
}

bool SparseMemory::holds(std::uint32_t address, std::size_t length, Byte value) const
{
    for (std::size_t i = 0; i < length; ++i)
        if (at(std::uint64_t(address) + i) != value)
            return false;
    return true;
}

} // namespace testdevice
