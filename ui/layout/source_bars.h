#pragma once

// The image and source bars of the ribbon's signal-source page (rzpnl_Window):
// the image selector rztb_Win_Select with its menu advpmn_Source, and one tab
// sheet per image (rzpgcntrl_Source, tabs never shown) with the image's seven
// source buttons rztb_WinN_Source1..7 (Tag: the button's position 0 to 6) and
// their right-click menu advpmn_Source_Name.
//
// The bars show the current image and each image's source; the handlers of
// the source buttons and the image menu are ImageWindows' (image_windows.h).
// The buttons' captions from the model come with the model configuration.

#include "model/types.h"

#include <QFrame>

#include <array>
#include <vector>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class ToolStrip;
class TKSM_para;
struct SourceButtonLook;
struct tag_KSMRange;

class SourceBars : public QFrame
{
    Q_OBJECT

public:
    explicit SourceBars(QWidget *parent = nullptr);

    // The first image's sheet, its menu item checked and the selector's
    // "Image 1".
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
    // "Signal source name", and the position of the source button that was
    // right-clicked last.
    QAction *sourceNameItem() const;
    Word sourceNamePosition() const;

    // The bars of images 0 to ImageCount - 1.
    static constexpr Word ImageCount = 4;
    void setSourceBarEnabled(Word image, bool enabled);

    // --- Image sources shown (source_bars_show.cpp)
    // Image n's tab, its menu item checked and the selector's caption (n 0 to 3).
    void showImage(Word n, const QString &caption);
    // The button of image n that shows the source pressed in the accent colour;
    // range is the record in force.
    void Show_WindowSource(const tag_KSMRange &range, Word n, Word sourceId);
    // Image n's seven source buttons in the text colour.
    void Reset_SourceColor(Word n);

    // --- Image 2's source buttons for the set (source_bars_enable.cpp).
    void Init_Win2SourceEnable(const tag_KSMRange &range, const TKSM_para &para);

signals:
    void sourceButtonClicked(Word image, Word position);
    void imageItemChosen(Word image);

private:
    friend struct SourceBarsTestAccess;

    QToolButton *rztb_Win_Select = nullptr;
    QMenu *advpmn_Source = nullptr;
    QMenu *advpmn_Source_Name = nullptr;
    QTabWidget *rzpgcntrl_Source = nullptr;
    std::array<QWidget *, 4> rztbsht_Win_Source{};
    // buttons[image][position]
    std::array<std::array<QToolButton *, 7>, 4> buttons{};
    // rztlbr_Win1_Source .. rztlbr_Win4_Source.
    std::array<ToolStrip *, 4> sourceBars{};
    // mni_Win1_Source .. mni_Win4_Source of advpmn_Source.
    std::array<QAction *, 4> imageItems{};

    // Image n's menu item checked, and so every other item unchecked.
    void checkImageItem(Word n);

    // A right click on a source button: the source-name menu remembers its
    // position (rztb_Win1_Source1ContextPopup .. rztb_Win4_Source7ContextPopup).
    void rztb_Win_SourceContextPopup(QToolButton *button, const QPoint &pos);
};
