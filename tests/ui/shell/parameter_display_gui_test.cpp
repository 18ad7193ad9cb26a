// Showing a parameter set on the pages over a recording shell: what a show
// rewrites, clamps and corrects, what it leaves alone when comparing, which
// image becomes current and when the canvas is drawn again.

#include "page_config_fixture.h"
#include "window_sets.h"

#include "model/ksm_data.h"
#include "ui/shell/parameter_display.h"
#include "ui/support/snapshot.h"
#include "ui/support/widget_access.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Image-on value for families 1 to 3; family 0 tests mark an image on with 1 instead, as the sets
// built in the loops over families show.
constexpr Word On = 0x0800; // image on, families 1 to 3

// The picture, sound and VGA values, their edits and delay timers.
struct Row {
    // Object names looked up with child<> in the pages; each edit is paired with the timer that
    // holds its pending change to the device.
    const char *edit, *timer;
};
const Row kRows[13] = {
    {"RzSpinEditEx_Effect_Bright", "tmr_Effect_Bright"},
    {"RzSpinEditEx_Effect_Sharpness", "tmr_Effect_Sharpness"},
    {"RzSpinEditEx_Effect_Contrast", "tmr_Effect_Contrast"},
    {"RzSpinEditEx_Effect_Saturation", "tmr_Effect_Saturation"},
    {"RzSpinEditEx_Effect_Dycontrast", "tmr_Effect_Dycontrast"},
    {"RzSpinEditEx_Effect_ColorTemp_R", "tmr_Effect_ColorTemp_R"},
    {"RzSpinEditEx_Effect_ColorTemp_G", "tmr_Effect_ColorTemp_G"},
    {"RzSpinEditEx_Effect_ColorTemp_B", "tmr_Effect_ColorTemp_B"},
    {"RzSpinEditEx_Effect_Audio_Volume", "tmr_Effect_Audio_Volume"},
    {"RzSpinEditEx_Effect_Audio_Volume_L", "tmr_Effect_Audio_Volume_L"},
    {"RzSpinEditEx_Effect_Audio_Volume_H", "tmr_Effect_Audio_Volume_H"},
    {"RzSpinEdit_VGA_X", "tmr_VGA_X"},
    {"RzSpinEdit_VGA_Y", "tmr_VGA_Y"},
};

class ParameterDisplayTest : public PageConfigTest
{
protected:
    // A model of the family fitted onto the pages, with ranges for every
    // picture, sound and VGA value.
    tag_KSMRange &fit(Word family, Word images, const std::function<void(tag_KSMRange &)> &more = {})
    {
        tag_KSMRange &r = useModel(family, images);
        r.Range_Bright_Max = 100;
        r.Range_Sharpness_Max = 15;
        r.Range_Contrast_Max = 100;
        r.Range_Saturation_Max = 100;
        r.Range_DyContrast_Max = 3;
        r.Range_ColorTemp_R_Max = r.Range_ColorTemp_G_Max = r.Range_ColorTemp_B_Max = 255;
        r.Range_Audio_Volume_Max = 30;
        r.Range_Audio_Volume_H_Max = r.Range_Audio_Volume_L_Max = 20;
        r.Range_VGA_X_Max = r.Range_VGA_Y_Max = 100;
        r.Range_VGA_X_Min = r.Range_VGA_Y_Min = -100;
        // Resolution numbers the model offers; on family 0 the number 8 shows as "1920*1080@60Hz",
        // as the crop-switch test checks.
        r.Reso_Array = {1, 3, 8};
        if (more)
            more(r);
        // The pages take their limits and lists from the model here, so every range above must be
        // set before this call.
        config.Refresh_ConfigData();
        // Calls made while fitting are dropped, so each count a test checks comes only from its
        // own shows.
        shell.calls.clear();
        return r;
    }

    SpinEdit *edit(const char *name) { return child<SpinEdit>(name); }
    QComboBox *list(const char *name) { return child<QComboBox>(name); }
    QTimer *timer(const char *name) { return child<QTimer>(name); }

    // Declared after the fixture's pages, so the display is built over pages that already exist.
    ParameterDisplay display{shell, {led, layout, crop, effect, mode, input, other, ribbon, client}};
};

