// The layout page's image geometry: limits that follow the screen, the clamp
// of a shown set, the commits of typed values, the current image, and the
// buttons that show an image's rotation and source.

#include "image_windows_fixture.h"

#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/common/control_colors.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/common/spin_rules.h"
#include "ui/support/operator_input.h"
#include "ui/support/snapshot.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Helpers to find an image's geometry edit, to replace its text, and to take focus away from it,
// which is one of the ways an edit commits its value.
class LayoutPageTest : public ImageWindowsTest
{
protected:
    SpinEdit *edit(int image, char field)
    {
        // The object name joins the image number and the field letter, so image 1's width is
        // RzSpinEditEx_layout_Win1_W.
        const QByteArray name = QByteArray("RzSpinEditEx_layout_Win") + QByteArray::number(image)
                                + '_' + field;
        return child<SpinEdit>(page.get(), name.constData());
    }

    // The operator replaces the text of an edit.
    static void type(SpinEdit *e, const QString &text)
    {
        // Selecting all first makes the typed keys replace the text instead of adding to it.
        e->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(e, text);
    }
    static void leave(SpinEdit *e)
    {
        // Sending the focus-out event directly commits without depending on which widget really
        // holds focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    }

    // The edits of image 1 follow a 1920 x 1080 screen: W 120-1920, X 0-1800.
    void screen1920()
    {
        edited().LED_W = 1920;
        edited().LED_H = 1080;
        // The edits' limits are taken from the set's screen by this call, so it runs after LED_W
        // and LED_H are written.
        page->Init_WindowRange(edited());
    }
};

// With X at 1000, a typed width of 2500 is clamped to 1920, and X must then drop to 0 so that X +
// W still fits 1920; the result is stored with a single draw of image index 0 and bit 0 of the
// change flag.
TEST_F(LayoutPageTest, TypedSizeAndPositionAreFittedAndStoredOnce)
{
    screen1920();
    ASSERT_EQ(shell.shellState.led.m_LED_W_Max, 1920u);
    EXPECT_EQ(edit(1, 'W')->Max(), 1920);
    EXPECT_EQ(edit(1, 'X')->Max(), 1800);
    editedWindow(0).Win_X = 1000;
    // Showing 1000 without a commit keeps the edit in line with the stored X before the test
    // types.
    setValueQuietly(edit(1, 'X'), std::int64_t(1000));

    type(edit(1, 'W'), QStringLiteral("2500"));
    leave(edit(1, 'W'));
    EXPECT_EQ(edit(1, 'W')->Value(), 1920);
    EXPECT_EQ(edit(1, 'X')->Value(), 0);
    EXPECT_EQ(editedWindow(0).Win_W, 1920);
    EXPECT_EQ(editedWindow(0).Win_X, 0);
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0x0001);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Draw_WindowArea 0"}));

    // Enter commits, leaving afterwards finds nothing more to store.
    shell.shellState.m_Win_Changed = 0;
    // 1900 exceeds the X maximum of 1800 (1920 minus the minimum width of 120), so X shows 1800
    // and the width of 1920 must shrink to 120 so the window ends at 1920.
    type(edit(1, 'X'), QStringLiteral("1900"));
    QTest::keyClick(edit(1, 'X'), Qt::Key_Return);
    EXPECT_EQ(edit(1, 'X')->Value(), 1800);
    EXPECT_EQ(edit(1, 'W')->Value(), 120);
    EXPECT_EQ(editedWindow(0).Win_W, 120);
    // Leaving after Enter must not store a second time: the draw count stays at 2.
    leave(edit(1, 'X'));
    EXPECT_EQ(shell.count("Draw_WindowArea"), 2);
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0x0001);

    // Equal values store nothing and leave the flag as it was.
    shell.shellState.m_Win_Changed = 0;
    // The shown width equals the stored one, so leaving stores nothing.
    leave(edit(1, 'W'));
    EXPECT_EQ(shell.count("Draw_WindowArea"), 2);
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0);
}

