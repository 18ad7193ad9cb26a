#pragma once

// The LED screen page (rztbsht_LEDscreen) of the settings pane: two sheets
// whose tabs are never shown, rztbsht_LED_H (protocol families 1 to 3: LED
// size and refresh, splice mode and type, OUT1 to OUT4) and rztbsht_LED_M
// (family 0: LED size and output resolution).
//
// stub: the page's controls with their designed captions, items and limits;
// the handlers, the splice and size rules and the range routines are added
// by the LED screen work, under the same names.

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

class LedScreenPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit LedScreenPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;
    // The limit texts of the four splice-mode sheets from CurrentModelRange.
    void Show_SplicLimit();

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

private:
    void buildSplicedSheet(ScrollBox *box);
    void buildFamily0Sheet(ScrollBox *box);
};
