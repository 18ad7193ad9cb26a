#pragma once

// The look of the choice buttons (an image's sources and rotations, the
// fixed and user modes: one of a row is the chosen one). The chosen button
// lies pressed on its selection fill inside a frame of its selection-frame
// colour; a button under the mouse is only outlined, so that pointing at a
// button, or right-clicking it, never makes a second one look chosen.
//
// The colours come from the button's palette, where the theme puts them
// (interface_colors.h): Button and Midlight the fill from top to bottom,
// Highlight the frame; the outline of a button under the mouse is its text
// colour dimmed towards the window colour.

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

// The one style every choice button shares (it lives as long as the
// application).
QStyle *choiceButtonStyle();
