// The other-settings page's part of showing a parameter set and of the
// device options.

#include "ui/pages/other_page.h"

#include "model/ksm_para.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/shell/list_rules.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/show_controls.h"

#include <QComboBox>

namespace {

// An on/off list of at least two items shows item 1 for a set bit 0.
int switchItem(Word word, const QComboBox *list)
{
    return (word & 1u) != 0 && list->count() >= 2 ? 1 : 0;
}

} // namespace

void OtherPage::showMonitorAndOutputs(TKSM_para &para, const TKSM_para &old, bool compare)
{
    const int count = cbb_Other_PreMonitor->count();
    if (count > 0 && para.PreMonitor_Reso > count - 1)
        para.PreMonitor_Reso = Word(count - 1);
    if (!compare || para.PreMonitor_Reso != old.PreMonitor_Reso)
        showItem(cbb_Other_PreMonitor, shownItem(para.PreMonitor_Reso, count));
    // Both from the set shown: the edited copy may still hold what the
    // device had before this set was read.
    showItem(cbb_Other_DVIOutput, switchItem(para.MCURAM_ReadWrite, cbb_Other_DVIOutput));
    showItem(cbb_Other_Pixel, switchItem(para.DSPRAM_ReadWrite, cbb_Other_Pixel));
}

void OtherPage::showLanguages(const QStringList &names)
{
    fillListQuietly(cbb_Other_Language, names, -1);
}

// --- Routines of the other-settings work, called by the display --------------

void OtherPage::showParas(const TKSM_para &shown)
{
    // stub: what the set says of the output, the switch mode and the LCD
    // menu language.
    showItem(cbb_Other_Output_Status, shown.Out_Switch ? 1 : 0);
    showItem(cbb_Other_SwitchEffect, shownItem(shown.Switch_Effect, cbb_Other_SwitchEffect->count()));
    showItem(cbb_Other_Language, lcdLanguageItem(shown.Language, listItems(cbb_Other_Language)));
}
