/*
 * Builds the requests a page sends for a parameter change and applies the change to the edited
 * set. writeField is the core. In demo mode it writes the edited and device sets directly.
 * Otherwise it picks the family's parameter number, asks the link gate, records the field's
 * previous value for undoStoredField and returns a PageRequest. jobRequest then turns a
 * PageRequest into a TJobRequest for one device, and the clamp helpers round double limits inward
 * to integer bounds.
 */
#include "ui/common/param_writes.h"

#include "jobs/write_job_support.h"
#include "model/format_text.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/param_numbering.h"
#include "model/translation.h"

#include <cmath>
#include <limits>

namespace {

// A limit as a 64-bit integer; NaN counts as 0 and values past the 64-bit
// range as its ends, so a catalogue or form value never makes the conversion
// undefined.
std::int64_t saturatedInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double top = 9.2e18; // below 2^63, exactly representable
    if (v >= top)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -top)
        return std::numeric_limits<std::int64_t>::min();
    // Within the range the cast truncates toward zero.
    return static_cast<std::int64_t>(v);
}

} // namespace

// Families 1 and 2 share one number; a family above 3, or a number outside 0 to 255, gives none.
std::optional<Byte> paramNumber(Word family, int n0, int n12, int n3)
{
    int n = NoNumber;
    switch (family) {
    case 0: n = n0; break;
    case 1:
    case 2: n = n12; break;
    case 3: n = n3; break;
    default: return std::nullopt;
    }
    if (n < 0 || n > 255)
        return std::nullopt;
    return static_cast<Byte>(n);
}

std::optional<Byte> paramNumber(Word family, const FamilyNumbers &numbers)
{
    return paramNumber(family, numbers.p0, numbers.p12, numbers.p3);
}

std::int64_t clampAndMirror(std::int64_t value, double min, double max)
{
    // Limits are rounded inward: min 0.5 and max 10.7 allow 1 to 10, so a value of 12 becomes 10.
    const std::int64_t low = saturatedInt(std::ceil(min));
    const std::int64_t high = saturatedInt(std::floor(max));
    if (value < low)
        value = low;
    // The upper bound is applied last, so when low exceeds high the result is high.
    if (value > high)
        value = high;
    return value;
}

std::int64_t clampAbove(std::int64_t value, double max)
{
    // For an integer value, value > max exactly when value > Floor(max).
    const std::int64_t high = saturatedInt(std::floor(max));
    return value > high ? high : value;
}

std::int64_t clampToLimitsLowWins(std::int64_t value, double min, double max)
{
    return clampLowWins(value, saturatedInt(std::ceil(min)), saturatedInt(std::floor(max)));
}

Word saturatedWord(std::int64_t value)
{
    // Example: -5 gives 0 and 70000 gives 65535.
    if (value < 0)
        return 0;
    if (value > 0xFFFF)
        return 0xFFFF;
    return static_cast<Word>(value);
}

Word showClamp(Word value, double min, double max)
{
    // The Word is widened to 64 bits, clamped to the limits and saturated back into 16 bits.
    return saturatedWord(clampAndMirror(value, min, max));
}

PageRequest paramRequest(Byte number, Word value, Word specialSign, const TJobText &text)
{
    PageRequest r;
    r.sendType = SendType_KSM_WriteComPara;
    r.payload = RequestPayload::Param;
    r.number = number;
    r.value = value;
    r.specialSign = specialSign;
    r.text = text;
    return r;
}

PageRequest pageRequest(TSendType kind, RequestPayload payload, const TJobText &text, Word specialSign)
{
    PageRequest r;
    r.sendType = kind;
    r.payload = payload;
    r.text = text;
    r.specialSign = specialSign;
    return r;
}

