#pragma once

// The state the link's users share across threads: the open/close lock, the
// abort request and its re-entry guard, the frame numbering, the busy flag
// of the worker, the transfer sizes of the current model and the running
// worker.
//
// One per session. The shell worker creates it and keeps it for as long as
// the worker lives (ui/common/shell_worker.h) and hands it to its worker
// thread. The session's link settings object and the dialogs' private
// copies of the link are made on it, so every TCommunication of the session
// reaches the same one through Shared(); the windows reach it through the
// shell worker. Tests make their own next to the link they test.
//
// Threads: the worker thread writes FrameSeqCounter, Communicating and the
// flash write's part; the user-interface thread writes the rest
// (LinkAbortRequest also the worker, when it is shut down or a flash write
// that a stop waited for ends). Whatever both threads touch is atomic or
// guarded by LinkLock or FlashWriteLock; Worker is set and read on the
// user-interface thread only.

#include "model/timing.h"
#include "model/types.h"

#include <QMutex>

#include <atomic>
#include <memory>

class TCommunicateThread;
struct tag_KSMRange;

inline constexpr Word DefaultTransferLen = 512; // PackageDataLen and SendUnitLen at start

struct TLinkShared {
    TLinkShared() = default;
    TLinkShared(const TLinkShared &) = delete;
    TLinkShared &operator=(const TLinkShared &) = delete;

    // Guards opening and closing of the link.
    QMutex LinkLock;

    // Link arbitration: the abort request that a waiting user-interface
    // thread raises for the background read-back, and the re-entry guard of
    // the wait.
    std::atomic<bool> LinkAbortRequest{false};
    std::atomic<bool> LinkArbitrationBusy{false};
    // The user-interface thread waits, with its events flowing, for the
    // running job to end (link/link_access.h). Whatever those events run
    // must leave the link alone until the wait is over: the main window's
    // close waits for it.
    std::atomic<bool> LinkWaitRunning{false};

    // Last frame sequence number, cycling 1 to 127.
    std::atomic<int> FrameSeqCounter{0};

    // A device job is running.
    std::atomic<bool> Communicating{false};
    // The running job writes the device's flash (JobWritesDeviceFlash); set
    // and cleared with Communicating.
    std::atomic<bool> FlashJobRunning{false};
    // The write of the flash that a stop lets end first (link/flash_write.h):
    // the part being written (a message id; null while none is), and a stop
    // asked meanwhile. Changed under FlashWriteLock, together with the
    // raising of LinkAbortRequest that a stop comes to; the part is read
    // freely.
    QMutex FlashWriteLock;
    std::atomic<const char *> FlashWritePart{nullptr};
    bool StopAfterFlashWrite = false;
    // The running job ended as stopped (TJobSteps::FailStopped): a stop took
    // effect, and the job's last text tells what it left. Its code is the one
    // of a cut exchange, which a job that failed or threw ends with as well.
    // Cleared by the worker as each job begins and when one throws, set by
    // the job; the windows read it during the job's final message.
    std::atomic<bool> JobStopped{false};

    // Transfer sizes of the current model, read by the worker thread.
    std::atomic<Word> PackageDataLen{DefaultTransferLen}; // flash and RAM block size
    std::atomic<Word> SendUnitLen{DefaultTransferLen};    // bytes per transport write

    // The running worker thread, registered by its owner; null without one.
    TCommunicateThread *Worker = nullptr;

    // The session's timing settings, handed in by the session's owner before
    // it makes its links on this state and never changed after; the worker
    // thread reads them while a job runs (they are atomic). Shared: a worker
    // given up at close keeps this state, and with it the settings, for as
    // long as it runs, whatever becomes of the session. Null: the product's
    // values (LinkTiming).
    std::shared_ptr<const TTimingSettings> SessionTiming;
};

// Settings that the caller keeps alive for as long as the shared state uses
// them (a test's or a benchmark's own).
std::shared_ptr<const TTimingSettings> BorrowedTiming(const TTimingSettings &timing);

// The timing settings the links made on shared wait and poll by.
const TTimingSettings &LinkTiming(const TLinkShared &shared);

// The jobs that write a device's flash: the firmware update (the
// processor's chips and its sending cards), the boot logo and the custom-name
// table. One cut short leaves the device with half a program or an erased
// region, so a close that must not wait for just any job still waits for the
// write such a job has begun (link/flash_write.h).
bool JobWritesDeviceFlash(TSendType kind);

// Takes the transfer sizes that loading a model recorded in its capability
// record (model/model_range.h): the model layer cannot reach the link.
void TakeTransferSizes(TLinkShared &shared, const tag_KSMRange &range);
