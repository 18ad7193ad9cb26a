#pragma once

// The one worker thread: it takes a staged request, opens the link, runs the
// device job of the request's kind, closes the link and reports to the
// requesting window. All device traffic happens here, one job at a time.
//
// A window asks RequestLinkAccess first, sets the link's SendType, then
// builds one TJobRequest (link/job_request.h), moves it into SendCommand and
// reacts to the result messages that follow. The thread keeps the
// record as it came and the job reads it as its context: the bytes and
// copies in it were made once, by the window, and are copied by no one
// after. SendCommand stages only on a free link: while a request waits or a
// job runs it stages nothing and answers false, so no request ever replaces
// one that is running or about to run.

#include "link/frame.h"
#include "link/job_request.h"
#include "link/result_sink.h"
#include "model/job_view.h"
#include "model/types.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class ControlEnabler;
class TCommunication;
class TSerialPort;
struct TLinkShared;

// What the operator is told when the serial port of the settings did not
// open, in the interface language: the other program or the lock file that
// holds it or a lock file that kept changing, that it is a session's
// terminal or the system console, that this user may not open it, that the
// saved path is no serial port, or else to check the cable and the driver.
QString SerialOpenFailureText(const TSerialPort &port);

// What a job gets: the request as the window built it, with the link, the
// request frame and the status record of the thread. The references live
// until the job returns.
struct TJobContext : TJobRequest {
    TJobContext(TCommunication &link, TPhy1Packet &frame, tag_SendStatus &status, TJobRequest request,
                TModelView *view = nullptr)
        : TJobRequest(std::move(request)), link(link), frame(frame), status(status), view(view)
    {
    }

    TCommunication &link;      // the job sets its SendResult and reply time-out
    TPhy1Packet &frame;        // request frame; source 0xF010, addressed to 0xF100
    tag_SendStatus &status;    // lParam of every message of the job
    // The capability record and device information as the request found
    // them (model/job_view.h); the worker makes it the thread's view while
    // the job runs. Null: the job reads the view its caller made the thread's
    // (TModelViewScope), if any.
    TModelView *view = nullptr;
};

// A device job: true for success. On false it has set the link's SendResult
// and the status text.
using TJobRoutine = std::function<bool(TJobContext &)>;

class TCommunicateThread : public QThread
{
    Q_OBJECT

public:
    static constexpr Word ComputerAddress = 0xF010;
    static constexpr Word ProcessorAddress = 0xF100;
    static constexpr Byte ProcessorClass = 8;

    // Creates the thread and starts it waiting for requests. shared is the
    // session's link state (link/link_shared.h), where the thread marks a
    // running job (Communicating) and raises the abort request when it is
    // shut down; it must outlive the thread. Its owner registers the thread
    // there as the running worker. enabler receives the enable calls (null:
    // none).
    explicit TCommunicateThread(TLinkShared &shared, ControlEnabler *enabler = nullptr,
                                QObject *parent = nullptr);
    // Shuts the thread down (see shutdown); an owner destroys it only once
    // shutdown has answered true.
    ~TCommunicateThread() override;

    // Ends the thread: a running job is asked to stop at its next
    // interruptible exchange, no new message or question reaches a window,
    // and the call returns once the thread has ended, keeping the
    // user-interface thread's events flowing meanwhile. A staged request that
    // has not started is dropped. Safe to call more than once.
    //
    // The wait is bounded (WorkerEndWait of the link's timing): a worker
    // stuck in a system call must not keep the program from closing. False
    // when the thread is still running then; it is left to end with the
    // process, and its owner must keep this object and everything the job
    // uses (the link, the shared state) alive, never destroy them. The
    // serial lock files the program wrote are removed then
    // (RemoveOwnSerialLocks): they would outlive the process.
    bool shutdown();

    // Sets the job of a kind (null: the kind has no job). Jobs live above the
    // link layer and register themselves here.
    void SetJob(TSendType kind, TJobRoutine job);
    bool HasJob(TSendType kind) const;

    // Priority of the request the thread holds, staged or running; ptNone
    // when it holds none. Any thread may ask.
    TPriorityType heldPriority() const { return m_heldPriority.load(); }

    // Requests ended so far, counted once everything of a request is done.
    std::uint64_t finishedRequests() const { return m_finished.load(); }

    // Stages the request on ptagCommunication with the link's SendType as its
    // job kind: true when staged, false when the thread already holds a
    // request (nothing staged; the request is dropped). The thread keeps the
    // request as it is until its job has run.
    bool SendCommand(TCommunication &ptagCommunication, TJobRequest request);
    // The same on link settings a window lends: the thread keeps a share of
    // them until the job has ended (or the staged request was dropped), so
    // the window may go meanwhile without freeing them under the job.
    bool SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request);

    // The synchronised calls into the user-interface thread.
    void EnableDeviceControls();
    void DisableAllControls();
    void EnableLinkControls();
    // Puts the session's read-back request back to its rest state and resets
    // the main window's read-back timer, in the user-interface thread.
    void ResetReadBackStatus();

protected:
    void run() override; // Execute

private:
    // A staged request with what the thread adds to it: the link it runs
    // on, its job kind (the link's SendType when it was staged) and the
    // windows' state as it was then.
    struct TStagedJob {
        TCommunication *link = nullptr;
        std::shared_ptr<TCommunication> lent; // set when link is lent
        TSendType kind = SendType_KSM_Connecting;
        TJobRequest request;
        TModelView view;
    };

    bool stage(TCommunication &link, std::shared_ptr<TCommunication> lent, TJobRequest request);
    TStagedJob takeStagedRequest();
    void runRequest(TStagedJob &work);
    bool dispatch(TStagedJob &work, const TJobRoutine &job);
    void sendFinalMessages(TCommunication &link, TSendType kind, TWindowHandle hdl);
    void releaseLink(TCommunication &link);

    TLinkShared &m_shared;
    ControlEnabler *m_enabler;

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool thrd_CommandEvent = false; // manual reset
    std::atomic<TPriorityType> m_heldPriority{ptNone};
    std::atomic<std::uint64_t> m_finished{0};
    bool m_shutDown = false;
    std::array<TJobRoutine, 29> m_jobs;

    // The request a window staged, until the thread takes it.
    TStagedJob m_staged;
    std::unique_ptr<TPhy1Packet> thrd_phy1; // the request frame, made per request

    tag_SendStatus m_status; // one record for the thread's whole life
};

