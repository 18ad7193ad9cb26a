#pragma once

// The crop page (rztbsht_Cut) of the settings pane: the image and source
// whose crop is set, the crop status and the crop rectangle.
//
// The page keeps the crop state of the main window (m_Select_Source, the
// m_Cut_* fields); m_Cut_Changed stays in the shell's state. The rules are in
// crop_rules.h; the four edits commit on leaving them and on Return/Enter
// only, the status list writes at once, Send writes the rectangle.

#include "ui/shell/settings_page.h"

#include "ui/pages/crop_rules.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class SpinEdit;
class TKSM_para;

class CropPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit CropPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    QComboBox *cbb_Cut_Window_Source = nullptr;
    QComboBox *cbb_Cut_Status = nullptr;

    // --- Controls and state of the crop work ---
    QLineEdit *edt_Cut_Window = nullptr;
    QLineEdit *edt_Cut_Source = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_W = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_H = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_X = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_Y = nullptr;
    QPushButton *rzbtbtn_Cut_Crop_ParasSetup = nullptr;
    // m_Select_Source, m_Cut_Source_Str, m_Cut_Enable, m_Cut_Status,
    // m_Cut_W_Max / m_Cut_H_Max.
    CutPageState m_cut;

    // --- Handlers (crop_page_handlers.cpp) ---
    void Check_CropW();
    void Check_CropH();
    void Check_CropX();
    void Check_CropY();
    void cbb_Cut_StatusChange(int item);
    void cbb_Cut_Window_SourceChange(int item);
    void rzbtbtn_Cut_Crop_ParasSetupClick();
    // The enabled state of the crop controls for the status word.
    void Init_CutEnable(bool bEnable, Word statusWord);

    // --- Showing (crop_page_show.cpp) ---
    // Show_CutSource for image winIndex of para: the crop controls, and the
    // EDID part the input page shows (the returned view's EDID members);
    // edidSource is the main window's m_EDID_Source, which it may change.
    // para's crop mirror fields take the rectangle shown.
    CutSourceView Show_CutSource(TKSM_para &para, const TKSM_para &prevPara, bool bCompare, Word winIndex,
                                 int edidListCount, Word &edidSource);
    // The panels a model shows, stacked without gaps, and the edits'
    // configured limits; the crop state of the model (m_Cut_Enable, area,
    // family-3 list source).
    void showPanels(const tag_KSMRange &range);
    // The four edits as they read now.
    CropRect edits() const;

private:
    void commit(CropEdit edit);
    void showEdits(const CropRect &r);
    void setEditLimits(const CropEditLimits &limits);
};