TEST_F(ParameterDisplayTest, ComparingWithAnEqualSetLeavesValuesAndPendingEditsAlone)
{
    fit(1, 2);
    TKSM_para shown = setOf(2, {On, 0});
    shown.Brightness = 40;
    shown.VGA_X = -20;
    shown.ColorTemp_Type = 2;
    // A full show without comparing writes every value, so the edits start from the set.
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 40);
    EXPECT_EQ(edit("RzSpinEdit_VGA_X")->Value(), -20) << "a negative offset inside the limits";

    // The operator is editing every value; each edit waits on its timer.
    for (const Row &row : kRows) {
        // Written without running change handlers, so handlerRuns counts only what the shows
        // trigger.
        setValueQuietly(edit(row.edit), std::int64_t(2));
        // A minute-long delay keeps the timer active through the test unless the show stops it.
        timer(row.timer)->start(60000);
    }
    setIndexQuietly(list("cbb_Effect_ColorTemp_Type"), 0);
    setIndexQuietly(list("cbb_Other_Output_Status"), 0);
    // Both change flags are raised so the test can see that even an equal comparison clears them.
    shell.shellState.m_LED_Changed = true;
    shell.shellState.m_Win_Changed = 3;

    TKSM_para again = shown;
    // Every value equals the old set, so no edit is rewritten and no pending timer is stopped.
    display.Show_Paras(again, shown, true);
    for (const Row &row : kRows) {
        EXPECT_EQ(edit(row.edit)->Value(), 2) << row.edit;
        EXPECT_TRUE(timer(row.timer)->isActive()) << row.timer;
    }
    // The lists the show writes always.
    EXPECT_EQ(list("cbb_Effect_ColorTemp_Type")->currentIndex(), 2);
    // The output status list is rewritten from the set as well, from the 0 written above back to
    // 1.
    EXPECT_EQ(list("cbb_Other_Output_Status")->currentIndex(), 1);
    EXPECT_FALSE(shell.shellState.m_LED_Changed);
    EXPECT_EQ(shell.shellState.m_Win_Changed, 0);
    // No show may fire a page's change handler while it writes the widgets.
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(ParameterDisplayTest, AChangedValueDropsItsPendingEditForTheDevicesValue)
{
    fit(1, 1);
    TKSM_para shown = setOf(1, {On});
    display.Show_Paras(shown, TKSM_para{}, false);
    setValueQuietly(edit("RzSpinEditEx_Effect_Audio_Volume"), std::int64_t(3));
    timer("tmr_Effect_Audio_Volume")->start(60000);
    timer("tmr_Effect_Bright")->start(60000);

    TKSM_para read = shown;
    read.Audio_Volume = 22;
    // Only Audio_Volume differs from the old set, so only its edit, slider and timer are touched.
    display.Show_Paras(read, shown, true);
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Audio_Volume")->Value(), 22);
    EXPECT_EQ(child<QSlider>("advtrckbr_Effect_Audio_Volume")->value(), 22);
    EXPECT_FALSE(timer("tmr_Effect_Audio_Volume")->isActive());
    EXPECT_TRUE(timer("tmr_Effect_Bright")->isActive()) << "an unchanged value keeps its edit";
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(ParameterDisplayTest, ValuesBeyondTheirEditsAreClampedAndStoredBack)
{
    fit(1, 1);
    TKSM_para shown = setOf(1, {On});
    // 200 is past Range_Bright_Max 100 and -300 is below Range_VGA_Y_Min -100.
    shown.Brightness = 200;
    shown.VGA_Y = -300;
    display.Show_Paras(shown, TKSM_para{}, false);
    // The show writes the clamped value back into the set it was given.
    EXPECT_EQ(shown.Brightness, 100);
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 100);
    EXPECT_EQ(shown.VGA_Y, -100);

    // Clamped to what the old set holds: nothing to rewrite.
    setValueQuietly(edit("RzSpinEditEx_Effect_Bright"), std::int64_t(77));
    TKSM_para read = shown;
    read.Brightness = 200;
    // 200 clamps to 100, which equals the old set's Brightness, so the value counts as unchanged
    // and the operator's 77 stays.
    display.Show_Paras(read, shown, true);
    EXPECT_EQ(read.Brightness, 100);
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 77);
}

