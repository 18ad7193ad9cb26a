// The crop and EDID writes.

#include "jobs/job_ddc_pattern_clock.h"
#include "jobs/job_screen_writes.h"
#include "jobs/write_job_support.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_lists.h"
#include "model/param_number_tables.h"
#include "model/translation.h"

#include <array>

using namespace writejob;

namespace {

// The same flash location and word count the connect job reads. Families 1 and 2 compare the new
// timing against this block.
constexpr std::uint32_t EdidBlockAddress = 0xAA000;
constexpr Word EdidBlockWords = 26;

// Step totals below are built from this count, for example 4 * C + 5 for the crop job.
std::uint32_t pollCount(const TCommunication &link)
{
    return std::uint32_t(LinkTiming(link).IdlePollCount.load());
}

// Values wanted under their numbers, the device's where it reported them.
struct Rect {
    // numbers and wanted pair up by index. The EDID job fills three slots and passes a count of 3.
    std::array<Word, 4> numbers{}; // X, Y, W, H
    std::array<Word, 4> wanted{};
};

// The entries of the values that differ from the reply (all of them when a
// value is missing from it), each also added to record.
TAnsiCharArray differing(const Rect &rect, const tag_KSMParameters &read, bool readOk, tag_KSMParameters &record,
                         std::size_t count = 4)
{
    TAnsiCharArray list;
    for (std::size_t k = 0; k < count; ++k) {
        // A failed read or a missing number counts as differing, so every entry is written. For
        // example, wanted X 10 against a reply of 10 is skipped, while Y 20 against 25 is listed.
        const std::optional<Word> have = readOk ? valueOf(read, rect.numbers[k]) : std::nullopt;
        if (have && *have == rect.wanted[k])
            continue;
        appendEntry(list, rect.numbers[k], rect.wanted[k]);
        AddParam(rect.numbers[k], rect.wanted[k], record);
    }
    return list;
}

// Protocol 3 writes all differing entries in one Write list command after an idle wait. Its status
// and echo are not examined, and a failure ends the job through failWrite.
bool sendListP3(TJobSteps &job, const TAnsiCharArray &list)
{
    TJobContext &ctx = job.ctx;
    if (!pollIdle(job, ctx.szMessagestr))
        return false;
    Byte status = 0;
    tag_KSMParameters echo;
    if (!SetParamList(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                      ParamSubCode::Write, 0, true, true, list, status, echo))
        return failWrite(job, ctx.szMessagestr);
    return true;
}

// Families 1 and 2 crop one window at a time: the device must show window E.
bool selectCropWindow(TJobSteps &job, Word window)
{
    TJobContext &ctx = job.ctx;
    const std::uint32_t C = pollCount(ctx.link);
    tag_KSMParameters read;
    // When the device already shows window, the skipped idle wait, write and update-done wait are
    // advanced in one step of 2 * C + 1.
    const bool ok = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), SelectWindowParam,
                                   1, ActiveModelRange().Range_DSPRAMEnable, read, false, true);
    const std::optional<Word> selected = ok ? valueOf(read, SelectWindowParam) : std::nullopt;
    if (selected && *selected == window) {
        job.Advance(2 * C + 1);
        return true;
    }
    // Shown one-based, so window 0 reads as Image 1.
    const TJobText step = FormatText(N_("Switch to %s"), FormatText(N_("Image %d"), window + 1));
    if (!pollIdle(job, step))
        return false;
    if (!SetParam(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, step, ParamSubCode::Write,
                  SelectWindowParam, window))
        return failWrite(job, ctx.szMessagestr);
    job.Advance();
    // The update-done wait's result is not used. The switch counts once the write succeeded.
    pollUpdateDone(job, step);
    return true;
}

} // namespace

