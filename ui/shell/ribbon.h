#pragma once

// The ribbon of the main window (rzpgcntrl_Mmenu, tabs never shown): the
// signal-source page rztbsht_Source (image and source bars, fast switching,
// the two USB panels, the wireless screen) and the option page
// rztbsht_Option (loading the parameters, the parameter file, the schedule,
// custom names). Each group is a background panel with its title panel and
// tool bar. The two ribbon buttons of the title bar choose the page.
//
// The buttons have no handlers yet: the launchers and page handlers are
// added by the work that builds them, under the buttons' names.

#include <QFrame>

class MainShell;
class QMenu;
class QTabWidget;
class SourceBars;
class UsbPlayerBar;

class Ribbon : public QFrame
{
    Q_OBJECT

public:
    explicit Ribbon(QWidget *parent = nullptr);

    // The signal-source page in view.
    void resetAtShow();

    bool showsOptionPage() const;
    void showSourcePage();
    void showOptionPage();
    SourceBars &sources() const { return *sourceBars; }
    // Where the pages are in the window; the embedded USB list lies below.
    QRect pagesRectIn(const QWidget &window) const;

    // The groups a model has or lacks.
    void showSwitchPanel(bool shown);
    void showUsbPanel(bool shown);
    void showUsbListPanel(bool shown);
    void showWifiScreenPanel(bool shown);
    void showSchedulePanel(bool shown);
    void showCustomNamePanel(bool shown);

    // The player of the USB panel, owned by the panel.
    UsbPlayerBar *makeUsbPlayer(MainShell &shell);

signals:
    // The page in view changed, also while the page control's own signals
    // are blocked.
    void pageChanged();

private:
    friend struct RibbonTestAccess;

    QTabWidget *rzpgcntrl_Mmenu = nullptr;
    QWidget *rztbsht_Source = nullptr;
    QWidget *rztbsht_Option = nullptr;
    SourceBars *sourceBars = nullptr;
    QFrame *rzpnl_Switch_Background = nullptr;
    QFrame *rzpnl_USB_Background = nullptr;
    QFrame *rzpnl_USBList_Background = nullptr;
    QFrame *rzpnl_WIFIScreen_Background = nullptr;
    QFrame *rzpnl_Schedule_Background = nullptr;
    QFrame *rzpnl_Custom_Name_Background = nullptr;
    QMenu *advpmn_USB_Play = nullptr;
};
