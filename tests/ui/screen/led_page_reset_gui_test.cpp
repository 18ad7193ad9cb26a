/*
 * Builds LedScreenPage on a RecordingShell with no model loaded. resetAtShow must return the
 * sheet, the splice list, the refresh and setup controls and the group heights to their design
 * state, without running handlers or calling the shell. Show_SplicLimit must write the vertical
 * splice limits of the capability record into the tip and range labels.
 */
#include "ui/screen/led_page.h"

#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/spin_edit.h"
#include "ui/support/recording_shell.h"
#include "ui/support/widget_access.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(LedScreenPage, TheShowTimeResetStartsFromTheDesign)
{
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    RecordingShell shell;
    LedScreenPage page(shell);
    widgets(page).rzpgcntrl_LED->setCurrentWidget(widgets(page).rztbsht_LED_M);
    widgets(page).cbb_Splic_mode->setCurrentIndex(2);
    int handlerRuns = 0;
    // Counting handler runs shows that the reset moves the list back to item 0 without emitting
    // its change signal.
    QObject::connect(widgets(page).cbb_Splic_mode, &QComboBox::currentIndexChanged, [&] { ++handlerRuns; });

    page.resetAtShow();
    EXPECT_EQ(widgets(page).rzpgcntrl_LED->currentWidget(), widgets(page).rztbsht_LED_H);
    EXPECT_EQ(widgets(page).cbb_Splic_mode->currentIndex(), 0);
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_TRUE(widgets(page).lbl_LED_Freq->isHidden());
    EXPECT_TRUE(widgets(page).cbb_LED_Freq->isHidden());
    EXPECT_TRUE(widgets(page).rzbtbtn_LED_Setup->isHidden());
    EXPECT_FALSE(widgets(page).rzpnl_LED_Setup->isHidden());
    // The group ends 11 px below the height edit, the panel 5 px below OUT4.
    EXPECT_EQ(widgets(page).rzgrpbx_LEDscreen->height(),
              widgets(page).RzSpinEditEx_LED_H->geometry().bottom() + 1 + 11);
    EXPECT_EQ(widgets(page).rzpnl_LED_Screen->height(),
              widgets(page).rzgrpbx_LED_Output[3]->geometry().bottom() + 1 + 5);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

TEST(LedScreenPage, SpliceLimitsFollowTheCapabilityRecord)
{
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    RecordingShell shell;
    ResetModelRange(shell.sessionState);
    shell.sessionState.CurrentModelRange.Splic_Vertical_Area_Max = 260;
    shell.sessionState.CurrentModelRange.Splic_Vertical_W_Max = 4000;
    shell.sessionState.CurrentModelRange.Splic_Vertical_H_Max = 3840;
    LedScreenPage page(shell);
    page.Show_SplicLimit();
    auto *tip = page.findChild<QLabel *>(QStringLiteral("lbl_Splic_Out_Vertical_Tip"));
    auto *range = page.findChild<QLabel *>(QStringLiteral("lbl_Splic_Out_Vertical_Range"));
    ASSERT_TRUE(tip && range);
    // The stored area 260 is shown as 2600K dots, while the width and height appear as stored.
    EXPECT_EQ(tip->text(), QStringLiteral("Maximum pixel: 2600K dots"));
    EXPECT_EQ(range->text(), QStringLiteral("Maximum W: 4000 dots, Maximum H: 3840 dots"));
}

} // namespace
