#pragma once

// The client area of the main window (pnl_Client_Background), right of the
// settings pane: the canvas title rzpnl_DrawBoard_Title with the quick menu
// rztlbr_QMenu ("New image", "Send"), and the canvas panel: the canvas host
// scrlbx_Picture in which the layout canvas is placed, and below it
// rzpnl_Prompt with the prompt line (rzpnl_Prompt_Message,
// lbl_Prompt_Message) left of the zoom panel rzpnl_DrawBoard_SizeMove
// (lbl_SizeMove, and the zoom bar advtrckbr_SizeMove, 8 to 100, hidden and
// disabled as designed).

#include <QFrame>

class QLabel;
class QScrollArea;
class QSlider;
class QToolButton;
class TCanvasPanel;

class ClientArea : public QFrame
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent = nullptr);

    TCanvasPanel &canvasHost() const { return *canvasPanel; }
    // The quick menu's "New image" and "Send", answered by the image windows.
    QToolButton *newImageButton() const { return rztb_QMenu_Add; }
    QToolButton *sendAllButton() const { return rztb_QMenu_Setup; }
    void showNewImageButton(bool shown);
    // The canvas and its quick menu.
    void setCanvasEnabled(bool enabled);

    // The prompt fills its line but for margin on each side, and wraps
    // rather than being cut off.
    void wrapPrompt(int margin);
    void showPrompt(const QString &text);
    void clearPrompt();

private:
    friend struct ClientAreaTestAccess;

    // The canvas host, its prompt line and zoom board (the panel owns them).
    TCanvasPanel *canvasPanel = nullptr;
    QScrollArea *scrlbx_Picture = nullptr;
    QLabel *lbl_Prompt_Message = nullptr;
    QFrame *rzpnl_Prompt_Message = nullptr;
    QLabel *lbl_SizeMove = nullptr;
    QSlider *advtrckbr_SizeMove = nullptr;
    QToolButton *rztb_QMenu_Add = nullptr;
    QToolButton *rztb_QMenu_Setup = nullptr;
};
