// The LED screen and image-window writes.

#include "jobs/job_screen_writes.h"

#include "jobs/job_ddc_pattern_clock.h"
#include "jobs/write_job_support.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "model/device_lookup.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"
#include "model/translation.h"

#include <algorithm>
#include <array>

using namespace writejob;

namespace {

// The window's open state is the only bit of its type word that is compared with the request or
// taken from it. The device keeps every other bit.
constexpr Word WindowOpenBit = 0x0800; // bit 11 of a window's type word

// Callers size their progress totals in units of this idle-poll count, and skip steps by the same
// amount, so the bar reaches its total whichever writes are left out.
std::uint32_t pollCount(const TCommunication &link)
{
    return std::uint32_t(LinkTiming(link).IdlePollCount.load());
}

// The staged set, or a failure when the request came without one.
const TKSM_para *stagedSet(TJobSteps &job)
{
    // failPlain reports the failure. The null pointer returned below is how the caller learns it
    // must stop.
    if (job.ctx.ZRA_Paras == nullptr)
        failPlain(job);
    return job.ctx.ZRA_Paras.get();
}

// A scratch set shaped to the model, filled with what the device reported.
TKSM_para decodeInto(const tag_KSMParameters &read, int protocol)
{
    // Shaping first gives every field the model's default, so a parameter the device did not
    // report, or a failed read with no entries, leaves that default in place.
    TKSM_para scratch;
    ShapeParaToModel(ActiveModelRange(), scratch);
    for (const tag_KSMonePara &p : read.Para) {
        // Family 3 numbers its parameters differently from families 1 and 2, so its entries need
        // the P3 mapping.
        if (protocol == 3)
            SetParamByNumberP3(ActiveModelRange(), p.ord, p.data, scratch);
        else
            SetParamByNumber(ActiveModelRange(), p.ord, p.data, scratch);
    }
    return scratch;
}

// ---- LED screen --------------------------------------------------------------

// X, Y, W, H of the four outputs.
std::array<Word, 16> outputs(const TKSM_para &p)
{
    // The order is four words per output (X, Y, W, H). Comparing a prefix of 4 × outputCount words
    // and indexing 4 × o + k both rely on it.
    return {p.Out1_X, p.Out1_Y, p.Out1_W, p.Out1_H, p.Out2_X, p.Out2_Y, p.Out2_W, p.Out2_H,
            p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H, p.Out4_X, p.Out4_Y, p.Out4_W, p.Out4_H};
}

// outputCount: how many outputs take part (family 3 sends only the model's).
bool sameLayout(const TKSM_para &device, const TKSM_para &wanted, bool splice, bool withFreq, int outputCount)
{
    // The size is always compared and the frequency only when asked. DeviceMode and the outputs
    // count only in splice mode: with outputCount 2, just the first eight words are compared.
    if (device.LED_W != wanted.LED_W || device.LED_H != wanted.LED_H)
        return false;
    if (withFreq && device.LED_Freq != wanted.LED_Freq)
        return false;
    if (!splice)
        return true;
    const std::array<Word, 16> have = outputs(device);
    const std::array<Word, 16> want = outputs(wanted);
    return device.DeviceMode == wanted.DeviceMode
           && std::equal(have.begin(), have.begin() + 4 * outputCount, want.begin());
}

// Family 3: the numbers of the layout that differ (all of them when the read
// failed), in the order the device takes them.
TAnsiCharArray layoutListP3(const TKSM_para &device, const TKSM_para &wanted, bool readOk, bool splice,
                            tag_KSMParameters &record)
{
    TAnsiCharArray list;
    // A number is sent only when GetParamSendValue yields a value. It then goes to both the list
    // and the record, so the record matches what was sent.
    const auto add = [&](Word number) {
        Word value = 0;
        if (GetParamSendValue(ParamFamily::P3, number, wanted, value)) {
            appendEntry(list, number, value);
            AddParam(number, value, record);
        }
    };
    const bool outFreq = ActiveModelRange().Enable_OutFreq;
    // In splice mode number 100 is always sent, even when unchanged.
    if (splice)
        add(100);
    if (!readOk || device.LED_W != wanted.LED_W)
        add(101);
    if (!readOk || device.LED_H != wanted.LED_H)
        add(102);
    if (outFreq && (!readOk || device.LED_Freq != wanted.LED_Freq))
        add(107);
    if (splice) {
        const std::array<Word, 16> have = outputs(device);
        const std::array<Word, 16> want = outputs(wanted);
        // Each output's four words have consecutive numbers from its first: output 2's height is
        // 109 + 3 = 112.
        const Word firstNumber[4] = {103, 109, 115, 121};
        // The array holds four outputs, so a larger model count is capped at 4. A count of 0 or
        // less sends no output at all.
        const int outCount = std::min<int>(4, ActiveModelRange().Range_LED_OutCount);
        for (int o = 0; o < outCount; ++o)
            for (int k = 0; k < 4; ++k)
                if (!readOk || have[std::size_t(4 * o + k)] != want[std::size_t(4 * o + k)])
                    add(Word(firstNumber[o] + k));
    }
    return list;
}

} // namespace

