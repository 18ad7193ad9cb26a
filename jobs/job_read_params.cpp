/*
 * Implements the reads that bring device state back to the windows, built from shared steps.
 * readParameterSet reads the parameters, then EDID and crop as ReadFlagsFor allows, and sends each
 * record stamped with the request's type and address. ReadUsbListStep holds the device, reads its
 * USB list and releases it. JobReadParas runs both steps after opening the device, along with the
 * schedule, and shows texts and progress. JobReadBack runs the same steps silently, first checking
 * register 9 where ReadBackReadiness asks for it, and answers with the count-down that
 * ReadBackReply computes. In both jobs a failed read marks the job failed while the reads after it
 * still run.
 */
#include "jobs/job_read_params.h"

#include "jobs/job_common.h"
#include "jobs/job_network.h"
#include "jobs/job_schedule_names.h"
#include "jobs/job_user_modes_read.h"
#include "link/cmd_identity.h"
#include "link/cmd_lists.h"
#include "link/cmd_names.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/translation.h"

namespace {

constexpr Word DspSideAddress = 0xF200;
constexpr std::uint32_t EdidFlashAddress = 0xAA000;
constexpr Word EdidWordCount = 26;
constexpr Byte UsbListChangedBit = 0x01;
constexpr Byte HoldListModeBit = 0x02;
constexpr Byte RegisterUpdateDone = 0x08;
constexpr Byte RegisterIdle = 0x01;

// Where the command routines of a step report: the job's window and status
// record, or, for the background read-back, nowhere. The read-back keeps the
// status record untouched because the worker shows it once more after the
// job, and a step text left in it would reach the status bar.
struct TReportTo {
    tag_SendStatus &status;
    TWindowHandle hdl;
};

// Silent steps report into the caller's scratch record with a null window handle. The returned
// reference points at scratch, so each caller declares scratch in its own frame.
TReportTo reportTo(TJobSteps &job, bool silent, tag_SendStatus &scratch)
{
    if (silent)
        return {scratch, TWindowHandle{}};
    return {job.ctx.status, job.ctx.hdl};
}

// Releases the list hold of register 9. Sent even after an abort request
// stopped the reading: a device left holding its list would not refresh it
// until it is restarted.
bool releaseListHold(TJobSteps &job, TReportTo out)
{
    PauseMs(job.ctx.link, LinkTiming(job.ctx.link).CommandSettlePause);
    job.AddressProcessor();
    return WriteControlBits(job.ctx.link, job.ctx.frame, job.ProcessorAddress(), out.status, out.hdl,
                            DeviceRegister::Status, HoldListModeBit, 0, 0, false, true);
}

// Every record sent to a window carries the request's type and address, not values read from the
// device.
template<typename Record>
void stamp(Record &record, const TJobContext &ctx)
{
    record.KSM_Type = ctx.nksmtype;
    record.Address_No = ctx.nAddress_No;
}

// The parameters, EDID and crop reads both jobs make; each read that fails
// marks the job failed and the later ones still run.
void readParameterSet(TJobSteps &job, const TReadFlags &flags, bool silent)
{
    TJobContext &ctx = job.ctx;
    tag_SendStatus scratch;
    const TReportTo out = reportTo(job, silent, scratch);
    const bool report = !silent;
    const tag_KSMRange range = ActiveModelRange();

    tag_KSMParameters params;
    job.AddressProcessor();
    if (ReadDeviceParams(ctx.link, ctx.frame, out.status, out.hdl, job.ProcessorAddress(),
                         range.KSM_Protocol, range.Range_DSPRAMEnable, params, range.Range_WinCount,
                         flags.family0, report)) {
        stamp(params, ctx);
        job.SendData(params);
    } else {
        job.ReadFailed();
    }
    // Progress advances once per read slot even when a flag skips the read, so this function
    // always adds three steps.
    if (report)
        job.Advance();

    if (flags.edid) {
        tag_KSMEDIDParas edid;
        job.AddressProcessor();
        if (ReadEdidParams(ctx.link, ctx.frame, out.status, out.hdl, job.ProcessorAddress(),
                           EdidFlashAddress, EdidWordCount, edid, report)) {
            stamp(edid, ctx);
            job.SendData(edid);
        } else {
            job.ReadFailed();
        }
    }
    if (report)
        job.Advance();

    if (flags.crop) {
        tag_KSMCropParas crop;
        job.AddressProcessor();
        if (ReadCropParams(ctx.link, ctx.frame, out.status, out.hdl, job.ProcessorAddress(), crop,
                           report)) {
            stamp(crop, ctx);
            job.SendData(crop);
        } else {
            job.ReadFailed();
        }
    }
    if (report)
        job.Advance();
}

} // namespace

