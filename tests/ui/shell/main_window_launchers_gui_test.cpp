// The dialog launchers of the main window: what each hands its dialog, the
// custom-name dialog of the program's start, what the main window shows
// after a dialog, and the launch itself: a dialog is forgotten before it is
// freed on every way out, and a failed creation leaves nothing behind.

#include "ui/shell/main_window.h"

#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/common/current_device.h"
#include "ui/common/modal_launch.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/widget_access.h"
#include "ui/support/window_model.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs act once the modal loop a call below starts is running.
void whenModal(std::function<void()> act)
{
    QTimer::singleShot(0, qApp, std::move(act));
}

// --- The launch ----------------------------------------------------------

// A dialog that reports whether its slot still names it when it goes.
class Probe : public QDialog
{
public:
    explicit Probe(QPointer<Probe> *slot, bool *slotEmptyWhenFreed, bool failExec = false)
        : m_slot(slot), m_slotEmptyWhenFreed(slotEmptyWhenFreed), m_failExec(failExec)
    {
    }
    ~Probe() override { *m_slotEmptyWhenFreed = m_slot->isNull(); }
    int exec() override
    {
        if (m_failExec)
            throw std::runtime_error("modal run failed");
        whenModal([this] { reject(); });
        return QDialog::exec();
    }

private:
    QPointer<Probe> *m_slot;
    bool *m_slotEmptyWhenFreed;
    bool m_failExec;
};

TEST(ModalLaunch, TheSlotIsEmptiedBeforeTheDialogIsFreedOnEveryWayOut)
{
    enum class Failure { None, Prepare, Exec };
    for (Failure failure : {Failure::None, Failure::Prepare, Failure::Exec}) {
        QPointer<Probe> slot;
        bool slotEmptyWhenFreed = false;
        bool followUpSawDialog = false;
        bool thrown = false;
        try {
            LaunchModalDialog(
                "test", slot,
                [&] { return new Probe(&slot, &slotEmptyWhenFreed, failure == Failure::Exec); },
                [&](Probe &) {
                    if (failure == Failure::Prepare)
                        throw std::runtime_error("prepare failed");
                },
                [&] { followUpSawDialog = !slot.isNull(); });
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        const int f = static_cast<int>(failure);
        EXPECT_EQ(thrown, failure != Failure::None) << f;
        EXPECT_TRUE(followUpSawDialog) << f; // the follow-up runs before the dialog goes
        EXPECT_TRUE(slot.isNull()) << f;
        EXPECT_TRUE(slotEmptyWhenFreed) << f;
    }
}

TEST(ModalLaunch, AFailedCreationLeavesTheSlotEmptyAndRunsNothingElse)
{
    QPointer<QDialog> slot;
    bool prepared = false;
    bool followedUp = false;
    EXPECT_THROW(LaunchModalDialog(
                     "test", slot, []() -> QDialog * { throw std::bad_alloc(); },
                     [&](QDialog &) { prepared = true; }, [&] { followedUp = true; }),
                 std::bad_alloc);
    EXPECT_TRUE(slot.isNull());
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(followedUp);
}

TEST(ModalLaunch, ADialogMadeBeforeIsShownAndThenFreed)
{
    bool slotEmptyWhenFreed = false;
    QPointer<Probe> slot;
    slot = new Probe(&slot, &slotEmptyWhenFreed);
    const QPointer<Probe> early = slot;
    int made = 0;
    LaunchModalDialog(
        "test", slot, [&] { ++made; return new Probe(&slot, &slotEmptyWhenFreed); }, [](Probe &) {}, [] {});
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(early.isNull());
    EXPECT_TRUE(slotEmptyWhenFreed);
}

// --- The launchers of the main window ------------------------------------

// A catalogue model of families 1 to 3 with two images, fast switching, a
// schedule and custom names, among the demo models.
Word modelWithDialogs(const std::vector<tag_KSMName> &demoModels)
{
    TSession probe; // the window's record stays as it is
    Word found = 0;
    for (const tag_KSMName &m : demoModels) {
        LoadModelRange(probe, m.KSM_Type, 0xFF, true);
        const tag_KSMRange &r = probe.CurrentModelRange;
        if (r.KSM_Protocol >= 1 && r.KSM_Protocol <= 3 && r.Range_WinCount >= 2 && r.Enable_QuickCut
            && r.Enable_Schedule && r.Range_CustNameEnable) {
            found = m.KSM_Type;
            break;
        }
    }
    return found;
}

// The window in demo mode on such a model, two images open, the controls
// enabled as the demo choice leaves them.
class LaunchersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        h.writeSettings(R"({"LanguageID": 1})");
        window = h.make();
        window->show();
        QApplication::processEvents();
        const Word model = modelWithDialogs(window->session().DemoModels);
        ASSERT_NE(model, 0);
        TKSM_Data &device = useModelWithDevice(*window, model, true);
        setWindows(device.KSM_Para, window->session().CurrentModelRange.KSM_Protocol, 2, 2);
        device.KSM_FilePara.Assign(device.KSM_Para);
        window->Init_Enablechange(true, true);
        ASSERT_TRUE(CurrentDevice(window->session()));
    }
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    QToolButton *button(const char *name)
    {
        return window->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    QAction *item(const char *name) { return window->findChild<QAction *>(QString::fromLatin1(name)); }
    // A right click on a source button, as the desktop reports it.
    void rightClick(QToolButton *b)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &event);
        for (QWidget *popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
    }
    // Opens a custom-name launcher and tells what the dialog was given.
    std::pair<Word, Word> customNameOpening(const std::function<void()> &launch)
    {
        std::pair<Word, Word> given{0xFFFF, 0xFFFF};
        whenModal([&] {
            if (TFKSM_CustomName *d = window->FKSM_CustomName) {
                given = {d->m_Name_Type, d->m_Name_ID};
                d->reject();
            }
        });
        launch();
        return given;
    }

    MainWindowHarness h;
    std::unique_ptr<TFKSM_Main> window;
};

