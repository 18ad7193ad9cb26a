// The main window's enable rules on its controls: by link state and demo
// mode, by protocol family, with fast switching, USB playback and the
// images open; the sections of each page on their named controls.

#include "ui/shell/main_window.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/window_model.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr Word Family0 = 21586;   // two images, no fixed modes
constexpr Word Family1 = 23634;   // two images, fast switching
constexpr Word Family2 = 25938;   // two images, fast switching, fixed modes
constexpr Word Family3 = 26194;   // two images, USB playback
constexpr Word UsbSource = 9;

// One control of each section, and the window's own.
const char *const Checked[] = {
    "rztlbr_Paras", "rztlbr_Config", "rztb_Switch_Fast", "rzgrp_ParasSetItems0", "rztlbr_Win1_Source",
    "rztlbr_Win2_Source", "rztlbr_Win3_Source", "rztlbr_Win4_Source", "rztlbr_USB", "RzSpinEditEx_LED_W",
    "rzrdbtn_M_Reso_Auto", "RzSpinEditEx_layout_Win2_W", "cbb_Cut_Window_Source", "RzSpinEditEx_Effect_Bright",
    "cbb_Effect_Audio_Status", "cbb_EDID_Source", "RzSpinEdit_VGA_X", "rzbtbtn_ADC_Check",
    "cbb_Other_Output_Status", "cbb_Other_SwitchEffect", "rzbtbtn_Other_LOGO_Send", "edt_Mode_Current",
    "rztlbr_Mode_Fixed_Field", "rzbtbtn_Upgrade_CheckVersion"};

// Each test opens one window through open() and checks its controls by object name.
// Init_Enablechange(bEnable, bSetupEnable) is always called after the edited set has been changed,
// because the rules read the state as it is at the time of the call.
class WindowEnableTest : public testing::Test
{
protected:
    // SwitchLanguage is called with no window, so the language outlives every window, and a test
    // that opens in another language cannot leave it set for the next test.
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window on a model of the type, connected or demonstrated, with one
    // device whose sets have the model's images, the first `open` of them on.
    std::unique_ptr<TFKSM_Main> open(Word type, bool demo, int openImages, int language = DefaultLanguageIndex)
    {
        // The settings are written before make(), so the window starts in the requested language.
        harness.writeSettings(QStringLiteral(R"({"LanguageID": %1})").arg(language).toUtf8());
        auto window = harness.make();
        opened = window.get();
        // The window is shown and events are pumped before the model is installed, so any work
        // queued by the first show has already run.
        window->show();
        QApplication::processEvents();
        TKSM_Data &device = useModelWithDevice(*window, type, demo);
        TKSM_para &set = device.KSM_FilePara;
        // Each image gets a type of 1 on protocol 0 and 0x0800 on any other protocol, or 0 when it
        // is closed. For example, with openImages 1 and two windows, window 0 is open and window 1
        // is closed.
        for (int n = 0; n < set.Window_ParaCount(); ++n) {
            TKSM_para_Window &w = set.GetWindow_Paras(n);
            w.Win_Type = n < openImages ? (window->session().CurrentModelRange.KSM_Protocol == 0 ? 1 : 0x0800) : 0;
            // Every image takes the model's first listed source, or 0 when the model lists none.
            w.Win_Source = window->session().CurrentModelRange.Source_Array.empty()
                               ? Word(0)
                               : window->session().CurrentModelRange.Source_Array[0];
        }
        // KSM_Para is assigned from the edited set, so the two sets start alike. Tests then change
        // only the edited set through edited().
        device.KSM_Para.Assign(set);
        // This marks the last job as a read, not a connection. The ribbon test sets it to
        // SendType_KSM_Connecting to reach the other path.
        window->link().FSendType = SendType_KSM_ReadParas;
        return window;
    }

    // The edited set of the current device of the window open() made last.
    TKSM_para &edited() { return CurrentDevice(opened->session())->KSM_FilePara; }
    // This pointer does not own the window. It is valid only while the window returned by open()
    // lives, and edited() dereferences it.
    TFKSM_Main *opened = nullptr;

