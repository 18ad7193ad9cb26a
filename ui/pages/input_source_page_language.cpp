// The input source page after a language switch: the timing lists of
// family 0 show the set's resolutions by their translated names.

#include "ui/pages/input_source_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/screen/resolution_list.h"
#include "ui/common/language_rules.h"
#include "ui/common/show_controls.h"

#include <QComboBox>

void InputSourcePage::Refresh_LanguageText(TKSM_para &edited, const tag_KSMRange &range)
{
    if (pageFamily(range.KSM_Protocol) == PageFamily::Family0) {
        showResolutionByName(cbb_M_DVI_ResoOrd, edited.ResoIn_DVI_Ord);
        showResolutionByName(cbb_M_HDMI_ResoOrd, edited.ResoIn_HDMI_Ord);
        return;
    }
    for (QComboBox *list : {cbb_M_DVI_ResoOrd, cbb_M_HDMI_ResoOrd})
        showFieldItem(list, 0);
}
