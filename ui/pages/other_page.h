#pragma once

// The other-settings page (rztbsht_Other) of the settings pane: device
// output and test pattern, switch mode, monitor output, sending-card type,
// pixel-to-pixel output, LCD menu language, factory reset and boot logo.
//
// The lists and buttons are one-shot writes (other_settings_rules.h); the
// boot-logo type and picture change only the edited set, and its Send sends
// the whole set. SendSet_Testpattern is also asked by the layout canvas, and
// the main window's "Wireless device" button by the ribbon, through the shell.

#include "model/types.h"
#include "ui/common/settings_page.h"

#include <QImage>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TKSM_para;
struct tag_KSMRange;
struct OtherEnables;

class OtherPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit OtherPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    // Fitting the page to a model (other_page_config.cpp); nothing here runs
    // a handler.
    // The groups of the family in their column, 5 pixels apart; a family
    // outside 0 to 3 changes none of them.
    void configureGroups(const tag_KSMRange &range);
    // The test-pattern menu offers "Close" and the first `patterns` ones.
    void configureTestPatterns(Word patterns);
    // The boot-logo group below the factory reset: its preview of the
    // model's logo size, centred and black, and the size prompt.
    void configureBootLogo(const tag_KSMRange &range);

    // --- Writes of the lists and buttons (other_page_writes.cpp) ---
    void cbb_Other_Output_StatusChange(int item);
    void cbb_Other_SwitchEffectChange(int item);
    void cbb_Other_PreMonitorChange(int item);
    void cbb_Other_DVIOutputChange(int item);
    void cbb_Other_PixelChange(int item);
    void KSM_PixelStatus(bool bStatus);
    void cbb_Other_LanguageChange(int item);
    void rzbtbtn_Other_FactoryClick();
    void rztb_WIFIScreenClick();
    void SendSet_Testpattern(Word nWin_Num, Word npattern);
    // Showing a set, quietly. Every family: the output status, switch mode
    // and LCD language.
    void showParas(const TKSM_para &shown);
    // Families 1 to 3: the monitor output, a value past the list stored back
    // as its last item, written when not comparing or when it changed ...
    void showMonitorOutput(TKSM_para &shown, const TKSM_para &old, bool compare);
    // ... and the sending-card type and pixel-to-pixel output of an edited
    // set (their second item needs the list to have it).
    void showSendCardAndPixel(const TKSM_para &edited);
    // The device options (other_page_options.cpp): the LCD menu languages
    // the list offers, none selected unless the list offered the same
    // before (then its choice stays).
    void showLanguages(const QStringList &names);
    // The page's enable rules.
    void applyEnables(const OtherEnables &enables);
    // The lists a family without sections leaves as they are.
    bool outputStatusEnabled() const;
    bool switchEffectEnabled() const;
    // The test pattern button follows the effect page's enable.
    void setTestPatternEnabled(bool enabled);

    // --- Boot logo (other_page_logo.cpp) ---
    void cbb_Other_LOGOTypeChange(int item);
    void rzbtbtn_Other_LOGO_OpenClick();
    void rzbtbtn_Other_LOGO_SendClick();

    // --- After a language switch (other_page_language.cpp). Quiet.
    // The monitor, DVI output and pixel lists (families 1 to 3; item 0
    // otherwise), the output status and the switch effect.
    void Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range);
    // After the device's options filled the LCD-language list again: the
    // set's LCD language by its name, and the boot-logo type.
    void Refresh_LanguageOptions(const TKSM_para &edited);

private:
    friend struct OtherPageTestAccess;

    QComboBox *cbb_Other_Output_Status = nullptr;
    QComboBox *cbb_Other_SwitchEffect = nullptr;
    QComboBox *cbb_Other_PreMonitor = nullptr;
    QComboBox *cbb_Other_DVIOutput = nullptr;
    QComboBox *cbb_Other_Pixel = nullptr;
    QComboBox *cbb_Other_Language = nullptr;
    QComboBox *cbb_Other_LOGOType = nullptr;
    QGroupBox *rzgrpbx_Other_LOGO = nullptr;
    QFrame *rzpnl_Other_LOGO_File = nullptr;
    QFrame *rzpnl_Other_LOGO_Send = nullptr;
    QMenu *advpmn_Other_Testpattern = nullptr;
    QPushButton *btn_Other_Testpattern = nullptr;
    QLineEdit *edt_Other_LOGO_File = nullptr;
    QLabel *img_Other_LOGO_Custom = nullptr;
    QLabel *lbl_Other_LOGO_Prompt = nullptr;
    QPushButton *rzbtbtn_Other_LOGO_Open = nullptr;

    template <class Write>
    void listWrite(Write write);
    void showLogoPanel(bool custom);
    void fillPreview(const QImage &picture);
};
