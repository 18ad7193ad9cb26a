// The firmware page after a language switch.

#include "ui/pages/upgrade_page.h"

#include "ui/common/quiet_write.h"

#include <QLabel>
#include <QListWidget>

void UpgradePage::Refresh_LanguageText()
{
    writeQuietly(lst_Upgrade_VersionList, [this] { lst_Upgrade_VersionList->clear(); });
    lbl_Upgrade_VersionPrompt->clear();
    lbl_Upgrade_VersionPrompt->hide();
}
