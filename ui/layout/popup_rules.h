#pragma once

// The canvas popup menu of image commands: which items a model shows, their
// state for the image under the right click, and what a click leads to.
// Captions come back translated.

#include "model/types.h"

#include <QRect>
#include <QString>

#include <array>
#include <optional>

class TKSM_para;
struct tag_KSMRange;

inline constexpr int PopupItemCount = 18;
inline constexpr int PopupHotSpareItems = 8; // "None" and seven sources
inline constexpr int PopupPatternItems = 9;  // "Close" and patterns 1 to 8
inline constexpr int PopupRotationItems = 4;

// Top-level positions of the menu.
enum PopupItem : int {
    PopupNew = 0,
    PopupBringFront = 2,
    PopupSendBack = 3,
    PopupGraphic = 5,
    PopupTextColor = 6,
    PopupOutput = 8,
    PopupRotation = 9,
    PopupFreeze = 10,
    PopupHotSpare = 11,
    PopupPattern = 12,
    PopupName = 14,
    PopupFullscreen = 15,
    PopupClose = 17,
};

// Command tags of the items.
enum PopupTag : int {
    TagAreaFront = 0,
    TagAreaBack = 1,
    TagSelectWindow = 2,
    TagPatternOff = 3, // 4 to 11: patterns 1 to 8
    TagCloseImage = 12,
    TagFullscreen = 13,
    TagNewImage = 14,
    TagSignal = 15,
    TagBlack = 16,
    TagRotationNormal = 17, // to 20
    TagFreezeOff = 21,
    TagFreezeOn = 22,
    TagHotSpareNone = 23, // 24 to 30: sources 1 to 7 of the sub-menu
    TagGraphicOff = 31,
    TagGraphicOn = 32,
    TagBackBlue = 33, // 34 white, 35 black
    TagImageName = 36,
};

// A sub-item whose caption and visibility a rule sets.
struct PopupSubItem {
    QString caption; // translated
    bool visible = false;
    bool operator==(const PopupSubItem &) const = default;
};

// Visibility by model. nullopt: leave the item as it is.
struct PopupVisibility {
    std::array<std::optional<bool>, PopupItemCount> visible{};
    std::optional<int> bringTag; // item 2's tag and caption by family
    std::optional<QString> bringCaption;
    std::array<std::optional<PopupSubItem>, PopupHotSpareItems> hotSpare{};
    std::array<bool, PopupPatternItems> pattern{};
};

// The rules for the items whose bit is set in mask (bit i: top-level item i).
PopupVisibility popupVisibility(const tag_KSMRange &range, quint32 mask = 0xFFFFFFFFu);

// State when the menu opens. Items hidden by popupVisibility are left alone
// (nullopt). Checked sub-items are given by index; nullopt leaves them.
struct PopupState {
    int winId = -1; // m_PopMenu_WinID
    std::array<std::optional<bool>, PopupItemCount> enabled{};
    std::optional<int> graphicChecked;   // sub-item of item 5
    std::optional<int> backColorChecked; // item 6
    std::optional<int> outputChecked;    // item 8
    std::optional<int> rotationChecked;  // item 9
    std::array<std::optional<bool>, PopupRotationItems> rotationVisible{};
    std::optional<int> freezeChecked;    // item 10
    std::optional<int> hotSpareChecked;  // item 11
    std::array<std::optional<PopupSubItem>, PopupHotSpareItems> hotSpare{};
};

// selected is the window id of the selected area or -1; areaCount the areas
// on the canvas; selectedRect the selected area's rectangle in LED pixels.
PopupState popupState(const TKSM_para &para, const tag_KSMRange &range, int selected,
                      int areaCount, const QRect &selectedRect = QRect());

// What a click on a command item does.
struct PopupClick {
    enum Action { Nothing, AreaFront, AreaBack, Command };
    Action action = Nothing;
    int tag = 0;    // Command: wParam of the area command
    int window = 0; // the area (front/back) or lParam of the command
};
PopupClick popupClick(int tag, int winId);
