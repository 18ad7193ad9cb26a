/*
 * Computes the progress total of a whole-set write and runs its job. With edited parameters
 * present, the job opens the device and pauses one frame interval. It then either ends at once for
 * apply-all or passes the run to the writer of the active model's protocol family. Without edited
 * parameters it fails before any command is sent.
 */
#include "jobs/job_write_all.h"

#include "jobs/job_write_all_p123.h"
#include "link/command_support.h"
#include "model/timing.h"
#include "model/job_view.h"

#include <algorithm>

// Families 1 and 2 without window crop scale with the window count: winCount 2 and N 3 give 18*3 +
// 18 = 72 steps. With crop, or for family 3, N 3 gives 4*3 + 5 = 17.
std::uint32_t SetupParasStepTotal(int protocol, bool winCropEnable, int winCount, Word nSpecialSign, int N)
{
    switch (protocol) {
    case 0:
        return Family0StepTotal(nSpecialSign, N);
    case 1:
    case 2:
        if (winCropEnable)
            return std::uint32_t(4 * N + 5);
        return std::uint32_t((6 * winCount + 6) * N + 6 * winCount + 6);
    case 3:
        return std::uint32_t(4 * N + 5);
    default:
        return 1;
    }
}

bool JobSetupParas(TJobContext &ctx)
{
    const tag_KSMRange &range = ActiveModelRange();
    const int protocol = range.KSM_Protocol;
    const std::uint32_t total =
        SetupParasStepTotal(protocol, range.Range_WinCropEnable, range.Range_WinCount, ctx.nSpecialSign,
                            std::max(0, LinkTiming(ctx.link).IdlePollCount.load()));
    if (!ctx.ZRA_Paras) {
        // Nothing to write from: no command is sent.
        TJobSteps job(ctx, total);
        job.Complete();
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed() + job.texts.NotCompleted());
    }
    TParamSetRun run(ctx, total);
    tag_KSMVersion version;
    if (!run.job.OpenDevice(version))
        return false;
    PauseMs(ctx.link, std::uint32_t(std::max(0, LinkTiming(ctx.link).FrameInterval.load())));
    if (ctx.bApplyAll)
        return run.job.EndWriteForApplyAll();
    switch (protocol) {
    case 0:
        return SetupParasFamily0(run);
    case 1:
    case 2:
        return SetupParasFamily12(run);
    case 3:
        return SetupParasFamily3(run);
    // An unknown family fails only after the device has already been opened and paused for.
    default:
        return run.job.FailNotSupported();
    }
}

void RegisterParamSetJobs(TCommunicateThread &thread)
{
    thread.SetJob(SendType_KSM_SetupParas, JobSetupParas);
}
