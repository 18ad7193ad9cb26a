// The main window's close, whichever way it comes (the close box, a close
// put off until a job's end, a signal that asks the program to end), while a
// dialog, a box, a file dialog or a menu of the window is open: the open
// windows are closed first, as their own close would, and the window closes
// once they have gone, so nothing the code below them still uses is freed
// under it. And a signal ends the window as its close does, a running job
// neither refusing nor putting it off.

#include "ui/shell/main_window.h"

#include "link/flash_write.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/prompt_service.h"
#include "model/session.h"
#include "model/text_utils.h"
#include "model/translation.h"
#include "ui/common/frame_rules.h"
#include "ui/shell/desktop_environment.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/shell/termination_signals.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/operator_input.h"
#include "ui/support/signal_default.h"
#include "ui/support/top_window_steps.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

namespace {

enum class Way { CloseBox, PutOff, Signal };

const char *wayName(Way way)
{
    switch (way) {
    case Way::CloseBox: return "the close box";
    case Way::PutOff: return "a close put off until the job's end";
    case Way::Signal: return "SIGTERM";
    }
    return "";
}

class MainWindowCloseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        harness.writeSettings(QStringLiteral(R"({"LanguageID": 1, "KSM_Demo": true, "KSM_Type": %1})")
                                  .arg(MainWindowHarness::firstDemoModel())
                                  .toUtf8());
        window = harness.make();
        ASSERT_TRUE(window->started());
        // The program's own boxes, so that a box is a modal run as it is
        // for the operator.
        SetPromptService(&boxes);
        boxes.setMainWindow(window.get());
        window->show();
        QApplication::processEvents();
        connect();
        harness.worker.onShutdown = [this] {
            if (QWidget *open = TopWindowSteps::topmost())
                openAtShutdown << QString::fromLatin1(open->metaObject()->className());
        };
    }

    // A window made anew after a test's close, shown, with the signals
    // taken over for it.
    void reopen()
    {
        window = harness.make();
        ASSERT_TRUE(window->started());
        window->show();
        QApplication::processEvents();
        connect();
    }

    // The signals taken over for the window, afresh: a taker tells only the
    // first signal it takes.
    void connect()
    {
        endSignals.reset();
        termDefault.reset();
        termDefault = std::make_unique<SignalDefault>(SIGTERM);
        endSignals = std::make_unique<TerminationSignals>();
        ASSERT_TRUE(endSignals->error().isEmpty()) << endSignals->error().toStdString();
        QObject::connect(endSignals.get(), &TerminationSignals::requested, window.get(), &TFKSM_Main::closeOnSignal);
    }

    void TearDown() override
    {
        harness.worker.shared.Communicating = false;
        window.reset();
        endSignals.reset();
        termDefault.reset();
        SetPromptService(nullptr);
    }

    // A job runs and the operator closes the window: the close is put off.
    void putOffClose()
    {
        harness.worker.shared.Communicating = true;
        window->link().FSendType = SendType_KSM_ReadParas;
        EXPECT_FALSE(window->close());
        ASSERT_TRUE(window->closeDeferred());
    }

    // The job of putOffClose ends: its final result, then the worker's
    // re-enable call, after which the put-off close comes due.
    void endJob()
    {
        tag_SendStatus status;
        status.bReadData = true;
        window->core().WMCommunicate(status, seOK);
        harness.worker.shared.Communicating = false;
        window->core().EnableDeviceControls();
    }

    void closeBy(Way way)
    {
        switch (way) {
        case Way::CloseBox:
            window->close();
            break;
        case Way::PutOff:
            endJob();
            break;
        case Way::Signal:
            ASSERT_EQ(::raise(SIGTERM), 0);
            break;
        }
    }

    template <class T = QWidget>
    static T *child(QWidget &parent, const char *name)
    {
        return parent.findChild<T *>(QString::fromLatin1(name));
    }

    MainWindowHarness harness;
    MessageBoxPrompts boxes;
    std::unique_ptr<SignalDefault> termDefault; // taken by endSignals whatever the run ignores
    std::unique_ptr<TerminationSignals> endSignals;
    std::unique_ptr<TFKSM_Main> window;
    QStringList openAtShutdown;
};

