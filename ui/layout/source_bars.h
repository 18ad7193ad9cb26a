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

#include "model/types.h"

#include <QFrame>

#include <array>
#include <vector>

class QMenu;
class QTabWidget;
class QToolButton;
struct SourceButtonLook;
struct tag_KSMRange;

class SourceBars : public QFrame
{
    Q_OBJECT

public:
    explicit SourceBars(QWidget *parent = nullptr);

    // The first image's sheet and the selector's "Image 1".
    void resetAtShow();

    // Fitting the bars to a model (source_bars_config.cpp); nothing here
    // runs a handler.
    // The buttons of images 1 .. images shown by the image's source mask
    // (bit n: button n + 1); the bars of other images stay as they are.
    void configureSourceButtons(const tag_KSMRange &range, int images);
    // The selector's menu offers images 1 .. images (image 1 always).
    void showImageItems(int images);
    // Buttons 1 .. looks.size() of every image: their captions, and with
    // pictures also their pictures (the source kind) and tags.
    void applySourceLooks(const std::vector<SourceButtonLook> &looks, bool withPictures);
    // The hints of the seven source positions, the same for every image.
    void setSourceHints(const std::array<QString, 7> &hints);
    // "Signal source name" of the buttons' menu.
    void showSourceNameItem(bool shown);

    // stub: the image window work's Show_WindowSource: the button of image
    // n that stands for the source pressed (source_bars_show.cpp).
    void Show_WindowSource(Word n, Word sourceId);

    QToolButton *rztb_Win_Select = nullptr;
    QMenu *advpmn_Source = nullptr;
    QMenu *advpmn_Source_Name = nullptr;
    QTabWidget *rzpgcntrl_Source = nullptr;
    std::array<QWidget *, 4> rztbsht_Win_Source{};
    // buttons[image][position]
    std::array<std::array<QToolButton *, 7>, 4> buttons{};
};
