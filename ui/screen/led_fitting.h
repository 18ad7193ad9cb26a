#pragma once

// Typing in the LED width and height edits of the splice sheet: each change
// is fitted at once into the pixel clock, area and size limits of the current
// splice mode, the other dimension is lowered when the new value leaves it no
// room, and in the splice modes the outputs are laid out again. Raising to the
// minimum and snapping to the step wait for the commit.

#include "ui/screen/led_layout.h"

#include <QString>
#include <QStringList>

struct tag_KSMRange;

enum class LedTyping {
    Ignore,   // the stored value again, or not a family of this sheet: nothing
    SnapBack, // refused: write the stored value back into the edit
    Fitted,   // write the layout into the edits and store it
};

struct LedFit {
    LedTyping act = LedTyping::Ignore;
    LedLayout layout; // the set as it stands afterwards
};

// para is the edited set, typed the edit's new value. The layout comes back
// with the LED size fitted and, in the splice modes, the outputs laid out; on
// models without splice modes only the LED size changes. In horizontal
// splicing a size that leaves the splice range reloads it before the other
// dimension is fitted.
LedFit fitLedWidth(const LedLayout &para, Word typed, const tag_KSMRange &range, const SpliceReload &reload);
LedFit fitLedHeight(const LedLayout &para, Word typed, const tag_KSMRange &range, const SpliceReload &reload);

// The refresh list. The rate a set shows: its own when the model chooses it
// per device and it lies in the model's range and the list has it (item), the
// model's Range_LED_Freq otherwise (item -1: leave the list as it is).
struct RefreshShown {
    Word freq = 0;
    int item = -1;
};
RefreshShown ledRefreshShown(Word freq, const tag_KSMRange &range);
// The same for a list with the given item texts: the first item whose number
// is the rate; when none is, the rate becomes Range_LED_Freq and the list
// shows the last item of that number (the first item when none has it).
RefreshShown ledRefreshShown(Word freq, const tag_KSMRange &range, const QStringList &items);

// The item to select after the list is filled again: the one with the number
// that was shown before (no number counts as Range_LED_Freq), else the first.
int frequencyListIndex(const QString &previousText, const tag_KSMRange &range);

enum class RefreshAct {
    Ignore,        // the same rate, or the model has no refresh choice
    Store,         // store freq (models with sending cards)
    StoreAndCheck, // store freq and revalidate the set (checkLedSplicParas
                   // against a new set, compare false)
};
struct RefreshChange {
    RefreshAct act = RefreshAct::Ignore;
    Word freq = 0;
};
// The operator picked the item with text `text` in the refresh list.
RefreshChange refreshChange(Word storedFreq, const QString &text, const tag_KSMRange &range);
