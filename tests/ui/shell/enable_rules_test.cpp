/*
 * Checks the enable plan worked out from the session's model range, the edited parameter set and
 * the device's set: which branch applies, and which sections, source bars and other controls turn
 * on. It also checks how fast switching, USB playback, crop and family 0 change that plan. The
 * fixture builds a model and an edited set of windows, and plan() fills the shared EnableInputs
 * before calling enablePlan. Fields set on in, such as usbEnabled or currentImage, stay in force
 * for later plan() calls in the same test.
 */
#include "model/model_state_guard.h"

#include "model/ksm_para.h"
#include "ui/shell/enable_rules.h"
#include "ui/support/window_model.h"

#include <gtest/gtest.h>

namespace {

// The Win_Source value that these tests use for USB playback.
constexpr Word UsbSource = 9;

class EnableRules : public ModelStateTest
{
protected:
    // A model of the family with n images; the edited set has n windows, the
    // first `open` of them on.
    void model(Word family, int n, int open)
    {
        // Enable_QuickCut is on for every model built here, so FastCut_Switch on the edited set
        // takes effect unless a test turns it off.
        useModel(family, Word(n));
        session().CurrentModelRange.Enable_QuickCut = true;
        setWindows(edited, family, n, open);
    }
    EnablePlan plan(bool demo, bool bEnable, bool bSetupEnable)
    {
        in.demo = demo;
        in.bEnable = bEnable;
        in.bSetupEnable = bSetupEnable;
        return enablePlan(in, session().CurrentModelRange, edited, device);
    }
    using Bars = std::array<std::optional<bool>, 4>;

