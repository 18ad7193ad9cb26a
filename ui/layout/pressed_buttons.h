#pragma once

// The source and rotation buttons of an image show its current choice: that
// button pressed in the accent colour, the others released. Written by the
// program, so no click handler runs.

#include <QList>

#include <optional>

class QToolButton;

// Every button released and in the text colour.
void resetButtonColors(const QList<QToolButton *> &buttons);
// All released, then button `pressed` (when there is one) down in the accent colour.
void showPressedButton(const QList<QToolButton *> &buttons, std::optional<int> pressed);
