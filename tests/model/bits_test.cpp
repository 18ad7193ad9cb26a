/*
 * Checks the word and byte bit helpers at and past their edges. Reads and MaskBit treat any
 * negative position as bit 0 and any position at or above the width as clear. SetBitWord and
 * SetBitByte leave the value unchanged for both kinds of out-of-range position. LowestSetBit
 * returns 16 for zero, and CountSetBits counts the ones over the whole word.
 */
#include "model/bits.h"

#include <gtest/gtest.h>

namespace {

struct BitCase
{
    Word value;
    int n;
    bool set;
};

TEST(Bits, BitIsSetAtTheEdgesOfTheWord)
{
    // -2147483647 - 1 keeps the lowest int value an int; like the other negative positions, it
    // reads bit 0 of 0xFFFF.
    const BitCase cases[] = {
        {0x0800, 11, true},  {0x0800, 10, false}, {0x8000, 15, true},  {0x7FFF, 15, false},
        {0xFFFF, 16, false}, {0xFFFF, 31, false}, {0xFFFF, 32, false}, {0xFFFF, 1000, false},
        {1, 0, true},        {1, -3, true},       {0xFFFE, -1, false}, {0xFFFF, -2147483647 - 1, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BitIsSet(c.value, c.n), c.set) << std::hex << c.value << " bit " << std::dec << c.n;
}

TEST(Bits, BitIsSetByteAtTheEdgesOfTheByte)
{
    EXPECT_TRUE(BitIsSetByte(0x80, 7));
    EXPECT_FALSE(BitIsSetByte(0x7F, 7));
    EXPECT_FALSE(BitIsSetByte(0xFF, 8));
    EXPECT_FALSE(BitIsSetByte(0xFF, 31));
    EXPECT_FALSE(BitIsSetByte(0xFF, 64));
    EXPECT_TRUE(BitIsSetByte(0x01, -5));
    EXPECT_FALSE(BitIsSetByte(0xFE, 0));
}

TEST(Bits, MaskBitKeepsOnlyTheChosenBit)
{
    EXPECT_EQ(MaskBit(0xFFFF, 15), 0x8000);
    EXPECT_EQ(MaskBit(0x00F0, 4), 0x0010);
    EXPECT_EQ(MaskBit(0x00F0, 3), 0);
    EXPECT_EQ(MaskBit(0xFFFF, 0), 1);
    EXPECT_EQ(MaskBit(0xFFFF, -7), 1);
    EXPECT_EQ(MaskBit(0xFFFF, 16), 0);
    EXPECT_EQ(MaskBit(0xFFFF, 40), 0);
}

TEST(Bits, SetBitWordChangesOnlyBitsInsideTheWord)
{
    struct Case
    {
        Word before;
        int n;
        bool on;
        Word after;
    };
    // The last two rows show that setting a bit that is already set keeps the word, and clearing
    // it removes only that bit: 0x0010 with bit 4 off gives 0.
    const Case cases[] = {
        {0x0000, 0, true, 0x0001},  {0x0000, 15, true, 0x8000}, {0xFFFF, 15, false, 0x7FFF},
        {0xFFFF, 0, false, 0xFFFE}, {0x1234, 16, true, 0x1234}, {0x1234, 16, false, 0x1234},
        {0x1234, 44, true, 0x1234}, {0x1234, -1, true, 0x1234}, {0x1234, -20, false, 0x1234},
        {0x0010, 4, true, 0x0010},  {0x0010, 4, false, 0x0000},
    };
    for (const auto &c : cases) {
        Word v = c.before;
        SetBitWord(v, c.n, c.on);
        EXPECT_EQ(v, c.after) << std::hex << c.before << " bit " << std::dec << c.n << " on " << c.on;
    }
}

TEST(Bits, SetBitByteChangesOnlyBitsInsideTheByte)
{
    Byte v = 0x00;
    SetBitByte(v, 7, true);
    EXPECT_EQ(v, 0x80);
    SetBitByte(v, 8, true);
    EXPECT_EQ(v, 0x80);
    SetBitByte(v, -1, true);
    EXPECT_EQ(v, 0x80);
    SetBitByte(v, 7, false);
    EXPECT_EQ(v, 0x00);
    v = 0xFF;
    SetBitByte(v, 8, false);
    SetBitByte(v, 33, false);
    EXPECT_EQ(v, 0xFF);
}

TEST(Bits, LowestSetBitAndCount)
{
    // 6 is binary 110, so its lowest one is bit 1; 0x8421 has one bit in each hex digit, four in
    // all.
    EXPECT_EQ(LowestSetBit(0), 16);
    EXPECT_EQ(LowestSetBit(6), 1);
    EXPECT_EQ(LowestSetBit(1), 0);
    EXPECT_EQ(LowestSetBit(0x8000), 15);
    EXPECT_EQ(CountSetBits(0), 0);
    EXPECT_EQ(CountSetBits(0xFFFF), 16);
    EXPECT_EQ(CountSetBits(0x8421), 4);
}

} // namespace