bool JobLEDscreen(TJobContext &ctx)
{
    const std::uint32_t C = pollCount(ctx.link);
    // The total is three poll-sized stretches plus three single steps, matching the read, the
    // write and the read-back advances below.
    TJobSteps job(ctx, 3 * C + 3);
    if (!openJob(job))
        return false;
    const int protocol = modelProtocol(ctx.nksmtype);
    // An apply-all request ends as a write that was not made. This is checked before the family,
    // so even family 0 takes this path.
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();
    // Family 0 has no layout write. The job ends as a success without touching the device.
    if (protocol == 0) {
        ctx.link.FSendResult = seOK;
        return true;
    }
    const TKSM_para *wanted = stagedSet(job);
    if (!wanted)
        return false;

    const bool splice = ActiveModelRange().Range_Splic_Mode != 0;
    const bool fromRam = ActiveModelRange().Range_DSPRAMEnable;
    tag_KSMParameters read;
    bool readOk = false;
    job.AddressProcessor();
    // Family 3 reads one range of the layout (27 numbers from 100 in splice mode, 8 from 101
    // otherwise). Families 1 and 2 read the whole set for splice, or the range starting at 1
    // otherwise.
    if (protocol == 3)
        readOk = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), splice ? 100 : 101,
                                splice ? 27 : 8, fromRam, read, false, true);
    else if (splice)
        readOk = ReadDeviceParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), protocol, fromRam,
                                  read, 1, false, true);
    else
        readOk = ReadParamRange(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), 1, 2, fromRam, read,
                                false, true);
    // The step counts whether or not the read worked. A failed read only makes every value count
    // as different below.
    job.Advance();
    const TKSM_para device = decodeInto(read, protocol);
    const bool withFreq = protocol == 3 && ActiveModelRange().Enable_OutFreq;
    // Family 3 compares only the model's outputs, kept between 0 and 4. The other families always
    // compare all four.
    const int outputCount = protocol == 3 ? std::clamp<int>(ActiveModelRange().Range_LED_OutCount, 0, 4) : 4;
    // When nothing differs, no write is made and the job ends with the values read.
    if (readOk && sameLayout(device, *wanted, splice, withFreq, outputCount))
        return succeedUnchanged(job, read);

    if (!pollIdle(job, ctx.szMessagestr))
        return false;
    // Family 3 sends only the differing numbers as one list. The other families send the whole
    // layout in one command.
    if (protocol == 3) {
        tag_KSMParameters record;
        const TAnsiCharArray list = layoutListP3(device, *wanted, readOk, splice, record);
        Byte status = 0;
        tag_KSMParameters echo;
        if (!SetParamList(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                          ParamSubCode::Write, 0, true, true, list, status, echo))
            return failWrite(job, ctx.szMessagestr);
    } else if (!SetLedLayout(ctx.link, ctx.frame, job.ProcessorAddress(), ctx.status, ctx.hdl, ctx.szMessagestr,
                             ParamSubCode::LedLayout, *wanted)) {
        return failWrite(job, ctx.szMessagestr);
    }
    job.Advance();
    job.Send(ctx.szMessagestr + job.texts.Accomplish());

    // The device re-plans its outputs; read back what it settled on.
    const TJobText query = DeviceText(N_("Query %s parameters"));
    pollUpdateDone(job, query, 2);
    tag_KSMParameters after;
    // A failed read-back does not fail the job. It only means no parameters message is sent before
    // the success text.
    if (ReadDeviceParams(ctx.link, ctx.frame, ctx.status, ctx.hdl, job.ProcessorAddress(), protocol, fromRam, after, 1,
                         false, true))
        sendParameters(job, after);
    job.Complete();
    ctx.link.FSendResult = seOK;
    job.Send(SuccessText(ctx.szMessagestr));
    return true;
}

