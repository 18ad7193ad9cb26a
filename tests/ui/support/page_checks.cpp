#include "ui/support/page_checks.h"

#include "ui/shell/spin_edit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

void expectShownControlsWhole(QWidget *page, const QString &context)
{
    const std::string where = context.toStdString();
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->parentWidget() || qobject_cast<QMenu *>(w))
            continue;
        const QString name = w->objectName();
        if (name.isEmpty() || name == QLatin1String("content"))
            continue;
        const QRect inside = w->parentWidget()->rect();
        EXPECT_GE(w->x(), inside.left()) << where << ' ' << name.toStdString();
        EXPECT_LE(w->geometry().right(), inside.right()) << where << ' ' << name.toStdString();
        // Captions are not cut: the text fits the control.
        QString text;
        int room = w->width();
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap()) {
            text = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            room -= 8; // the frame around a button's text
        }
        EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room)
            << where << ' ' << name.toStdString() << " is cut";
    }
}

ChangeSignalCounter::ChangeSignalCounter(QWidget *root)
{
    const auto count = [this] { ++runs; };
    for (QComboBox *list : root->findChildren<QComboBox *>())
        connect(list, &QComboBox::currentIndexChanged, this, count);
    for (SpinEdit *edit : root->findChildren<SpinEdit *>())
        connect(edit, &SpinEdit::changed, this, count);
    for (QSlider *bar : root->findChildren<QSlider *>())
        connect(bar, &QSlider::valueChanged, this, count);
    for (QTabWidget *pages : root->findChildren<QTabWidget *>())
        connect(pages, &QTabWidget::currentChanged, this, count);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::toggled, this, count);
}
