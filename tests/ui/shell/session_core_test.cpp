/*
 * Exercises the session core from start to shutdown against a harness that stands in for the
 * desktop, the prompts, the catalogue path and a borrowed worker. makeCore builds the services and
 * sets the recording window before start. Start fills the session with the listed ports and
 * adapters, the program and firmware folders, the model catalogue, the link settings and the
 * device list, and resets the worker's shared link state. Shutdown writes the settings, stops the
 * read-back timer and ends the worker once, while the link settings still exist; the catalogue
 * goes only when the core is destroyed. Other cases cover a failed write, a damaged file, a
 * missing catalogue, the enable calls and the timers.
 */
#include "ui/shell/session_core.h"

#include "model/catalog.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/request_helper.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/recording_session_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class SessionCoreTest : public testing::Test
{
protected:
    void SetUp() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    // The worker factory receives the core as its ControlEnabler. It installs a linkAlive check on
    // whether the core still has link settings, so the fake worker can record whether they existed
    // when it was shut down.
    std::unique_ptr<SessionCore> makeCore()
    {
        SessionServices services;
        services.environment = &harness.desktop;
        services.prompts = &harness.prompts;
        services.cataloguePath = harness.cataloguePath;
        services.makeWorker = [this](ControlEnabler *enabler, TSession &) {
            harness.worker.linkAlive = [enabler] {
                return static_cast<SessionCore *>(enabler)->linkSettings() != nullptr;
            };
            return borrowWorker(harness.worker);
        };
        auto core = std::make_unique<SessionCore>(std::move(services));
        // The window is set before start so that every call the core makes to its window is
        // recorded.
        core->setWindow(&window);
        return core;
    }

    MainWindowHarness harness;
    RecordingSessionWindow window;
};

TEST_F(SessionCoreTest, StartMakesTheProgramWideObjects)
{
    // The fake listings and program folder must reach the session unchanged, except that ExeDir
    // gains a trailing slash and FirmwareDir is ExeDir plus "Firmware/".
    harness.desktop.ports = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};
    harness.desktop.wired = {{QStringLiteral("\\Decive\\NPF_eth0"), QStringLiteral("eth0")}};
    harness.desktop.programDir = QStringLiteral("/opt/ledproc");
    // What a previous session may have left in the worker's link state.
    TLinkShared &shared = harness.worker.shared;
    shared.PackageDataLen = 100;
    shared.SendUnitLen = 64;
    shared.LinkAbortRequest = true;
    auto core = makeCore();
    const StartResult result = core->start();
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.settings.empty());
    const TSession &session = core->session();
    EXPECT_EQ(session.SerialPortNames, harness.desktop.ports);
    EXPECT_EQ(session.WiredAdapters, harness.desktop.wired);
    EXPECT_EQ(session.ExeDir, QStringLiteral("/opt/ledproc/"));
    EXPECT_EQ(session.FirmwareDir, QStringLiteral("/opt/ledproc/Firmware/"));
    EXPECT_EQ(session.SettingsPath, harness.settingsPath());
    EXPECT_TRUE(ModelCatalog != nullptr);
    EXPECT_FALSE(core->session().DemoModels.empty());
    ASSERT_TRUE(core->linkSettings() != nullptr);
    ASSERT_TRUE(core->session().DeviceList != nullptr);
    // Start sets both block lengths to 512 whatever was left behind (100 and 64 here) and clears
    // the abort request.
    EXPECT_EQ(shared.PackageDataLen.load(), 512);
    EXPECT_EQ(shared.SendUnitLen.load(), 512);
    EXPECT_FALSE(shared.LinkAbortRequest.load());
    // Requests go through the worker with the program's link settings.
    EXPECT_EQ(&core->requests().link(), core->linkSettings());
    // An empty text from shutdown means nothing failed.
    EXPECT_TRUE(core->shutdown().isEmpty());
}

TEST_F(SessionCoreTest, ShutdownWritesTheSettingsAndEndsTheWorkerBeforeFreeingWhatItUses)
{
    auto core = makeCore();
    ASSERT_TRUE(core->start().ok);
    // Colour 1 is written by this shutdown and read back by the next start at the end of the test.
    core->session().SystemSettings.nColorID = 1;
    // Started so that shutdown has something to stop.
    core->readBackTimer()->start();
    EXPECT_TRUE(core->shutdown().isEmpty());
    EXPECT_FALSE(core->readBackTimer()->isActive());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
    EXPECT_EQ(harness.worker.shutdownCalls, 1);
    // linkAliveAtShutdown holds the factory's check as it stood at the worker's end: the link
    // settings still existed then.
    EXPECT_TRUE(harness.worker.linkAliveAtShutdown);
    EXPECT_TRUE(core->session().SerialPortNames.isEmpty());
    // What the window's code on its way out of a dialog may still use stays,
    // as the shut-down left it, until the core goes.
    EXPECT_TRUE(core->linkSettings() != nullptr);
    EXPECT_TRUE(core->session().DeviceList != nullptr);
    EXPECT_TRUE(ModelCatalog != nullptr);
    // Once only.
    EXPECT_TRUE(core->shutdown().isEmpty());
    EXPECT_EQ(harness.worker.shutdownCalls, 1);

    // Only destroying the core frees the global catalogue.
    core.reset();
    EXPECT_TRUE(ModelCatalog == nullptr);

    // The next start, with a session of its own, reads what was written.
    auto again = makeCore();
    ASSERT_TRUE(again->start().ok);
    EXPECT_EQ(again->session().SystemSettings.nColorID, 1);
    again->shutdown();
}

