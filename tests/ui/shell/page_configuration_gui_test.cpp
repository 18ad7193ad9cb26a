/*
 * Drives PageConfiguration's Refresh_ConfigData, Init_SourceList and Show_CustomNames against the
 * fixture's pages, each test first shaping a model with `useModel` and then changing single
 * fields. Results are read back as widget visibility, spin-edit limits, list contents, the y
 * positions that stack panels one under another, the shell's state and its recorded calls. Most
 * tests end by expecting `handlerRuns` to be zero, so a refresh that moves a value or a selection
 * must do it without firing the control's change signal. Tests that preset a widget do so through
 * `writeQuietly` or reset the counter afterwards.
 */
#include "ui/support/snapshot.h"
#include "ui/support/widget_access.h"

#include "page_config_fixture.h"

#include "model/ksm_data.h"
#include "ui/common/page_placement.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// --- Images, sources and the sequence -------------------------------------------

TEST_F(PageConfigTest, AOneImageModelShowsImage1WithoutTabsAndWithoutNewImage)
{
    // Family 3 with one image while image index 2 is current: that image no longer exists, so the
    // refresh must select image 1.
    useModel(3, 1);
    shell.shellState.m_Current_WinNum = 2;
    config.Refresh_ConfigData();
    EXPECT_EQ(shownTabs(widgets(layout).rzpgcntrl_Winlayout), 0);
    EXPECT_TRUE(widgets(layout).rzpgcntrl_Winlayout->tabBar()->isHidden());
    EXPECT_TRUE(client.newImageButton()->isHidden());
    EXPECT_TRUE(action("mni_Win1_Source")->isVisible());
    for (const char *item : {"mni_Win2_Source", "mni_Win3_Source", "mni_Win4_Source"})
        EXPECT_FALSE(action(item)->isVisible()) << item;
    // The only shell call the refresh makes here; its arguments are taken as recorded.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Select_CurrentWindow 0 1"}));
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_EQ(shell.caption.contains(QStringLiteral("Test model")), true);
}

TEST_F(PageConfigTest, FewerImagesMakeImage1CurrentOnlyWhenTheCurrentOneIsGone)
{
    // `current` is the zero-based current image: with 3 images, index 3 is gone and forces a
    // selection, indexes 1 and 2 remain and do not; with 2 images index 2 is gone; with 4 images
    // index 3 stays.
    const struct {
        Word images, current;
        bool select;
    } cases[] = {{3, 3, true}, {3, 1, false}, {3, 2, false}, {2, 2, true}, {4, 3, false}};
    for (const auto &c : cases) {
        // Each case starts from a four-image model so the next refresh is a reduction.
        useModel(3, 4);
        config.Refresh_ConfigData();
        // Only the calls of the second refresh are counted.
        shell.calls.clear();
        useModel(3, c.images);
        shell.shellState.m_Current_WinNum = c.current;
        config.Refresh_ConfigData();
        EXPECT_EQ(shell.count("Select_CurrentWindow"), c.select ? 1 : 0) << c.images << ' ' << c.current;
        EXPECT_EQ(shownTabs(widgets(layout).rzpgcntrl_Winlayout), c.images);
        // Every case has at least two images, which is when the new-image button is offered.
        EXPECT_FALSE(client.newImageButton()->isHidden());
        for (Word n = 1; n <= 4; ++n)
            EXPECT_EQ(action(QStringLiteral("mni_Win%1_Source").arg(n).toLatin1())->isVisible(),
                      n <= c.images);
    }
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, TheGeometryEditsTakeEachImagesLimits)
{
    // Only image 2's limits change; image 1 must still carry the model's 3840 maximum.
    tag_KSMRange &r = useModel(1, 2);
    r.Range_Window[1].Win_W_Max = 1920;
    r.Range_Window[1].Win_X_Min = 8;
    config.Refresh_ConfigData();
    auto *w2 = child<SpinEdit>("RzSpinEditEx_layout_Win2_W");
    EXPECT_EQ(w2->Max(), 1920);
    EXPECT_EQ(w2->Min(), 64);
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_layout_Win2_X")->Min(), 8);
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_layout_Win1_W")->Max(), 3840);
    // The message records that a value outside the new limits is moved into them quietly.
    EXPECT_EQ(handlerRuns, 0) << "values moved inside the new limits quietly";
}

TEST_F(PageConfigTest, SourceButtonsFollowTheImagesSourceMask)
{
    tag_KSMRange &r = useModel(2, 2);
    // 0x45 sets bits 0, 2 and 6; button k follows bit k-1, so buttons 1, 3 and 7 show while image
    // 2 keeps its full 0x7F mask.
    r.Range_Window[0].Win_Source = 0x45;
    config.Refresh_ConfigData();
    for (int k = 1; k <= 7; ++k) {
        // Worked from the 0x45 mask above.
        const bool expected = k == 1 || k == 3 || k == 7;
        EXPECT_EQ(shown(QStringLiteral("rztb_Win1_Source%1").arg(k).toLatin1()), expected) << k;
        EXPECT_TRUE(shown(QStringLiteral("rztb_Win2_Source%1").arg(k).toLatin1())) << k;
    }
}