// One that a page or the window opens, with the steps that bring it up.
struct Opening {
    const char *what;
    const char *top; // the class of the window open when the close comes
    std::function<void(TopWindowSteps &, QWidget &main)> reach; // steps before it, in the windows below it
    std::function<void(TFKSM_Main &)> open;                   // returns once everything opened has closed
};

// Clicks a button of the window even where the demo model leaves it off.
void clickIn(QWidget &window, const char *button)
{
    auto *b = window.findChild<QAbstractButton *>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->setEnabled(true);
    b->click();
}

std::vector<Opening> openings()
{
    const auto none = [](TopWindowSteps &, QWidget &) {};
    return {
        {"the connection dialog", "TFKSM_Communication", none, [](TFKSM_Main &w) { w.rztb_DeviceClick(); }},
        {"the IP configuration from the connection dialog", "TFKSM_NetConfig",
         [](TopWindowSteps &steps, QWidget &) {
             steps.then("TFKSM_Communication", [](QWidget &d) { clickIn(d, "rzbtbtn_Net_Config"); });
         },
         [](TFKSM_Main &w) { w.rztb_DeviceClick(); }},
        {"the Wi-Fi module dialog from the connection dialog", "TFKSM_WIFIConfig",
         [](TopWindowSteps &steps, QWidget &) {
             steps.then("TFKSM_Communication", [](QWidget &d) { clickIn(d, "rzbtbtn_WIFI_Config"); });
         },
         [](TFKSM_Main &w) { w.rztb_DeviceClick(); }},
        {"the custom names", "TFKSM_CustomName", none, [](TFKSM_Main &w) { w.rztb_Custom_NameClick(); }},
        {"fast switching", "TFKSM_TAKE", none, [](TFKSM_Main &w) { w.rztb_Switch_FastClick(); }},
        {"the task schedule", "TFKSM_Schedule", none, [](TFKSM_Main &w) { w.rztb_Schedule_TaskClick(); }},
        {"the USB picture time", "TFKSM_USB", none, [](TFKSM_Main &w) { w.rztb_USB_PicTimeClick(); }},
        {"a question in a box", "QMessageBox", none,
         [](TFKSM_Main &w) {
             // As a page's handler does: it asks, then goes on with the link.
             ShowPrompt(w.hdl(), QStringLiteral("Restore the factory settings?"), _("Prompt"),
                        PromptIcon::Question, PromptButtons::YesNo);
             (void)w.link().FSendType;
             (void)w.session().DeviceList->KSM_DataCount();
         }},
        {"a file dialog", "QFileDialog", none,
         [](TFKSM_Main &w) {
             QTemporaryDir folder;
             DesktopEnvironment desktop;
             desktop.setMainWindow(&w);
             FileDialogRequest request;
             request.title = QStringLiteral("Open");
             request.folder = folder.path();
             (void)desktop.openFileName(request);
             (void)w.session().DeviceList->KSM_DataCount();
         }},
        {"the Theme menu", "QMenu", none,
         [](TFKSM_Main &w) {
             auto *theme = w.findChild<QToolButton *>(QStringLiteral("rztb_MTools_UIColor"));
             ASSERT_NE(theme, nullptr);
             theme->showMenu();
             (void)w.link().FSendType;
         }},
    };
}

