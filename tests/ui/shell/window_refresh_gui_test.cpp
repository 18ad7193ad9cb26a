// The main window after a local change, its send buttons' captions and the
// delay of its delayed sends.

#include "ui/shell/main_window.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/shell/refresh_rules.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Two model types the refresh cases open the window on. The case labels call them family 0 and
// family 1, and the expectations differ between them for a pending output-resolution change.
constexpr Word Family0 = 21586;
constexpr Word Family1 = 23634;

// The delay timers of the pages' delayed sends.
const char *const DelayTimerNames[] = {
    "tmr_Effect_Bright",        "tmr_Effect_Sharpness",    "tmr_Effect_Contrast",
    "tmr_Effect_Saturation",    "tmr_Effect_Dycontrast",   "tmr_Effect_ColorTemp_R",
    "tmr_Effect_ColorTemp_G",   "tmr_Effect_ColorTemp_B",  "tmr_Effect_Audio_Volume",
    "tmr_Effect_Audio_Volume_L", "tmr_Effect_Audio_Volume_H", "tmr_VGA_X",
    "tmr_VGA_Y",                "tmr_WindowSend"};

// Opening a window in a language other than the default switches the language for the whole
// process, so TearDown switches it back after every test.
class WindowRefreshTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The window in demo mode on the model, its device's edited set holding
    // a brightness the device copy does not.
    std::unique_ptr<TFKSM_Main> open(Word type, int language = DefaultLanguageIndex)
    {
        // The settings are written before the window is made so that the window reads them when it
        // starts. The first argument fills LanguageID and the second fills KSM_Type.
        harness.writeSettings(
            QStringLiteral(R"({"LanguageID": %1, "KSM_Demo": true, "KSM_Type": %2})").arg(language).arg(type).toUtf8());
        auto window = harness.make();
        window->show();
        // Runs the events queued by show before the test changes the device.
        QApplication::processEvents();
        TKSM_Data *device = CurrentDevice(window->session());
        // CurrentDevice can give null, so the brightness is set only when there is a device; the
        // window is returned either way.
        if (device) {
            // The edited set is first made equal to the device copy, so the two differ only in
            // brightness: 40 on the device and 70 in the edit. A reshow that drops unsaved edits
            // brings the edited value back to 40.
            device->KSM_Para.Brightness = 40;
            device->KSM_FilePara.Assign(device->KSM_Para);
            device->KSM_FilePara.Brightness = 70;
        }
        return window;
    }

    MainWindowHarness harness;
};

TEST_F(WindowRefreshTest, AReshowDropsUnsavedEditsOnlyWhenAPageHoldsOne)
{
    // led and reso are the pending-change flags set before the refresh. reshow says whether the
    // refresh should redisplay the device set.
    struct Case {
        const char *what;
        Word type;
        bool led, reso;
        bool reshow;
    };
    // With nothing pending, or with a resolution change on family 1, the edited 70 must survive. A
    // resolution change on family 0, or an LED size change, must bring it back to 40.
    const Case cases[] = {
        {"nothing pending", Family1, false, false, false},
        {"output resolution on family 1", Family1, false, true, false},
        {"output resolution on family 0", Family0, false, true, true},
        {"an LED size", Family1, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto window = open(c.type);
        ASSERT_TRUE(window->session().DemoMode);
        ShellState &state = window->state();
        state.m_LED_Changed = c.led;
        state.m_Reso_Changed = c.reso;
        // The enable rules give the control back its state; nothing else does.
        QWidget *config = window->findChild<QWidget *>(QStringLiteral("rztlbr_Config"));
        // The control is disabled here, so isEnabled afterwards shows whether the refresh ran the
        // enable rules.
        config->setEnabled(false);

        window->Refresh_AfterChange();
        const TKSM_Data &device = *CurrentDevice(window->session());
        EXPECT_EQ(device.KSM_FilePara.Brightness, c.reshow ? 40 : 70) << "the edited set";
        EXPECT_EQ(config->isEnabled(), c.reshow) << "the enable rules ran";
        // A flag stays set only when a flag was set and no reshow happened. For the family 1
        // resolution case this is !false && true, which is true.
        EXPECT_EQ(state.m_LED_Changed || state.m_Reso_Changed, !c.reshow && (c.led || c.reso));
        // A refresh after a local change must stage nothing on the worker in any case.
        EXPECT_TRUE(harness.worker.requests.empty());
        window->close();
    }
}

TEST_F(WindowRefreshTest, SendButtonsSaveInDemoModeAndSendOtherwise)
{
    // The captions are checked in the default language and again under language index 2.
    for (int language : {DefaultLanguageIndex, 2}) {
        auto window = open(Family1, language);
        // Counts the send buttons whose shown text is the translation of english and whose
        // designed text is english itself. A missing button adds a failure and is not counted.
        const auto captions = [&window](const char *english) {
            int matching = 0;
            for (const char *name : SendButtonNames) {
                auto *button = window->findChild<QAbstractButton *>(QLatin1String(name));
                if (!button) {
                    ADD_FAILURE() << "no button " << name;
                    continue;
                }
                // The designed original comes back translated with every
                // language switch.
                matching += button->text() == _(english) && designedText(button) == QLatin1String(english);
            }
            return matching;
        };
        EXPECT_EQ(captions("Save"), 13);
        snapshot(window.get(), QStringLiteral("main_window_demo_save_%1").arg(language));

        // Leaving demo mode, then recomputing the captions and running the enable rules, must turn
        // every caption to Send. The snapshot name calls this state a running job.
        window->session().DemoMode = false;
        window->Show_SendCaption();
        window->Init_Enablechange(false, true);
        EXPECT_EQ(captions("Send"), 13);
        QApplication::processEvents();
        snapshot(window.get(), QStringLiteral("main_window_job_running_%1").arg(language));
        window->close();
    }
}

TEST_F(WindowRefreshTest, TheDelayTimersTakeTheSettingIntervalWhenTheWindowFirstShows)
{
    // The timers are checked before show: as created, each waits 1000 ms.
    auto window = harness.make();
    for (const char *name : DelayTimerNames) {
        auto *timer = window->findChild<QTimer *>(QLatin1String(name));
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_EQ(timer->interval(), 1000) << name << " as created";
    }
    // Showing the window must give every timer the session's ParamSetInterval, which must be
    // positive, without starting any of them.
    window->show();
    ASSERT_GT(window->session().Timing.ParamSetInterval.load(), 0);
    for (const char *name : DelayTimerNames) {
        auto *timer = window->findChild<QTimer *>(QLatin1String(name));
        EXPECT_EQ(timer->interval(), window->session().Timing.ParamSetInterval.load()) << name;
        EXPECT_FALSE(timer->isActive()) << name;
    }
}

} // namespace
