#include "ui/common/selection_mark_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

SelectionMarkButton::SelectionMarkButton(Edge edge, QWidget *parent) : QToolButton(parent), m_edge(edge)
{
}

void SelectionMarkButton::setSelectionLook(const QColor &fillTop, const QColor &fillBottom, const QColor &mark)
{
    m_fillTop = fillTop;
    m_fillBottom = fillBottom;
    m_mark = mark;
    update();
}

QRect SelectionMarkButton::markRect() const
{
    const QRect r = rect();
    return m_edge == Edge::Left ? QRect(r.left(), r.top(), MarkWidth, r.height())
                                : QRect(r.left(), r.bottom() - MarkWidth + 1, r.width(), MarkWidth);
}

void SelectionMarkButton::paintEvent(QPaintEvent *event)
{
    // Before the theme has given it a look, and while it is not selected,
    // the button is drawn as any tool button.
    if (!isChecked() || !m_mark.isValid()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, m_fillTop);
    fill.setColorAt(1, m_fillBottom);
    painter.fillRect(rect(), fill);
    painter.fillRect(markRect(), m_mark);

    // The label as the style draws it on a plain button: no sunken shift.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    option.rect = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
    if (m_edge == Edge::Left)
        option.rect.adjust(MarkWidth, 0, 0, 0);
    else
        option.rect.adjust(0, 0, 0, -MarkWidth);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}
