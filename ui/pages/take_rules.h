#pragma once

// Rules of the fast-switching dialog: the list of fast-switch sources, what
// the dialog shows of a parameter set, the edits of fast switching on and
// off, of the fast-switch source and of TAKE (which swaps the sources of
// images 1 and 2), the requests per protocol family and the enable table.
//
// Fast switching works on images 1 and 2: an action on a set with fewer than
// two windows does nothing. Everything reads the capability record of the
// current model.

#include "ui/pages/mode_send_plan.h"

#include <QStringList>

#include <optional>

struct tag_KSMRange;

class TKSM_para;

// The items of the fast-switch source list: the translated names of the
// quick-cut sources in source-list order, so that an item's index is its rank
// in Range_QuickCut_Source. None when the model lists no sources (the list
// keeps the items it has). range is the record in force here and below.
std::optional<QStringList> fastSwitchSourceItems(const tag_KSMRange &range);

// The source id of a list item; none when the item names no quick-cut source.
std::optional<Word> fastSwitchSourceOfItem(const tag_KSMRange &range, int item);

// "1920*1080@60Hz", or "No signal" when any of the three is 0.
QString inputSignalText(Word W, Word H, Word F);

// What the dialog shows of a set.
struct FastSwitchView {
    int selectedItem = -1; // item of the source list; -1 with an empty list
    // FastCut_Source as the set keeps it afterwards (the selected item's
    // source); none leaves the set's value as it is.
    std::optional<Word> fastCutSource;
    bool on = false;
    QString status;        // "Open" or "Close"
    QString buttonCaption; // "OFF" while on, "ON" while off
    QString current, currentInput;       // image 1
    QString premonitor, premonitorInput; // image 2
};
FastSwitchView fastSwitchView(const tag_KSMRange &range, const TKSM_para &para, int itemCount);

// The three writes of the dialog.
enum class FastSwitchAction : Byte { OnOff, Source, Take };

// The write of an action on a protocol family: parameters 63, 64, 65 on
// families 1 and 2, 62, 63, 64 on family 3, none on any other family. value
// is 1 or 0 for on/off and the source id for the source; itemText is the
// chosen source's list text.
std::optional<SendPlan> fastSwitchRequest(Word family, FastSwitchAction action, Word value = 1,
                                          const QString &itemText = QString());

// "Check parameters": a whole-parameter read.
SendPlan fastSwitchReadRequest();

// Both sets have images 1 and 2.
bool hasTwoWindows(const TKSM_para &edited, const TKSM_para &device);

// Fast switching on or off in the edited set: the new state is the inverse of
// the device's. Switching on saves image 2's source in win2Source and gives
// image 2 the fast-switch source; switching off gives image 2 win2Source back.
// Returns the new state; none (nothing changed) with fewer than two windows.
std::optional<bool> fastSwitchToggle(TKSM_para &edited, const TKSM_para &device, Word &win2Source);

// The fast-switch source in the edited set, and image 2's source with it
// where the set has image 2.
void fastSwitchSourceEdit(TKSM_para &edited, Word sourceId);

// TAKE in the edited set, from the device's state: image 1 takes image 2's
// source and signal, image 2 image 1's, and the fast-switch source becomes
// image 1's former source. False (nothing changed) with fewer than two
// windows.
bool takeExchange(TKSM_para &edited, const TKSM_para &device);

// Demo mode: what an action changed in the edited set, copied into the
// device's set (the state and image 2's source; the source and image 2's
// source; the nine values of TAKE).
void copyFastSwitchToDevice(FastSwitchAction action, const TKSM_para &edited, TKSM_para &device);

// The enable table of the dialog.
struct FastSwitchEnable {
    bool enabled = false; // m_Enabled
    bool onOff = false;   // on/off button and status edit
    bool check = false;   // "Check parameters"
    bool group = false;   // source list, TAKE and the four display edits
    bool operator==(const FastSwitchEnable &) const = default;
};
FastSwitchEnable fastSwitchEnable(bool demo, bool bEnable, bool bSetupEnable, bool fastCutOn);
