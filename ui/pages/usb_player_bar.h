#pragma once

// The main window's USB player panel (rzpnl_USB_Background on the ribbon's
// signal-source page) of models without USB file lists: the player
// controls (usb_player_controls.h) and the status edit. The player buttons
// send a command built from the device's play word and change no copy (in
// demo mode they do nothing); a play-mode item stores the mode in the
// edited copy and sends it. Show_USBStatus is the USB status rule the
// parameter display applies; Init_USBEnable the player bar's enable rule.

#include "ui/pages/usb_player_controls.h"

#include <QObject>

class MainShell;
class QLineEdit;
class QMenu;
class QWidget;

class UsbPlayerBar : public QObject, public UsbPlayerControls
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

private:
    friend struct UsbPlayerBarTestAccess;

    QWidget *rztlbr_USB = nullptr;
    QLineEdit *edt_USB_Status = nullptr;

    // Results and the busy notice go to the main window, with its
    // bApplyAll.
    UsbPlayerTarget playerTarget() const override;
    // The page refresh shows the edited set; the player shows the new mode
    // even when no page holds an edit for the refresh to show.
    void showPlayerDemoChange(TKSM_Data &device) override;

    MainShell &m_shell;
};
