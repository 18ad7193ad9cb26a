#pragma once

// The crop page (rztbsht_Cut) of the settings pane: the image and source
// whose crop is set, the crop status and the crop rectangle.
//
// The crop state of the main window (m_Select_Source, the m_Cut_* fields,
// m_EDID_Source) and m_Cut_Changed are in the shell's state. The rules are
// in crop_rules.h; the four edits commit on leaving them and on Return/Enter
// only, the status list writes at once, Send writes the rectangle.

#include "ui/common/settings_page.h"

#include "ui/pages/crop_rules.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class SpinEdit;
class TKSM_para;
struct CutPageState;
struct tag_KSMRange;

class CropPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit CropPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    // Fitting the page to a model (crop_page_config.cpp); nothing here runs
    // a handler.
    // The panels the model's crop needs, packed from the top (none changed
    // for a family outside 0 to 3); families 1 to 3 also settle the crop
    // state: enabled, largest area, and on family 3 without per-image crop
    // the source of the source list's item.
    void configurePanels(const tag_KSMRange &range, CutPageState &state);
    // Max and Min of the four crop edits.
    void configureCropLimits(const tag_KSMRange &range);
    // The source list anew (refillListQuietly); returns the item selected.
    int refillWindowSources(const QStringList &items);
    // Family 0's crop switch list on a device's Cut_Switch.
    void showCutSwitch(Word cutSwitch);

    // --- Controls and state of the crop work ---
    // The crop state of the main window (m_Select_Source, m_Cut_Source_Str,
    // m_Cut_Enable, m_Cut_Status, m_Cut_W_Max / m_Cut_H_Max, m_EDID_Source),
    // kept in the shell's state.
    CutPageState &cut();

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
    // EDID part the input page shows (the returned view's EDID members, for
    // a list of edidListCount items). para's crop mirror fields take the
    // rectangle shown.
    CutSourceView Show_CutSource(TKSM_para &para, const TKSM_para &prevPara, bool bCompare, Word winIndex,
                                 int edidListCount);
    // Set_CutMaxima: the Max of the four edits after the crop area moved.
    void setCutMaxima(std::int64_t wMax, std::int64_t hMax, std::int64_t xMax, std::int64_t yMax);
    // The four edits as they read now.
    CropRect edits() const;

    // After a language switch (crop_page_language.cpp): the crop switch list
    // of family 0 back on the edited set's value, item 0 for a family
    // without pages; families 1 to 3 leave it. Quiet.
    void Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range);

private:
    friend struct CropPageTestAccess;

    QComboBox *cbb_Cut_Window_Source = nullptr;
    QComboBox *cbb_Cut_Status = nullptr;
    QLineEdit *edt_Cut_Window = nullptr;
    QLineEdit *edt_Cut_Source = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_W = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_H = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_X = nullptr;
    SpinEdit *RzSpinEditEx_Cut_Crop_Y = nullptr;
    QPushButton *rzbtbtn_Cut_Crop_ParasSetup = nullptr;

    void commit(CropEdit edit);
    void showEdits(const CropRect &r);
    void setEditLimits(const CropEditLimits &limits);
};
