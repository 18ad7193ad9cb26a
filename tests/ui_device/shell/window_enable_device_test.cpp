// The main window against the test device after its own connection: while a
// job runs the worker turns the window's controls off and, when the job has
// ended, on again; "Check parameters" reads the device and the pages show
// what it read; taking the connected model into demo mode ends all traffic
// to the device, the background read-back included; the status texts the
// worker composes come in the window's language.

#include "ui_device/main_window_on_device.h"

#include "ui/common/spin_edit.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr Word CrossVertical = 23890; // family 1, a demo model of the catalogue
constexpr Byte VersionCommand = 0x82;

class WindowEnableDeviceTest : public MainWindowOnDevice
{
protected:
    bool enabled(const char *name) { return control(name)->isEnabled(); }

    // The device holds the model's set with these values.
    void holdValues(Word brightness, Word ledWidth)
    {
        TKSM_para held;
        ShapeParaToModel(window->session(), held);
        held.DeviceMode = 2;
        held.LED_W = ledWidth;
        held.LED_H = 1080;
        held.Brightness = brightness;
        holdOnDevice(held);
    }

    SpinEdit *edit(const char *name) { return control<SpinEdit>(name); }
};

TEST_F(WindowEnableDeviceTest, ControlsAreOffWhileAJobWithLateRepliesRunsAndOnAfterwards)
{
    answerAs(CrossVertical);
    open();
    const char *const controls[] = {"rzgrp_ParasSetItems0", "rztlbr_Config", "rztlbr_Win1_Source",
                                    "RzSpinEditEx_Effect_Bright", "RzSpinEditEx_LED_W", "rztb_Demon",
                                    "rztb_Language"};
    for (const char *name : controls)
        EXPECT_TRUE(enabled(name)) << name << " before";

    // The device takes its time with every answer of the read.
    testdevice::DeviceFault late;
    late.kind = testdevice::DeviceFault::Late;
    late.delayMs = 40;
    device.setFault(testdevice::TestDevice::AnyCommand, late);
    const std::uint64_t before = finishedJobs();
    control<QToolButton>("rzgrp_ParasSetItems0")->click();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->state().m_Enabled; }, WaitLimitMs));
    for (const char *name : controls)
        EXPECT_FALSE(enabled(name)) << name << " while the job runs";

    ASSERT_TRUE(waitForJobs(before + 1));
    EXPECT_TRUE(window->state().m_Enabled);
    for (const char *name : controls)
        EXPECT_TRUE(enabled(name)) << name << " after the job";
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    EXPECT_GE(device.requestCount(VersionCommand), 1) << "the device was read";
    EXPECT_TRUE(harness.prompts.asked.empty());
}

TEST_F(WindowEnableDeviceTest, CheckParametersShowsWhatTheDeviceHoldsNow)
{
    answerAs(CrossVertical);
    make();
    LoadModelRange(window->session(), CrossVertical, 0xFF, false);
    holdValues(37, 1920);
    connect();
    ASSERT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 37);
    ASSERT_EQ(edit("RzSpinEditEx_LED_W")->Value(), 1920);

    // Someone changed the device meanwhile (its front panel, another
    // computer).
    holdValues(81, 2560);
    ASSERT_TRUE(runJob([&] { control<QToolButton>("rzgrp_ParasSetItems0")->click(); }));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    EXPECT_EQ(current().KSM_Para.Brightness, 81);
    EXPECT_TRUE(current().KSM_FilePara == current().KSM_Para);
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 81);
    EXPECT_EQ(edit("RzSpinEditEx_LED_W")->Value(), 2560);
    EXPECT_EQ(edit("RzSpinEditEx_LED_H")->Value(), 1080);
}

TEST_F(WindowEnableDeviceTest, DemoOnTheConnectedModelEndsAllTrafficToTheDevice)
{
    // The read-back after a write polls the device until it reports the
    // change done; this one never does, so the cycle would go on polling.
    timing.IdlePollCount = 200;
    timing.IdlePollIntervalSpecial = 10;
    answerAs(CrossVertical);
    open();
    device.setReg(9, 0x01); // idle, the update never reported done

    // Image 1 takes the second source: the device applies it, and the
    // read-back is to confirm it.
    const Word shownBefore = deviceSet().GetWindow_Paras(0).Win_Source;
    const std::uint64_t jobs = finishedJobs();
    control<QToolButton>("rztb_Win1_Source2")->click();
    // The write's end; its read-back goes on polling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finishedJobs() > jobs; }, WaitLimitMs));
    ASSERT_NE(deviceSet().GetWindow_Paras(0).Win_Source, shownBefore);
    // The write handed over to the read-back, which polls the device.
    const std::uint64_t afterWrite = device.traffic().framesIn;
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.traffic().framesIn > afterWrite + 2; }, WaitLimitMs));

    const QString question = QStringLiteral("Connected to Kelmith K4 video processor. Do you want to "
                                            "disconnect and open demonstration mode?");
    harness.prompts.answer(question, PromptAnswer::Ok);
    QAction *item = nullptr;
    for (QAction *a : control<QMenu>("advpmn_Demo")->actions())
        if (a->data().toInt() == CrossVertical)
            item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(harness.prompts.count(question), 1);
    ASSERT_TRUE(window->session().DemoMode);
    EXPECT_FALSE(window->session().CurrentModelRange.KSM_Connected);

    // Nothing reaches the device any more: not in many of the read-back's
    // intervals, not from any timer of the window.
    const testdevice::DeviceTraffic atDemo = device.traffic();
    QTest::qWait(30 * timing.IdlePollIntervalSpecial);
    EXPECT_EQ(device.traffic().framesIn, atDemo.framesIn);
    EXPECT_EQ(device.traffic().bytesIn, atDemo.bytesIn);
    EXPECT_FALSE(window->core().readBackTimer()->isActive());
    EXPECT_FALSE(window->core().reconnectTimer()->isActive());
    EXPECT_FALSE(window->worker().linkShared().Communicating);
    EXPECT_TRUE(control<QToolButton>("rztb_Win1_Source2")->isChecked()) << "the pages stay";
}

// A first start is in Simplified Chinese: the caption and the texts the
// worker thread composes while it reads the device are Chinese.
TEST_F(WindowEnableDeviceTest, AJobsStatusTextsComeInTheWindowsLanguage)
{
    answerAs(CrossVertical);
    open(FirstStart);
    ASSERT_EQ(currentLanguage(), QStringLiteral("zh_cn"));
    EXPECT_TRUE(window->windowTitle().startsWith(_("KSM Dododiz"))) << window->windowTitle().toStdString();
    auto *status = control<QLabel>("rzstspn_CommunicationInfo");
    ASSERT_NE(status, nullptr);
    QStringList shown;
    const auto record = [&] {
        if (shown.isEmpty() || shown.last() != status->text())
            shown << status->text();
        return false;
    };

    control<QToolButton>("rzgrp_ParasSetItems0")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return record() || !window->state().m_Enabled; }, WaitLimitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return record() || (window->state().m_Enabled && linkFree()); },
                                WaitLimitMs));
    record();
    ASSERT_EQ(window->link().FSendResult, seOK);
    const QString query = _("Query %s parameters").replace(QLatin1String("%s"), _("video processor"));
    EXPECT_NE(query, QStringLiteral("Query video processor parameters"));
    EXPECT_TRUE(shown.contains(query + _(" successfully!"))) << shown.join(QLatin1Char('|')).toStdString();
    static const QRegularExpression english(QStringLiteral("[a-z]{3,}"));
    for (const QString &text : shown)
        EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
}

} // namespace
