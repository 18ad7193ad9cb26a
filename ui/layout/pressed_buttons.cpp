/*
 * Shows one choice among a list of tool buttons. showPressedButton first returns every button to
 * the text colour through resetButtonColors and releases each one, then presses the chosen button
 * and paints it in the accent colour. Null entries in the list are skipped at every step.
 */
#include "ui/layout/pressed_buttons.h"

#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/quiet_write.h"

#include <QToolButton>

void resetButtonColors(const QList<QToolButton *> &buttons)
{
    for (QToolButton *button : buttons)
        if (button)
            setFontColor(button, ThemeTextColor);
}

void showPressedButton(const QList<QToolButton *> &buttons, std::optional<int> pressed)
{
    resetButtonColors(buttons);
    for (QToolButton *button : buttons) {
        if (!button)
            continue;
        // An exclusive button cannot be released on its own: the group lets
        // go for the write.
        const bool exclusive = button->autoExclusive();
        // Turning auto-exclusivity off for the write lets an exclusive button be unchecked. Its
        // own setting is put back right after, so clicks behave as before.
        button->setAutoExclusive(false);
        setCheckedQuietly(button, false);
        button->setAutoExclusive(exclusive);
    }
    // An empty optional, a negative or too-large index, or a null entry leaves every button
    // released. For example, pressed 7 on a list of seven returns here.
    if (!pressed || *pressed < 0 || *pressed >= buttons.size() || !buttons[*pressed])
        return;
    QToolButton *button = buttons[*pressed];
    setCheckedQuietly(button, true);
    setFontColor(button, ThemeAccentColor);
}
