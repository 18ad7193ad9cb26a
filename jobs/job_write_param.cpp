/*
 * Writes one device parameter and tells the window what changed. WriteParamSteps picks the
 * optional steps for each protocol family and parameter number, and MergeParamValue,
 * MergeNeedsCurrent and WriteParamRun::userModeStep decide how the requested value combines with
 * the device's current word. WriteParamRun::run polls the device until idle. It then compares
 * first (families 1 to 3) or reads everything and applies the interlocks (family 0), sends the
 * value with write(), and finally reports the value, reads it back, or hands a read-back request
 * to the window. m_written and m_reported start as the requested value and change only on the
 * compare path. RegisterWriteJobs binds this routine and the other write jobs to their kinds on
 * the communication thread.
 */
#include "jobs/job_write_param.h"

#include "jobs/job_ddc_pattern_clock.h"
#include "jobs/job_screen_writes.h"
#include "jobs/write_job_support.h"
#include "link/cmd_identity.h"
#include "link/cmd_params.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/param_reading.h"
#include "link/prompt_service.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/timing.h"
#include "model/job_view.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/param_numbering.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <algorithm>
#include <initializer_list>

using namespace writejob;

namespace {

// The question before an image or the graphic overlay opens while the crop
// is on, or the crop while one of them is open.
constexpr const char *TurnOffFirstQuestion =
    N_("Before opening the %s, need to turn off the %s first, whether or not to continue?");

// Compares as int, so the Word is widened before the search; an empty list gives false.
bool inList(Word number, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), int(number)) != list.end();
}

// Both ends are inclusive: inRange(57, 57, 60) and inRange(60, 57, 60) are both true.
bool inRange(Word number, int first, int last)
{
    return number >= first && number <= last;
}

// Callers keep sign within the word's bits. mergeBit checks sign > 15 first, and userModeStep
// shifts only n + 8 with n at most 7, so the shifts it makes stay from 8 to 15.
constexpr Word bitOf(Word sign)
{
    return static_cast<Word>(1u << sign);
}

// The bit-field rule: refuse when bit sign agrees, else write the current
// word with that bit taken from the value. A sign past the word's bits has
// no bit to merge, so it falls to the plain rule.
TParamMerge mergeBit(Word sign, Word current, Word value)
{
    TParamMerge m;
    if (sign > 15) {
        m.refuse = current == value;
        m.written = m.reported = value;
        return m;
    }
    // Example: sign 3, current 0x0005, value 0x0008 gives bit 0x0008. The bit is 0 in current and
    // set in value, so the write is not refused and the word written is 0x0005 | 0x0008 = 0x000D.
    const Word bit = bitOf(sign);
    m.refuse = (current & bit) == (value & bit);
    m.written = m.reported = static_cast<Word>((current & ~bit) | (value & bit));
    return m;
}

} // namespace

// Builds five step templates and returns the first whose number test matches. Numbers in no list,
// and any protocol outside 0 to 3, only get their written value reported.
TWriteParamSteps WriteParamSteps(int protocol, Word number)
{
    TWriteParamSteps none;
    TWriteParamSteps reportOnly;
    reportOnly.report = true;
    TWriteParamSteps readBack;
    readBack.readBack = readBack.report = true;
    TWriteParamSteps request;
    request.readBackRequest = request.report = true;
    // compared is a copy of request, so a compared number also hands over a read-back request and
    // reports.
    TWriteParamSteps compared = request;
    compared.compare = true;

    switch (protocol) {
    // Family 0 never compares. Number 43 only reads everything, and 18, 23 and 33 read everything
    // and also hand over a request; these are the numbers interlock() checks.
    case 0: {
        if (inList(number, {45, 50}))
            return none;
        if (number == 43) {
            TWriteParamSteps s;
            s.readAll = true;
            return s;
        }
        if (number == 51)
            return readBack;
        if (inList(number, {13, 29, 34, 53}))
            return request;
        if (inList(number, {18, 23, 33})) {
            TWriteParamSteps s = request;
            s.readAll = true;
            return s;
        }
        return reportOnly;
    }
    case 1:
    case 2:
        if (inList(number, {66, 69, 168}))
            return none;
        if (inList(number, {65, 72}))
            return readBack;
        if (inList(number, {5, 14, 20, 26, 32, 38, 62, 63, 64, 67, 68, 73, 89}) || inRange(number, 57, 60))
            return request;
        if (inList(number, {18, 19, 25, 31, 37, 47, 48, 53, 54, 61, 169}))
            return compared;
        return reportOnly;
    case 3:
        if (inList(number, {3, 68, 70}) || inRange(number, 73, 75))
            return none;
        if (inList(number, {64, 65}))
            return readBack;
        if (inList(number, {21, 29, 37, 45, 60, 61, 62, 63, 66, 71, 72, 93, 100}) || inRange(number, 55, 58))
            return request;
        if (inList(number, {4, 5, 20, 28, 36, 44, 54, 59, 67, 127, 132, 133, 138}))
            return compared;
        return reportOnly;
    default:
        return reportOnly;
    }
}

