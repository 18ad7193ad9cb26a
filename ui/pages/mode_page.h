#pragma once

// The mode page (rztbsht_Mode) of the settings pane: the current mode, the
// sixteen user-mode buttons with their shared menu and the listing of a
// user mode, and the fixed-mode buttons of the three splice families.
//
// stub: the page's controls with their designed captions and menus; the
// mode requests, the listing and the button colours are added by the mode
// work, under the same names.

#include "model/types.h"
#include "ui/shell/settings_page.h"

#include <array>

class QListWidget;
class QMenu;
class QTabWidget;
class QToolButton;
class ScrollBox;
struct tag_KSM_Info;
struct tag_KSMRange;

class ModePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit ModePage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;
    // The button panel as high as the device's user-mode rows (8 without a
    // report), or as its scroll box when that is higher.
    void fitUserModePanel(const tag_KSM_Info *device);

    QTabWidget *rzpgcntrl_Mode = nullptr;
    QTabWidget *rzpgcntrl_Mode_Fixed = nullptr;
    QWidget *rztbsht_Mode_User = nullptr;
    QWidget *rztbsht_Mode_Fixed_Field = nullptr;
    ScrollBox *advscrlbx_Mode_User = nullptr;
    QFrame *rzpnl_Mode_User_BackGround = nullptr;
    std::array<QToolButton *, 16> rztb_Mode_User{};
    QMenu *advpmn_Mode_User = nullptr;
    QListWidget *lst_Mode_User = nullptr;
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
};
