/*
 * Writes an edited parameter set to a device for protocol families 1, 2 and 3, and reports
 * progress and the outcome through the run's job. Each run first reads the device's set, so that
 * only changed groups are sent; when that read fails, every selected group counts as changed.
 * Family12Writer works through a fixed order: the LED screen block, then either one block for
 * crop-enabled models, or window rectangles, per-source crops, a list block and deferred crops.
 * family3 sends parameter lists instead of blocks. Steps that are skipped still advance progress
 * by a fixed budget, and each path ends in endPlain or endHandOver, which set the send result and
 * the final message.
 */
#include "jobs/job_write_all_p123.h"

#include "link/cmd_identity.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_lists.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"
#include "model/tables.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <algorithm>
#include <array>

namespace {

// Bits of nSpecialSign, the mask of groups selected for writing; GroupLed marks the LED screen
// group.
constexpr Word GroupLed = 0x0001;
// Geometry and windows gate the window rectangle step; crop and crop switch gate the crop step.
constexpr Word GroupGeometry = 0x0002, GroupCrop = 0x0004, GroupWindows = 0x0200, GroupCropSwitch = 0x0400;
// OR-ed into a device window's type to switch that window on before its rectangle is written.
constexpr Word Bit11Open = 0x0800;
// Parameter number that selects the active window; it is written before the crop of another
// window's source.
constexpr Byte NumberSelectWindow = 62;               // family 1-2
constexpr std::array<Byte, 4> NumbersCut = {49, 50, 51, 52}; // X, Y, W, H of the selected window's crop

// What a family 1 to 3 run keeps besides the shared state.
struct TBulkState {
    // Starts the group mask from the run's selection and stamps the change record with the device
    // type and address, so the record can be sent as a parameter reply.
    explicit TBulkState(TParamSetRun &run) : sign(run.ctx.nSpecialSign)
    {
        changes.KSM_Type = run.ctx.nksmtype;
        changes.Address_No = run.ctx.nAddress_No;
        changes.bRefreshEnable = true;
    }
    Word sign;                  // the groups left for the list builder
    // The block or list under construction; it is cleared between steps.
    TAnsiCharArray list;
    tag_KSMParameters changes;  // what was written, as a parameter reply
    // True only while the latest readDevice succeeded; it decides whether edited values are
    // compared against the device copy.
    bool deviceRead = false;
    // Set once the LED group has been queued or sent; later steps then end early or build every
    // group.
    bool ledWritten = false;
};

// Copies each parameter of the reply into the device copy by its number, using the protocol-3
// setter only for family 3.
void storeReply(TParamSetRun &run, int protocol)
{
    for (const tag_KSMonePara &p : run.reply.Para) {
        if (protocol == 3)
            SetParamByNumberP3(ActiveModelRange(), p.ord, p.data, run.device);
        else
            SetParamByNumber(ActiveModelRange(), p.ord, p.data, run.device);
    }
}

// Reads the set from the device into the reply and the device copy.
bool readDevice(TParamSetRun &run, TBulkState &s, int protocol)
{
    // Cleared first, so a failed read leaves the run treating the device values as unknown.
    s.deviceRead = false;
    tag_KSMParameters read;
    if (!run.ReadParams(run.job.ProcessorAddress(), protocol, false, read))
        return false;
    // The reply takes the read values plus the run's type and address, and is then mirrored into
    // run.device.
    run.reply.Para = read.Para;
    run.reply.Paranum = read.Paranum;
    run.reply.KSM_Type = run.ctx.nksmtype;
    run.reply.Address_No = run.ctx.nAddress_No;
    storeReply(run, protocol);
    s.deviceRead = true;
    return true;
}

// Ends a run whose first read failed: it completes the job and fails it with the read error and a
// query-failed, not-completed text.
bool readFailedAtStart(TParamSetRun &run)
{
    const TJobText text = run.job.StepText(N_("Query %s parameters"));
    run.job.Complete();
    return run.job.Fail(seKSMReadErr, text + run.job.texts.Failed() + run.job.texts.NotCompleted());
}

// Reports a refused write with the run's message; passing false drops the not-completed suffix, as
// the window switch-on step does.
bool refused(TParamSetRun &run, bool notCompleted = true)
{
    return run.WriteFailed(run.ctx.szMessagestr + run.job.texts.Failed()
                           + (notCompleted ? run.job.texts.NotCompleted() : TJobText()));
}

// The end when nothing more is sent: the device's values when they were read.
bool endPlain(TParamSetRun &run, const TBulkState &s)
{
    // The job is completed before its result is checked.
    run.job.Complete();
    if (!run.job.Result()) {
        // The set was written but reading it back failed: say so instead of
        // reporting plain success.
        run.ctx.link.FSendResult = seKSMReadErr;
        run.job.Send(JoinSentences(run.ctx.szMessagestr + run.job.texts.Accomplish(),
                                   run.job.StepText(N_("Query %s parameters")) + run.job.texts.Failed()
                                       + run.job.texts.Reconnect()));
        return false;
    }
    run.ctx.link.FSendResult = seOK;
    const TJobText message = run.ctx.szMessagestr + run.job.texts.Success();
    // With a successful read, the reply goes out as final data with refresh disabled; otherwise
    // only the message is sent.
    if (s.deviceRead) {
        run.reply.bRefreshEnable = false;
        run.SendFinal(message, run.reply);
    } else {
        run.job.Send(message);
    }
    return true;
}

// The end after a bulk write the device still applies: the changed values,
// then the read-back request with " accomplish!".
bool endHandOver(TParamSetRun &run, TBulkState &s, Word intervalTime)
{
    run.job.Complete();
    run.ctx.link.FSendResult = seOK;
    // The changed values are sent before the read-back request.
    run.job.SendData(s.changes);
    // The request is built from 2*N, for example 10 when N is 5, together with the given interval
    // and the run's message.
    const tag_ReadBackStatus request =
        run.job.ReadBackRequest(Word(2 * run.N), intervalTime, run.ctx.szMessagestr);
    run.SendFinal(run.ctx.szMessagestr + run.job.texts.Accomplish(), request);
    return true;
}

// Addresses the processor, then sends the whole list as one block command.
bool sendBlock(TParamSetRun &run, const TJobText &text, const TAnsiCharArray &list)
{
    run.job.AddressProcessor();
    return SetParamBlock(run.ctx.link, run.ctx.frame, run.job.ProcessorAddress(), run.ctx.status, run.ctx.hdl, text,
                         ParamSubCode::Block, list);
}

// Sends the list with the write sub-code and receives the device's echo; the status byte stays
// local.
bool sendList(TParamSetRun &run, const TJobText &text, const TAnsiCharArray &list, tag_KSMParameters &echo)
{
    run.job.AddressProcessor();
    Byte status = 0;
    return SetParamList(run.ctx.link, run.ctx.frame, run.job.ProcessorAddress(), run.ctx.status, run.ctx.hdl, text,
                        ParamSubCode::Write, 0, true, true, list, status, echo);
}

// Addresses the processor, then writes one parameter by its number.
bool setParam(TParamSetRun &run, const TJobText &text, Byte number, Word value)
{
    run.job.AddressProcessor();
    return SetParam(run.ctx.link, run.ctx.frame, run.job.ProcessorAddress(), run.ctx.status, run.ctx.hdl, text,
                    ParamSubCode::Write, number, value);
}

// The index is clamped to 0..3, so any window past the fourth reuses the image 4 text.
TJobText windowText(const TParamSetRun &run, int index)
{
    static const char *const texts[] = {
        N_("Modify the image 1 parameter of the %s"), N_("Modify the image 2 parameter of the %s"),
        N_("Modify the image 3 parameter of the %s"), N_("Modify the image 4 parameter of the %s")};
    return run.job.StepText(texts[std::clamp(index, 0, 3)]);
}

// ---- families 1 and 2 -------------------------------------------------------

class Family12Writer
{
public:
    // Holds references to the run's job and to its edited and device sets; the bulk state is built
    // from the run.
    explicit Family12Writer(TParamSetRun &run) : r(run), job(run.job), e(run.edited), d(run.device), s(run), N(run.N)
    {
    }
    bool run();

private:
    bool windows();
    bool crops();
    bool cropsIntoList();
    bool block();
    bool report();
    bool writeCrop(Word source, const TJobText &text);
    TJobText cropText(Word source) const;