// Numbers 18 and 54 are also in the compared lists of their families, so compareStep reaches
// userModeStep for them.
bool IsUserModeNumber(int protocol, Word number)
{
    return ((protocol == 1 || protocol == 2) && number == 18) || (protocol == 3 && number == 54);
}

TParamMerge MergeParamValue(int protocol, Word number, Word sign, Word current, Word value)
{
    const bool p12 = protocol == 1 || protocol == 2;
    const bool p3 = protocol == 3;
    TParamMerge m;
    // Every branch that does not set these keeps the requested value for both the write and the
    // report, and refuse stays false.
    m.written = m.reported = value;

    // With sign 1 only the low nibble comes from value. Example: current 0x1234, value 0x0007
    // gives 0x1237, refused only when both low nibbles are equal. Signs 8 and 11 merge one bit;
    // any other sign writes value whole and is never refused.
    if ((p12 && inList(number, {19, 25, 31, 37})) || (p3 && inList(number, {20, 28, 36, 44}))) {
        if (sign == 1) {
            m.refuse = (current & 0x0F) == (value & 0x0F);
            m.written = m.reported = static_cast<Word>((current & ~0x0F) | (value & 0x0F));
            return m;
        }
        if (sign == 8 || sign == 11)
            return mergeBit(sign, current, value);
        return m; // written unchanged, never refused
    }
    // Every sign goes through mergeBit here; a sign above 15 refuses only when the whole words are
    // equal.
    if ((p12 && inList(number, {47, 48, 53, 54, 61, 169})) || (p3 && inList(number, {4, 5, 59, 127, 132, 133, 138})))
        return mergeBit(sign, current, value);
    // Bits 3 and 4 come from value and bits 5 to 15 from current, and bits 0 to 2 end up clear.
    // The masks do not overlap, so + acts as OR. Example: current 0xE00F, value 0x0010 gives
    // 0x0010 + 0xE000 = 0xE010.
    if (p3 && number == 67 && sign == 1) {
        m.refuse = (current & 0x18) == (value & 0x18);
        m.written = m.reported = static_cast<Word>((value & 0x18) + (current & 0xFFE0));
        return m;
    }
    // Both branches keep current's bits 3, 4 and 13 to 15 and take bits 5 to 12 from value. When
    // those bits match and bits 13 to 14 read 01, the low bits become 3 and the prefix is Pause.
    // Otherwise value's bits 0 to 2 go out and the prefix is Play. This case is never refused.
    if (p3 && number == 67 && sign == 5) {
        const bool playing = ((current >> 13) & 0x03) == 0x01;
        if ((value & 0x1FE0) == (current & 0x1FE0) && playing) {
            m.prefix = TranslatedText(N_("Pause")) + TJobText(QStringLiteral(" "));
            m.written = static_cast<Word>(((value & 0x1FE0) | 3) + (current & 0xE018));
        } else {
            m.prefix = TranslatedText(N_("Play")) + TJobText(QStringLiteral(" "));
            m.written = static_cast<Word>((value & 0x1FE7) + (current & 0xE018));
        }
        m.reported = m.written;
        return m;
    }
    // The plain rule: refused only when the whole words are equal.
    m.refuse = current == value;
    return m;
}

