#pragma once

// The image and source bars of the ribbon's signal-source page (rzpnl_Window):
// the image selector rztb_Win_Select with its menu advpmn_Source, and one tab
// sheet per image (rzpgcntrl_Source, tabs never shown) with the image's seven
// source buttons rztb_WinN_Source1..7 (Tag: the button's position 0 to 6) and
// their right-click menu advpmn_Source_Name.
//
// stub: the bars with their designed captions; the source and image handlers
// and the buttons' captions from the model are added by the image-window
// work, under the same names.

#include <QFrame>

#include <array>

class QMenu;
class QTabWidget;
class QToolButton;

class SourceBars : public QFrame
{
    Q_OBJECT

public:
    explicit SourceBars(QWidget *parent = nullptr);

    // The first image's sheet and the selector's "Image 1".
    void resetAtShow();

    QToolButton *rztb_Win_Select = nullptr;
    QMenu *advpmn_Source = nullptr;
    QMenu *advpmn_Source_Name = nullptr;
    QTabWidget *rzpgcntrl_Source = nullptr;
    std::array<QWidget *, 4> rztbsht_Win_Source{};
    // buttons[image][position]
    std::array<std::array<QToolButton *, 7>, 4> buttons{};
};
