#pragma once

// The device side of the main window, without widgets: it owns the session
// (model/session.h: adapter and port lists, settings, device list and
// information, demo mode, timings), the worker, the link settings and the
// read-back and reconnect timers; it makes and frees the program-wide
// objects (model catalogue); it is the result sink of the main window's
// handle, receives the worker's enable calls and names the session whose
// copies the jobs take. The main window lays out the controls and answers
// the core through SessionWindow; tests drive the core with a recording
// window, a fake worker and their own environment.
//
// Start-up (start) and shut-down (shutdown) run once each, in this order:
//   start: adapters, serial ports, program folders, catalogue, settings
//          (which make the device list), worker (which owns the state the
//          link objects share), link settings on it, link arbitration state,
//          transfer sizes, demo models;
//   shutdown: timers stopped, settings written, worker ended (its thread
//          joined), port list emptied; the link settings, the worker, the
//          device list and the catalogue stay, as the shut-down left them,
//          until the core goes (the window that owns it is destroyed once the
//          program's event loop has ended), so that nothing still on its way
//          out of a dialog or a wait loses them.

#include "link/control_enabler.h"
#include "link/result_sink.h"
#include "model/session.h"
#include "model/settings_file.h"
#include "ui/connection/connection_assembler.h"
#include "ui/common/dialog_slots.h"
#include "ui/common/result_router.h"
#include "ui/shell/update_result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MainShell;
class PromptService;
class QTimer;
class RequestHelper;
class ShellEnvironment;
class ShellWorker;
struct StatusView;
class TCommunication;
struct VersionBlock;

// What the core asks of the main window.
class SessionWindow
{
public:
    virtual ~SessionWindow() = default;
    // The shell routines the results call (Refresh_ConfigData, Show_Paras,
    // Init_Enablechange, the captions, the shared state, ...).
    virtual MainShell &shell() = 0;
    // The language and demo buttons of the title bar, which stay usable
    // while the other controls follow the enable rules.
    virtual void setTitleToolsEnabled(bool enabled) = 0;
    // The status bar for one result message.
    virtual void showStatus(const StatusView &view) = 0;
    // The message pane's text alone; its colour stays.
    virtual void showStatusText(const QString &text) = 0;
    // One device's block of the firmware page's version list, and its note.
    virtual void showVersionBlock(const VersionBlock &block) = 0;
    // A close put off while a job ran may happen now: the worker has ended
    // that job. The window closes without asking again; its shut-down ends
    // the worker before anything the worker used is freed.
    virtual void closeAfterJob() = 0;
};

// The worker of the run, on the run's session; the program makes a
// ThreadWorker, tests a fake.
using WorkerFactory = std::function<std::unique_ptr<ShellWorker>(ControlEnabler *enabler, TSession &session)>;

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
    SettingsStartReport settings; // what was wrong with the settings file; told once the
                                  // interface language is in force (settingsStartNotice)
};

