#pragma once

// The function group of the group bar and the pages of the settings pane
// each of its items opens. Plain rules, no widgets.

#include <QString>

#include <array>

struct FunctionItem {
    int item;                // index in the function group
    const char *page;        // the page (tab sheet) of the settings pane
    const char *closeButton; // the page's close button
};

// In the group's order: LED screen, image layout, crop, effect, mode, input
// source, other settings, firmware upgrade (items 6 and 8 are unused).
inline constexpr std::array<FunctionItem, 8> FunctionItems = {{
    {0, "rztbsht_LEDscreen", "rzbtbtn_LEDScreen_Close"},
    {1, "rztbsht_Winlayout", "rzbtbtn_Winlayout_Close"},
    {2, "rztbsht_Cut", "rzbtbtn_Cut_Close"},
    {3, "rztbsht_Effect", "rzbtbtn_Effect_Close"},
    {4, "rztbsht_Mode", "rzbtbtn_Mode_Close"},
    {5, "rztbsht_EDID", "rzbtbtn_EDID_Close"},
    {7, "rztbsht_Other", "rzbtbtn_Other_Close"},
    {9, "rztbsht_Upgrade", "rzbtbtn_Upgrade_Close"},
}};

// The firmware page's item: opening it unticks the factory-reset check box,
// and a device without set-up is brought to it.
inline constexpr int FirmwareItem = 9;

// The item that opens the page (by the page's name); -1 when none does.
int functionItemOfPage(const QString &pageName);
