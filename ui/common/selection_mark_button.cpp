#include "ui/common/selection_mark_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

SelectionMarkButton::SelectionMarkButton(Edge edge, QWidget *parent) : QToolButton(parent), m_edge(edge)
{
}

void SelectionMarkButton::setSelectionLook(const QColor &fillTop, const QColor &fillBottom, const QColor &themeText,
                                           const QColor &wantedMark)
{
    m_fillTop = fillTop;
    m_fillBottom = fillBottom;
    m_themeText = themeText;
    m_wantedMark = wantedMark;
    update();
}

MarkedSelection SelectionMarkButton::selectedLook() const
{
    return markedSelection(palette().color(QPalette::Active, QPalette::ButtonText), m_themeText, m_wantedMark,
                           m_fillTop, m_fillBottom);
}

TextOnFill SelectionMarkButton::pointedLook() const
{
    return readableOnFill(palette().color(QPalette::Active, QPalette::ButtonText), m_themeText, m_fillTop,
                          m_fillBottom);
}

QRect SelectionMarkButton::markRect() const
{
    const QRect r = rect();
    return m_edge == Edge::Left ? QRect(r.left(), r.top(), MarkWidth, r.height())
                                : QRect(r.left(), r.bottom() - MarkWidth + 1, r.width(), MarkWidth);
}

void SelectionMarkButton::paintEvent(QPaintEvent *event)
{
    // Before the theme has given it a look the button is drawn as any tool
    // button; so is one that is neither selected nor pointed at, and a
    // raised one under the mouse (its own face shows that).
    if (hasSelectionLook() && isChecked()) {
        const MarkedSelection selected = selectedLook();
        paintOnFill(selected.look, selected.mark);
    } else if (hasSelectionLook() && autoRaise() && isEnabled() && (isDown() || underMouse())) {
        paintOnFill(pointedLook(), QColor());
    } else {
        QToolButton::paintEvent(event);
    }
}

void SelectionMarkButton::paintOnFill(const TextOnFill &look, const QColor &mark)
{
    QStylePainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    painter.fillRect(rect(), fill);
    if (mark.isValid())
        painter.fillRect(markRect(), mark);

    // The label as the style draws it on a plain button: no sunken shift,
    // in the text colour that reads on the fill.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    option.palette.setColor(QPalette::ButtonText, look.text);
    option.palette.setColor(QPalette::WindowText, look.text);
    option.rect = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
    if (mark.isValid()) {
        if (m_edge == Edge::Left)
            option.rect.adjust(MarkWidth, 0, 0, 0);
        else
            option.rect.adjust(0, 0, 0, -MarkWidth);
    }
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}
