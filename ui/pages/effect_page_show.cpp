// The picture and sound page's rows by protocol family, its ranges and the
// show step of a parameter set.

#include "ui/pages/effect_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/param_numbering.h"
#include "ui/pages/debounced_param_control.h"
#include "ui/pages/effect_rules.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include <array>

namespace {

constexpr int kRowStep = 30;  // a row sits 30 pixels below the row above
constexpr int kGroupEnd = 35; // a group ends 35 pixels below its last spin edit's top
constexpr int kGroupGap = 5;

// A row's label, track bar (may be null) and spin edit.
struct RowControls {
    std::array<QWidget *, 3> controls{};
    QWidget *edit() const { return controls[2]; }
};

RowControls rowOf(const QWidget *page, const char *name)
{
    const QString suffix = QString::fromLatin1(name);
    return {{page->findChild<QLabel *>(QStringLiteral("lbl_Effect_") + suffix),
             page->findChild<QSlider *>(QStringLiteral("advtrckbr_Effect_") + suffix),
             page->findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_Effect_") + suffix)}};
}

// Each control of row r takes the top of the same control of row s + 30.
void placeBelow(const RowControls &r, const RowControls &s)
{
    for (std::size_t i = 0; i < r.controls.size(); ++i)
        if (r.controls[i] && s.controls[i])
            r.controls[i]->move(r.controls[i]->x(), s.controls[i]->y() + kRowStep);
}

void setRowShown(const RowControls &r, bool shown)
{
    for (QWidget *w : r.controls)
        if (w)
            w->setHidden(!shown);
}

void setHeight(QWidget *w, int height)
{
    w->resize(w->width(), height);
}

} // namespace

void EffectPage::layoutRows(Word family)
{
    const RowControls bright = rowOf(this, "Bright"), sharpness = rowOf(this, "Sharpness"),
                      contrast = rowOf(this, "Contrast"), saturation = rowOf(this, "Saturation"),
                      dycontrast = rowOf(this, "Dycontrast"), volume = rowOf(this, "Audio_Volume"),
                      bass = rowOf(this, "Audio_Volume_L"), treble = rowOf(this, "Audio_Volume_H");
    auto *screen = findChild<QGroupBox *>(QStringLiteral("rzgrpbx_Effect_Screen"));
    auto *colour = findChild<QGroupBox *>(QStringLiteral("rzgrpbx_Effect_ColorTemp"));
    auto *audio = findChild<QGroupBox *>(QStringLiteral("rzgrpbx_Effect_Audio"));

    if (const std::optional<EffectRows> rows = effectRowsFor(family)) {
        setRowShown(sharpness, rows->sharpness);
        placeBelow(contrast, rows->sharpness ? sharpness : bright);
        setRowShown(bass, rows->trebleBass);
        setRowShown(treble, rows->trebleBass);
        setHeight(audio, (rows->trebleBass ? treble : volume).edit()->y() + kGroupEnd);
    }
    placeBelow(saturation, contrast);
    placeBelow(dycontrast, saturation);
    setHeight(screen, dycontrast.edit()->y() + kGroupEnd);
    colour->move(colour->x(), screen->y() + screen->height() + kGroupGap);
    audio->move(audio->x(), colour->y() + colour->height() + kGroupGap);
}

void EffectPage::setRanges(const tag_KSMRange &range)
{
    for (TDebouncedParamControl *c : controls)
        c->setLimits(range.*(c->param().minField), range.*(c->param().maxField));
}

void EffectPage::showParas(TKSM_para &shown, const TKSM_para &previous, bool forced)
{
    for (TDebouncedParamControl *c : controls) {
        const ParamField field = c->param().field;
        WriteParamField(shown, field, c->show(ReadParamField(shown, field), ReadParamField(previous, field), forced));
    }
    setIndexQuietly(cbb_Effect_ColorTemp_Type, shown.ColorTemp_Type < cbb_Effect_ColorTemp_Type->count()
                                                   ? int(shown.ColorTemp_Type)
                                                   : -1);
    setIndexQuietly(cbb_Effect_Audio_Status, audioStatusItem(shown.Audio_Status));
}
