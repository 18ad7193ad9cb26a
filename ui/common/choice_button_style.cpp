#include "ui/common/choice_button_style.h"

#include "ui/common/theme_colors.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionToolButton>

ChoiceButtonStyle::ChoiceButtonStyle(QObject *owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(owner);
}

void ChoiceButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                           QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (control != CC_ToolButton || !button) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette &palette = button->palette;
    const QRect frame = button->rect.adjusted(0, 0, -1, -1);
    const bool chosen = button->state & (State_On | State_Sunken);
    const bool pointed = !chosen && (button->state & State_MouseOver) && (button->state & State_Enabled);
    painter->save();
    if (chosen) {
        QLinearGradient fill(0, button->rect.top(), 0, button->rect.bottom());
        fill.setColorAt(0, palette.color(QPalette::Button));
        fill.setColorAt(1, palette.color(QPalette::Midlight));
        painter->fillRect(button->rect, fill);
        painter->setPen(palette.color(QPalette::Highlight));
        painter->drawRect(frame);
    } else if (pointed) {
        painter->setPen(blendColors(palette.color(QPalette::WindowText), palette.color(QPalette::Window)));
        painter->drawRect(frame);
    }
    painter->restore();

    QStyleOptionToolButton label = *button;
    label.state &= ~(State_On | State_Sunken | State_MouseOver | State_Raised);
    label.rect = subControlRect(CC_ToolButton, button, SC_ToolButton, widget);
    drawControl(CE_ToolButtonLabel, &label, painter, widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect = button->rect.adjusted(2, 2, -2, -2);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

QStyle *choiceButtonStyle()
{
    static QPointer<ChoiceButtonStyle> style;
    if (!style)
        style = new ChoiceButtonStyle(qApp);
    return style;
}
