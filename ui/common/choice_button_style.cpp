/*
 * Draws the choice tool buttons over a fresh copy of the application's style: the chosen one on a
 * gradient fill inside a thick frame, a hovered one with a thin outline, and then the base style's
 * label with the pressed and hover states cleared. choiceLook turns the palette and theme text
 * into those colours, and choiceButtonStyle hands out one shared instance.
 */
#include "ui/common/choice_button_style.h"

#include "model/theme_palette.h"
#include "ui/common/theme_colors.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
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
    // Sunken counts as chosen, so a button being pressed already looks chosen; the outline is
    // drawn only on an enabled button that is not chosen.
    const bool chosen = button->state & (State_On | State_Sunken);
    const bool pointed = !chosen && (button->state & State_MouseOver) && (button->state & State_Enabled);
    const ChoiceLook look = choiceLook(palette, toQColor(ThemeTextColor));
    // Saved and restored so the frame pens do not carry into the label drawn below.
    painter->save();
    if (chosen) {
        QLinearGradient fill(0, button->rect.top(), 0, button->rect.bottom());
        fill.setColorAt(0, look.chosen.look.top);
        fill.setColorAt(1, look.chosen.look.bottom);
        painter->fillRect(button->rect, fill);
        painter->setPen(QPen(look.chosen.mark, ChosenFrameWidth));
        painter->drawRect(button->rect.adjusted(1, 1, -1, -1));
    } else if (pointed) {
        painter->setPen(look.pointedOutline);
        painter->drawRect(frame);
    }
    painter->restore();

    QStyleOptionToolButton label = *button;
    // With these states cleared the base style draws only the label, without its own pressed,
    // raised or hover look under it.
    label.state &= ~(State_On | State_Sunken | State_MouseOver | State_Raised);
    if (chosen) {
        label.palette.setColor(QPalette::ButtonText, look.chosen.look.text);
        label.palette.setColor(QPalette::WindowText, look.chosen.look.text);
    }
    label.rect = subControlRect(CC_ToolButton, button, SC_ToolButton, widget);
    drawControl(CE_ToolButtonLabel, &label, painter, widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect = button->rect.adjusted(2, 2, -2, -2);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

ChoiceLook choiceLook(const QPalette &palette, const QColor &themeText)
{
    ChoiceLook look;
    // Only Active colours are read, so the look stays the same when the window loses focus.
    look.chosen = markedSelection(palette.color(QPalette::Active, QPalette::ButtonText), themeText,
                                  palette.color(QPalette::Active, QPalette::Highlight),
                                  palette.color(QPalette::Active, QPalette::Button),
                                  palette.color(QPalette::Active, QPalette::Midlight));
    const QList<QColor> backdrop = backdropOf(palette);
    look.pointedOutline = readableShade(blendColors(themeText, backdrop.front(), 0.4), backdrop, CueContrast);
    return look;
}

QStyle *choiceButtonStyle()
{
    static QPointer<ChoiceButtonStyle> style;
    if (!style)
        style = new ChoiceButtonStyle(qApp);
    return style;
}