// ---- image windows -----------------------------------------------------------

namespace {

// Holds references to the job's context, its steps and the staged set, so it must not outlive the
// job that JobWindowparas runs it in.
class WindowWrite
{
public:
    WindowWrite(TJobSteps &job, const TKSM_para &wanted) : m_ctx(job.ctx), m_job(job), m_wanted(wanted)
    {
    }

    bool families12(int w);
    bool families12All();
    bool family3(int w);

private:
    bool same(const TKSM_para &device, int w) const;
    Word typeWord(const TKSM_para &device, bool readOk, int w) const;
    bool selectWindow(const TJobText &text, Word window);
    // Steps 3 to 5 for one window; false when the job ends.
    bool writeWindow(int w, const TKSM_para &device, bool readOk, const TJobText &text, tag_KSMParameters &record);

    TJobContext &m_ctx;
    TJobSteps &m_job;
    const TKSM_para &m_wanted;
};

bool WindowWrite::same(const TKSM_para &device, int w) const
{
    // A window the device did not report counts as different, so it is always written.
    if (w >= device.Window_ParaCount())
        return false;
    const TKSM_para_Window &have = device.GetWindow_Paras(w);
    const TKSM_para_Window &want = m_wanted.GetWindow_Paras(w);
    return (have.Win_Type & WindowOpenBit) == (want.Win_Type & WindowOpenBit) && have.Win_W == want.Win_W
           && have.Win_H == want.Win_H && have.Win_X == want.Win_X && have.Win_Y == want.Win_Y;
}

// The device's own type word with only the open bit taken from the request,
// so that the window's other state bits stay as the device keeps them.
Word WindowWrite::typeWord(const TKSM_para &device, bool readOk, int w) const
{
    // When the device's word is unknown, the request's whole word is sent. Otherwise only bit 11
    // changes: device 0x0005 with wanted 0x0800 gives 0x0805.
    const Word want = m_wanted.GetWindow_Paras(w).Win_Type;
    if (!readOk || w >= device.Window_ParaCount())
        return want;
    const Word have = device.GetWindow_Paras(w).Win_Type;
    return static_cast<Word>((have & ~WindowOpenBit) | (want & WindowOpenBit));
}

bool WindowWrite::selectWindow(const TJobText &text, Word window)
{
    if (!pollIdle(m_job, text))
        return false;
    // A failed selection ends the job through failPlain, and the false returned stops the caller.
    if (!SetParam(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, text, ParamSubCode::Write,
                  SelectWindowParam, window))
        return failPlain(m_job);
    return true;
}

bool WindowWrite::writeWindow(int w, const TKSM_para &device, bool readOk, const TJobText &text,
                              tag_KSMParameters &record)
{
    // Each of the three steps below is either performed or skipped with Advance(C), so the
    // progress total holds either way.
    const std::uint32_t C = pollCount(m_ctx.link);
    const TKSM_para_Window &want = m_wanted.GetWindow_Paras(w);
    const bool haveWindow = readOk && w < device.Window_ParaCount();
    // Models with window cropping get no window selection before the write. Its steps are advanced
    // instead.
    if (!ActiveModelRange().Range_WinCropEnable) {
        if (!selectWindow(text, Word(w)))
            return false;
    } else {
        m_job.Advance(C);
    }

    const Word type = typeWord(device, readOk, w);
    // The type word is written only when the device's window is unknown or its open bit differs
    // from the request.
    if (!haveWindow || (device.GetWindow_Paras(w).Win_Type & WindowOpenBit) != (want.Win_Type & WindowOpenBit)) {
        if (!pollIdle(m_job, text))
            return false;
        if (!SetParam(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, text,
                      ParamSubCode::Write, Byte(WindowParamNumbers[std::size_t(w)][WinCol_Type]), type))
            return failPlain(m_job);
    } else {
        m_job.Advance(C);
    }

    const TKSM_para_Window *have = haveWindow ? &device.GetWindow_Paras(w) : nullptr;
    // The rectangle goes out in one command when any of W, H, X or Y differs, or when the device's
    // window is unknown.
    if (!have || have->Win_W != want.Win_W || have->Win_H != want.Win_H || have->Win_X != want.Win_X
        || have->Win_Y != want.Win_Y) {
        if (!pollIdle(m_job, text))
            return false;
        if (!SetWindowRect(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, text,
                           ParamSubCode::WindowRect, Byte(w), want.Win_W, want.Win_H, want.Win_X, want.Win_Y))
            return failPlain(m_job);
    } else {
        m_job.Advance(C);
    }

    // All five values enter the record, changed or not, so the hand-over sees the whole window as
    // the device should now hold it.
    const auto &row = WindowParamNumbers[std::size_t(w)];
    AddParam(row[WinCol_Type], type, record);
    AddParam(row[WinCol_W], want.Win_W, record);
    AddParam(row[WinCol_H], want.Win_H, record);
    AddParam(row[WinCol_X], want.Win_X, record);
    AddParam(row[WinCol_Y], want.Win_Y, record);
    return true;
}

bool WindowWrite::families12(int w)
{
    if (!pollIdleOrHandOver(m_job))
        return false;
    tag_KSMParameters read;
    // Reads the window's six numbers starting at its type number. These are decoded with family 1
    // numbering for both families 1 and 2.
    const bool readOk = ReadParamRange(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(),
                                       WindowParamNumbers[std::size_t(w)][WinCol_Type], 6,
                                       ActiveModelRange().Range_DSPRAMEnable, read, false, true);
    m_job.Advance();
    const TKSM_para device = decodeInto(read, 1);
    if (readOk && same(device, w))
        return succeedUnchanged(m_job, read);

    tag_KSMParameters record;
    if (!writeWindow(w, device, readOk, m_ctx.szMessagestr, record))
        return false;
    // Only a window other than the wanted selection needs Select_Window written back. Otherwise
    // that step is advanced.
    if (Word(w) != m_wanted.Select_Window) {
        if (!selectWindow(m_ctx.szMessagestr, m_wanted.Select_Window))
            return false;
    } else {
        m_job.Advance(pollCount(m_ctx.link));
    }
    return handOverAfterWrite(m_job, record);
}

bool WindowWrite::families12All()
{
    static const char *const stepTexts[4] = {
        N_("Modify the image 1 parameter of the %s"), N_("Modify the image 2 parameter of the %s"),
        N_("Modify the image 3 parameter of the %s"), N_("Modify the image 4 parameter of the %s")};
    // Capping at ParamWindowCount keeps the WindowParamNumbers rows and the step texts within
    // range.
    const int n = std::min<int>(m_wanted.Window_ParaCount(), int(ParamWindowCount));
    if (!pollIdleOrHandOver(m_job))
        return false;
    tag_KSMParameters read;
    // One read covers every window: six numbers per window, starting at window 0's type number.
    const bool readOk = ReadParamRange(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(),
                                       WindowParamNumbers[0][WinCol_Type], 6 * n,
                                       ActiveModelRange().Range_DSPRAMEnable, read, false, true);
    m_job.Advance();
    const TKSM_para device = decodeInto(read, 1);

    tag_KSMParameters record;
    bool wrote = false;
    for (int w = 0; w < n; ++w) {
        if (readOk && same(device, w)) {
            // An unchanged window skips all three of writeWindow's steps, each counted as a poll
            // plus one.
            m_job.Advance(3 * (pollCount(m_ctx.link) + 1));
            continue;
        }
        if (!writeWindow(w, device, readOk, DeviceText(stepTexts[w]), record))
            return false;
        wrote = true;
    }
    // When no window differed, the job ends with the values read and no selection is written.
    if (!wrote)
        return succeedUnchanged(m_job, read);
    // After any write here, the set's selection is always written back, whichever window was
    // touched last.
    if (!selectWindow(m_ctx.szMessagestr, m_wanted.Select_Window))
        return false;
    return handOverAfterWrite(m_job, record);
}

bool WindowWrite::family3(int w)
{
    // A negative index, set by JobWindowparas for AllWindows, means every window of the set.
    const bool all = w < 0;
    const int n = std::min<int>(m_wanted.Window_ParaCount(), int(ParamWindowCount));
    if (!pollIdleOrHandOver(m_job))
        return false;
    tag_KSMParameters read;
    const bool readOk = ReadParamRange(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(),
                                       all ? WindowParamNumbersP3[0][WinCol_Type]
                                           : WindowParamNumbersP3[std::size_t(w)][WinCol_Type],
                                       all ? 8 * n : 6, ActiveModelRange().Range_DSPRAMEnable, read, false, true);
    m_job.Advance();
    const TKSM_para device = decodeInto(read, 3);

    TAnsiCharArray list;
    tag_KSMParameters record;
    for (int k = all ? 0 : w; k < (all ? n : w + 1); ++k) {
        const auto &row = WindowParamNumbersP3[std::size_t(k)];
        const TKSM_para_Window &want = m_wanted.GetWindow_Paras(k);
        const bool haveWindow = readOk && k < device.Window_ParaCount();
        const TKSM_para_Window *have = haveWindow ? &device.GetWindow_Paras(k) : nullptr;
        // With no readable device window, every value is sent. Otherwise only the ones that
        // differ.
        const auto add = [&](Word number, Word value, bool differs) {
            if (!have || differs) {
                appendEntry(list, number, value);
                AddParam(number, value, record);
            }
        };
        add(row[WinCol_Type], typeWord(device, readOk, k),
            have && (have->Win_Type & WindowOpenBit) != (want.Win_Type & WindowOpenBit));
        add(row[WinCol_W], want.Win_W, have && have->Win_W != want.Win_W);
        add(row[WinCol_H], want.Win_H, have && have->Win_H != want.Win_H);
        add(row[WinCol_X], want.Win_X, have && have->Win_X != want.Win_X);
        add(row[WinCol_Y], want.Win_Y, have && have->Win_Y != want.Win_Y);
    }
    // An empty list means every window matched, so nothing is written.
    if (list.empty())
        return succeedUnchanged(m_job, read);
    if (!pollIdle(m_job, m_ctx.szMessagestr))
        return false;
    Byte status = 0;
    tag_KSMParameters echo;
    // All differing values go out in one list command after a single idle poll.
    if (!SetParamList(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, m_ctx.szMessagestr,
                      ParamSubCode::Write, 0, true, true, list, status, echo))
        return failWrite(m_job, m_ctx.szMessagestr);
    return handOverAfterWrite(m_job, record);
}

} // namespace

