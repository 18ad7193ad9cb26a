/*
 * Decides the VGA page's offset edits, button writes and panel and control enables. An X or Y
 * offset edit passes through vgaCommit, which stores it in the edited record, and then
 * vgaTimerWrite, which clamps it and builds the parameter write for the family; both treat a lone
 * minus sign as an entry still being typed. vgaButtonWrite turns each button into a command write
 * or, for DDC below family 3, a page request, and sends nothing in demo mode. vgaPanelsFor and
 * vgaPageEnables turn the model range and session state into which panels exist and which controls
 * are enabled.
 */
#include "ui/pages/vga_rules.h"

#include "jobs/write_job_support.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/translation.h"

#include <limits>

namespace {

std::int16_t toSmallInt(std::int64_t v)
{
    // Saturates rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
    if (v < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (v > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(v);
}

std::int16_t &offsetField(TKSM_para &para, VgaAxis axis)
{
    // Returns a reference, so writes through it change the record passed in.
    return axis == VgaAxis::X ? para.VGA_X : para.VGA_Y;
}

bool loneMinus(const QString &text)
{
    // A lone minus, with or without spaces, is a number still being typed, not a value.
    return text.trimmed() == QLatin1String("-");
}

TJobText offsetText(VgaAxis axis)
{
    return axis == VgaAxis::X ? DeviceText(N_("Modify the VGA horizontal start of the %s"))
                              : DeviceText(N_("Modify the VGA vertical start of the %s"));
}

} // namespace

const FamilyNumbers &vgaNumbers(VgaAxis axis)
{
    return axis == VgaAxis::X ? VgaXNumbers : VgaYNumbers;
}

std::int16_t vgaShowClamp(std::int16_t value, double min, double max)
{
    return toSmallInt(clampAndMirror(value, min, max));
}

VgaCommit vgaCommit(VgaAxis axis, const QString &text, std::int64_t value, double max, TKSM_para &edited)
{
    std::int16_t &stored = offsetField(edited, axis);
    if (loneMinus(text))
        return {VgaCommit::PutBack, stored};
    // An unchanged value stores nothing and asks for no restart.
    if (value == stored)
        return {VgaCommit::Unchanged, value};
    const std::int64_t shown = clampAbove(value, max);
    stored = toSmallInt(shown);
    return {VgaCommit::StoreRestart, shown};
}

VgaTimerOutcome vgaTimerWrite(VgaAxis axis, const QString &text, bool hasFocus, std::int64_t value, double min,
                              double max, const PageTarget &target, const LinkGate &linkBusy)
{
    VgaTimerOutcome out;
    if (loneMinus(text)) {
        // While the edit has focus the user may still be typing, so only the timer is restarted;
        // without focus the stored offset is shown again.
        if (hasFocus) {
            out.kind = VgaTimerOutcome::RestartTimer;
            return out;
        }
        out.kind = VgaTimerOutcome::PutBack;
        out.shown = offsetField(target.edited, axis);
        return out;
    }
    // Clamped whether or not it differs from the stored offset: the commit
    // has already stored the edit's value, so a value below Min would
    // otherwise pass unclamped to the device. Max comes first, so a catalogue
    // whose Min lies above its Max sends its Min.
    out.shown = clampToLimitsLowWins(value, min, max);
    out.kind = VgaTimerOutcome::Write;
    // Here the family comes before the demo test.
    if (!paramNumber(target.family, vgaNumbers(axis)))
        return out;
    FieldWrite write;
    write.numbers = vgaNumbers(axis);
    write.field = axis == VgaAxis::X ? ParamField::VGA_X : ParamField::VGA_Y;
    write.stored = vgaWord(toSmallInt(out.shown));
    // Outside demo mode the write carries a status text; in demo mode it has none.
    if (!target.demo)
        write.text = offsetText(axis);
    out.write = writeField(target, write, linkBusy);
    return out;
}

WriteOutcome vgaButtonWrite(VgaButton button, const PageTarget &target, const LinkGate &linkBusy)
{
    // Demo mode sends nothing for any button.
    if (target.demo)
        return {};
    switch (button) {
    case VgaButton::AutoAdjust:
        return writeCommand(target, {45, 66, 70}, 1, TranslatedText(N_("VGA automatic adjustment")), linkBusy);
    case VgaButton::Adc:
        return writeCommand(target, {50, 69, 73}, 1, TranslatedText(N_("Calibration ADC")), linkBusy);
    case VgaButton::CvAdc:
        // Its first two places are NoNumber; only the third carries a number.
        return writeCommand(target, {NoNumber, NoNumber, 74}, 1, TranslatedText(N_("Calibration ADC")), linkBusy);
    case VgaButton::Ddc:
        break;
    }
    // DDC goes three ways by family: family 3 a command write, families above 3 nothing, lower
    // families a page request.
    if (target.family == 3) {
        // Only the pattern is translated; "DDC" is a name.
        const TJobText text = [] { return Format(_("Writing %s"), {QStringLiteral("DDC")}); };
        return writeCommand(target, {NoNumber, NoNumber, 75}, 1, text, linkBusy);
    }
    if (target.family > 3)
        return {};
    PageRequest ddc = pageRequest(SendType_KSM_VGADDC, RequestPayload::Ordinal, TranslatedText(N_("VGA-DDC writing")));
    ddc.number = 84;
    return gatedRequest(linkBusy, std::move(ddc));
}

std::optional<VgaPanels> vgaPanelsFor(const tag_KSMRange &range)
{
    // Protocols above 3 get no panels at all.
    if (range.KSM_Protocol > 3)
        return std::nullopt;
    VgaPanels p;
    p.vgaAdjust = range.Enable_VGASource;
    p.ddcGeneral = range.Enable_DDC;
    const bool vgaDdc = range.Enable_VGADDC && range.Enable_VGASource;
    if (range.KSM_Protocol == 0) {
        // On protocol 0 the DDC panel needs VGA DDC together with a VGA source; Enable_DDC alone
        // does not open it, unlike on later protocols.
        p.ddc = vgaDdc;
        p.adc = range.Enable_VGASource || range.Enable_CVSource;
        return p;
    }
    p.ddc = vgaDdc || range.Enable_DDC;
    // With Enable_CVBSADC the ADC splits into separate VGA and CVBS panels; without it one
    // combined ADC panel stands for either source.
    if (range.Enable_CVBSADC) {
        p.vgaAdc = range.Enable_VGASource;
        p.cvbsAdc = range.Enable_CVSource;
    } else {
        p.adc = range.Enable_VGASource || range.Enable_CVSource;
    }
    return p;
}

VgaEnables vgaPageEnables(const tag_KSMRange &range, bool pageEnabled, bool demo, bool connected, Word family,
                          const TKSM_para &shown)
{
    VgaEnables e;
    // A disabled page leaves every control off.
    if (!pageEnabled)
        return e;
    if (family == 0) {
        // Source ids 2, 3 and 4 are the VGA and the two CV inputs of the
        // family-0 source table.
        e.offsets = HasWindowForSource(range, shown, 2);
        e.adc = !demo
                && (HasWindowForSource(range, shown, 2) || HasWindowForSource(range, shown, 3)
                    || HasWindowForSource(range, shown, 4));
        e.cvAdc = false;
    } else {
        // Outside family 0 the offsets are always editable, and the ADC also needs a connection.
        e.offsets = true;
        e.adc = connected && !demo;
        e.cvAdc = e.adc;
    }
    // These three follow the offsets and are off in demo mode; on family 0 that means they need a
    // window for source 2.
    e.autoAdjust = e.offsets && !demo;
    e.ddcWriting = e.autoAdjust;
    e.vgaAdc = e.autoAdjust;
    return e;
}
