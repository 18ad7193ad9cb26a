/*
 * Holds what one parameter-set write run shares, and the ways it polls, reads, fails and finishes.
 * The constructor binds the request's edited set, fixes N from the link's idle poll count, and
 * shapes the device copy to the active model range. The wait helpers use the device-ready polls
 * with different ready bits and intervals. They end the job differently: a stop request is always
 * reported as interrupted, while a time-out leaves the poll's own report. The family halves use
 * WriteFailed, ReadParams and SendFinal to fail, read and finish in one way.
 */
#include "jobs/param_set_run.h"

#include "link/cmd_identity.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/param_reading.h"
#include "model/device_lookup.h"
#include "model/timing.h"
#include "model/job_view.h"

#include <algorithm>

TJobText SourceNameText(const std::vector<tag_SourceType> &table, Word id)
{
    // An id at or past the table's end, which is every id for an empty table, gives its decimal
    // number, so an unknown source never indexes past the table.
    return id < table.size() ? TranslatedText(table[id].sourcename) : TJobText(QString::number(id));
}

// N is read once and clamped at zero, so a negative IdlePollCount gives WaitIdleSpecial no polls,
// and later changes to the setting do not reach this run.
TParamSetRun::TParamSetRun(TJobContext &context, std::uint32_t total)
    : ctx(context), job(context, total), edited(*context.ZRA_Paras),
      N(std::max(0, LinkTiming(context.link).IdlePollCount.load()))
{
    ShapeParaToModel(ActiveModelRange(), device);
}

bool TParamSetRun::WaitIdle(const TJobText &stepText)
{
    if (job.WaitIdle(stepText))
        return true;
    // The stop request is checked only after the poll failed; otherwise the failure stands as
    // job.WaitIdle reported it, with the counter completed.
    if (ctx.link.Shared().LinkAbortRequest.load()) {
        // The polls failed because the link was asked to stop, not because the
        // device is busy.
        job.Complete();
        return job.Fail(seSendError, ctx.szMessagestr + job.texts.Failed() + job.texts.NotCompleted());
    }
    job.Complete();
    return false;
}

bool TParamSetRun::WaitIdleSpecial(const TJobText &stepText, Byte &value)
{
    if (WaitDeviceReady(ctx.link, ctx.frame, stepText, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                        ctx.nAddress_No, N, LinkTiming(ctx.link).IdlePollIntervalSpecial, ReadyBitIdle, value,
                        TRunOut::Told))
        return true;
    // Unlike WaitIdle, the job is marked failed here before the counter is completed, whether or
    // not a stop was requested.
    job.MarkFailed();
    job.Complete();
    if (ctx.link.Shared().LinkAbortRequest.load())
        return job.Fail(seSendError, ctx.szMessagestr + job.texts.Failed() + job.texts.NotCompleted());
    return false;
}

bool TParamSetRun::WaitUpdateDone(const TJobText &stepText, int polls)
{
    // The poll's result is returned as is: neither the counter nor the job's failure is touched,
    // so the caller can go on after a time-out.
    return PollDeviceReady(ctx.link, ctx.frame, stepText, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                           ctx.nAddress_No, polls, LinkTiming(ctx.link).IdlePollIntervalSpecial, ReadyBitUpdateDone);
}

bool TParamSetRun::WaitBlockApplied(const TJobText &stepText, int polls)
{
    Byte value = 0;
    if (WaitDeviceReady(ctx.link, ctx.frame, stepText, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                        ctx.nAddress_No, polls, LinkTiming(ctx.link).IdlePollIntervalSpecial, ReadyBitUpdateDone,
                        value, TRunOut::Told))
        return true;
    job.Complete();
    if (ctx.link.Shared().LinkAbortRequest.load())
        return job.Fail(seSendError, ctx.szMessagestr + job.texts.Failed() + job.texts.NotCompleted());
    // This check comes after the stop request, so an interrupted run is reported neither as busy
    // nor as a link failure.
    if (!WaitFoundBusy(ctx.link)) {
        // Not one poll was answered: the wait has told the link failure.
        job.MarkFailed();
        return false;
    }
    return job.Fail(seKSMBusyErr, ctx.szMessagestr + job.texts.Failed() + job.texts.NotCompleted());
}

bool TParamSetRun::WriteFailed(const TJobText &message)
{
    const TSendResult transport = ctx.link.FSendResult;
    job.Complete();
    // For example, a transport code of seSendError is passed on unchanged, while seOK becomes
    // seKSMSetupErr.
    return job.Fail(transport == seOK ? seKSMSetupErr : transport, message);
}

bool TParamSetRun::ReadParams(Word address, int protocol, bool userModes, tag_KSMParameters &record)
{
    job.Address(address, ProcessorControllerClass);
    // Protocol 0 always reads one window; every other protocol reads as many windows as
    // Range_WinCount of the active model range.
    const int windows = protocol == 0 ? 1 : int(ActiveModelRange().Range_WinCount);
    return ReadDeviceParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, address, protocol,
                            ActiveModelRange().Range_DSPRAMEnable, record, windows, userModes, true);
}

void TParamSetRun::SendFinal(const TJobText &message, const TJobRecord &record)
{
    // The status carries message, flagged as present, at the moment the record is sent.
    ctx.status.setMessage(message);
    ctx.status.bMessageExist = true;
    job.SendData(record);
}
