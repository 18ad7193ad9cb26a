/*
 * ClientArea stacks a fixed-height title bar, holding a quick tool strip, above the canvas panel,
 * which takes the remaining height. It keeps pointers to the canvas panel's scroll box, size label
 * and slider. It creates a prompt panel and label inside the canvas panel's prompt area.
 * wrapPrompt installs a layout on the prompt panel, and Qt lets a widget hold only one.
 */
#include "ui/shell/client_area.h"

#include "ui/layout/canvas_panel.h"

#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

ClientArea::ClientArea(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnl_Client_Background"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QFrame *title = makePanel(this, "rzpnl_DrawBoard_Title", QRect());
    title->setFixedHeight(34);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(8, 0, 4, 0);
    // The stretch before the strip pushes the buttons to the right edge.
    titleRow->addStretch(1);
    ToolStrip *quick = makeToolStrip(title, "rztlbr_QMenu");
    rztb_QMenu_Add = quick->addButton("rztb_QMenu_Add", N_("New image"));
    rztb_QMenu_Setup = quick->addButton("rztb_QMenu_Setup", N_("Send"));
    for (QToolButton *b : {rztb_QMenu_Add, rztb_QMenu_Setup})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    titleRow->addWidget(quick);
    column->addWidget(title);

    canvasPanel = new TCanvasPanel(this);
    // Stretch 1 gives the canvas all the height left under the 34-pixel title.
    column->addWidget(canvasPanel, 1);
    scrlbx_Picture = canvasPanel->scrlbx_Picture();
    scrlbx_Picture->setMinimumSize(200, 150);
    lbl_SizeMove = canvasPanel->lbl_SizeMove();
    advtrckbr_SizeMove = canvasPanel->advtrckbr_SizeMove();

    rzpnl_Prompt_Message = makePanel(canvasPanel->rzpnl_Prompt(), "rzpnl_Prompt_Message", QRect());
    // The label sits at a fixed geometry until wrapPrompt puts it into a layout.
    lbl_Prompt_Message = makeLabel(rzpnl_Prompt_Message, "lbl_Prompt_Message", nullptr,
                                   QRect(12, 4, 100, 22));
    // Inserted first with stretch 1, the message takes the free width. setStretch(1, 0) keeps the
    // item it displaced at its natural width.
    canvasPanel->promptLayout()->insertWidget(0, rzpnl_Prompt_Message, 1);
    canvasPanel->promptLayout()->setStretch(1, 0);
}

void ClientArea::showNewImageButton(bool shown)
{
    rztb_QMenu_Add->setVisible(shown);
}

void ClientArea::setCanvasEnabled(bool enabled)
{
    scrlbx_Picture->setEnabled(enabled);
    // The quick buttons are disabled with the canvas, so New image and Send cannot act on it while
    // it is off.
    rztb_QMenu_Add->setEnabled(enabled);
    rztb_QMenu_Setup->setEnabled(enabled);
}

void ClientArea::wrapPrompt(int margin)
{
    QLabel *prompt = lbl_Prompt_Message;
    // With word wrap on, a long prompt grows in lines instead of being cut off.
    prompt->setWordWrap(true);
    auto *line = new QHBoxLayout(rzpnl_Prompt_Message);
    line->setContentsMargins(margin, 0, margin, 0);
    line->addWidget(prompt);
}

void ClientArea::showPrompt(const QString &text)
{
    lbl_Prompt_Message->setText(text);
}

void ClientArea::clearPrompt()
{
    lbl_Prompt_Message->clear();
}