TReadFlags ReadFlagsFor(const tag_KSMRange &range)
{
    TReadFlags flags;
    // Example: family 1 with DSP RAM enabled reads neither EDID nor crop, family 1 without it
    // reads both, and family 0 sets only family0.
    switch (range.KSM_Protocol) {
    case 0:
        flags.family0 = true;
        break;
    case 1:
    case 2:
        flags.edid = flags.crop = !range.Range_DSPRAMEnable;
        break;
    default:
        break;
    }
    return flags;
}

bool ReadUsbListStep(TJobSteps &job, bool silent)
{
    TJobContext &ctx = job.ctx;
    tag_SendStatus scratch;
    const TReportTo out = reportTo(job, silent, scratch);
    const TJobText stepText = TranslatedText(N_("Read the USB file list"));

    Byte changed = 0;
    job.AddressProcessor();
    // Register 11 comes first. An unchanged list (bit 0 clear) ends the step with success and no
    // data sent, and the hold is never set.
    if (!ReadStatusRegister(ctx.link, ctx.frame, job.ProcessorAddress(), true, out.status, out.hdl,
                            DeviceRegister::UsbListChanged, changed, true, 1))
        return false;
    if (!(changed & UsbListChangedBit))
        return true;

    bool ready = false;
    // Silent polling gets no text and no progress counters; the visible poll gets the step text
    // and the job's step total and counter.
    if (silent) {
        ready = PollDeviceReadySilent(ctx.link, ctx.frame, out.status, out.hdl, ctx.nAddress_No,
                                      LinkTiming(ctx.link).IdlePollCount, LinkTiming(ctx.link).IdlePollInterval,
                                      ReadyBitIdle);
    } else {
        job.Send(stepText + job.texts.PleaseWait());
        ready = PollDeviceReady(ctx.link, ctx.frame, stepText, ctx.status, ctx.hdl, job.Total(),
                                job.DoneCounter(), ctx.nAddress_No, LinkTiming(ctx.link).IdlePollCount,
                                LinkTiming(ctx.link).IdlePollInterval, ReadyBitIdle);
    }
    if (!ready)
        return false;
    // A failure here, or a failed poll above, returns before the hold is set, so no release is
    // sent.
    if (!SetModeBits(ctx.link, ctx.frame, out.status, out.hdl, DeviceRegister::Status, HoldListModeBit, 0,
                     HoldListModeBit, ctx.nAddress_No))
        return false;

    tag_KSMUSBList list;
    // The list is read from the DSP side, so the address changes to it, and each later processor
    // command readdresses first.
    job.Address(DspSideAddress, ProcessorControllerClass);
    const bool read = ReadUsbList(ctx.link, ctx.frame, DspSideAddress, list, ctx.nksmtype, out.hdl,
                                  out.status, QString());
    if (read) {
        // The changed bit is cleared only for a valid list without an error, so a list that did
        // not read soundly is offered again on the next read.
        if (list.USBList_Valid && !list.USBList_Error) {
            job.AddressProcessor();
            WriteControlBits(ctx.link, ctx.frame, job.ProcessorAddress(), out.status, out.hdl,
                             DeviceRegister::UsbListChanged, UsbListChangedBit, 0, 0, true, true);
        }
        stamp(list, ctx);
        job.SendData(list);
    }
    // The hold is released whether or not the list read succeeded; the result of the release does
    // not change the step's result.
    releaseListHold(job, out);
    return read;
}