    // Both widgets and QActions are looked up because toolbar and menu items such as the mni_
    // entries are actions.
    static bool enabled(QWidget *window, const char *name)
    {
        QObject *control = window->findChild<QObject *>(QLatin1String(name));
        if (auto *w = qobject_cast<QWidget *>(control))
            return w->isEnabled();
        if (auto *a = qobject_cast<QAction *>(control))
            return a->isEnabled();
        // An unknown name records a non-fatal failure and counts as disabled, so a misspelt name
        // fails the test instead of passing silently.
        ADD_FAILURE() << "no control " << name;
        return false;
    }

    // The checked controls that are enabled.
    static std::set<std::string> enabledControls(QWidget *window)
    {
        // A std::set makes the comparison ignore order, and a mismatch prints both sets.
        std::set<std::string> on;
        for (const char *name : Checked)
            if (enabled(window, name))
                on.insert(name);
        return on;
    }

    // gtest builds a new fixture for each test, so every test gets a fresh harness.
    MainWindowHarness harness;
};

TEST_F(WindowEnableTest, ControlsFollowLinkDemoFamilyAndWhatHoldsTheScreen)
{
    struct Case {
        const char *what;
        Word type;
        // bEnable and bSetupEnable are passed straight to Init_Enablechange.
        bool demo, bEnable, bSetupEnable;
        bool fastSwitching, usb;
        int openImages;
        // Any control in Checked that is not listed here must be disabled.
        std::set<std::string> on;
    };
    // In demo mode the device-only controls drop out: the parameters toolbar, the ADC check, the
    // logo send, the fixed-mode field and the version check.
    const std::set<std::string> demoFamily2 = {
        "rztlbr_Config", "rztb_Switch_Fast", "rzgrp_ParasSetItems0", "rztlbr_Win1_Source", "rztlbr_Win2_Source",
        "RzSpinEditEx_LED_W", "RzSpinEditEx_layout_Win2_W", "cbb_Cut_Window_Source", "RzSpinEditEx_Effect_Bright",
        "cbb_Effect_Audio_Status", "cbb_EDID_Source", "RzSpinEdit_VGA_X", "cbb_Other_Output_Status",
        "cbb_Other_SwitchEffect", "edt_Mode_Current"};
    // A connected, idle window gets the demo set plus those five controls.
    std::set<std::string> fullFamily2 = demoFamily2;
    fullFamily2.insert({"rztlbr_Paras", "rzbtbtn_ADC_Check", "rzbtbtn_Other_LOGO_Send", "rztlbr_Mode_Fixed_Field",
                        "rzbtbtn_Upgrade_CheckVersion"});
    // When fast switching or USB playback holds the screen, the image sources, the LED, layout,
    // cut, brightness, EDID, VGA and switch-effect controls go off.
    const std::set<std::string> screenHeld = {
        "rztlbr_Paras", "rztlbr_Config", "rztb_Switch_Fast", "rzgrp_ParasSetItems0", "cbb_Effect_Audio_Status",
        "cbb_Other_Output_Status", "rzbtbtn_Other_LOGO_Send", "edt_Mode_Current", "rztlbr_Mode_Fixed_Field",
        "rzbtbtn_Upgrade_CheckVersion"};
    std::set<std::string> usbFamily3 = screenHeld;
    usbFamily3.insert({"rztlbr_Win1_Source", "rztlbr_Win2_Source", "rztlbr_USB"});

    // The two demo rows expect the same set, so demo mode ignores both arguments. With bEnable
    // false and no demo, nothing stays on, not even the version check. Only the family 0 row has
    // rzrdbtn_M_Reso_Auto enabled.
    const Case cases[] = {
        {"connected, idle", Family2, false, true, true, false, false, 2, fullFamily2},
        {"demo, called with (false, false)", Family2, true, false, false, false, false, 2, demoFamily2},
        {"demo, called with (true, true)", Family2, true, true, true, false, false, 2, demoFamily2},
        {"a job runs", Family2, false, false, true, false, false, 2, {}},
        {"no set-up", Family2, false, true, false, false, false, 2, {"rzbtbtn_Upgrade_CheckVersion"}},
        {"fast switching", Family1, false, true, true, true, false, 2, screenHeld},
        {"USB playback", Family3, false, true, true, false, true, 2, usbFamily3},
        {"family 0, image 2 closed, overlay off", Family0, false, true, true, false, false, 1,
         {"rztlbr_Paras", "rztlbr_Config", "rztb_Switch_Fast", "rzgrp_ParasSetItems0", "rztlbr_Win1_Source",
          "rzrdbtn_M_Reso_Auto", "cbb_Cut_Window_Source", "RzSpinEditEx_Effect_Bright", "cbb_Effect_Audio_Status",
          "cbb_Other_Output_Status", "cbb_Other_SwitchEffect", "rzbtbtn_Other_LOGO_Send", "edt_Mode_Current",
          "rzbtbtn_Upgrade_CheckVersion"}},
    };
    for (const Case &c : cases) {
        // The trace labels every failure with its row.
        SCOPED_TRACE(c.what);
        auto window = open(c.type, c.demo, c.openImages);
        edited().FastCut_Switch = c.fastSwitching;
        if (c.usb) {
            // Both images show the USB source, a disk is in the device.
            for (int n : {0, 1})
                edited().GetWindow_Paras(n).Win_Source = UsbSource;
            // The source is set on the edited set, while the disk is set on the committed set.
            CurrentDevice(window->session())->KSM_Para.USB_Disk = 0x8000;
            window->state().m_USBEnabled = true;
        }
        window->Init_Enablechange(c.bEnable, c.bSetupEnable);
        EXPECT_EQ(enabledControls(window.get()), c.on);
        // For example, the demo row called with (false, false) still expects m_Enabled to be true.
        EXPECT_EQ(window->state().m_Enabled, c.demo || c.bEnable);
        if (c.fastSwitching || c.usb) {
            EXPECT_FALSE(window->state().m_NormalParaEnabled);
        }
        // Each row opens its own window, so the previous one is closed first.
        window->close();
    }
}

