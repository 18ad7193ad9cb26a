// The crop page after a language switch.

#include "ui/pages/crop_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/common/language_rules.h"
#include "ui/common/show_controls.h"

void CropPage::Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range)
{
    switch (pageFamily(range.KSM_Protocol)) {
    case PageFamily::Family0:
        showFieldItem(cbb_Cut_Status, edited.Cut_Switch);
        break;
    case PageFamily::None:
        showFieldItem(cbb_Cut_Status, 0);
        break;
    case PageFamily::Splice:
        break; // the crop of families 1 to 3 follows the current image's source
    }
}