    // in carries the flags between calls. edited is the set being changed, and device is the
    // device's set, which supplies the USB disk outside demo mode.
    EnableInputs in;
    TKSM_para edited;
    TKSM_para device;
};

TEST_F(EnableRules, TheBranchDecidesTheWindowsOwnControls)
{
    model(1, 2, 2);
    struct Case {
        bool demo, bEnable, bSetupEnable;
        EnableBranch branch;
        bool enabled, paras, commands;
        std::optional<bool> timing;
        bool firmware, firmwarePage;
        std::optional<bool> normal;
    };
    // No device gives Off, and a device without set-up gives UpgradeOnly, which keeps the firmware
    // page. Both flags give Full. Demo mode gives Demo whatever the flags, with commands but
    // without parameters or firmware.
    const Case cases[] = {
        {false, false, true, EnableBranch::Off, false, false, false, std::nullopt, false, false, std::nullopt},
        {false, true, false, EnableBranch::UpgradeOnly, true, false, false, std::nullopt, true, true, false},
        {false, true, true, EnableBranch::Full, true, true, true, true, true, false, true},
        {true, true, true, EnableBranch::Demo, true, false, true, false, false, false, true},
        {true, false, false, EnableBranch::Demo, true, false, true, false, false, false, true},
    };
    for (const Case &c : cases) {
        const EnablePlan p = plan(c.demo, c.bEnable, c.bSetupEnable);
        SCOPED_TRACE(testing::Message() << c.demo << c.bEnable << c.bSetupEnable);
        EXPECT_EQ(p.branch, c.branch);
        EXPECT_EQ(p.enabled, c.enabled);
        EXPECT_EQ(p.paras, c.paras);
        EXPECT_EQ(p.commands, c.commands);
        EXPECT_EQ(p.scheduleTiming, c.timing);
        EXPECT_EQ(p.firmwareUsable, c.firmware);
        EXPECT_EQ(p.showFirmwarePage, c.firmwarePage);
        EXPECT_EQ(p.normalParaEnabled, c.normal);
        EXPECT_EQ(p.other.logoTypeOpen, c.branch == EnableBranch::Full || c.branch == EnableBranch::Demo);
        EXPECT_EQ(p.other.logoSend, c.branch == EnableBranch::Full);
    }
    // Demo mode does not look at the arguments.
    EXPECT_EQ(plan(true, false, false).sections, plan(true, true, true).sections);
}

TEST_F(EnableRules, WithoutADeviceOrWithoutSetUpEverySectionIsOff)
{
    model(1, 2, 2);
    // Off and UpgradeOnly alike turn each section, source bar and other control off.
    for (const EnablePlan &p : {plan(false, false, true), plan(false, true, false)}) {
        const SectionRules &s = p.sections;
        EXPECT_EQ(s.led, SectionRules::Led{});
        EXPECT_EQ(s.cut, SectionRules::Cut{});
        for (const std::optional<bool> &section : {s.m, s.window, s.effect, s.audio, s.mode, s.edid})
            EXPECT_EQ(section, false);
        EXPECT_EQ(s.vga, VgaEnables{});
        EXPECT_EQ(p.sourceBars, (Bars{false, false, false, false}));
        EXPECT_EQ(p.usbBar, false);
        EXPECT_EQ(p.other, OtherEnables{});
        EXPECT_FALSE(s.win2Source);
    }
    // The source ribbon shows only with afterConnection set and outside demo mode.
    EXPECT_FALSE(plan(false, true, true).showSourceRibbon) << "not after a connection";
    in.afterConnection = true;
    EXPECT_TRUE(plan(false, true, true).showSourceRibbon);
    EXPECT_FALSE(plan(true, true, true).showSourceRibbon);
}

TEST_F(EnableRules, FastSwitchingLeavesSoundOutputStatusAndModes)
{
    model(2, 2, 2);
    // With fast switching on, family 2 keeps only the audio, mode and output status controls on.
    edited.FastCut_Switch = true;
    const EnablePlan p = plan(false, true, true);
    EXPECT_EQ(p.normalParaEnabled, false);
    EXPECT_EQ(p.sourceBars, (Bars{false, false, false, false}));
    EXPECT_EQ(p.sections.audio, true);
    EXPECT_EQ(p.sections.mode, true);
    EXPECT_EQ(p.sections.m, false);
    EXPECT_EQ(p.sections.effect, false);
    EXPECT_EQ(p.sections.window, false);
    EXPECT_EQ(p.sections.edid, false);
    EXPECT_EQ(p.sections.led, SectionRules::Led{});
    EXPECT_EQ(p.sections.vga, VgaEnables{});
    EXPECT_TRUE(p.other.outputStatus);
    EXPECT_FALSE(p.other.normal);

    session().CurrentModelRange.Enable_QuickCut = false; // a model without fast switching ignores the flag
    EXPECT_EQ(plan(false, true, true).normalParaEnabled, true);
}

TEST_F(EnableRules, UsbPlaybackOpensTheBarsOfTheImagesThatShowIt)
{
    // Images 1, 3 and 4 use USB, and images 1 to 3 start open. Image 1, once closed, keeps its
    // bar. Closed image 4 gets no bar, and neither does image 2, which is not on USB.
    model(3, 4, 3); // image 4 closed
    for (int n : {0, 2, 3})
        edited.GetWindow_Paras(n).Win_Source = UsbSource;
    edited.GetWindow_Paras(0).Win_Type = 0; // image 1 closed, still its bar
    in.usbEnabled = true;
    device.USB_Disk = 0x8000;
    EnablePlan p = plan(false, true, true);
    EXPECT_EQ(p.sourceBars, (Bars{true, false, true, false}));
    EXPECT_FALSE(p.sections.win2Source);
    EXPECT_EQ(p.usbBar, true) << "a disk in the device";
    EXPECT_EQ(p.normalParaEnabled, false);
    EXPECT_EQ(p.sections.audio, true);
    EXPECT_EQ(p.sections.window, false);

    // Demo mode reads the disk of the edited set.
    EXPECT_EQ(plan(true, true, true).usbBar, false);
    edited.USB_Disk = 0x8000;
    EXPECT_EQ(plan(true, true, true).usbBar, true);

    // Image 2 on the USB source gets its buttons renewed; a model of two
    // images leaves images 3 and 4 off.
    edited.GetWindow_Paras(1).Win_Source = UsbSource;
    session().CurrentModelRange.Range_WinCount = 2;
    p = plan(false, true, true);
    // With Range_WinCount at 2, images 3 and 4 get no bar, and image 2 on USB sets win2Source.
    EXPECT_EQ(p.sourceBars, (Bars{true, true, false, false}));
    EXPECT_TRUE(p.sections.win2Source);

    in.usbEnabled = false;
    p = plan(false, true, true);
    EXPECT_EQ(p.usbBar, false);
    EXPECT_EQ(p.sourceBars, (Bars{true, true, true, false})) << "the open images";
}

TEST_F(EnableRules, NormalSectionsTakeTheSetsSpliceAndCropWords)
{
    model(1, 2, 1);
    edited.DeviceMode = 2;
    edited.Splic_Status = 1;
    edited.GetWindow_Paras(0).Win_Cut_Switch = 0x0004;
    edited.GetWindow_Paras(1).Win_Cut_Switch = 0x0010;
    in.currentImage = 1;
    EnablePlan p = plan(false, true, true);
    // The LED section takes DeviceMode and Splic_Status. Without Range_WinCropEnable the crop word
    // is image 1's, whatever the current image is.
    EXPECT_EQ(p.sections.led, (SectionRules::Led{true, 2, 1}));
    EXPECT_EQ(p.sections.cut, (SectionRules::Cut{true, 0x0004})) << "one crop for all images: image 1's";
    EXPECT_EQ(p.sourceBars, (Bars{true, false, false, false})) << "image 2 closed, 3 and 4 missing";
    EXPECT_EQ(p.sections.vga->adc, true);
    EXPECT_EQ(plan(true, true, true).sections.vga->adc, false) << "calibration needs the device";

    // With per-window crop the current image's word is used: currentImage 1 is the second window,
    // so the word is 0x0010.
    session().CurrentModelRange.Range_WinCropEnable = true;
    EXPECT_EQ(plan(false, true, true).sections.cut, (SectionRules::Cut{true, 0x0010}));
    in.currentImage = 3; // an image the set lacks has no crop on
    EXPECT_EQ(plan(false, true, true).sections.cut, (SectionRules::Cut{true, 0}));
}

TEST_F(EnableRules, Family0MovesTheSourceChoiceToImage2AndCalibratesAnalogueInputs)
{
    // Family 0 with image 1 open on DVI and image 2 closed on CV1: the plan turns USB off, takes
    // the crop from Cut_Switch, gives no LED rules and turns EDID off.
    model(0, 2, 1);
    edited.GetWindow_Paras(0).Win_Source = 0; // DVI
    edited.GetWindow_Paras(1).Win_Source = 3; // CV1, closed
    edited.Cut_Switch = 1;
    in.usbEnabled = true;
    EnablePlan p = plan(false, true, true);
    EXPECT_EQ(p.sourceBars, (Bars{true, false, false, false}));
    EXPECT_EQ(p.usbEnabled, false);
    EXPECT_EQ(p.usbBar, false);
    EXPECT_EQ(p.sections.led, SectionRules::Led{});
    EXPECT_EQ(p.sections.m, true);
    EXPECT_EQ(p.sections.edid, false);
    EXPECT_EQ(p.sections.cut, (SectionRules::Cut{true, 1}));
    EXPECT_EQ(p.sections.vga, VgaEnables{}) << "no image shows VGA or CV";
    EXPECT_FALSE(p.sections.win2Source);

    // Opening image 2 moves the single source bar to it and turns on ADC calibration, but neither
    // VGA offsets nor the CV ADC.
    edited.GetWindow_Paras(1).Win_Type = 1; // image 2 open on CV1
    p = plan(false, true, true);
    EXPECT_EQ(p.sourceBars, (Bars{false, true, false, false}));
    EXPECT_TRUE(p.sections.vga->adc);
    EXPECT_FALSE(p.sections.vga->offsets) << "VGA offsets only for the VGA input";
    EXPECT_FALSE(p.sections.vga->cvAdc);
    EXPECT_FALSE(plan(true, true, true).sections.vga->adc);

    edited.GetWindow_Paras(1).Win_Type = 0;
    edited.Graphic_Switch = 1; // the overlay also takes image 2
    EXPECT_EQ(plan(false, true, true).sourceBars, (Bars{false, true, false, false}));

    edited.ClearWindow_Paras(); // a set without image 2 reads it as closed
    edited.AddWindow_Para(TKSM_para_Window());
    edited.Graphic_Switch = 0;
    EXPECT_EQ(plan(false, true, true).sourceBars, (Bars{true, false, false, false}));
}

TEST_F(EnableRules, AnotherFamilyChangesNoSection)
{
    // Family 4 gets no section rules and no bars, and leaves those controls unset; the boot logo
    // and commands still follow the branch.
    model(4, 2, 2);
    const EnablePlan p = plan(false, true, true);
    EXPECT_EQ(p.sections, SectionRules{});
    EXPECT_EQ(p.sourceBars, Bars{});
    EXPECT_EQ(p.usbBar, std::nullopt);
    EXPECT_EQ(p.normalParaEnabled, std::nullopt);
    EXPECT_FALSE(p.otherFamilyControls);
    EXPECT_TRUE(p.other.logoSend) << "the boot logo is not a section";
    EXPECT_TRUE(p.commands);
}

} // namespace
