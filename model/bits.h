#pragma once

// Bit n of the 16-bit and 8-bit words that carry function flags, capability masks
// and device registers. n counts from 0. A bit number outside the word never
// shifts past the width: it reads as "not set" and writing it changes nothing,
// because the numbers often come from the catalogue or from a device.

#include "model/types.h"

#include <bit>

// Bit n of value; a number below 0 tests bit 0.
constexpr bool BitIsSet(Word value, int n)
{
    if (n <= 0)
        return (value & 1u) != 0;
    if (n > 15)
        return false;
    return ((value >> n) & 1u) != 0;
}

constexpr bool BitIsSetByte(Byte value, int n)
{
    if (n <= 0)
        return (value & 1u) != 0;
    if (n > 7)
        return false;
    return ((value >> n) & 1u) != 0;
}

// value AND (1 << n); n < 1 uses the mask 1, a bit past bit 15 masks nothing.
constexpr Word MaskBit(Word value, int n)
{
    if (n < 1)
        return static_cast<Word>(value & 1u);
    if (n > 15)
        return 0;
    return static_cast<Word>(value & (1u << n));
}

constexpr void SetBitWord(Word &value, int n, bool on)
{
    if (n < 0 || n > 15)
        return;
    const Word mask = static_cast<Word>(1u << n);
    value = on ? static_cast<Word>(value | mask) : static_cast<Word>(value & ~mask);
}

constexpr void SetBitByte(Byte &value, int n, bool on)
{
    if (n < 0 || n > 7)
        return;
    const Byte mask = static_cast<Byte>(1u << n);
    value = on ? static_cast<Byte>(value | mask) : static_cast<Byte>(value & ~mask);
}

// Number of the lowest set bit, 0 to 15; 16 when no bit is set.
constexpr Word LowestSetBit(Word value)
{
    return static_cast<Word>(std::countr_zero(value));
}

constexpr Word CountSetBits(Word value)
{
    return static_cast<Word>(std::popcount(value));
}
