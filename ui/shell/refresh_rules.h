#pragma once

// After a local (demo-mode) commit, and for the send buttons' captions.
// Plain rules, no widgets.

#include "model/types.h"

#include <array>

struct ShellState;

// A page still holds an edit that was neither sent nor saved. The output
// resolution flag counts on protocol family 0 only, the only family with
// that page.
bool holdsUnsavedEdits(const ShellState &state, Word family);

// The 13 send buttons of the pages, in the order their captions are set.
inline constexpr std::array<const char *, 13> SendButtonNames = {
    "rzbtbtn_LEDscreen",         "rzbtbtn_LED_Setup",
    "rzbtbtn_EDID_All_Setup",    "rzbtbtn_M_LED_Setup",
    "rzbtbtn_M_Out_ResoSet",     "rzbtbtn_M_HDMI_Setup",
    "rzbtbtn_M_DVI_Setup",       "rzbtbtn_Cut_Crop_ParasSetup",
    "rztb_QMenu_Setup",          "rzbtbtn_layout_Win1_ParasSetup",
    "rzbtbtn_layout_Win2_ParasSetup", "rzbtbtn_layout_Win3_ParasSetup",
    "rzbtbtn_layout_Win4_ParasSetup"};

// Their caption (untranslated): in demo mode they only store.
const char *sendButtonCaption(bool demo);

