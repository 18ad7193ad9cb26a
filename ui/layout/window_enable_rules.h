#pragma once

// Which controls of the image layout page may be used, image by image, and
// which source buttons image 2 offers. Plain rules, no widgets; an unset
// state means the control keeps the state it has.
//
// Image n is open when its window of the edited set is on; it exists when
// the set has that window. A window the set lacks counts as closed.

#include "model/types.h"

#include <array>
#include <optional>

class TKSM_para;
struct tag_KSMRange;

struct ImageControlEnables {
    std::optional<bool> status;   // edt_layout_Win1_Status, cbb_layout_WinN_Status
    std::optional<bool> geometry; // RzSpinEditEx_layout_WinN_W, _H, _X, _Y
    std::optional<bool> output;   // cbb_layout_WinN_Output
    std::optional<bool> rotation; // rztlbr_layout_Win1_rotation, rztlbr_layout_WinN_Rotation
    std::optional<bool> freeze;   // cbb_layout_WinN_Static
    std::optional<bool> hotSpare; // cbb_layout_WinN_HotSpare
    std::optional<bool> send;     // rzbtbtn_layout_WinN_ParasSetup
    bool operator==(const ImageControlEnables &) const = default;
};

struct WindowEnables {
    std::array<ImageControlEnables, 4> images{};
    bool deviceHotSpare = false;                 // cbb_layout_Hotspare
    std::optional<bool> graphicSwitch;           // cbb_layout_Graphic_Switch
    std::optional<bool> graphicBackColor;        // cbb_layout_Graphic_BackColor
    bool canvas = false;                         // scrlbx_Picture, rztb_QMenu_Add, rztb_QMenu_Setup
    bool operator==(const WindowEnables &) const = default;
};

// Init_WindowEnable(bEnable) for the model and the edited set. An image's
// hot-spare list is usable when the model's hot-spare sources of that image
// include the source the image shows. Family 0 shares image 2 with the
// graphic overlay: with the overlay on, the overlay's text colour is set
// instead of image 2's geometry. A protocol family outside 0 to 3 decides
// nothing about image 2 beyond its status list.
WindowEnables windowEnables(bool bEnable, const tag_KSMRange &range, const TKSM_para &edited);

// Init_Win2SourceEnable(set): the seven source buttons of image 2. Families
// other than 0 offer all of them. Family 0 keeps the partner input of image
// 1's source off (DVI and HDMI, CV1 and CV2); for any other source of image
// 1, or a set without windows, no button changes.
std::array<std::optional<bool>, 7> win2SourceEnables(const tag_KSMRange &range, const TKSM_para &para);
