/*
 * Widget-free rules behind the mode page. They map user mode numbers to slots and buttons, rewrite
 * the low byte of Usermode, and pick the fixed-mode family and button to show. They name a mode
 * through the ModeIndex and ModeTypes table and build the SendPlan for each menu operation and
 * fixed-mode click per protocol family. The page calls userModeAction, then applyModeEdit once the
 * link is granted; in demo mode it calls applyDemoModeEdit instead. Status texts are lambdas, so
 * _() runs when the text is taken.
 */
#include "ui/pages/mode_rules.h"

#include "model/bits.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/mode_index.h"
#include "model/tables.h"
#include "model/translation.h"

namespace {

constexpr Byte FixedModeNumberP12 = 18;
constexpr Byte FixedModeNumberP3 = 54;
constexpr Word FirstFixedMode = 9;
constexpr Word LastFixedMode = 12;
constexpr Word FixedModeType = 2;

// Families 0 to 3 are the only ones with requests; modeRequest refuses any other.
bool familyKnown(Word family)
{
    return family <= 3;
}

// Sets or clears the slot bit of a user mode in the two words.
void setSlotBit(TKSM_para &para, Word mode, bool on)
{
    // Mode 3 sets or clears Usermode bit 11 and mode 20 sets or clears Usermode1 bit 4; any other
    // number, such as 8 or a fixed mode, touches neither word.
    if (mode <= 7)
        SetBitWord(para.Usermode, 8 + mode, on);
    else if (mode >= 16 && mode <= 23)
        SetBitWord(para.Usermode1, mode - 16, on);
}

// shown is the 1-based number from userModeShownNumber; an op outside the four gives an empty
// text.
QString statusText(UserModeOp op, int shown)
{
    switch (op) {
    case UserModeOp::Setup:
        return Format(_("Set the mode of the %s to user mode %d"), {_("video processor"), shown});
    case UserModeOp::Save:
        return Format(_("Save the parameters of %s to the user mode %d"), {_("video processor"), shown});
    case UserModeOp::Clear:
        return Format(_("Clear the parameters of the user mode %d"), {shown});
    case UserModeOp::Read:
        return Format(_("Query the parameters of the user mode %d"), {shown});
    }
    return QString();
}

} // namespace

// Mode 5 gives slot 5 and mode 18 gives slot 10; 8 to 15 and anything above 23 have no slot.
std::optional<Word> userModeSlot(Word mode)
{
    if (mode <= 7)
        return mode;
    if (mode >= 16 && mode <= 23)
        return static_cast<Word>(mode - 8);
    return std::nullopt;
}

// The inverse of slot + 1: button 3 gives mode 2, button 12 gives mode 19.
std::optional<Word> userModeOfButton(int button)
{
    if (button >= 1 && button <= 8)
        return static_cast<Word>(button - 1);
    if (button >= 9 && button <= 16)
        return static_cast<Word>(button + 7);
    return std::nullopt;
}

int userModeButtonDown(Word usermode, bool show)
{
    if (!show)
        return 0;
    // Only the low byte is the current mode; the high byte holds slot bits and is ignored. For
    // example, 0x2012 gives slot 10, so button 11.
    const std::optional<Word> slot = userModeSlot(usermode & 0xFF);
    return slot ? *slot + 1 : 0;
}

Word withCurrentMode(Word usermode, Word mode)
{
    // For example, 0x0A08 with mode 19 gives 0x0A13.
    return static_cast<Word>((usermode & 0xFF00) | (mode & 0x00FF));
}

FixedFamily fixedFamilyOf(Word deviceMode)
{
    switch (deviceMode) {
    case 1:
    case 4: return FixedFamily::Field;
    case 3: return FixedFamily::Horizontal;
    // Device modes 0, 2 and any number above 4 all land here.
    default: return FixedFamily::Vertical;
    }
}

FixedModeView fixedModeView(Word deviceMode, Word usermode)
{
    FixedModeView view;
    view.family = fixedFamilyOf(deviceMode);
    const Word mode = usermode & 0xFF;
    // A low byte of 11 presses button 3; 8 or any user mode gives 0, the hidden button.
    view.pressed = mode >= FirstFixedMode && mode <= LastFixedMode ? mode - 8 : 0;
    return view;
}