// Result messages (WMCommunicate), in the user-interface thread:
//   1. the status bar shows the message (text and colour by the link's result,
//      percent pane, progress bar);
//   2. the message goes on to the open dialogs of the running job's kind;
//   3. a data item is applied by the job's kind: the connection builds the
//      device list, reads and writes store what the device holds and show it
//      at the job's end, the background read-back keeps its cycle going, the
//      network jobs store what they found, a firmware update that left no
//      device connected starts the reconnection, and a version read fills
//      the firmware page's version list;
//   4. a close put off while the job ran is carried out once the worker has
//      ended the job (its re-enable call) - never inside the delivery, so
//      nothing the worker still uses is freed under it; so is the box that
//      tells a failed firmware update. Under a signal's close the update's
//      end (completed, failed or stopped) goes to the standard error output
//      instead; should that close run first (it waited for the update and
//      may run as soon as the worker is through), its shut-down tells it.
// A firmware update's result stays in the message pane through the search
// that follows it (update_result.h).
class SessionCore : public QObject,
                    public ResultSink,
                    public ControlEnabler,
                    private ResultReceiver
{
    Q_OBJECT

public:
    explicit SessionCore(SessionServices services, QObject *parent = nullptr);
    ~SessionCore() override;

    void setWindow(SessionWindow *window) { m_window = window; }

    // Start-up of the program-wide objects (see above). Safe to call once.
    StartResult start();
    bool started() const { return m_started; }

    // Shut-down (see above). Returns what the operator is to know of the
    // settings write: why it failed (the previous file is kept then), and
    // what became of the passwords' key (secretKeyNotice); empty when the
    // write went through with nothing to tell. Runs once; later calls do
    // nothing and return an empty text.
    QString shutdown();
    bool shutDown() const { return m_shutDown; }

    // The display has gone (display_loss.h), and with it the window and the
    // event loop: the close runs here, as a signal's does, without them. No
    // window or dialog is reached from now on (link/ui_call.h), and the
    // job's questions are answered as refused; the settings are saved, the
    // running job stopped - a write of the device's flash it has begun is
    // let end, the worker's calls served meanwhile - and how a firmware
    // update ended is told on the standard error output. Then the shut-down
    // runs; returns what it tells, as shutdown() does. A close that had run
    // already, or was under way, is carried to its end.
    QString closeWithoutWindow();

    // Writes the settings file now, for a signal that asks the program to
    // end: an operator's repeat of it ends the program at once, and what was
    // chosen before the first must not be lost then. The close writes it
    // again. What the shut-down would tell of the write goes to the standard
    // error output.
    void saveSettingsForSignal();

    // Available from start on.
    ShellWorker &worker() { return *m_worker; }
    // The link settings of the program (LinkSettings); null before start.
    TCommunication *linkSettings() const { return LinkSettings.get(); }
    // The kind of the job the link settings hold (SendType_KSM_Connecting
    // before start).
    TSendType runningJob() const;
    RequestHelper &requests() { return *m_requests; }
    ShellEnvironment &environment() { return *m_services.environment; }

    QTimer *readBackTimer() const { return m_readBack; }
    QTimer *reconnectTimer() const { return m_reconnect; }

    // The dialogs that share the main window's jobs while they are open.
    DialogSlots &dialogs() { return m_dialogs; }

    // The state of the run, from construction to destruction.
    TSession &session() { return m_session; }

    // A close was requested while a job ran and waits for its end.
    bool closeState() const { return m_closestate; }
    void setCloseState(bool closeState) { m_closestate = closeState; }

    // Stops the background read-back for a close: no new one starts, and a
    // running one is asked to stop and waited for (events keep flowing).
    // True when the link is idle afterwards.
    bool stopReadBack();
    // For a close that must not wait for a job (a signal's, or the display's
    // end, which the notice names as asker): no read-back or
    // reconnection starts any more, and the running job is asked to stop at
    // its next interruptible exchange, as the shut-down asks it, so that a
    // dialog that waits for its own job's end closes soon. A write of the
    // device's flash that a job has begun is not cut (link/flash_write.h):
    // cut short, it would leave the device with half a program or an erased
    // region. The stop takes effect once that write is done, and the status
    // line and the standard error output name the flash meanwhile; the
    // job's messages say it for as long as the write runs.
    enum class EndAsker { Signal, DisplayGone };
    void stopJobsForClose(EndAsker asker = EndAsker::Signal);
    // A close of stopJobsForClose waits for a job that writes the device's
    // flash to end: it ends soon after the write it had begun, and tells
    // what it wrote.
    bool closeWaitsForFlashWrite() const;

    // Data of the running read or write job waits to be shown at its end.
    bool refreshEnable() const { return m_RefreshEnable; }
    // The running background read-back found data.
    bool refreshFaceData() const { return m_RefreshFaceData; }

    // Starts a search for the processors on the link of the settings: the
    // serial port or adapter is chosen again from what the desktop lists now.
    // Nothing happens while another user job runs (the operator is told).
    // True when the search was staged.
    bool Init_ConnectDevice();

    // The message pane was cleared for a new language: a firmware update's
    // result held in it is not joined to later messages any more.
    void releaseUpdateResult() { m_updateResult.release(); }

    // The pages show the current device after a connection: its options and
    // LED limits, then its parameters on every page and its custom names;
    // with commit its edited set becomes what the device holds.
    void showConnectedDevice(bool commit);

    // ResultSink: the main window's result messages. Once the window has
    // gone with the display, only how a firmware update ends is kept.
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;
    bool takesResultsWithoutWindows() const override { return true; }

    // ControlEnabler: the worker's calls around a job.
    void DisableAllControls() override;
    void EnableDeviceControls() override;
    void EnableLinkControls() override;
    void ResetReadBackTimer(const tag_ReadBackStatus &rest) override;
    const TSession *JobSession() const override { return &m_session; }

    // The timers' handlers.
    void tmr_ReadBackTimer();
    void tmr_ReConnectTimer();

private:
    // ResultReceiver: the steps above, by the kind of the running job.
    void showStatus(const tag_SendStatus &status) override;
    void onVersion(const tag_KSMVersion &version, bool cascaded) override;
    void onFirmware(const tag_KSMFirmware &firmware) override;
    void onParameters(const tag_KSMParameters &record) override;
    void onUserParameters(const tag_UserParameters &record) override;
    void onEdid(const tag_KSMEDIDParas &record) override;
    void onCrop(const tag_KSMCropParas &record) override;
    void onSchedule(const tag_KSMSchedule &record) override;
    void onCustomNames(const tag_KSMCustName &record) override;
    void onFinalResult(TSendResult result) override;
    void onIPConfig(const tag_Network_IPConfig &record) override;
    void onSearchInfo(const tag_Net_SearchInfo &record) override;
    void onReadBackStatus(const tag_ReadBackStatus &record) override;
    void onUSBList(const tag_KSMUSBList &record) override;
    void onDeviceInfo(const tag_KSM_Info &record) override;

    // The connection's records go to the assembler unless the connection
    // dialog took them.
    void takeConnectionRecord();
    void endConnection(TSendResult result);
    void endReadOrWrite(bool compared);
    void takeReadBackStatus(const tag_ReadBackStatus &record);
    // Decodes a record into the device of its address, or marks the mismatch.
    template <class Record, class Decode>
    bool decodeByAddress(const Record &record, Decode decode);
    // A device's record of the connection, a read or the background read-back.
    template <class Record, class Decode>
    void takeDeviceRecord(const Record &record, Decode decode, bool readBackTakesIt);
    void showFullDevice();
    void showComparedDevice();
    void commitDevice();
    void showExceptionText();
    void closeIfPutOff();
    void afterWorkerEnabled();
    // How the running firmware update ended, from its final result.
    void noteUpdateEnd(TSendResult result);
    // Tells how the firmware update ended, once: under a signal's close on
    // the standard error output (nobody may be there to close a box, and the
    // window goes), otherwise a failure in a box.
    void tellUpdateEnd();
    // Frees the link settings, the worker, the device list and the
    // catalogue (never a worker that did not end, nor what it uses).
    void releaseLinkObjects();
    // Writes the settings file; what the operator is to know of it (shutdown).
    QString saveSettings();

    SessionServices m_services;
    SessionWindow *m_window = nullptr;
    std::unique_ptr<ShellWorker> m_worker;
    // Declared after the worker, so that it goes first, as in shutdown.
    std::unique_ptr<TCommunication> LinkSettings;
    std::unique_ptr<RequestHelper> m_requests;
    QTimer *m_readBack = nullptr;
    QTimer *m_reconnect = nullptr;
    DialogSlots m_dialogs;
    TSession m_session;
    ConnectionAssembler m_assembler{m_session};
    bool m_started = false;
    bool m_shutDown = false;
    // The shut-down ended the worker (false: it gave up on one stuck in a
    // system call).
    bool m_workerEnded = true;
    // The model catalogue start() installed.
    const void *m_catalogue = nullptr;

    // The message being handled (valid during WMCommunicate only).
    const tag_SendStatus *m_status = nullptr;
    const TJobRecord *m_record = nullptr;
    bool m_forwarded = false;

    UpdateResultHold m_updateResult;
    // How the last firmware update ended, while that is still to be told
    // (tellUpdateEnd).
    UpdateEnd m_updateEndToTell = UpdateEnd::None;

    bool m_RefreshEnable = false;
    bool m_RefreshFaceData = false;
    bool m_closestate = false;
    // The running job's final result came while a close was put off.
    bool m_closeAtJobEnd = false;
    // A close that stops the jobs is under way (stopJobsForClose): nothing
    // starts another one.
    bool m_stoppingJobs = false;
    // That close waits for a write of the device's flash: the job's messages
    // carry the notice.
    bool m_endAfterFlashWrite = false;
    // The window went with the display (closeWithoutWindow).
    bool m_windowGone = false;
    // The message pane's text as last shown for a job.
    QString m_shownStatus;
};
