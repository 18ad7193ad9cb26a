/*
 * Writes an edited parameter set to a family-0 processor one value at a time. Family0Writer first
 * reads the device into the reply and into the device copy d, then handles the output resolution
 * (bit 0) and the DVI and HDMI EDIDs (bits 1 and 2). It may then set a bracket mode bit, runs the
 * selected groups of bits 3 to 14 in bit order, clears the bracket, and finishes with a re-read or
 * the reply as patched. Each step compares the edited set e with d, sends only what differs and
 * copies what was accepted into d, so later steps compare against what the device now holds. The
 * flags updateConfirmed, inputWritten and reReadFailed decide where the device is read again and
 * whether the run ends in success.
 */
#include "jobs/job_write_all_p0.h"

#include "link/cmd_identity.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_numbering.h"
#include "model/tables.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <functional>

namespace {

// Mask of bit n of nSpecialSign; bit(3) is 0x0008.
constexpr Word bit(int n)
{
    return static_cast<Word>(1u << n);
}

// Step budget of each family-0 group 3 to 14: multiples of N and a constant.
struct TGroupBudget {
    int perPoll;
    int steps;
};
// Indexed by group bit. The first three entries stay zero because Family0StepTotal reads only bits
// 3 to 14. A selected group adds perPoll*N + steps, so bit 7 with N 2 adds 8*2 + 8 = 24.
constexpr TGroupBudget Family0Budgets[15] = {
    {0, 0}, {0, 0}, {0, 0}, {2, 1}, {2, 1}, {2, 1}, {3, 2}, {8, 8},
    {3, 3}, {2, 1}, {2, 2}, {3, 2}, {5, 4}, {4, 4}, {3, 3},
};

// Family-0 parameter numbers the job writes one by one.
namespace P0 {
constexpr Byte ResoOutOrd = 4;
constexpr Byte Brightness = 5, Contrast = 6, Saturation = 7, Dycontrast = 8;
constexpr Byte OutSwitch = 13;
constexpr Byte ResoOutMode = 17;
constexpr Byte Window2Type = 18;
constexpr Byte CutSwitch = 23;
constexpr Byte AudioStatus = 29, AudioVolume = 30, AudioTreble = 31, AudioBass = 32;
constexpr Byte GraphicSwitch = 33, GraphicBackColor = 34;
constexpr Byte ColorTempR = 35, ColorTempB = 36, ColorTempG = 37, ColorTempType = 38;
constexpr Byte HotSpare = 42;
constexpr Byte SwitchEffect = 44;
constexpr Byte VgaX = 46, VgaY = 47;
constexpr Byte Language = 52;
constexpr Byte Source = 53;
} // namespace P0

// Source ids that carry sound, and the VGA input.
constexpr Word SourceHdmi = 1, SourceWithAudio = 5, SourceVga = 2;

// Callers use index 0 for image 1 and index 1 for image 2; a window exists when the set holds more
// than index windows.
bool hasWindow(const TKSM_para &para, int index)
{
    return para.Window_ParaCount() > index;
}

// Replaces or adds the read pairs in the parameter reply.
void mergeInto(tag_KSMParameters &reply, const tag_KSMParameters &read)
{
    // Every reply entry with the same number takes the read value, not only the first. A number
    // the reply lacks is appended, so the reply keeps its order and grows only by new numbers.
    for (const tag_KSMonePara &p : read.Para) {
        bool found = false;
        for (tag_KSMonePara &q : reply.Para)
            if (q.ord == p.ord) {
                q.data = p.data;
                found = true;
            }
        if (!found)
            AddParam(p.ord, p.data, reply);
    }
}

// Compares size and place only; type, source and hot spare play no part.
bool sameRect(const TKSM_para_Window &a, const TKSM_para_Window &b)
{
    return a.Win_W == b.Win_W && a.Win_H == b.Win_H && a.Win_X == b.Win_X && a.Win_Y == b.Win_Y;
}

// The device copy of a window takes the size and place just written.
void copyRect(const TKSM_para_Window &from, TKSM_para_Window &to)
{
    to.Win_W = from.Win_W;
    to.Win_H = from.Win_H;
    to.Win_X = from.Win_X;
    to.Win_Y = from.Win_Y;
}

// Decodes each read pair into the set by its number, using the active model's range.
void storeP0(const tag_KSMParameters &read, TKSM_para &para)
{
    for (const tag_KSMonePara &p : read.Para)
        SetParamByNumberP0(ActiveModelRange(), p.ord, p.data, para);
}

// Family 0, after the opening.
class Family0Writer
{
public:
    // Holds references into the run, so e and d are the run's edited and device sets themselves,
    // and changes to either outlast the writer (image1Source clears the edited crop switch). The
    // bracket choice is taken once from nSpecialSign.
    explicit Family0Writer(TParamSetRun &run)
        : r(run), job(run.job), ctx(run.ctx), e(run.edited), d(run.device), N(run.N),
          sign(run.ctx.nSpecialSign), bracket(SetupParasUsesBracket(run.ctx.nSpecialSign))
    {
    }

    bool run();

private:
    using Command = std::function<bool(const TJobText &text)>;

