#pragma once

// Rules of the mode page: user-mode slots and their buttons, the requests of
// the user-mode menu and of the fixed-mode buttons per protocol family, the
// local edits of the two user-mode words, and which buttons show as pressed.
//
// Mode numbers: 0-7 user modes 1-8, 8 the current mode (no stored mode),
// 9-12 fixed modes 1-4, 16-23 user modes 9-16. Usermode holds the current
// mode number in its low byte and user modes 1-8 in bits 8-15; Usermode1
// holds user modes 9-16 in bits 0-7.

#include "ui/pages/mode_send_plan.h"

#include <optional>

class TKSM_para;

// The current mode number that means "no stored mode".
inline constexpr Word CurrentModeNumber = 8;

// The slot 0-15 of a user mode number; none for any other number.
std::optional<Word> userModeSlot(Word mode);

// The mode number of user-mode button 1-16; none for another button.
std::optional<Word> userModeOfButton(int button);

// The user-mode button 1-16 that shows as pressed for Usermode: none (0)
// unless show is set and the low byte is a user mode.
int userModeButtonDown(Word usermode, bool show);

// The mode number in the low byte replaced; the slot bits stay.
Word withCurrentMode(Word usermode, Word mode);

// Which family's fixed-mode buttons a splice layout uses: 1 and 4 field,
// 3 horizontal, anything else vertical.
enum class FixedFamily : Byte { Field, Vertical, Horizontal };
FixedFamily fixedFamilyOf(Word deviceMode);

// The family page to show and the button pressed in it: 1-4 for fixed modes
// 1-4, 0 for the family's invisible button, which releases the four.
struct FixedModeView {
    FixedFamily family = FixedFamily::Field;
    int pressed = 0;
    bool operator==(const FixedModeView &) const = default;
};
FixedModeView fixedModeView(Word deviceMode, Word usermode);

// The translated name of a mode number ("User mode 3", "Current mode",
// "Fixed mode 2"); none for a number the mode table lacks.
std::optional<QString> modeName(Word mode);

// The text of the current-mode field for Usermode, and Usermode as the page
// keeps it: a low byte that names no mode becomes 8 ("Current mode").
struct CurrentModeText {
    QString text;
    Word usermode = 0;
};
CurrentModeText currentModeText(Word usermode);

// The mode page from a set's Usermode (families 1 to 3): the text of the
// current-mode field, Usermode as kept (a mode number that names no mode, or
// a fixed mode on a model without fixed modes, becomes 8 in the low byte),
// and the sheet to show: false the user modes, true the fixed modes, none to
// leave the page as it is.
struct ModeShown {
    QString text;
    Word usermode = 0;
    std::optional<bool> fixedSheet;
};
ModeShown modeShown(Word usermode, bool fixedModes);

// The four operations of the user-mode menu.
enum class UserModeOp : Byte { Setup, Save, Clear, Read };

// The number the status texts show: slot + 1 on families 1 to 3, mode
// number + 1 on family 0.
int userModeShownNumber(Word family, Word mode);

// The request of a menu operation on a user mode for a protocol family; none
// for a family other than 0 to 3 or a number that is no user mode.
std::optional<SendPlan> modeRequest(Word family, UserModeOp op, Word mode);

// The request of fixed mode `mode` (9 to 12): parameter 18 on families 1 and
// 2, 54 on family 3, the mode number as value; none on other families.
std::optional<SendPlan> fixedModeRequest(Word family, Word mode);

// What a menu handler does outside demo mode, in order: empty the listing
// (emptyListing) before asking for the link; then, when there is a request,
// ask for the link, empty the listing when emptyListingOnSend, apply
// applyModeEdit to the edited set and stage the request.
struct UserModeAction {
    bool emptyListing = false;
    bool emptyListingOnSend = false;
    std::optional<SendPlan> request;
};
UserModeAction userModeAction(Word family, UserModeOp op, Word mode);

// The edit of the edited set that goes with a granted request: on families 1
// to 3 setup makes the mode current, save sets its slot bit and makes it
// current, clear clears its slot bit and makes 8 current when it was. Family 0
// edits nothing. Returns whether anything may have changed.
bool applyModeEdit(Word family, UserModeOp op, Word mode, TKSM_para &edited);

// The demo-mode edit of both sets (nothing is sent; the handler then calls
// Refresh_AfterChange): setup makes the mode current on families 1 to 3 only;
// save sets the slot bit and makes the mode current; clear clears the slot
// bit and makes 8 current when the mode was current; read changes nothing.
void applyDemoModeEdit(Word family, UserModeOp op, Word mode, TKSM_para &edited, TKSM_para &device);