TEST_F(PageConfigTest, OutputControlGroupsStackTheirPanels)
{
    tag_KSMRange &r = useModel(1, 2);
    // 0x05 sets bits 0 and 2, which the checks below pair with the N and V buttons; H and HV stay
    // hidden.
    r.Range_Window[0].Win_Rotation = 0x05;
    r.Range_Window[1].Win_Rotation = 0;
    config.Refresh_ConfigData();

    EXPECT_TRUE(shown("rzpnl_Win1_output_status"));
    EXPECT_TRUE(shown("rztb_layout_Win1_rotation_N"));
    EXPECT_FALSE(shown("rztb_layout_Win1_rotation_H"));
    EXPECT_TRUE(shown("rztb_layout_Win1_rotation_V"));
    EXPECT_FALSE(shown("rztb_layout_Win1_rotation_HV"));
    // The rotation panel sits directly under the status panel.
    EXPECT_EQ(child("rzpnl_Win1_Output_Rotation")->y(), bottom(child("rzpnl_Win1_output_status")));

    QWidget *status2 = child("rzpnl_Win2_Output_Status");
    QWidget *static2 = child("rzpnl_Win2_Output_Static");
    QWidget *output2 = child("rzgrpbx_layout_Win2_Output");
    // Image 2 has no rotation, so its static panel moves up under the status panel and the group
    // ends 10 pixels below it.
    EXPECT_FALSE(shown("rzpnl_Win2_Output_Rotation"));
    EXPECT_EQ(static2->y(), bottom(status2));
    EXPECT_EQ(output2->height(), bottom(static2) + 10);
    // The input group follows the output group with a 5-pixel gap.
    EXPECT_EQ(child("rzgrpbx_layout_Win2_Input")->y(), bottom(output2) + 5);
    EXPECT_FALSE(shown("rzgrpbx_layout_hotspare"));
    EXPECT_FALSE(shown("rzgrpbx_layout_Graphic"));

    // One image: no status panel; the rotation panel takes its place.
    useModel(1, 1).Range_Window[0].Win_Rotation = 0x0F;
    config.Refresh_ConfigData();
    EXPECT_FALSE(shown("rzpnl_Win1_output_status"));
    EXPECT_EQ(child("rzpnl_Win1_Output_Rotation")->y(), child("rzpnl_Win1_output_status")->y());
    EXPECT_EQ(child("rzpnl_Win1_Output_Static")->y(), bottom(child("rzpnl_Win1_Output_Rotation")));

    // Family 0 has no per-image output or input groups; it shows the hot-spare and graphic groups
    // instead.
    useModel(0, 2);
    config.Refresh_ConfigData();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(shown(QStringLiteral("rzgrpbx_layout_Win%1_Output").arg(n).toLatin1()));
        EXPECT_FALSE(shown(QStringLiteral("rzgrpbx_layout_Win%1_Input").arg(n).toLatin1()));
    }
    EXPECT_TRUE(shown("rzgrpbx_layout_hotspare"));
    EXPECT_TRUE(shown("rzgrpbx_layout_Graphic"));
}

TEST_F(PageConfigTest, AnUnknownFamilyLeavesTheFamilyControlsButSetsTheLimits)
{
    // Records what family 3 shows with four outputs and every splice mode, to compare against
    // family 4.
    useModel(3, 4).Range_Splic_Mode = 0x0F;
    session().CurrentModelRange.Range_LED_OutCount = 4;
    config.Refresh_ConfigData();
    const bool out4 = shown("rzgrpbx_LED_Output4");
    const bool sharpness = shown("lbl_Effect_Sharpness");

    // Family 4 is none of the families 0 to 3: the family-specific controls must stay as family 3
    // left them.
    tag_KSMRange &r = useModel(4, 4);
    r.Range_LED_OutCount = 6;
    r.Range_Cut_W_Max = 1000;
    r.Range_VGA_X_Min = -7;
    config.Refresh_ConfigData();
    EXPECT_EQ(widgets(led).rzpgcntrl_LED->currentWidget(), widgets(led).rztbsht_LED_H);
    EXPECT_EQ(shown("rzgrpbx_LED_Output4"), out4);
    EXPECT_EQ(shown("lbl_Effect_Sharpness"), sharpness);
    // A family step would have cut the count to at most 4, as family 1 does in a later test.
    EXPECT_EQ(r.Range_LED_OutCount, 6) << "the LED step did not run";
    EXPECT_TRUE(shown("rzpnl_Mode_Current"));
    // The steps for every family still ran.
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_Cut_Crop_W")->Max(), 1000);
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_Cut_Crop_W")->Min(), 64);
    EXPECT_EQ(child<SpinEdit>("RzSpinEdit_VGA_X")->Min(), -7);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, ADamagedImageListConfiguresOnlyTheImagesItHas)
{
    // The range claims three images but holds one window entry; the refresh goes by the entries,
    // so no tabs and no image-2 item.
    tag_KSMRange &r = useModel(3, 3);
    r.Range_Window.resize(1);
    shell.description.areaminw = 77;
    config.Refresh_ConfigData();
    EXPECT_EQ(shownTabs(widgets(layout).rzpgcntrl_Winlayout), 0);
    EXPECT_FALSE(action("mni_Win2_Source")->isVisible());
    // 77 is replaced by the one entry's Win_W_Min of 64.
    EXPECT_EQ(shell.description.areaminw, 64);

    // With no entries the canvas minima are not touched, while the background minima still come
    // from the LED limits (800 and 600).
    useModel(3, 2).Range_Window.clear();
    shell.description.areaminw = 77;
    shell.description.areaminh = 55;
    config.Refresh_ConfigData();
    EXPECT_EQ(shell.description.areaminw, 77) << "the canvas minima stay without an entry";
    EXPECT_EQ(shell.description.areaminh, 55);
    EXPECT_EQ(shell.description.backminw, 800);
    EXPECT_EQ(shell.state().led.m_LED_H_Min, 600u);
    // No entries, so no new-image button.
    EXPECT_TRUE(client.newImageButton()->isHidden());
}

// --- LED screen page -----------------------------------------------------------------