TEST_F(MainWindowCloseTest, ACloseThatComesWhileAWindowIsOpenClosesItFirst)
{
    for (const Way way : {Way::PutOff, Way::CloseBox, Way::Signal}) {
        for (const Opening &opening : openings()) {
            SCOPED_TRACE(testing::Message() << wayName(way) << " with " << opening.what << " open");
            if (!window) {
                window = harness.make();
                ASSERT_TRUE(window->started());
                boxes.setMainWindow(window.get());
                window->show();
                QApplication::processEvents();
                connect();
            }
            SetPromptService(&boxes);
            openAtShutdown.clear();
            if (way == Way::PutOff)
                putOffClose();

            bool came = false;
            bool leftOpen = false;
            TopWindowSteps steps;
            opening.reach(steps, *window);
            steps.then(opening.top, [&](QWidget &) {
                came = true;
                closeBy(way);
            });
            // What a close that ran below them left open, the operator
            // closes: Escape, as on the dialog of the report.
            steps.whenever([&] { return window->core().shutDown(); },
                           [&](QWidget &open) {
                               leftOpen = true;
                               QTest::keyClick(&open, Qt::Key_Escape);
                           });
            opening.open(*window);
            ASSERT_TRUE(came);
            ASSERT_TRUE(waitForEvents([&] { return !window->isVisible(); }));

            EXPECT_TRUE(openAtShutdown.isEmpty()) << "open when the close ran: "
                                                  << openAtShutdown.join(QLatin1Char(',')).toStdString();
            EXPECT_FALSE(leftOpen);
            EXPECT_EQ(TopWindowSteps::topmost(), nullptr);
            EXPECT_TRUE(window->core().shutDown());
            EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
            EXPECT_TRUE(harness.prompts.asked.empty());
            for (const DialogSlot *slot : {&window->dialogs().FKSM_Communication, &window->dialogs().FKSM_NetConfig,
                                           &window->dialogs().FKSM_CustomName, &window->dialogs().FKSM_TAKE,
                                           &window->dialogs().FKSM_Schedule, &window->dialogs().FKSM_USB})
                EXPECT_FALSE(slot->isOpen());
            window.reset();
            QFile::remove(harness.settingsPath());
            harness.writeSettings(QStringLiteral(R"({"LanguageID": 1, "KSM_Demo": true, "KSM_Type": %1})")
                                      .arg(MainWindowHarness::firstDemoModel())
                                      .toUtf8());
        }
    }
}

// The operator's answer to a box and the job's end come in one pass of the
// box's loop: the box is closed but its modal run has not returned when the
// put-off close comes due, so nothing is open to wait for. What the close
// ends (the worker, the settings) ends; what it would free stays until the
// window goes, and the handler below the box goes on with it.
TEST_F(MainWindowCloseTest, TheCodeBelowABoxClosedInTheSamePassKeepsTheLink)
{
    putOffClose();
    TopWindowSteps steps;
    steps.then("QMessageBox", [&](QWidget &box) {
        box.close();
        endJob();
        QApplication::sendPostedEvents(); // the put-off close, in this pass
    });
    ShowPrompt(window->hdl(), QStringLiteral("Restore the factory settings?"), _("Prompt"), PromptIcon::Question,
               PromptButtons::YesNo);
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_EQ(harness.worker.shutdownCalls, 1);
    // The handler goes on as after any answer.
    ASSERT_NE(window->core().linkSettings(), nullptr);
    ASSERT_NE(window->session().DeviceList, nullptr);
    window->link().FSendType = SendType_KSM_ReadParas;
    EXPECT_GE(window->session().DeviceList->KSM_DataCount(), 1);
    EXPECT_TRUE(waitForEvents([&] { return !window->isVisible(); }));
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
}

// A signal while a job runs: the close is neither refused (a write of all
// parameters) nor put off (a read); the worker is ended at once, the
// settings saved, and nothing waits for the operator.
TEST_F(MainWindowCloseTest, ASignalClosesTheWindowWhateverJobRuns)
{
    // Boxes answered from the table, so that one asked is seen, not waited for.
    SetPromptService(&harness.prompts);
    for (const TSendType job : {SendType_KSM_SetupParas, SendType_KSM_ReadParas, SendType_KSM_ReadBack}) {
        SCOPED_TRACE(job);
        if (!window) {
            ASSERT_NO_FATAL_FAILURE(reopen());
        }
        harness.worker.shared.Communicating = true;
        harness.worker.linkBusy = true; // a read-back that does not give way
        window->link().FSendType = job;
        const int endsBefore = harness.worker.shutdownCalls;
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(waitForEvents([&] { return !window->isVisible(); }));
        EXPECT_EQ(harness.worker.shutdownCalls, endsBefore + 1);
        EXPECT_TRUE(window->core().shutDown());
        EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
        EXPECT_TRUE(harness.prompts.asked.empty());
        EXPECT_TRUE(harness.worker.shared.LinkAbortRequest) << "the running job is asked to stop";
        EXPECT_EQ(endSignals->received(), SIGTERM);
        harness.worker.shared.Communicating = false;
        harness.worker.linkBusy = false;
        window.reset();
        QFile::remove(harness.settingsPath());
    }
}

