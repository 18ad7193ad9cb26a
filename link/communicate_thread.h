#pragma once

// The one worker thread: it takes a staged request, opens the link, runs the
// device job of the request's kind, closes the link and reports to the
// requesting window. All device traffic happens here, one job at a time.
//
// A window asks RequestLinkAccess first, sets the link's SendType, then
// stages the request with a SendCommand overload and reacts to the
// WM_COMMUNICATE messages that follow. SendCommand stages only on a free
// link: while a request waits or a job runs it stages nothing and answers
// false, so no request ever replaces one that is running or about to run.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_view.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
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

// What a job gets from the request it runs for. The references live until
// the job returns.
struct TJobContext {
    TCommunication &link;      // the job sets its SendResult and reply time-out
    TPhy1Packet &frame;        // request frame; source 0xF010, addressed to 0xF100
    tag_SendStatus &status;    // lParam of every message of the job
    QString szMessagestr;      // the request text the window chose
    TWindowHandle hdl = 0;     // receiver of the messages; 0: none
    Word nksmtype = 0;         // model type the request was made for
    Byte nAddress_No = 0;      // cascade address 1 to 6
    bool bApplyAll = false;
    Byte nksm_addr = 0;        // parameter number or mode number
    Word nksm_data = 0;        // parameter value
    Word nSpecialSign = 0;     // job-specific selector
    bool bRestore = false;     // firmware update: restore flag
    const TAnsiCharArray *SendChar = nullptr; // firmware file bytes
    std::uint32_t nSendLength = 0;
    TKSM_para *ZRA_Paras = nullptr;           // the thread's copy, or null
    TKSM_TaskList *KSM_TaskList = nullptr;    // the thread's copy, or null
    tag_ReadBackStatus &ReadBackStatus;       // read-back request, updated in place
    // The capability record and device information as the request found
    // them (model/job_view.h); the worker makes it the thread's view while
    // the job runs. Null: the job reads the globals (a job run on the thread
    // that owns them).
    TModelView *view = nullptr;
};

// One request as a window stages it. SendCommand fills the staged record
// under the staging lock; the worker takes it out under the same lock when
// the request starts.
struct TJobRequest {
    // Fields that an overload does not name keep their staged values.
    struct Values {
        TCommunication *link = nullptr;
        TSendType kind = SendType_KSM_Connecting;
        QString szMessagestr;
        TWindowHandle hdl = 0;
        Word nksmtype = 0;
        Byte nAddress_No = 0;
        bool bApplyAll = false;
        Byte nksm_addr = 0;
        Word nksm_data = 0;
        Word nSpecialSign = 0;
        bool bRestore = false;
        std::uint32_t nSendLength = 0;
        tag_ReadBackStatus ReadBackStatus;
        TModelView view; // taken at every staging
    } values;
    // The bytes and copies belong to the one request that named them.
    std::shared_ptr<const TAnsiCharArray> SendChar;
    std::unique_ptr<TKSM_para> ZRA_Paras;
    std::unique_ptr<TKSM_TaskList> KSM_TaskList;

    // The request as it starts: the values copied, the owned parts moved out.
    TJobRequest take()
    {
        TJobRequest started;
        started.values = values;
        started.SendChar = std::move(SendChar);
        started.ZRA_Paras = std::move(ZRA_Paras);
        started.KSM_TaskList = std::move(KSM_TaskList);
        return started;
    }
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

    // Creates the thread and starts it waiting for requests. enabler receives
    // the enable calls (null: none).
    explicit TCommunicateThread(ControlEnabler *enabler = nullptr, QObject *parent = nullptr);
    // Shuts the thread down (see shutdown).
    ~TCommunicateThread() override;

    // Ends the thread: a running job is asked to stop at its next
    // interruptible exchange, no new message or question reaches a window,
    // and the call returns once the thread has ended, keeping the
    // user-interface thread's events flowing meanwhile. A staged request that
    // has not started is dropped. Safe to call more than once.
    void shutdown();

    // Sets the job of a kind (null: the kind has no job). Jobs live above the
    // link layer and register themselves here.
    void SetJob(TSendType kind, TJobRoutine job);
    bool HasJob(TSendType kind) const;

    // Priority of the request the thread holds, staged or running; ptNone
    // when it holds none. Any thread may ask.
    TPriorityType heldPriority() const { return m_heldPriority.load(); }

    // Requests ended so far, counted once everything of a request is done.
    std::uint64_t finishedRequests() const { return m_finished.load(); }

    // The twelve ways to stage a request; each answers true when staged and
    // false when the link is busy (nothing staged). Staging fields that an
    // overload does not name keep their values.
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Word nSpecialSign);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Word nksmtype, Byte nAddress_No, bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, TWindowHandle hdl,
                     const tag_ReadBackStatus &ReadBackStatus);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Byte nksm_addr, Word nksmtype, Byte nAddress_No,
                     bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll, Word nSpecialSign);
    // User-mode parameters: the value first, the special sign last.
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Word nksm_data, Word nksmtype, Byte nAddress_No,
                     bool bApplyAll, Word nSpecialSign);
    // The firmware bytes are copied: the caller may drop them at once.
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TAnsiCharArray &SendChar,
                     std::uint32_t nSendLength, Word nksmtype, Byte nAddress_No, bool bRestore,
                     bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll, Word nSpecialSign);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TKSM_TaskList &KSM_TaskList, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll);

    // The synchronised calls into the user-interface thread.
    void EnableDeviceControls();
    void DisableAllControls();
    void EnableLinkControls();
    // Puts the global read-back request back to its rest state and resets
    // the main window's read-back timer, in the user-interface thread.
    void ResetReadBackStatus();

protected:
    void run() override; // Execute

private:
    // Stages under the lock when the thread holds nothing: fill writes the
    // overload's fields into the staged request, and the request gets its
    // copy of the capability record and the device information from the
    // calling (user-interface) thread's globals.
    bool stage(TCommunication &link, const std::function<void(TJobRequest &)> &fill);
    // The staging fields every addressed request sets; called inside fill.
    static void stageTarget(TJobRequest &r, const QString &szMessagestr, TWindowHandle hdl, Word nksmtype,
                            Byte nAddress_No, bool bApplyAll);
    void takeStagedRequest();
    void runRequest();
    bool dispatch(TCommunication &link, const TJobRoutine &job);
    void finishRequest(TCommunication &link);
    void sendFinalMessages(TCommunication &link);
    void releaseLink(TCommunication &link);

    ControlEnabler *m_enabler;

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool thrd_CommandEvent = false; // manual reset
    std::atomic<TPriorityType> m_heldPriority{ptNone};
    std::atomic<std::uint64_t> m_finished{0};
    bool m_shutDown = false;
    std::array<TJobRoutine, 29> m_jobs;

    // The request the windows stage, and the one the job runs for.
    TJobRequest m_staged;
    TJobRequest m_work;
    std::unique_ptr<TPhy1Packet> thrd_phy1; // the request frame, made per request

    tag_SendStatus m_status; // one record for the thread's whole life
};

// The one worker thread of the program; set by its owner.
extern TCommunicateThread *CommThread;