std::optional<QString> modeName(Word mode)
{
    Word index = 0;
    // A failed lookup or a row past the end of the table gives no name rather than reading outside
    // ModeTypes.
    if (!ModeIndex(mode, index) || index >= ModeTypes.size())
        return std::nullopt;
    const tag_ModeType &row = ModeTypes[index];
    switch (row.Modetype) {
    case 0: return Format(_("User mode %d"), {row.ModeNameNum});
    case 2: return Format(_("Fixed mode %d"), {row.ModeNameNum});
    // Row types other than 0 and 2 are all named as the current mode.
    default: return _("Current mode");
    }
}

CurrentModeText currentModeText(Word usermode)
{
    if (std::optional<QString> name = modeName(usermode & 0xFF))
        return {*name, usermode};
    // The high byte is kept and the low byte becomes 8, so the page shows and keeps "Current
    // mode".
    return {_("Current mode"), withCurrentMode(usermode, CurrentModeNumber)};
}

ModeShown modeShown(Word usermode, bool fixedModes)
{
    const CurrentModeText current = currentModeText(usermode);
    ModeShown shown{current.text, current.usermode, std::nullopt};
    Word row = 0;
    // A number the table lacks was made the current mode; the page then
    // follows the table's first row, a user mode.
    const bool known = ModeIndex(Word(usermode & 0xFF), row) && row < ModeTypes.size();
    // An unknown number falls back to the first row's type, which matches the current-mode text
    // chosen above.
    const Word type = known ? ModeTypes[row].Modetype : ModeTypes.front().Modetype;
    // Without fixed modes, a fixed-mode number is shown and kept as mode 8, and the user sheet is
    // always chosen.
    if (!fixedModes) {
        if (type == FixedModeType) {
            shown.text = _("Current mode");
            shown.usermode = withCurrentMode(usermode, CurrentModeNumber);
        }
        shown.fixedSheet = false;
        return shown;
    }
    // A row type that is neither 0 nor 2 leaves fixedSheet empty, so the caller keeps the sheet it
    // has.
    if (type == 0)
        shown.fixedSheet = false;
    else if (type == FixedModeType)
        shown.fixedSheet = true;
    return shown;
}

int userModeShownNumber(Word family, Word mode)
{
    // For mode 19, family 0 shows 20 and families 1 to 3 show slot 11 + 1 = 12; a number with no
    // slot shows 0.
    if (family == 0)
        return mode + 1;
    const std::optional<Word> slot = userModeSlot(mode);
    return slot ? *slot + 1 : 0;
}

std::optional<SendPlan> modeRequest(Word family, UserModeOp op, Word mode)
{
    // The menu opens only on user-mode buttons; any other number would not
    // fit the ordinal byte of family 0 or name a slot of families 1 to 3.
    if (!familyKnown(family) || !userModeSlot(mode))
        return std::nullopt;

    SendPlan plan;
    // The shown number is computed now and captured, so only the translation waits until the
    // status is read.
    plan.status = [op, shown = userModeShownNumber(family, mode)] { return statusText(op, shown); };
    // Family 0 counts from 1 (mode 2 is sent as 3); other families send the mode number itself.
    // The slot check above keeps it at 23 or below, so it fits the byte.
    const Byte ordinal = static_cast<Byte>(family == 0 ? mode + 1 : mode);
    // Read is the same ordinal request on every family.
    if (op == UserModeOp::Read) {
        plan.kind = SendType_KSM_ReadModeUser;
        plan.form = SendForm::Ordinal;
        plan.ordinal = ordinal;
        return plan;
    }
    if (family == 0) {
        switch (op) {
        case UserModeOp::Setup:
            plan.kind = SendType_ZRB_Setupmode;
            plan.form = SendForm::Ordinal;
            plan.ordinal = ordinal;
            break;
        case UserModeOp::Save:
            plan.kind = SendType_ZRB_SaveMode;
            plan.form = SendForm::ParaSetSign;
            plan.para = ParaSource::DeviceState;
            // Save on family 0 sends the device's own set (KSM_Para), signed with the 1-based
            // mode.
            plan.sign = static_cast<Word>(mode + 1);
            break;
        default:
            plan.kind = SendType_ZRB_Clearmode;
            plan.form = SendForm::Ordinal;
            plan.ordinal = ordinal;
            break;
        }
        return plan;
    }
    // Families 1 to 3 send setup, save and clear as one mode-value request that differs only in
    // its sign: 0, 1 or 2.
    plan.kind = SendType_ZRA_Modepara;
    plan.form = SendForm::ValueSign;
    plan.value = mode;
    plan.sign = op == UserModeOp::Setup ? 0 : op == UserModeOp::Save ? 1 : 2;
    return plan;
}

