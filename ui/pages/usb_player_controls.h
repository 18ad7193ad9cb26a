#pragma once

// The USB player controls, one set for the two panels that show them: the
// main window's player bar (UsbPlayerBar, on the ribbon) and the USB
// file-list panel (TFKSM_USBList). The set is the player buttons Last,
// Play/Pause, Next, Stop and the Loop drop-down button with the play menu
// of four play-mode items; their handlers and the commands they send; the
// Play/Pause picture and the ticked play mode of a status.
//
// A panel derives from the set, so the controls stay the panel's fields
// under their own names, and hands the set its controls once they exist
// (setUpPlayer). What differs between the panels, the panel answers:
//  - where results go and whose bApplyAll the requests carry
//    (playerTarget);
//  - how a change made in demo mode is shown (showPlayerDemoChange);
//  - what a player button does besides sending (UsbButtonEffect): the main
//    window's buttons change no copy and do nothing in demo mode; the
//    panel's record the play state they expect in the edited copy, in demo
//    mode too.
//
// Texts: the play menu and the hints are designed texts, so the panel that
// holds them puts them into another language with its other controls; a
// play-mode request names the item by its caption in the language in force.

#include "link/result_sink.h"
#include "ui/pages/usb_rules.h"

#include <functional>

class MainShell;
class QAction;
class QMenu;
class QObject;
class QToolButton;
class QWidget;
class TKSM_Data;
class ToolStrip;

// The panel's requests: their bApplyAll, the window that receives their
// results and the window that owns the busy notice.
struct UsbPlayerTarget {
    bool applyAll = false;
    TWindowHandle resultWindow;
    TWindowHandle promptOwner;
};

enum class UsbButtonEffect {
    SendOnly,            // no copy changes; nothing happens in demo mode
    RecordExpectedState, // the edited word takes the expected play state
};

class UsbPlayerControls
{
public:
    // The file-list panel's form of the controls: picture buttons with
    // hints on bar, and the play menu (made under menuOwner, "Normal play"
    // and "Random play" hidden), which the Loop button drops down.
    static QMenu *buildPictureBar(ToolStrip *bar, QWidget *menuOwner);

    // Handlers.
    void rztb_USB_LastClick();
    void rztb_USB_PlayClick();
    void rztb_USB_NextClick();
    void rztb_USB_StopClick();
    void mni_USB_NormalClick();
    void mni_USB_SingleClick();
    void mni_USB_FullClick();
    void mni_USB_RandomClick();

protected:
    QToolButton *rztb_USB_Last = nullptr;
    QToolButton *rztb_USB_Play = nullptr;
    QToolButton *rztb_USB_Next = nullptr;
    QToolButton *rztb_USB_Stop = nullptr;
    QToolButton *rztb_USB_Circle = nullptr;
    QAction *mni_USB_Normal = nullptr;
    QAction *mni_USB_Single = nullptr;
    QAction *mni_USB_Full = nullptr;
    QAction *mni_USB_Random = nullptr;

    UsbPlayerControls(MainShell &shell, UsbButtonEffect buttons);
    virtual ~UsbPlayerControls() = default;
    UsbPlayerControls(const UsbPlayerControls &) = delete;
    UsbPlayerControls &operator=(const UsbPlayerControls &) = delete;

    // Takes the buttons below bar and the items of playMenu by their names,
    // gives them their pictures, ticks "Loop play" and connects them with
    // owner (the panel) as the receiver.
    void setUpPlayer(QObject *owner, QWidget *bar, QMenu *playMenu);

    // The Play/Pause picture and the ticked play mode of a status.
    void showPlayState(bool pausePicture, bool singleTicked);
    void tickMode(bool single);

    // Sends plan for device. word, called once the link is granted, gives
    // the edited copy's USB word while the request is staged; when no
    // request went out the word gets its old value back. Returns whether
    // the request went out.
    bool sendStoringWord(const SendPlan &plan, TKSM_Data &device, const std::function<Word()> &word);

    virtual UsbPlayerTarget playerTarget() const = 0;
    virtual void showPlayerDemoChange(TKSM_Data &device) = 0;

private:
    void playerButton(UsbButton button);
    void modeItem(UsbMode mode, QAction *item);

    MainShell &m_playerShell;
    UsbButtonEffect m_buttons;
};
