#include "jobs/job_user_modes.h"

#include "jobs/job_common.h"
#include "jobs/job_logo.h"
#include "jobs/user_mode_plan.h"
#include "link/cmd_identity.h"
#include "link/cmd_memory.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/param_reading.h"
#include "link/prompt_service.h"
#include "model/catalog.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>
#include <mutex>

namespace {

// The register writes of the family-0 user modes: [register, mask, 0, value].
constexpr Byte ModeErasedBit = 0x10;
// Register 6 while and after a load.
constexpr Byte LoadBusyBit = 0x40;
constexpr Byte LoadDoneBit = 0x80;
// Family 0 reads back parameters 0 to 68 after a load.
constexpr int LoadedParamCount = 69;

bool askOperator(const TJobContext &ctx, const QString &question)
{
    return ShowPrompt(ctx.hdl, question, _("Prompt"), PromptIcon::Question, PromptButtons::OkCancel)
           == PromptAnswer::Ok;
}

// Ends a job that stopped without a change, at the operator's word or because
// there was nothing to do: no failure, the text says what happened.
bool endUnchanged(TJobSteps &job, const TJobText &message)
{
    job.Complete();
    job.ctx.link.FSendResult = seOK;
    job.Send(message);
    return true;
}

// A command failed. Its code stays when the transport set one; a device that
// answered with a refusal left seOK, which must not reach the window as the
// result of a failed job.
bool failCommand(TJobSteps &job, TSendResult fallback, const TJobText &message)
{
    job.MarkFailed();
    if (job.ctx.link.FSendResult == seOK)
        job.ctx.link.FSendResult = fallback;
    job.Send(message);
    return false;
}

int modelFamily(Word type)
{
    std::lock_guard lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    const pugi::xml_node model = FindModelNode(ModelCatalogNode, type, ksmClass);
    if (!model)
        return ActiveModelRange().KSM_Protocol;
    return XmlAttrInt(model, "KSM_Protocol", ActiveModelRange().KSM_Protocol);
}

// Family 0 modes are flash slots and register values of four bits; a number
// outside them would erase or overwrite a sector that is no user mode.
bool validSlotNumber(int n)
{
    const int count = ActiveModelRange().Range_User_Count;
    return n >= 1 && n <= ModeNumberMask && (count == 0 || n <= count);
}

std::uint32_t slotAddress(int n)
{
    return ActiveModelRange().Mode_Firmware_Signal + std::uint32_t(n) * FlashSectorSize;
}

enum class SlotState { Stored, Empty, Unknown };

SlotState readSlot(TJobSteps &job, int n)
{
    job.AddressProcessor();
    TAnsiCharArray mark;
    if (!ReadFlashBlock(job.ctx.link, job.ctx.frame, job.ProcessorAddress(), mark, 1, slotAddress(n), false,
                        false)
        || mark.size() != 1)
        return SlotState::Unknown;
    return mark[0] == DeviceMemory::ValidMark ? SlotState::Stored : SlotState::Empty;
}

// The opening of the family-0 jobs: the mode number, the version read and the
// model type (no setup check, no apply-to-all).
bool openSlotJob(TJobSteps &job, int n)
{
    if (!validSlotNumber(n)) {
        job.Complete();
        return job.Fail(seKSMSetupErr, job.ctx.szMessagestr + job.texts.Failed());
    }
    tag_KSMVersion version;
    if (!job.OpenDevice(version, TOpenChecks::TypeOnly))
        return false;
    // Only family 0 keeps its modes in flash slots; on another model the slot
    // address would name some other part of the flash.
    if (modelFamily(job.ctx.nksmtype) != 0 || ActiveModelRange().Mode_Firmware_Signal == 0)
        return job.FailNotSupported();
    return true;
}

bool writeRegister(TJobSteps &job, Byte reg, Byte mask, Byte value)
{
    job.AddressProcessor();
    return WriteControlBits(job.ctx.link, job.ctx.frame, job.ProcessorAddress(), job.ctx.status, job.ctx.hdl, reg,
                            mask, 0, value, true, false);
}

tag_KSMParameters wordsRecord(const TJobContext &ctx, const TUserModeWords &numbers, Word first, Word second)
{
    tag_KSMParameters record;
    record.KSM_Type = ctx.nksmtype;
    record.Address_No = ctx.nAddress_No;
    record.Para = {{numbers.second, second}, {numbers.first, first}};
    record.Paranum = static_cast<Word>(record.Para.size());
    return record;
}

bool findParam(const tag_KSMParameters &record, Word number, Word &value)
{
    const auto it = std::find_if(record.Para.begin(), record.Para.end(),
                                 [number](const tag_KSMonePara &p) { return p.ord == number; });
    if (it == record.Para.end())
        return false;
    value = it->data;
    return true;
}

// The index under which a processor keeps user mode c: 0 to 15.
Byte storedModeIndex(Word c)
{
    return static_cast<Byte>(c <= 7 ? c : c - 8);
}

} // namespace

