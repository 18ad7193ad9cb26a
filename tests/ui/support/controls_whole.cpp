/*
 * Walks every descendant widget of root and checks what the operator would see of it. Hidden and
 * parentless widgets, menus, unnamed widgets and widgets named "content" are skipped. For each
 * remaining widget it checks that the widget lies horizontally within its parent's rect and that
 * the width of its caption in its own font fits the widget. Failures carry the label and the
 * object name.
 */
#include "ui/support/controls_whole.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

void expectControlsWhole(QWidget *root, const std::string &label)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // A parentless widget has no parent rect to compare with.
        if (!w->isVisible() || !w->parentWidget() || qobject_cast<QMenu *>(w))
            continue;
        const QString name = w->objectName();
        if (name.isEmpty() || name == QLatin1String("content"))
            continue;
        // Only the horizontal extent is checked, against the parent's own coordinates, which start
        // at 0.
        const QRect inside = w->parentWidget()->rect();
        EXPECT_GE(w->x(), inside.left()) << label << ' ' << name.toStdString();
        EXPECT_LE(w->geometry().right(), inside.right()) << label << ' ' << name.toStdString();
        // Captions are not cut: the text fits the control.
        QString text;
        int room = w->width();
        // Wrapping labels and widgets that are neither labels nor buttons keep an empty text,
        // whose advance of 0 always passes.
        if (auto *caption = qobject_cast<QLabel *>(w); caption && !caption->wordWrap()) {
            text = caption->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            // With this margin, a 100-pixel button passes with a caption up to 92 pixels wide.
            room -= 8; // the frame around a button's text
        }
        EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room)
            << label << ' ' << name.toStdString() << " is cut";
    }
}
