// The other-settings page's part of the device options: the languages of
// the device's LCD menu.

#include "ui/pages/other_page.h"

#include "ui/common/page_placement.h"
#include "ui/common/show_controls.h"

#include <QComboBox>

void OtherPage::showLanguages(const QStringList &names)
{
    // The same names again (a language switch) keep the language chosen.
    const bool same = names == listItems(cbb_Other_Language);
    fillListQuietly(cbb_Other_Language, names, same ? cbb_Other_Language->currentIndex() : -1);
}

bool OtherPage::outputStatusEnabled() const
{
    return cbb_Other_Output_Status->isEnabled();
}

bool OtherPage::switchEffectEnabled() const
{
    return cbb_Other_SwitchEffect->isEnabled();
}