// True exactly where MergeParamValue or userModeStep builds the word from current. For the
// user-mode word that is save (1) and clear (2); a load (0) writes the mode number alone.
bool MergeNeedsCurrent(int protocol, Word number, Word sign)
{
    const bool p12 = protocol == 1 || protocol == 2;
    const bool p3 = protocol == 3;
    if (IsUserModeNumber(protocol, number))
        return sign == 1 || sign == 2;
    if ((p12 && inList(number, {19, 25, 31, 37})) || (p3 && inList(number, {20, 28, 36, 44})))
        return sign == 1 || sign == 8 || sign == 11;
    // Signs above 15 fall to mergeBit's whole-word rule, so they need no current value.
    if ((p12 && inList(number, {47, 48, 53, 54, 61, 169})) || (p3 && inList(number, {4, 5, 59, 127, 132, 133, 138})))
        return sign <= 15;
    return p3 && number == 67 && (sign == 1 || sign == 5);
}

namespace {

// One run of the job: its request, the family, the steps that apply and the
// value on its way to the device.
class WriteParamRun
{
public:
    // The progress total follows the link's idle poll count: with a count of 10 the job has 44
    // steps.
    explicit WriteParamRun(TJobContext &ctx)
        : m_ctx(ctx), m_job(ctx, std::uint32_t(4 * LinkTiming(ctx.link).IdlePollCount.load() + 4))
    {
    }
    bool run();

private:
    enum class Outcome { Write, Done, Failed, Refuse };

    // Reads the count from the link timing on each call, not once per run.
    int C() const { return LinkTiming(m_ctx.link).IdlePollCount.load(); }
    bool pollIdle(const TJobText &text);
    bool pollUpdateDone(const TJobText &text);
    Outcome refuse(const tag_KSMParameters &read);
    Outcome compareStep();
    Outcome userModeStep(Word current);
    Outcome readAllStep();
    Outcome interlock(const TKSM_para &para, const tag_KSMParameters &read);
    Outcome closeFirst(Byte number, const char *closePattern, const char *openName, const char *closeName);
    bool askTurnOff(const char *openName, const char *closeName) const;
    TJobText turnOffFirst(const char *closeName, const char *openName) const;
    bool write();

    TJobContext &m_ctx;
    TJobSteps m_job;
    int m_protocol = 1;
    TWriteParamSteps m_steps;
    Byte m_number = 0;
    Word m_value = 0;    // requested
    Word m_written = 0;  // sent
    Word m_reported = 0; // told to the window
    TJobText m_prefix;   // a play or pause word before the request text

