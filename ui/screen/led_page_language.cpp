// The LED screen page after a language switch: its lists hold translated
// texts the retranslation does not know, so they are built or chosen again.

#include "ui/screen/led_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/screen/resolution_list.h"
#include "ui/shell/language_rules.h"
#include "ui/shell/show_controls.h"

#include <QComboBox>

void LedScreenPage::Refresh_LanguageText(TKSM_para &edited, const tag_KSMRange &range)
{
    switch (pageFamily(range.KSM_Protocol)) {
    case PageFamily::Splice: {
        Init_SplicModeItems(range.Range_Splic_Mode, true);
        bool changed = false;
        Show_SplicMode(edited, changed);
        Show_SplicLimit();
        showFieldItem(cbb_M_Out_ResoOrd, 0);
        break;
    }
    case PageFamily::Family0:
        showFieldItem(cbb_Splic_mode, 0);
        showResolutionByName(cbb_M_Out_ResoOrd, edited.ResoOut_Ord);
        break;
    case PageFamily::None:
        for (QComboBox *list : {cbb_Splic_mode, cbb_M_Out_ResoOrd})
            showFieldItem(list, 0);
        break;
    }
}
