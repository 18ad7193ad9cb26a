#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/support/widget_access.h"

#include "ui/common/widget_factory.h"
#include "ui/support/recording_shell.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(OtherPage, TheBootLogoGroupStartsWithoutAFileAndEndsBelowItsSendPanel)
{
    RecordingShell shell;
    OtherPage page(shell);
    widgets(page).cbb_Other_LOGOType->setCurrentIndex(2);
    page.resetAtShow();
    EXPECT_TRUE(widgets(page).rzpnl_Other_LOGO_File->isHidden());
    EXPECT_TRUE(page.findChild<QPushButton *>(QStringLiteral("rzbtbtn_Other_LOGO_Open"))->isHidden());
    EXPECT_EQ(widgets(page).rzgrpbx_Other_LOGO->height(),
              widgets(page).rzpnl_Other_LOGO_Send->geometry().bottom() + 1 + 2);
    EXPECT_EQ(widgets(page).cbb_Other_LOGOType->currentIndex(), 0);
    // The LCD languages are shown by their own names.
    EXPECT_EQ(widgets(page).cbb_Other_Language->itemText(1), QStringLiteral("中文"));
    EXPECT_TRUE(shell.calls.empty());
}

TEST(ModePage, TheUserModePanelIsAsHighAsTheDevicesRows)
{
    RecordingShell shell;
    ModePage page(shell);
    page.resize(380, 600);
    page.show();
    const int row = widgets(page).rztb_Mode_User[0]->height();
    tag_KSM_Info device;
    device.User_Count = 16;
    page.fitUserModePanel(&device);
    EXPECT_EQ(widgets(page).rzpnl_Mode_User_BackGround->height(), 16 * row);
    // The buttons are rows of the button's height, so n rows hold n buttons.
    EXPECT_EQ(widgets(page).rztb_Mode_User[15]->geometry().bottom() + 1, 16 * row);
    page.fitUserModePanel(nullptr);
    // A laid-out page taller than the rows does not stretch them.
    ASSERT_GT(widgets(page).advscrlbx_Mode_User->height(), 8 * row);
    EXPECT_EQ(widgets(page).rzpnl_Mode_User_BackGround->height(), 8 * row);
    EXPECT_EQ(widgets(page).lst_Mode_User->height(), 8 * row);
    // Until a device says more, buttons 9 to 16 are hidden.
    EXPECT_FALSE(widgets(page).rztb_Mode_User[7]->isHidden());
    EXPECT_TRUE(widgets(page).rztb_Mode_User[8]->isHidden());
}

} // namespace
