// The mode page's section rule.

#include "ui/pages/mode_page.h"

#include "model/session.h"
#include "model/model_range.h"
#include "ui/pages/mode_enable_rules.h"
#include "ui/common/enable_controls.h"
#include "ui/common/main_shell.h"

#include <QToolButton>

// modeEnables weighs the caller's flag against demo mode and the model's fixed-mode switch. Each
// group is then enabled by its own flag: the current-mode field, the user buttons, the three
// fixed-mode tool bars, and the four user-menu items found by name.
void ModePage::Init_ModeEnable(bool bEnable)
{
    const ModeEnables e =
        modeEnables(bEnable, m_shell.session().DemoMode, m_shell.session().CurrentModelRange.Enable_Fixmode);
    setEnabledByName(this, {"edt_Mode_Current"}, e.current);
    // The sixteen user-mode buttons form the user-mode tool bar.
    for (QToolButton *button : rztb_Mode_User)
        button->setEnabled(e.user);
    setEnabledByName(this, {"rztlbr_Mode_Fixed_Field", "rztlbr_Mode_Fixed_Vertical", "rztlbr_Mode_Fixed_Horizontal"},
                     e.fixed);
    setEnabledByName(this, {"mni_Mode_User_Save", "mni_Mode_User_Read", "mni_Mode_User_Clear", "mni_Mode_User_Setup"},
                     e.userMenu);
}
