#pragma once

// The USB file-list panel (TFKSM_USBList) of models that list the files of
// the USB disk: in the main window's client area, in place of the layout
// canvas, while an image shows the USB source. Two list views (video and
// picture files), the player tool bar with its play menu, a double-click
// that plays a file, and one background read of the device soon after it
// is shown (tmr_FirstReadBack). The player's state goes into the main
// window's caption. Its requests report to the main window (m_Handle),
// which shows their results through its parameter display; the panel
// receives no result messages itself. The rules are in usb_rules.h.

#include "link/result_sink.h"
#include "model/translation.h"
#include "ui/pages/usb_rules.h"

#include <QWidget>

class MainShell;
class QAction;
class QFrame;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class TKSM_USBList;
class ToolStrip;

class TFKSM_USBList : public QWidget, public ResultSink, public TranslatableComponent
{
    Q_OBJECT

public:
    explicit TFKSM_USBList(MainShell &shell, QWidget *parent = nullptr);

    // Set by the main window.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle = 0;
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
    void rztb_USB_LastClick();
    void rztb_USB_PlayClick();
    void rztb_USB_NextClick();
    void rztb_USB_StopClick();
    void mni_USB_NormalClick();
    void mni_USB_SingleClick();
    void mni_USB_FullClick();
    void mni_USB_RandomClick();
    void tmr_FirstReadBackTimer();

    // Whether a double-click plays in the video or the picture list now.
    bool videoPlays() const { return m_videoPlays; }
    bool picturePlays() const { return m_picturePlays; }

    // No result message comes here: the panel's requests report to the
    // main window. Its handle only owns the panel's notices.
    void WMCommunicate(const tag_SendStatus &, const TReadDataMsg *) override {}
    void retranslateComponent() override;

    QTabWidget *rzpgcntrl_USB = nullptr;
    QTreeWidget *AdvListView_USB_Video = nullptr;
    QTreeWidget *AdvListView_USB_Picture = nullptr;
    QFrame *rzpnl_USB_Status = nullptr;
    ToolStrip *rztlbr_USB_PlayBar = nullptr;
    QToolButton *rztb_USB_Last = nullptr;
    QToolButton *rztb_USB_Play = nullptr;
    QToolButton *rztb_USB_Next = nullptr;
    QToolButton *rztb_USB_Stop = nullptr;
    QToolButton *rztb_USB_Circle = nullptr;
    QMenu *advpmn_USB_Play = nullptr;
    QAction *mni_USB_Normal = nullptr;
    QAction *mni_USB_Single = nullptr;
    QAction *mni_USB_Full = nullptr;
    QAction *mni_USB_Random = nullptr;
    QTimer *tmr_FirstReadBack = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void fillList(QTreeWidget *view, const std::vector<UsbRow> &rows, int current, bool picture);
    void listDoubleClick(bool picture);
    void playerButton(UsbButton button);
    void modeItem(UsbMode mode, QAction *item);
    void tickMode(bool single);

    MainShell &m_shell;
    bool m_videoPlays = false;
    bool m_picturePlays = false;
    bool m_formShown = false;
};
