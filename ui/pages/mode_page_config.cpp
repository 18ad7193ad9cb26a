// The mode page fitted to a model: the current mode, the user and fixed mode
// sheets and the fixed-mode buttons.

#include "ui/pages/mode_page.h"

#include "model/model_range.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

// Fits the page to a model range. Families above 3 change nothing. Family 0 hides the current-mode
// panel and keeps only the user sheet. Families 1 to 3 show the fixed-mode sheet only when the
// range enables fixed modes.
void ModePage::configureModes(const tag_KSMRange &range)
{
    const Word family = range.KSM_Protocol;
    if (family > 3)
        return;
    QWidget *current = namedControl(this, "rzpnl_Mode_Current");
    current->setVisible(family != 0);
    if (family != 0 && range.Enable_Fixmode) {
        showTabs(rzpgcntrl_Mode, rzpgcntrl_Mode->count());
        for (const char *kind : {"Vertical", "Field", "Horizontal"}) {
            // Buttons 2 to 4 of each family follow the window count: Range_WinCount 3 shows 2 and
            // 3 and hides 4. Button 1 is left as it is.
            for (int k = 2; k <= 4; ++k) {
                const QString name =
                    QStringLiteral("rztb_Mode_Fixed_%1_%2").arg(QLatin1String(kind)).arg(k);
                if (auto *button = findChild<QToolButton *>(name))
                    button->setVisible(range.Range_WinCount >= k);
            }
        }
        return;
    }
    // Reached on family 0 or without fixed modes: the count 0 goes with selecting the user sheet.
    showTabs(rzpgcntrl_Mode, 0);
    writeQuietly(rzpgcntrl_Mode, [&] { rzpgcntrl_Mode->setCurrentWidget(rztbsht_Mode_User); });
}

void ModePage::showUserModeNameItem(bool shown)
{
    // Both entries are shown or hidden together; an entry not found in the menu is skipped.
    for (const char *name : {"mniN8", "mni_Mode_User_Name"}) {
        if (auto *item = namedControl<QAction>(advpmn_Mode_User, name))
            item->setVisible(shown);
    }
}

void ModePage::clearUserModeListing()
{
    writeQuietly(lst_Mode_User, [&] { lst_Mode_User->clear(); });
}

void ModePage::setUserModeHint(std::size_t mode, const QString &hint)
{
    // mode indexes the button array directly, so it must be 0 to 15.
    rztb_Mode_User[mode]->setToolTip(hint);
}