TEST_F(ParameterDisplayTest, AListIndexTheListLacksShowsTheFirstItemAndIsKept)
{
    fit(1, 1);
    other.showLanguages({"English", QStringLiteral("中文")});
    TKSM_para shown = setOf(1, {On});
    // The item count is one past the last index, so the list has no such item.
    shown.Switch_Effect = Word(list("cbb_Other_SwitchEffect")->count());
    // Only two languages were listed, so index 4 is missing.
    shown.Language = 4;
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(list("cbb_Other_SwitchEffect")->currentIndex(), 0);
    EXPECT_EQ(shown.Switch_Effect, list("cbb_Other_SwitchEffect")->count());
    EXPECT_EQ(list("cbb_Other_Language")->currentIndex(), 0);
    EXPECT_EQ(shown.Language, 4);

    shown.Language = 1;
    // With two languages, index 1 is the second item.
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(list("cbb_Other_Language")->currentText(), QStringLiteral("中文"));
}

// The monitor output, sending-card type and pixel-to-pixel lists belong to
// families 1 to 3; the last two show the current device's edited set.
TEST_F(ParameterDisplayTest, MonitorSendCardAndPixelShowOnFamilies1To3Only)
{
    for (const Word family : {0, 1, 2, 3, 4}) {
        fit(family, 2);
        // The current device's edited set, which the DVI output and pixel lists are read from.
        TKSM_para &edited = session().DeviceList->GetKSM_Datas(0).KSM_FilePara;
        edited.MCURAM_ReadWrite = 0x0001;
        edited.DSPRAM_ReadWrite = 0x0001;
        for (const char *name : {"cbb_Other_PreMonitor", "cbb_Other_DVIOutput", "cbb_Other_Pixel"})
            setIndexQuietly(list(name), 0);
        // Family 0 marks an image on with 1; the other families use On.
        TKSM_para shown = setOf(2, {family == 0 ? Word(1) : On, 0});
        shown.PreMonitor_Reso = 9; // past the two items
        display.Show_Paras(shown, TKSM_para{}, false);

        // Only families 1 to 3 show these lists; the others leave them at 0 and keep the field
        // unclamped.
        const bool splice = family >= 1 && family <= 3;
        EXPECT_EQ(list("cbb_Other_PreMonitor")->currentIndex(), splice ? 1 : 0) << family;
        EXPECT_EQ(shown.PreMonitor_Reso, splice ? 1 : 9) << family << ": stored back as the last item";
        EXPECT_EQ(list("cbb_Other_DVIOutput")->currentIndex(), splice ? 1 : 0) << family;
        EXPECT_EQ(list("cbb_Other_Pixel")->currentIndex(), splice ? 1 : 0) << family;
        EXPECT_EQ(handlerRuns, 0) << family;
        if (!splice)
            continue;

        // Comparing: the monitor output only when it changed; the other two always.
        for (const char *name : {"cbb_Other_PreMonitor", "cbb_Other_DVIOutput", "cbb_Other_Pixel"})
            setIndexQuietly(list(name), 0);
        TKSM_para again = shown;
        // Equal sets: the monitor output stays at its reset 0, while the DVI output and pixel
        // lists are written again.
        display.Show_Paras(again, shown, true);
        EXPECT_EQ(list("cbb_Other_PreMonitor")->currentIndex(), 0) << family;
        EXPECT_EQ(list("cbb_Other_DVIOutput")->currentIndex(), 1) << family;
        EXPECT_EQ(list("cbb_Other_Pixel")->currentIndex(), 1) << family;
        again.PreMonitor_Reso = 0;
        shown.PreMonitor_Reso = 1;
        // The monitor output goes from 0 in the old set to 1, so it is changed and written.
        display.Show_Paras(shown, again, true);
        EXPECT_EQ(list("cbb_Other_PreMonitor")->currentIndex(), 1) << family;
    }
}

