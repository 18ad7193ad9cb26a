#pragma once

// The main window's USB player panel (rzpnl_USB_Background on the ribbon's
// signal-source page) of models without USB file lists: the player
// buttons, the play menu and the status edit. The player buttons send a
// command built from the device's play word and change no copy (in demo
// mode they do nothing); a play-mode item stores the mode in the edited
// copy and sends it. Show_USBStatus is the USB status rule the parameter
// display applies; Init_USBEnable the player bar's enable rule.

#include "ui/pages/usb_rules.h"

#include <QObject>

class MainShell;
class QAction;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
struct tag_KSMRange;

class UsbPlayerBar : public QObject
{
    Q_OBJECT

public:
    // usbPanel holds the player's controls by their names; playMenu is the
    // play menu of its drop-down button.
    UsbPlayerBar(MainShell &shell, QWidget *usbPanel, QMenu *playMenu);

    // The status text, the Play/Pause picture and the ticked play mode of a
    // shown set.
    void Show_USBStatus(const TKSM_para &para);
    // The player bar is usable while USB plays and a disk is present.
    void Init_USBEnable(bool usbEnabled, Word editedWord);

    // Handlers.
    void rztb_USB_LastClick();
    void rztb_USB_PlayClick();
    void rztb_USB_NextClick();
    void rztb_USB_StopClick();
    void mni_USB_NormalClick();
    void mni_USB_SingleClick();
    void mni_USB_FullClick();
    void mni_USB_RandomClick();

    QWidget *rztlbr_USB = nullptr;
    QToolButton *rztb_USB_Last = nullptr;
    QToolButton *rztb_USB_Play = nullptr;
    QToolButton *rztb_USB_Next = nullptr;
    QToolButton *rztb_USB_Stop = nullptr;
    QToolButton *rztb_USB_Circle = nullptr;
    QLineEdit *edt_USB_Status = nullptr;
    QAction *mni_USB_Normal = nullptr;
    QAction *mni_USB_Single = nullptr;
    QAction *mni_USB_Full = nullptr;
    QAction *mni_USB_Random = nullptr;

private:
    void playerButton(UsbButton button);
    void modeItem(UsbMode mode, QAction *item);
    void tickMode(bool single);

    MainShell &m_shell;
};