// The sixteen geometry edits: a commit stores what the edits show, each
// inside its limits, whatever was typed.
TEST_F(LayoutPageTest, WhatACommitStoresLiesInsideTheEditsLimitsAndIsShown)
{
    // Brings all edits in line with the set first; then every field receives each out-of-range
    // text, and after each commit all sixteen edits must show the stored windows.
    screen1920();
    bool changed = false;
    page->Check_WindowParas(edited(), TKSM_para(), false, changed);
    const auto expectShownAndStored = [&] {
        for (int image = 1; image <= 4; ++image) {
            const TKSM_para_Window &w = editedWindow(image - 1);
            expectEditsShowWhatIsStored({edit(image, 'W'), edit(image, 'H'), edit(image, 'X'), edit(image, 'Y')},
                                        {w.Win_W, w.Win_H, w.Win_X, w.Win_Y});
        }
    };
    for (int image = 1; image <= 4; ++image) {
        for (const char field : {'W', 'H', 'X', 'Y'})
            commitEachOutOfRangeText(edit(image, field), expectShownAndStored);
    }
}

TEST_F(LayoutPageTest, AnImageTheModelLacksCommitsNothing)
{
    // The model offers two images, so image 3's edit exists on the page but must neither draw nor
    // mark anything changed.
    useModel(layoutRange(1, 2), layoutSet(2, {OpenP123, OpenP123}));
    type(edit(3, 'W'), QStringLiteral("500"));
    leave(edit(3, 'W'));
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0);
}

TEST_F(LayoutPageTest, ShownSetIsClampedIntoTheEditsAndComparedWithThePrevious)
{
    screen1920();
    editedWindow(0).Win_X = 1900;
    editedWindow(0).Win_W = 500;
    bool changed = false;
    // On a 1920 screen, X 1900 is clamped to 1800 and W 500 to 120, and the clamped width is
    // written back into the set; called without comparing, it is expected to return false.
    EXPECT_FALSE(page->Check_WindowParas(edited(), TKSM_para(), false, changed));
    EXPECT_EQ(edit(1, 'X')->Value(), 1800);
    EXPECT_EQ(edit(1, 'W')->Value(), 120);
    EXPECT_EQ(editedWindow(0).Win_W, 120);
    EXPECT_FALSE(changed) << "without comparing, nothing counts as changed";

    // Compared with an equal set nothing is written and changed stays.
    setValueQuietly(edit(2, 'Y'), std::int64_t(7));
    TKSM_para previous;
    previous.Assign(edited());
    EXPECT_TRUE(page->Check_WindowParas(edited(), previous, true, changed));
    EXPECT_EQ(edit(2, 'Y')->Value(), 7);
    EXPECT_FALSE(changed);
    // One differing value: that edit alone, and changed.
    previous.GetWindow_Paras(1).Win_Y = 3;
    EXPECT_TRUE(page->Check_WindowParas(edited(), previous, true, changed));
    EXPECT_EQ(edit(2, 'Y')->Value(), editedWindow(1).Win_Y);
    EXPECT_TRUE(changed);
}

TEST_F(LayoutPageTest, OutputSizeMovesTheMaximaAndTheCropMaxima)
{
    editedWindow(0).Win_Source_W = 1280;
    editedWindow(0).Win_Source_H = 720;
    // The output size replaces the screen as the source of the maxima: W max 1024 and Y max 768 -
    // 68. The crop area takes the window's source size, and the crop maxima are 1280 - 120 = 1160
    // and 720 - 68 = 652.
    page->Init_WindowOutRange(edited(), 1024, 768);
    EXPECT_EQ(edit(1, 'W')->Max(), 1024);
    EXPECT_EQ(edit(4, 'Y')->Max(), 768 - 68);
    EXPECT_EQ(shell.shellState.cut.area, (CropArea{1280, 720}));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Set_CutMaxima 1280 720 1160 652"}));
}

