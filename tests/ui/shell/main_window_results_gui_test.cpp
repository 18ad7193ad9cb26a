// The main window's side of the result messages: the status bar, the version
// list, the connection dialog's launcher and the close while a job runs.

#include "ui/shell/main_window.h"

#include "link/link_settings.h"
#include "model/session.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/common/app_icon.h"
#include "ui/common/caption.h"
#include "ui/common/control_colors.h"
#include "ui/common/result_rules.h"
#include "ui/shell/version_lines.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A connection dialog for the launcher: it runs `during` while it is "shown".
class TestCommunicationDialog : public QDialog, public ResultSink
{
public:
    // Creates a status label under the main window pane's object name. During a run, tests write
    // text and colour into it, and the launcher carries both back to the window once the dialog
    // ends.
    TestCommunicationDialog()
    {
        rzstspn_CommunicationInfo = new QLabel(this);
        rzstspn_CommunicationInfo->setObjectName(QStringLiteral("rzstspn_CommunicationInfo"));
    }
    // Records every enable flag in the order it arrives. A DisableAllControls call made while the
    // dialog is open must add exactly one false, which shows the window forwards its enable calls
    // to the open dialog.
    void Init_Enablechange(bool bEnable) { enables.push_back(bEnable); }
    // Records the read-data kind of each record it receives, or -1 when KindOf yields none. An
    // empty record therefore shows up as -1, which is how the connection's messages are traced to
    // the dialog.
    void WMCommunicate(const tag_SendStatus &, const TJobRecord &record) override
    {
        const std::optional<TReadDataKind> kind = KindOf(record);
        kinds.push_back(kind ? int(*kind) : -1);
    }
    // Replaces the modal loop: `during` runs synchronously and the dialog reports Accepted at
    // once. The launcher's code after exec therefore runs before the button's click() returns, and
    // the tests can check its effects right away.
    int exec() override
    {
        if (during)
            during(*this);
        return Accepted;
    }

    // Compared with window->hdl() inside `during`, so the launcher must set it before exec.
    TWindowHandle m_Handle;
    // Starts false. The launcher sets it from the busy state before showing the dialog.
    bool m_Enabled = false;
    // The window copies this back after the dialog, except in demo mode, where it stays false.
    bool m_ApplyAll = false;
    QLabel *rzstspn_CommunicationInfo = nullptr;
    std::function<void(TestCommunicationDialog &)> during;
    std::vector<bool> enables;
    std::vector<int> kinds;
};

// The main window outside demo mode, in English, so each result message reaches the real status
// bar and dialogs.
class MainWindowResultsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        harness.writeSettings(R"({"LanguageID": 1})");
        window = harness.make();
        window->show();
        QApplication::processEvents();
        // Showing the window starts a connection that records one request. Clearing the list lets
        // each test count its own requests from zero.
        harness.worker.requests.clear(); // the automatic connection
    }

    void TearDown() override
    {
        // With the flag still set, the close in window.reset() would be put off, as in the
        // deferred-close test, instead of finishing.
        harness.worker.shared.Communicating = false;
        window.reset();
        // Restores the default language so the next test does not inherit this one's.
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    // The window reads FSendType while it handles a status, so it is set before the message. The
    // empty record yields no read-data kind.
    void message(const tag_SendStatus &status, TSendType job = SendType_KSM_ReadParas)
    {
        window->link().FSendType = job;
        window->core().WMCommunicate(status, {});
    }

    // A status marked bReadData, carrying a TSendResult, is the job's final result message rather
    // than a progress line.
    void finish(TSendType job, TSendResult result = seOK)
    {
        window->link().FSendType = job;
        tag_SendStatus status;
        status.bReadData = true;
        window->core().WMCommunicate(status, result);
    }

    // Opens the connection dialog through the tool button with `during`.
    void openConnectionDialog(std::function<void(TestCommunicationDialog &)> during)
    {
        // Each click of the launcher builds a fresh TestCommunicationDialog that runs `during`
        // while it is shown.
        window->setCommunicationDialogFactory([during](MainShell &) {
            auto dialog = std::make_unique<TestCommunicationDialog>();
            dialog->during = during;
            return CommunicationDialogHandle(std::move(dialog));
        });
        child<QToolButton>("rztb_Device")->click();
    }

    MainWindowHarness harness;
    std::unique_ptr<TFKSM_Main> window;
};

