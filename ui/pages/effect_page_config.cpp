// The picture and sound page fitted to a model: the rows of the protocol
// family, where the rows and groups sit, and the ranges of every control.

#include "ui/pages/effect_page.h"

#include "model/model_range.h"
#include "ui/pages/effect_rules.h"
#include "ui/common/page_placement.h"
#include "ui/common/show_controls.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

namespace {

constexpr int RowPitch = 30;
constexpr int GroupEnd = 35; // a group ends this far below its last spin edit's top
constexpr int GroupGap = 5;

// The controls of one row (no track bar for dynamic contrast).
struct RowControls {
    QWidget *label = nullptr;
    QWidget *trackBar = nullptr;
    QWidget *edit = nullptr;
};

RowControls rowOf(const QWidget *page, const char *name)
{
    const QString suffix = QLatin1String("_Effect_") + QLatin1String(name);
    return {page->findChild<QWidget *>(QLatin1String("lbl") + suffix),
            page->findChild<QWidget *>(QLatin1String("advtrckbr") + suffix),
            page->findChild<QWidget *>(QLatin1String("RzSpinEditEx") + suffix)};
}

void setRowShown(const RowControls &row, bool shown)
{
    for (QWidget *w : {row.label, row.trackBar, row.edit})
        if (w)
            w->setVisible(shown);
}

// Row at row above + 30: each control RowPitch below the same kind of
// control of the row above.
void placeRowBelow(const RowControls &row, const RowControls &above)
{
    const std::pair<QWidget *, QWidget *> pairs[3] = {
        {row.label, above.label}, {row.trackBar, above.trackBar}, {row.edit, above.edit}};
    for (const auto &[control, reference] : pairs)
        if (control && reference)
            control->move(control->x(), reference->y() + RowPitch);
}

void endGroupBelow(QWidget *group, const QWidget *lastEdit)
{
    group->resize(group->width(), lastEdit->y() + GroupEnd);
}

} // namespace

void EffectPage::configureRows(Word family)
{
    const std::optional<EffectRows> rows = effectRowsFor(family);
    if (!rows)
        return;
    const RowControls sharpness = rowOf(this, "Sharpness");
    setRowShown(sharpness, rows->sharpness);
    placeRowBelow(rowOf(this, "Contrast"), rows->sharpness ? sharpness : rowOf(this, "Bright"));
    setRowShown(rowOf(this, "Audio_Volume_L"), rows->trebleBass);
    setRowShown(rowOf(this, "Audio_Volume_H"), rows->trebleBass);
    const RowControls last = rowOf(this, rows->trebleBass ? "Audio_Volume_H" : "Audio_Volume");
    endGroupBelow(namedControl(this, "rzgrpbx_Effect_Audio"), last.edit);
}

void EffectPage::configureRowPositions()
{
    placeRowBelow(rowOf(this, "Saturation"), rowOf(this, "Contrast"));
    placeRowBelow(rowOf(this, "Dycontrast"), rowOf(this, "Saturation"));
    QWidget *screen = namedControl(this, "rzgrpbx_Effect_Screen");
    QWidget *colour = namedControl(this, "rzgrpbx_Effect_ColorTemp");
    QWidget *audio = namedControl(this, "rzgrpbx_Effect_Audio");
    endGroupBelow(screen, rowOf(this, "Dycontrast").edit);
    placeBelow(colour, screen, GroupGap);
    placeBelow(audio, colour, GroupGap);
}

void EffectPage::configureRanges(const tag_KSMRange &range)
{
    for (const DebouncedParam &param : EffectParams) {
        const RowControls row = rowOf(this, param.name);
        const Word max = range.*param.maxField;
        const Word min = range.*param.minField;
        if (auto *bar = qobject_cast<QSlider *>(row.trackBar))
            setLimitsQuietly(bar, max, min);
        if (auto *edit = qobject_cast<SpinEdit *>(row.edit))
            setLimitsQuietly(edit, max, min);
    }
}

QStringList EffectPage::colourTempItems() const
{
    return listItems(cbb_Effect_ColorTemp_Type);
}
