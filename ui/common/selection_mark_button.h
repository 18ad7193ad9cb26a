#pragma once

// A checkable tool button that shows its selection by more than a colour:
// while checked it lies on its selection fill with a mark (a bar along one
// edge) that stands out from that fill. Its text asks for the colour the
// theme gives it (the accent on the current item) and is drawn in it where
// it reads on the fill, else in the theme's text colour (markedSelection in
// theme_colors.h, which also draws the fill towards the end the text reads
// on where the whole gradient would not do). An auto-raised one under the
// mouse or pressed lies on the same fill without the mark. The group bar's
// items, the ribbon buttons and the dialogs' buttons of that kind are made
// of it, so the page in view reads at a glance in every theme.

#include "ui/common/theme_colors.h"

#include <QColor>
#include <QToolButton>

class SelectionMarkButton : public QToolButton
{
    Q_OBJECT

public:
    // Where the mark runs: the left edge (items of a column) or the bottom
    // edge (buttons of a row, like a tab).
    enum class Edge { Left, Bottom };
    static constexpr int MarkWidth = 3;

    explicit SelectionMarkButton(Edge edge, QWidget *parent = nullptr);

    // The selection fill from top to bottom (the same colour twice for a
    // flat fill), the theme's text colour and the colour the mark asks for.
    void setSelectionLook(const QColor &fillTop, const QColor &fillBottom, const QColor &themeText,
                          const QColor &wantedMark);
    bool hasSelectionLook() const { return m_themeText.isValid(); }
    // The checked button as drawn with the text colour it has now.
    MarkedSelection selectedLook() const;
    // The button under the mouse or pressed, as drawn.
    TextOnFill pointedLook() const;
    QColor markColor() const { return selectedLook().mark; }
    Edge edge() const { return m_edge; }
    // The mark's rectangle in the button.
    QRect markRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintOnFill(const TextOnFill &look, const QColor &mark);

    Edge m_edge;
    QColor m_fillTop;
    QColor m_fillBottom;
    QColor m_themeText;
    QColor m_wantedMark;
};
