// A close put off while a real job runs, that comes due while the connection
// dialog is open, as an operator met it: the LED screen's "Send" against a
// device that answers late, the window's close box (put off), "Connect
// device", the busy box ("Is communication, please try again later!") and
// the dialog behind it; then the job ends. The dialog (and the box, when its
// OK has not been pressed yet) is closed as its own close would, and only
// then the window closes: nothing the dialog uses is freed under it.

#include "ui_device/main_window_on_device.h"

#include "device/geometry_commands.h"
#include "link/prompt_service.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/shell/termination_signals.h"
#include "ui/support/operator_input.h"
#include "ui/support/signal_default.h"
#include "ui/support/top_window_steps.h"

#include <QAbstractButton>
#include <QDialog>
#include <QThread>
#include <QMessageBox>

#include <atomic>
#include <csignal>
#include <condition_variable>
#include <mutex>

namespace {

constexpr Word SplicingProcessor = 23890; // family 1, cross and vertical splicing, 4 outputs

class CloseUnderDialogTest : public MainWindowOnDevice
{
protected:
    void SetUp() override
    {
        MainWindowOnDevice::SetUp();
        testdevice::installGeometryWrites(device);
    }

    void TearDown() override
    {
        openGate();
        MainWindowOnDevice::TearDown();
    }

    // The device holds its reply to the next request until openGate().
    void holdNextReply()
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_open = false;
            m_held = false;
        }
        if (std::exchange(m_wrapped, true))
            return;
        for (int command = 0; command < 256; ++command) {
            testdevice::TestDevice::Handler answer = device.handler(Byte(command));
            if (!answer)
                continue;
            device.setHandler(Byte(command), [this, answer](testdevice::TestDevice &d, const testdevice::DeviceRequest &r) {
                std::unique_lock lock(m_gateMutex);
                if (!m_held.exchange(true))
                    m_gateOpened.wait(lock, [this] { return m_open; });
                return answer(d, r);
            });
        }
    }

    bool replyHeld() const { return m_held; }

    void openGate()
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_open = true;
        }
        m_gateOpened.notify_all();
    }

    static void clickOk(QWidget &box)
    {
        auto *b = qobject_cast<QMessageBox *>(&box);
        ASSERT_NE(b, nullptr);
        b->buttons().constFirst()->click();
    }

    MessageBoxPrompts boxes;

private:
    std::mutex m_gateMutex;
    std::condition_variable m_gateOpened;
    bool m_open = true;
    std::atomic<bool> m_held{true};
    bool m_wrapped = false;
};

TEST_F(CloseUnderDialogTest, APutOffCloseThatComesDueUnderTheConnectionDialogClosesItFirst)
{
    // OK pressed on the busy box while the job runs (the dialog is open when
    // the close comes due), or not yet (the box is).
    for (const bool okBeforeTheJobEnds : {true, false}) {
        SCOPED_TRACE(okBeforeTheJobEnds ? "the dialog open" : "the busy box open");
        answerAs(SplicingProcessor);
        open();
        SetPromptService(&boxes);
        boxes.setMainWindow(window.get());
        // The held reply is waited for as long as the test holds it.
        window->session().Timing.FrameWaitTimeout = WaitLimitMs;
        holdNextReply();
        control<QAbstractButton>("rzbtbtn_LEDscreen")->click();
        ASSERT_TRUE(waitForEvents([&] { return replyHeld(); }));
        EXPECT_FALSE(window->close());
        ASSERT_TRUE(window->closeDeferred());

        const std::uint64_t jobs = finishedJobs();
        bool leftOpen = false;
        TopWindowSteps steps;
        if (okBeforeTheJobEnds) {
            steps.then("QMessageBox", clickOk);
            steps.then("TFKSM_Communication", [&](QWidget &) { openGate(); });
        } else {
            steps.then("QMessageBox", [&](QWidget &) { openGate(); });
        }
        // What the close left open, the operator closes: Escape.
        steps.whenever([&] { return window->core().shutDown(); },
                       [&](QWidget &open) {
                           leftOpen = true;
                           QTest::keyClick(&open, Qt::Key_Escape);
                       });
        window->rztb_DeviceClick();
        ASSERT_TRUE(steps.done());
        ASSERT_TRUE(waitForEvents([&] { return !window->isVisible(); }));

        EXPECT_GE(finishedJobs(), jobs + 1);
        EXPECT_FALSE(leftOpen) << "the close ran while a window was open";
        EXPECT_EQ(TopWindowSteps::topmost(), nullptr);
        EXPECT_FALSE(window->dialogs().FKSM_Communication.isOpen());
        EXPECT_TRUE(window->core().shutDown());
        EXPECT_TRUE(static_cast<ThreadWorker &>(window->worker()).thread().isFinished());
        EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
        window.reset();
        SetPromptService(nullptr);
        device.clearRequests();
    }
}

// A signal that comes while the connection dialog, on its way to its modal
// run, waits for the background read-back to give way: nothing is closed
// under the wait, the dialog is closed once its run has begun, and the
// window closes after it.
TEST_F(CloseUnderDialogTest, ASignalWhileTheDialogWaitsForTheReadBackClosesItOnceItRuns)
{
    answerAs(SplicingProcessor);
    open();
    const SignalDefault termDefault(SIGTERM); // taken by endSignals whatever the run ignores
    TerminationSignals endSignals;
    ASSERT_TRUE(endSignals.error().isEmpty()) << endSignals.error().toStdString();
    QObject::connect(&endSignals, &TerminationSignals::requested, window.get(), &TFKSM_Main::closeOnSignal);
    window->session().Timing.FrameWaitTimeout = WaitLimitMs;
    holdNextReply();
    window->core().readBackTimer()->start(1);
    ASSERT_TRUE(waitForEvents([&] { return replyHeld(); }));
    ASSERT_EQ(window->link().FPriority.load(), ptLow);

    // The first events after the click come from the dialog's wait for the
    // read-back (Show_Communication); the signal comes there.
    bool sent = false;
    QTimer::singleShot(0, window.get(), [&] {
        sent = window->worker().linkShared().LinkWaitRunning;
        ::raise(SIGTERM);
    });
    // The window shut down with its dialog still in the slot is a close
    // that ran under the dialog (one closed before its modal run began
    // would keep that run going, hidden, for good). The test ends the run
    // from inside it, once it has begun.
    bool closedUnderTheDialog = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(window->dialogs().FKSM_Communication.dialog());
        if (!dialog || !window->core().shutDown())
            return;
        closedUnderTheDialog = true;
        if (QThread::currentThread()->loopLevel() > 0) {
            dialog->show();
            dialog->done(QDialog::Rejected);
        }
    });
    watch.start(5);
    window->rztb_DeviceClick();
    watch.stop();
    EXPECT_TRUE(sent) << "the signal came while the dialog waited";
    EXPECT_FALSE(closedUnderTheDialog);
    ASSERT_TRUE(waitForEvents([&] { return !window->isVisible(); }));
    EXPECT_FALSE(window->dialogs().FKSM_Communication.isOpen());
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
    EXPECT_EQ(endSignals.received(), SIGTERM);
}

} // namespace