    // What follows a write that went through.
    enum class After {
        Confirm, // the update-done poll; update-confirmed when it is seen
        Patch,   // the sent value goes into the reply, unless a re-read follows
        Nothing, // the caller decides (the output resolution marks its update itself)
    };

    // One write: step text, idle poll (unless idle is false), the command,
    // the success message, the pause, one step, then what after says.
    bool write(const TJobText &text, const Command &command, After after, bool counts = true,
               bool idle = true, int patchNumber = -1, Word patchValue = 0);
    bool writeNumber(const TJobText &text, Byte number, Word value, After after, bool counts = true,
                     bool idle = true);
    bool writeGeometry(const TJobText &text, Byte subCode, Word v1, Word v2, Word v3, Word v4);
    bool failed(const TJobText &message, TSendResult code);
    bool writeRefused(const TJobText &stepText);
    void clearBracketQuietly();
    bool readInto(Word address, bool userModes, tag_KSMParameters &read);

    // One value of a group: written when the edited set's differs from the
    // device copy's, which then follows; otherwise its share skipped of the
    // budget is added.
    template <typename T>
    bool writeChanged(const TJobText &text, Byte number, const T &edited, T &device, After after,
                      std::uint32_t skipped, bool idle = true);

    bool outputResolution();
    bool inputResolutions();
    bool groups();
    // The groups of bits 3 to 14, one routine each.
    bool ledScreen();
    bool image1Geometry();
    bool switchEffect();
    bool image1Source();
    bool picture();
    bool crop();
    bool image2();
    bool graphicOverlay();
    bool image2Source();
    bool audio();
    bool languageAndHotSpare();
    bool outputAndVga();
    bool finish();

    // cost(p, s) is p*N + s; with N 4, cost(3, 2) is 14 steps.
    bool selected(int n) const { return (sign & bit(n)) != 0; }
    std::uint32_t cost(int perPoll, int steps) const { return std::uint32_t(perPoll * N + steps); }

    TParamSetRun &r;
    TJobSteps &job;
    TJobContext &ctx;
    TKSM_para &e;
    TKSM_para &d;
    const int N;
    const Word sign;
    // True when more than one of groups 4 to 14 is selected.
    const bool bracket;

