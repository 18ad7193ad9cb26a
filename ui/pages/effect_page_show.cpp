// The picture and sound page's part of showing a parameter set.
//
// stub: the picture and sound work's show step; it does what the parameter
// display relies on until that work lands.

#include "ui/pages/effect_page.h"

#include "model/ksm_para.h"
#include "model/param_numbering.h"
#include "ui/pages/effect_rules.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/show_controls.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QSlider>
#include <QTimer>

void EffectPage::showParas(TKSM_para &shown, const TKSM_para &previous, bool forced)
{
    for (const DebouncedParam &row : EffectParams) {
        const QString name = QString::fromLatin1(row.name);
        auto *edit = findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_Effect_") + name);
        auto *timer = findChild<QTimer *>(QStringLiteral("tmr_Effect_") + name);
        if (!edit)
            continue;
        Word value = ReadParamField(shown, row.field);
        const bool write = showClampedValue(edit, value, ReadParamField(previous, row.field), !forced);
        WriteParamField(shown, row.field, value);
        if (!write)
            continue;
        // A delayed edit of the control gives way to the value shown.
        if (timer)
            timer->stop();
        if (auto *bar = findChild<QSlider *>(QStringLiteral("advtrckbr_Effect_") + name))
            setPositionQuietly(bar, edit->IntValue());
    }
    setIndexQuietly(cbb_Effect_ColorTemp_Type, int(shown.ColorTemp_Type));
    setIndexQuietly(cbb_Effect_Audio_Status, audioStatusItem(shown.Audio_Status));
}
