// The LED screen page after a language switch: its lists hold translated
// texts the retranslation does not know, so they are built or chosen again.
// (The limit texts are written by the shell's repair in every family.)

#include "ui/screen/led_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/screen/resolution_list.h"
#include "ui/common/language_rules.h"
#include "ui/common/show_controls.h"

#include <QComboBox>

void LedScreenPage::Refresh_LanguageText(TKSM_para &edited, const tag_KSMRange &range)
{
    switch (pageFamily(range.KSM_Protocol)) {
    case PageFamily::Splice:
        // A model without splice modes left the designed list, which the
        // retranslation has translated, and the display no mode to show.
        if (m_splicModesFromModel) {
            Init_SplicModeItems(range.Range_Splic_Mode, true);
            bool changed = false;
            Show_SplicMode(edited, changed);
        }
        showFieldItem(cbb_M_Out_ResoOrd, 0);
        break;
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
