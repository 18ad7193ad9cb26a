#pragma once

// The crop page (rztbsht_Cut) of the settings pane: the image and source
// whose crop is set, the crop status and the crop rectangle.
//
// stub: the page's controls with their designed captions, items and limits;
// the crop rules, handlers and page state (m_Select_Source, m_Cut_*) are
// added by the crop work, under the same names.

#include "ui/shell/settings_page.h"

class QComboBox;
struct CutPageState;
struct tag_KSMRange;

class CropPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit CropPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QComboBox *cbb_Cut_Window_Source = nullptr;
    QComboBox *cbb_Cut_Status = nullptr;

    // Fitting the page to a model (crop_page_config.cpp); nothing here runs
    // a handler.
    // The panels the model's crop needs, packed from the top (none changed
    // for a family outside 0 to 3); families 1 to 3 also settle the crop
    // state: enabled, largest area, and on family 3 without per-image crop
    // the source of the source list's item.
    void configurePanels(const tag_KSMRange &range, CutPageState &state);
    // Max and Min of the four crop edits.
    void configureCropLimits(const tag_KSMRange &range);
};
