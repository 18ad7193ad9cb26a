// The other-settings page's part of the device options: the languages of
// the device's LCD menu.

#include "ui/pages/other_page.h"

#include "ui/shell/page_placement.h"

#include <QComboBox>

void OtherPage::showLanguages(const QStringList &names)
{
    fillListQuietly(cbb_Other_Language, names, -1);
}