bool JobReadParas(TJobContext &ctx)
{
    // The idle poll count covers the wait for the USB list; the five Advance calls in this job
    // take five of the six extra steps.
    TJobSteps job(ctx, static_cast<std::uint32_t>(LinkTiming(ctx.link).IdlePollCount + 6));
    tag_KSMVersion version;
    if (!job.OpenDevice(version))
        return false;
    PauseMs(ctx.link, static_cast<std::uint32_t>(LinkTiming(ctx.link).FrameInterval.load()));
    if (ctx.bApplyAll)
        return job.EndForApplyAll(false);

    const tag_KSMRange range = ActiveModelRange();
    readParameterSet(job, ReadFlagsFor(range), false);

    if (range.Enable_Schedule) {
        tag_KSMSchedule schedule;
        job.AddressProcessor();
        if (ReadSchedule(ctx.link, ctx.frame, job.ProcessorAddress(), schedule, CmdReadSchedule, ctx.hdl,
                         ctx.status, job.StepText(N_("Read the scheduled tasks from %s")))) {
            stamp(schedule, ctx);
            job.SendData(schedule);
        } else {
            job.ReadFailed();
        }
    }
    job.Advance();

    if (range.Range_USBListEnable && range.Status_ReadUSBList && !ReadUsbListStep(job, false))
        job.ReadFailed();
    job.Advance();

    job.Complete();
    if (!job.Result())
        job.ReadFailed(); // a later read that went well must not leave seOK behind
    return job.End(job.Result() ? job.texts.Success() : job.texts.Failed());
}

TReadBackReadiness ReadBackReadiness(const tag_ReadBackStatus &request)
{
    // Examples: without the check sign the read is at once; a one-shot request (CycleType false)
    // with RetryCount 0 reads at once, as does a cycling request with RetryCount 1 or 0; a
    // one-shot with 2 or a cycling request with 3 checks register 9 first.
    if (!request.CheckSignEnable || (!request.CycleType && request.RetryCount == 0)
        || (request.CycleType && request.RetryCount <= 1))
        return TReadBackReadiness::ReadAtOnce;
    return TReadBackReadiness::CheckRegister;
}

bool ReadBackReady(const tag_ReadBackStatus &request, Byte register9, int idlePollInterval, bool &changeDone)
{
    // changeDone reflects bit 3 alone, so the caller can tell an applied change from a device that
    // is only idle. Example: 0x01 with IntervalTime equal to idlePollInterval is ready with
    // changeDone false; 0x01 with any other interval is not ready.
    changeDone = (register9 & RegisterUpdateDone) != 0;
    return changeDone
           || ((register9 & RegisterIdle) && int(request.IntervalTime) == idlePollInterval);
}

tag_ReadBackStatus ReadBackReply(const tag_ReadBackStatus &request, bool read)
{
    tag_ReadBackStatus reply = request;
    // One-shot requests: a read, or retries used up, ends the request, and a read also drops the
    // check; otherwise the request stays enabled with one retry fewer, so RetryCount 3 not ready
    // becomes 2.
    if (!request.CycleType) {
        if (read || request.RetryCount == 0) {
            reply.Enable = false;
            reply.RetryCount = 0;
            if (read)
                reply.CheckSignEnable = false;
        } else {
            reply.Enable = true;
            reply.RetryCount = static_cast<Word>(request.RetryCount - 1);
        }
        return reply;
    }
    // The count-down ends at 1; a count of 0 would never end, so it ends too.
    if (request.RetryCount <= 1) {
        reply.Enable = false;
        reply.CycleType = false;
        reply.CheckSignEnable = false;
        reply.RetryCount = 0;
    } else {
        // A cycling request counts down on every run, read or not, so 4 becomes 3.
        reply.RetryCount = static_cast<Word>(request.RetryCount - 1);
    }
    return reply;
}