TJobRequest jobRequest(const PageRequest &request, TWindowHandle hdl, const TKSM_Data &device, bool applyAll)
{
    // Every payload starts from the device form; the Device payload keeps it unchanged.
    TJobRequest r = RequestForDevice(RequestForm::Device, request.text, hdl, device, applyAll);
    switch (request.payload) {
    case RequestPayload::Param:
        r.form = RequestForm::ParamValueSign;
        r.nksm_addr = request.number;
        r.nksm_data = request.value;
        r.nSpecialSign = request.specialSign;
        break;
    case RequestPayload::Ordinal:
        r.form = RequestForm::Param;
        r.nksm_addr = request.number;
        break;
    case RequestPayload::ParaSet:
        r.form = RequestForm::ParaSet;
        // The set sent comes from the device's KSM_FilePara, not from the request.
        r.ZRA_Paras = CopyParaSet(device.KSM_FilePara);
        break;
    case RequestPayload::ParaSetSigned:
        r.form = RequestForm::ParaSetSign;
        r.ZRA_Paras = CopyParaSet(device.KSM_FilePara);
        r.nSpecialSign = request.specialSign;
        break;
    case RequestPayload::Device:
        break;
    case RequestPayload::FileBytes:
        r.form = RequestForm::Firmware;
        r.SendChar = std::make_shared<const TAnsiCharArray>(request.bytes);
        // The length is the byte count of the request's buffer.
        r.nSendLength = std::uint32_t(request.bytes.size());
        r.bRestore = request.restore;
        break;
    }
    return r;
}

WriteOutcome gatedRequest(const LinkGate &linkBusy, PageRequest request)
{
    WriteOutcome out;
    // An empty gate counts as not busy, so the request goes on to be sent.
    if (linkBusy && linkBusy()) {
        out.action = WriteAction::Busy;
        return out;
    }
    out.action = WriteAction::Send;
    out.request = std::move(request);
    return out;
}

void undoStoredField(TKSM_para &edited, const StoredField &stored)
{
    if (stored.window >= 0) {
        // A window index at or past Window_ParaCount is ignored; a negative window means a plain
        // field.
        if (stored.window < edited.Window_ParaCount())
            edited.GetWindow_Paras(stored.window).Win_Cut_Switch = stored.previous;
        return;
    }
    WriteParamField(edited, stored.field, stored.previous);
}

WriteOutcome writeField(const PageTarget &target, const FieldWrite &write, const LinkGate &linkBusy)
{
    WriteOutcome out;
    if (target.demo) {
        // The device set takes the value read back from the edited set, so both end up holding
        // what the edited set stores.
        WriteParamField(target.edited, write.field, write.stored);
        WriteParamField(target.device, write.field, ReadParamField(target.edited, write.field));
        out.action = WriteAction::Demo;
        return out;
    }
    const std::optional<Byte> number = paramNumber(target.family, write.numbers);
    // Without a number for the family, the default outcome returns and nothing is written.
    if (!number)
        return out;
    // The busy check comes before the edited set changes, so a busy link leaves that set
    // untouched.
    out = gatedRequest(linkBusy, {});
    if (out.action != WriteAction::Send)
        return out;
    if (write.field != ParamField::None) {
        // The previous value goes into out.stored so that undoStoredField can put it back.
        out.stored = StoredField{write.field, -1, ReadParamField(target.edited, write.field)};
        WriteParamField(target.edited, write.field, write.stored);
    }
    // An explicit sent value wins over the value read from the field.
    const Word sent = write.sent ? *write.sent : ReadParamField(target.edited, write.field);
    out.request = paramRequest(*number, sent, write.specialSign, write.text);
    return out;
}

WriteOutcome writeCommand(const PageTarget &target, const FamilyNumbers &numbers, Word value,
                          const TJobText &text, const LinkGate &linkBusy)
{
    // Demo mode returns an empty outcome here, without writing anything.
    if (target.demo)
        return {};
    FieldWrite write;
    write.numbers = numbers;
    write.sent = value;
    write.text = text;
    return writeField(target, write, linkBusy);
}

DebouncedOutcome debouncedTimerWrite(const DebouncedParam &param, std::int64_t value, double min, double max,
                                     const PageTarget &target, const LinkGate &linkBusy)
{
    DebouncedOutcome out;
    // Example: 70000 within limits up to 100000 is shown as 70000, while the Word field stores
    // 70000 - 65536 = 4464.
    out.shown = clampAndMirror(value, min, max);
    FieldWrite write;
    write.numbers = param.numbers;
    write.field = param.field;
    // The field is a Word: only the low 16 bits of the edit's value remain.
    write.stored = static_cast<Word>(static_cast<std::uint64_t>(out.shown) & 0xFFFFu);
    if (!target.demo)
        write.text = DeviceText(param.pattern);
    // Only the WriteOutcome part is assigned, so shown keeps the clamped value the edit displays.
    static_cast<WriteOutcome &>(out) = writeField(target, write, linkBusy);
    return out;
}

QString formatSD(const char *pattern, const QString &first, int n)
{
    // The pattern is translated first, then filled with first and n.
    return Format(_(pattern), {first, n});
}
