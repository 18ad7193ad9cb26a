// Progress totals and the bracket rule of the whole parameter-set write.

#include "jobs/job_write_all.h"
#include "jobs/job_write_all_p123.h"

#include <gtest/gtest.h>

TEST(SetupParasTotal, FollowsTheFamilyAndTheSelectedGroups)
{
    struct Case {
        int protocol;
        bool crop;
        int windows;
        Word sign;
        std::uint32_t total;
    };
    const Case cases[] = {
        {0, false, 2, 0x0000, 5 * 10 + 17},
        {0, false, 2, 0x0007, 5 * 10 + 17},                   // bits 0 to 2 have no budget of their own
        {0, false, 2, 0x0080, 5 * 10 + 17 + 8 * 10 + 8},      // picture
        {0, false, 2, 0x1008, 5 * 10 + 17 + 21 + 54},         // LED screen and audio
        {0, false, 2, 0xFFFF, 5 * 10 + 17 + 39 * 10 + 32},    // every group
        {1, true, 4, 0xFFFF, 4 * 10 + 5},
        {2, false, 2, 0xFFFF, 18 * 10 + 18},
        {3, false, 1, 0xFFFF, 4 * 10 + 5},
        {7, false, 1, 0xFFFF, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SetupParasStepTotal(c.protocol, c.crop, c.windows, c.sign, 10), c.total)
            << c.protocol << " " << std::hex << c.sign;
}

TEST(SetupParasTotal, BracketOnlyForTwoOrMoreGroupsFrom4To14)
{
    EXPECT_FALSE(SetupParasUsesBracket(0x0000));
    EXPECT_FALSE(SetupParasUsesBracket(0x000F)); // bits 0 to 3 do not count
    EXPECT_FALSE(SetupParasUsesBracket(0x8010)); // nor does bit 15
    EXPECT_TRUE(SetupParasUsesBracket(0x0210));
    EXPECT_TRUE(SetupParasUsesBracket(0xFFFF));
}

TEST(SetupParasTotal, SeparateLedListTypes)
{
    for (Word t : {0x5852, 0x5B52, 0x5C52, 0x5D52, 0x5E52, 0x6052, 0x6552})
        EXPECT_TRUE(SetupParasSeparateLedList(t)) << std::hex << t;
    EXPECT_FALSE(SetupParasSeparateLedList(0x5952));
}
