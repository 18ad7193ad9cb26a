/*
 * Checks columnTops, which stacks the shown parts of a column from its top with a gap between them
 * and leaves hidden parts at their own top.
 */
#include "ui/common/column_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnRules, ShownPartsFollowTheNearestShownAboveHiddenOnesStay)
{
    // With top 5 and gap 5, the second part lands at 5 + 30 + 5 = 40, right under the first part's
    // height.
    const struct {
        const char *what;
        std::vector<ColumnPart> parts;
        int gap;
        std::vector<int> tops;
    } cases[] = {
        {"all shown, panels", {{0, 30, true}, {40, 20, true}, {90, 10, true}}, 0, {5, 35, 55}},
        {"groups 5 apart", {{0, 30, true}, {40, 20, true}}, 5, {5, 40}},
        {"a hidden part keeps its place and is skipped",
         {{0, 30, true}, {40, 20, false}, {90, 10, true}}, 0, {5, 40, 35}},
        {"the first shown part takes the column's top",
         {{0, 30, false}, {40, 20, false}, {90, 10, true}}, 0, {0, 40, 5}},
        {"nothing shown", {{7, 30, false}}, 0, {7}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnTops(c.parts, 5, c.gap), c.tops) << c.what;
}

} // namespace