TEST_F(WindowEnableTest, OpeningImage2OnFamily0MovesTheSourceChoice)
{
    auto window = open(Family0, false, 1);
    window->Init_Enablechange(true, true);
    EXPECT_TRUE(enabled(window.get(), "rztlbr_Win1_Source"));
    EXPECT_FALSE(enabled(window.get(), "rztlbr_Win2_Source"));
    // USB stays off for family 0 with one image.
    EXPECT_FALSE(window->state().m_USBEnabled);

    // Once image 2 is open, the source choice moves from image 1 to image 2, and image 2's layout
    // width becomes editable.
    edited().GetWindow_Paras(1).Win_Type = 1;
    edited().GetWindow_Paras(0).Win_Source = 0; // DVI: image 2 cannot take HDMI
    window->Init_Enablechange(true, true);
    EXPECT_FALSE(enabled(window.get(), "rztlbr_Win1_Source"));
    EXPECT_TRUE(enabled(window.get(), "rztlbr_Win2_Source"));
    EXPECT_TRUE(enabled(window.get(), "RzSpinEditEx_layout_Win2_W"));
    window->close();
}

TEST_F(WindowEnableTest, ADeviceWithoutSetUpOffersTheFirmwarePageAndUpdatesOnlyItsModel)
{
    auto window = open(Family2, false, 2);
    // The pane starts on another page, so the test can show that the rule turns it to the firmware
    // page.
    window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"))->setCurrentIndex(3);
    auto *type = window->findChild<QLineEdit *>(QStringLiteral("edt_Upgrade_ControllerType"));
    // The controller type names another model, so the update must stay off.
    type->setText(QStringLiteral("Brisca B2T"));
    // A device without set-up is signalled by bSetupEnable being false.
    window->Init_Enablechange(true, false);

    auto *pane = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"));
    EXPECT_EQ(pane->currentWidget()->objectName(), QStringLiteral("rztbsht_Upgrade"));
    auto *item = window->findChild<QToolButton *>(QStringLiteral("rzgrp_FuncSetItems9"));
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(fontColorOf(item), ThemeAccentColor);
    // The firmware item takes the accent colour, and item 3 loses it.
    EXPECT_EQ(fontColorOf(window->findChild<QToolButton *>(QStringLiteral("rzgrp_FuncSetItems3"))), ThemeTextColor);
    EXPECT_FALSE(window->state().m_NormalParaEnabled);
    EXPECT_TRUE(enabled(window.get(), "rzbtbtn_Upgrade_Openfile"));
    EXPECT_FALSE(enabled(window.get(), "rzbtbtn_Upgrade_Update")) << "a package of another model";
    EXPECT_FALSE(enabled(window.get(), "chk_Upgrade_ResParas"));

    // With the translated name of the current model, the package matches, and both the update and
    // the factory-reset tick box come on.
    type->setText(_(window->session().CurrentModelRange.KSM_Name));
    window->Init_Enablechange(true, false);
    EXPECT_TRUE(enabled(window.get(), "rzbtbtn_Upgrade_Update"));
    EXPECT_TRUE(enabled(window.get(), "chk_Upgrade_ResParas"));
    // While a job runs, the update goes off again even though set-up is allowed.
    window->Init_Enablechange(false, true);
    EXPECT_FALSE(enabled(window.get(), "rzbtbtn_Upgrade_Update")) << "while a job runs";
    window->close();
}

