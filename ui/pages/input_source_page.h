#pragma once

// The input source page (rztbsht_EDID) of the settings pane: EDID of the
// families 1 to 3, the DVI and HDMI input timings of family 0, VGA
// adjustment, DDC writing and the ADC calibrations.
//
// The EDID and timing edits commit on leaving them and on Return/Enter only;
// their Send buttons send. The VGA offsets commit on leaving them (and on
// every change once a set was shown) and are sent one delay after the last
// change. The page keeps m_ResoOrd_DVI/_HDMI; m_EDID_Source and the pending
// flags are in the shell's state.

#include "model/types.h"
#include "ui/common/settings_page.h"

#include "ui/pages/crop_rules.h"
#include "ui/pages/input_timing_rules.h"
#include "ui/pages/vga_rules.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTimer;
class SpinEdit;
class TKSM_para;
struct tag_KSMRange;

class InputSourcePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit InputSourcePage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    // Fitting the page to a model (input_source_page_config.cpp); nothing
    // here runs a handler.
    // The EDID panel (families 1 to 3) or the DVI and HDMI timings (family
    // 0, with their limits and resolution lists), then VGA adjustment, DDC
    // writing and the calibrations the model has, packed from the top. A
    // family outside 0 to 3 changes nothing.
    void configurePanels(const tag_KSMRange &range);
    // Max and Min of the two VGA offsets (signed).
    void configureVgaLimits(const tag_KSMRange &range);

    // --- VGA adjustment and calibration (input_source_vga.cpp) ---
    void setDelayInterval(int ms);
    void RzSpinEdit_VGA_XExit();
    void RzSpinEdit_VGA_YExit();
    void tmr_VGA_XTimer();
    void tmr_VGA_YTimer();
    void rzbtbtn_VGA_AdjustClick();
    void rzbtbtn_ADC_CheckClick();
    void rzbtbtn_CVBS_ADC_CheckClick();
    void rzbtbtn_VGA_DDCClick();
    // Showing a set: the offsets clamped into the edits (stored back), the
    // changed ones (all when forced) shown with their pending sends dropped;
    // from now on every change of an offset commits it.
    void showVga(TKSM_para &shown, const TKSM_para &previous, bool forced);
    // Init_VGAEnable and the calibration groups.
    void Init_VGAEnable(const VgaEnables &enables);

    // --- EDID of the families 1 to 3 (input_source_edid.cpp) ---
    // The limits of the EDID edits for the source at a position of the
    // model's source list (m_EDID_Source is the shell's state().cut).
    void Init_EDIDRange(Word position);
    // The EDID source list anew (refillListQuietly); returns the item selected.
    int refillEdidSources(const QStringList &items);
    int edidSourceCount() const;
    void Show_EDIDParas();
    void cbb_EDID_SourceChange(int item);
    void Check_EDIDW();
    void Check_EDIDH();
    void rzbtbtn_EDID_All_SetupClick();
    void Init_EDIDEnable(bool on);
    // The EDID part of the crop page's Show_CutSource.
    void showCutSourceEdid(const CutSourceView &view);

    // --- Custom input timing of family 0 (input_source_timing.cpp) ---
    Word m_ResoOrd_DVI = 0;
    Word m_ResoOrd_HDMI = 0;
    void cbb_M_DVI_ResoOrdChange(int item);
    void cbb_M_HDMI_ResoOrdChange(int item);
    void Check_DVIW();
    void Check_DVIH();
    void Check_DVIFreq();
    void Check_HDMIW();
    void Check_HDMIH();
    void Check_HDMIFreq();
    void rzbtbtn_M_DVI_SetupClick();
    void rzbtbtn_M_HDMI_SetupClick();
    // Showing a set: the preset items (a number without an item takes item
    // 0's, stored into the set and the current device's two copies; with
    // compare a list still showing an unchanged number is left alone) and
    // the custom timings, clamped into their edits and stored back, from the
    // set's entry when the current device keeps one for the input (with
    // compare only the values that differ from previous).
    void showTimings(TKSM_para &shown, const TKSM_para &previous, bool compare);
    // The input half of Init_MEnable: each input's list and Send while an
    // image shows its source, its custom edits besides only for the custom
    // number; everything off without bEnable.
    void Init_LEDMEnable(bool bEnable, const TKSM_para &shown);

    // After a language switch (input_source_page_language.cpp): family 0's
    // DVI and HDMI timing lists by the set's resolution names (which may
    // store the number of the item shown); item 0 otherwise. Quiet.
    void Refresh_LanguageText(TKSM_para &edited, const tag_KSMRange &range);

private:
    friend struct InputSourcePageTestAccess;

    QTabWidget *rzpgcntrl_EDID = nullptr;
    QWidget *rztbsht_EDID_All = nullptr;
    QComboBox *cbb_EDID_Source = nullptr;
    QComboBox *cbb_M_DVI_ResoOrd = nullptr;
    QComboBox *cbb_M_HDMI_ResoOrd = nullptr;
    QTimer *tmr_VGA_X = nullptr;
    QTimer *tmr_VGA_Y = nullptr;
    SpinEdit *RzSpinEdit_VGA_X = nullptr;
    SpinEdit *RzSpinEdit_VGA_Y = nullptr;
    SpinEdit *RzSpinEditEx_EDID_All_W = nullptr;
    SpinEdit *RzSpinEditEx_EDID_All_H = nullptr;
    SpinEdit *RzSpinEditEx_EDID_All_Freq = nullptr;
    QPushButton *rzbtbtn_EDID_All_Setup = nullptr;

    void connectHandlers();
    SpinEdit *spinEdit(const char *name) const;
    QPushButton *button(const char *name) const;
    void vgaCommit(VgaAxis axis);
    void vgaTimer(VgaAxis axis);
    void vgaButton(VgaButton button);
    void checkEdid(EdidDimension dimension);
    void choosePreset(TimingInput input, int item);
    void checkTiming(TimingInput input, TimingField field);
    void sendTiming(TimingInput input);

    bool m_vgaCommitOnChange = false;
};
