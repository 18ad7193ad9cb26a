// The mode page after a language switch.

#include "ui/pages/mode_page.h"

#include "ui/common/quiet_write.h"

#include <QListWidget>

void ModePage::Refresh_LanguageText()
{
    writeQuietly(lst_Mode_User, [this] { lst_Mode_User->clear(); });
}