// A job that writes the device's flash: a signal that comes while it writes
// a part lets that part end first. The status line says which flash is
// written, and that a repeated signal cuts it, for as long as the write runs
// and no longer; the stop takes effect at the write's end, and the window
// closes as a signal's close does once the job has ended. The settings are
// saved at the signal already. A signal between two parts stops the job at
// once. Any other job is stopped at once (above).
TEST_F(MainWindowCloseTest, ASignalLetsThePartOfTheFlashBeingWrittenEndFirst)
{
    SetPromptService(&harness.prompts);
    for (const bool writing : {true, false}) {
        SCOPED_TRACE(writing ? "while a part is written" : "between two parts");
        if (!window) {
            ASSERT_NO_FATAL_FAILURE(reopen());
        }
        auto *pane = child<QLabel>(*window, "rzstspn_CommunicationInfo");
        ASSERT_NE(pane, nullptr);
        harness.worker.shared.Communicating = true;
        harness.worker.shared.FlashJobRunning = true;
        harness.worker.shared.LinkAbortRequest = false;
        window->link().FSendType = SendType_KSM_UpdateFirmware;
        std::optional<TFlashWriteSection> write;
        if (writing) {
            write.emplace(window->link(), "MCU");
            ASSERT_TRUE(write->begun());
        }
        tag_SendStatus message;
        message.szMessagestr = QStringLiteral("Writing data to MCU flash, please wait ...");
        window->core().WMCommunicate(message, TJobRecord());
        const int endsBefore = harness.worker.shutdownCalls;
        const QString notice = endAfterFlashWriteText("MCU");
        QFile::remove(harness.settingsPath());
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(waitForEvents([&] { return QFileInfo::exists(harness.settingsPath()); }))
            << "the settings are saved at the signal";
        // The close was asked in the same step, and is held for as long as
        // this holds: each of its retries looks at it again.
        ASSERT_TRUE(waitForEvents([&] { return window->core().closeWaitsForFlashWrite(); }));
        EXPECT_TRUE(window->isVisible()) << "the close waits for the job's end";
        EXPECT_EQ(harness.worker.shutdownCalls, endsBefore);
        if (writing) {
            EXPECT_EQ(pane->text(), JoinSentences(message.szMessagestr, notice));
            EXPECT_TRUE(notice.contains(QLatin1String("MCU"))) << notice.toStdString();
            EXPECT_FALSE(harness.worker.shared.LinkAbortRequest) << "the write is not cut";
            message.szMessagestr = QStringLiteral("Write MCU flash mark, please wait ...");
            window->core().WMCommunicate(message, TJobRecord());
            EXPECT_EQ(pane->text(), JoinSentences(message.szMessagestr, notice));
            write.reset();
        }
        EXPECT_TRUE(harness.worker.shared.LinkAbortRequest) << "the job stops once no part is written";
        // The restart's count-down that follows writes nothing, and says so.
        message.szMessagestr = QStringLiteral("Update MCU firmware, please wait(30s)...");
        window->core().WMCommunicate(message, TJobRecord());
        EXPECT_EQ(pane->text(), message.szMessagestr);

        tag_SendStatus last;
        last.bReadData = true;
        window->core().WMCommunicate(last, seOK);
        harness.worker.shared.Communicating = false;
        harness.worker.shared.FlashJobRunning = false;
        window->core().EnableDeviceControls();
        ASSERT_TRUE(waitForEvents([&] { return !window->isVisible(); }));
        EXPECT_EQ(harness.worker.shutdownCalls, endsBefore + 1);
        EXPECT_TRUE(harness.prompts.asked.empty());
        EXPECT_EQ(endSignals->received(), SIGTERM);
        harness.worker.shared.LinkAbortRequest = false;
        window.reset();
        QFile::remove(harness.settingsPath());
    }
}

} // namespace
