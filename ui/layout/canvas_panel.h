#pragma once

// The picture area of the main window: the scroll box that hosts the layout
// canvas, and under it the prompt line with the scale label and the zoom bar
// on its right. It creates the canvas on demand, rebuilds it from a new
// description, refits it whenever the scroll box changes size, and shows the
// scale. The canvas's reports are passed on as the panel's own signals, so a
// host connects once, before the canvas exists.
//
// The zoom bar is kept hidden and disabled, as the window has always had it;
// its handlers still zoom the canvas when it is used.

#include "ui/layout/img_size_move.h"
#include "ui/layout/input_info.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSlider;

class TCanvasPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TCanvasPanel(QWidget *parent = nullptr);

    // Creates the canvas from info (or rebuilds it when it exists) and shows
    // the scale: what the main window does when it is first shown.
    TImgSizeMove *createCanvas(const tinputinfo &info);
    // After a change of the LED screen, splicing or outputs: the canvas
    // rebuilt from info with its areas removed, and the scale shown.
    void rebuildCanvas(const tinputinfo &info);
    // Refits the canvas to the scroll box and shows the scale; runs by
    // itself whenever the scroll box is resized.
    void WMSize();
    // The bar to the canvas's scale (within its range), the label to the bar.
    void showScale();
    // The label in the current language.
    void retranslateUi();
    // The background of the scroll box from the current colour theme.
    void applyThemeColors();

    // The window whose open image windows decide whether a new one may be
    // drawn on the canvas; handed to every canvas the panel creates.
    void setEditedParaAccessor(TImgSizeMove::EditedParaAccessor accessor);
    // The capability record in force, handed to every canvas the panel
    // creates (TImgSizeMove::setModelRange).
    void setModelRange(const tag_KSMRange *range);

    TImgSizeMove *fImgSizeMove() const { return m_canvas; }
    QScrollArea *scrlbx_Picture() const { return m_picture; }
    QWidget *rzpnl_Prompt() const { return m_prompt; }
    // The prompt line's layout: the host puts its prompt text at index 0,
    // left of the scale.
    QHBoxLayout *promptLayout() const { return m_promptLayout; }
    QLabel *lbl_SizeMove() const { return m_label; }
    QSlider *advtrckbr_SizeMove() const { return m_bar; }

signals:
    void areaSelect(int id, int button);
    void areaChange(int status, TAreaChangeInfo info);
    void areaCommand(int tag, int winId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void advtrckbr_SizeMoveChange(int position);
    void zoomToBar();
    void setScaleText(int position);

    QScrollArea *m_picture = nullptr;
    QWidget *m_prompt = nullptr;
    QHBoxLayout *m_promptLayout = nullptr;
    QWidget *m_drawBoard = nullptr;
    QLabel *m_label = nullptr;
    QSlider *m_bar = nullptr;
    TImgSizeMove *m_canvas = nullptr;
    TImgSizeMove::EditedParaAccessor m_editedPara;
    const tag_KSMRange *m_range = nullptr;
    bool isscaledown = false;
};
