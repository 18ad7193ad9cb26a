#pragma once

// The mode page (rztbsht_Mode) of the settings pane: the current mode, the
// sixteen user-mode buttons with their shared menu and the listing of a
// user mode, and the fixed-mode buttons of the three splice families.
//
// The handlers of the menu and of the fixed-mode buttons, and the display
// routines the shell calls (Show_UserMode, Show_FixedMode, the colour resets,
// Show_UserModeInfo), are in mode_page_modes.cpp.

#include "model/types.h"
#include "ui/common/settings_page.h"

#include <QStringList>

#include <array>

class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QToolButton;
class ScrollBox;
class TKSM_para;
struct tag_KSM_Info;
struct tag_KSMRange;
struct tag_UserParameters;

class ModePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit ModePage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;
    // The button panel and the listing beside it as high as the device's
    // user-mode rows (8 without a report).
    void fitUserModePanel(const tag_KSM_Info *device);

    // The user mode whose menu was opened last.
    Word m_Usermodenum = 0;

    // Fitting the page to a model (mode_page_config.cpp); nothing here runs
    // a handler.
    // Family 0: user modes only, without the current mode and the tab strip;
    // families 1 to 3: the current mode, and the fixed modes (buttons 2 to 4
    // as the model has images) when the model has them. A family outside 0
    // to 3 changes nothing.
    void configureModes(const tag_KSMRange &range);
    // The user-mode name item of the buttons' menu and its separator.
    void showUserModeNameItem(bool shown);
    // The user mode listing empty (quietly) until a user mode is read.
    void clearUserModeListing();
    // The hint of user-mode button mode (0 to 15); empty: none.
    void setUserModeHint(std::size_t mode, const QString &hint);

    // --- User and fixed modes (mode_page_modes.cpp) ---

    // Handlers. The drop-down handler of user-mode button 1 to 16 runs as
    // the shared menu opens from that button.
    void rztb_Mode_User_DropDown(int button);
    void mni_Mode_User_SetupClick();
    void mni_Mode_User_SaveClick();
    void mni_Mode_User_ClearClick();
    void mni_Mode_User_ReadClick();
    void mni_Mode_User_NameClick();
    // Fixed-mode button k (1 to 4) of family 1 (field), 2 (vertical) or 3
    // (horizontal).
    void rztb_Mode_Fixed_Click(Word family, int k);

    // Requests.
    void SendSet_Mode(Word mode);
    void SendSave_UserMode(Word mode);
    void ApplyFixedMode(Word family, Word mode);

    // Display.
    void Show_UserMode(Word mode, bool show);
    void Show_FixedMode(Word family, Word mode);
    void Reset_FixedModeColor(Word family);
    void Reset_UserModeColor();
    // Appends the listing of one user-mode reply; colourTempItems are the
    // items of the picture page's colour-temperature list.
    void Show_UserModeInfo(const tag_UserParameters &reply, const QStringList &colourTempItems);
    // The mode page's part of showing a set. Families 1 to 3: the current
    // user mode's button, the current mode's name (a number no mode has,
    // or a fixed mode on a model without fixed modes, becomes the current
    // mode, 8, in para), the fixed-mode button and, unless the settings
    // pane shows this page, the sheet of the mode. Family 0: every
    // user-mode button released.
    void showModeParas(TKSM_para &para);
    // The device options (mode_page_options.cpp): user-mode buttons 9 to 16
    // as the device's entry counts them (none without an entry) and the
    // panel's height.
    void showUserModeCount(const tag_KSM_Info *entry);

    // --- Section rule (mode_page_enable.cpp)
    void Init_ModeEnable(bool bEnable);

    // After a language switch (mode_page_language.cpp): the user-mode
    // listing emptied (it was composed in the former language).
    void Refresh_LanguageText();

private:
    friend struct ModePageTestAccess;

    QTabWidget *rzpgcntrl_Mode = nullptr;
    QTabWidget *rzpgcntrl_Mode_Fixed = nullptr;
    QWidget *rztbsht_Mode_User = nullptr;
    QWidget *rztbsht_Mode_Fixed_Field = nullptr;
    ScrollBox *advscrlbx_Mode_User = nullptr;
    QFrame *rzpnl_Mode_User_BackGround = nullptr;
    std::array<QToolButton *, 16> rztb_Mode_User{};
    QMenu *advpmn_Mode_User = nullptr;
    QListWidget *lst_Mode_User = nullptr;
    QLineEdit *edt_Mode_Current = nullptr;
    // The buttons of the field, vertical and horizontal families: fixed
    // modes 1 to 4 and the hidden fifth, which releases the four.
    std::array<std::array<QToolButton *, 5>, 3> rztb_Mode_Fixed{};

    void connectModeHandlers();
    // A user-mode menu operation on m_Usermodenum.
    void runUserModeOp(int op);
};