TEST_F(ParameterDisplayTest, ImagesShowTheirStateAndTheDevicesChoiceStaysWithinTheImages)
{
    // Image 2's hot-spare sources as a bit mask with bits 1, 4 and 5 set; bit 2 is clear, so
    // source id 2 is not offered.
    fit(1, 4, [](tag_KSMRange &r) { r.Range_Window[1].Win_Hotspare_Source = 0b0110010; });
    TKSM_para shown = setOf(4, {On, On | 0x0100 | 2, 0, On});
    shown.GetWindow_Paras(1).Win_HotSpare = 3; // source id 2, which image 2 does not offer
    shown.GetWindow_Paras(3).Win_HotSpare = 6; // source id 5, the sixth of image 4's sources
    // One bit per image, lowest first: images 1 and 4 frozen, matching the frozen table below.
    shown.Static_Frame = 0b1001;
    shown.Select_Window = 7;
    // The shell's current image is off in the set, so the device's choice decides which image
    // becomes current.
    shell.shellState.m_Current_WinNum = 2; // image 3, which the set has off
    display.Show_Paras(shown, TKSM_para{}, false);

    EXPECT_EQ(widgets(layout).statusLists[0]->currentIndex(), 1);
    EXPECT_EQ(widgets(layout).statusLists[1]->currentIndex(), 0);
    EXPECT_EQ(widgets(layout).outputLists[1]->currentIndex(), 1) << "black screen";
    EXPECT_TRUE(child<QToolButton>("rztb_layout_Win2_Rotation_V")->isChecked());
    EXPECT_EQ(widgets(layout).hotSpareLists[1]->currentIndex(), 0);
    EXPECT_EQ(shown.GetWindow_Paras(1).Win_HotSpare, 0) << "a source the image does not offer";
    EXPECT_EQ(widgets(layout).hotSpareLists[3]->currentIndex(), 6);
    EXPECT_EQ(shown.GetWindow_Paras(3).Win_HotSpare, 6);
    const int frozen[4] = {1, 0, 0, 1};
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(widgets(layout).staticLists[std::size_t(n)]->currentIndex(), frozen[n]) << n;
    EXPECT_EQ(shell.count("Select_CurrentWindow"), 1);
    // Select_Window 7 names image 8, beyond the four images, so image 1, index 0, is made current.
    EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "Select_CurrentWindow 0 0"),
              shell.calls.end())
        << "the device's image 8 does not exist: image 1";
    // A full show draws every image's area once, four for four images.
    EXPECT_EQ(shell.count("Draw_WindowArea"), 4);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(ParameterDisplayTest, ASetWithFewerWindowsThanTheModelIsShownAsFarAsItGoes)
{
    fit(2, 4);
    TKSM_para four = setOf(4, {On, On, On, On});
    display.Show_Paras(four, TKSM_para{}, false);
    shell.calls.clear();
    TKSM_para none = setOf(0);
    // The new set has no windows, so all four of the old set's windows count as changed and are
    // drawn.
    display.Show_Paras(none, four, true);
    EXPECT_EQ(shell.count("Draw_WindowArea"), 4) << "the windows the set lacks changed";
    TKSM_para one = setOf(1, {On});
    shell.calls.clear();
    // Only one window in the old set: the three it lacks count as changed, and with the first one
    // that makes four draws.
    display.Show_Paras(four, one, true);
    EXPECT_EQ(shell.count("Draw_WindowArea"), 4);
}

