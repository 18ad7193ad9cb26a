// The crop page on a recording shell: showing an image's crop, the commits
// on leaving an edit or Enter, the status list, the family-3 source list and
// the block send.

#include "page_gui_fixture.h"

#include "model/device_lookup.h"
#include "ui/pages/crop_page.h"
#include "ui/common/spin_edit.h"
#include "ui/common/spin_rules.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A CropPage on the recording shell: the fake worker keeps each staged request and the calls list
// names canvas calls in order.
class CropPageTest : public PageGuiTest
{
protected:
    // A model of the family whose images show sources 0.., each measuring
    // 1920 x 1080, with a crop entry of every source in every image.
    void useCropModel(Word family, Word windows, bool perImage)
    {
        // Sets crop limits on the range, gives every image a 1920 x 1080 source and seven empty
        // crop entries, then reconfigures the page.
        useSmallModel(family, windows, perImage);
        tag_KSMRange &r = session().CurrentModelRange;
        // Minimum width 64 also bounds X: with a 1920 area the X maximum is 1920 - 64 = 1856.
        r.Range_Cut_W_Min = 64;
        r.Range_Cut_W_Max = 3840;
        r.Range_Cut_H_Min = 48;
        r.Range_Cut_H_Max = 2160;
        r.Range_Cut_X_Min = 0;
        r.Range_Cut_Y_Min = 0;
        // Both sets get the same entries, so they start equal and only a commit parts them.
        for (TKSM_para *p : {&edited(), &device()}) {
            for (int i = 0; i < p->Window_ParaCount(); ++i) {
                TKSM_para_Window &w = p->GetWindow_Paras(i);
                w.Win_Source_W = 1920;
                w.Win_Source_H = 1080;
                w.ClearCrop_Paras();
                // Sources 0 to 6, enough for every bit the family-3 source mask uses below.
                for (Word s = 0; s < 7; ++s) {
                    TKSM_para_Crop c;
                    c.Source_ID = s;
                    w.AddCrop_Para(c);
                }
            }
        }
        // Panels and limits read the range, so they must follow the changes above.
        page.configurePanels(r, shell.shellState.cut);
        page.configureCropLimits(r);
    }

    void showImage(Word image)
    {
        // The image is made current before its crop is shown from the edited set, with an empty
        // set in the second place.
        shell.shellState.m_Current_WinNum = image;
        TKSM_para blank;
        page.Show_CutSource(edited(), blank, false, image, 0);
    }

    CropRect rect() const { return page.edits(); }

    CropPage page{shell};
};

TEST_F(CropPageTest, Family0ImageTwoIsNotCroppable)
{
    useCropModel(0, 2, false);
    // Sources 0 and 1 are croppable, yet family 0 still refuses image 2.
    session().CurrentModelRange.Range_Cut_Source = 0x03;
    showImage(1);
    EXPECT_FALSE(page.cut().cutEnable);
    // The source edit follows only the page switch; status, edits and send button follow cutEnable
    // too.
    page.Init_CutEnable(true, 1);
    EXPECT_TRUE(widgets(page).edt_Cut_Source->isEnabled());
    EXPECT_FALSE(widgets(page).cbb_Cut_Status->isEnabled());
    EXPECT_FALSE(widgets(page).RzSpinEditEx_Cut_Crop_W->isEnabled());
    EXPECT_FALSE(widgets(page).rzbtbtn_Cut_Crop_ParasSetup->isEnabled());

    showImage(0);
    EXPECT_TRUE(page.cut().cutEnable);
    page.Init_CutEnable(true, 1);
    EXPECT_TRUE(widgets(page).RzSpinEditEx_Cut_Crop_W->isEnabled());
    page.Init_CutEnable(false, 1);
    EXPECT_FALSE(widgets(page).edt_Cut_Source->isEnabled());
}

TEST_F(CropPageTest, CommitsKeepTheRectangleInsideTheAreaAndSpinButtonsStoreNothing)
{
    useCropModel(1, 2, true);
    showImage(0);
    EXPECT_EQ(widgets(page).edt_Cut_Window->text(), QStringLiteral("Image 1"));
    EXPECT_EQ(widgets(page).edt_Cut_Source->text(), QStringLiteral("DP1"));
    // W may reach the source width, and X leaves room for the 64 minimum width.
    EXPECT_EQ(widgets(page).RzSpinEditEx_Cut_Crop_W->Max(), 1920);
    EXPECT_EQ(widgets(page).RzSpinEditEx_Cut_Crop_X->Max(), 1920 - 64);

    // stepUp changes the edit only; storing needs Enter or leaving the edit.
    widgets(page).RzSpinEditEx_Cut_Crop_X->stepUp();
    EXPECT_EQ(shell.shellState.m_Cut_Changed, 0) << "the spin buttons alone store nothing";

    // 5000 is cut to 1920, and X stays 0 so 0 + 1920 fits the area.
    typeAndEnter(widgets(page).RzSpinEditEx_Cut_Crop_W, "5000");
    EXPECT_EQ(rect().w, 1920);
    EXPECT_EQ(rect().x, 0);
    // 1900 passes the X maximum 1856, and W shrinks to 1920 - 1856 = 64 to keep X + W at 1920.
    typeAndEnter(widgets(page).RzSpinEditEx_Cut_Crop_X, "1900");
    EXPECT_EQ(rect().x, 1856);
    EXPECT_EQ(rect().w, 64);
    Word w = 0, h = 0, x = 0, y = 0;
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, edited(), 0, 0, w, h, x, y));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(x, 1856);
    EXPECT_EQ(edited().Cut_X, 1856) << "the set's mirror of the entry";
    EXPECT_EQ(shell.shellState.m_Cut_Changed, 1) << "bit of source 0";

    // setValue stores nothing; leaving Y commits 500 + 1000 = 1500, more than 1080, so the pair is
    // cut until the sum is 1080.
    widgets(page).RzSpinEditEx_Cut_Crop_H->setValue(1000);
    widgets(page).RzSpinEditEx_Cut_Crop_Y->setValue(500);
    leave(widgets(page).RzSpinEditEx_Cut_Crop_Y);
    EXPECT_EQ(rect().y + rect().h, 1080) << "Y + H never passes the area";
    // The commit ends typing and stages no request; crop edits wait for the send button.
    EXPECT_FALSE(widgets(page).RzSpinEditEx_Cut_Crop_H->typing());
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

