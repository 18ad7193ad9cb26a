// The picture and sound page after a language switch.

#include "ui/pages/effect_page.h"

#include "model/ksm_para.h"
#include "ui/common/show_controls.h"

void EffectPage::Refresh_LanguageText(const TKSM_para &edited)
{
    showFieldItem(cbb_Effect_ColorTemp_Type, edited.ColorTemp_Type);
    showFieldItem(cbb_Effect_Audio_Status, edited.Audio_Status ? 1 : 0);
}