TEST_F(ParameterDisplayTest, ComparingDrawsTheImagesAgainOnceTheCanvasLostTheirAreas)
{
    QWidget host;
    tinputinfo info;
    info.basicwidth = 1920;
    info.basicheight = 1080;
    // A real canvas of 1920 by 1080, so the display can see which image areas it holds.
    TImgSizeMove canvas(info, &host, &session().CurrentModelRange);
    shell.canvasWidget = &canvas;
    // Family 1 first, then family 0, each over the same canvas.
    for (const Word family : {Word(1), Word(0)}) {
        fit(family, 2);
        // Image 2 closed: no area of its own.
        TKSM_para shown = setOf(2, {Word(family == 0 ? 1 : On), 0});
        shown.ResoOut_Ord = 8;
        display.Show_Paras(shown, TKSM_para{}, false);
        // The recording shell draws nothing: image 1's area as the window
        // draws it.
        canvas.addarea(0, 0, 0, 640, 480, 0, QStringLiteral("1"), true, 0);
        shell.calls.clear();

        TKSM_para same = shown;
        display.Show_Paras(same, shown, true);
        // With image 1's area on the canvas and image 2 closed, an equal set needs no drawing.
        EXPECT_EQ(shell.count("Draw_WindowArea"), 0) << "the canvas shows what the set has, family " << family;

        // Recreating the canvas drops every area, so the next comparison must draw both images
        // again, even with equal sets.
        canvas.recreate(info, true); // what a committed screen does to it
        display.Show_Paras(same, shown, true);
        EXPECT_EQ(shell.count("Draw_WindowArea"), 2) << family;
    }
    EXPECT_EQ(handlerRuns, 0);
    // The canvas is local to the test, so the shell must not keep pointing at it afterwards.
    shell.canvasWidget = nullptr;
}

TEST_F(ParameterDisplayTest, TheModeFieldNamesAModeTheTableHas)
{
    fit(1, 1);
    TKSM_para shown = setOf(1, {On});
    // Not a mode the table has: the show shows Current mode and stores 8 back.
    shown.Usermode = 0x0041;
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(child<QLineEdit>("edt_Mode_Current")->text(), "Current mode");
    EXPECT_EQ(shown.Usermode, 8);
    // Shown as the third user mode, with that user mode's button checked.
    shown.Usermode = 0x0002;
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(child<QLineEdit>("edt_Mode_Current")->text(), "User mode 3");
    EXPECT_TRUE(widgets(mode).rztb_Mode_User[2]->isChecked());
    EXPECT_EQ(shell.count("Show_FixedMode"), 0) << "the model has no fixed modes";
}

TEST_F(ParameterDisplayTest, OnlyFamily3PlaysUsb)
{
    // Returns a model change that sets the protocol to the family and turns on USB.
    const auto usbModel = [](Word family) {
        return [family](tag_KSMRange &r) {
            r.KSM_Protocol = family;
            r.Enable_USB = true;
        };
    };
    TKSM_para shown = setOf(1, {On});
    shown.GetWindow_Paras(0).Win_Source = 9; // the USB source
    shown.USB_Disk = 0x8000;
    fit(3, 1, usbModel(3));
    // Family 3 with USB on: USB is enabled and its status is shown once.
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_TRUE(shell.shellState.m_USBEnabled);
    // The last three calls, which must be the cut source, the USB list and the mode prompt, in
    // that order.
    const std::vector<std::string> last(shell.calls.end() - 3, shell.calls.end());
    EXPECT_EQ(shell.count("Show_USBStatus"), 1);
    EXPECT_EQ(last, (std::vector<std::string>{"Show_CutSource 0 0", "Show_USBList 1", "Show_ModePrompt"}))
        << "the USB panels and the prompt come last";

    fit(2, 1, usbModel(2));
    // Family 2 with the same USB model: USB stays off, no status is shown and the mode prompt is
    // the last call.
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_FALSE(shell.shellState.m_USBEnabled);
    EXPECT_EQ(shell.count("Show_USBStatus"), 0);
    EXPECT_EQ(shell.calls.back(), "Show_ModePrompt");
}

