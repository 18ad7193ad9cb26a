#include "ui/common/list_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ListRules, TheItemAListChoosesAfterItIsFilledAgain)
{
    const struct {
        int former, count, held, reselected;
    } cases[] = {
        {1, 3, 1, 1},   // still there
        {2, 2, 1, 0},   // past the end: the last, resp. the first
        {4, 3, 2, 0},
        {-1, 3, 0, 0},  // no selection (65535 for the reselection)
        {0, 0, -1, -1}, // an empty list selects nothing
        {-1, 0, -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(heldItem(c.former, c.count), c.held) << c.former << ' ' << c.count;
        EXPECT_EQ(reselectedItem(c.former, c.count), c.reselected) << c.former << ' ' << c.count;
    }
}

} // namespace
