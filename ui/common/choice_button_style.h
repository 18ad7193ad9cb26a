#pragma once

// The look of the choice buttons (an image's sources and rotations, the
// fixed and user modes: one of a row is the chosen one). The chosen button
// lies pressed on its selection fill inside a double frame in its
// selection-frame colour, its text in the colour it asks for where that
// reads on the fill (markedSelection: else the theme's text, and the fill
// drawn towards the end the text reads on; the frame in the theme's text
// where the selection-frame colour would not stand out). A button under
// the mouse is only outlined, in a single line dimmer than the text, so
// that pointing at a button, or right-clicking it, never makes a second
// one look chosen.
//
// The colours come from the button's palette, where the theme puts them
// (interface_colors.h): Button and Midlight the fill from top to bottom,
// Highlight the frame, ButtonText the text asked for; the outline of a
// button under the mouse stands out from the bar it lies on (backdropOf).

#include "ui/common/theme_colors.h"

#include <QProxyStyle>

class ChoiceButtonStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // A proxy of the application's style, which stays its owner's.
    explicit ChoiceButtonStyle(QObject *owner);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// A choice button's colours as the style draws them, from its palette and
// the theme's text colour.
struct ChoiceLook {
    MarkedSelection chosen;
    QColor pointedOutline;
};
ChoiceLook choiceLook(const QPalette &palette, const QColor &themeText);
// The width of the chosen button's frame; the outline of a pointed one is
// a single line.
inline constexpr int ChosenFrameWidth = 2;

// The one style every choice button shares (it lives as long as the
// application).
QStyle *choiceButtonStyle();