TEST_F(ParameterDisplayTest, Family0SelectsImage2WhileItIsOnWithoutOverlay)
{
    fit(0, 2);
    TKSM_para shown = setOf(2, {1, 1});
    // 17 is not in the output resolution list, so it shows the first item and stores back that
    // item's number, 1.
    shown.ResoOut_Ord = 17;
    // A width of 0 is raised to the shell's LED width minimum and shown in the width edit.
    shown.LED_W = 0;
    // The hot-spare list shows index 0 but the set's value is not rewritten.
    shown.GetWindow_Paras(0).Win_HotSpare = 3;
    display.Show_Paras(shown, TKSM_para{}, false);
    // With image 2 on, the device's choice becomes image 2 without selecting a window on the
    // shell.
    EXPECT_EQ(shown.Select_Window, 1);
    EXPECT_EQ(shell.count("Select_CurrentWindow"), 0) << "the current image stays";
    EXPECT_EQ(widgets(layout).statusLists[0]->currentIndex(), 1);
    EXPECT_EQ(widgets(led).cbb_M_Out_ResoOrd->currentIndex(), 0);
    EXPECT_EQ(shown.ResoOut_Ord, 1) << "the number of the first item, Custom";
    EXPECT_EQ(shown.LED_W, shell.shellState.led.m_LED_W_Min);
    EXPECT_EQ(edit("RzSpinEditEx_M_LED_W")->Value(), shown.LED_W);
    EXPECT_EQ(widgets(layout).cbb_layout_Hotspare->currentIndex(), 0);
    EXPECT_EQ(shown.GetWindow_Paras(0).Win_HotSpare, 3) << "the group's value is kept";

    // Image 2 off: the choice falls back to image 1 and a full show selects it on the shell.
    shown.GetWindow_Paras(1).Win_Type = 0;
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(shown.Select_Window, 0);
    EXPECT_EQ(shell.count("Select_CurrentWindow"), 1) << "a full show makes image 1 current";
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(ParameterDisplayTest, Family0RedrawsForAChangedCropSwitchAlone)
{
    fit(0, 2);
    TKSM_para shown = setOf(2, {1, 0});
    shown.ResoOut_Ord = 8;
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(widgets(led).cbb_M_Out_ResoOrd->currentText(), "1920*1080@60Hz");
    EXPECT_EQ(shown.ResoOut_Ord, 8);

    shell.calls.clear();
    TKSM_para same = shown;
    display.Show_Paras(same, shown, true);
    // An equal set on family 0 neither draws nor rebuilds the canvas.
    EXPECT_EQ(shell.count("Draw_WindowArea"), 0);
    EXPECT_EQ(shell.count("rebuildCanvas"), 0);

    TKSM_para cropped = shown;
    cropped.Cut_Switch = 1;
    // The crop switch is the only difference, yet both images are drawn again.
    display.Show_Paras(cropped, shown, true);
    EXPECT_EQ(shell.count("Draw_WindowArea"), 2);
    EXPECT_EQ(widgets(crop).cbb_Cut_Status->currentIndex(), 1);
}

TEST_F(ParameterDisplayTest, Family0TimingsComeOnlyFromAnEntryTheSetHas)
{
    fit(0, 1);
    TKSM_para &edited = session().DeviceList->GetKSM_Datas(0).KSM_FilePara;
    // The device's edited set has no timing entries, so none can be taken from the shown set.
    edited.ClearEDID_Paras();
    SpinEdit *width = edit("RzSpinEditEx_M_DVI_W");
    // Limits wide enough for 800, 900 and 1280 to show unclamped.
    writeQuietly(width, [&] { width->setLimits(64, 4096); width->setValue(800); });

    TKSM_para shown = setOf(1, {1});
    shown.ClearEDID_Paras();
    TKSM_para_EDID dvi;
    dvi.Source_ID = 0;
    dvi.EDID_W = 1280;
    shown.AddEDID_Para(dvi);
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(width->Value(), 800) << "the device keeps no DVI timing";

    TKSM_para_EDID hdmi;
    hdmi.Source_ID = 1;
    edited.AddEDID_Para(hdmi);
    // The device now has a DVI entry, in a different position than in the shown set, and the width
    // 1280 still comes through.
    edited.AddEDID_Para(dvi); // the DVI entry second in the device's set, first in the shown one
    display.Show_Paras(shown, TKSM_para{}, false);
    EXPECT_EQ(width->Value(), 1280);

    TKSM_para without = setOf(1, {1});
    without.ClearEDID_Paras();
    writeQuietly(width, [&] { width->setValue(900); });
    // The shown set has no entries, so the edit keeps the 900 written just before.
    display.Show_Paras(without, TKSM_para{}, false);
    EXPECT_EQ(width->Value(), 900) << "a set without the entry leaves the edit";
}

} // namespace