TEST_F(MainWindowResultsTest, TheStatusBarShowsEveryMessage)
{
    auto *pane = child<QLabel>("rzstspn_CommunicationInfo");
    auto *percent = child<QLabel>("rzstspn_Percent");
    auto *bar = child<QProgressBar>("rzprgrsts_Progress");

    tag_SendStatus status;
    status.szMessagestr = QStringLiteral("Writing parameters");
    status.bPercentEnable = true;
    status.szPercentstr = QStringLiteral("3/7");
    status.bShowProgress = true;
    status.nPercentValue = 43;
    // The failed result together with the busy flag makes the pane red while the job still runs.
    window->link().FSendResult = seKSMSetupErr;
    window->link().FbBusy = true;
    message(status);
    EXPECT_EQ(pane->text(), status.szMessagestr);
    EXPECT_EQ(fontColorOf(pane), clRed);
    EXPECT_FALSE(percent->isHidden());
    EXPECT_EQ(percent->text(), QStringLiteral("3/7"));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->value(), 43);
    // The bar sits directly to the right of the percent pane.
    EXPECT_EQ(bar->x(), percent->x() + percent->width());
    snapshot(child("rzstsbr_Bottom"), QStringLiteral("status_bar_progress"));

    // Without the percent pane the bar stays where it is.
    const int left = bar->x();
    status.bPercentEnable = false;
    message(status);
    EXPECT_TRUE(percent->isHidden());
    EXPECT_FALSE(bar->isHidden());
    // Hiding the percent pane does not move the bar back to the left.
    EXPECT_EQ(bar->x(), left);

    // The job's last message: busy cleared; the job failed, and its text
    // reads as a failure; a success reads in the theme's colour.
    window->link().FbBusy = false;
    status.bShowProgress = false;
    message(status);
    EXPECT_EQ(fontColorOf(pane), clRed);
    EXPECT_TRUE(bar->isHidden());
    window->link().FSendResult = seOK;
    message(status);
    // Once the result is seOK, the colour returns to ThemeTextColor rather than staying red.
    EXPECT_EQ(fontColorOf(pane), ThemeTextColor);

    // A socket error keeps the colour the previous message left.
    setFontColor(pane, clRed);
    window->link().FSendResult = seSocketError;
    status.szMessagestr = QStringLiteral("Socket");
    message(status);
    EXPECT_EQ(fontColorOf(pane), clRed);
    EXPECT_EQ(pane->text(), QStringLiteral("Socket"));
}

TEST_F(MainWindowResultsTest, AVersionReadFillsTheListAndItsNote)
{
    auto *settings = child<QTabWidget>("rzpgcntrl_Settings");
    settings->setCurrentWidget(child("rztbsht_Upgrade"));
    auto *list = child<QListWidget>("lst_Upgrade_VersionList");
    auto *note = child<QLabel>("lbl_Upgrade_VersionPrompt");

    VersionBlock first;
    first.lines = QStringList{QStringLiteral("Device type:  A"), QStringLiteral("Device ID:  1")};
    first.note = QStringLiteral(
        "Note: Video processor functionality has been updated and cannot be supported by the "
        "current software. It is recommended to update the KSM Dododiz software.");
    window->showVersionBlock(first);
    EXPECT_EQ(list->count(), 2);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), first.note);
    // The note is laid out six pixels narrower than the list.
    EXPECT_EQ(note->width(), list->width() - 6);
    EXPECT_GE(note->height(), note->heightForWidth(note->width())); // the whole note shows
    snapshot(child("rztbsht_Upgrade"), QStringLiteral("upgrade_version_list_note"));

    // The next device's block follows; the note is the last device's.
    VersionBlock second;
    second.lines = QStringList{QStringLiteral("Device type:  A"), QStringLiteral("Device ID:  2")};
    window->showVersionBlock(second);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("Device ID:  2"));
    EXPECT_TRUE(note->isHidden());
    EXPECT_TRUE(note->text().isEmpty());
}

