/*
 * Gathers steps that the write jobs share, each working through a TJobSteps and its context. The
 * poll helpers address the processor before and after a device-ready poll. The fail, succeed and
 * hand-over helpers complete the counter, set the link's result and send the final message, each
 * in a fixed order. valueOf reads one parameter from a reply, and appendEntry adds an entry to a
 * write list.
 */
#include "jobs/write_job_support.h"

#include "link/cmd_identity.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/translation.h"

namespace writejob {

int modelProtocol(Word type)
{
    Byte ksmClass = 0;
    const pugi::xml_node node = FindModelNode(ModelCatalogNode, type, ksmClass);
    // A type missing from the catalogue takes the active model range's protocol; a catalogue entry
    // without KSM_Protocol gives 1.
    if (!node)
        return ActiveModelRange().KSM_Protocol;
    return XmlAttrInt(node, "KSM_Protocol", 1);
}

bool openJob(TJobSteps &job)
{
    tag_KSMVersion version;
    return job.OpenDevice(version);
}

bool pollIdle(TJobSteps &job, const TJobText &text)
{
    job.AddressProcessor();
    const bool ok = job.WaitIdle(text);
    // Addressed again after the poll, so the caller's next exchange starts at the processor.
    job.AddressProcessor();
    return ok;
}

bool pollUpdateDone(TJobSteps &job, const TJobText &text, int factor)
{
    TJobContext &ctx = job.ctx;
    job.AddressProcessor();
    const TSendResult before = ctx.link.FSendResult;
    // The poll count is factor times IdlePollCount, e.g. factor 3 and 20 polls give 60.
    const bool ok = PollDeviceReady(ctx.link, ctx.frame, text, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                                    ctx.nAddress_No, factor * LinkTiming(ctx.link).IdlePollCount.load(),
                                    LinkTiming(ctx.link).IdlePollIntervalSpecial.load(),
                                    ReadyBitUpdateDone);
    // The link's result is restored, so a timed-out update-done poll leaves no failure code; only
    // the returned flag tells it.
    ctx.link.FSendResult = before;
    job.AddressProcessor();
    return ok;
}

void sendParameters(TJobSteps &job, tag_KSMParameters record)
{
    record.KSM_Type = job.ctx.nksmtype;
    record.Address_No = job.ctx.nAddress_No;
    // Paranum is recounted from Para, so the count sent always matches the entries; record is
    // taken by value, so the caller's record keeps its fields.
    record.Paranum = static_cast<Word>(record.Para.size());
    job.SendData(record);
}

bool failWrite(TJobSteps &job, const TJobText &text)
{
    job.Complete();
    return job.Fail(seKSMSetupErr, text + job.texts.Failed() + job.texts.NotCompleted());
}

bool failPlain(TJobSteps &job)
{
    job.Complete();
    // Unlike failWrite, the job's own message is used, followed only by the failure text.
    return job.Fail(seKSMSetupErr, job.ctx.szMessagestr + job.texts.Failed());
}

bool pollIdleOrHandOver(TJobSteps &job)
{
    if (pollIdle(job, job.ctx.szMessagestr))
        return true;
    // A device that did not answer at all: the poll has reported the link
    // failure, and there is nothing for a read-back to wait for.
    if (!WaitFoundBusy(job.ctx.link))
        return false;
    // The poll has set seKSMBusyErr and sent the busy message.
    const tag_ReadBackStatus request = job.ReadBackRequest(
        static_cast<Word>(LinkTiming(job.ctx.link).IdlePollCount.load()),
        static_cast<Word>(LinkTiming(job.ctx.link).IdlePollInterval.load()), job.ctx.szMessagestr);
    job.SendData(request);
    // The result is set to busy again after the read-back request is sent.
    job.ctx.link.FSendResult = seKSMBusyErr;
    return false;
}

bool succeedUnchanged(TJobSteps &job, const tag_KSMParameters &read)
{
    job.Complete();
    job.ctx.link.FSendResult = seOK;
    job.Send(job.ctx.szMessagestr + job.texts.Success());
    sendParameters(job, read);
    return true;
}

bool handOverAfterWrite(TJobSteps &job, const tag_KSMParameters &written)
{
    job.SetText(job.ctx.szMessagestr + job.texts.Accomplish());
    sendParameters(job, written);
    // The written parameters go out before the read-back is handed over; only then is the counter
    // completed and seOK set.
    job.HandOverReadBackAfterWrite();
    job.Complete();
    job.ctx.link.FSendResult = seOK;
    job.Send(job.ctx.szMessagestr + job.texts.Accomplish());
    return true;
}

std::optional<Word> valueOf(const tag_KSMParameters &reply, Word number)
{
    // The first entry with that number wins; none gives nullopt.
    for (const tag_KSMonePara &p : reply.Para)
        if (p.ord == number)
            return p.data;
    return std::nullopt;
}

void appendEntry(TAnsiCharArray &list, Word number, Word value)
{
    // Each entry is three bytes, with only the number's low byte kept and the value low byte
    // first: number 17 with 0x0102 gives 0x11 0x02 0x01.
    list.push_back(static_cast<Byte>(number & 0xFF));
    list.push_back(static_cast<Byte>(value & 0xFF));
    list.push_back(static_cast<Byte>(value >> 8));
}

} // namespace writejob