TEST_F(WindowEnableTest, AfterAConnectionTheRibbonShowsTheSignalSources)
{
    auto window = open(Family2, false, 2);
    // The option page is chosen first, so the test can tell whether a call moves the ribbon.
    window->findChild<QToolButton *>(QStringLiteral("rztb_Option"))->click();
    auto *ribbon = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Mmenu"));
    ASSERT_EQ(ribbon->currentWidget()->objectName(), QStringLiteral("rztbsht_Option"));

    window->Init_Enablechange(true, true); // after a read: the operator's page stays
    EXPECT_EQ(ribbon->currentWidget()->objectName(), QStringLiteral("rztbsht_Option"));

    // Only a connection result brings the ribbon to the sources and marks the source button in the
    // accent colour.
    window->link().FSendType = SendType_KSM_Connecting;
    window->Init_Enablechange(true, true);
    EXPECT_EQ(ribbon->currentWidget()->objectName(), QStringLiteral("rztbsht_Source"));
    auto *source = window->findChild<QToolButton *>(QStringLiteral("rztb_Source"));
    EXPECT_TRUE(source->isChecked());
    EXPECT_EQ(fontColorOf(source), ThemeAccentColor);
    EXPECT_EQ(fontColorOf(window->findChild<QToolButton *>(QStringLiteral("rztb_Option"))), ThemeTextColor);
    window->close();
}

TEST_F(WindowEnableTest, AnotherFamilyLeavesEverySectionAsItWas)
{
    auto window = open(Family2, false, 2);
    // The first call turns every section off.
    window->Init_Enablechange(false, true);
    // This protocol value is outside the families used in this file, so the second call turns only
    // the window's own controls back on.
    window->session().CurrentModelRange.KSM_Protocol = 4;
    window->Init_Enablechange(true, true);
    std::set<std::string> on = enabledControls(window.get());
    EXPECT_EQ(on, (std::set<std::string>{"rztlbr_Paras", "rztlbr_Config", "rztb_Switch_Fast", "rzgrp_ParasSetItems0",
                                         "rzbtbtn_Other_LOGO_Send", "rzbtbtn_Upgrade_CheckVersion"}))
        << "only the window's own controls, the boot logo and the firmware page";
    window->close();
}