// --- The connection dialog's launcher -------------------------------------------------

TEST_F(MainWindowResultsTest, TheConnectionDialogMayAddressTheDeviceUnlessAUserJobRuns)
{
    // The dialog is enabled unless a job is running at a priority above ptLow. The background
    // read-back, at ptLow, does not block it.
    const struct {
        bool communicating;
        TPriorityType priority;
        bool enabled;
    } cases[] = {
        {false, ptNone, true},
        {true, ptLow, true},     // only the background read-back: it gives way
        {true, ptNormal, false}, // a firmware update, for example
    };
    for (const auto &c : cases) {
        harness.worker.shared.Communicating = c.communicating;
        window->link().FPriority = c.priority;
        // Starts at the opposite of the expected value, so the check fails if `during` never runs.
        bool enabledWhileShown = !c.enabled;
        bool inSlot = false;
        openConnectionDialog([&](TestCommunicationDialog &d) {
            enabledWhileShown = d.m_Enabled;
            // While the dialog is shown, the window's FKSM_Communication slot holds it. After exec
            // returns, the slot is no longer open.
            inSlot = window->dialogs().FKSM_Communication.dialog() == &d;
            EXPECT_EQ(d.m_Handle, window->hdl());
            EXPECT_EQ(d.windowIcon().cacheKey(), AppIcon().cacheKey());
        });
        EXPECT_EQ(enabledWhileShown, c.enabled) << int(c.priority);
        EXPECT_TRUE(inSlot);
        EXPECT_FALSE(window->dialogs().FKSM_Communication.isOpen());
    }
    harness.worker.shared.Communicating = false;
    window->link().FPriority = ptNone;
}

TEST_F(MainWindowResultsTest, AfterTheConnectionDialogTheWindowTakesWhatItLeft)
{
    window->session().CurrentModelRange.KSM_Connected = true;
    window->session().CurrentModelRange.KSM_Name = QStringLiteral("Box");
    openConnectionDialog([&](TestCommunicationDialog &d) {
        d.m_ApplyAll = true;
        d.rzstspn_CommunicationInfo->setText(QStringLiteral("Connected"));
        setFontColor(d.rzstspn_CommunicationInfo, clRed);
        // The worker's enable calls and the connection's messages reach it.
        window->core().DisableAllControls();
        tag_SendStatus status;
        message(status, SendType_KSM_Connecting);
        EXPECT_EQ(d.enables, std::vector<bool>{false});
        EXPECT_EQ(d.kinds, std::vector<int>{-1});
    });
    // After the dialog the window takes over m_ApplyAll, becomes enabled, and rebuilds its caption
    // from the session's KSM_Name ("Box").
    EXPECT_TRUE(window->state().m_ApplyAll);
    EXPECT_TRUE(window->state().m_Enabled);
    EXPECT_EQ(window->windowTitle(),
              BuildCaption(window->session(), QString::fromLatin1(MainWindowTitle), QStringLiteral("Box"),
                           false));
    auto *pane = child<QLabel>("rzstspn_CommunicationInfo");
    // The status pane takes the dialog's last text and colour.
    EXPECT_EQ(pane->text(), QStringLiteral("Connected"));
    EXPECT_EQ(fontColorOf(pane), clRed);
}