TEST_F(LaunchersTest, TheCustomNameLaunchersOpenOnTheirNames)
{
    // The third source button of image 2 was right-clicked last.
    rightClick(button("rztb_Win1_Source5"));
    rightClick(button("rztb_Win2_Source3"));
    EXPECT_EQ(customNameOpening([&] { item("mni_Source_Name")->trigger(); }),
              (std::pair<Word, Word>{NameType_Source, 2}));
    EXPECT_EQ(customNameOpening([&] { button("rztb_Custom_Name")->click(); }),
              (std::pair<Word, Word>{NameType_Image, 0}));
    EXPECT_TRUE(window->FKSM_CustomName.isNull());
}

TEST_F(LaunchersTest, EveryDialogIsGivenTheMainWindowsStateAndGoesAfterwards)
{
    window->state().m_Enabled = true;
    window->state().m_ApplyAll = true;
    struct Given {
        bool shown = false, enabled = false, applyAll = false;
        TWindowHandle handle;
    };
    const auto check = [&](const char *launcher, auto slot) {
        Given given;
        whenModal([&] {
            auto *d = (window.get()->*slot).data();
            ASSERT_NE(d, nullptr) << launcher;
            given = {d->isVisible(), d->m_Enabled, d->m_ApplyAll, d->m_Handle};
            d->reject();
        });
        button(launcher)->click();
        EXPECT_TRUE(given.shown) << launcher;
        EXPECT_TRUE(given.enabled) << launcher;
        EXPECT_TRUE(given.applyAll) << launcher;
        EXPECT_EQ(given.handle, window->hdl()) << launcher;
        EXPECT_TRUE((window.get()->*slot).isNull()) << launcher;
    };
    check("rztb_Custom_Name", &TFKSM_Main::FKSM_CustomName);
    check("rztb_Switch_Fast", &TFKSM_Main::FKSM_TAKE);
    check("rztb_Schedule_Task", &TFKSM_Main::FKSM_Schedule);
}