// The section rules reach the controls they name.
TEST_F(WindowEnableTest, SectionRulesOnTheirPages)
{
    auto window = open(Family2, false, 2);
    TFKSM_Main &w = *window;
    // The sections start from an enabled, connected window.
    w.Init_Enablechange(true, true);

    // Unequal vertical splicing: OUT1 W and H, the heights of OUT2 to OUT4.
    w.Init_LEDEnable(true, 2, 1);
    EXPECT_FALSE(enabled(&w, "RzSpinEditEx_LED_W"));
    EXPECT_TRUE(enabled(&w, "RzSpinEditEx_LED_Out1_W"));
    EXPECT_TRUE(enabled(&w, "RzSpinEditEx_LED_Out3_H"));
    EXPECT_FALSE(enabled(&w, "RzSpinEditEx_LED_Out3_W"));
    EXPECT_FALSE(enabled(&w, "RzSpinEditEx_LED_Out2_X"));
    EXPECT_TRUE(enabled(&w, "rzrdbtn_Splic_Unequal"));
    w.Init_LEDEnable(true, 0, 0);
    EXPECT_FALSE(enabled(&w, "cbb_Splic_mode")) << "single screen";
    EXPECT_TRUE(enabled(&w, "rzbtbtn_LED_Setup"));

    // A colour temperature preset keeps R, G and B; audio off keeps the levels.
    edited().ColorTemp_Type = 2;
    edited().Audio_Status = false;
    w.Init_Enablechange(true, true);
    EXPECT_TRUE(enabled(&w, "cbb_Effect_ColorTemp_Type"));
    EXPECT_FALSE(enabled(&w, "advtrckbr_Effect_ColorTemp_G"));
    EXPECT_TRUE(enabled(&w, "cbb_Effect_Audio_Status"));
    EXPECT_FALSE(enabled(&w, "RzSpinEditEx_Effect_Audio_Volume_H"));
    // Type 0 and audio on enable the colour and volume controls again.
    edited().ColorTemp_Type = 0;
    edited().Audio_Status = true;
    w.Init_Enablechange(true, true);
    EXPECT_TRUE(enabled(&w, "RzSpinEditEx_Effect_ColorTemp_B"));
    EXPECT_TRUE(enabled(&w, "advtrckbr_Effect_Audio_Volume"));

    // A closed image 2 keeps its status list.
    edited().GetWindow_Paras(1).Win_Type = 0;
    w.Init_Enablechange(true, true);
    EXPECT_TRUE(enabled(&w, "cbb_layout_Win2_Status"));
    EXPECT_FALSE(enabled(&w, "cbb_layout_Win2_Output"));
    EXPECT_FALSE(enabled(&w, "rzbtbtn_layout_Win2_ParasSetup"));
    EXPECT_TRUE(enabled(&w, "rzbtbtn_layout_Win1_ParasSetup"));
    EXPECT_TRUE(enabled(&w, "rztb_QMenu_Setup"));
    // While a job runs, the quick-menu add button and the picture box go off.
    w.Init_Enablechange(false, true);
    EXPECT_FALSE(enabled(&w, "rztb_QMenu_Add"));
    EXPECT_FALSE(enabled(&w, "scrlbx_Picture"));
    w.close();
}

TEST_F(WindowEnableTest, DemoModeKeepsTheDeviceCommandsOff)
{
    auto window = open(Family2, true, 2);
    // Even with (true, true), demo mode leaves value fields editable but turns off every command
    // that would reach the device.
    window->Init_Enablechange(true, true);
    EXPECT_TRUE(enabled(window.get(), "RzSpinEdit_VGA_Y"));
    for (const char *name : {"rzbtbtn_VGA_Adjust", "rzbtbtn_VGA_DDC", "rzbtbtn_VGA_ADC_Check", "rzbtbtn_CVBS_ADC_Check",
                             "rztlbr_Mode_Fixed_Vertical", "mni_Mode_User_Save", "mni_Mode_User_Read",
                             "mni_Mode_User_Clear", "mni_Mode_User_Setup", "rzbtbtn_Other_LOGO_Send",
                             "rzbtbtn_Upgrade_Openfile", "rztb_Schedule_Timing"})
        EXPECT_FALSE(enabled(window.get(), name)) << name;
    // This menu item keeps its enabled state, because no rule touches it.
    EXPECT_TRUE(enabled(window.get(), "mni_Mode_User_Name")) << "not governed";
    // Opening a logo file works in demo mode, while sending it does not.
    EXPECT_TRUE(enabled(window.get(), "rzbtbtn_Other_LOGO_Open"));
    window->close();
}

} // namespace