    TParamSetRun &r;
    TJobSteps &job;
    TKSM_para &e;
    TKSM_para &d;
    TBulkState s;
    const int N;
    const tag_KSMRange &range = ActiveModelRange();
    const int protocol = ActiveModelRange().KSM_Protocol;
    // Windows handled: the model's window count capped at ParamWindowCount.
    const int winCount = std::min<int>(ActiveModelRange().Range_WinCount, int(ParamWindowCount));

    // These three flags record whether a rectangle, a crop or a block went out; report uses them
    // to choose between hand-over and a plain end.
    bool geometryWritten = false;
    bool cropWritten = false;
    bool blockSent = false;
    // Set when crops of windows other than the edited selected window must follow the block, each
    // with its own select-and-write.
    bool deferredCrop = false;
    // One bit per source id below 16 whose edited crop differs from the device's or could not be
    // compared.
    Word cropMask = 0;
    // The window last selected on the device, so the list adds a selection only when it differs.
    int lastSelected = 0;
};

bool Family12Writer::run()
{
    // The read gives the baseline; if it fails, the run ends as not completed.
    if (!readDevice(r, s, protocol))
        return readFailedAtStart(r);
    job.Advance();
    lastSelected = d.Select_Window;

    // LED screen: the whole set, then the device's own values.
    const Word sign = r.ctx.nSpecialSign;
    if ((sign & GroupLed) && (!s.deviceRead || LedGroupChanged(e, d))) {
        s.ledWritten = true;
        // The LED bit is cleared so that later list builds leave the LED group out.
        s.sign &= Word(~GroupLed);
        const TJobText text = job.StepText(N_("Modify the LED screen parameters of the %s"));
        if (!r.WaitIdle(text))
            return false;
        BuildAllParams(e, s.list);
        if (!sendBlock(r, text, s.list))
            return refused(r);
        // Waits for the device to apply the block within a budget of 2*N, then reads back; a
        // failed read is reported but does not end the run.
        r.WaitUpdateDone(text, 2 * N);
        if (readDevice(r, s, protocol)) {
            r.reply.bRefreshEnable = true;
            job.SendData(r.reply);
        } else {
            job.ReadFailed();
        }
        job.Advance();
    } else {
        // A skipped LED step still counts its 3*N+1 steps.
        job.Advance(std::uint32_t(3 * N + 1));
    }

    // Crop-enabled models send every remaining changed group in one block and end there; after an
    // LED write, nothing more is sent.
    if (range.Range_WinCropEnable) {
        s.list.clear();
        if (s.sign == 0 || s.ledWritten) {
            job.Advance(std::uint32_t(N + 1));
            return endPlain(r, s);
        }
        BuildChangedParams(e, d, sign, s.deviceRead, s.list, s.changes);
        if (s.list.empty())
            return endPlain(r, s);
        const TJobText text = r.ctx.szMessagestr;
        Byte value = 0;
        // The value filled in by the special idle wait is not used on this path.
        if (!r.WaitIdleSpecial(text, value))
            return false;
        if (!sendBlock(r, text, s.list))
            return refused(r);
        job.Advance();
        blockSent = true;
        return report();
    }

    // Geometry and crop go out through their own commands below, so they are removed from the
    // groups the list is built from.
    s.list.clear();
    if (s.sign != 0)
        s.sign &= Word(~(GroupGeometry | GroupCrop));
    if (!windows())
        return false;
    if (s.sign != 0)
        BuildChangedParams(e, d, s.sign, s.deviceRead, s.list, s.changes);
    // The order matters: crops must know the mask before cropsIntoList decides what joins the
    // list, and the block goes last.
    if (!crops() || !cropsIntoList() || !block())
        return false;
    return report();
}

bool Family12Writer::windows()
{
    const Word sign = r.ctx.nSpecialSign;
    if (!(sign & (GroupGeometry | GroupWindows))) {
        // Budget of 2*(N+1) per window; with N = 3 and 4 windows, that is 32.
        job.Advance(std::uint32_t(2 * (N + 1) * winCount));
        return true;
    }
    for (int i = 0; i < winCount; ++i) {
        // A window missing on either side is skipped with the same per-window budget.
        if (e.Window_ParaCount() <= i || (s.deviceRead && d.Window_ParaCount() <= i)) {
            job.Advance(std::uint32_t(2 * N + 2));
            continue;
        }
        const TKSM_para_Window &ew = e.GetWindow_Paras(i);
        const bool haveDevice = d.Window_ParaCount() > i;
        if (s.deviceRead) {
            const TKSM_para_Window &dw = d.GetWindow_Paras(i);
            if (ew.Win_W == dw.Win_W && ew.Win_H == dw.Win_H && ew.Win_X == dw.Win_X && ew.Win_Y == dw.Win_Y) {
                job.Advance(std::uint32_t(2 * N + 2));
                continue;
            }
        }
        const TJobText text = windowText(r, i);
        // A window that is off on the device is switched on before it moves.
        if (i == 0 || (haveDevice && IsWindowEnabled(ActiveModelRange(), d.GetWindow_Paras(i).Win_Type))) {
            // Window 0 and windows already enabled on the device skip the switch-on half of the
            // budget, N+1.
            job.Advance(std::uint32_t(N + 1));
        } else {
            if (!r.WaitIdle(text))
                return false;
            // With a device copy, the device's own type is sent with Bit11Open set; otherwise the
            // edited type is sent as it is.
            const Word value = s.deviceRead ? Word(d.GetWindow_Paras(i).Win_Type | Bit11Open) : ew.Win_Type;
            const Word number = WindowParamNumbers[i][WinCol_Type];
            if (!setParam(r, text, Byte(number), value))
                return refused(r, false);
            job.Advance();
            if (haveDevice)
                d.GetWindow_Paras(i).Win_Type = value;
            // Only a value equal to the edited type is put into the change record.
            if (value == ew.Win_Type)
                AddParam(number, value, s.changes);
        }
        if (!r.WaitIdle(text))
            return false;
        job.AddressProcessor();
        if (!SetWindowRect(r.ctx.link, r.ctx.frame, job.ProcessorAddress(), r.ctx.status, r.ctx.hdl, text,
                           ParamSubCode::WindowRect, Byte(i), ew.Win_W, ew.Win_H, ew.Win_X, ew.Win_Y))
            return refused(r);
        job.Advance();
        geometryWritten = true;
        // The new rectangle is recorded as four changes and mirrored into the device copy, so
        // later comparisons see it.
        AddParam(WindowParamNumbers[i][WinCol_W], ew.Win_W, s.changes);
        AddParam(WindowParamNumbers[i][WinCol_H], ew.Win_H, s.changes);
        AddParam(WindowParamNumbers[i][WinCol_X], ew.Win_X, s.changes);
        AddParam(WindowParamNumbers[i][WinCol_Y], ew.Win_Y, s.changes);
        if (haveDevice) {
            TKSM_para_Window &dw = d.GetWindow_Paras(i);
            dw.Win_W = ew.Win_W;
            dw.Win_H = ew.Win_H;
            dw.Win_X = ew.Win_X;
            dw.Win_Y = ew.Win_Y;
        }
    }
    return true;
}

TJobText Family12Writer::cropText(Word source) const
{
    // Protocol 1 names sources from SourceTypes1; any other protocol uses SourceTypes2.
    const std::vector<tag_SourceType> &table = protocol == 1 ? SourceTypes1 : SourceTypes2;
    return FormatText(N_("Modify the crop parameter of the %s"), SourceNameText(table, source));
}

// Writes the edited crop of a source with its own command and records it.
bool Family12Writer::writeCrop(Word source, const TJobText &text)
{
    Word W = 0, H = 0, X = 0, Y = 0;
    // The crop is read from window 0 of the edited set; crops are kept per source there.
    GetCropEntry(ActiveModelRange(), e, 0, source, W, H, X, Y);
    job.AddressProcessor();
    if (!SetCropRect(r.ctx.link, r.ctx.frame, job.ProcessorAddress(), r.ctx.status, r.ctx.hdl, text,
                     ParamSubCode::CropRect, Byte(source), W, H, X, Y))
        return refused(r);
    job.Advance();
    // Sources outside the crop number table are written but not recorded as changes.
    if (source < CropSourceCount) {
        const auto &numbers = CropParamNumbers[0][source];
        AddParam(numbers[CropK_X], X, s.changes);
        AddParam(numbers[CropK_Y], Y, s.changes);
        AddParam(numbers[CropK_W], W, s.changes);
        AddParam(numbers[CropK_H], H, s.changes);
    }
    bool changed = false;
    // The device copy takes the written crop; the changed flag is not used.
    SetCropEntry(ActiveModelRange(), d, 0, source, W, H, X, Y, changed);
    return true;
}

bool Family12Writer::crops()
{
    const Word sign = r.ctx.nSpecialSign;
    // The budget is N+1 for the selected window plus 2*(N+1) for each window; with 4 windows and N
    // = 2, that is 27.
    const std::uint32_t budget = std::uint32_t((2 * winCount + 1) * (N + 1));
    if (!(sign & (GroupCrop | GroupCropSwitch))) {
        job.Advance(budget);
        return true;
    }
    // a. The sources whose crop differs from the device's.
    if (e.Window_ParaCount() > 0) {
        const TKSM_para_Window &w1 = e.GetWindow_Paras(0);
        for (int k = 0; k < w1.Crop_ParaCount(); ++k) {
            const TKSM_para_Crop &c = w1.GetCrop_Paras(k);
            // Source ids of 16 and above do not fit the 16-bit mask and are skipped.
            if (c.Source_ID >= 16)
                continue;
            Word W = 0, H = 0, X = 0, Y = 0;
            // Without a device read, every source counts as changed.
            const bool same = s.deviceRead && GetCropEntry(ActiveModelRange(), d, 0, c.Source_ID, W, H, X, Y)
                              && W == c.Crop_W && H == c.Crop_H && X == c.Crop_X && Y == c.Crop_Y;
            if (!same)
                cropMask |= Word(1u << c.Source_ID);
        }
    }
    // Without device values, no crop goes out by command here; the mask is left for the list step.
    if (!s.deviceRead) {
        job.Advance(budget);
        return true;
    }
    const auto inMask = [&](Word source) { return source < 16 && (cropMask & (1u << source)); };
    const auto edited = [&](Word source) {
        Word W, H, X, Y;
        return GetCropEntry(ActiveModelRange(), e, 0, source, W, H, X, Y);
    };
    // b. The device's selected window needs no selection.
    const int selectedWindow = d.Select_Window;
    bool done = false;
    if (selectedWindow < d.Window_ParaCount()) {
        const Word source = d.GetWindow_Paras(selectedWindow).Win_Source;
        if (inMask(source) && edited(source)) {
            // The bit is cleared so that the list and deferred steps do not write this source
            // again.
            cropMask &= Word(~(1u << source));
            cropWritten = true;
            const TJobText text = cropText(source);
            if (!r.WaitIdle(text) || !writeCrop(source, text))
                return false;
            done = true;
        }
    }
    if (!done)
        job.Advance(std::uint32_t(N + 1));
    // c. Every other device window: select it, then write its source's crop.
    int walked = 0;
    for (int i = 0; i < d.Window_ParaCount() && i < winCount; ++i, ++walked) {
        const Word source = d.GetWindow_Paras(i).Win_Source;
        if (i == selectedWindow || !inMask(source) || !edited(source)) {
            job.Advance(std::uint32_t(2 * N + 2));
            continue;
        }
        cropMask &= Word(~(1u << source));
        cropWritten = true;
        lastSelected = i;
        const TJobText text = cropText(source);
        if (!r.WaitIdle(text))
            return false;
        // Select window i on the device, then write its source's crop once the device is idle
        // again.
        if (!setParam(r, text, NumberSelectWindow, Word(i)))
            return refused(r);
        job.Advance();
        if (!r.WaitIdle(text) || !writeCrop(source, text))
            return false;
    }
    for (; walked < winCount; ++walked)
        job.Advance(std::uint32_t(2 * (N + 1)));
    return true;
}

bool Family12Writer::cropsIntoList()
{
    // Remaining crops join the list only when a list is already going to be sent.
    if (cropMask == 0 || s.list.empty())
        return true;
    for (int i = 0; i < e.Window_ParaCount() && i < winCount; ++i) {
        const Word source = e.GetWindow_Paras(i).Win_Source;
        if (source >= 16 || !(cropMask & (1u << source)))
            continue;
        // Crops of windows other than the edited selected window cannot go in the list; they are
        // written after the block.
        if (i != e.Select_Window) {
            deferredCrop = true;
            continue;
        }
        // A selection is added only when the device's last selected window differs from the edited
        // one.
        if (i != lastSelected) {
            GetParamList(NumberSelectWindow, e, s.list);
            AddParam(NumberSelectWindow, e.Select_Window, s.changes);
        }
        Word W = 0, H = 0, X = 0, Y = 0;
        const bool onDevice = s.deviceRead && GetCropEntry(ActiveModelRange(), d, 0, source, W, H, X, Y);
        // The order X, Y, W, H matches NumbersCut; the list takes the edited set's Cut fields.
        const std::array<Word, 4> deviceValues = {X, Y, W, H};
        const std::array<Word, 4> editedValues = {e.Cut_X, e.Cut_Y, e.Cut_W, e.Cut_H};
        for (std::size_t k = 0; k < NumbersCut.size(); ++k) {
            // Values already equal on the device are left out.
            if (onDevice && editedValues[k] == deviceValues[k])
                continue;
            GetParamList(NumbersCut[k], e, s.list);
            AddParam(NumbersCut[k], editedValues[k], s.changes);
        }
        cropMask &= Word(~(1u << source));
    }
    return true;
}

bool Family12Writer::block()
{
    if (s.list.empty())
        return true;
    blockSent = true;
    const TJobText text = r.ctx.szMessagestr;
    Byte value = 0;
    if (!r.WaitIdleSpecial(text, value))
        return false;
    // Skipped when deferred crops follow the block.
    if (!deferredCrop && (value & 0x08)) {
        // A finished update is acknowledged by a read before new values go in.
        tag_KSMParameters ignored;
        job.AddressProcessor();
        QueryParams(r.ctx.link, r.ctx.frame, job.ProcessorAddress(), ParamSubCode::Query, 0, 1, ignored, false);
    }
    if (!sendBlock(r, text, s.list))
        return refused(r);
    job.Advance();
    if (!deferredCrop)
        return true;

    // Crops of windows that are not the selected one, after the block.
    bool first = true;
    for (int i = 0; i < e.Window_ParaCount() && i < winCount; ++i) {
        const Word source = e.GetWindow_Paras(i).Win_Source;
        Word W, H, X, Y;
        // Windows that need no deferred crop are charged their budget of 2*N+2.
        if (i == e.Select_Window || source >= 16 || !(cropMask & (1u << source))
            || !GetCropEntry(ActiveModelRange(), e, 0, source, W, H, X, Y)) {
            job.Advance(std::uint32_t(2 * N + 2));
            continue;
        }
        cropMask &= Word(~(1u << source));
        lastSelected = i;
        const TJobText cText = cropText(source);
        if (first) {
            first = false;
            // The crop cannot follow a block that is still being applied.
            if (!r.WaitBlockApplied(cText, 2 * N))
                return false;
        } else if (!r.WaitIdle(cText)) {
            return false;
        }
        if (!setParam(r, cText, NumberSelectWindow, Word(i)))
            return refused(r);
        if (!r.WaitIdle(cText) || !writeCrop(source, cText))
            return false;
        cropWritten = true;
    }
    return true;
}

bool Family12Writer::report()
{
    if (geometryWritten || cropWritten || blockSent) {
        const TTimingSettings &timing = LinkTiming(r.ctx.link);
        // The special idle interval is used only when the block was the last command; crops sent
        // after it use the normal interval.
        const Word interval = Word(blockSent && !deferredCrop ? timing.IdlePollIntervalSpecial.load()
                                                              : timing.IdlePollInterval.load());
        return endHandOver(r, s, interval);
    }
    return endPlain(r, s);
}

// ---- family 3 ---------------------------------------------------------------

bool family3(TParamSetRun &r)
{
    TJobSteps &job = r.job;
    TBulkState s(r);
    const tag_KSMRange &range = ActiveModelRange();
    const int N = r.N;
    const Word sign = r.ctx.nSpecialSign;

    if (!readDevice(r, s, 3))
        return readFailedAtStart(r);
    job.Advance();
    TKSM_para &e = r.edited;
    TKSM_para &d = r.device;
    const TJobText readBackText =
        JoinSentences(r.ctx.szMessagestr + job.texts.Accomplish(), TranslatedText(N_("Read-back data")));

    // All groups selected, or a device type in the separate-list set, takes the path where the LED
    // screen gets its own list.
    if (sign == ParamSetAllGroups || SetupParasSeparateLedList(r.ctx.nksmtype)) {
        // The LED screen first, in a list of its own, then read back.
        if (sign & GroupLed) {
            s.sign &= Word(~GroupLed);
            if (!s.deviceRead || LedGroupChanged(e, d)) {
                // Splicing models with more than one LED output also send parameters 100 and 103
                // to 106, plus four numbers per extra output.
                const bool splicing = range.Range_Splic_Mode != 0 && range.Range_LED_OutCount > 1;
                if (splicing)
                    GetParamListP3(100, e, s.list);
                GetParamListP3(101, e, s.list);
                GetParamListP3(102, e, s.list);
                if (range.Enable_OutFreq)
                    GetParamListP3(107, e, s.list);
                if (splicing) {
                    for (Word n = 103; n <= 106; ++n)
                        GetParamListP3(n, e, s.list);
                    // Outputs 2 to 4 each add four numbers starting at 109 + 6*(out-2); output 3,
                    // for example, gives 115 to 118.
                    for (int out = 2; out <= std::min<int>(range.Range_LED_OutCount, 4); ++out)
                        for (Word n = Word(109 + 6 * (out - 2)); n <= Word(112 + 6 * (out - 2)); ++n)
                            GetParamListP3(n, e, s.list);
                }
                s.ledWritten = true;
            }
            job.Advance();
        }
        if (s.ledWritten && !s.list.empty()) {
            const TJobText text = job.StepText(N_("Modify the LED screen parameters of the %s"));
            if (!r.WaitIdle(text))
                return false;
            tag_KSMParameters echo;
            if (!sendList(r, text, s.list, echo))
                return refused(r);
            job.Advance();
            r.WaitUpdateDone(readBackText, 2 * N);
            if (readDevice(r, s, 3)) {
                r.reply.bRefreshEnable = true;
                job.SendData(r.reply);
            } else {
                job.ReadFailed();
            }
            job.Advance();
        } else {
            // A skipped LED list still counts its 3*N+2 steps.
            job.Advance(std::uint32_t(3 * N + 2));
        }
        s.list.clear();
        if (s.sign == 0) {
            job.Advance(std::uint32_t(N + 1));
            return endPlain(r, s);
        }
        // After an LED write, all groups are built with no device comparison; otherwise only the
        // selected groups, compared when the device was read.
        if (s.ledWritten)
            BuildChangedParams(e, d, ParamSetAllGroups, false, s.list, s.changes);
        else
            BuildChangedParams(e, d, sign, s.deviceRead, s.list, s.changes);
        // Whether anything is sent is decided by the change record, not by the list.
        if (s.changes.Para.empty())
            return endPlain(r, s);
        Byte value = 0;
        if (!r.WaitIdleSpecial(r.ctx.szMessagestr, value))
            return false;
        tag_KSMParameters echo;
        if (!sendList(r, r.ctx.szMessagestr, s.list, echo))
            return refused(r);
        job.Advance();
        return endHandOver(r, s, Word(LinkTiming(r.ctx.link).IdlePollIntervalSpecial.load()));
    }

    // One list for everything.
    if ((sign & GroupLed) && (!s.deviceRead || LedGroupChanged(e, d))) {
        BuildAllParams(e, s.list);
        s.ledWritten = true;
    } else {
        BuildChangedParams(e, d, sign, s.deviceRead, s.list, s.changes);
    }
    job.Advance();
    if (!s.ledWritten && s.changes.Para.empty()) {
        job.Advance(std::uint32_t(3 * N + 2));
        return endPlain(r, s);
    }
    const TJobText text = r.ctx.szMessagestr;
    if (!r.WaitIdle(text))
        return false;
    tag_KSMParameters echo;
    if (!sendList(r, text, s.list, echo))
        return refused(r);
    job.Advance();
    // Without an LED write, the device is left to apply the list, and the run hands over with the
    // remaining 2*N+1 steps counted.
    if (!s.ledWritten) {
        job.Advance(std::uint32_t(2 * N + 1));
        return endHandOver(r, s, Word(LinkTiming(r.ctx.link).IdlePollIntervalSpecial.load()));
    }
    // With an LED write, the run waits and reads back; the success text needs both steps to
    // succeed, and the return value follows the read.
    const bool updated = r.WaitUpdateDone(readBackText, 2 * N);
    const bool read = readDevice(r, s, 3);
    if (read) {
        r.reply.bRefreshEnable = true;
        job.SendData(r.reply);
        r.ctx.link.FSendResult = seOK;
    } else {
        job.ReadFailed();
    }
    job.Advance();
    job.Complete();
    job.Send(r.ctx.szMessagestr + (updated && read ? job.texts.Success() : job.texts.Accomplish()));
    return read;
}

} // namespace