TEST_F(CropPageTest, WhatACommitStoresLiesInsideTheEditsLimitsAndIsShown)
{
    useCropModel(1, 2, true);
    showImage(0);
    const auto &w = widgets(page);
    SpinEdit *const edits[4] = {w.RzSpinEditEx_Cut_Crop_W, w.RzSpinEditEx_Cut_Crop_H, w.RzSpinEditEx_Cut_Crop_X,
                                w.RzSpinEditEx_Cut_Crop_Y};
    // A width of 800 first makes the stored entry equal to the edits, so each check starts level.
    typeAndEnter(w.RzSpinEditEx_Cut_Crop_W, "800"); // the entry holds what the edits show
    for (SpinEdit *edit : edits) {
        // After each out-of-range text is committed, the stored entry is read back and must be
        // what all four edits show.
        commitEachOutOfRangeText(edit, [&] {
            Word stored[4] = {};
            ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, edited(), 0, 0, stored[0], stored[1], stored[2],
                                     stored[3]));
            expectEditsShowWhatIsStored({edits[0], edits[1], edits[2], edits[3]},
                                        {stored[0], stored[1], stored[2], stored[3]});
        });
    }
}

TEST_F(CropPageTest, TheStatusWordKeepsTheOtherSourcesAndNumbersFollowTheImage)
{
    struct Case {
        Word family;
        Word image;
        Byte number;
    } cases[] = {{1, 0, 47}, {1, 1, 48}, {2, 2, 53}, {2, 3, 54}, {3, 0, 127}, {3, 1, 132}, {3, 2, 133}, {3, 3, 138}};
    for (const Case &c : cases) {
        useCropModel(c.family, 4, true);
        // Bits 0 and 15 set beforehand show the write adds only the source's bit: image 3 gives
        // 0x8001 | 0x0008 = 0x8009.
        edited().GetWindow_Paras(c.image).Win_Cut_Switch = 0x8001;
        shell.fakeWorker.requests.clear();
        shell.calls.clear();
        showImage(c.image); // source id = image
        choose(widgets(page).cbb_Cut_Status, 1);
        ASSERT_EQ(shell.fakeWorker.requests.size(), 1u) << c.family << '/' << c.image;
        const RecordedRequest &r = shell.fakeWorker.requests[0];
        EXPECT_EQ(r.nksm_addr, c.number);
        EXPECT_EQ(r.nksm_data, 0x8001 | (1 << c.image));
        // The sign carries the image index.
        EXPECT_EQ(r.nSpecialSign, c.image);
        EXPECT_EQ(edited().GetWindow_Paras(c.image).Win_Cut_Switch, 0x8001 | (1 << c.image));
        // Only the image that shows the source is drawn again, and once.
        EXPECT_EQ(shell.calls, (std::vector<std::string>{"Draw_WindowArea " + std::to_string(c.image)}));
    }
    // The list is cleared each round, so this is the last case, family 3 image 4.
    EXPECT_EQ(shell.fakeWorker.requests[0].szMessagestr,
              QStringLiteral("Open the crop status of the HDMI2 signal source of image 4"));

    // Refused: the word goes back, and the canvas is drawn again.
    shell.fakeWorker.refuseStaging = true;
    shell.calls.clear();
    choose(widgets(page).cbb_Cut_Status, 0);
    // The refused change leaves 0x8009 from the last case in place.
    EXPECT_EQ(edited().GetWindow_Paras(3).Win_Cut_Switch, 0x8001 | (1 << 3));
    EXPECT_EQ(shell.count("Draw_WindowArea"), 2);
}

