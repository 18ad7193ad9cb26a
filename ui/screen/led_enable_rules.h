#pragma once

// Which controls of the LED screen page may be used: the splice sheet of
// protocol families 1 to 3 by device mode and splice status, and the
// output-resolution sheet of family 0 with the DVI and HDMI input timing
// groups of the input page. Plain rules, no widgets; an unset state means
// the control keeps the state it has.

#include "model/types.h"

#include <array>
#include <optional>

class TKSM_para;
struct tag_KSMRange;

// The X, Y, W and H edits of one output.
struct OutputEditEnables {
    std::optional<bool> x, y, w, h;
    bool operator==(const OutputEditEnables &) const = default;
};

struct LedEnables {
    bool sendAndRefresh = false; // rzbtbtn_LEDscreen, rzbtbtn_LED_Setup, cbb_LED_Freq
    bool spliceMode = false;     // cbb_Splic_mode
    bool spliceType = false;     // rzrdbtn_Splic_Equal, rzrdbtn_Splic_Unequal
    std::optional<bool> ledSize; // RzSpinEditEx_LED_W, RzSpinEditEx_LED_H
    std::array<OutputEditEnables, 4> outputs{}; // OUT1 .. OUT4
    bool operator==(const LedEnables &) const = default;
};

// Init_LEDEnable(bEnable, device mode, splice status). Device modes: 0
// single screen, 1 cross, 2 vertical, 3 horizontal, 4 copy; splice status 0
// equal, 1 unequal, 2 or more free (the sizes keep their state). In unequal
// splicing the LED size follows the outputs: OUT1 sets both of its sizes,
// and the others only what the splice direction leaves free.
LedEnables ledEnables(bool bEnable, Word deviceMode, Word splicStatus);

// One input timing group of family 0 (DVI or HDMI).
struct TimingGroupEnables {
    bool listAndSend = false; // cbb_M_<input>_ResoOrd, rzbtbtn_M_<input>_Setup
    bool custom = false;      // RzSpinEditEx_M_<input>_W, _H, _Freq
    bool operator==(const TimingGroupEnables &) const = default;
};

struct OutputResolutionEnables {
    // rzrdbtn_M_Reso_Auto, rzrdbtn_M_Reso_User, RzSpinEditEx_M_LED_W, _H,
    // _Freq and rzbtbtn_M_LED_Setup.
    bool modeAndSize = false;
    bool presetAndSend = false; // cbb_M_Out_ResoOrd, rzbtbtn_M_Out_ResoSet
    bool custom = false;        // RzSpinEditEx_M_Out_ResoL, _ResoV, _ResoFreq
    TimingGroupEnables hdmi, dvi;
    bool operator==(const OutputResolutionEnables &) const = default;
};

// Init_MEnable(bEnable) for the edited set: the preset list only in manual
// mode, the custom timing only for resolution 1 ("Custom"); an input timing
// group only while image 1, or an open image, shows that input (HDMI is
// source 1, DVI source 0 of the family-0 source table). range is the record in
// force.
OutputResolutionEnables outputResolutionEnables(const tag_KSMRange &range, bool bEnable, const TKSM_para &edited);
