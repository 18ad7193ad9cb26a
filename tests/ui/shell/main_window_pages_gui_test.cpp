// The main window's routines that the function pages carry out: the delay
// timers' interval at the first show, the crop section with its EDID
// follow-up, the test pattern asked through the shell and the wireless
// screen button of the frame.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/common/current_device.h"
#include "ui/support/main_window_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainWindowPagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A model of the catalogue in demo mode, so the window has a device.
        harness.writeSettings(R"({"LanguageID": 1, "KSM_Demo": true, "KSM_Type": 23890})");
        window = harness.make();
        // The defaults are put in force once per session, at the first theme
        // switch; a shortened setting set after that stays.
        ApplyTimingDefaults(window->session());
        window->session().Timing.ParamSetInterval = 37;
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        window->close();
        window.reset();
    }

    template <class T>
    T *child(const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    MainWindowHarness harness;
    std::unique_ptr<TFKSM_Main> window;
};

TEST_F(MainWindowPagesTest, TheDelayTimersTakeTheSettingAtTheFirstShow)
{
    const char *const timers[] = {
        "tmr_Effect_Bright",      "tmr_Effect_Sharpness",     "tmr_Effect_Contrast",
        "tmr_Effect_Saturation",  "tmr_Effect_Dycontrast",    "tmr_Effect_ColorTemp_R",
        "tmr_Effect_ColorTemp_G", "tmr_Effect_ColorTemp_B",   "tmr_Effect_Audio_Volume",
        "tmr_Effect_Audio_Volume_L", "tmr_Effect_Audio_Volume_H", "tmr_VGA_X",
        "tmr_VGA_Y",              "tmr_WindowSend"};
    for (const char *name : timers) {
        auto *timer = child<QTimer>(name);
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_EQ(timer->interval(), 37) << name;
        EXPECT_FALSE(timer->isActive()) << name;
    }
}

TEST_F(MainWindowPagesTest, TheCropSectionTakesTheEdidListAlong)
{
    ASSERT_EQ(window->session().CurrentModelRange.KSM_Protocol, 1);
    TKSM_Data *device = CurrentDevice(window->session());
    ASSERT_NE(device, nullptr);
    auto *edidList = child<QComboBox>("cbb_EDID_Source");
    Word rank = 0, position = 0;
    const Word source = device->KSM_FilePara.GetWindow_Paras(0).Win_Source;
    ASSERT_TRUE(SourceIndexInMask(window->session().CurrentModelRange, source,
                                  window->session().CurrentModelRange.Range_EDID_Source, rank, position));
    edidList->clear();
    for (int i = 0; i <= rank + 1; ++i)
        edidList->addItem(QStringLiteral("source %1").arg(i));
    edidList->setCurrentIndex(rank + 1);

    TKSM_para blank;
    window->Show_CutSource(device->KSM_FilePara, blank, false, 0);
    EXPECT_EQ(child<QLineEdit>("edt_Cut_Window")->text(), QStringLiteral("Image 1"));
    EXPECT_EQ(edidList->currentIndex(), rank) << "the EDID list follows the image's source";
    EXPECT_TRUE(harness.worker.requests.empty());
}

TEST_F(MainWindowPagesTest, ThePatternOfTheCanvasAndTheWirelessScreenReachTheOtherPage)
{
    window->session().DemoMode = false;
    MainShell &shell = *window;
    shell.SendSet_Testpattern(1, 2);
    ASSERT_EQ(harness.worker.requests.size(), 1u);
    EXPECT_EQ(harness.worker.requests[0].nksm_addr, 62);
    EXPECT_EQ(harness.worker.requests[0].nSpecialSign, 1);

    window->session().CurrentModelRange.KSM_Protocol = 2;
    child<QToolButton>("rztb_WIFIScreen")->click();
    ASSERT_EQ(harness.worker.requests.size(), 2u);
    EXPECT_EQ(harness.worker.requests[1].nksm_addr, 168);
}

} // namespace
