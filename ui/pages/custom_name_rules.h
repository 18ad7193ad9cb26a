#pragma once

// Rules of the custom-name dialog: the three ID lists, which name a list
// selection stands for, reading and storing it in a parameter set, the
// highlight of a name that differs from the device's, the page of each name
// type, the button texts, the requests and the enable table.
//
// Name types: 0 source names (Source_Paras), 1 user-mode names
// (UserMode_Paras), 2 image names (Win_Custom_Name of each window). An index
// counts the entries of the type's list from 0.

#include "ui/pages/mode_send_plan.h"

#include <QStringList>

#include <optional>

struct TSession;
struct tag_KSMRange;
class TKSM_para;

inline constexpr int CustomNameMaxLength = 128;

enum CustomNameType : Word {
    NameType_Source = 0,
    NameType_UserMode = 1,
    NameType_Image = 2,
};

// The number of user modes of the current device: its entry's count in the
// session's DeviceInfoList (even 0), or the model's when the list has no
// entry for it (empty, or shorter than the device list).
Word userModeCount(const TSession &session, int deviceIndex);

// The ID lists. Images: "Image 1", then "Image 2" to "Image 4" while both the
// device's set and the model have that many windows. Sources: the translated
// model source names, as far as the device's set has source names. User
// modes: "User mode 1" up to the smaller of the user-mode count and the
// device's user-mode names. range is the record in force.
QStringList imageIdItems(const tag_KSMRange &range, const TKSM_para &device);
QStringList sourceIdItems(const tag_KSMRange &range, const TKSM_para &device);
QStringList userModeIdItems(const TKSM_para &device, Word userModes);

// Pages of the tab control in their order: images, sources, user modes.
int pageOfNameType(Word nameType);
Word nameTypeOfPage(int page);

// A name type outside 0 to 2 acts as images.
Word normalisedNameType(Word nameType);

// The names of a type in a set.
int customNameCount(const TKSM_para &para, Word nameType);
std::optional<QString> customName(const TKSM_para &para, Word nameType, int index);
bool setCustomName(TKSM_para &para, Word nameType, int index, const QString &name);

// A list selection names a name only when it is an item of the list and an
// entry of the edited set.
bool nameIndexValid(int index, int itemCount, const TKSM_para &edited, Word nameType);

// The item the list of the opening name type selects for m_Name_ID: the ID
// when it is an item of the list, else -1 (nothing selected).
int openingSelection(Word nameId, int itemCount);

// What a name edit shows: the edited set's name, highlighted when it differs
// from the device's name at that index.
struct NameView {
    QString text;
    bool highlighted = false;
    bool operator==(const NameView &) const = default;
};
NameView nameView(const TKSM_para &edited, const TKSM_para &device, Word nameType, int index);

// Typing into a name edit: stores the text as the selected name of the edited
// set and answers the new highlight; none (nothing stored) when the selection
// names no name.
std::optional<bool> storeTypedName(TKSM_para &edited, const TKSM_para &device, Word nameType,
                                   int index, int itemCount, const QString &text);

// Captions (and hints) of the two buttons: "Save" and "Cancel" in demo mode.
struct NameButtonTexts {
    QString setup;
    QString read;
};
NameButtonTexts nameButtonTexts(bool demo);

// The write ("Setup custom name") and read ("Readback custom name") requests;
// both carry a copy of the edited set.
SendPlan customNameRequest(bool write);

// Enable table: m_Enabled and the two buttons; lists and edits stay enabled.
struct NameEnable {
    bool enabled = false;
    bool buttons = false;
    bool operator==(const NameEnable &) const = default;
};
NameEnable nameEnable(bool demo, bool bEnable, bool bSetupEnable);

// A forwarded result carries a name table to decode and show (kind 10 of a
// name write or read).
bool nameResultCarriesNames(TSendType sendType, bool hasData, Byte dataKind);
