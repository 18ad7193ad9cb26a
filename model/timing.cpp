/*
 * Copies the sixteen timing fields between the session's TTimingSettings and a plain
 * TTimingValues, and sets the session's timings to TimingDefaults once per session. values and set
 * list the same fields in the same order. A field added to the two types must also be added to
 * both functions, or the copy leaves it out without any error.
 */
#include "model/timing.h"

#include "model/session.h"

TTimingValues TTimingSettings::values() const
{
    TTimingValues v;
    v.FrameWaitTimeout = FrameWaitTimeout;
    v.McuRebootWait = McuRebootWait;
    v.RebootReplyTimeout = RebootReplyTimeout;
    v.TxcRebootWait = TxcRebootWait;
    v.IdlePollCount = IdlePollCount;
    v.IdlePollInterval = IdlePollInterval;
    v.IdlePollIntervalSpecial = IdlePollIntervalSpecial;
    v.ParamSetInterval = ParamSetInterval;
    v.FrameInterval = FrameInterval;
    v.CommandSettlePause = CommandSettlePause;
    v.CommandWritePause = CommandWritePause;
    v.CommandCountdownStep = CommandCountdownStep;
    v.ParamSetInputSettleStep = ParamSetInputSettleStep;
    v.FirmwareWriteReplyWait = FirmwareWriteReplyWait;
    v.LogoWriteReplyWait = LogoWriteReplyWait;
    v.WorkerEndWait = WorkerEndWait;
    return v;
}

void TTimingSettings::set(const TTimingValues &v)
{
    FrameWaitTimeout = v.FrameWaitTimeout;
    McuRebootWait = v.McuRebootWait;
    RebootReplyTimeout = v.RebootReplyTimeout;
    TxcRebootWait = v.TxcRebootWait;
    IdlePollCount = v.IdlePollCount;
    IdlePollInterval = v.IdlePollInterval;
    IdlePollIntervalSpecial = v.IdlePollIntervalSpecial;
    ParamSetInterval = v.ParamSetInterval;
    FrameInterval = v.FrameInterval;
    CommandSettlePause = v.CommandSettlePause;
    CommandWritePause = v.CommandWritePause;
    CommandCountdownStep = v.CommandCountdownStep;
    ParamSetInputSettleStep = v.ParamSetInputSettleStep;
    FirmwareWriteReplyWait = v.FirmwareWriteReplyWait;
    LogoWriteReplyWait = v.LogoWriteReplyWait;
    WorkerEndWait = v.WorkerEndWait;
}

void ApplyTimingDefaults(TSession &session)
{
    // The flag makes this run once per session: later calls, including the one in each ApplyTheme,
    // keep any timings changed since.
    if (session.TimingDefaultsSet)
        return;
    session.Timing.set(TimingDefaults);
    session.TimingDefaultsSet = true;
}
