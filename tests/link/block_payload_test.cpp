/*
 * Checks the block-write payload builders. Each writes a little-endian 32-bit address, a 32-bit
 * count and that many data bytes, and returns the total length; a count beyond the data or the
 * frame empties the output and returns 0.
 */
#include "link/block_payload.h"

#include <gtest/gtest.h>

TEST(BlockPayload, AddressCountAndData)
{
    TAnsiCharArray payload;
    const TAnsiCharArray data{0xAA, 0xBB, 0xCC, 0xDD};
    EXPECT_EQ(BuildRamWritePayload(4096, data, 3, payload), 11);
    EXPECT_EQ(payload, (TAnsiCharArray{0x00, 0x10, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xAA,
                                       0xBB, 0xCC}));

    EXPECT_EQ(BuildFlashWritePayload(0x12345678, data, 0, payload), 8);
    EXPECT_EQ(payload, (TAnsiCharArray{0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0}));
}

TEST(BlockPayload, RefusesCountsBeyondTheDataOrTheFrame)
{
    TAnsiCharArray payload{1, 2};
    EXPECT_EQ(BuildFlashWritePayload(0, TAnsiCharArray(3), 4, payload), 0);
    EXPECT_TRUE(payload.empty());
    EXPECT_EQ(BuildRamWritePayload(0, TAnsiCharArray(5000), 4089, payload), 0);
    // An 8-byte header plus 4088 data bytes fill exactly 4096, the largest accepted; one byte more
    // is refused even though the data is long enough.
    EXPECT_EQ(BuildRamWritePayload(0, TAnsiCharArray(5000), 4088, payload), 4096);
}
