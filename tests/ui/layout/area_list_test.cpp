/*
 * Tests AreaList, which holds one area per window id in bottom-to-top order and keeps a selection
 * index. It checks duplicate ids, moves to the front and back with their effect on the selection,
 * removal and clearing, and hit testing from the top. listOf builds overlapping areas and order
 * reads back the ids in list order.
 */
#include "ui/layout/area_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Areas of windows ids, bottom first, each 100 x 100 one step further right.
AreaList listOf(std::initializer_list<int> ids)
{
    AreaList list;
    int x = 0;
    for (int id : ids) {
        // findOrAppend returns the entry and whether it was added; the x step of 50 is half the
        // width, so neighbours overlap: ids {0, 1} give 0 at x 0-100 and 1 at 50-150.
        list.findOrAppend(id).first->showrect = TRect{x, 0, x + 100, 100};
        x += 50;
    }
    return list;
}

std::vector<int> order(const AreaList &list)
{
    std::vector<int> ids;
    for (const areainputrect &a : list)
        ids.push_back(a.id);
    return ids;
}

} // namespace

// A repeated id returns the same entry with added false and no second entry, and idAt gives -1 for
// any index outside 0..count-1.
TEST(AreaList, OneEntryPerWindowId)
{
    AreaList list;
    auto [first, added] = list.findOrAppend(2);
    EXPECT_TRUE(added);
    first->backcolor = 0x123456;
    auto [again, addedAgain] = list.findOrAppend(2);
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(again->backcolor, 0x123456u);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.idAt(0), 2);
    EXPECT_EQ(list.idAt(1), -1);
    EXPECT_EQ(list.idAt(-1), -1);
}

// After a move the selection is the moved entry's new index (3 at the front, 0 at the back); where
// nothing moves, the index 1 chosen before stays.
TEST(AreaList, FrontAndBackMoveAndSelect)
{
    struct Case {
        const char *name;
        bool front;
        int id;
        bool moved;
        std::vector<int> order;
        int selected;
    };
    const Case cases[] = {
        {"front from the bottom", true, 0, true, {1, 2, 3, 0}, 3},
        {"front from the middle", true, 1, true, {0, 2, 3, 1}, 3},
        {"front of the top leaves all", true, 3, false, {0, 1, 2, 3}, 1},
        {"front of a missing id", true, 7, false, {0, 1, 2, 3}, 1},
        {"back from the top", false, 3, true, {3, 0, 1, 2}, 0},
        {"back of the bottom leaves all", false, 0, false, {0, 1, 2, 3}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AreaList list = listOf({0, 1, 2, 3});
        list.select(1);
        EXPECT_EQ(c.front ? list.toFront(c.id) : list.toBack(c.id), c.moved);
        EXPECT_EQ(order(list), c.order);
        EXPECT_EQ(list.selected(), c.selected);
    }
}

TEST(AreaList, RemovalKeepsOrderAndNeverLeavesAStaleSelection)
{
    AreaList list = listOf({0, 1, 2, 3});
    list.select(3);
    // Removing an id that is not there returns false and leaves the selection alone.
    EXPECT_FALSE(list.remove(5));
    EXPECT_EQ(list.selected(), 3);
    EXPECT_TRUE(list.remove(1));
    EXPECT_EQ(order(list), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(list.selected(), -1);

    // select ignores an index at or past count and leaves -1.
    list.select(3); // past the end now
    EXPECT_EQ(list.selected(), -1);
    list.select(2);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selected(), -1);
}

TEST(AreaList, HitTestRunsFromTheTop)
{
    // 0 spans x 0-99, 1 spans 50-149, 2 spans 100-199.
    const AreaList list = listOf({0, 1, 2});
    EXPECT_EQ(list.hitTest(10, 10), 0);
    // x 60 lies in both 0 and 1; 1 is higher in the list and wins.
    EXPECT_EQ(list.hitTest(60, 10), 1);
    EXPECT_EQ(list.hitTest(120, 99), 2);
    EXPECT_EQ(list.hitTest(120, 100), -1); // bottom edge is outside
    EXPECT_EQ(list.hitTest(200, 10), -1);
}
