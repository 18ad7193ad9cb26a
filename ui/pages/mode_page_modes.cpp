// The mode page's user-mode menu, fixed-mode buttons and display routines.

#include "ui/pages/mode_page.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/pages/custom_name_rules.h"
#include "ui/pages/mode_listing.h"
#include "ui/pages/mode_rules.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/common/slot_guard.h"
#include "ui/common/main_shell.h"
#include "ui/common/designed_text.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The family's index in rztb_Mode_Fixed and its page in rzpgcntrl_Mode_Fixed.
int familyIndex(FixedFamily family)
{
    // Field, Vertical and Horizontal sit at 0, 1 and 2, the same order as the Word families 1, 2
    // and 3 used by connectModeHandlers.
    switch (family) {
    case FixedFamily::Field: return 0;
    case FixedFamily::Vertical: return 1;
    case FixedFamily::Horizontal: return 2;
    }
    // Only a value outside the three enumerators reaches this line; it gets the Vertical index.
    return 1;
}

} // namespace

void ModePage::connectModeHandlers()
{
    // The menu is shared: the button that opens it is the one held down.
    connect(advpmn_Mode_User, &QMenu::aboutToShow, this, [this] {
        // Buttons count from 1, so index i is button i + 1. If none is held down, m_Usermodenum
        // keeps the mode of the last opening.
        for (int i = 0; i < 16; ++i) {
            if (rztb_Mode_User[std::size_t(i)]->isDown()) {
                runGuarded("rztb_Mode_User_DropDown", [&] { rztb_Mode_User_DropDown(i + 1); });
                break;
            }
        }
    });
    // Items are matched by objectName among the menu's actions. A name missing from the menu stays
    // unconnected, and each action with a matching name is connected.
    const struct {
        const char *name;
        void (ModePage::*handler)();
    } items[] = {
        {"mni_Mode_User_Save", &ModePage::mni_Mode_User_SaveClick},
        {"mni_Mode_User_Read", &ModePage::mni_Mode_User_ReadClick},
        {"mni_Mode_User_Clear", &ModePage::mni_Mode_User_ClearClick},
        {"mni_Mode_User_Setup", &ModePage::mni_Mode_User_SetupClick},
        {"mni_Mode_User_Name", &ModePage::mni_Mode_User_NameClick},
    };
    for (const auto &item : items) {
        for (QAction *action : advpmn_Mode_User->actions()) {
            if (action->objectName() == QLatin1String(item.name))
                connect(action, &QAction::triggered, this, guarded(item.name, this, item.handler));
        }
    }
    // Array index 0 to 2 is passed as family 1 to 3. fixedFamilyOf turns 1, 2 and 3 into Field,
    // Vertical and Horizontal, so the redraw lands on the page of the button clicked. Only buttons
    // 1 to 4 are connected; the hidden fifth is not.
    for (int family = 0; family < 3; ++family) {
        for (int k = 1; k <= 4; ++k) {
            connect(rztb_Mode_Fixed[std::size_t(family)][std::size_t(k - 1)], &QToolButton::clicked,
                    this, [this, family, k] {
                        runGuarded("rztb_Mode_Fixed_Click", [&] { rztb_Mode_Fixed_Click(Word(family + 1), k); });
                    });
        }
    }
}

// --- User modes ------------------------------------------------------------

void ModePage::rztb_Mode_User_DropDown(int button)
{
    // Button 3 chooses mode 2 and button 12 chooses mode 19; any other number leaves the last
    // choice.
    if (const std::optional<Word> mode = userModeOfButton(button))
        m_Usermodenum = *mode;
}

void ModePage::mni_Mode_User_SetupClick()
{
    // Setup and save both act on the mode chosen when the menu opened.
    SendSet_Mode(m_Usermodenum);
}

void ModePage::mni_Mode_User_SaveClick()
{
    SendSave_UserMode(m_Usermodenum);
}

void ModePage::mni_Mode_User_ClearClick()
{
    runUserModeOp(int(UserModeOp::Clear));
}

void ModePage::mni_Mode_User_ReadClick()
{
    runUserModeOp(int(UserModeOp::Read));
}

void ModePage::mni_Mode_User_NameClick()
{
    // A user mode gives its slot, so mode 19 gives 11. Any other number of 8 or more has 8
    // subtracted, and a smaller one passes unchanged.
    const Word slot = userModeSlot(m_Usermodenum)
                          .value_or(m_Usermodenum >= 8 ? Word(m_Usermodenum - 8) : m_Usermodenum);
    // Whatever way the dialog ends, the names the device holds go into the
    // edited set and onto the buttons.
    runGuarded("mni_Mode_User_NameClick",
               [&] { m_shell.ShowCustomNameDialog(NameType_UserMode, slot); });
    // With no current device the names are neither copied nor shown.
    if (TKSM_Data *device = CurrentDevice(m_shell.session())) {
        CopyCustomNames(device->KSM_FilePara, device->KSM_Para);
        m_shell.Show_CustomNames(device->KSM_FilePara, true);
    }
}

