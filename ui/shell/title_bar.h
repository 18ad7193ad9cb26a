#pragma once

// The title bar of the main window (rzpnl_MainTitle): the main tool bar
// rztlbr_Mmenu ("Connect device", the ribbon buttons "Signal source" and
// "Advanced setting", one of which is down at a time, and "Demo mode" with
// its menu) and, at the right end, rztlbr_MTools with the Theme and Language
// drop-down buttons and their menus.

#include <QFrame>

class QActionGroup;
class QMenu;
class QToolButton;

class TitleBar : public QFrame
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget *parent = nullptr);

    QToolButton *rztb_Device = nullptr;
    QToolButton *rztb_Source = nullptr;
    QToolButton *rztb_Option = nullptr;
    QToolButton *rztb_Demon = nullptr;
    QToolButton *rztb_MTools_UIColor = nullptr;
    QToolButton *rztb_Language = nullptr;
    QMenu *advpmn_Communication = nullptr;
    QMenu *advpmn_Demo = nullptr;
    QMenu *advpmn_UIColor = nullptr;
    QMenu *advpmn_Language = nullptr;
    // The demo models' items are radio items of this group.
    QActionGroup *demoItems = nullptr;
};