bool JobSaveMode(TJobContext &ctx)
{
    TJobSteps job(ctx, 4);
    const int n = ctx.nSpecialSign;
    if (!openSlotJob(job, n))
        return false;
    if (!ctx.ZRA_Paras) {
        job.Complete();
        return job.Fail(seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }

    const SlotState slot = readSlot(job, n);
    job.Advance();
    if (slot == SlotState::Stored
        && !askOperator(ctx, Format(_("User mode %d has parameters, whether or not covered?"), {n})))
        return endUnchanged(job, Format(_("User mode %d has parameters!"), {n}));

    const TAnsiCharArray block = BuildUserModeBlock(*ctx.ZRA_Paras);
    const TJobText writeText = FormatText(N_("Writing parameters to user mode %d flash"), n);
    job.Send(ctx.szMessagestr + job.texts.PleaseWait());
    job.AddressProcessor();
    if (!WriteRamRegion(ctx.link, ctx.frame, job.ProcessorAddress(), block, UserModeBlockLen,
                        DeviceMemory::RamUserModeStaging, ctx.link.Shared().PackageDataLen.load(), false))
        return failCommand(job, seKSMSetupErr, writeText + job.texts.Failed());
    job.Advance();

    const TJobText updateText = FormatText(N_("Update user mode %d parameters"), n);
    job.Send(updateText + job.texts.PleaseWait());
    if (!writeRegister(job, DeviceRegister::ModeSave, ModeNumberMask, static_cast<Byte>(n)))
        return failCommand(job, seKSMSetupErr, updateText + job.texts.Failed());
    job.Advance();

    // The window learns that the mode now holds parameters. Bits 8 to 15 of
    // the user-mode word mark modes 1 to 8; a higher mode has no bit there,
    // and the word goes out as it is.
    if (slot != SlotState::Stored) {
        Word usermode = ctx.ZRA_Paras->Usermode;
        if (n + 7 < 16)
            usermode = static_cast<Word>(usermode | (1u << (n + 7)));
        tag_KSMParameters mark;
        mark.KSM_Type = ctx.nksmtype;
        mark.Address_No = ctx.nAddress_No;
        mark.Para = {{255, usermode}};
        mark.Paranum = 1;
        job.SendData(mark);
    }
    job.Complete();
    return job.Succeed();
}

bool JobClearmode(TJobContext &ctx)
{
    TJobSteps job(ctx, 4);
    const int n = ctx.nksm_addr;
    if (!openSlotJob(job, n))
        return false;

    const SlotState slot = readSlot(job, n);
    job.Advance();
    if (slot == SlotState::Empty)
        return endUnchanged(job, Format(_("No parameters in user mode %d!"), {n}));
    if (slot == SlotState::Stored && !askOperator(ctx, Format(_("Whether to clear parameters in user mode %d?"), {n})))
        return endUnchanged(job, Format(_("Cancel clearing parameters in user mode %d!"), {n}));

    const TJobText eraseText = FormatText(N_("Erase user mode %d flash"), n);
    job.Send(eraseText + job.texts.PleaseWait());
    job.AddressProcessor();
    if (!EraseFlash(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, slotAddress(n),
                    EraseUnitSector, false, false))
        return failCommand(job, seKSMSetupErr, eraseText + job.texts.Failed());
    job.Advance();

    job.Send(ctx.szMessagestr + job.texts.PleaseWait());
    if (!writeRegister(job, DeviceRegister::Trigger, ModeErasedBit, ModeErasedBit))
        return failCommand(job, seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    job.Complete();
    return job.Succeed();
}

bool JobSetupmode(TJobContext &ctx)
{
    const int polls = LinkTiming(ctx.link).IdlePollCount;
    TJobSteps job(ctx, std::uint32_t(3 * polls + 3));
    const int n = ctx.nksm_addr;
    if (!openSlotJob(job, n))
        return false;

    if (readSlot(job, n) == SlotState::Empty)
        return endUnchanged(job, Format(_("No parameters in user mode %d!"), {n}));

    job.Send(ctx.szMessagestr + job.texts.PleaseWait());
    if (!writeRegister(job, DeviceRegister::ModeLoad, ModeNumberMask, static_cast<Byte>(n))) {
        job.Complete();
        return failCommand(job, seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }

    // The processor reports in register 6 while it loads and what it loaded.
    Byte state = 0;
    int repeats = 0;
    for (;;) {
        job.Send(ctx.szMessagestr + job.texts.PleaseWait());
        PauseMs(ctx.link, std::uint32_t(LinkTiming(ctx.link).IdlePollIntervalSpecial.load()));
        job.Advance();
        job.AddressProcessor();
        if (!ReadStatusRegister(ctx.link, ctx.frame, job.ProcessorAddress(), true, ctx.status, ctx.hdl,
                                DeviceRegister::ModeLoadState, state, false, 1)) {
            job.Complete();
            return failCommand(job, seKSMReadErr, ctx.szMessagestr + job.texts.Failed());
        }
        if (!(state & LoadBusyBit) || repeats >= 2 * polls)
            break;
        ++repeats;
        PauseMs(ctx.link, std::uint32_t(LinkTiming(ctx.link).IdlePollInterval.load()));
    }
    job.Advance(std::uint32_t(std::max(0, 2 * polls - repeats)));

    const bool loaded = !(state & LoadBusyBit) && (state & LoadDoneBit) && (state & 0x0F) == n;
    if (!loaded) {
        job.Advance(std::uint32_t(polls));
        return failCommand(job, seKSMSetupErr, ctx.szMessagestr + job.texts.Failed());
    }

    const TJobText queryText = job.StepText(N_("Query %s parameters"));
    // Only a pause for the processor to settle: the read below tells whether
    // the parameters are there.
    PollDeviceReady(ctx.link, ctx.frame, queryText, ctx.status, ctx.hdl, job.Total(), job.DoneCounter(),
                    ctx.nAddress_No, polls, LinkTiming(ctx.link).IdlePollInterval, ReadyBitUpdateDone);
    tag_KSMParameters record;
    job.AddressProcessor();
    if (!ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), 0, LoadedParamCount,
                        false, record, true, true)) {
        job.Complete();
        job.ReadFailed();
        return false;
    }
    record.KSM_Type = ctx.nksmtype;
    record.Address_No = ctx.nAddress_No;
    job.Complete();
    // One message: the success text travels with the parameters read.
    ctx.link.FSendResult = seOK;
    job.SetText(ctx.szMessagestr + job.texts.Success());
    job.SendData(record);
    return true;
}

bool JobModepara(TJobContext &ctx)
{
    const int polls = LinkTiming(ctx.link).IdlePollCount;
    TJobSteps job(ctx, std::uint32_t(4 * polls + 4));
    tag_KSMVersion version;
    if (!job.OpenDevice(version))
        return false;

    const int family = modelFamily(ctx.nksmtype);
    const std::optional<TUserModeWords> numbers = UserModeWordNumbers(family);
    if (!numbers)
        return job.FailNotSupported();

    const TJobText queryText = job.StepText(N_("Query %s parameters"));
    if (!job.WaitIdle(queryText)) {
        // The poll has set its result and shown its text; only a busy device
        // is worth a later read-back.
        if (WaitFoundBusy(ctx.link))
            job.HandOverReadBackAfterBusy();
        job.Complete();
        return false;
    }

    tag_KSMParameters read;
    job.AddressProcessor();
    Word first = 0, second = 0;
    const bool known = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(),
                                      numbers->second, 2, false, read, false, false)
                       && findParam(read, numbers->first, first) && findParam(read, numbers->second, second);
    job.Advance();

    const Word operation = ctx.nSpecialSign;
    const Word c = ctx.nksm_data;
    const TModeParaPlan plan = PlanModePara(operation, c, *numbers, known, first, second);
    switch (plan.outcome) {
    case TModeParaPlan::NotSupported:
        return job.FailNotSupported();
    case TModeParaPlan::AlreadyCurrent: {
        const tag_KSMParameters words = wordsRecord(ctx, *numbers, first, second);
        job.Complete();
        job.SetText(job.StepText(N_("Parameters consistent with the %s, please modify the parameters!")));
        job.SendData(words);
        ctx.link.FSendResult = seOK;
        return true;
    }
    case TModeParaPlan::ModeEmpty:
        return endUnchanged(job, Format(_("No parameters in user mode %d!"), {plan.modeShown}));
    case TModeParaPlan::Write:
        break;
    }
    if (plan.question == TModeParaPlan::AskOverwrite
        && !askOperator(ctx, Format(_("User mode %d has parameters, whether or not covered?"), {plan.modeShown})))
        return endUnchanged(job, Format(_("User mode %d has parameters!"), {plan.modeShown}));
    if (plan.question == TModeParaPlan::AskClear
        && !askOperator(ctx, Format(_("Whether to clear parameters in user mode %d?"), {plan.modeShown})))
        return endUnchanged(job, Format(_("Cancel clearing parameters in user mode %d!"), {plan.modeShown}));

    if (!job.WaitIdle(queryText))
        return false;
    job.AddressProcessor();
    bool written = false;
    if (family == 3) {
        const TAnsiCharArray entry{plan.number, static_cast<Byte>(plan.value & 0xFF),
                                   static_cast<Byte>(plan.value >> 8)};
        Byte deviceStatus = 0;
        tag_KSMParameters echo;
        written = SetParamList(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                               ParamSubCode::Write, 0, true, true, entry, deviceStatus, echo);
    } else {
        written = SetParam(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                           ParamSubCode::Write, plan.number, plan.value);
    }
    if (!written)
        return job.FailWriteRefused();
    job.Advance();

    // A fixed mode is no user mode: there is nothing stored to show, and the
    // user-mode area its index would name holds another mode's parameters,
    // which the page would then show as the fixed mode's.
    if (operation == ModeOp_Switch && (c <= 7 || (c >= 16 && c <= 23))) {
        tag_UserParameters mode;
        if (ReadUserModeParams(ctx.link, ctx.frame, ctx.szMessagestr, ctx.status, ctx.hdl, job.ProcessorAddress(),
                               SubCodeQueryUserMode, storedModeIndex(c), family, ActiveModelRange().Range_WinCount,
                               ActiveModelRange().Range_DSPRAMEnable, mode)) {
            mode.KSM_Type = ctx.nksmtype;
            mode.Address_No = ctx.nAddress_No;
            job.SetText(ctx.szMessagestr + job.texts.Accomplish());
            job.SendData(mode);
        }
    }
    if (plan.localCopies) {
        const tag_KSMParameters words = wordsRecord(ctx, *numbers, plan.first, plan.second);
        job.SendData(words);
    }
    job.Complete();
    job.SetText(ctx.szMessagestr + job.texts.Accomplish());
    job.HandOverReadBackAfterWrite();
    ctx.link.FSendResult = seOK;
    return true;
}

void RegisterLogoAndUserModeJobs(TCommunicateThread &thread)
{
    thread.SetJob(SendType_KSM_LOGO, JobLOGO);
    thread.SetJob(SendType_ZRA_Modepara, JobModepara);
    thread.SetJob(SendType_ZRB_SaveMode, JobSaveMode);
    thread.SetJob(SendType_ZRB_Clearmode, JobClearmode);
    thread.SetJob(SendType_ZRB_Setupmode, JobSetupmode);
}
