#pragma once

// The LED screen page (rztbsht_LEDscreen) of the settings pane: two sheets
// whose tabs are never shown, rztbsht_LED_H (protocol families 1 to 3: LED
// size and refresh, splice mode and type, OUT1 to OUT4) and rztbsht_LED_M
// (family 0: LED size and output resolution).
//
// stub: the page's controls with their designed captions, items and limits;
// the handlers, the splice and size rules and the range routines are added
// by the LED screen work, under the same names.

#include "model/types.h"
#include "ui/shell/settings_page.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SpinEdit;
class ScrollBox;
class TKSM_para;
struct tag_KSMRange;

class LedScreenPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit LedScreenPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;
    // The limit texts of the four splice-mode sheets from CurrentModelRange.
    void Show_SplicLimit();

    // Fitting the page to a model (led_page_config.cpp). Nothing here runs
    // a handler of the page or sends anything.
    // Family 0: the output-resolution sheet with its limits and list.
    void configureFamily0(tag_KSMRange &range);
    // Families 1 to 3: the splice sheet: refresh row, splice mode and
    // type, outputs and send buttons. Writes Range_LED_OutCount.
    void configureSpliceSheet(tag_KSMRange &range);
    // Every family: Max and Min of the LED width and height edits.
    void configureLedSizeLimits(const tag_KSMRange &range);
    // cbb_Splic_mode refilled with the modes of mask; without
    // leaveSelection the former item is kept (the last when it is gone, the
    // first when there was none), with it nothing is selected.
    void Init_SplicModeItems(Word mask, bool leaveSelection);
    // stub: puts back (attach) or takes off the change handlers of the LED
    // edits in mask (bit 0 width and height, bits 1 to 4 OUT1 to OUT4); the
    // LED screen work builds it.
    void Set_LEDOnChange(bool attach, Word mask);

    QTabWidget *rzpgcntrl_LED = nullptr;
    QTabWidget *rzpgcntrl_Splicing = nullptr;
    QWidget *rztbsht_LED_H = nullptr;
    QWidget *rztbsht_LED_M = nullptr;
    QWidget *rztbsht_Splic_Field = nullptr;
    QFrame *rzpnl_LED_Splic_Mode = nullptr;
    QFrame *rzpnl_LED_Splic_Type = nullptr;
    QFrame *rzpnl_LED_Screen = nullptr;
    QFrame *rzpnl_LED_Setup = nullptr;
    QGroupBox *rzgrpbx_LEDscreen = nullptr;
    std::array<QGroupBox *, 4> rzgrpbx_LED_Output{};
    SpinEdit *RzSpinEditEx_LED_W = nullptr;
    SpinEdit *RzSpinEditEx_LED_H = nullptr;
    QLabel *lbl_LED_Freq = nullptr;
    QComboBox *cbb_LED_Freq = nullptr;
    QComboBox *cbb_Splic_mode = nullptr;
    QPushButton *rzbtbtn_LED_Setup = nullptr;
    QPushButton *rzbtbtn_LEDscreen = nullptr;
    QComboBox *cbb_M_Out_ResoOrd = nullptr;
    std::array<QLabel *, 4> spliceTips{};   // lbl_Splic_Out_*_Tip, cross to copy
    std::array<QLabel *, 4> spliceRanges{}; // lbl_Splic_Out_*_Range

    // --- Showing a parameter set (led_page_show.cpp) ----------------------
    // Each step clamps what the page cannot show and stores it back into
    // para, writes quietly what the show rule asks (everything when compare
    // is false) and sets changed when it rewrote a screen control.
    // Families 1 to 3: the refresh list.
    void showRefreshRate(TKSM_para &para, const TKSM_para &old, bool compare);
    // Families 1 to 3: the splice mode, its limits and the LED size edits.
    void showSpliceScreen(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    // Family 0: resolution mode and list, custom timing, LED size and rate.
    void showOutputResolution(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);

    // stub: routines of the LED screen work that the display calls; each
    // does the least its contract asks until that work lands.
    void Show_SplicMode(TKSM_para &para, bool &changed);
    void Init_LEDSplicRange(Word mode);
    bool Check_LEDParas(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    bool Check_LEDSplicParas(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    void Init_ResoOutRange(TKSM_para &para);

private:
    void buildSplicedSheet(ScrollBox *box);
    void buildFamily0Sheet(ScrollBox *box);
};