TEST_F(CropPageTest, DemoStatusChangeWithAPendingRectangleReshowsTheDeviceCopy)
{
    useCropModel(2, 2, false);
    shell.sessionState.DemoMode = true;
    showImage(0);
    // The typed width marks source 0 as pending before the status changes.
    typeAndEnter(widgets(page).RzSpinEditEx_Cut_Crop_W, "800");
    ASSERT_EQ(shell.shellState.m_Cut_Changed, 1);
    shell.calls.clear();
    choose(widgets(page).cbb_Cut_Status, 1);
    // In demo mode the new status goes straight to the device set, with no request.
    EXPECT_EQ(device().GetWindow_Paras(0).Win_Cut_Switch, 1);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Draw_WindowArea 0", "Refresh_AfterChange"}))
        << "the images showing the source are drawn again, then the device copy shown";
    EXPECT_TRUE(widgets(page).RzSpinEditEx_Cut_Crop_W->isEnabled()) << "enabled by the new status at once";
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

TEST_F(CropPageTest, BlockSendCarriesImageAndSourceInItsSign)
{
    useCropModel(1, 2, true);
    showImage(1);
    // Image 2 shows source 1 and its sign is 0x0101; image 3 with source 2 below gives 0x0202.
    widgets(page).rzbtbtn_Cut_Crop_ParasSetup->click();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 1u);
    const RecordedRequest &r1 = shell.fakeWorker.requests[0];
    EXPECT_EQ(r1.sendType, SendType_ZRA_Cropparas);
    EXPECT_EQ(r1.form, RequestForm::ParaSetSign);
    EXPECT_EQ(r1.nSpecialSign, 0x0101);
    ASSERT_TRUE(r1.paras);
    EXPECT_EQ(r1.paras->Select_Window, 1) << "families 1 and 2 name the image in the set";
    EXPECT_EQ(r1.szMessagestr, QStringLiteral("Modify the crop parameter of the video processor"));

    useCropModel(3, 4, true);
    edited().Select_Window = 0;
    showImage(2);
    widgets(page).rzbtbtn_Cut_Crop_ParasSetup->click();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 2u);
    EXPECT_EQ(shell.fakeWorker.requests[1].nSpecialSign, 0x0202);
    EXPECT_EQ(shell.fakeWorker.requests[1].paras->Select_Window, 0) << "family 3 leaves it";

    // Family 0 sends through another request kind with a sign of its own.
    useCropModel(0, 2, false);
    showImage(0);
    widgets(page).rzbtbtn_Cut_Crop_ParasSetup->click();
    ASSERT_EQ(shell.fakeWorker.requests.size(), 3u);
    EXPECT_EQ(shell.fakeWorker.requests[2].sendType, SendType_KSM_SetupParas);
    EXPECT_EQ(shell.fakeWorker.requests[2].nSpecialSign, 256);
}

TEST_F(CropPageTest, Family3SourceListChoosesTheCropSource)
{
    useCropModel(3, 2, false);
    session().CurrentModelRange.Range_Cut_Source = 0b1010100; // sources 2, 4 and 6
    for (const char *name : {"HDMI1", "DVI1", "VGA"})
        widgets(page).cbb_Cut_Window_Source->addItem(QString::fromLatin1(name));
    // Configuring again picks the list's first item, the lowest set bit, source 2.
    page.configurePanels(session().CurrentModelRange, shell.shellState.cut);
    EXPECT_EQ(page.cut().selectSource, 2) << "the list's first item";

    // The device marks source 4 cropped, and the edited set holds an 800 x 600 entry at 10, 20 for
    // it in image 1.
    device().GetWindow_Paras(0).Win_Cut_Switch = 1 << 4;
    bool changed = false;
    SetCropEntry(session().CurrentModelRange, edited(), 0, 4, 800, 600, 10, 20, changed);
    // With m_Enabled set, choosing a source enables the edits.
    shell.shellState.m_Enabled = true;
    // Index 1 names the second set bit, source 4.
    choose(widgets(page).cbb_Cut_Window_Source, 1);
    EXPECT_EQ(page.cut().selectSource, 4);
    EXPECT_EQ(widgets(page).cbb_Cut_Status->currentIndex(), 1);
    EXPECT_EQ(rect(), (CropRect{800, 600, 10, 20}));
    EXPECT_EQ(widgets(page).RzSpinEditEx_Cut_Crop_W->Max(), 3840) << "no image shows the source: the largest area";
    EXPECT_TRUE(widgets(page).RzSpinEditEx_Cut_Crop_W->isEnabled());
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

TEST_F(CropPageTest, AMovedCropAreaSetsTheEditsMaxima)
{
    useCropModel(1, 2, true);
    widgets(page).RzSpinEditEx_Cut_Crop_W->setValue(1500);
    // The arguments are the W, H, X and Y maxima; the width 1500 drops to the new maximum 1000
    // without a commit.
    page.setCutMaxima(1000, 500, 936, 452);
    EXPECT_EQ(widgets(page).RzSpinEditEx_Cut_Crop_W->Max(), 1000);
    EXPECT_EQ(widgets(page).RzSpinEditEx_Cut_Crop_Y->Max(), 452);
    EXPECT_EQ(widgets(page).RzSpinEditEx_Cut_Crop_W->Value(), 1000);
    EXPECT_EQ(shell.shellState.m_Cut_Changed, 0) << "nothing is committed";
}

} // namespace