    // The request text with its prefix, made when shown: every text of the
    // job, the read-back's it hands over included, keeps the play or pause
    // word.
    TJobText message() const { return m_prefix + m_ctx.szMessagestr; }
};

// Waits for the idle ready bit at the normal interval. pollUpdateDone waits for the update-done
// bit at the special interval, and both count on the same job progress.
bool WriteParamRun::pollIdle(const TJobText &text)
{
    return PollDeviceReady(m_ctx.link, m_ctx.frame, text, m_ctx.status, m_ctx.hdl, m_job.Total(),
                           m_job.DoneCounter(), m_ctx.nAddress_No, C(), LinkTiming(m_ctx.link).IdlePollInterval.load(),
                           ReadyBitIdle);
}

bool WriteParamRun::pollUpdateDone(const TJobText &text)
{
    return PollDeviceReady(m_ctx.link, m_ctx.frame, text, m_ctx.status, m_ctx.hdl, m_job.Total(),
                           m_job.DoneCounter(), m_ctx.nAddress_No, C(),
                           LinkTiming(m_ctx.link).IdlePollIntervalSpecial.load(), ReadyBitUpdateDone);
}

// Sends the device's own values back to the window and ends the job as Done, so run() returns true
// without writing.
WriteParamRun::Outcome WriteParamRun::refuse(const tag_KSMParameters &read)
{
    sendParameters(m_job, read);
    m_job.Complete();
    m_job.Send(DeviceText(N_("Parameters consistent with the %s, please modify the parameters!")));
    return Outcome::Done;
}

// Reads only the requested number (count 1) from the processor.
WriteParamRun::Outcome WriteParamRun::compareStep()
{
    tag_KSMParameters read;
    m_job.AddressProcessor();
    if (!ReadParamRange(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(), m_number, 1,
                        ActiveModelRange().Range_DSPRAMEnable, read, false, true)) {
        // The read failed. A merged word cannot be built without the current value, so the job
        // fails for such numbers.
        if (MergeNeedsCurrent(m_protocol, m_number, m_ctx.nSpecialSign)) {
            // The requested value is only part of the word; sent as it is it
            // would wipe the rest (or turn a mode save into a mode load).
            m_job.Complete();
            m_job.Fail(seKSMReadErr, message() + m_job.texts.Failed() + m_job.texts.NotCompleted());
            return Outcome::Failed;
        }
        // Nothing to compare with: the value goes out as requested.
        m_job.Advance(2 * C() + 1);
        return Outcome::Write;
    }
    m_job.Advance();
    // If the reply lacks the number, current stays 0 and the merge uses that.
    Word current = 0;
    for (const tag_KSMonePara &p : read.Para)
        if (p.ord == m_number) {
            current = p.data;
            break;
        }
    // User modes bypass MergeParamValue. userModeStep has no read values, so its Refuse is turned
    // into refuse(read) here.
    if (IsUserModeNumber(m_protocol, m_number)) {
        const Outcome o = userModeStep(current);
        return o == Outcome::Refuse ? refuse(read) : o;
    }
    const TParamMerge merge = MergeParamValue(m_protocol, m_number, m_ctx.nSpecialSign, current, m_value);
    if (merge.refuse)
        return refuse(read);
    m_written = merge.written;
    m_reported = merge.reported;
    m_prefix = merge.prefix;
    return Outcome::Write;
}

// User modes: the low byte is the current mode, bit 8 + n says mode n holds
// parameters. Ends the job (Done) when the operator cancels or there is
// nothing to do.
WriteParamRun::Outcome WriteParamRun::userModeStep(Word current)
{
    const Word sign = m_ctx.nSpecialSign;
    const Word n = m_value;
    // Modes are shown counted from 1: mode 0 appears as user mode 1.
    const int shown = int(n) + 1;
    const auto done = [&](const TJobText &text) {
        m_job.Complete();
        m_job.Send(text);
        return Outcome::Done;
    };
    const auto ask = [&](const char *pattern) {
        return ShowPrompt(m_ctx.hdl, Format(_(pattern), {shown}), _("Prompt"), PromptIcon::Question,
                          PromptButtons::OkCancel)
               == PromptAnswer::Ok;
    };
    // Save and clear name a mode by its flag bit; only modes 0 to 7 have one
    // in this word, so a higher mode never counts as holding parameters.
    if (sign == 1 || sign == 2) {
        // Example: n = 2 gives bit 1 << 10 = 0x0400; n = 9 gives no bit.
        const Word bit = n <= 7 ? bitOf(static_cast<Word>(n + 8)) : Word(0);
        const bool stored = (current & bit) != 0;
        if (sign == 1) {
            // Without a flag the save word would name no mode: the device
            // would save nothing and the job would report a save.
            if (bit == 0) {
                m_job.FailNotSupported();
                return Outcome::Failed;
            }
            if (stored && !ask(N_("User mode %d has parameters, whether or not covered?")))
                return done(FormatText(N_("User mode %d has parameters!"), shown));
            // Example: save of n = 2 on current 0x0103 writes 0x04FF and reports 0x0100 | 0x0400 |
            // 2 = 0x0502.
            m_written = static_cast<Word>(0x00FF | bit);
            m_reported = static_cast<Word>((current & 0xFF00) | bit | n);
            return Outcome::Write;
        }
        if (!stored)
            return done(FormatText(N_("No parameters in user mode %d!"), shown));
        if (!ask(N_("Whether to clear parameters in user mode %d?")))
            return done(FormatText(N_("Cancel clearing parameters in user mode %d!"), shown));
        // Example: clear of n = 2 writes 0xFBFF. Current 0x0502 has mode 2 as its low byte, so
        // that byte becomes 8, giving 0x0508, and dropping the flag reports 0x0108.
        m_written = static_cast<Word>(0xFFFF & ~bit);
        Word reported = current;
        if ((reported & 0xFF) == n)
            reported = static_cast<Word>((reported & 0xFF00) | 8);
        m_reported = static_cast<Word>(reported & ~bit);
        return Outcome::Write;
    }
    // A load is refused when the mode is already current. Modes 0 to 7 must hold parameters;
    // higher modes load without a check.
    if (sign == 0) {
        if ((current & 0xFF) == (n & 0xFF))
            return Outcome::Refuse;
        if (n < 8 && (current & bitOf(static_cast<Word>(n + 8))) == 0)
            return done(FormatText(N_("No parameters in user mode %d!"), shown));
        m_written = n;
        m_reported = static_cast<Word>((current & 0xFF00) | (n & 0xFF));
        return Outcome::Write;
    }
    // Any other sign uses the plain whole-word comparison.
    return current == m_value ? Outcome::Refuse : Outcome::Write;
}

WriteParamRun::Outcome WriteParamRun::readAllStep()
{
    tag_KSMParameters read;
    m_job.AddressProcessor();
    // If the full read fails, the write goes ahead with no interlock checks and no progress
    // advance.
    if (!ReadDeviceParams(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(), 0, false, read,
                          ActiveModelRange().Range_WinCount, false, true))
        return Outcome::Write;
    m_job.Advance();
    TKSM_para para;
    // The parameter set is shaped to the active model before each read number is set into it.
    ShapeParaToModel(ActiveModelRange(), para);
    for (const tag_KSMonePara &p : read.Para)
        SetParamByNumberP0(ActiveModelRange(), p.ord, p.data, para);
    return interlock(para, read);
}

// Family 0 cannot show the graphic overlay or image 2 together with the crop,
// and shows no test pattern without a signal on image 1.
WriteParamRun::Outcome WriteParamRun::interlock(const TKSM_para &para, const tag_KSMParameters &read)
{
    // Checked first, so window 1 is only read when it exists.
    const bool twoWindows = para.Window_ParaCount() > 1;
    const bool switchOn = m_value == 1;
    const char *cropName = N_("Image crop");

    // Number 33 (graphic overlay), or 18 (image 2) when there are two windows: value 1 switches it
    // on. Cancelling the question ends the job with the device's values reported; Ok first
    // switches the crop (23) off.
    if (m_number == 33 || (m_number == 18 && twoWindows)) {
        const Word current = m_number == 33 ? para.Graphic_Switch : para.GetWindow_Paras(1).Win_Type;
        if (current == m_value)
            return refuse(read);
        if (switchOn && para.Cut_Switch != 0) {
            const char *name = m_number == 33 ? N_("Graphic overlay") : N_("Image 2");
            if (!askTurnOff(name, cropName)) {
                sendParameters(m_job, read);
                m_job.Complete();
                m_job.Send(turnOffFirst(cropName, name));
                return Outcome::Done;
            }
            return closeFirst(23, " the crop status of the %s", name, cropName);
        }
        return Outcome::Write;
    }
    // Conflicts are handled in order. The first cancel ends the job, a failed close stops it, and
    // so both functions may be closed one after the other.
    if (m_number == 23 && switchOn) {
        struct Conflict {
            Byte number;
            bool on;
            const char *name;
            const char *closePattern;
        };
        const Conflict conflicts[] = {
            {33, para.Graphic_Switch != 0, N_("Graphic overlay"), N_(" the graphic overlay of the %s")},
            {18, twoWindows && para.GetWindow_Paras(1).Win_Type != 0, N_("Image 2"), N_(" the image 2 of the %s")},
        };
        for (const Conflict &c : conflicts) {
            if (!c.on)
                continue;
            if (!askTurnOff(cropName, c.name)) {
                sendParameters(m_job, read);
                m_job.Complete();
                m_job.Send(turnOffFirst(c.name, cropName));
                return Outcome::Done;
            }
            const Outcome o = closeFirst(c.number, c.closePattern, cropName, c.name);
            if (o != Outcome::Write)
                return o;
        }
        return Outcome::Write;
    }
    // The test pattern needs window 0 to have a source width, height and frequency, all nonzero;
    // otherwise the job only prompts and ends.
    if (m_number == 43) {
        const TKSM_para_Window &w = para.GetWindow_Paras(0);
        if (w.Win_Source_W == 0 || w.Win_Source_H == 0 || w.Win_Source_Freq == 0) {
            ShowPrompt(m_ctx.hdl, _("Unable to switch the test pattern without input source signal!"),
                       _("Prompt"), PromptIcon::Information, PromptButtons::Ok);
            sendParameters(m_job, read);
            m_job.Complete();
            return Outcome::Done;
        }
    }
    return Outcome::Write;
}

// Switches the conflicting function off and checks that it went off.
bool WriteParamRun::askTurnOff(const char *openName, const char *closeName) const
{
    const TLanguageScope oneLanguage; // the question and its title read in one language
    // The question's first %s is the function being opened and the second is the one to turn off.
    return ShowPrompt(m_ctx.hdl, Format(_(TurnOffFirstQuestion), {_(openName), _(closeName)}), _("Prompt"),
                      PromptIcon::Question, PromptButtons::OkCancel)
           == PromptAnswer::Ok;
}

TJobText WriteParamRun::turnOffFirst(const char *closeName, const char *openName) const
{
    // The arguments are swapped from askTurnOff: the function to turn off is named first in this
    // text.
    return FormatText(N_("Please turn off the %s before opening the %s!"), TranslatedText(closeName),
                      TranslatedText(openName));
}

// Writes 0 to the conflicting number, waits, and reads it back. Only a read-back value of 0 counts
// as off; a failed read or a nonzero value fails the job with seKSMSetupErr.
WriteParamRun::Outcome WriteParamRun::closeFirst(Byte number, const char *closePattern, const char *openName,
                                                 const char *closeName)
{
    const TJobText text = TranslatedText(N_("Close")) + DeviceText(closePattern);
    m_job.SetText(text);
    m_job.AddressProcessor();
    if (!pollIdle(text))
        return Outcome::Failed;
    m_job.AddressProcessor();
    SetParam(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, text, ParamSubCode::Write,
             number, 0);
    m_job.AddressProcessor();
    // The result of this poll is not used; the read-back below decides.
    pollUpdateDone(text);
    m_job.AddressProcessor();
    tag_KSMParameters read;
    const bool ok = ReadParamRange(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(), number,
                                   1, false, read, false, true);
    if (ok)
        sendParameters(m_job, read);
    bool off = false;
    if (ok)
        for (const tag_KSMonePara &p : read.Para)
            if (p.ord == number) {
                off = p.data == 0;
                break;
            }
    if (!off) {
        m_job.Complete();
        m_ctx.link.FSendResult = seKSMSetupErr;
        m_job.Send(turnOffFirst(closeName, openName));
        return Outcome::Failed;
    }
    m_job.Send(SuccessText(text));
    return Outcome::Write;
}

bool WriteParamRun::write()
{
    m_job.SetText(message());
    m_job.AddressProcessor();
    if (!pollIdle(message()))
        return false;
    m_job.AddressProcessor();
    bool ok = false;
    if (m_protocol == 3) {
        // Family 3 sends a three-byte list entry: number, low byte, high byte. Example: number 67
        // with 0xE010 gives {67, 0x10, 0xE0}.
        const TAnsiCharArray entry{m_number, static_cast<Byte>(m_written & 0xFF), static_cast<Byte>(m_written >> 8)};
        Byte status = 0;
        tag_KSMParameters echo;
        ok = SetParamList(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, message(),
                          ParamSubCode::Write, 0, true, true, entry, status, echo);
    } else {
        ok = SetParam(m_ctx.link, m_ctx.frame, m_job.ProcessorAddress(), m_ctx.status, m_ctx.hdl, message(),
                      ParamSubCode::Write, m_number, m_written);
    }
    if (!ok)
        return failWrite(m_job, message());
    return true;
}

bool WriteParamRun::run()
{
    if (!openJob(m_job))
        return false;

    m_protocol = modelProtocol(m_ctx.nksmtype);
    m_number = m_ctx.nksm_addr;
    m_value = m_written = m_reported = m_ctx.nksm_data;
    m_steps = WriteParamSteps(m_protocol, m_number);

    Outcome outcome = Outcome::Write;
    // The device is polled only when a pre-read will follow.
    if (m_steps.compare || m_steps.readAll) {
        const TJobText text = DeviceText(N_("Query %s parameters"));
        m_job.AddressProcessor();
        if (!pollIdle(text)) {
            // A device that did not answer at all is gone: the poll has said
            // so, and no read-back can confirm anything.
            if (!WaitFoundBusy(m_ctx.link))
                return false;
            // The device is busy with something else: let the read-back
            // confirm later what it holds.
            m_job.SetText(BusyText());
            m_job.HandOverReadBackAfterBusy();
            m_ctx.link.FSendResult = seKSMBusyErr;
            m_job.Send(BusyText());
            return false;
        }
        // Comparing applies only outside family 0 and reading everything only in family 0,
        // whatever the step flags say.
        if (m_steps.compare && m_protocol != 0)
            outcome = compareStep();
        else if (m_steps.readAll && m_protocol == 0)
            outcome = readAllStep();
    }
    // Done covers refusals, cancels and prompts that end the job without writing; they count as
    // success.
    if (outcome == Outcome::Done)
        return true;
    if (outcome == Outcome::Failed || !write())
        return false;

    m_job.Advance();
    // After a load (sign 0), the loaded mode's parameters are read and sent to the window. A
    // failed read here does not fail the job.
    const bool userModeLoad = IsUserModeNumber(m_protocol, m_number) && m_ctx.nSpecialSign == 0;
    if (userModeLoad) {
        tag_UserParameters mode;
        m_job.AddressProcessor();
        if (ReadUserModeParams(m_ctx.link, m_ctx.frame, DeviceText(N_("Query %s parameters")), m_ctx.status,
                               m_ctx.hdl, m_job.ProcessorAddress(), ParamSubCode::UserMode, Byte(m_value), m_protocol,
                               ActiveModelRange().Range_WinCount, ActiveModelRange().Range_DSPRAMEnable, mode)) {
            mode.KSM_Type = m_ctx.nksmtype;
            mode.Address_No = m_ctx.nAddress_No;
            m_job.SetText(message() + m_job.texts.Accomplish());
            m_job.SendData(mode);
        }
    }

    bool report = m_steps.report;
    bool handOver = m_steps.readBackRequest;
    // A successful full read-back replaces the single-value report, and a request is handed over
    // only if the update-done poll did not succeed.
    if (m_steps.readBack) {
        const TJobText text =
            JoinSentences(message() + m_job.texts.Accomplish(), TranslatedText(N_("Read-back data")));
        m_job.SetText(text);
        m_job.AddressProcessor();
        const bool ready = pollUpdateDone(text);
        tag_KSMParameters read;
        m_job.AddressProcessor();
        if (ReadDeviceParams(m_ctx.link, m_ctx.frame, m_ctx.status, m_ctx.hdl, m_job.ProcessorAddress(), m_protocol,
                             ActiveModelRange().Range_DSPRAMEnable, read, ActiveModelRange().Range_WinCount, false,
                             true)) {
            read.bRefreshEnable = true;
            sendParameters(m_job, read);
            report = false;
            handOver = !ready;
        }
        m_job.Advance();
    }
    if (report) {
        tag_KSMParameters written;
        // Only this number goes out, with the value the merge chose to report.
        written.Para.push_back({m_number, m_reported});
        sendParameters(m_job, written);
    }
    if (handOver) {
        m_job.SetText(message() + m_job.texts.Accomplish());
        m_job.HandOverReadBackAfterWrite(message());
        m_job.Send(message() + m_job.texts.Accomplish());
    } else {
        m_job.Send(SuccessText(message()));
    }
    m_job.Complete();
    m_ctx.link.FSendResult = seOK;
    return true;
}

} // namespace

// Each job gets a fresh run, so no value carries over between writes.
bool JobWriteComPara(TJobContext &ctx)
{
    return WriteParamRun(ctx).run();
}

void RegisterWriteJobs(TCommunicateThread &thread)
{
    // Each kind maps to one routine; the later entries are routines defined outside this source.
    thread.SetJob(SendType_KSM_WriteComPara, JobWriteComPara);
    thread.SetJob(SendType_KSM_VGADDC, JobVGADDC);
    thread.SetJob(SendType_ZRA_Testpattern, JobTestpattern);
    thread.SetJob(SendType_KSM_Timing, JobTiming);
    thread.SetJob(SendType_ZRA_LEDscreen, JobLEDscreen);
    thread.SetJob(SendType_ZRA_Windowparas, JobWindowparas);
    thread.SetJob(SendType_ZRA_Cropparas, JobCropparas);
    thread.SetJob(SendType_ZRA_EDIDparas, JobEDIDparas);
}
