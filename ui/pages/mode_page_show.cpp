// The mode page's part of showing a parameter set (the current mode) and of
// the device options (how many user modes the device has).

#include "ui/pages/mode_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/pages/mode_rules.h"
#include "ui/shell/main_shell.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/show_rules.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int AlwaysShownUserModes = 8;

} // namespace

void ModePage::showCurrentMode(TKSM_para &para)
{
    const tag_KSMRange &range = CurrentModelRange;
    Show_UserMode(para.Usermode, true);
    const ModeShown mode = modeShown(para.Usermode, range.Enable_Fixmode);
    para.Usermode = mode.usermode;
    auto *current = namedControl<QLineEdit>(this, "edt_Mode_Current");
    writeQuietly(current, [&] { current->setText(mode.text); });

    // While the operator looks at this page its sheet stays as it is.
    const auto *pane = qobject_cast<const QStackedWidget *>(parentWidget());
    const bool inView = pane && pane->currentWidget() == this;
    if (range.Enable_Fixmode) {
        m_shell.Show_FixedMode(para.DeviceMode, para.Usermode);
        if (inView || !mode.fixedSheet)
            return;
    }
    QWidget *sheet = mode.fixedSheet.value_or(false)
                         ? namedControl(this, "rztbsht_Mode_Fixed")
                         : rztbsht_Mode_User;
    writeQuietly(rzpgcntrl_Mode, [&] { rzpgcntrl_Mode->setCurrentWidget(sheet); });
}

void ModePage::showUserModeCount(const tag_KSM_Info *entry)
{
    const int count = entry ? entry->User_Count : 0;
    for (int k = AlwaysShownUserModes + 1; k <= int(rztb_Mode_User.size()); ++k)
        rztb_Mode_User[std::size_t(k - 1)]->setVisible(count >= k);
    fitUserModePanel(entry);
}

// --- Routines of the mode work, called by the display ------------------------

void ModePage::Show_UserMode(Word mode, bool show)
{
    // stub: the buttons' colours arrive with the mode work.
    const int down = userModeButtonDown(mode, show);
    for (int k = 1; k <= int(rztb_Mode_User.size()); ++k)
        setCheckedQuietly(rztb_Mode_User[std::size_t(k - 1)], k == down);
}