    // Set by counted writes only; while it stays false, finish reports the parameters as
    // consistent and reads nothing.
    bool somethingWritten = false;
    // The device has signalled an update since the last read, so the reply may be stale. Crop and
    // finish read again while it is set, and Patch writes leave the reply alone.
    bool updateConfirmed = false;
    // An EDID was sent; finish then pauses for the inputs to settle before its read, unless crop's
    // read came first.
    bool inputWritten = false;
    // Image 1 got a new rectangle, after which image2 sends its rectangle even when it matches d.
    bool image1Moved = false;
    // The bracket bit is on in the device and must be cleared on every early end.
    bool bracketSet = false;
    // The reset read or the final read failed; finish then reports a read error although values
    // were written.
    bool reReadFailed = false;
};

bool Family0Writer::failed(const TJobText &message, TSendResult code)
{
    // The bracket is cleared before the failure is reported, so the device leaves bracket mode
    // first.
    clearBracketQuietly();
    job.Complete();
    return job.Fail(code, message);
}

bool Family0Writer::writeRefused(const TJobText &stepText)
{
    clearBracketQuietly();
    return r.WriteFailed(stepText + job.texts.Failed() + job.texts.NotCompleted());
}

void Family0Writer::clearBracketQuietly()
{
    // The device must not be left in the bracket mode when the run ends early.
    if (!bracketSet)
        return;
    bracketSet = false;
    // The clearing command overwrites the link result; saving and restoring it keeps the code of
    // the failure that ends the run.
    const TSendResult code = ctx.link.FSendResult;
    // Bit 0x04 of the status register goes back to 0, undoing the set in run.
    SetModeBits(ctx.link, ctx.frame, ctx.status, ctx.hdl, DeviceRegister::Status, 0x04, 0, 0x00,
                ctx.nAddress_No);
    ctx.link.FSendResult = code;
}

bool Family0Writer::write(const TJobText &text, const Command &command, After after, bool counts,
                          bool idle, int patchNumber, Word patchValue)
{
    if (idle && !r.WaitIdle(text)) {
        // The idle wait's failure code is kept across the bracket-clearing command.
        const TSendResult code = ctx.link.FSendResult;
        clearBracketQuietly();
        ctx.link.FSendResult = code;
        return false;
    }
    job.AddressProcessor();
    if (!command(text))
        return writeRefused(text);
    // Only an accepted write is reported, followed by a frame-interval pause and exactly one step.
    job.Send(text + job.texts.Success());
    PauseMs(ctx.link, std::uint32_t(std::max(0, LinkTiming(ctx.link).FrameInterval.load())));
    job.Advance();
    if (counts)
        somethingWritten = true;
    // Only an update that is actually seen sets updateConfirmed; an empty wait changes no flag and
    // the run goes on.
    if (after == After::Confirm) {
        if (r.WaitUpdateDone(text, N))
            updateConfirmed = true;
    } else if (after == After::Patch && patchNumber >= 0 && !updateConfirmed) {
        // No re-read follows, so the reply carries what was sent.
        for (tag_KSMonePara &p : r.reply.Para)
            if (p.ord == patchNumber) {
                // Only the first entry with that number changes; a number the reply lacks is not
                // added.
                p.data = patchValue;
                break;
            }
    }
    return true;
}

bool Family0Writer::writeNumber(const TJobText &text, Byte number, Word value, After after, bool counts,
                                bool idle)
{
    // The number and value double as the patch pair, so After::Patch updates the reply entry of
    // that number.
    return write(
        text,
        [&](const TJobText &t) {
            return SetParam(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, t,
                            ParamSubCode::Write, number, value);
        },
        after, counts, idle, number, value);
}

bool Family0Writer::writeGeometry(const TJobText &text, Byte subCode, Word v1, Word v2, Word v3, Word v4)
{
    // Geometry writes always wait for the update and never patch the reply, since they carry no
    // single parameter number.
    return write(
        text,
        [&](const TJobText &t) {
            return SetGeometry(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, t, subCode,
                               v1, v2, v3, v4);
        },
        After::Confirm);
}

bool Family0Writer::readInto(Word address, bool userModes, tag_KSMParameters &read)
{
    return r.ReadParams(address, 0, userModes, read);
}

// Output resolution and inputs run before the bracket is set, so their reset wait and re-read
// happen outside it. The groups run inside the bracket, and finish runs only after it is cleared.
bool Family0Writer::run()
{
    // The first read goes to the processor address without its cascade part.
    const TJobText queryText = job.StepText(N_("Query %s parameters"));
    // A failed first read ends the run before any write, with no bracket to clear.
    if (!readInto(ProcessorAddressBase, false, r.reply))
        return failed(queryText + job.texts.Failed() + job.texts.NotCompleted(), seKSMReadErr);
    // d now mirrors the device. The reply holds the same read and is what finish hands back if
    // nothing is read again.
    storeP0(r.reply, d);
    job.Advance();

    if (!outputResolution() || !inputResolutions())
        return false;

    // Sets bit 0x04 of the status register; bracketSet is marked only once this succeeds.
    if (bracket) {
        if (!SetModeBits(ctx.link, ctx.frame, ctx.status, ctx.hdl, DeviceRegister::Status, 0x04, 0, 0x04,
                         ctx.nAddress_No)) {
            // A failed set ends the run marked failed, with no group written.
            job.MarkFailed();
            job.Complete();
            return false;
        }
        bracketSet = true;
    }
    job.Advance();

    if (!groups())
        return false;

    if (bracketSet) {
        bracketSet = false;
        // A failed clear reports the device busy and skips finish, so no final reply is sent.
        if (!SetModeBits(ctx.link, ctx.frame, ctx.status, ctx.hdl, DeviceRegister::Status, 0x04, 0, 0x00,
                         ctx.nAddress_No)) {
            job.Complete();
            return job.Fail(seKSMBusyErr, BusyText());
        }
    }
    job.Advance();
    return finish();
}

bool Family0Writer::outputResolution()
{
    // Unselected: the group's whole 3N+3 steps are advanced at once.
    if (!selected(0)) {
        job.Advance(cost(3, 3));
        return true;
    }
    // a. The mode.
    if (e.ResoOut_Mode == d.ResoOut_Mode) {
        job.Advance(cost(1, 1));
    } else {
        // A nonzero ResoOut_Mode reads as manual settings, 0 as automatic matching.
        const TJobText text =
            FormatText(N_("Modify the output resolution mode of the %s for %s"), job.texts.Device(),
                       TranslatedText(e.ResoOut_Mode ? N_("user manual settings") : N_("automatic system matching")));
        // After::Nothing: a mode change resets the output, so updateConfirmed is set here directly
        // instead of waiting.
        if (!writeNumber(text, P0::ResoOutMode, e.ResoOut_Mode ? 1 : 0, After::Nothing))
            return false;
        updateConfirmed = true;
        d.ResoOut_Mode = e.ResoOut_Mode;
    }
    // b./c. The resolution, only in manual mode.
    if (!d.ResoOut_Mode) {
        job.Advance(cost(2, 2));
        return true;
    }
    const TJobText text = job.StepText(N_("Set %s output resolution"));
    // Order 1 carries its own width, height and frequency and goes out as a geometry write; any
    // other order is sent as a plain number. Edited order 1 against device order 3 writes even
    // with equal sizes, because the orders differ.
    if (e.ResoOut_Ord == 1) {
        if (e.ResoOut_L == d.ResoOut_L && e.ResoOut_V == d.ResoOut_V && e.ResoOut_Freq == d.ResoOut_Freq
            && e.ResoOut_Ord == d.ResoOut_Ord) {
            job.Advance(cost(1, 1));
        } else {
            if (!write(
                    text,
                    [&](const TJobText &t) {
                        return SetGeometry(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, t,
                                           ParamSubCode::OutputReso, e.ResoOut_L, e.ResoOut_V, e.ResoOut_Freq,
                                           0);
                    },
                    After::Nothing))
                return false;
            updateConfirmed = true;
            d.ResoOut_Ord = 1;
            d.ResoOut_L = e.ResoOut_L;
            d.ResoOut_V = e.ResoOut_V;
            d.ResoOut_Freq = e.ResoOut_Freq;
        }
    } else if (e.ResoOut_Ord == d.ResoOut_Ord) {
        job.Advance(cost(1, 1));
    } else {
        // Sent with After::Nothing; the reset step below does the waiting.
        if (!writeNumber(text, P0::ResoOutOrd, e.ResoOut_Ord, After::Nothing))
            return false;
        updateConfirmed = true;
        d.ResoOut_Ord = e.ResoOut_Ord;
    }
    // d. The device resets its output: wait, then read again.
    if (!updateConfirmed) {
        job.Advance(cost(1, 1));
        return true;
    }
    const TJobText resetText = FormatText(N_("%s is reset"), job.texts.DeviceTitle());
    // The wait's outcome is not checked; the read that follows decides.
    r.WaitUpdateDone(resetText, N);
    tag_KSMParameters read;
    if (readInto(job.ProcessorAddress(), true, read)) {
        // A good read replaces the whole reply and clears updateConfirmed, so later Patch writes
        // patch this fresh reply.
        r.reply = read;
        storeP0(read, d);
        job.Send(resetText + job.texts.Success());
        updateConfirmed = false;
    } else {
        job.ReadFailed();
        // On failure, updateConfirmed stays set, so crop or finish reads again. Only a good read
        // in finish clears reReadFailed.
        reReadFailed = true;
    }
    job.Advance();
    return true;
}

bool Family0Writer::inputResolutions()
{
    // For each input: its nSpecialSign bit, the source id of its EDID entry, the routing byte for
    // SetInputResolution, its step text and the field holding its order.
    struct Input {
        int bitNo;
        Word sourceId;
        Byte routing;
        const char *text;
        Word TKSM_paraFields::*ord;
    };
    static const Input inputs[] = {
        {1, 0, 0x81, N_("Modify the DVI EDID parameters of the %s"), &TKSM_paraFields::ResoIn_DVI_Ord},
        {2, 1, 0x82, N_("Modify the HDMI EDID parameters of the %s"), &TKSM_paraFields::ResoIn_HDMI_Ord},
    };
    for (const Input &in : inputs) {
        if (!selected(in.bitNo)) {
            job.Advance();
            continue;
        }
        Word eW = 0, eH = 0, eF = 0, dW = 0, dH = 0, dF = 0;
        const bool eHas = GetEdidEntry(e, in.sourceId, eW, eH, eF);
        const bool dHas = GetEdidEntry(d, in.sourceId, dW, dH, dF);
        // A changed order always counts. At order 1 the size and frequency count too, but only
        // when both sets hold an entry: both at order 1 with widths 1920 and 1280 is a change.
        const bool changed = e.*in.ord != d.*in.ord
                             || (e.*in.ord == 1 && eHas && dHas && (eW != dW || eH != dH || eF != dF));
        if (!changed) {
            job.Advance();
            continue;
        }
        // Sent directly, not through write: there is no idle poll and no update wait for each
        // input.
        const TJobText text = job.StepText(in.text);
        job.AddressProcessor();
        if (!SetInputResolution(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, text,
                                in.routing, e.*in.ord, eW, eH, eF))
            return writeRefused(text);
        PauseMs(ctx.link, std::uint32_t(std::max(0, LinkTiming(ctx.link).FrameInterval.load())));
        job.Advance();
        somethingWritten = true;
        inputWritten = true;
        d.*in.ord = e.*in.ord;
        // The device copy takes the entry only when the edited set had one.
        if (eHas)
            SetEdidEntry(d, in.sourceId, eW, eH, eF);
    }
    // One update wait covers both inputs; if none was written, its N steps are advanced instead.
    if ((selected(1) || selected(2)) && inputWritten) {
        if (r.WaitUpdateDone(job.StepText(N_("Query %s parameters")), N))
            updateConfirmed = true;
    } else {
        job.Advance(std::uint32_t(N));
    }
    return true;
}

template <typename T>
bool Family0Writer::writeChanged(const TJobText &text, Byte number, const T &edited, T &device, After after,
                                 std::uint32_t skipped, bool idle)
{
    // Values compare by their own ==; the write sends them cast to Word.
    if (edited == device) {
        job.Advance(skipped);
        return true;
    }
    if (!writeNumber(text, number, static_cast<Word>(edited), after, true, idle))
        return false;
    // The device copy follows only a write the device accepted.
    device = edited;
    return true;
}

bool Family0Writer::groups()
{
    // In bit order; a group whose bit is not selected costs nothing.
    static constexpr struct {
        int bit;
        bool (Family0Writer::*write)();
    } kGroups[] = {
        {3, &Family0Writer::ledScreen},       {4, &Family0Writer::image1Geometry},
        {5, &Family0Writer::switchEffect},    {6, &Family0Writer::image1Source},
        {7, &Family0Writer::picture},         {8, &Family0Writer::crop},
        {9, &Family0Writer::image2},          {10, &Family0Writer::graphicOverlay},
        {11, &Family0Writer::image2Source},   {12, &Family0Writer::audio},
        {13, &Family0Writer::languageAndHotSpare}, {14, &Family0Writer::outputAndVga},
    };
    // The first failing group stops the run, and later groups are not tried.
    for (const auto &group : kGroups)
        if (selected(group.bit) && !(this->*group.write)())
            return false;
    return true;
}

bool Family0Writer::ledScreen()
{
    if (e.LED_W == d.LED_W && e.LED_H == d.LED_H && e.LED_Freq == d.LED_Freq) {
        job.Advance(cost(2, 1));
        return true;
    }
    // Only width, height and frequency are compared; the fourth value goes out as 0.
    if (!writeGeometry(job.StepText(N_("Modify the LED screen parameters of the %s")), ParamSubCode::LedSize, e.LED_W,
                       e.LED_H, e.LED_Freq, 0))
        return false;
    d.LED_W = e.LED_W;
    d.LED_H = e.LED_H;
    d.LED_Freq = e.LED_Freq;
    return true;
}

bool Family0Writer::image1Geometry()
{
    if (!hasWindow(e, 0) || !hasWindow(d, 0)) {
        job.Advance(cost(2, 1));
        return true;
    }
    const TKSM_para_Window &ew = e.GetWindow_Paras(0);
    TKSM_para_Window &dw = d.GetWindow_Paras(0);
    if (sameRect(ew, dw)) {
        job.Advance(cost(2, 1));
        return true;
    }
    if (!writeGeometry(job.StepText(N_("Modify the image 1 parameter of the %s")), ParamSubCode::LedLayout, ew.Win_W,
                       ew.Win_H, ew.Win_X, ew.Win_Y))
        return false;
    // Makes image2 send its rectangle even if it matches the device copy.
    image1Moved = true;
    copyRect(ew, dw);
    return true;
}

bool Family0Writer::switchEffect()
{
    // Switch_Effect 0 reads as Seamless and any other value as Fade.
    const TJobText text = DeviceText(N_("Set the switch mode of the %s to "))
                          + TranslatedText(e.Switch_Effect == 0 ? N_("Seamless") : N_("Fade"));
    return writeChanged(text, P0::SwitchEffect, e.Switch_Effect, d.Switch_Effect, After::Confirm, cost(2, 1));
}

// An open image 2 is closed first; the device drops its crop with a new
// image 1 source.
bool Family0Writer::image1Source()
{
    if (!hasWindow(e, 0) || !hasWindow(d, 0)
        || e.GetWindow_Paras(0).Win_Source == d.GetWindow_Paras(0).Win_Source) {
        job.Advance(cost(3, 2));
        return true;
    }
    if (hasWindow(d, 1) && d.GetWindow_Paras(1).Win_Type == 1) {
        // The close passes counts false, so on its own it makes finish neither re-read nor report
        // a write. After::Patch puts 0 in the reply under Window2Type.
        if (!writeNumber(TranslatedText(N_("Close")) + DeviceText(N_(" the image 2 of the %s")), P0::Window2Type, 0,
                         After::Patch, false))
            return false;
        d.GetWindow_Paras(1).Win_Type = 0;
    } else {
        job.Advance(cost(1, 1));
    }
    const Word source = e.GetWindow_Paras(0).Win_Source;
    const TJobText text = DeviceText(N_("Set the image 1 signal source of the %s to "))
                          + SourceNameText(SourceTypes0, source);
    if (!writeNumber(text, P0::Source, source, After::Confirm))
        return false;
    d.GetWindow_Paras(0).Win_Source = source;
    // The edited set itself loses its crop, matching the device, so crop does not reopen it.
    e.Cut_Switch = 0;
    return true;
}

bool Family0Writer::picture()
{
    static constexpr struct {
        Word TKSM_paraFields::*field;
        Byte number;
        const char *text;
    } kValues[] = {
        {&TKSM_paraFields::Brightness, P0::Brightness, N_("Modify the brightness of the %s")},
        {&TKSM_paraFields::Contrast, P0::Contrast, N_("Modify the contrast of the %s")},
        {&TKSM_paraFields::Saturation, P0::Saturation, N_("Modify the saturation of the %s")},
        {&TKSM_paraFields::Dycontrast, P0::Dycontrast, N_("Modify the dynamic contrast of the %s")},
        {&TKSM_paraFields::ColorTemp_R, P0::ColorTempR, N_("Modify the color temperature (Red) of the %s")},
        {&TKSM_paraFields::ColorTemp_B, P0::ColorTempB, N_("Modify the color temperature (Blue) of the %s")},
        {&TKSM_paraFields::ColorTemp_G, P0::ColorTempG, N_("Modify the color temperature (Green) of the %s")},
    };
    // Seven values here and the type below each cost cost(1, 1) when equal: 8N+8 steps, the bit-7
    // budget.
    for (const auto &v : kValues)
        if (!writeChanged(job.StepText(v.text), v.number, e.*v.field, d.*v.field, After::Patch, cost(1, 1)))
            return false;
    const Word type = e.ColorTemp_Type;
    // A type beyond the names table is shown by its number.
    const TJobText typeText =
        DeviceText(N_("Set the color temperature type of the %s to "))
        + (type < ColorTempNames.size() ? TranslatedText(ColorTempNames[type]) : TJobText(QString::number(type)));
    return writeChanged(typeText, P0::ColorTempType, e.ColorTemp_Type, d.ColorTemp_Type, After::Patch, cost(1, 1));
}

bool Family0Writer::graphicOverlay()
{
    if (!writeChanged(job.StepText(N_("Modify the graphic overlay status of the %s")), P0::GraphicSwitch,
                      e.Graphic_Switch, d.Graphic_Switch, After::Confirm, cost(1, 1)))
        return false;
    // The background colour matters only with the overlay switch at 1; otherwise its N+1 steps are
    // skipped.
    if (e.Graphic_Switch != 1) {
        job.Advance(cost(1, 1));
        return true;
    }
    return writeChanged(TranslatedText(N_("Modify the text background color of the graphic overlay")),
                        P0::GraphicBackColor, e.Graphic_BackColor, d.Graphic_BackColor, After::Confirm, cost(1, 1));
}

// The switch goes out without an idle poll; the levels only when a window
// shows a source with sound.
bool Family0Writer::audio()
{
    const TJobText text =
        TranslatedText(e.Audio_Status ? N_("Open") : N_("Close")) + DeviceText(N_(" the audio of the %s"));
    if (!writeChanged(text, P0::AudioStatus, e.Audio_Status, d.Audio_Status, After::Confirm, cost(1, 1), false))
        return false;
    // The levels are compared and sent only when a window of the edited set shows HDMI or the
    // source with sound. Otherwise all three are skipped at 3N+3 steps.
    if (!HasWindowForSource(ActiveModelRange(), e, SourceHdmi)
        && !HasWindowForSource(ActiveModelRange(), e, SourceWithAudio)) {
        job.Advance(cost(3, 3));
        return true;
    }
    static constexpr struct {
        Word TKSM_paraFields::*field;
        Byte number;
        const char *text;
    } kLevels[] = {
        {&TKSM_paraFields::Audio_Volume, P0::AudioVolume, N_("Modify the volume of the %s")},
        {&TKSM_paraFields::Audio_Volume_H, P0::AudioTreble, N_("Modify the treble of the %s")},
        {&TKSM_paraFields::Audio_Volume_L, P0::AudioBass, N_("Modify the bass of the %s")},
    };
    // As Patch writes, the new levels show in the reply unless an update is confirmed and a later
    // read refreshes it.
    for (const auto &l : kLevels)
        if (!writeChanged(job.StepText(l.text), l.number, e.*l.field, d.*l.field, After::Patch, cost(1, 1)))
            return false;
    return true;
}

bool Family0Writer::languageAndHotSpare()
{
    if (!writeChanged(job.StepText(N_("Modify the language of the %s")), P0::Language, e.Language, d.Language,
                      After::Patch, cost(1, 1)))
        return false;
    // The hot spare is part of image 1's window, so it is skipped when either set lacks that
    // window.
    if (!hasWindow(e, 0) || !hasWindow(d, 0)) {
        job.Advance(cost(1, 1));
        return true;
    }
    return writeChanged(job.StepText(N_("Modify the hot spare of the %s")), P0::HotSpare,
                        e.GetWindow_Paras(0).Win_HotSpare, d.GetWindow_Paras(0).Win_HotSpare, After::Patch,
                        cost(1, 1));
}

// The VGA position only when a window shows the VGA input.
bool Family0Writer::outputAndVga()
{
    // Only the step text depends on Enable_Txc1; the same number is sent either way.
    const TJobText text =
        job.StepText(ActiveModelRange().Enable_Txc1 ? N_("Modify the LED screen output state of the %s")
                                                    : N_("Modify the video output state of the %s"));
    if (!writeChanged(text, P0::OutSwitch, e.Out_Switch, d.Out_Switch, After::Confirm, cost(2, 1)))
        return false;
    if (!HasWindowForSource(ActiveModelRange(), e, SourceVga)) {
        job.Advance(cost(2, 2));
        return true;
    }
    // && stops at a failed X write, so Y is not tried.
    return writeChanged(job.StepText(N_("Modify the VGA horizontal start of the %s")), P0::VgaX, e.VGA_X, d.VGA_X,
                        After::Patch, cost(1, 1))
        && writeChanged(job.StepText(N_("Modify the VGA vertical start of the %s")), P0::VgaY, e.VGA_Y, d.VGA_Y,
                        After::Patch, cost(1, 1));
}

bool Family0Writer::crop()
{
    // a. After a confirmed update the device's crop may have changed: read.
    // The reply takes the read too: it clears update-confirmed, so no later
    // read may bring the confirmed changes into the reply.
    if (updateConfirmed) {
        // inputWritten is cleared too: this read already follows the inputs' update, so finish
        // skips its settle pauses.
        const TJobText text = job.StepText(N_("Query %s parameters"));
        tag_KSMParameters read;
        if (!readInto(job.ProcessorAddress(), false, read))
            return failed(text + job.texts.Failed() + job.texts.NotCompleted(), seKSMReadErr);
        storeP0(read, d);
        mergeInto(r.reply, read);
        job.Send(text + job.texts.Success());
        updateConfirmed = false;
        inputWritten = false;
    }
    job.Advance();
    // b. An open image 2 hides the crop: close it when the crop changes. The
    // close is neither counted nor confirmed, so the reply must carry it: a
    // run that writes nothing else hands the reply back without a re-read.
    const bool cropDiffers = e.Cut_Switch != d.Cut_Switch || e.Cut_W != d.Cut_W || e.Cut_H != d.Cut_H
                             || e.Cut_X != d.Cut_X || e.Cut_Y != d.Cut_Y;
    if (hasWindow(d, 1) && d.GetWindow_Paras(1).Win_Type == 1 && cropDiffers) {
        if (!writeNumber(TranslatedText(N_("Close")) + DeviceText(N_(" the image 2 of the %s")), P0::Window2Type, 0,
                         After::Patch, false))
            return false;
        d.GetWindow_Paras(1).Win_Type = 0;
    } else {
        job.Advance(cost(1, 1));
    }
    // c. The crop itself.
    if (hasWindow(d, 1) && d.GetWindow_Paras(1).Win_Type != 0) {
        // When image 2 is still open on the device, the crop is left untouched. This happens when
        // the crop did not differ or the type is not 1.
        job.Advance(cost(2, 1));
        return true;
    }
    // With the switch wanted on: same rectangle and device on means nothing is sent; same
    // rectangle and device off opens the switch. A different rectangle sends the crop rectangle
    // and leaves d.Cut_Switch as it was.
    const bool sameCrop = e.Cut_W == d.Cut_W && e.Cut_H == d.Cut_H && e.Cut_X == d.Cut_X && e.Cut_Y == d.Cut_Y;
    if (e.Cut_Switch == 1) {
        if (sameCrop && d.Cut_Switch != 0) {
            job.Advance(cost(2, 1));
        } else if (sameCrop) {
            if (!writeNumber(TranslatedText(N_("Open")) + DeviceText(N_(" the crop status of the %s")),
                             P0::CutSwitch, 1, After::Confirm))
                return false;
            d.Cut_Switch = 1;
        } else {
            if (!writeGeometry(job.StepText(N_("Modify the crop parameter of the %s")), ParamSubCode::CropRect, e.Cut_W,
                               e.Cut_H, e.Cut_X, e.Cut_Y))
                return false;
            d.Cut_W = e.Cut_W;
            d.Cut_H = e.Cut_H;
            d.Cut_X = e.Cut_X;
            d.Cut_Y = e.Cut_Y;
        }
    } else if (d.Cut_Switch != 0) {
        if (!writeNumber(TranslatedText(N_("Close")) + DeviceText(N_(" the crop status of the %s")), P0::CutSwitch, 0,
                         After::Confirm))
            return false;
        d.Cut_Switch = 0;
    } else {
        job.Advance(cost(2, 1));
    }
    return true;
}

bool Family0Writer::image2()
{
    if (!hasWindow(e, 1) || !hasWindow(d, 1)) {
        job.Advance(cost(2, 1));
        return true;
    }
    const TKSM_para_Window &ew = e.GetWindow_Paras(1);
    TKSM_para_Window &dw = d.GetWindow_Paras(1);
    // Edited image 2 closed, or overlay on: image 2 can only be closed here, and only with the
    // overlay off. With the overlay on it is left as the device has it.
    if (ew.Win_Type != 1 || e.Graphic_Switch != 0) {
        if (dw.Win_Type == 1 && e.Graphic_Switch == 0) {
            if (!writeNumber(TranslatedText(N_("Close")) + DeviceText(N_(" the image 2 of the %s")), P0::Window2Type, 0,
                             After::Confirm))
                return false;
            dw.Win_Type = 0;
        } else {
            job.Advance(cost(2, 1));
        }
        return true;
    }
    // Same rectangle and image 1 not moved: only the open state may need sending. Otherwise the
    // rectangle goes out, which leaves d's Win_Type as it was.
    if (sameRect(ew, dw) && !image1Moved) {
        if (dw.Win_Type == 0) {
            if (!writeNumber(TranslatedText(N_("Open")) + DeviceText(N_(" the image 2 of the %s")), P0::Window2Type,
                             1, After::Confirm))
                return false;
            dw.Win_Type = 1;
        } else {
            job.Advance(cost(2, 1));
        }
        return true;
    }
    if (!writeGeometry(job.StepText(N_("Modify the image 2 parameter of the %s")), ParamSubCode::WindowRect, ew.Win_W,
                       ew.Win_H, ew.Win_X, ew.Win_Y))
        return false;
    copyRect(ew, dw);
    return true;
}

bool Family0Writer::image2Source()
{
    // Skipped when a set lacks image 2, or when image 2 is closed in the edited set with the
    // overlay off. With the overlay on, the source is checked even for a closed image 2.
    if (!hasWindow(e, 1) || !hasWindow(d, 1) || (e.GetWindow_Paras(1).Win_Type != 1 && e.Graphic_Switch == 0)) {
        job.Advance(cost(3, 2));
        return true;
    }
    // The device may have changed image 2's source itself: ask first, and
    // let the reply carry the answer.
    const TJobText text = job.StepText(N_("Query %s signal source"));
    tag_KSMParameters read;
    job.AddressProcessor();
    // Reads one parameter starting at the source number; a failure ends the run as a read error.
    if (!ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), P0::Source, 1,
                        ActiveModelRange().Range_DSPRAMEnable, read, false, true))
        return failed(text + job.texts.Failed() + job.texts.NotCompleted(), seKSMReadErr);
    storeP0(read, d);
    mergeInto(r.reply, read);
    job.Send(text + job.texts.Success());
    job.Advance();
    const Word source = e.GetWindow_Paras(1).Win_Source;
    // The comparison uses the source just read, not the copy from the first read.
    if (source == d.GetWindow_Paras(1).Win_Source) {
        job.Advance(cost(2, 1));
        return true;
    }
    const TJobText setText = DeviceText(N_("Set the image 2 signal source of the %s to "))
                             + SourceNameText(SourceTypes0, source);
    if (!writeNumber(setText, P0::Source, source, After::Confirm))
        return false;
    d.GetWindow_Paras(1).Win_Source = source;
    return true;
}

