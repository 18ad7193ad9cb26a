/*
 * Checks Crc32 against fixed sums. It also shows that feeding bytes one at a time through
 * Crc32Update, starting from zero, matches one whole call, and that a count beyond the data is cut
 * to its size.
 */
#include "link/crc32.h"

#include <gtest/gtest.h>

TEST(Crc32, KnownValues)
{
    struct Case { TAnsiCharArray bytes; std::uint32_t crc; };
    const Case cases[] = {
        {{'a', 'b', 'c'}, 0xCA6598D0u},
        {{}, 0u},
        {{0x00}, 0u},
    };
    for (const Case &c : cases) {
        // The non-zero seed shows that Crc32 sets its result rather than adding to the value
        // passed in, since the empty input must still come out as 0.
        std::uint32_t crc = 0xDEADBEEF;
        Crc32(c.bytes, c.bytes.size(), crc);
        EXPECT_EQ(crc, c.crc) << c.bytes.size() << " bytes";
    }
}

TEST(Crc32, UpdateAccumulatesLikeWholeAndCountIsCut)
{
    const TAnsiCharArray text{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    std::uint32_t whole = 0;
    Crc32(text, text.size(), whole);
    std::uint32_t running = 0;
    for (Byte b : text)
        Crc32Update(b, running);
    EXPECT_EQ(running, whole);
    // Differs from the zip CRC-32 of the same text (0xCBF43926).
    EXPECT_NE(whole, 0xCBF43926u);

    std::uint32_t cut = 0;
    // A count of 1000 over nine bytes is cut to the nine held, so the sum equals the whole-text
    // sum.
    Crc32(text, 1000, cut);
    EXPECT_EQ(cut, whole);
}