void ModePage::SendSet_Mode(Word mode)
{
    // Stored first because runUserModeOp reads the mode from m_Usermodenum, not from an argument.
    m_Usermodenum = mode;
    runUserModeOp(int(UserModeOp::Setup));
}

void ModePage::SendSave_UserMode(Word mode)
{
    m_Usermodenum = mode;
    runUserModeOp(int(UserModeOp::Save));
}

void ModePage::runUserModeOp(int opValue)
{
    const auto op = static_cast<UserModeOp>(opValue);
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const Word family = m_shell.session().CurrentModelRange.KSM_Protocol;
    const Word mode = m_Usermodenum;
    // Demo mode edits both sets locally and redraws; it sends nothing, and the listing rules below
    // are not applied.
    if (m_shell.session().DemoMode) {
        applyDemoModeEdit(family, op, mode, device->KSM_FilePara, device->KSM_Para);
        m_shell.Refresh_AfterChange();
        return;
    }
    // Clear on families 1 to 3 empties the listing now; clear on family 0, and read on any family,
    // empty it only inside the send callback.
    const UserModeAction action = userModeAction(family, op, mode);
    if (action.emptyListing)
        lst_Mode_User->clear();
    // No request exists for a family above 3 or a number without a slot; nothing else happens.
    if (!action.request)
        return;
    TKSM_para &edited = device->KSM_FilePara;
    Word usermode = 0;
    Word usermode1 = 0;
    bool changed = false;
    // changed becomes true only inside the callback, so a request that never reached the link
    // restores nothing.
    const bool sent = m_shell.requests().sendPlan(
        *action.request, *device, m_shell.state().m_ApplyAll, m_shell.hdl(), m_shell.hdl(), [&] {
            if (action.emptyListingOnSend)
                lst_Mode_User->clear();
            // Kept once the link is granted: a read-back may have changed
            // the set while the request waited for it.
            usermode = edited.Usermode;
            usermode1 = edited.Usermode1;
            changed = applyModeEdit(family, op, mode, edited);
        });
    if (!sent && changed) {
        // The worker refused the request: the set is as it was.
        edited.Usermode = usermode;
        edited.Usermode1 = usermode1;
    }
}

// --- Fixed modes -------------------------------------------------------------

void ModePage::rztb_Mode_Fixed_Click(Word family, int k)
{
    // Button k stands for fixed mode 8 + k: button 1 is mode 9 and button 4 is mode 12.
    ApplyFixedMode(family, Word(8 + k));
    // A click that applied nothing leaves the buttons as the set says, not
    // pressed by the click.
    if (const TKSM_Data *device = CurrentDevice(m_shell.session())) {
        // The low byte is the current mode number. It differs from the clicked mode when no
        // request was planned or the send was refused, and the buttons are then redrawn from the
        // set.
        const Word shown = device->KSM_FilePara.Usermode & 0xFF;
        if (shown != Word(8 + k))
            Show_FixedMode(family, device->KSM_FilePara.Usermode);
    }
}

void ModePage::ApplyFixedMode(Word family, Word mode)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &edited = device->KSM_FilePara;
    // In demo mode both sets take the new current mode, so the device set matches the edited one
    // before the refresh.
    if (m_shell.session().DemoMode) {
        edited.Usermode = withCurrentMode(edited.Usermode, mode);
        Show_FixedMode(family, edited.Usermode);
        device->KSM_Para.Usermode = edited.Usermode;
        m_shell.Refresh_AfterChange();
        return;
    }
    // No plan exists for a number outside 9 to 12 or a family other than 1 to 3; the set is then
    // untouched.
    const std::optional<SendPlan> plan = fixedModeRequest(m_shell.session().CurrentModelRange.KSM_Protocol, mode);
    if (!plan)
        return;
    Word usermode = 0;
    bool changed = false;
    // Only Usermode changes here, so only its old value is kept for the restore below.
    const bool sent = m_shell.requests().sendPlan(
        *plan, *device, m_shell.state().m_ApplyAll, m_shell.hdl(), m_shell.hdl(), [&] {
            usermode = edited.Usermode;
            edited.Usermode = withCurrentMode(edited.Usermode, mode);
            Show_FixedMode(family, edited.Usermode);
            changed = true;
        });
    // On a refused send the old current mode comes back and the buttons are redrawn from it.
    if (!sent && changed) {
        edited.Usermode = usermode;
        Show_FixedMode(family, edited.Usermode);
    }
}

