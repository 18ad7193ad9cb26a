#pragma once

// The USB file-list panel (TFKSM_USBList) of models that list the files of
// the USB disk: in the main window's client area, in place of the layout
// canvas, while an image shows the USB source. Two list views (video and
// picture files), the player tool bar with its play menu (the player
// controls of usb_player_controls.h, as pictures), a double-click that
// plays a file, and one background read of the device soon after it is
// shown (tmr_FirstReadBack). The player's state goes into the main
// window's caption. Its requests report to the main window (m_Handle),
// which shows their results through its parameter display; the panel
// receives no result messages itself. The rules are in usb_rules.h.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/pages/usb_player_controls.h"
#include "ui/pages/usb_rules.h"

#include <QWidget>

class MainShell;
class QFrame;
class QMenu;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TKSM_USBList;
class ToolStrip;

class TFKSM_USBList : public QWidget, public ResultSink, public TranslatableComponent, public UsbPlayerControls
{
    Q_OBJECT

public:
    explicit TFKSM_USBList(MainShell &shell, QWidget *parent = nullptr);

    // Set by the main window.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle;
    bool m_USBEnabled = false;
    // The lists have rows; a double-click plays only in such a list.
    bool m_USBVideoEnabled = false;
    bool m_USBPictureEnabled = false;

    // Lists, player state, play-mode item and the caption from a set and
    // the device's file lists.
    void Refresh_FaceDatas(const TKSM_para &para, const TKSM_USBList &list);
    // The enable rules; also the worker's enable and disable calls.
    void Init_Enablechange(bool bEnable, Word nUSB_Disk, bool bSetupEnable);
    void Init_InterfaceColor(bool bAllChange);
    // Plays the file numbered nIndex of the picture or the video list.
    void Play_USBFile(bool bPicture, Word nIndex);
    // The "File name" columns take the list's width less the "Number"
    // column and margin.
    void fitFileNameColumns(int margin);

    // Handlers.
    void AdvListView_USB_VideoDblClick();
    void AdvListView_USB_PictureDblClick();
    void tmr_FirstReadBackTimer();

    // Whether a double-click plays in the video or the picture list now.
    bool videoPlays() const { return m_videoPlays; }
    bool picturePlays() const { return m_picturePlays; }

    // No result message comes here: the panel's requests report to the
    // main window. Its handle only owns the panel's notices.
    void WMCommunicate(const tag_SendStatus &, const TJobRecord &) override {}
    void retranslateComponent() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend struct TFKSM_USBListTestAccess;

    QTabWidget *rzpgcntrl_USB = nullptr;
    QTreeWidget *AdvListView_USB_Video = nullptr;
    QTreeWidget *AdvListView_USB_Picture = nullptr;
    QFrame *rzpnl_USB_Status = nullptr;
    ToolStrip *rztlbr_USB_PlayBar = nullptr;
    QMenu *advpmn_USB_Play = nullptr;
    QTimer *tmr_FirstReadBack = nullptr;

    void FormShow();
    void fillList(QTreeWidget *view, const std::vector<UsbRow> &rows, int current, bool picture);
    void listDoubleClick(bool picture);
    // The panel's requests carry its m_ApplyAll and report to m_Handle; the
    // panel owns their busy notice.
    UsbPlayerTarget playerTarget() const override;
    void showPlayerDemoChange(TKSM_Data &device) override;

    MainShell &m_shell;
    bool m_videoPlays = false;
    bool m_picturePlays = false;
    bool m_formShown = false;
};