bool Family0Writer::finish()
{
    // The reply is stamped with the request's type and address whether or not anything was
    // written.
    r.reply.KSM_Type = ctx.nksmtype;
    r.reply.Address_No = ctx.nAddress_No;
    r.reply.bRefreshEnable = false;
    // Uncounted writes, such as image 2 closes, lead here too; their patches are already in the
    // reply.
    if (!somethingWritten) {
        job.Complete();
        ctx.link.FSendResult = seOK;
        r.SendFinal(DeviceText(N_("Parameters consistent with the %s, please modify the parameters!")),
                    r.reply);
        return true;
    }
    const TJobText text = job.StepText(N_("Query %s parameters"));
    if (updateConfirmed) {
        // Six settle pauses run only when inputs were written, no crop read has cleared
        // inputWritten, and no bracket was used. Otherwise the six steps are advanced at once.
        if ((selected(1) || selected(2)) && inputWritten && !bracket) {
            // The device announces its new inputs before it answers reliably.
            for (int i = 0; i < 6; ++i) {
                PauseMs(ctx.link, std::uint32_t(std::max(0, LinkTiming(ctx.link).ParamSetInputSettleStep.load())));
                job.Advance();
            }
        } else {
            job.Advance(6);
        }
        tag_KSMParameters read;
        // Like the reset read, this passes userModes true. A good read replaces the reply and gets
        // the same type and address stamp.
        if (readInto(job.ProcessorAddress(), true, read)) {
            read.KSM_Type = ctx.nksmtype;
            read.Address_No = ctx.nAddress_No;
            r.reply = read;
            storeP0(read, d);
            reReadFailed = false;
            job.Send(text + job.texts.Success());
        } else {
            job.ReadFailed();
            reReadFailed = true;
        }
        job.Advance();
    } else {
        // Without a confirmed update nothing is read: 6 + 1 steps are advanced and the reply goes
        // out as patched and merged.
        job.Advance(7);
    }
    job.Complete();
    // A failed read ends with a read error and false although the writes went through. The failed
    // read may be this one, or the reset read when finish made no read of its own.
    if (reReadFailed) {
        // Written, but what the device holds now is not known.
        ctx.link.FSendResult = seKSMReadErr;
        job.Send(JoinSentences(ctx.szMessagestr + job.texts.Accomplish(),
                               text + job.texts.Failed() + job.texts.Reconnect()));
        return false;
    }
    ctx.link.FSendResult = seOK;
    // The reply goes out as it stands: the final read, or the first read with its patches and
    // merges.
    r.SendFinal(ctx.szMessagestr + job.texts.Success(), r.reply);
    return true;
}

} // namespace

// Base 5N+17 plus each selected group's budget: bits 3 and 7 with N 2 give 27 + 5 + 24 = 56.
std::uint32_t Family0StepTotal(Word nSpecialSign, int N)
{
    std::uint32_t total = std::uint32_t(5 * N + 17);
    for (int b = 3; b <= 14; ++b)
        if (nSpecialSign & bit(b))
            total += std::uint32_t(Family0Budgets[b].perPoll * N + Family0Budgets[b].steps);
    return total;
}

// Counts selected groups of bits 4 to 14, leaving bit 3 out. 0x0030 (bits 4 and 5) gives 2 and a
// bracket; 0x0018 (bits 3 and 4) gives 1 and none; 0xFFFF gives 11.
bool SetupParasUsesBracket(Word nSpecialSign)
{
    int groups = 0;
    for (int b = 4; b <= 14; ++b)
        groups += (nSpecialSign & bit(b)) != 0;
    return groups > 1;
}

// The writer lives only for this call; all state that outlasts it is in run.
bool SetupParasFamily0(TParamSetRun &run)
{
    Family0Writer writer(run);
    return writer.run();
}
