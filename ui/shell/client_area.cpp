#include "ui/shell/client_area.h"

#include "ui/shell/text_marker.h"
#include "ui/shell/widget_factory.h"

#include <QHBoxLayout>
#include <QLabel>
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
    titleRow->addStretch(1);
    ToolStrip *quick = makeToolStrip(title, "rztlbr_QMenu");
    rztb_QMenu_Add = quick->addButton("rztb_QMenu_Add", N_("New image"));
    rztb_QMenu_Setup = quick->addButton("rztb_QMenu_Setup", N_("Send"));
    for (QToolButton *b : {rztb_QMenu_Add, rztb_QMenu_Setup})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    titleRow->addWidget(quick);
    column->addWidget(title);

    scrlbx_Picture = makePanel(this, "scrlbx_Picture", QRect());
    scrlbx_Picture->setMinimumSize(200, 150);
    column->addWidget(scrlbx_Picture, 1);

    QFrame *prompt = makePanel(this, "rzpnl_Prompt", QRect());
    prompt->setFixedHeight(30);
    auto *promptRow = new QHBoxLayout(prompt);
    promptRow->setContentsMargins(0, 0, 0, 0);
    rzpnl_Prompt_Message = makePanel(prompt, "rzpnl_Prompt_Message", QRect());
    lbl_Prompt_Message = makeLabel(rzpnl_Prompt_Message, "lbl_Prompt_Message", nullptr,
                                   QRect(12, 4, 100, 22));
    promptRow->addWidget(rzpnl_Prompt_Message, 1);
    QFrame *zoom = makePanel(prompt, "rzpnl_DrawBoard_SizeMove", QRect());
    zoom->setFixedWidth(260);
    auto *zoomRow = new QHBoxLayout(zoom);
    zoomRow->setContentsMargins(4, 0, 8, 0);
    advtrckbr_SizeMove = makeTrackBar(zoom, "advtrckbr_SizeMove", 8, 100, QRect());
    advtrckbr_SizeMove->hide();
    advtrckbr_SizeMove->setEnabled(false);
    zoomRow->addWidget(advtrckbr_SizeMove, 1);
    lbl_SizeMove = makeLabel(zoom, "lbl_SizeMove", nullptr, QRect());
    lbl_SizeMove->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zoomRow->addWidget(lbl_SizeMove);
    promptRow->addWidget(zoom);
    column->addWidget(prompt);
}
