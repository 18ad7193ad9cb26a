#pragma once

// The crop page (rztbsht_Cut) of the settings pane: the image and source
// whose crop is set, the crop status and the crop rectangle.
//
// stub: the page's controls with their designed captions, items and limits;
// the crop rules, handlers and page state (m_Select_Source, m_Cut_*) are
// added by the crop work, under the same names.

#include "ui/shell/settings_page.h"

class QComboBox;

class CropPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit CropPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QComboBox *cbb_Cut_Window_Source = nullptr;
    QComboBox *cbb_Cut_Status = nullptr;
};
