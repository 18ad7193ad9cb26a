/*
 * Checks ModeIndex against a table of device mode numbers: in the cases, 0 to 12 keep their
 * number, 16 and 23 land on rows 13 and 20, and 13 to 15, 24 and 0xFFFF are not found.
 */
#include "model/mode_index.h"

#include <gtest/gtest.h>

namespace {

TEST(ModeIndex, FindsTheRowOfADeviceModeNumber)
{
    const struct
    {
        Word mode;
        bool found;
        Word row;
    } cases[] = {
        {0, true, 0}, {7, true, 7}, {8, true, 8}, {9, true, 9}, {12, true, 12},
        {13, false, 99}, {14, false, 99}, {15, false, 99}, {16, true, 13}, {23, true, 20},
        {24, false, 99}, {0xFFFF, false, 99},
    };
    for (const auto &c : cases) {
        // Row is preset to 99 so that a miss also proves ModeIndex leaves row untouched.
        Word row = 99;
        EXPECT_EQ(ModeIndex(c.mode, row), c.found) << c.mode;
        EXPECT_EQ(row, c.row) << c.mode;
    }
}

} // namespace