TEST_F(LaunchersTest, TheFirstCustomNameLaunchShowsTheDialogOfTheStart)
{
    window->createStartupCustomName();
    const QPointer<TFKSM_CustomName> startup = window->FKSM_CustomName;
    ASSERT_FALSE(startup.isNull());
    EXPECT_FALSE(startup->isVisible());

    bool startupShown = false;
    whenModal([&] {
        startupShown = window->FKSM_CustomName == startup && startup->isVisible();
        window->FKSM_CustomName->reject();
    });
    button("rztb_Custom_Name")->click();
    EXPECT_TRUE(startupShown);
    EXPECT_TRUE(startup.isNull());
    EXPECT_TRUE(window->FKSM_CustomName.isNull());

    bool anotherShown = false;
    whenModal([&] {
        anotherShown = window->FKSM_CustomName && window->FKSM_CustomName->isVisible();
        window->FKSM_CustomName->reject();
    });
    button("rztb_Custom_Name")->click();
    EXPECT_TRUE(anotherShown);
    EXPECT_TRUE(window->FKSM_CustomName.isNull());
}

// Names typed into the dialog but not set up are not kept: the edited set
// and the hints show the device's names again.
TEST_F(LaunchersTest, NamesNotSetUpGoBackToTheDevicesNames)
{
    TKSM_Data &device = *CurrentDevice(window->session());
    device.KSM_Para.ClearSource_Paras();
    device.KSM_Para.AddSource_Para(
        TKSM_Custom_Name(window->session().CurrentModelRange.Source_Array.at(0), QStringLiteral("Camera")));
    device.KSM_FilePara.Assign(device.KSM_Para);

    whenModal([&] {
        TFKSM_CustomName *d = window->FKSM_CustomName;
        QTest::keyClicks(widgets(d).edt_Source_Name, QStringLiteral("X"));
        EXPECT_EQ(device.KSM_FilePara.GetSource_Paras(0).CustName_Str, QStringLiteral("CameraX"));
        d->reject();
    });
    rightClick(button("rztb_Win1_Source1"));
    item("mni_Source_Name")->trigger();
    EXPECT_EQ(device.KSM_FilePara.GetSource_Paras(0).CustName_Str, QStringLiteral("Camera"));
    EXPECT_EQ(button("rztb_Win1_Source1")->toolTip(), QStringLiteral("Camera"));
}

TEST_F(LaunchersTest, ImageTwosSavedSourceIsCarriedToTheNextFastSwitchOpening)
{
    Word seen = 0xFFFF;
    whenModal([&] {
        seen = window->FKSM_TAKE->m_Win2_Source;
        window->FKSM_TAKE->m_Win2_Source = 4; // fast switching turned on
        window->FKSM_TAKE->reject();
    });
    button("rztb_Switch_Fast")->click();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(window->state().m_Win2_Source, 4);

    whenModal([&] {
        seen = window->FKSM_TAKE->m_Win2_Source;
        window->FKSM_TAKE->reject();
    });
    button("rztb_Switch_Fast")->click();
    EXPECT_EQ(seen, 4);
}

// After the fast-switch dialog every page shows the device's set again
// (no page holds an edit then); only in demo mode do the enable rules run.
TEST_F(LaunchersTest, AfterFastSwitchingThePagesAreShownAgain)
{
    for (bool demo : {false, true}) {
        window->session().DemoMode = demo;
        window->state().m_Enabled = false;
        window->state().m_LED_Changed = true;
        button("rztb_Switch_Fast")->setEnabled(true); // as the demo leaves it
        whenModal([&] { window->FKSM_TAKE->reject(); });
        button("rztb_Switch_Fast")->click();
        EXPECT_FALSE(window->state().m_LED_Changed) << demo;
        EXPECT_EQ(window->state().m_Enabled, demo) << demo;
    }
}

TEST_F(LaunchersTest, TheScheduleDialogChangesNothingOnTheMainWindow)
{
    window->state().m_LED_Changed = true;
    window->state().m_Win_Changed = 2;
    const QString caption = window->windowTitle();
    const bool enabled = window->state().m_Enabled;
    h.worker.requests.clear();
    whenModal([&] { window->FKSM_Schedule->reject(); });
    button("rztb_Schedule_Task")->click();
    EXPECT_TRUE(window->state().m_LED_Changed);
    EXPECT_EQ(window->state().m_Win_Changed, 2);
    EXPECT_EQ(window->state().m_Enabled, enabled);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(h.worker.requests.empty());
    EXPECT_TRUE(window->FKSM_Schedule.isNull());
}

} // namespace