bool JobWindowparas(TJobContext &ctx)
{
    const std::uint32_t C = pollCount(ctx.link);
    const int protocol = modelProtocol(ctx.nksmtype);
    const bool all = ctx.nSpecialSign == AllWindows;
    // Without a staged set the count is taken as 1. stagedSet then fails the job anyway.
    const std::uint32_t n = ctx.ZRA_Paras ? std::uint32_t(ctx.ZRA_Paras->Window_ParaCount()) : 1;
    const bool crop = ActiveModelRange().Range_WinCropEnable;
    std::uint32_t total = 0;
    // Worked totals with C = 2: family 3 gives 7. All four windows give 31, or 43 with cropping. A
    // single window gives 16, or 13 with cropping.
    if (protocol == 3)
        total = 2 * C + 3;
    else if (all)
        total = (crop ? 3 * n + 2 : 2 * n + 2) * (C + 1) + 1;
    else
        total = crop ? 4 * C + 5 : 5 * C + 6;
    TJobSteps job(ctx, total);
    if (!openJob(job))
        return false;
    if (ctx.bApplyAll)
        return job.EndWriteForApplyAll();
    const TKSM_para *wanted = stagedSet(job);
    if (!wanted)
        return false;
    // Only families 1, 2 and 3 have window writes.
    if (protocol != 1 && protocol != 2 && protocol != 3)
        return job.FailNotSupported();
    const int w = all ? -1 : int(ctx.nSpecialSign);
    // A single window's index must be within both the staged set and the parameter tables before
    // any row is indexed with it.
    if (!all && (w >= wanted->Window_ParaCount() || w >= int(ParamWindowCount)))
        return failPlain(job);

    WindowWrite write(job, *wanted);
    if (protocol == 3)
        return write.family3(w);
    return all ? write.families12All() : write.families12(w);
}
