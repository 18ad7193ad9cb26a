#pragma once

// A checkable tool button that shows its selection by more than a colour:
// while checked it lies on its selection fill with a mark (a bar along one
// edge) that stands out from that fill, and its text keeps the colour the
// theme gives it. The group bar's items and the ribbon buttons are made of
// it, so the page in view reads at a glance in every theme.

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

    // The fill of the checked button from top to bottom (the same colour
    // twice for a flat fill) and the mark's colour.
    void setSelectionLook(const QColor &fillTop, const QColor &fillBottom, const QColor &mark);
    QColor fillTop() const { return m_fillTop; }
    QColor fillBottom() const { return m_fillBottom; }
    QColor markColor() const { return m_mark; }
    Edge edge() const { return m_edge; }
    // The mark's rectangle in the button.
    QRect markRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge m_edge;
    QColor m_fillTop;
    QColor m_fillBottom;
    QColor m_mark;
};
