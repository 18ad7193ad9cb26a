#pragma once

// The input source page (rztbsht_EDID) of the settings pane: EDID of the
// families 1 to 3, the DVI and HDMI input timings of family 0, VGA
// adjustment, DDC writing and the ADC calibrations.
//
// stub: the page's controls with their designed captions, items and limits;
// the EDID and timing rules, the VGA delayed send and the calibration
// requests are added by the input settings work, under the same names.

#include "model/types.h"
#include "ui/shell/settings_page.h"

class QComboBox;
class QTabWidget;
class QTimer;
struct tag_KSMRange;

class InputSourcePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit InputSourcePage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QTabWidget *rzpgcntrl_EDID = nullptr;
    QWidget *rztbsht_EDID_All = nullptr;
    QComboBox *cbb_EDID_Source = nullptr;
    QComboBox *cbb_M_DVI_ResoOrd = nullptr;
    QComboBox *cbb_M_HDMI_ResoOrd = nullptr;
    QTimer *tmr_VGA_X = nullptr;
    QTimer *tmr_VGA_Y = nullptr;

    // Fitting the page to a model (input_source_page_config.cpp); nothing
    // here runs a handler.
    // The EDID panel (families 1 to 3) or the DVI and HDMI timings (family
    // 0, with their limits and resolution lists), then VGA adjustment, DDC
    // writing and the calibrations the model has, packed from the top. A
    // family outside 0 to 3 changes nothing.
    void configurePanels(const tag_KSMRange &range);
    // Max and Min of the two VGA offsets (signed).
    void configureVgaLimits(const tag_KSMRange &range);
    // stub: the limits of the EDID edits for the source at a position; the
    // input settings work builds it.
    void Init_EDIDRange(Word position);
};
