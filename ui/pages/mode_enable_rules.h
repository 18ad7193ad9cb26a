#pragma once

// Which controls of the mode page may be used. Plain rules, no widgets.

#include <optional>

struct ModeEnables {
    bool current = false; // edt_Mode_Current
    bool user = false;    // rztlbr_Mode_User
    bool fixed = false;   // rztlbr_Mode_Fixed_Field, _Vertical, _Horizontal
    // mni_Mode_User_Save, _Read, _Clear, _Setup; unset: they keep their
    // state (the tool bar that opens the menu is off then).
    std::optional<bool> userMenu;
    bool operator==(const ModeEnables &) const = default;
};

// Init_ModeEnable(bEnable). Fixed modes and the user-mode commands need the
// device, so demo mode leaves them off; "User mode name" is not governed.
ModeEnables modeEnables(bool bEnable, bool demo, bool enableFixmode);
