#include "ui/support/page_checks.h"

#include "ui/common/spin_edit.h"
#include "ui/connection/path_list.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What a caption keeps free around it: a label's text before the control
// beside it (the style's spacing), a push button's words inside each of its
// edges (a symbol, "..." or "×", may fill a small button).
constexpr int LabelGap = 6;
constexpr int ButtonPadding = 12;

// Where a label's text lies inside its parent: its lines as the label
// breaks them, placed by its alignment. Empty for a label without text.
QRect labelTextRect(const QLabel *label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return QRect();
    const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text = label->fontMetrics().boundingRect(contents, flags, label->text());
    return text.intersected(contents).translated(label->pos());
}

// The text of a label keeps LabelGap clear of every control that starts to
// its right on its line (a row's control after its caption).
void expectRoomAfterLabel(const QLabel *label, const std::string &where)
{
    const QRect text = labelTextRect(label);
    if (text.isEmpty())
        return;
    for (QObject *o : label->parentWidget()->children()) {
        auto *other = qobject_cast<QWidget *>(o);
        if (!other || other == label || !other->isVisible() || other->geometry().contains(label->geometry()))
            continue;
        const QRect g = other->geometry();
        if (g.left() <= text.left() || g.top() > text.bottom() || g.bottom() < text.top())
            continue;
        EXPECT_GE(g.left() - (text.right() + 1), LabelGap)
            << where << ' ' << label->objectName().toStdString() << ": \"" << label->text().toStdString()
            << "\" ends " << g.left() - (text.right() + 1) << " px before " << other->objectName().toStdString();
    }
}

} // namespace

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
        // Captions are not cut: the text fits the control, every item of a
        // list fits its field (any may be chosen), a title fits its box.
        QStringList texts;
        int room = w->width();
        if (auto *label = qobject_cast<QLabel *>(w))
            expectRoomAfterLabel(label, where);
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap()) {
            texts << label->text();
        } else if (label) {
            // A wrapping label has room for all its lines, and no word of it
            // is wider than the label.
            const int needed = label->heightForWidth(label->contentsRect().width());
            EXPECT_LE(needed, label->contentsRect().height())
                << where << ' ' << name.toStdString() << " is cut: \"" << label->text().toStdString()
                << "\" needs " << needed << " px of " << label->contentsRect().height() << " in height";
            // (Chinese breaks between any two characters.)
            for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x2E80; }))
                    texts << word;
            }
            room = label->contentsRect().width();
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(w);
            room = w->style()->subElementRect(qobject_cast<QCheckBox *>(w) ? QStyle::SE_CheckBoxContents
                                                                           : QStyle::SE_RadioButtonContents,
                                              &option, w).width();
            texts << static_cast<QAbstractButton *>(w)->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            texts << button->text();
            room -= 8; // the frame around a button's text
            if (auto *push = qobject_cast<QPushButton *>(w)) {
                // A push button's words do not fill it edge to edge.
                const QString text = push->text();
                if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
                    room = w->width() - 2 * ButtonPadding;
                if (push->menu())
                    room -= w->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, w);
            }
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            room = w->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w).width();
            // A list of paths cuts a long one in the middle: what it shows fits.
            if (auto *paths = dynamic_cast<PathList *>(list)) {
                texts << paths->shownText();
            } else {
                for (int i = 0; i < list->count(); ++i)
                    texts << list->itemText(i);
            }
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            texts << group->title();
            room -= 16; // the title's indent and the frame
        } else if (auto *pages = qobject_cast<QTabWidget *>(w); pages && !pages->tabBar()->isHidden()) {
            // Every tab in view at once: no scroll arrows, no tab elided.
            EXPECT_LE(pages->tabBar()->sizeHint().width(), pages->width())
                << where << ' ' << name.toStdString() << ": the tabs do not fit";
        }
        for (const QString &text : texts) {
            const int needed = w->fontMetrics().horizontalAdvance(text);
            EXPECT_LE(needed, room) << where << ' ' << name.toStdString() << " is cut: \"" << text.toStdString()
                                    << "\" needs " << needed << " px of " << room;
        }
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