std::optional<SendPlan> fixedModeRequest(Word family, Word mode)
{
    // Only fixed modes 1 to 4 (numbers 9 to 12) have a request.
    if (mode < FirstFixedMode || mode > LastFixedMode)
        return std::nullopt;
    Byte number = 0;
    if (family == 1 || family == 2)
        number = FixedModeNumberP12;
    else if (family == 3)
        number = FixedModeNumberP3;
    else
        return std::nullopt;
    // The mode part is formatted when the text is taken: mode 10 reads "Fixed mode 2".
    const TJobText status = DeviceText(N_("Set the mode of the %s to "))
                            + TJobText([mode] { return Format(_("Fixed mode %d"), {mode - 8}); });
    // Sign 0, with the mode number itself as the value.
    return writePlan(number, mode, 0, status);
}

UserModeAction userModeAction(Word family, UserModeOp op, Word mode)
{
    UserModeAction action;
    action.request = modeRequest(family, op, mode);
    // On families 1 to 3, clear empties the listing at once, whether or not there is a request. On
    // family 0, and for read on any family, the listing is emptied only when a request exists, and
    // only once it is sent.
    if (op == UserModeOp::Clear && family >= 1 && family <= 3)
        action.emptyListing = true;
    else if (op == UserModeOp::Clear || op == UserModeOp::Read)
        action.emptyListingOnSend = action.request.has_value();
    return action;
}

bool applyModeEdit(Word family, UserModeOp op, Word mode, TKSM_para &edited)
{
    // Returning false here, with nothing edited, tells the caller there is nothing to restore if
    // the send fails.
    if (family < 1 || family > 3 || !userModeSlot(mode))
        return false;
    switch (op) {
    case UserModeOp::Setup:
        edited.Usermode = withCurrentMode(edited.Usermode, mode);
        return true;
    case UserModeOp::Save:
        setSlotBit(edited, mode, true);
        edited.Usermode = withCurrentMode(edited.Usermode, mode);
        return true;
    case UserModeOp::Clear:
        setSlotBit(edited, mode, false);
        // For example, with Usermode 0x2005, clearing mode 5 drops bit 13 to give 0x0005; the low
        // byte still matches, so it becomes 0x0008.
        if ((edited.Usermode & 0xFF) == mode)
            edited.Usermode = withCurrentMode(edited.Usermode, CurrentModeNumber);
        return true;
    case UserModeOp::Read:
        break;
    }
    // Read edits nothing and reports no change.
    return false;
}

void applyDemoModeEdit(Word family, UserModeOp op, Word mode, TKSM_para &edited, TKSM_para &device)
{
    const bool userMode = userModeSlot(mode).has_value();
    switch (op) {
    case UserModeOp::Setup:
        // Setup is limited to families 1 to 3; save and clear below act on any family as long as
        // the number is a user mode.
        if (family >= 1 && family <= 3 && userMode) {
            edited.Usermode = withCurrentMode(edited.Usermode, mode);
            device.Usermode = edited.Usermode;
        }
        break;
    case UserModeOp::Save:
        if (userMode) {
            setSlotBit(edited, mode, true);
            edited.Usermode = withCurrentMode(edited.Usermode, mode);
            device.Usermode = edited.Usermode;
            device.Usermode1 = edited.Usermode1;
        }
        break;
    case UserModeOp::Clear:
        // For a number without a slot this changes no bit; the low-byte check below can still
        // reset the current mode.
        setSlotBit(edited, mode, false);
        // Usermode1 is copied only for slots 9 to 16; Usermode is copied below in every case, so
        // the device set follows any current-mode reset.
        if (mode >= 16 && mode <= 23)
            device.Usermode1 = edited.Usermode1;
        if ((edited.Usermode & 0xFF) == mode)
            edited.Usermode = withCurrentMode(edited.Usermode, CurrentModeNumber);
        device.Usermode = edited.Usermode;
        break;
    case UserModeOp::Read:
        break;
    }
}