TEST_F(PageConfigTest, Family0ShowsTheOutputResolutionSheetWithTheModelsResolutions)
{
    // Family 0 gets the M sheet and its output count is forced to 1 even though the model says 3.
    tag_KSMRange &r = useModel(0, 2);
    r.Reso_Array = {1, 8, 0, 17, 3};
    r.Range_LED_OutCount = 3;
    r.Range_LED_W_Increment = 16;
    config.Refresh_ConfigData();
    EXPECT_EQ(widgets(led).rzpgcntrl_LED->currentWidget(), widgets(led).rztbsht_LED_M);
    EXPECT_EQ(r.Range_LED_OutCount, 1);
    QComboBox *list = widgets(led).cbb_M_Out_ResoOrd;
    // The five codes give three list items; the spin-edit limits below come from the LED range and
    // its width step of 16.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), QStringLiteral("1920*1080@60Hz"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("1024*768@60Hz"));
    EXPECT_EQ(list->currentIndex(), 0);
    auto *width = child<SpinEdit>("RzSpinEditEx_M_LED_W");
    EXPECT_EQ(width->Max(), 3840);
    EXPECT_EQ(width->Min(), 800);
    EXPECT_EQ(width->Increment(), 16);
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_M_Out_ResoFreq")->Max(), 75);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, TheSpliceListKeepsItsItemWhereItCan)
{
    // Four modes (0x0F) with item 2 chosen; the counter is reset because that choice fires the
    // list's signal.
    led.Init_SplicModeItems(0x0F, false);
    widgets(led).cbb_Splic_mode->setCurrentIndex(2);
    handlerRuns = 0;
    // 0x0A sets bits 1 and 3, giving two items; the old index 2 is past the end, so the last item,
    // index 1, is chosen.
    led.Init_SplicModeItems(0x0A, false);
    ASSERT_EQ(widgets(led).cbb_Splic_mode->count(), 2);
    EXPECT_EQ(widgets(led).cbb_Splic_mode->itemText(0), QStringLiteral("Vertical splicing"));
    EXPECT_EQ(widgets(led).cbb_Splic_mode->itemText(1), QStringLiteral("Copy output"));
    EXPECT_EQ(widgets(led).cbb_Splic_mode->currentIndex(), 1) << "past the end: the last item";
    // With the language-switch flag the list is left without a selection, index -1.
    led.Init_SplicModeItems(0x0F, true);
    EXPECT_EQ(widgets(led).cbb_Splic_mode->currentIndex(), -1) << "the language switch selects itself";
    // From -1, with nothing selected, the first item is chosen.
    led.Init_SplicModeItems(0x03, false);
    EXPECT_EQ(widgets(led).cbb_Splic_mode->currentIndex(), 0) << "no selection: the first";
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, SplicingShowsTheOutputsOfTheModelAtMostFour)
{
    // Six outputs are cut to four, the most the splice sheet holds.
    tag_KSMRange &r = useModel(1, 2);
    r.Range_Splic_Mode = 0x01;
    r.Range_LED_OutCount = 6;
    r.Enable_OutFreq = true;
    config.Refresh_ConfigData();
    EXPECT_EQ(r.Range_LED_OutCount, 4);
    EXPECT_EQ(widgets(led).rzpgcntrl_LED->currentWidget(), widgets(led).rztbsht_LED_H);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(shown(QStringLiteral("rzgrpbx_LED_Output%1").arg(k).toLatin1())) << k;
    // Only the four-output pictures of each mode are shown.
    for (const char *picture : {"img_Splic_Vertical_4", "img_Splic_Horizontal_4", "img_Splic_Out_Copy4"})
        EXPECT_TRUE(shown(picture)) << picture;
    for (const char *picture : {"img_Splic_Vertical_2", "img_Splic_Vertical_3", "img_Splic_Horizontal_2",
                                "img_Splic_Horizontal_3", "img_Splic_Out_Copy1", "img_Splic_Out_Copy2",
                                "img_Splic_Out_Copy3"})
        EXPECT_FALSE(shown(picture)) << picture;
    // While splicing, the setup panel replaces the plain send button.
    EXPECT_TRUE(widgets(led).rzpnl_LED_Setup->isVisibleTo(&led));
    EXPECT_TRUE(widgets(led).rzbtbtn_LED_Setup->isHidden());
    // Mask 0x01 gives a single splice item.
    EXPECT_EQ(widgets(led).cbb_Splic_mode->count(), 1);
    // The sheet stacks mode, type, screen and setup panels; the screen panel ends 5 pixels below
    // output 4 and the outputs are 5 pixels apart.
    EXPECT_EQ(widgets(led).rzpnl_LED_Splic_Type->y(), bottom(widgets(led).rzpnl_LED_Splic_Mode));
    EXPECT_EQ(widgets(led).rzpnl_LED_Screen->y(), bottom(widgets(led).rzpnl_LED_Splic_Type));
    EXPECT_EQ(widgets(led).rzpnl_LED_Screen->height(), bottom(widgets(led).rzgrpbx_LED_Output[3]) + 5);
    EXPECT_EQ(widgets(led).rzpnl_LED_Setup->y(), bottom(widgets(led).rzpnl_LED_Screen));
    EXPECT_EQ(widgets(led).rzgrpbx_LEDscreen->height(), bottom(widgets(led).cbb_LED_Freq) + 9);
    for (size_t k = 1; k < 4; ++k)
        EXPECT_EQ(widgets(led).rzgrpbx_LED_Output[k]->y(), bottom(widgets(led).rzgrpbx_LED_Output[k - 1]) + 5);
    EXPECT_FALSE(widgets(led).spliceTips[0]->text().isEmpty()) << "the limit texts of the modes";

    // A model with every mode but one output does not splice.
    r = useModel(2, 2);
    r.Range_Splic_Mode = 0x0F;
    config.Refresh_ConfigData();
    EXPECT_EQ(session().CurrentModelRange.Range_LED_OutCount, 1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(shown(QStringLiteral("rzgrpbx_LED_Output%1").arg(k).toLatin1())) << k;
    EXPECT_FALSE(shown("rzpnl_LED_Splic_Mode"));
    EXPECT_FALSE(shown("rzpnl_LED_Splic_Type"));
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, WithoutRefreshRowOrSplicingThePlainSendButtonEndsTheGroup)
{
    // Family 1, one image, no refresh-rate row and no splicing.
    useModel(1, 1);
    config.Refresh_ConfigData();
    EXPECT_TRUE(widgets(led).lbl_LED_Freq->isHidden());
    EXPECT_TRUE(widgets(led).cbb_LED_Freq->isHidden());
    EXPECT_TRUE(widgets(led).rzpnl_LED_Setup->isHidden());
    EXPECT_FALSE(widgets(led).rzbtbtn_LED_Setup->isHidden());
    // The send button sits 11 pixels under the height edit, and the group ends 10 below the
    // button.
    EXPECT_EQ(widgets(led).rzbtbtn_LED_Setup->y(), bottom(widgets(led).RzSpinEditEx_LED_H) + 11);
    EXPECT_EQ(widgets(led).rzgrpbx_LEDscreen->height(), bottom(widgets(led).rzbtbtn_LED_Setup) + 10);
    EXPECT_EQ(widgets(led).rzpnl_LED_Screen->height(), bottom(widgets(led).rzgrpbx_LEDscreen) + 5);
    // With the splice-mode panel hidden the screen panel takes its y, the top of the sheet.
    EXPECT_EQ(widgets(led).rzpnl_LED_Screen->y(), widgets(led).rzpnl_LED_Splic_Mode->y()) << "at the top of the sheet";
    EXPECT_EQ(widgets(led).RzSpinEditEx_LED_W->Max(), 3840);
    EXPECT_EQ(widgets(led).RzSpinEditEx_LED_H->Min(), 600);
}

TEST_F(PageConfigTest, TheRefreshListKeepsAnOfferedRate)
{
    // `shown` is the rate chosen before the refresh, `kept` the one expected after it.
    const struct {
        const char *shown;
        const char *kept;
    } cases[] = {{"50", "50"}, {"60", "60"}, {"30", "60"}};
    for (const auto &c : cases) {
        // The list is filled by hand with three rates; the model's rate range is 50 to 75 with 60
        // as its rate.
        useModel(1, 1).Enable_OutFreq = true;
        widgets(led).cbb_LED_Freq->clear();
        widgets(led).cbb_LED_Freq->addItems({"30", "50", "60"});
        widgets(led).cbb_LED_Freq->setCurrentText(QString::fromLatin1(c.shown));
        // Filling and choosing above fired the list's signal; only the refresh is counted.
        handlerRuns = 0;
        config.Refresh_ConfigData();
        EXPECT_FALSE(widgets(led).cbb_LED_Freq->isHidden());
        // 30 lies outside 50 to 75 and is dropped, leaving two items.
        ASSERT_EQ(widgets(led).cbb_LED_Freq->count(), 2);
        // 50 and 60 survive and stay chosen; 30 is gone, so 60 is chosen.
        EXPECT_EQ(widgets(led).cbb_LED_Freq->currentText(), QString::fromLatin1(c.kept)) << c.shown;
        EXPECT_EQ(handlerRuns, 0);
    }
}

// --- Crop and input-source pages ----------------------------------------------

TEST_F(PageConfigTest, CropPanelsArePackedFromTheTop)
{
    // Captured before any refresh; `top` is the first panel's initial y, the top every later
    // layout packs from.
    QWidget *window = child("rzpnl_Cut_Window");
    QWidget *source = child("rzpnl_Cut_Source");
    QWidget *windowSource = child("rzpnl_Cut_Window_Source");
    QWidget *paras = child("rzpnl_Cut_Paras");
    const int top = window->y();

    // Family 1 with image cropping: the window panel at the top, then source and parameters.
    useModel(1, 2).Range_WinCropEnable = true;
    config.Refresh_ConfigData();
    EXPECT_TRUE(shown("rzpnl_Cut_Window"));
    EXPECT_FALSE(shown("rzpnl_Cut_Window_Source"));
    EXPECT_EQ(source->y(), bottom(window));
    EXPECT_EQ(paras->y(), bottom(source));

    // Family 2: no window panel, so the source panel rises to the top.
    useModel(2, 2);
    config.Refresh_ConfigData();
    EXPECT_FALSE(shown("rzpnl_Cut_Window"));
    EXPECT_FALSE(shown("rzpnl_Cut_Window_Source"));
    EXPECT_EQ(source->y(), top);
    EXPECT_EQ(paras->y(), bottom(source));

    // Family 3 with mask 0x0C (bits 2 and 3, HDMI1 and HDMI2): the window-source panel leads, and
    // the first croppable id is 2.
    useModel(3, 2).Range_Cut_Source = 0x0C;
    config.Refresh_ConfigData();
    EXPECT_TRUE(shown("rzpnl_Cut_Window_Source"));
    EXPECT_EQ(windowSource->y(), top);
    EXPECT_EQ(paras->y(), bottom(windowSource));
    EXPECT_TRUE(shell.state().cut.cutEnable);
    EXPECT_EQ(shell.state().cut.selectSource, 2) << "the first croppable source of the list";

    // Family 0 keeps only the parameter panel, at the top, and cropping stays enabled.
    useModel(0, 2);
    config.Refresh_ConfigData();
    for (const char *panel : {"rzpnl_Cut_Window", "rzpnl_Cut_Source", "rzpnl_Cut_Window_Source"})
        EXPECT_FALSE(shown(panel)) << panel;
    EXPECT_TRUE(shown("rzpnl_Cut_Paras"));
    EXPECT_EQ(paras->y(), top);
    EXPECT_TRUE(shell.state().cut.cutEnable);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, Family3WithoutACropSourceSelectedCannotCrop)
{
    tag_KSMRange &r = useModel(3, 2);
    // An empty mask and an emptied list leave no crop source to choose.
    r.Range_Cut_Source = 0; // no list is filled
    shell.shellState.cut.selectSource = 5;
    writeQuietly(widgets(crop).cbb_Cut_Window_Source, [&] { widgets(crop).cbb_Cut_Window_Source->clear(); });
    config.Refresh_ConfigData();
    EXPECT_FALSE(shell.state().cut.cutEnable);
    EXPECT_EQ(shell.state().cut.selectSource, 5) << "the source is kept";
    // The crop area is the model's 1920 x 1080 crop maximum.
    EXPECT_EQ(shell.state().cut.area, (CropArea{1920, 1080}));
}

TEST_F(PageConfigTest, InputPanelsAreStackedAsTheModelHasThem)
{
    QWidget *edid = child("rzpnl_EDID_Source");
    // Checks both which of the seven panels show, in order, and that each sits on the bottom of
    // the one before.
    const auto visibleStack = [this](std::vector<const char *> names) {
        std::vector<std::string> stack;
        for (const char *name : {"rzpnl_EDID_Source", "rzpnl_M_EDID_Source", "rzpnl_VGA_Adjust",
                                 "rzpnl_DDC", "rzpnl_VGA_ADC", "rzpnl_CVBS_ADC", "rzpnl_ADC"})
            if (shown(name))
                stack.push_back(name);
        std::vector<std::string> expected(names.begin(), names.end());
        EXPECT_EQ(stack, expected);
        for (size_t i = 1; i < names.size(); ++i)
            EXPECT_EQ(child(names[i])->y(), bottom(child(names[i - 1]))) << names[i];
    };

    // DDC without a VGA source: directly below the EDID panel, "DDC writing".
    tag_KSMRange &r = useModel(1, 2);
    // The seventh source becomes kind 2, so the model has no VGA source.
    r.Source_ImageArray = {0, 0, 1, 1, 2, 2, 2};
    r.Enable_DDC = true;
    config.Refresh_ConfigData();
    visibleStack({"rzpnl_EDID_Source", "rzpnl_DDC"});
    EXPECT_TRUE(shown("lbl_DDC_Writing"));
    EXPECT_FALSE(shown("lbl_VGA_DDC"));

    // A VGA source with VGA-DDC and separate calibrations, no CV source.
    r = useModel(1, 2);
    r.Enable_VGADDC = true;
    r.Enable_CVBSADC = true;
    config.Refresh_ConfigData();
    EXPECT_TRUE(r.Enable_VGASource);
    visibleStack({"rzpnl_EDID_Source", "rzpnl_VGA_Adjust", "rzpnl_DDC", "rzpnl_VGA_ADC"});
    EXPECT_TRUE(shown("lbl_VGA_DDC"));
    EXPECT_FALSE(shown("lbl_DDC_Writing"));

    // Family 0 with a CV source only: the common calibration below the
    // timings; its DDC label follows the same rule as the other families.
    r = useModel(0, 2);
    // The seventh source becomes kind 4; family 0 swaps in its own EDID panel and the common
    // calibration panel.
    r.Source_ImageArray = {0, 0, 1, 1, 2, 2, 4};
    r.Enable_DDC = true;
    config.Refresh_ConfigData();
    visibleStack({"rzpnl_M_EDID_Source", "rzpnl_ADC"});
    // The family-0 panel takes the position of the EDID panel it replaces.
    EXPECT_EQ(child("rzpnl_M_EDID_Source")->y(), edid->y());
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, Family0TimingEditsTakeTheLastMatchingEdidRangeAndTheResolutionLists)
{
    tag_KSMRange &r = useModel(0, 1);
    tag_KSMRangeEDID dvi;
    dvi.EDID_Type = 0x04;
    dvi.EDID_W_Max = 1920;
    dvi.EDID_W_Min = 640;
    tag_KSMRangeEDID both;
    both.EDID_Type = 0x06;
    both.EDID_W_Max = 2560;
    both.EDID_W_Min = 800;
    both.EDID_Freq_Max = 75;
    both.EDID_Freq_Min = 50;
    // Both inputs take the second entry's limits: it is the last entry that matches each of them.
    r.Range_EDID = {dvi, both};
    r.Reso_In_DVI_Array = {1, 2};
    r.Reso_In_HDMI_Array = {8};
    config.Refresh_ConfigData();
    for (const char *input : {"DVI", "HDMI"}) {
        auto *width = child<SpinEdit>(QStringLiteral("RzSpinEditEx_M_%1_W").arg(QLatin1String(input)).toLatin1());
        EXPECT_EQ(width->Max(), 2560) << input;
        EXPECT_EQ(width->Min(), 800) << input;
        EXPECT_EQ(child<SpinEdit>(QStringLiteral("RzSpinEditEx_M_%1_Freq").arg(QLatin1String(input)).toLatin1())
                      ->Max(),
                  75);
    }
    // Two DVI codes give two items; the single HDMI code gives one item, chosen.
    EXPECT_EQ(widgets(input).cbb_M_DVI_ResoOrd->count(), 2);
    EXPECT_EQ(widgets(input).cbb_M_HDMI_ResoOrd->itemText(0), QStringLiteral("1920*1080@60Hz"));
    EXPECT_EQ(widgets(input).cbb_M_HDMI_ResoOrd->currentIndex(), 0);
}

TEST_F(PageConfigTest, TheVgaOffsetsAcceptNegativeStarts)
{
    tag_KSMRange &r = useModel(2, 1);
    r.Range_VGA_X_Min = -100;
    r.Range_VGA_X_Max = 100;
    r.Range_VGA_Y_Min = -50;
    r.Range_VGA_Y_Max = 50;
    config.Refresh_ConfigData();
    auto *x = child<SpinEdit>("RzSpinEdit_VGA_X");
    EXPECT_EQ(x->Min(), -100);
    EXPECT_EQ(x->Max(), 100);
    // A negative start must be reachable as a value, not only as a minimum.
    x->setValue(-100);
    EXPECT_EQ(x->Value(), -100);
    EXPECT_EQ(child<SpinEdit>("RzSpinEdit_VGA_Y")->Min(), -50);
}

// --- Picture and sound page ----------------------------------------------------------

TEST_F(PageConfigTest, PictureRowsOfTheFamily)
{
    // Top of a row's spin edit; rows are 30 pixels apart.
    const auto top = [this](const char *row) {
        return child(QStringLiteral("RzSpinEditEx_Effect_%1").arg(QLatin1String(row)).toLatin1())->y();
    };
    // Top of a row's label, checked alongside the edits.
    const auto labelTop = [this](const char *row) {
        return child(QStringLiteral("lbl_Effect_%1").arg(QLatin1String(row)).toLatin1())->y();
    };
    QWidget *screen = child("rzgrpbx_Effect_Screen");
    QWidget *colour = child("rzgrpbx_Effect_ColorTemp");
    QWidget *audio = child("rzgrpbx_Effect_Audio");

    // Family 0: no sharpness row, so contrast follows brightness directly; two volume rows, and
    // the audio group ends 35 pixels below the last row's top.
    useModel(0, 1);
    config.Refresh_ConfigData();
    EXPECT_FALSE(shown("lbl_Effect_Sharpness"));
    EXPECT_FALSE(shown("advtrckbr_Effect_Sharpness"));
    EXPECT_FALSE(shown("RzSpinEditEx_Effect_Sharpness"));
    EXPECT_EQ(top("Contrast"), top("Bright") + 30);
    EXPECT_EQ(labelTop("Contrast"), labelTop("Bright") + 30);
    EXPECT_TRUE(shown("RzSpinEditEx_Effect_Audio_Volume_L"));
    EXPECT_TRUE(shown("advtrckbr_Effect_Audio_Volume_H"));
    EXPECT_EQ(audio->height(), top("Audio_Volume_H") + 35);

    // Family 3: the sharpness row returns before contrast, and a single volume row replaces the
    // two.
    useModel(3, 1);
    config.Refresh_ConfigData();
    EXPECT_TRUE(shown("RzSpinEditEx_Effect_Sharpness"));
    EXPECT_EQ(top("Contrast"), top("Sharpness") + 30);
    EXPECT_FALSE(shown("lbl_Effect_Audio_Volume_L"));
    EXPECT_FALSE(shown("RzSpinEditEx_Effect_Audio_Volume_H"));
    EXPECT_EQ(audio->height(), top("Audio_Volume") + 35);

    // These spacings hold for family 3, the last layout applied.
    EXPECT_EQ(top("Saturation"), top("Contrast") + 30);
    EXPECT_EQ(top("Dycontrast"), top("Saturation") + 30);
    EXPECT_EQ(labelTop("Dycontrast"), labelTop("Saturation") + 30);
    EXPECT_EQ(screen->height(), top("Dycontrast") + 35);
    EXPECT_EQ(colour->y(), bottom(screen) + 5);
    EXPECT_EQ(audio->y(), bottom(colour) + 5);
}

TEST_F(PageConfigTest, PictureRangesChangeWithoutAnyHandler)
{
    auto *edit = child<SpinEdit>("RzSpinEditEx_Effect_Bright");
    auto *bar = child<QSlider>("advtrckbr_Effect_Bright");
    // Both controls start at 90 without counting a signal.
    writeQuietly(edit, [&] { edit->setValue(90); });
    writeQuietly(bar, [&] { bar->setValue(90); });
    tag_KSMRange &r = useModel(2, 1);
    // The new maximum of 64 lies below 90, so both controls are pulled down to 64 without a
    // handler running.
    r.Range_Bright_Max = 64;
    r.Range_Bright_Min = 10;
    r.Range_Audio_Volume_L_Max = 30; // a hidden row takes its range too
    config.Refresh_ConfigData();
    EXPECT_EQ(edit->Max(), 64);
    EXPECT_EQ(edit->Min(), 10);
    EXPECT_EQ(edit->Value(), 64);
    EXPECT_EQ(bar->maximum(), 64);
    EXPECT_EQ(bar->minimum(), 10);
    EXPECT_EQ(bar->value(), 64);
    EXPECT_EQ(child<SpinEdit>("RzSpinEditEx_Effect_Audio_Volume_L")->Max(), 30);
    EXPECT_EQ(handlerRuns, 0);
    // Nothing is staged for the worker by a range change.
    EXPECT_TRUE(shell.fakeWorker.requests.empty());
}

// --- Mode, other settings and option pages --------------------------------------

TEST_F(PageConfigTest, ModePageOfTheFamily)
{
    // Family 3 with fixed modes and two images: two tabs and, for each fixed kind, only button 2
    // of buttons 2 to 4.
    tag_KSMRange &r = useModel(3, 2);
    r.Enable_Fixmode = true;
    config.Refresh_ConfigData();
    EXPECT_TRUE(shown("rzpnl_Mode_Current"));
    EXPECT_EQ(shownTabs(widgets(mode).rzpgcntrl_Mode), 2);
    for (const char *kind : {"Vertical", "Field", "Horizontal"}) {
        const auto button = [&](int k) {
            return QStringLiteral("rztb_Mode_Fixed_%1_%2").arg(QLatin1String(kind)).arg(k).toLatin1();
        };
        EXPECT_TRUE(shown(button(2))) << kind;
        EXPECT_FALSE(shown(button(3))) << kind;
        EXPECT_FALSE(shown(button(4))) << kind;
    }

    // Family 2 hides the mode tabs and leaves the user sheet current.
    useModel(2, 2);
    config.Refresh_ConfigData();
    EXPECT_EQ(shownTabs(widgets(mode).rzpgcntrl_Mode), 0);
    EXPECT_EQ(widgets(mode).rzpgcntrl_Mode->currentWidget(), widgets(mode).rztbsht_Mode_User);

    // The other sheet is chosen quietly so the next refresh has to bring the user sheet back.
    writeQuietly(widgets(mode).rzpgcntrl_Mode, [&] { widgets(mode).rzpgcntrl_Mode->setCurrentIndex(1); });
    useModel(0, 2);
    config.Refresh_ConfigData();
    EXPECT_FALSE(shown("rzpnl_Mode_Current"));
    EXPECT_EQ(shownTabs(widgets(mode).rzpgcntrl_Mode), 0);
    EXPECT_EQ(widgets(mode).rzpgcntrl_Mode->currentWidget(), widgets(mode).rztbsht_Mode_User);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, OtherSettingsGroupsFormAColumn)
{
    // Lists the shown groups in order, checking that each sits 5 pixels under the previous one.
    const auto column = [this]() {
        std::vector<std::string> names;
        for (const char *name : {"rzgrpbx_Other_Output", "rzgrpbx_Other_SwitchEffect",
                                 "rzgrpbx_Other_PreMonitor", "rzgrpbx_Other_DVIOutput",
                                 "rzgrpbx_Other_Pixel", "rzgrpbx_Other_Language",
                                 "rzgrpbx_Other_Factory"}) {
            if (!shown(name))
                continue;
            if (!names.empty()) {
                EXPECT_EQ(child(name)->y(), bottom(child(names.back().c_str())) + 5) << name;
            }
            names.push_back(name);
        }
        return names;
    };
    // Family 1 with a language option: output, language and factory groups.
    useModel(1, 1).Enable_Language = true;
    config.Refresh_ConfigData();
    EXPECT_EQ(column(), (std::vector<std::string>{"rzgrpbx_Other_Output", "rzgrpbx_Other_Language",
                                                  "rzgrpbx_Other_Factory"}));

    // Family 0 shows the DVI-output group, but not the monitor group even when the model enables
    // it.
    tag_KSMRange &r = useModel(0, 1);
    r.Range_DVIOutputEnable = true;
    r.Enable_PreMonitor = true; // family 0 has no monitor output
    config.Refresh_ConfigData();
    EXPECT_EQ(column(), (std::vector<std::string>{"rzgrpbx_Other_Output", "rzgrpbx_Other_SwitchEffect",
                                                  "rzgrpbx_Other_DVIOutput", "rzgrpbx_Other_Factory"}));
}

TEST_F(PageConfigTest, TestPatternsScheduleFastSwitchAndCustomNames)
{
    // Test pattern count 6 makes items 0 to 6 of nine visible; cycle 0x0F with mode 0 hides the
    // schedule panel; fast switch and custom names are on.
    tag_KSMRange &r = useModel(2, 1);
    r.Enable_Schedule = true;
    r.Schedule_Cycle = 0x0F;
    r.Schedule_Mode = 0;
    r.Enable_QuickCut = true;
    config.Refresh_ConfigData();
    const QList<QAction *> patterns = widgets(other).advpmn_Other_Testpattern->actions();
    ASSERT_EQ(patterns.size(), 9);
    EXPECT_EQ(patterns[0]->text(), QStringLiteral("Close"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(patterns[i]->isVisible(), i <= 6) << i;
    EXPECT_TRUE(widgets(ribbon).rzpnl_Schedule_Background->isHidden());
    EXPECT_FALSE(widgets(ribbon).rzpnl_Switch_Background->isHidden());
    EXPECT_FALSE(widgets(ribbon).rzpnl_Custom_Name_Background->isHidden());
    EXPECT_TRUE(action("mni_Source_Name")->isVisible());
    EXPECT_TRUE(action("mniN8")->isVisible());
    EXPECT_TRUE(action("mni_Mode_User_Name")->isVisible());
    for (QFrame *usb : {widgets(ribbon).rzpnl_USB_Background, widgets(ribbon).rzpnl_USBList_Background,
                        widgets(ribbon).rzpnl_WIFIScreen_Background})
        EXPECT_TRUE(usb->isHidden());

    // Cycle 1 with mode 1 shows the schedule panel; custom names off hide their panel and menu
    // items; no test patterns leaves only "Close".
    r = useModel(2, 1);
    r.Enable_Schedule = true;
    r.Schedule_Cycle = 1;
    r.Schedule_Mode = 1;
    r.Range_CustNameEnable = false;
    r.Range_TestPattern = 0;
    config.Refresh_ConfigData();
    EXPECT_FALSE(widgets(ribbon).rzpnl_Schedule_Background->isHidden());
    EXPECT_TRUE(widgets(ribbon).rzpnl_Switch_Background->isHidden());
    EXPECT_TRUE(widgets(ribbon).rzpnl_Custom_Name_Background->isHidden());
    EXPECT_FALSE(action("mni_Source_Name")->isVisible());
    EXPECT_FALSE(action("mniN8")->isVisible());
    EXPECT_FALSE(action("mni_Mode_User_Name")->isVisible());
    // The actions captured earlier are the same objects, now refreshed.
    EXPECT_TRUE(patterns[0]->isVisible());
    EXPECT_FALSE(patterns[1]->isVisible());
}

TEST_F(PageConfigTest, TheBootLogoPreviewIsCentredBlackAndNamed)
{
    auto *box = child<QScrollArea>("scrlbx_Other_LOGO");
    auto *preview = child<QLabel>("img_Other_LOGO_Custom");
    auto *prompt = child<QLabel>("lbl_Other_LOGO_Prompt");
    // The page was never shown, so the box is given a size by hand for the centring below.
    box->resize(200, 100); // a page never shown yet: the box knows its size
    ASSERT_EQ(box->maximumViewportSize(), QSize(200, 100));

    // A 128 x 64 monochrome logo at scale 1.
    tag_KSMRange &r = useModel(2, 1);
    r.Enable_LOGO = true;
    r.LOGO_Image_W = 128;
    r.LOGO_Image_H = 64;
    r.LOGO_Multiple = 1;
    r.LOGO_GrayType = 1;
    config.Refresh_ConfigData();
    EXPECT_TRUE(widgets(other).rzgrpbx_Other_LOGO->isVisibleTo(&other));
    // The logo group goes 5 pixels below the factory group.
    EXPECT_EQ(widgets(other).rzgrpbx_Other_LOGO->y(), bottom(child("rzgrpbx_Other_Factory")) + 5);
    // The 128 x 64 preview is placed inside the 200 x 100 box at the position asserted here.
    EXPECT_EQ(preview->geometry(), QRect(35, 17, 128, 64));
    EXPECT_EQ(preview->pixmap().size(), QSize(128, 64));
    EXPECT_EQ(preview->pixmap().toImage().pixelColor(5, 5), QColor(Qt::black));
    // The prompt spans the box's x and width.
    EXPECT_EQ(prompt->text(), QStringLiteral("Monochrome picture: 128 x 64"));
    EXPECT_EQ(prompt->x(), box->x());
    EXPECT_EQ(prompt->width(), box->width());

    // 300 is wider than the 200-pixel box, so the preview starts at x 0; gray type 0 gives the
    // colour prompt.
    r.LOGO_Image_W = 300;
    r.LOGO_Multiple = 0; // the catalogue default 1 stands in
    r.LOGO_GrayType = 0;
    config.Refresh_ConfigData();
    EXPECT_EQ(preview->x(), 0);
    EXPECT_EQ(preview->size(), QSize(300, 64));
    EXPECT_EQ(prompt->text(), QStringLiteral("Colour picture: 300 x 64"));

    // With the logo disabled the group is hidden.
    r.Enable_LOGO = false;
    config.Refresh_ConfigData();
    EXPECT_FALSE(widgets(other).rzgrpbx_Other_LOGO->isVisibleTo(&other));
}

TEST_F(PageConfigTest, TheUserModeListingIsEmptied)
{
    // A row is selected, so the refresh must empty a list with a selection.
    widgets(mode).lst_Mode_User->addItems({"User mode 1", "Brightness: 50"});
    widgets(mode).lst_Mode_User->setCurrentRow(1);
    useModel(1, 1);
    config.Refresh_ConfigData();
    EXPECT_EQ(widgets(mode).lst_Mode_User->count(), 0);
}

// --- Source lists and custom-name hints ---------------------------------------------

TEST_F(PageConfigTest, SourceButtonsTakeNamesPicturesAndTagsOfTheModelsSources)
{
    // Button 6 of each image is marked to prove that buttons past the source count are left alone.
    SourceBars &bars = ribbon.sources();
    for (auto &image : widgets(bars).buttons) {
        image[5]->setText(QStringLiteral("Kept"));
        image[5]->setProperty("Tag", 42);
    }
    tag_KSMRange &r = useModel(3, 2);
    // Only the first five sources are applied.
    r.Source_ArrayCount = 5;
    config.Init_SourceList(true);
    for (auto &image : widgets(bars).buttons) {
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(image[size_t(k)]->text(), r.Source_NameArray[size_t(k)]);
            EXPECT_EQ(image[size_t(k)]->property("Tag").toInt(), k);
            // The ImageIndex property carries the source's kind from Source_ImageArray.
            EXPECT_EQ(image[size_t(k)]->property("ImageIndex").toInt(), r.Source_ImageArray[size_t(k)]);
            EXPECT_FALSE(image[size_t(k)]->icon().isNull());
        }
        EXPECT_EQ(image[5]->text(), QStringLiteral("Kept"));
        EXPECT_EQ(image[5]->property("Tag").toInt(), 42);
    }
    // The VGA source is number 7, past the five applied.
    EXPECT_FALSE(r.Enable_VGASource) << "VGA is the seventh source, beyond the five";
    r.Source_ArrayCount = 7;
    config.Init_SourceList(true);
    // With all seven the VGA flag is set; no source is kind 4, so the CV flag stays off.
    EXPECT_TRUE(r.Enable_VGASource);
    EXPECT_FALSE(r.Enable_CVSource);
    r.Source_ArrayCount = 5;

    // Without pictures only the captions come back; the flags stay.
    r.Source_NameArray[0] = QStringLiteral("Renamed");
    r.Enable_CVSource = true;
    widgets(bars).buttons[0][0]->setProperty("Tag", 9);
    config.Init_SourceList(false);
    EXPECT_EQ(widgets(bars).buttons[3][0]->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(widgets(bars).buttons[0][0]->property("Tag").toInt(), 9);
    EXPECT_TRUE(r.Enable_CVSource);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, HotSpareListsOfTheModelsImagesOnlyWithoutSelection)
{
    // Each list gets a marker to show which lists the rebuild leaves alone.
    for (QComboBox *list : widgets(layout).hotSpareLists)
        list->addItem(QStringLiteral("Kept"));
    tag_KSMRange &r = useModel(2, 2);
    // Mask 0x05 gives DP1 and HDMI1 after "None": three items, none selected.
    r.Range_Window[0].Win_Hotspare_Source = 0x05;
    handlerRuns = 0;
    config.Init_SourceList(true);
    QComboBox *first = widgets(layout).hotSpareLists[0];
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(first->itemText(1), QStringLiteral("DP1"));
    EXPECT_EQ(first->itemText(2), QStringLiteral("HDMI1"));
    EXPECT_EQ(first->currentIndex(), -1);
    // Image 2's 0x7F mask gives seven sources plus "None".
    EXPECT_EQ(widgets(layout).hotSpareLists[1]->count(), 8);
    // Lists 3 and 4 belong to images this model lacks and keep their marker last.
    for (size_t n : {size_t(2), size_t(3)})
        EXPECT_EQ(widgets(layout).hotSpareLists[n]->itemText(widgets(layout).hotSpareLists[n]->count() - 1),
                  QStringLiteral("Kept"))
            << n;
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(PageConfigTest, TheEdidAndCropListsChooseTheirItemAgainQuietly)
{
    QComboBox *edid = widgets(input).cbb_EDID_Source;
    tag_KSMRange &r = useModel(3, 2);
    r.Range_EDID_Source = 0x7F;
    r.Range_Cut_Source = 0x7F;
    config.Init_SourceList(true);
    // Both lists are placed on items the next masks change.
    writeQuietly(edid, [&] { edid->setCurrentIndex(4); });
    writeQuietly(widgets(crop).cbb_Cut_Window_Source, [&] { widgets(crop).cbb_Cut_Window_Source->setCurrentIndex(2); });

    // Three items; index 4 no longer exists, so item 0 is chosen and its source id 2 recorded.
    r.Range_EDID_Source = 0x1C; // HDMI1, HDMI2, DVI1
    // 0x70 gives DVI1, DVI2 and VGA; index 2 still exists and now means VGA, id 6.
    r.Range_Cut_Source = 0x70;
    handlerRuns = 0;
    config.Init_SourceList(true);
    ASSERT_EQ(edid->count(), 3);
    EXPECT_EQ(edid->currentIndex(), 0);
    EXPECT_EQ(shell.state().cut.edidSource, 2) << "the first EDID source's id";
    EXPECT_EQ(widgets(crop).cbb_Cut_Window_Source->currentIndex(), 2) << "still an item of the new list";
    EXPECT_EQ(shell.state().cut.selectSource, 6);
    EXPECT_EQ(handlerRuns, 0);

    // With nothing selected, even a captions-only rebuild chooses the first item.
    writeQuietly(edid, [&] { edid->setCurrentIndex(-1); });
    config.Init_SourceList(false);
    EXPECT_EQ(edid->currentIndex(), 0) << "nothing selected: the first item";

    // Families 1 and 2 leave the crop list and its source alone.
    r.KSM_Protocol = 2;
    r.Range_Cut_Source = 0x01;
    config.Init_SourceList(true);
    EXPECT_EQ(widgets(crop).cbb_Cut_Window_Source->count(), 3);
    EXPECT_EQ(shell.state().cut.selectSource, 6);
}

TEST_F(PageConfigTest, CustomNamesBecomeHintsAndARedrawDrawsTheOpenImages)
{
    // Four windows, user-mode names 1 to 3 and source names for ids 0 and 5.
    useModel(3, 4);
    TKSM_para para;
    para.ClearWindow_Paras();
    for (int n = 0; n < 4; ++n)
        para.AddWindow_Para(TKSM_para_Window());
    for (int m = 1; m <= 3; ++m)
        para.AddUserMode_Para(TKSM_Custom_Name(Word(m), QStringLiteral("Show %1").arg(m)));
    para.AddSource_Para(TKSM_Custom_Name(0, QStringLiteral("Stage")));
    para.AddSource_Para(TKSM_Custom_Name(5, QStringLiteral("Wrong position")));
    // Mode 6 has no name, so its old hint must be cleared.
    widgets(mode).rztb_Mode_User[5]->setToolTip(QStringLiteral("old"));

    // Windows 2 and 3 of the current device's edited set are on, 4 is off.
    TKSM_para &edited = session().DeviceList->GetKSM_Datas(session().CurrentDeviceIndex).KSM_FilePara;
    edited.Assign(para);
    edited.GetWindow_Paras(1).Win_Type = 0x0800;
    edited.GetWindow_Paras(2).Win_Type = 0x0800;
    edited.GetWindow_Paras(3).Win_Type = 0;

    // Without a redraw only hints change and the shell is not called.
    config.Show_CustomNames(para, false);
    // User-mode name m lands on button m-1.
    EXPECT_EQ(widgets(mode).rztb_Mode_User[0]->toolTip(), QStringLiteral("Show 1"));
    EXPECT_EQ(widgets(mode).rztb_Mode_User[2]->toolTip(), QStringLiteral("Show 3"));
    EXPECT_TRUE(widgets(mode).rztb_Mode_User[5]->toolTip().isEmpty());
    for (auto &image : widgets(ribbon.sources()).buttons) {
        EXPECT_EQ(image[0]->toolTip(), QStringLiteral("Stage"));
        // Source id 0 gives each image's first button its hint; the second button gets none.
        EXPECT_TRUE(image[1]->toolTip().isEmpty());
    }
    EXPECT_TRUE(shell.calls.empty());

    // With a redraw, windows 0 to 2 are drawn and window 3, whose type is 0, is not.
    config.Show_CustomNames(para, true);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"Draw_WindowArea 0", "Draw_WindowArea 1",
                                                     "Draw_WindowArea 2"}));
}

} // namespace
