#include "jobs/job_schedule_names.h"

#include "jobs/job_common.h"
#include "link/cmd_identity.h"
#include "link/cmd_lists.h"
#include "link/cmd_names.h"
#include "link/command_support.h"
#include "link/flash_write.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/catalog.h"
#include "model/job_view.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <mutex>
#include <optional>

namespace {

constexpr Byte RefreshLcdBit = 0x02;

// What the jobs take from the model's catalogue entry.
struct TListModel {
    bool scheduleOffered = false;
    std::uint32_t nameTable = 0;  // the table's marker byte
    std::uint32_t nameWrite = 0;  // where its contents start
    Word blockSize = 0;
};

std::optional<TListModel> listModel(Word modelType, Word transferLen)
{
    std::lock_guard lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    const pugi::xml_node node =
        ModelCatalogNode ? FindModelNode(ModelCatalogNode, modelType, ksmClass) : pugi::xml_node();
    if (!node)
        return std::nullopt;
    TListModel model;
    model.scheduleOffered = XmlAttrBool(node, "Enable_Schedule", false)
                            && XmlAttrInt(node, "Schedule_Cycle", 0) != 0
                            && XmlAttrInt(node, "Schedule_Mode", 0) != 0;
    model.blockSize = static_cast<Word>(XmlAttrInt(node, "Package_Data_Len", transferLen));
    model.nameTable = static_cast<std::uint32_t>(XmlAttrInt64(node, "Firmware_MCU_CustNameSignal", 0));
    model.nameWrite = static_cast<std::uint32_t>(XmlAttrInt64(node, "Firmware_MCU_CustNameAddr", 0));
    return model;
}

enum class TListJob { Read, Write };

// The opening every one of the four jobs shares: version, model type and
// setup right, bApplyAll (a read ends as a success, a write as a write that
// was not made), then the model's catalogue entry, whose absence fails with
// seKSMReadErr for a read and seKSMSetupErr for a write.
std::optional<TListModel> openListJob(TJobSteps &job, tag_KSMVersion &version, TListJob kind, bool &endNow)
{
    endNow = true;
    if (!job.OpenDevice(version))
        return std::nullopt;
    if (job.ctx.bApplyAll) {
        if (kind == TListJob::Write)
            job.EndWriteForApplyAll();
        else
            job.EndForApplyAll(true);
        return std::nullopt;
    }
    const std::optional<TListModel> model = listModel(version.KSM_Type, job.ctx.link.Shared().PackageDataLen);
    if (!model) {
        job.FailUnknownModel(kind == TListJob::Write ? seKSMSetupErr : seKSMReadErr);
        return std::nullopt;
    }
    job.AddressProcessor();
    endNow = false;
    return model;
}

bool succeed(TJobSteps &job, const TJobRecord &record)
{
    job.Complete();
    job.ctx.link.FSendResult = seOK;
    // The data message carries the text to the status bar.
    job.SetText(job.ctx.szMessagestr + job.texts.Success());
    job.SendData(record);
    return true;
}

bool failed(TJobSteps &job)
{
    job.Complete();
    return job.Fail(seKSMSetupErr, job.ctx.szMessagestr + job.texts.Failed());
}

template<typename Record>
void stamp(Record &record, const TJobContext &ctx)
{
    record.KSM_Type = ctx.nksmtype;
    record.Address_No = ctx.nAddress_No;
}

} // namespace

bool JobWriteSchedule(TJobContext &ctx)
{
    TJobSteps job(ctx, 2);
    tag_KSMVersion version;
    bool endNow = false;
    const auto model = openListJob(job, version, TListJob::Write, endNow);
    if (endNow)
        return job.Result();
    if (!model->scheduleOffered)
        return job.FailNotSupported();
    if (!ctx.KSM_TaskList)
        return failed(job);
    if (!WriteSchedule(ctx.link, ctx.frame, job.ProcessorAddress(), CmdWriteSchedule, *ctx.KSM_TaskList,
                       ctx.hdl, ctx.status, ctx.szMessagestr))
        return failed(job);
    // No record: the message only tells the dialog that the write is done.
    return succeed(job, TScheduleWritten{});
}

bool JobReadSchedule(TJobContext &ctx)
{
    TJobSteps job(ctx, 2);
    tag_KSMVersion version;
    bool endNow = false;
    const auto model = openListJob(job, version, TListJob::Read, endNow);
    if (endNow)
        return job.Result();
    if (!model->scheduleOffered)
        return job.FailNotSupported();
    tag_KSMSchedule schedule;
    if (!ReadSchedule(ctx.link, ctx.frame, job.ProcessorAddress(), schedule, CmdReadSchedule, ctx.hdl,
                      ctx.status, ctx.szMessagestr))
        return failed(job);
    stamp(schedule, ctx);
    return succeed(job, schedule);
}

bool JobWriteCustName(TJobContext &ctx)
{
    TJobSteps job(ctx, 2);
    tag_KSMVersion version;
    bool endNow = false;
    const auto model = openListJob(job, version, TListJob::Write, endNow);
    if (endNow)
        return job.Result();
    // A device without the name table says so plainly, as the read does,
    // rather than ending as a success that wrote nothing. A model without a
    // table address would have its flash erased from address 0, where the
    // device's own program lives.
    if (!version.CustName_Enable || model->nameTable == 0 || model->nameWrite <= model->nameTable)
        return job.FailNotSupported();
    if (!ctx.ZRA_Paras)
        return failed(job);

    // From the table's erase to the LCD's refresh, one write that a stop
    // lets end: cut in between, the device keeps no names at all.
    TFlashWriteSection write(ctx.link, N_("custom-name table"));
    if (!write.begun()) {
        job.Complete();
        return job.Fail(seSendError, ctx.szMessagestr + job.texts.Failed());
    }
    tag_KSMCustName table;
    if (!WriteCustomNames(ctx.link, ctx.frame, job.ProcessorAddress(), table, *ctx.ZRA_Paras, model->nameWrite,
                          model->nameTable, model->blockSize, ctx.hdl, ctx.status, ctx.szMessagestr))
        return failed(job);
    stamp(table, ctx);
    succeed(job, table);

    if (ActiveModelRange().Enable_LCD) {
        const TJobText stepText = TranslatedText(N_("Refresh LCD interface information"));
        if (!SetModeBits(ctx.link, ctx.frame, ctx.status, ctx.hdl, DeviceRegister::Refresh, RefreshLcdBit, 0,
                         RefreshLcdBit, ctx.nAddress_No))
            return job.Fail(seKSMSetupErr,
                            JoinSentences(ctx.szMessagestr + job.texts.Success(), stepText + job.texts.Failed()));
    }
    return true;
}

bool JobReadCustName(TJobContext &ctx)
{
    TJobSteps job(ctx, 2);
    tag_KSMVersion version;
    bool endNow = false;
    const auto model = openListJob(job, version, TListJob::Read, endNow);
    if (endNow)
        return job.Result();
    if (!version.CustName_Enable)
        return job.FailNotSupported();
    tag_KSMCustName table;
    if (!ReadCustomNames(ctx.link, ctx.frame, job.ProcessorAddress(), table, model->nameTable, model->blockSize,
                         ctx.hdl, ctx.status, ctx.szMessagestr))
        return failed(job);
    stamp(table, ctx);
    return succeed(job, table);
}