bool JobReadBack(TJobContext &ctx)
{
    // The request is taken by value: the reply replaces ctx.ReadBackStatus.
    const tag_ReadBackStatus request = ctx.ReadBackStatus;
    // The request's own type and address replace those of the context, so AddressProcessor and
    // stamp use the device the request names.
    ctx.nksmtype = request.KSM_Type;
    ctx.nAddress_No = request.Address_No;
    TJobSteps job(ctx, 1);
    tag_SendStatus scratch;

    tag_KSMVersion version;
    job.AddressProcessor();
    // The version is read silently into scratch with no window. On failure no reply is sent, and
    // ctx.ReadBackStatus keeps the request.
    if (!ReadDeviceVersion(ctx.link, ctx.frame, scratch, TWindowHandle{}, job.ProcessorAddress(), QString(), version,
                           false, 1, false)) {
        ctx.link.FSendResult = seKSMTypeErr;
        return false;
    }
    PauseMs(ctx.link, static_cast<std::uint32_t>(LinkTiming(ctx.link).FrameInterval.load()));

    const auto reply = [&](const tag_ReadBackStatus &q) {
        ctx.ReadBackStatus = q;
        job.SendData(ctx.ReadBackStatus);
    };
    // A device of another type, a version with Setup_Enable clear, or a disabled request gets a
    // default-constructed reply.
    if (version.KSM_Type != request.KSM_Type || !version.Setup_Enable || !request.Enable) {
        reply(tag_ReadBackStatus{});
        return false;
    }
    if (request.ApplyAll) {
        // The change went to every device of the cascade; reading one of them
        // back would show a part of it, so the read-back ends here.
        tag_ReadBackStatus q = request;
        q.Enable = false;
        q.CheckSignEnable = false;
        q.RetryCount = 0;
        ctx.link.FSendResult = seOK;
        reply(q);
        return true;
    }

    // ready starts true, so a request that needs no register check reads at once; changeDone then
    // stays false and no success text is shown.
    bool ready = true;
    bool changeDone = false;
    if (ReadBackReadiness(request) == TReadBackReadiness::CheckRegister) {
        Byte value = 0;
        job.AddressProcessor();
        const bool readOk = ReadStatusRegister(ctx.link, ctx.frame, job.ProcessorAddress(), true, scratch,
                                               TWindowHandle{}, DeviceRegister::Status, value, true, 1);
        // A failed register read counts as not ready rather than as an error: the job reports busy
        // and the reply counts down.
        ready = readOk && ReadBackReady(request, value, LinkTiming(ctx.link).IdlePollInterval, changeDone);
    }

    bool result = false;
    if (ready) {
        readParameterSet(job, ReadFlagsFor(ActiveModelRange()), true);
        const tag_KSMRange range = ActiveModelRange();
        if (range.Range_USBListEnable && range.Status_ReadUSBList && !ReadUsbListStep(job, true))
            job.ReadFailed();
        result = job.Result();
        if (!result)
            job.ReadFailed();
        if (result) {
            ctx.link.FSendResult = seOK;
            // A success text goes out only when register 9 showed the change done and the request
            // carries a message.
            if (changeDone && !request.MessageStr().isEmpty())
                job.Send(request.MessageStr + job.texts.Success());
        }
    } else {
        ctx.link.FSendResult = seKSMBusyErr;
    }
    // The reply is built from ready, not from result: a run that read but had a failing step still
    // counts as read and ends a one-shot request.
    reply(ReadBackReply(request, ready));
    return result;
}

void RegisterReadJobs(TCommunicateThread &thread)
{
    thread.SetJob(SendType_KSM_ReadParas, JobReadParas);
    thread.SetJob(SendType_KSM_ReadBack, JobReadBack);
    thread.SetJob(SendType_KSM_ReadModeUser, JobReadModeUser);
    thread.SetJob(SendType_KSM_WriteSchedule, JobWriteSchedule);
    thread.SetJob(SendType_KSM_ReadSchedule, JobReadSchedule);
    thread.SetJob(SendType_KSM_WriteCustName, JobWriteCustName);
    thread.SetJob(SendType_KSM_ReadCustName, JobReadCustName);
    thread.SetJob(SendType_KSM_IPConfig, JobIPConfig);
    thread.SetJob(SendType_KSM_Netsearch, JobNetsearch);
}
