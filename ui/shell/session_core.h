#pragma once

// The device side of the main window, without widgets: it makes and frees
// the program-wide objects (adapter and port lists, model catalogue,
// settings, link settings, device list, worker), owns the worker and the
// read-back and reconnect timers, is the result sink of the main window's
// handle, and receives the worker's enable calls. The main window lays out
// the controls and answers the core through SessionWindow; tests drive the
// core with a recording window, a fake worker and their own environment.
//
// Start-up (start) and shut-down (shutdown) run once each, in this order:
//   start: adapters, serial ports, program folders, catalogue, settings
//          (which make the link settings and the device list), worker,
//          link arbitration state, transfer sizes, demo models;
//   shutdown: timers stopped, settings written, worker ended (its thread
//          joined), and only then link settings, device list, catalogue and
//          port list freed.

#include "link/control_enabler.h"
#include "link/result_sink.h"
#include "ui/shell/result_router.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PromptService;
class QTimer;
class RequestHelper;
class ShellEnvironment;
class ShellWorker;

// What the core asks of the main window.
class SessionWindow : public ResultReceiver
{
public:
    // The enable rules of the window (MainShell::Init_Enablechange).
    virtual void Init_Enablechange(bool bEnable, bool bSetupEnable) = 0;
    // The language and demo buttons of the title bar, which stay usable
    // while the other controls follow the enable rules.
    virtual void setTitleToolsEnabled(bool enabled) = 0;
};

// The worker of the run; the program makes a ThreadWorker, tests a fake.
using WorkerFactory = std::function<std::unique_ptr<ShellWorker>(ControlEnabler *enabler)>;

struct SessionServices {
    ShellEnvironment *environment = nullptr; // required
    PromptService *prompts = nullptr;        // installed for the run; may be null
    WorkerFactory makeWorker;                // required
    QString cataloguePath;                   // empty: the embedded catalogue
};

// What start-up found.
struct StartResult {
    bool ok = true;         // false: the program cannot run (fatalText says why)
    QString fatalText;      // the model catalogue could not be loaded
    QString noticeText;     // the settings file could not be used as it was
};

class SessionCore : public QObject, public ResultSink, public ControlEnabler
{
    Q_OBJECT

public:
    explicit SessionCore(SessionServices services, QObject *parent = nullptr);
    ~SessionCore() override;

    void setWindow(SessionWindow *window) { m_window = window; }

    // Start-up of the program-wide objects (see above). Safe to call once.
    StartResult start();
    bool started() const { return m_started; }

    // Shut-down (see above). Returns the error of the settings write, empty
    // when it succeeded (the previous file is kept when it failed). Runs
    // once; later calls do nothing and return an empty text.
    QString shutdown();
    bool shutDown() const { return m_shutDown; }

    // Available between start and shutdown.
    ShellWorker &worker() { return *m_worker; }
    RequestHelper &requests() { return *m_requests; }
    ShellEnvironment &environment() { return *m_services.environment; }

    QTimer *readBackTimer() const { return m_readBack; }
    QTimer *reconnectTimer() const { return m_reconnect; }

    // ResultSink: the main window's result messages.
    void WMCommunicate(const tag_SendStatus &status, const TReadDataMsg *data) override;

    // ControlEnabler: the worker's calls around a job.
    void DisableAllControls() override;
    void EnableDeviceControls() override;
    void EnableLinkControls() override;
    void ResetReadBackTimer() override;

private:
    void tmr_ReadBackTimer();
    void tmr_ReConnectTimer();

    SessionServices m_services;
    SessionWindow *m_window = nullptr;
    std::unique_ptr<ShellWorker> m_worker;
    std::unique_ptr<RequestHelper> m_requests;
    QTimer *m_readBack = nullptr;
    QTimer *m_reconnect = nullptr;
    bool m_started = false;
    bool m_shutDown = false;
};
