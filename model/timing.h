#pragma once

// Every wait, pause and poll of the link and the jobs, as one record.
//
// TimingDefaults holds the values the product runs with. TTimingSettings holds
// the settings in force, the session's Timing (model/session.h): the worker
// thread reads them while a job runs, through the shared state of the
// session's links (link/link_shared.h), so each is atomic. The product sets
// them once per run (ApplyTimingDefaults, at the first theme switch) and never
// changes them after; tests shorten them so that no test waits for a device's
// real delays.

#include "model/types.h"

#include <atomic>
#include <cstdint>

struct TTimingValues {
    Word FrameWaitTimeout = 1500;      // ms, reply time-out of one exchange
    Word McuRebootWait = 30000;        // ms, after rebooting at the end of an MCU update
    Word RebootReplyTimeout = 3600;    // ms, reply time-out of that reboot command
    Word TxcRebootWait = 8000;         // ms, after rebooting a sending card
    int IdlePollCount = 10;            // idle polls before a job gives up
    int IdlePollInterval = 200;        // ms
    int IdlePollIntervalSpecial = 800; // ms, after long device operations
    int ParamSetInterval = 800;        // ms, delay of real-time edits
    int FrameInterval = 50;            // ms, pause after each command
    std::uint32_t CommandSettlePause = 10;     // ms, before a poll or a mode-bit write
    std::uint32_t CommandWritePause = 50;      // ms, after a command that changes device state
    std::uint32_t CommandCountdownStep = 1000; // ms, one second of a reboot count-down
    int ParamSetInputSettleStep = 560; // ms, one of six waits after a new input resolution
    std::uint32_t FirmwareWriteReplyWait = 400; // ms, per flash block of an image (doubled over Wi-Fi)
    std::uint32_t LogoWriteReplyWait = 400;     // ms, per flash block of a boot logo (doubled over Wi-Fi)
    int WorkerEndWait = 10000; // ms, closing waits this long for a worker that does not stop
    bool operator==(const TTimingValues &) const = default;
};

inline constexpr TTimingValues TimingDefaults{};

struct TTimingSettings {
    std::atomic<Word> FrameWaitTimeout{TimingDefaults.FrameWaitTimeout};
    std::atomic<Word> McuRebootWait{TimingDefaults.McuRebootWait};
    std::atomic<Word> RebootReplyTimeout{TimingDefaults.RebootReplyTimeout};
    std::atomic<Word> TxcRebootWait{TimingDefaults.TxcRebootWait};
    std::atomic<int> IdlePollCount{TimingDefaults.IdlePollCount};
    std::atomic<int> IdlePollInterval{TimingDefaults.IdlePollInterval};
    std::atomic<int> IdlePollIntervalSpecial{TimingDefaults.IdlePollIntervalSpecial};
    std::atomic<int> ParamSetInterval{TimingDefaults.ParamSetInterval};
    std::atomic<int> FrameInterval{TimingDefaults.FrameInterval};
    std::atomic<std::uint32_t> CommandSettlePause{TimingDefaults.CommandSettlePause};
    std::atomic<std::uint32_t> CommandWritePause{TimingDefaults.CommandWritePause};
    std::atomic<std::uint32_t> CommandCountdownStep{TimingDefaults.CommandCountdownStep};
    std::atomic<int> ParamSetInputSettleStep{TimingDefaults.ParamSetInputSettleStep};
    std::atomic<std::uint32_t> FirmwareWriteReplyWait{TimingDefaults.FirmwareWriteReplyWait};
    std::atomic<std::uint32_t> LogoWriteReplyWait{TimingDefaults.LogoWriteReplyWait};
    std::atomic<int> WorkerEndWait{TimingDefaults.WorkerEndWait};

    // The settings as they are now, and all of them at once.
    TTimingValues values() const;
    void set(const TTimingValues &v);
};

struct TSession;

// Puts the defaults into the session's Timing, once per session
// (TimingDefaultsSet): later calls change nothing, so settings a caller has
// set since stay in force.
void ApplyTimingDefaults(TSession &session);