// True for device types in a fixed set; those types take family 3's separate LED list path.
bool SetupParasSeparateLedList(Word nksmtype)
{
    static constexpr std::array<Word, 7> types = {0x5852, 0x5B52, 0x5C52, 0x5D52, 0x5E52, 0x6052, 0x6552};
    return std::find(types.begin(), types.end(), nksmtype) != types.end();
}

// Width and height alone decide for non-splicing models; splicing models also compare the device
// mode and each output rectangle.
bool LedGroupChanged(const TKSM_para &e, const TKSM_para &d)
{
    if (e.LED_W != d.LED_W || e.LED_H != d.LED_H)
        return true;
    const tag_KSMRange &range = ActiveModelRange();
    if (range.Range_Splic_Mode == 0)
        return false;
    if (e.DeviceMode != d.DeviceMode)
        return true;
    // Member pointers let one loop compare the output rectangles.
    struct Rect {
        Word TKSM_paraFields::*w, TKSM_paraFields::*h, TKSM_paraFields::*x, TKSM_paraFields::*y;
    };
    static const Rect outs[] = {
        {&TKSM_paraFields::Out1_W, &TKSM_paraFields::Out1_H, &TKSM_paraFields::Out1_X, &TKSM_paraFields::Out1_Y},
        {&TKSM_paraFields::Out2_W, &TKSM_paraFields::Out2_H, &TKSM_paraFields::Out2_X, &TKSM_paraFields::Out2_Y},
        {&TKSM_paraFields::Out3_W, &TKSM_paraFields::Out3_H, &TKSM_paraFields::Out3_X, &TKSM_paraFields::Out3_Y},
        {&TKSM_paraFields::Out4_W, &TKSM_paraFields::Out4_H, &TKSM_paraFields::Out4_X, &TKSM_paraFields::Out4_Y},
    };
    // The number of outputs checked is the model's count clamped to 1..4.
    const int count = std::clamp<int>(range.Range_LED_OutCount, 1, 4);
    for (int i = 0; i < count; ++i) {
        const Rect &o = outs[i];
        if (e.*o.w != d.*o.w || e.*o.h != d.*o.h || e.*o.x != d.*o.x || e.*o.y != d.*o.y)
            return true;
    }
    return false;
}

// Runs the family 1 and 2 writer on this run; true for success.
bool SetupParasFamily12(TParamSetRun &run)
{
    Family12Writer writer(run);
    return writer.run();
}

// Runs the family 3 write on this run; true for success.
bool SetupParasFamily3(TParamSetRun &run)
{
    return family3(run);
}
