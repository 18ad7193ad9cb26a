/*
 * The constructor points XDG_CONFIG_HOME at a temporary folder, so the settings file lies in that
 * folder for the harness's lifetime. The destructor restores the variable and the default
 * language. make gathers the fake desktop, the prompts, the catalogue path and a worker factory
 * into the session services of a new window. The factory's workers forward to the harness's
 * FakeWorker unless workerFactory is set.
 */
#include "ui/support/main_window_harness.h"

#include "model/catalog.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/session.h"
#include "model/settings_file.h"
#include "model/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

MainWindowHarness::MainWindowHarness()
{
    // Whether the variable was set is kept apart from its value, so an unset variable is unset
    // again rather than left empty.
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

MainWindowHarness::~MainWindowHarness()
{
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    // The window put its language into force for the whole process.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
}

QString MainWindowHarness::settingsPath() const
{
    return defaultSettingsPath();
}

void MainWindowHarness::writeSettings(const QByteArray &json) const
{
    const QString path = settingsPath();
    // Creates any missing folders first. If the file cannot be opened, nothing is written and
    // nothing is reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(json);
}

std::unique_ptr<TFKSM_Main> MainWindowHarness::make()
{
    SessionServices services;
    services.environment = &desktop;
    services.prompts = &prompts;
    services.cataloguePath = cataloguePath;
    // A test's own factory replaces the recording worker.
    if (workerFactory)
        services.makeWorker = workerFactory;
    else
        services.makeWorker = [this](ControlEnabler *core, TSession &) {
            // Lets the worker record at shutdown whether the core still holds link settings.
            worker.linkAlive = [core] { return static_cast<SessionCore *>(core)->linkSettings() != nullptr; };
            return borrowWorker(worker);
        };
    return std::make_unique<TFKSM_Main>(std::move(services));
}

Word MainWindowHarness::firstDemoModel()
{
    TModelCatalogue catalogue = LoadModelCatalogue();
    TSession session;
    LoadDemoModels(session, catalogue.classList);
    // Gives 0 when the catalogue offers no demo model.
    return session.DemoModels.empty() ? 0 : session.DemoModels.front().KSM_Type;
}
