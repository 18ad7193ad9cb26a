// The other-settings page after a language switch.

#include "ui/pages/other_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/common/language_rules.h"
#include "ui/common/show_controls.h"
#include "ui/common/quiet_write.h"

#include <QComboBox>

void OtherPage::Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range)
{
    // Only the splice family shows the edited set's monitor, send-card and pixel values; the other
    // families show item 0 in all three lists.
    if (pageFamily(range.KSM_Protocol) == PageFamily::Splice) {
        showFieldItem(cbb_Other_PreMonitor, edited.PreMonitor_Reso);
        showSendCardAndPixel(edited);
    } else {
        for (QComboBox *list : {cbb_Other_PreMonitor, cbb_Other_DVIOutput, cbb_Other_Pixel})
            showFieldItem(list, 0);
    }
    // Any nonzero Out_Switch shows item 1.
    showFieldItem(cbb_Other_Output_Status, edited.Out_Switch ? 1 : 0);
    showFieldItem(cbb_Other_SwitchEffect, edited.Switch_Effect);
}

void OtherPage::Refresh_LanguageOptions(const TKSM_para &edited)
{
    // An empty language list, before the device options have filled it, is left untouched.
    // Otherwise the set's language is matched against the items' captions.
    if (cbb_Other_Language->count() > 0)
        setIndexQuietly(cbb_Other_Language, lcdLanguageItem(edited.Language, listItems(cbb_Other_Language)));
    showFieldItem(cbb_Other_LOGOType, edited.LOGO_Type);
}