TEST_F(SessionCoreTest, AFailedSettingsWriteIsReported)
{
    // The folder of the settings file cannot be made: a file stands there.
    const QString folder = QFileInfo(harness.settingsPath()).absolutePath();
    // The parent folder is made first so that a plain file can be created at the settings folder's
    // own path; shutdown then cannot make the folder and must return an error text.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto core = makeCore();
    ASSERT_TRUE(core->start().ok);
    EXPECT_FALSE(core->shutdown().isEmpty());
    EXPECT_EQ(harness.worker.shutdownCalls, 1); // the worker still ends
}

TEST_F(SessionCoreTest, ADamagedSettingsFileIsToldAndKept)
{
    harness.writeSettings("{ this is not json");
    auto core = makeCore();
    const StartResult result = core->start();
    ASSERT_TRUE(result.ok);
    // The unreadable file is reported as Damaged, and the session runs on the defaults, language 2
    // among them.
    EXPECT_EQ(result.settings.file.problem, FileProblem::Damaged);
    EXPECT_EQ(core->session().SystemSettings.nLanguageID, 2); // the defaults
    // At least two files remain in the settings folder, so the damaged file is not simply replaced
    // in place.
    const QStringList kept = QFileInfo(harness.settingsPath()).dir().entryList(QDir::Files);
    EXPECT_GE(kept.size(), 2) << kept.join(QLatin1Char(',')).toStdString();
    core->shutdown();
}

TEST_F(SessionCoreTest, WithoutACatalogueTheProgramCannotRun)
{
    // A catalogue path that cannot exist makes start fail with a fatal text and build no link
    // settings.
    harness.cataloguePath = QStringLiteral("/nonexistent/ksm_list.xml");
    auto core = makeCore();
    const StartResult result = core->start();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.fatalText.isEmpty());
    EXPECT_TRUE(core->linkSettings() == nullptr);
    // Nothing is written over the operator's settings by a failed start.
    EXPECT_TRUE(core->shutdown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(harness.settingsPath()));
    // A failed start is followed by neither a settings file nor a worker shutdown.
    EXPECT_EQ(harness.worker.shutdownCalls, 0);
}

TEST_F(SessionCoreTest, TheWorkersEnableCallsReachTheWindow)
{
    auto core = makeCore();
    ASSERT_TRUE(core->start().ok);
    // Setup_Enable is cleared before the three calls. The window records one Init_Enablechange per
    // call: 0 1 for the disable and link calls and 1 0 for the device call, with tool states
    // false, true, true.
    core->session().CurrentModelRange.Setup_Enable = false;
    core->DisableAllControls();
    core->EnableDeviceControls();
    core->EnableLinkControls();
    EXPECT_EQ(window.recorder.calls, (std::vector<std::string>{"Init_Enablechange 0 1",
                                                                "Init_Enablechange 1 0",
                                                                "Init_Enablechange 0 1"}));
    EXPECT_EQ(window.tools, (std::vector<bool>{false, true, true}));
    core->shutdown();
}

TEST_F(SessionCoreTest, TimersAndResultMessages)
{
    auto core = makeCore();
    ASSERT_TRUE(core->start().ok);
    // The timers are the ones named tmr_ReadBack and tmr_ReConnect. After start, the read-back one
    // has a 3000 ms interval, the reconnect one is single-shot, and neither runs.
    QTimer *readBack = core->readBackTimer();
    QTimer *reconnect = core->reconnectTimer();
    EXPECT_EQ(readBack->objectName(), QStringLiteral("tmr_ReadBack"));
    EXPECT_EQ(reconnect->objectName(), QStringLiteral("tmr_ReConnect"));
    EXPECT_EQ(readBack->interval(), 3000);
    EXPECT_TRUE(reconnect->isSingleShot());
    EXPECT_FALSE(readBack->isActive());
    EXPECT_FALSE(reconnect->isActive());
    readBack->start();
    core->session().ReadBackStatus.Enable = true;
    tag_ReadBackStatus rest;
    rest.Address_No = 1;
    rest.IntervalTime = 1000;
    // ResetReadBackTimer stops the running timer, takes its interval (1000) from the status it is
    // given, and stores that status as the session's own.
    core->ResetReadBackTimer(rest);
    EXPECT_FALSE(readBack->isActive());
    EXPECT_EQ(readBack->interval(), 1000);
    EXPECT_EQ(core->session().ReadBackStatus, rest) << "the read-back request is the worker's rest state";

    // The core is the sink of the main window's handle.
    tag_SendStatus status;
    status.szMessagestr = QStringLiteral("Search video processor");
    // The main window's handle sinks into the core, so NotifyWindow on it ends in exactly one
    // status view showing the message text.
    EXPECT_EQ(core->hdl().sink(), core.get());
    NotifyWindow(core->hdl(), status);
    ASSERT_EQ(window.views.size(), 1u);
    EXPECT_EQ(window.views.front().text, status.szMessagestr);
    core->shutdown();
}

} // namespace
