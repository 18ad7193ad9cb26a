/*
 * Checks the static lookup tables: sourceTypeTable picks a table by list value and returns null
 * for unknown values, resolutionName names only indices 1 to 16, and ModeTypes skips device modes
 * 13 to 15.
 */
#include "model/tables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SourceTables, ChosenByListValueAndBoundedBySize)
{
    struct Case
    {
        int list;
        int lastId; // -1: no table
        const char *lastName;
    };
    // Lists 1 and 2 expect the same last row, so one table may serve both; 4 and -1 must give
    // null.
    const Case cases[] = {
        {0, 5, "EXT"}, {1, 6, "VGA"}, {2, 6, "VGA"}, {3, 9, "USB"}, {4, -1, ""}, {-1, -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const auto *table = sourceTypeTable(c.list);
        if (c.lastId < 0) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr);
        // Size is checked as last id plus one, so list 3 must hold exactly ten rows.
        ASSERT_EQ(static_cast<int>(table->size()), c.lastId + 1);
        EXPECT_EQ(table->back().sourcename, QString::fromLatin1(c.lastName));
    }
}

TEST(ResolutionNames, NumberedFromOneWithNoNameOutside)
{
    EXPECT_EQ(resolutionName(1), QStringLiteral("Custom"));
    EXPECT_EQ(resolutionName(16), QStringLiteral("1536*1536@60Hz"));
    EXPECT_TRUE(resolutionName(0).isEmpty());
    EXPECT_TRUE(resolutionName(17).isEmpty());
    EXPECT_TRUE(resolutionName(-1).isEmpty());
}

TEST(ModeTypes, DeviceModeNumbersThirteenToFifteenHaveNoRow)
{
    for (Word mode : {13, 14, 15}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(std::none_of(ModeTypes.begin(), ModeTypes.end(),
                                 [mode](const tag_ModeType &row) { return row.ModeNum == mode; }));
    }
    // The second block of user modes continues the numbering shown to users.
    const auto it = std::find_if(ModeTypes.begin(), ModeTypes.end(),
                                 [](const tag_ModeType &row) { return row.ModeNum == 16; });
    ASSERT_NE(it, ModeTypes.end());
    // Device mode 16 maps to user mode 9, so ModeNum and ModeNameNum differ after the gap.
    EXPECT_EQ(it->ModeNameNum, 9);
    EXPECT_EQ(it->Modename, QStringLiteral("User mode 9"));
}

} // namespace