TEST_F(MainWindowResultsTest, InDemoModeTheConnectionDialogChangesNothing)
{
    // In demo mode the dialog is still shown, but nothing it leaves is copied back: not
    // m_ApplyAll, not the pane text, not the caption.
    window->session().DemoMode = true;
    const QString caption = window->windowTitle();
    auto *pane = child<QLabel>("rzstspn_CommunicationInfo");
    pane->setText(QStringLiteral("before"));
    // "Communication setting" opens the same dialog.
    auto *menu = child<QMenu>("advpmn_Communication");
    QAction *item = menu->findChild<QAction *>(QStringLiteral("mni_Communication"));
    ASSERT_NE(item, nullptr);
    bool shown = false;
    window->setCommunicationDialogFactory([&](MainShell &) {
        auto dialog = std::make_unique<TestCommunicationDialog>();
        dialog->during = [&](TestCommunicationDialog &d) {
            shown = true;
            d.m_ApplyAll = true;
            d.rzstspn_CommunicationInfo->setText(QStringLiteral("after"));
        };
        return CommunicationDialogHandle(std::move(dialog));
    });
    item->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->state().m_ApplyAll);
    EXPECT_EQ(pane->text(), QStringLiteral("before"));
    EXPECT_EQ(window->windowTitle(), caption);
}

// --- Closing while a job runs ----------------------------------------------------------

TEST_F(MainWindowResultsTest, APutOffCloseHappensAfterTheJobsEnd)
{
    // A close requested while a ReadParas job runs is refused, and the refusal is recorded as a
    // deferred close.
    harness.worker.shared.Communicating = true;
    window->link().FSendType = SendType_KSM_ReadParas;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->closeDeferred());

    // The final result only marks it: the worker still finishes the job.
    finish(SendType_KSM_ReadParas);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(window->core().linkSettings() != nullptr);

    // Its re-enable call ends the job; the window closes after it, without
    // asking again although the worker has not cleared its flag yet.
    window->core().EnableDeviceControls();
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_EQ(harness.worker.shutdownCalls, 1);
    EXPECT_TRUE(harness.worker.linkAliveAtShutdown);
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
    EXPECT_TRUE(harness.prompts.asked.empty());
}

TEST_F(MainWindowResultsTest, ACloseDuringTheBackgroundReadBackStopsItAndCloses)
{
    QTimer *readBack = window->core().readBackTimer();
    // First pass: the link stays busy, so the read-back cannot be stopped. Second pass: it stops
    // and the window closes. The read-back timer is stopped in both passes.
    for (bool stops : {false, true}) {
        readBack->start();
        harness.worker.shared.Communicating = true;
        window->link().FSendType = SendType_KSM_ReadBack;
        harness.worker.linkBusy = !stops;
        EXPECT_EQ(window->close(), stops);
        EXPECT_FALSE(readBack->isActive());
        if (!stops) {
            // The read-back did not stop: the next job's end closes.
            EXPECT_TRUE(window->closeDeferred());
            EXPECT_TRUE(window->isVisible());
            // Called before the second pass, so that pass's close is tested from the same starting
            // point as the first.
            window->core().setCloseState(false);
        }
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
}

} // namespace

namespace {

// The function dialogs their launchers keep in the window's form variables
// share the window's jobs while they are open.
TEST_F(MainWindowResultsTest, AnOpenCustomNameDialogGetsItsJobsAndTheEnableCalls)
{
    bool checked = false;
    // ShowCustomNameDialog blocks until its modal dialog closes. A zero-delay timer lets the
    // checks run inside the dialog's event loop while it is the active modal widget.
    QTimer::singleShot(0, window.get(), [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(window->dialogs().FKSM_CustomName.dialog(), dialog);
        auto *read = dialog->findChild<QWidget *>(QStringLiteral("rzbtbtn_CustomName_Read"));
        ASSERT_NE(read, nullptr);
        window->core().DisableAllControls();
        EXPECT_FALSE(read->isEnabled());

        tag_SendStatus status;
        status.szMessagestr = QStringLiteral("Writing names");
        message(status, SendType_KSM_WriteCustName);
        bool shown = false;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            shown = shown || label->text() == status.szMessagestr;
        EXPECT_TRUE(shown);
        checked = true;
        // Rejecting the dialog ends its loop so ShowCustomNameDialog can return. After that, the
        // window's slot for it is no longer open.
        static_cast<QDialog *>(dialog)->reject();
    });
    // The two arguments are passed as 0, 0.
    window->ShowCustomNameDialog(0, 0);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window->dialogs().FKSM_CustomName.isOpen());
}

} // namespace
