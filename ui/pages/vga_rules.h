#pragma once

// Rules of the VGA adjustment and calibration groups of the input page: the
// two signed offsets with their commit and delayed write, the calibration and
// DDC buttons, which groups a model shows and when they are enabled.

#include "ui/common/param_writes.h"

#include <optional>

class TKSM_para;
struct tag_KSMRange;

enum class VgaAxis : Byte { X, Y };

// The 16-bit two's-complement word of an offset: -10 -> 65526.
constexpr Word vgaWord(std::int16_t value)
{
    return static_cast<Word>(value);
}

inline constexpr FamilyNumbers VgaXNumbers{46, 67, 71};
inline constexpr FamilyNumbers VgaYNumbers{47, 68, 72};

const FamilyNumbers &vgaNumbers(VgaAxis axis);

// Showing a set: the offset brought into the edit's limits.
std::int16_t vgaShowClamp(std::int16_t value, double min, double max);

// RzSpinEdit_VGA_XExit / _YExit, also run on every change of the edit once a
// parameter set was shown.
struct VgaCommit {
    enum Kind : Byte {
        PutBack,      // a lone "-": show the stored offset again
        Unchanged,    // the value is the stored one: nothing
        StoreRestart, // stored: stop the delay timer, show `shown`, start the timer
    };
    Kind kind = Unchanged;
    std::int64_t shown = 0;
};
// The value above the edit's Max becomes Max; the stored copy takes the value
// kept inside the 16-bit range (a typed number never wraps).
VgaCommit vgaCommit(VgaAxis axis, const QString &text, std::int64_t value, double max, TKSM_para &edited);

// tmr_VGA_XTimer / _YTimer, after the timer was stopped.
struct VgaTimerOutcome {
    enum Kind : Byte {
        RestartTimer, // a lone "-" while the edit has the focus: still typing
        PutBack,      // a lone "-" without the focus: show `shown` (the stored offset)
        Write,        // show `shown`; then the write's outcome
    };
    Kind kind = Write;
    std::int64_t shown = 0;
    WriteOutcome write;
};
// The offset is lowered to Floor(Max), then raised to Ceil(Min) (Min wins
// when the two cross) before anything is stored or sent. A family without a number stops with nothing stored or
// sent; demo mode stores into both copies; otherwise the link check, the
// store and a request with vgaWord of the offset.
VgaTimerOutcome vgaTimerWrite(VgaAxis axis, const QString &text, bool hasFocus, std::int64_t value, double min,
                              double max, const PageTarget &target, const LinkGate &linkBusy);

enum class VgaButton : Byte {
    AutoAdjust, // rzbtbtn_VGA_Adjust
    Adc,        // rzbtbtn_ADC_Check and rzbtbtn_VGA_ADC_Check
    CvAdc,      // rzbtbtn_CVBS_ADC_Check
    Ddc,        // rzbtbtn_VGA_DDC
};

// The buttons store nothing and do nothing in demo mode. DDC writing is the
// DDC job (number 84) on families 0 to 2 and a write of 1 to 75 on family 3.
WriteOutcome vgaButtonWrite(VgaButton button, const PageTarget &target, const LinkGate &linkBusy);

// Groups a model shows; none for a family outside 0 to 3 (left as they are).
struct VgaPanels {
    bool vgaAdjust = false; // rzpnl_VGA_Adjust
    bool ddc = false;       // rzpnl_DDC
    bool ddcGeneral = false; // lbl_DDC_Writing shown, lbl_VGA_DDC hidden
    bool adc = false;       // rzpnl_ADC
    bool vgaAdc = false;    // rzpnl_VGA_ADC
    bool cvbsAdc = false;   // rzpnl_CVBS_ADC
    bool operator==(const VgaPanels &) const = default;
};
std::optional<VgaPanels> vgaPanelsFor(const tag_KSMRange &range);

// Enabled controls. pageEnabled: the page's enable state from the rules of
// the main window; connected: a device is connected. "An image shows a
// source" is HasWindowForSource of the shown set.
struct VgaEnables {
    bool offsets = false;
    bool autoAdjust = false;
    bool ddcWriting = false;
    bool vgaAdc = false;
    bool adc = false;
    bool cvAdc = false;
    bool operator==(const VgaEnables &) const = default;
};
VgaEnables vgaPageEnables(const tag_KSMRange &range, bool pageEnabled, bool demo, bool connected, Word family,
                          const TKSM_para &shown);
