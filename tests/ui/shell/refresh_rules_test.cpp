/*
 * Checks two small rules. holdsUnsavedEdits reports whether an unsaved edit of another page would
 * be dropped by a reshow. functionItemOfPage maps each page to its function item.
 */
#include "ui/shell/refresh_rules.h"

#include "ui/shell/navigation_rules.h"
#include "ui/common/shell_state.h"

#include <gtest/gtest.h>

namespace {

TEST(RefreshRules, AnUnsavedEditOfAnotherPageIsDroppedByAReshow)
{
    struct Case {
        const char *flag;
        Word family;
        bool reshow;
    };
    // A reso change on family 1 is kept, while on family 0 it holds an edit. Changed LED, window,
    // crop or timing values hold one on any family shown.
    const Case cases[] = {{"none", 1, false},     {"none", 0, false},  {"reso", 1, false},
                          {"reso", 0, true},      {"led", 1, true},    {"win", 2, true},
                          {"cut", 3, true},       {"edid", 0, true}};
    for (const Case &c : cases) {
        ShellState state;
        const std::string flag = c.flag;
        state.m_Reso_Changed = flag == "reso";
        state.m_LED_Changed = flag == "led";
        state.m_Win_Changed = flag == "win" ? 0x0004 : 0;
        state.m_Cut_Changed = flag == "cut" ? 1 : 0;
        state.m_EDID_Changed = flag == "edid" ? 2 : 0;
        EXPECT_EQ(holdsUnsavedEdits(state, c.family), c.reshow) << c.flag << " family " << c.family;
    }
}

TEST(NavigationRules, EachPageBelongsToOneFunctionItem)
{
    for (const FunctionItem &f : FunctionItems)
        EXPECT_EQ(functionItemOfPage(QLatin1String(f.page)), f.item);
    // A page no item lists, and the empty name, both give -1.
    EXPECT_EQ(functionItemOfPage(QStringLiteral("rztbsht_Source")), -1);
    EXPECT_EQ(functionItemOfPage(QString()), -1);
}

} // namespace
