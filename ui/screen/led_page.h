#pragma once

// The LED screen page (rztbsht_LEDscreen) of the settings pane: two sheets
// whose tabs are never shown, rztbsht_LED_H (protocol families 1 to 3: LED
// size and refresh, splice mode and type, OUT1 to OUT4) and rztbsht_LED_M
// (family 0: LED size and output resolution).
//
// The controls carry their designed captions, items and limits. The rules
// the handlers apply are plain functions of this folder (led_*.h,
// output_resolution_rules.h); the handlers read the edited set of the current
// device and one control, call one rule and write what it hands back into the
// controls quietly. The configuration for a model, the display of a set and
// the enable rules are the shell's (it calls the routines below).

#include "model/types.h"
#include "ui/screen/led_layout.h"
#include "ui/common/settings_page.h"

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SpinEdit;
class ScrollBox;
class TKSM_Data;
class TKSM_para;
struct LedCheck;
struct LedFit;
struct SpliceChange;
struct tag_KSMRange;
enum class TimingAxis;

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

    // --- Section rules (led_page_enable.cpp)
    // The splice sheet for a device mode and splice status (everything off
    // without bEnable).
    void Init_LEDEnable(bool bEnable, Word deviceMode, Word splicStatus);
    // The output-resolution sheet of family 0, for the current device's
    // edited set (the input page has the timing groups of the same rule).
    void Init_MEnable(bool bEnable);

    // --- LED screen sheet, families 1 to 3 (led_page_*.cpp) ---------------

    // Attaches (enable 1) or detaches (any other value) the change handlers
    // of the edits a mask selects: bit 0 the LED edits, bits 1 to 4 OUT1 to
    // OUT4. Writes are quiet anyway; a detached handler ignores a change.
    void Set_LEDOnChange(Byte enable, Word mask);
    // The eighteen edits into the edited set.
    void Save_LEDParas();
    // The item and sheet of the set's splice mode; a mode the list lacks is
    // replaced by the first item's (changed is then set, never cleared).
    void Show_SplicMode(TKSM_para &para, bool &changed);
    // Edit ranges from the model's base limits (visible outputs only), and
    // for a splice mode (all outputs; mode 0 the LED edits only).
    void Init_LEDRange();
    void Init_LEDSplicRange(Word mode);
    // Validation of a set for display: corrects it in place, writes the
    // edits (all, or what differs from old when compare), rebuilds the
    // canvas when changed is set; true when the set was valid as it came.
    bool Check_LEDParas(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    bool Check_LEDSplicParas(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);

    // Handlers.
    void RzSpinEditEx_LED_WChange();
    void RzSpinEditEx_LED_HChange();
    void RzSpinEditEx_LED_WExit();
    void RzSpinEditEx_LED_HExit();
    void RzSpinEditEx_LED_WKeyDown(int key);
    void RzSpinEditEx_LED_HKeyDown(int key);
    // The output W and H change handlers (k 1 to 4); the X and Y ones do
    // nothing. Leaving an output W or H edit, or Enter in it, commits it.
    void RzSpinEditEx_LED_Out_Change(int k, Axis axis);
    void RzSpinEditEx_LED_Out1_WChange() { RzSpinEditEx_LED_Out_Change(1, Axis::Width); }
    void RzSpinEditEx_LED_Out1_HChange() { RzSpinEditEx_LED_Out_Change(1, Axis::Height); }
    void RzSpinEditEx_LED_Out2_WChange() { RzSpinEditEx_LED_Out_Change(2, Axis::Width); }
    void RzSpinEditEx_LED_Out2_HChange() { RzSpinEditEx_LED_Out_Change(2, Axis::Height); }
    void RzSpinEditEx_LED_Out3_WChange() { RzSpinEditEx_LED_Out_Change(3, Axis::Width); }
    void RzSpinEditEx_LED_Out3_HChange() { RzSpinEditEx_LED_Out_Change(3, Axis::Height); }
    void RzSpinEditEx_LED_Out4_WChange() { RzSpinEditEx_LED_Out_Change(4, Axis::Width); }
    void RzSpinEditEx_LED_Out4_HChange() { RzSpinEditEx_LED_Out_Change(4, Axis::Height); }
    void cbb_LED_FreqChange();
    void cbb_Splic_modeChange();
    void rzrdbtn_Splic_EqualClick();
    void rzrdbtn_Splic_UnequalClick();
    // Commits on leave and Enter.
    void Commit_LED_W();
    void Commit_LED_H();
    // k 1 to 4 an output's edit; k 0 the LED edit of the axis.
    void Commit_Out(int k, Axis axis);
    void Commit_Out1_W() { Commit_Out(1, Axis::Width); }
    void Commit_Out1_H() { Commit_Out(1, Axis::Height); }
    void Commit_Out2_W() { Commit_Out(2, Axis::Width); }
    void Commit_Out2_H() { Commit_Out(2, Axis::Height); }
    void Commit_Out3_W() { Commit_Out(3, Axis::Width); }
    void Commit_Out3_H() { Commit_Out(3, Axis::Height); }
    void Commit_Out4_W() { Commit_Out(4, Axis::Width); }
    void Commit_Out4_H() { Commit_Out(4, Axis::Height); }
    // Both send buttons of the sheet.
    void rzbtbtn_LEDscreenClick();

    // --- Output resolution sheet, family 0 (led_output_resolution.cpp) -----

    // The LED limits that the set's output resolution leaves (the shell's
    // LED limit record, the LED edits' limits, the image windows); may
    // correct the set's custom timing and mode.
    void Init_ResoOutRange(TKSM_para &para);
    // Demo mode: the output resolution fields of the edited set into the
    // device-state set.
    void SyncOutputResolution();

    void cbb_M_Out_ResoOrdChange();
    void rzrdbtn_M_Reso_AutoClick();
    void rzrdbtn_M_Reso_UserClick();
    void Commit_ResoOut_L();
    void Commit_ResoOut_V();
    void Commit_ResoOut_Freq();
    void Commit_M_LED_W();
    void Commit_M_LED_H();
    void Commit_M_LED_Freq();
    void rzbtbtn_M_LED_SetupClick();
    void rzbtbtn_M_Out_ResoSetClick();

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

    // --- After a language switch (led_page_language.cpp) ------------------
    // Families 1 to 3: the splice-mode list built again in the language,
    // showing the edited set's mode (which may take the first item's), when
    // the configuration filled it from the model (else it keeps its designed
    // items); family 0: the output resolution by the set's resolution name
    // (which may store the number of the item shown); otherwise item 0.
    // Quiet. The limit texts are Show_SplicLimit's, in every family.
    void Refresh_LanguageText(TKSM_para &edited, const tag_KSMRange &range);

private:
    friend struct LedScreenPageTestAccess;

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
    // The eighteen size edits in the order the rules index them (LedEdit):
    // LED W, LED H, then X, Y, W, H of OUT1 to OUT4.
    std::array<SpinEdit *, LedEditCount> ledEdits{};
    QRadioButton *rzrdbtn_Splic_Equal = nullptr;
    QRadioButton *rzrdbtn_Splic_Unequal = nullptr;
    SpinEdit *RzSpinEditEx_M_LED_W = nullptr;
    SpinEdit *RzSpinEditEx_M_LED_H = nullptr;
    SpinEdit *RzSpinEditEx_M_LED_Freq = nullptr;
    SpinEdit *RzSpinEditEx_M_Out_ResoL = nullptr;
    SpinEdit *RzSpinEditEx_M_Out_ResoV = nullptr;
    SpinEdit *RzSpinEditEx_M_Out_ResoFreq = nullptr;
    QRadioButton *rzrdbtn_M_Reso_Auto = nullptr;
    QRadioButton *rzrdbtn_M_Reso_User = nullptr;
    QPushButton *rzbtbtn_M_LED_Setup = nullptr;
    QPushButton *rzbtbtn_M_Out_ResoSet = nullptr;

    void buildSplicedSheet(ScrollBox *box);
    void buildFamily0Sheet(ScrollBox *box);

    // --- LED screen sheet, families 1 to 3 ---------------------------------
    void wireLedSheet();
    bool handlerDetached(int edit) const;
    // The splice modes the list's items stand for, in list order.
    std::vector<Word> spliceListModes() const;
    // ApplySpliceLimits for the current device's model, then the edit ranges
    // of the mode (the rules' SpliceReload).
    bool reloadSplice(Word mode, Word size, Word axis);
    SpliceReload spliceReload();
    // Writes the edits of a mask (bit e: edit e) from a layout, quietly.
    void writeLedEdits(const LedLayout &layout, std::uint32_t edits);
    // A fitted or committed layout: the edits of a mask written, the set
    // stored with what they show.
    void putLayout(const LedLayout &layout, TKSM_para &para, std::uint32_t edits);
    // The edits a fitting or commit writes: all eighteen with splice modes,
    // the LED size alone without.
    std::uint32_t layoutEdits() const;
    // What a check leaves the page to do; splice adds the enable rules.
    void applyCheck(const LedCheck &check, TKSM_para &para, bool splice, bool &changed);
    void applyFit(const LedFit &fit, int edit, Word stored);
    // The LED width or height typed: fitted at once.
    void ledSizeChange(Axis axis);
    void refreshCanvas(TKSM_para &para);
    // A splice mode or type change that acted: the revalidated set shown and
    // stored, the mode's sheet (and fixed-mode family) when a mode was chosen,
    // m_LED_Changed.
    void spliceChanged(const SpliceChange &change, bool modeChosen);
    void splicTypeChosen(Word type);
    std::uint32_t m_ledDetached = 0; // bit e: edit e's change handler detached
    // The configuration filled the splice-mode list from the model's modes.
    bool m_splicModesFromModel = false;

    // --- Output resolution sheet, family 0 ---------------------------------
    void wireOutputResolutionSheet();
    // The resolution numbers the list's items stand for, in list order.
    std::vector<Word> resolutionListNumbers() const;
    // The list, the custom edits and the resolution send for a mode.
    void enableResolutionChoice(bool manual);
    void resolutionModeClick(bool manual);
    void commitCustom(TimingAxis axis);
    void commitLed(TimingAxis axis);
    // Demo mode: the edited set applied as the device would take it.
    void applyLocally();
    // The device a send button sends to; in demo mode the edited set is
    // applied locally instead and there is nothing to send (null).
    TKSM_Data *sendTarget();
};