TEST_F(LayoutPageTest, SelectingAnImageShowsItsTabsAndRefreshesTheCropOnlyWhenItChanged)
{
    shell.shellState.m_Enabled = true;
    shell.sessionState.CurrentModelRange.Setup_Enable = true;
    editedWindow(2).Win_Cut_Switch = 0x0004;
    shell.sessionState.CurrentModelRange.Range_WinCropEnable = true;
    // Selecting index 2 switches both tab pages and shows the 1-based caption Image 3; the crop is
    // refreshed, with Init_CutEnable given 1 and the window's cut switch 4.
    windows->Select_CurrentWindow(2, true);
    EXPECT_EQ(shell.shellState.m_Current_WinNum, 2);
    EXPECT_EQ(widgets(page).rzpgcntrl_Winlayout->currentWidget(), widgets(page).rztbsht_layout_Win[2]);
    EXPECT_EQ(widgets(bars).rzpgcntrl_Source->currentWidget(), widgets(bars).rztbsht_Win_Source[2]);
    EXPECT_EQ(widgets(bars).rztb_Win_Select->text(), QStringLiteral("Image 3"));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Show_CutSource 0 2", "Init_CutEnable 1 4"}));

    shell.calls.clear();
    // Index 7 is outside the images, and the page is expected to fall back to image 1.
    windows->Select_CurrentWindow(7, true);
    EXPECT_EQ(shell.shellState.m_Current_WinNum, 0);
    EXPECT_EQ(widgets(bars).rztb_Win_Select->text(), QStringLiteral("Image 1"));
    EXPECT_EQ(shell.count("Show_CutSource"), 1);

    shell.calls.clear();
    // Selecting the current image again makes no shell calls.
    windows->Select_CurrentWindow(0, true);
    EXPECT_TRUE(shell.calls.empty()) << "the current image again: tabs and caption only";
}

TEST_F(LayoutPageTest, ButtonsShowTheRotationAndTheSource)
{
    shell.sessionState.CurrentModelRange.Range_Window[1].Win_Source = 0b0010100; // sources 2 and 4
    // Collects the indices of checked buttons and checks each button's font colour: accent when
    // checked, text colour otherwise.
    const auto pressed = [](const auto &buttons) {
        std::vector<int> out;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) {
                out.push_back(int(i));
                EXPECT_EQ(fontColorOf(buttons[i]), ThemeAccentColor);
            } else {
                EXPECT_EQ(fontColorOf(buttons[i]), ThemeTextColor);
            }
        return out;
    };
    page->Show_WindowRotation(1, OpenP123 | 2);
    EXPECT_EQ(pressed(widgets(page).rotationButtons[1]), std::vector<int>{2});
    // A rotation value of 5 is expected to check no button.
    page->Show_WindowRotation(1, OpenP123 | 5);
    EXPECT_TRUE(pressed(widgets(page).rotationButtons[1]).empty());

    // The mask allows sources 2 and 4, and source 4 checks button 1; source 3 lies outside the
    // mask and checks nothing.
    bars->Show_WindowSource(shell.sessionState.CurrentModelRange, 1, 4);
    EXPECT_EQ(pressed(widgets(bars).buttons[1]), std::vector<int>{1});
    bars->Show_WindowSource(shell.sessionState.CurrentModelRange, 1, 3);
    EXPECT_TRUE(pressed(widgets(bars).buttons[1]).empty()) << "a source the image cannot show";
}

TEST_F(LayoutPageTest, Snapshots)
{
    // Renders the page in each language at pane width, first on image 1's tab and then on image
    // 2's, then restores the default language for later tests.
    for (const char *language : {"en", "zh"}) {
        SwitchLanguage(nullptr, QByteArray(language) == "en" ? 1 : 2, false);
        LayoutPage shown(shell);
        shown.resize(SettingsPage::PaneWidth, 700);
        shown.show();
        QApplication::processEvents();
        snapshot(&shown, QStringLiteral("layout_page_image1_%1").arg(QLatin1String(language)));
        widgets(shown).rzpgcntrl_Winlayout->setCurrentIndex(1);
        QApplication::processEvents();
        snapshot(&shown, QStringLiteral("layout_page_image2_%1").arg(QLatin1String(language)));
    }
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
}

} // namespace