// --- Display -------------------------------------------------------------------

void ModePage::Reset_UserModeColor()
{
    for (QToolButton *button : rztb_Mode_User)
        setFontColor(button, ThemeTextColor);
}

void ModePage::Show_UserMode(Word mode, bool show)
{
    // Every button is first released and recoloured, so at most one shows as pressed. For example,
    // Usermode 0x2012 presses button 11.
    for (QToolButton *button : rztb_Mode_User)
        setCheckedQuietly(button, false);
    Reset_UserModeColor();
    const int down = userModeButtonDown(mode, show);
    if (down >= 1 && down <= 16) {
        QToolButton *button = rztb_Mode_User[std::size_t(down - 1)];
        setCheckedQuietly(button, true);
        setFontColor(button, ThemeAccentColor);
    }
}

void ModePage::Reset_FixedModeColor(Word family)
{
    // The family argument is a device mode, reduced by fixedFamilyOf just as fixedModeView reduces
    // it, so the colours reset are on the page shown next.
    const auto &buttons = rztb_Mode_Fixed[std::size_t(familyIndex(fixedFamilyOf(family)))];
    for (int k = 0; k < 4; ++k)
        setFontColor(buttons[std::size_t(k)], ThemeTextColor);
}

void ModePage::Show_FixedMode(Word family, Word mode)
{
    // No button is unchecked one by one here; a press is made by checking one button of the
    // family's five. For example, device mode 3 with low byte 11 checks Horizontal button 3.
    Reset_FixedModeColor(family);
    const FixedModeView view = fixedModeView(family, mode);
    const int index = familyIndex(view.family);
    const auto &buttons = rztb_Mode_Fixed[std::size_t(index)];
    if (view.pressed >= 1 && view.pressed <= 4) {
        QToolButton *button = buttons[std::size_t(view.pressed - 1)];
        setCheckedQuietly(button, true);
        setFontColor(button, ThemeAccentColor);
    } else {
        // The hidden fifth button takes the group's one pressed place.
        setCheckedQuietly(buttons[4], true);
    }
    // The fixed-mode pages share familyIndex's order, so the family's page comes forward.
    writeQuietly(rzpgcntrl_Mode_Fixed, [&] { rzpgcntrl_Mode_Fixed->setCurrentIndex(index); });
}

void ModePage::Show_UserModeInfo(const tag_UserParameters &reply,
                                 const QStringList &colourTempItems)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    // The lines are appended; the listing is emptied before clear and read requests and on
    // language switches, not here.
    lst_Mode_User->addItems(
        userModeListing(m_shell.session().CurrentModelRange, reply, device->KSM_FilePara, colourTempItems));
}

void ModePage::showModeParas(TKSM_para &para)
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    // On family 0 every user button is released and the rest of the page is left as it is.
    if (range.KSM_Protocol == 0) {
        Show_UserMode(para.Usermode, false);
        return;
    }
    Show_UserMode(para.Usermode, true);
    const ModeShown mode = modeShown(para.Usermode, range.Enable_Fixmode);
    // The mode's name is composed again in the language of a later switch.
    writeQuietly(edt_Mode_Current, [&] {
        // The lambda captures the incoming Usermode, so a later language switch recomposes the
        // same name even after the write-back below.
        setComposedText(edt_Mode_Current, [usermode = para.Usermode, fixed = range.Enable_Fixmode] {
            return modeShown(usermode, fixed).text;
        });
    });
    // The kept value has low byte 8 whenever the number names no mode, or names a fixed mode on a
    // model without fixed modes.
    para.Usermode = mode.usermode;

    // While the operator looks at this page its sheet stays as it is.
    const auto *pane = qobject_cast<const QStackedWidget *>(parentWidget());
    // The page counts as in view only when its parent is a stacked widget currently showing it.
    const bool inView = pane && pane->currentWidget() == this;
    if (range.Enable_Fixmode) {
        Show_FixedMode(para.DeviceMode, para.Usermode);
        // With fixed modes, a page in view, or a row type that picks no sheet, keeps its current
        // sheet. Without fixed modes, fixedSheet is always false, so the user sheet is selected.
        if (inView || !mode.fixedSheet)
            return;
    }
    // The fixed sheet is looked up by object name; the user sheet is a member.
    QWidget *sheet = mode.fixedSheet.value_or(false)
                         ? findChild<QWidget *>(QStringLiteral("rztbsht_Mode_Fixed"))
                         : rztbsht_Mode_User;
    writeQuietly(rzpgcntrl_Mode, [&] { rzpgcntrl_Mode->setCurrentWidget(sheet); });
}
