#pragma once

// Builds the main window for a test: a temporary XDG_CONFIG_HOME (so the
// settings file is the test's own), a fake desktop, prompts answered from a
// table and a recording worker; the process-wide state a window run leaves
// behind is put back when the harness goes.
//
//   MainWindowHarness h;
//   h.writeSettings(R"({"KSM_Demo": true, "KSM_Type": 25938})");
//   auto window = h.make();
//   window->show();
//   EXPECT_TRUE(h.worker.requests.empty());

#include "ui/shell/main_window.h"
#include "ui/support/fake_environment.h"
#include "ui/support/fake_worker.h"
#include "ui/support/table_prompts.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

class MainWindowHarness
{
public:
    MainWindowHarness();
    ~MainWindowHarness();

    // The settings file the window reads at start and writes at exit.
    QString settingsPath() const;
    void writeSettings(const QByteArray &json) const;

    // A new main window on the harness's desktop, worker and prompts.
    std::unique_ptr<TFKSM_Main> make();

    // The first model the embedded catalogue offers for demo mode (0: none).
    static Word firstDemoModel();

    FakeEnvironment desktop;
    TablePrompts prompts;
    FakeWorker worker;            // the worker of every window the harness makes
    WorkerFactory workerFactory;  // set: windows get this worker instead (a real thread)
    QString cataloguePath;        // empty: the embedded catalogue

private:
    QTemporaryDir m_config;
    QByteArray m_oldConfigHome;
    bool m_hadConfigHome = false;
};
