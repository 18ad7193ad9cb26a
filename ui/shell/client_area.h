#pragma once

// The client area of the main window (pnl_Client_Background), right of the
// settings pane: the canvas title rzpnl_DrawBoard_Title with the quick menu
// rztlbr_QMenu ("New image", "Send"), the canvas host scrlbx_Picture in which
// the layout canvas is placed, and below it rzpnl_Prompt with the prompt line
// (rzpnl_Prompt_Message, lbl_Prompt_Message) and the zoom panel
// rzpnl_DrawBoard_SizeMove (lbl_SizeMove, and the zoom bar
// advtrckbr_SizeMove, 8 to 100, hidden and disabled as designed).

#include <QFrame>

class QLabel;
class QSlider;
class QToolButton;

class ClientArea : public QFrame
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent = nullptr);

    QFrame *scrlbx_Picture = nullptr;
    QLabel *lbl_Prompt_Message = nullptr;
    QFrame *rzpnl_Prompt_Message = nullptr;
    QLabel *lbl_SizeMove = nullptr;
    QSlider *advtrckbr_SizeMove = nullptr;
    QToolButton *rztb_QMenu_Add = nullptr;
    QToolButton *rztb_QMenu_Setup = nullptr;
};
