// The picture and sound page's show step of a parameter set.

#include "ui/pages/effect_page.h"

#include "model/ksm_para.h"
#include "model/param_numbering.h"
#include "ui/pages/debounced_param_control.h"
#include "ui/pages/effect_rules.h"
#include "ui/common/quiet_write.h"

#include <QComboBox>

void EffectPage::showParas(TKSM_para &shown, const TKSM_para &previous, bool forced)
{
    // Each control gets the shown and previous values and the forced flag, and returns the value
    // written back into shown, so shown ends up holding what the edits display.
    for (TDebouncedParamControl *c : controls) {
        const ParamField field = c->param().field;
        WriteParamField(shown, field, c->show(ReadParamField(shown, field), ReadParamField(previous, field), forced));
    }
    // A type beyond the list's items clears the selection (index -1) rather than picking another
    // item; both lists are set quietly, so no change handler runs.
    setIndexQuietly(cbb_Effect_ColorTemp_Type, shown.ColorTemp_Type < cbb_Effect_ColorTemp_Type->count()
                                                   ? int(shown.ColorTemp_Type)
                                                   : -1);
    setIndexQuietly(cbb_Effect_Audio_Status, audioStatusItem(shown.Audio_Status));
}