bool JobCropparas(TJobContext &ctx)
{
    const std::uint32_t C = pollCount(ctx.link);
    TJobSteps job(ctx, 4 * C + 5);
    if (!openJob(job))
        return false;
    // For apply-to-all, the job ends through EndWriteForApplyAll before any device command is
    // sent.
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();
    if (ctx.ZRA_Paras == nullptr)
        return failPlain(job);
    const TKSM_para &wanted = *ctx.ZRA_Paras;
    const int protocol = modelProtocol(ctx.nksmtype);
    if (protocol != 1 && protocol != 2 && protocol != 3)
        return job.FailNotSupported();

    // The low byte holds the source and the high byte the window: 0x0201 is window 2, source 1.
    const Word source = ctx.nSpecialSign & 0xFF;
    const Word window = ctx.nSpecialSign >> 8;
    const bool perWindow = ActiveModelRange().Range_WinCropEnable;
    // These bounds keep window and source inside the wanted set and the number tables indexed
    // below.
    if (window >= wanted.Window_ParaCount() || window >= ParamWindowCount || source >= CropSourceCount)
        return failPlain(job);

    Rect rect;
    Word W = 0, H = 0, X = 0, Y = 0;
    // Per-window crop models and protocol 3 take the rectangle from the window's source entry.
    // Others use the one Cut_ rectangle.
    if (perWindow || protocol == 3) {
        if (!GetCropEntry(ActiveModelRange(), wanted, window, source, W, H, X, Y))
            return failPlain(job);
    } else {
        X = wanted.Cut_X, Y = wanted.Cut_Y, W = wanted.Cut_W, H = wanted.Cut_H;
    }
    rect.wanted = {X, Y, W, H};

    if (!pollIdleOrHandOver(job))
        return false;

    tag_KSMParameters record;
    TAnsiCharArray list;
    if (protocol == 3) {
        const auto &numbers = CropParamNumbersP3[window][source];
        rect.numbers = {numbers[CropK_X], numbers[CropK_Y], numbers[CropK_W], numbers[CropK_H]};
        tag_KSMParameters read;
        // The four values are read as one range starting at the window's X number.
        const bool readOk = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(),
                                           rect.numbers[0], 4, ActiveModelRange().Range_DSPRAMEnable, read, false,
                                           true);
        job.Advance();
        list = differing(rect, read, readOk, record);
        // When nothing differs, the job succeeds without a write and passes the read values on.
        if (list.empty())
            return succeedUnchanged(job, read);
        // Window 4's numbers pass 255; the device reads the entries after
        // this marker as window 4's.
        if (window == 3) {
            TAnsiCharArray marked;
            appendEntry(marked, Window4CropMarkerNumber, Window4CropMarkerValue);
            marked.insert(marked.end(), list.begin(), list.end());
            list = marked;
        }
        if (!sendListP3(job, list))
            return false;
        return handOverAfterWrite(job, record);
    }

    // Families 1 and 2 select the window before reading, so a failed selection ends the job before
    // any crop read.
    if (!selectCropWindow(job, window))
        return false;
    if (perWindow) {
        const auto &numbers = CropParamNumbers[window][source];
        rect.numbers = {numbers[CropK_X], numbers[CropK_Y], numbers[CropK_W], numbers[CropK_H]};
    } else {
        // Without per-window crop, X, Y, W and H are parameters 49 to 52.
        rect.numbers = {49, 50, 51, 52};
    }
    tag_KSMParameters read;
    // Six values are read from the first number. For the shared rectangle that is 47 to 52, which
    // includes 49 to 52.
    const Word first = perWindow ? rect.numbers[0] : Word(47);
    const bool readOk = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), first, 6,
                                       ActiveModelRange().Range_DSPRAMEnable, read, false, true);
    job.Advance();
    list = differing(rect, read, readOk, record);
    if (list.empty())
        return succeedUnchanged(job, read);

    if (!pollIdle(job, ctx.szMessagestr))
        return false;
    // Per-window models send only the differing entries as a block. Others send the full rectangle
    // with its source in one crop command, so record is rebuilt to hold all four values.
    if (perWindow) {
        if (!SetParamBlock(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                           ParamSubCode::Block, list))
            return failWrite(job, ctx.szMessagestr);
    } else {
        if (!SetCropRect(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                         ParamSubCode::CropRect, Byte(source), W, H, X, Y))
            return failWrite(job, ctx.szMessagestr);
        record = tag_KSMParameters();
        AddParam(51, W, record);
        AddParam(52, H, record);
        AddParam(49, X, record);
        AddParam(50, Y, record);
    }
    return handOverAfterWrite(job, record);
}

