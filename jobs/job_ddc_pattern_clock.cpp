/*
 * Runs the DDC, clock and test-pattern write jobs. The DDC and clock jobs pass one device command
 * to singleCommand, which opens the job, ends early for apply-to-all and maps the command's
 * outcome to seKSMSetupErr or success. The test-pattern job sends its pattern last. When the
 * pattern targets SelectWindowParam, it first checks the selected window; on a mismatch it waits
 * for idle, writes the selection, waits for the update and reads it back before going on.
 */
#include "jobs/job_ddc_pattern_clock.h"

#include "jobs/write_job_support.h"
#include "link/cmd_identity.h"
#include "link/cmd_lists.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <functional>
#include <optional>

using namespace writejob;

namespace {

// The one command of the DDC and clock jobs, worded by its outcome.
bool singleCommand(TJobContext &ctx, const std::function<bool(Word device)> &command)
{
    // One step, shown without progress, since only one command runs.
    TJobSteps job(ctx, 1);
    job.HideProgress();
    if (!openJob(job))
        return false;
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();
    job.AddressProcessor();
    // A failed command sets seKSMSetupErr and sends a failed text. Success goes through Succeed.
    if (!command(job.ProcessorAddress())) {
        ctx.link.FSendResult = seKSMSetupErr;
        job.Send(FailedText(ctx.szMessagestr));
        return false;
    }
    return job.Succeed();
}

// The device's selected window from a read of parameter 62, if the read worked.
std::optional<Word> readSelectedWindow(TJobSteps &job)
{
    TJobContext &ctx = job.ctx;
    tag_KSMParameters read;
    job.AddressProcessor();
    if (!ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), SelectWindowParam, 1,
                        ActiveModelRange().Range_DSPRAMEnable, read, false, true))
        return std::nullopt;
    // A read that works but lacks SelectWindowParam in its reply also gives nullopt.
    for (const tag_KSMonePara &p : read.Para)
        if (p.ord == SelectWindowParam)
            return p.data;
    return std::nullopt;
}

} // namespace

bool JobVGADDC(TJobContext &ctx)
{
    return singleCommand(ctx, [&](Word device) {
        return WriteVgaDdc(ctx.link, ctx.frame, device, ctx.status, ctx.hdl, ctx.szMessagestr,
                           ctx.nksm_addr);
    });
}

bool JobTiming(TJobContext &ctx)
{
    return singleCommand(ctx, [&](Word device) {
        return SetDeviceClock(ctx.link, ctx.frame, device, ctx.hdl, ctx.status, ctx.szMessagestr);
    });
}

bool JobTestpattern(TJobContext &ctx)
{
    const std::uint32_t C = std::uint32_t(LinkTiming(ctx.link).IdlePollCount.load());
    TJobSteps job(ctx, 2 * C + 5);
    if (!openJob(job))
        return false;
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();

    // Only a pattern aimed at SelectWindowParam needs the window check, with the wanted window in
    // nSpecialSign. Every other pattern skips those steps in one Advance.
    if (ctx.nksm_addr != SelectWindowParam) {
        job.Advance(2 * C + 3);
    } else {
        std::optional<Word> selected = readSelectedWindow(job);
        job.Advance();
        // A matching selection skips the idle wait, write, update wait and read-back in one
        // Advance of 2 * C + 2.
        if (selected && *selected == ctx.nSpecialSign) {
            job.Advance(2 * C + 2);
        } else {
            const TJobText step = FormatText(N_("Switch to %s"), FormatText(N_("image %d"), ctx.nSpecialSign + 1));
            job.SetText(step);
            job.AddressProcessor();
            // This wait and the later one poll ctx.nAddress_No rather than the processor address
            // used for the commands.
            if (!PollDeviceReady(ctx.link, ctx.frame, step, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                                 ctx.nAddress_No, int(C), LinkTiming(ctx.link).IdlePollInterval.load(), ReadyBitIdle))
                return false;
            job.AddressProcessor();
            if (!SetParam(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, step, ParamSubCode::Write,
                          SelectWindowParam, ctx.nSpecialSign))
                return failWrite(job, ctx.szMessagestr);
            job.Advance();
            job.AddressProcessor();
            // The update-done wait's result is ignored. The read-back below decides whether the
            // switch took.
            PollDeviceReady(ctx.link, ctx.frame, step, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                            ctx.nAddress_No, int(C), LinkTiming(ctx.link).IdlePollIntervalSpecial.load(),
                            ReadyBitUpdateDone);
            selected = readSelectedWindow(job);
            job.Advance();
            // A read that failed cannot confirm the switch either.
            if (!selected || *selected != ctx.nSpecialSign)
                return failWrite(job, step);
        }
    }

    job.AddressProcessor();
    // The pattern is sent on every path that reaches here. A failure sets seKSMSetupErr and a
    // failed text, and success sets seOK.
    const bool ok = SetTestPattern(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                                   ctx.nksm_addr, ctx.nksm_data);
    job.Advance();
    if (!ok) {
        ctx.link.FSendResult = seKSMSetupErr;
        job.Send(FailedText(ctx.szMessagestr));
        return false;
    }
    ctx.link.FSendResult = seOK;
    job.Send(SuccessText(ctx.szMessagestr));
    return true;
}
