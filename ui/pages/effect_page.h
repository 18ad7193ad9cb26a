#pragma once

// The picture and sound page (rztbsht_Effect) of the settings pane: image
// quality, colour temperature and audio, each row a label, a track bar and a
// spin edit, with one delay timer per control.
//
// stub: the page's controls with their designed captions, items and ranges;
// the delayed sending, the row layout by family and the enable rules are
// added by the picture and sound work, under the same names.

#include "model/types.h"
#include "ui/shell/settings_page.h"

#include <vector>

class QComboBox;
class QTimer;
struct tag_KSMRange;

class EffectPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit EffectPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QComboBox *cbb_Effect_ColorTemp_Type = nullptr;
    QComboBox *cbb_Effect_Audio_Status = nullptr;
    // tmr_Effect_Bright .. tmr_Effect_Audio_Volume_H, in the order of the rows.
    std::vector<QTimer *> delayTimers;

    // Fitting the page to a model (effect_page_config.cpp); nothing here
    // runs a handler or sends anything.
    // The rows of a family: 0 without sharpness and with bass and treble,
    // 1 to 3 the reverse; any other family changes nothing.
    void configureRows(Word family);
    // Every family: the rows from saturation down and the groups' places.
    void configureRowPositions();
    // Every family: the ranges of every track bar and spin edit.
    void configureRanges(const tag_KSMRange &range);
};