bool JobEDIDparas(TJobContext &ctx)
{
    const std::uint32_t C = pollCount(ctx.link);
    TJobSteps job(ctx, 2 * C + 3);
    if (!openJob(job))
        return false;
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();
    if (ctx.ZRA_Paras == nullptr)
        return failPlain(job);
    const int protocol = modelProtocol(ctx.nksmtype);
    if (protocol != 1 && protocol != 2 && protocol != 3)
        return job.FailNotSupported();

    // Here nSpecialSign is the source alone. It is checked against EdidSourceCount before
    // GetEdidEntry uses it.
    const Word source = ctx.nSpecialSign;
    Word W = 0, H = 0, rate = 0;
    if (source >= EdidSourceCount || !GetEdidEntry(*ctx.ZRA_Paras, source, W, H, rate))
        return failPlain(job);

    if (!pollIdleOrHandOver(job))
        return false;

    tag_KSMParameters record;
    if (protocol == 3) {
        // Protocol 3 compares three values read from the source's width number. The count of 3
        // leaves the fourth slot unused.
        Rect rect;
        const auto &numbers = EdidParamNumbersP3[source];
        rect.numbers = {numbers[EdidK_W], numbers[EdidK_H], numbers[EdidK_Freq], 0};
        rect.wanted = {W, H, rate, 0};
        tag_KSMParameters read;
        const bool readOk = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(),
                                           rect.numbers[0], 3, ActiveModelRange().Range_DSPRAMEnable, read, false,
                                           true);
        job.Advance();
        const TAnsiCharArray list = differing(rect, read, readOk, record, 3);
        if (list.empty())
            return succeedUnchanged(job, read);
        if (!sendListP3(job, list))
            return false;
        return handOverAfterWrite(job, record);
    }

    tag_KSMEDIDParas block;
    const bool readOk = ReadEdidParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(),
                                       EdidBlockAddress, EdidBlockWords, block, true);
    job.Advance();
    // A number absent from the block gives nullopt, which never equals a wanted value, so the
    // write goes ahead.
    const auto blockValue = [&](Word number) -> std::optional<Word> {
        for (const tag_KSMonePara &p : block.Para)
            if (p.ord == number)
                return p.data;
        return std::nullopt;
    };
    const auto &reply = EdidReplyNumbers[source];
    // The match looks values up under EdidReplyNumbers, while after a write they are filed under
    // EdidParamNumbers.
    if (readOk && blockValue(reply[EdidK_W]) == W && blockValue(reply[EdidK_H]) == H
        && blockValue(reply[EdidK_Freq]) == rate) {
        // The block is an EDID reply: it goes to the window as one.
        block.KSM_Type = ctx.nksmtype;
        block.Address_No = ctx.nAddress_No;
        // No further steps run, so progress is completed and seOK is set directly.
        job.Complete();
        ctx.link.FSendResult = seOK;
        job.Send(SuccessText(ctx.szMessagestr));
        job.SendData(block);
        return true;
    }
    if (!pollIdle(job, ctx.szMessagestr))
        return false;
    // One timing command carries all three values, and the record then holds them for the
    // hand-over.
    if (!SetEdidTiming(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                       ParamSubCode::EdidTiming, source, W, H, rate))
        return failWrite(job, ctx.szMessagestr);
    const auto &numbers = EdidParamNumbers[source];
    AddParam(numbers[EdidK_W], W, record);
    AddParam(numbers[EdidK_H], H, record);
    AddParam(numbers[EdidK_Freq], rate, record);
    return handOverAfterWrite(job, record);
}
