// The merge rules and the step table of the single-parameter write.

#include "jobs/job_write_param.h"

#include <gtest/gtest.h>

TEST(WriteParamRules, MergeTable)
{
    const struct {
        int protocol;
        Word number, sign, current, value;
        bool refuse;
        Word written;
    } cases[] = {
        {1, 19, 1, 0x1234, 0x0005, false, 0x1235}, // low 4 bits replaced
        {1, 19, 1, 0x1234, 0x0004, true, 0x1234},
        {3, 28, 1, 0x00F0, 0x0003, false, 0x00F3},
        {2, 25, 8, 0x0000, 0x0100, false, 0x0100}, // bit 8 taken from the value
        {2, 25, 8, 0x0100, 0x0100, true, 0x0100},
        {1, 31, 11, 0x0FFF, 0x0000, false, 0x07FF},
        {1, 37, 3, 0x1111, 0x2222, false, 0x2222}, // other signs: written as asked
        {1, 47, 2, 0x0003, 0x0000, true, 0x0003},   // bit 2 clear in both
        {1, 47, 0, 0x0003, 0x0000, false, 0x0002},
        {3, 127, 4, 0x0010, 0x0010, true, 0x0010},
        {3, 67, 1, 0xFFFF, 0x0008, false, 0xFFE8}, // play mode: bits 3-4 from the value
        {3, 67, 1, 0x0018, 0x0018, true, 0x0018},
        {1, 6, 0, 50, 50, true, 50},                // any other number: equal is refused
        {1, 6, 0, 50, 51, false, 51},
        {1, 47, 20, 1, 1, true, 1},                 // a sign past the word's bits compares whole words
    };
    for (const auto &c : cases) {
        const TParamMerge m = MergeParamValue(c.protocol, c.number, c.sign, c.current, c.value);
        EXPECT_EQ(m.refuse, c.refuse) << c.protocol << "/" << c.number << "/" << c.sign;
        if (!c.refuse) {
            EXPECT_EQ(m.written, c.written) << c.protocol << "/" << c.number << "/" << c.sign;
        }
    }
}

TEST(WriteParamRules, PlayOrPauseOfAFile)
{
    // The same file while it plays (state bits 13-14 = 01) pauses it.
    TParamMerge m = MergeParamValue(3, 67, 5, 0x2000 | 0x0040 | 0x0008, 0x0040);
    EXPECT_EQ(m.prefix(), "Pause ");
    EXPECT_EQ(m.written, Word(0x0043 | 0x2008));
    m = MergeParamValue(3, 67, 5, 0x2000 | 0x0040, 0x0060 | 0x0007);
    EXPECT_EQ(m.prefix(), "Play ");
    EXPECT_EQ(m.written, Word(0x0067 | 0x2000));
    EXPECT_FALSE(m.refuse);
}

TEST(WriteParamRules, StepsByFamilyAndNumber)
{
    auto steps = [](bool compare, bool readAll, bool readBack, bool request, bool report) {
        return TWriteParamSteps{compare, readAll, readBack, request, report};
    };
    EXPECT_EQ(WriteParamSteps(0, 45), steps(false, false, false, false, false));
    EXPECT_EQ(WriteParamSteps(0, 43), steps(false, true, false, false, false));
    EXPECT_EQ(WriteParamSteps(0, 33), steps(false, true, false, true, true));
    EXPECT_EQ(WriteParamSteps(1, 72), steps(false, false, true, false, true));
    EXPECT_EQ(WriteParamSteps(2, 59), steps(false, false, false, true, true));
    EXPECT_EQ(WriteParamSteps(1, 169), steps(true, false, false, true, true));
    EXPECT_EQ(WriteParamSteps(1, 6), steps(false, false, false, false, true));
    EXPECT_EQ(WriteParamSteps(3, 74), steps(false, false, false, false, false));
    EXPECT_EQ(WriteParamSteps(3, 57), steps(false, false, false, true, true));
    EXPECT_EQ(WriteParamSteps(3, 138), steps(true, false, false, true, true));
}
