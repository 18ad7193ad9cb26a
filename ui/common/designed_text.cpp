/*
 * Keeps each control's English text, tooltip, combo items and tab texts in dynamic properties
 * beside the translation last written, so that retranslateDesignedTexts can translate them again
 * for the language now in use. A text is rewritten only while the control still shows what was
 * last written, so texts the program has changed since are left alone. Composed texts and text
 * fits live as child helper objects of their control. The retranslation walk finds them by type,
 * recomposes the texts in place, and runs every fit once all texts are written.
 */
#include "ui/common/designed_text.h"

#include "model/translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVariant>

namespace {

// Dynamic properties that carry the originals and what was last written.
constexpr const char *kText = "_designedText";
constexpr const char *kTextShown = "_designedTextShown";
constexpr const char *kHint = "_designedHint";
constexpr const char *kHintShown = "_designedHintShown";
constexpr const char *kItems = "_designedItems";
constexpr const char *kItemsShown = "_designedItemsShown";
constexpr const char *kTabs = "_designedTabs";
constexpr const char *kTabsShown = "_designedTabsShown";

// These checks come before the QWidget fallback because every type here except QAction is a
// widget; any other widget reads by its window title, a plain object as empty.
QString currentText(const QObject *control)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(control))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    if (auto *g = qobject_cast<const QGroupBox *>(control))
        return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *a = qobject_cast<const QAction *>(control))
        return a->text();
    if (auto *m = qobject_cast<const QMenu *>(control))
        return m->title();
    if (auto *w = qobject_cast<const QWidget *>(control))
        return w->windowTitle();
    return QString();
}

// Mirrors currentText case for case, so a written text reads back equal and the next retranslation
// still takes it for the program's own.
void writeText(QObject *control, const QString &text)
{
    if (auto *b = qobject_cast<QAbstractButton *>(control))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(control))
        g->setTitle(text);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(text);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setText(text);
    else if (auto *m = qobject_cast<QMenu *>(control))
        m->setTitle(text);
    else if (auto *w = qobject_cast<QWidget *>(control))
        w->setWindowTitle(text);
}

// A composed text's routine, kept beside its control (a child of it, so it
// goes with the control) with what it last wrote.
class ComposedText : public QObject
{
public:
    explicit ComposedText(QObject *control) : QObject(control) {}
    std::function<QString()> compose;
    // Compared with the control's text to tell whether the program has overwritten it since.
    QString shown;
};

// A text fit, kept beside its owner like a composed text.
class TextFit : public QObject
{
public:
    TextFit(QObject *owner, std::function<void()> fit) : QObject(owner), fit(std::move(fit)) {}
    std::function<void()> fit;
};

void recompose(ComposedText *composed)
{
    QObject *control = composed->parent();
    // A control whose text was changed since the last compose keeps that text.
    if (!control || !composed->compose || currentText(control) != composed->shown)
        return;
    // A program write, as in retranslateOne.
    const QSignalBlocker blocker(qobject_cast<QLineEdit *>(control));
    composed->shown = composed->compose();
    writeText(control, composed->shown);
}

QStringList translated(const QStringList &english)
{
    QStringList out;
    out.reserve(english.size());
    for (const QString &e : english)
        out << _(e);
    return out;
}

void retranslateOne(QObject *o)
{
    if (auto *composed = dynamic_cast<ComposedText *>(o)) {
        recompose(composed);
        return;
    }
    // A retranslation is a program write: no change handler of a list or an
    // edit may take it for the operator's. Actions keep their signals, which
    // carry the new text to their buttons.
    const bool quiet = qobject_cast<QComboBox *>(o) || qobject_cast<QLineEdit *>(o);
    const QSignalBlocker blocker(quiet ? o : nullptr);
    const QVariant text = o->property(kText);
    // A text replaced after setDesignedText no longer equals kTextShown and is kept; a control
    // without kText is skipped.
    if (text.isValid() && currentText(o) == o->property(kTextShown).toString()) {
        const QString t = _(text.toString());
        writeText(o, t);
        o->setProperty(kTextShown, t);
    }
    const QVariant hint = o->property(kHint);
    if (hint.isValid()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->toolTip() == o->property(kHintShown).toString()) {
            const QString t = _(hint.toString());
            w->setToolTip(t);
            o->setProperty(kHintShown, t);
        }
    }
    if (auto *list = qobject_cast<QComboBox *>(o)) {
        const QStringList english = list->property(kItems).toStringList();
        QStringList shown = list->property(kItemsShown).toStringList();
        // Stops at the shortest of the three lists, so later-added items are never touched; an
        // item the program renamed is skipped while the others update.
        for (int i = 0; i < english.size() && i < shown.size() && i < list->count(); ++i) {
            if (list->itemText(i) != shown.at(i))
                continue;
            shown[i] = _(english.at(i));
            list->setItemText(i, shown.at(i));
        }
        if (!english.isEmpty())
            list->setProperty(kItemsShown, shown);
    }
    if (auto *pages = qobject_cast<QTabWidget *>(o)) {
        const QStringList english = pages->property(kTabs).toStringList();
        QStringList shown = pages->property(kTabsShown).toStringList();
        for (int i = 0; i < english.size() && i < shown.size() && i < pages->count(); ++i) {
            // Empty originals are the gaps that setDesignedTabText leaves for tabs never given a
            // designed text.
            if (english.at(i).isEmpty() || pages->tabText(i) != shown.at(i))
                continue;
            shown[i] = _(english.at(i));
            pages->setTabText(i, shown.at(i));
        }
        if (!english.isEmpty())
            pages->setProperty(kTabsShown, shown);
    }
}

} // namespace

void setDesignedText(QObject *control, const char *english)
{
    const QString original = QString::fromUtf8(english);
    const QString t = _(original);
    control->setProperty(kText, original);
    control->setProperty(kTextShown, t);
    writeText(control, t);
}

void setDesignedHint(QWidget *control, const char *english)
{
    const QString original = QString::fromUtf8(english);
    const QString t = _(original);
    control->setProperty(kHint, original);
    control->setProperty(kHintShown, t);
    control->setToolTip(t);
}

void setDesignedItems(QComboBox *list, const QStringList &english)
{
    const QStringList shown = translated(english);
    list->setProperty(kItems, english);
    list->setProperty(kItemsShown, shown);
    // Replacing all items makes item i match entry i of both stored lists, which retranslateOne
    // relies on.
    list->clear();
    list->addItems(shown);
}

void setDesignedItems(QComboBox *list, std::initializer_list<const char *> english)
{
    QStringList originals;
    for (const char *e : english)
        originals << QString::fromUtf8(e);
    setDesignedItems(list, originals);
}

void setDesignedTabText(QTabWidget *pages, int index, const char *english)
{
    QStringList originals = pages->property(kTabs).toStringList();
    QStringList shown = pages->property(kTabsShown).toStringList();
    // Pads both lists with empty entries up to index, so tabs can be set in any order: index 3 on
    // empty lists gives four entries.
    while (originals.size() <= index) {
        originals << QString();
        shown << QString();
    }
    originals[index] = QString::fromUtf8(english);
    shown[index] = _(originals.at(index));
    pages->setProperty(kTabs, originals);
    pages->setProperty(kTabsShown, shown);
    // A tab not yet added gets only its stored texts.
    if (index < pages->count())
        pages->setTabText(index, shown.at(index));
}

void setComposedText(QObject *control, std::function<QString()> compose)
{
    ComposedText *composed = nullptr;
    // Reusing an existing helper makes a second call replace the routine instead of adding
    // another.
    for (QObject *child : control->children()) {
        if ((composed = dynamic_cast<ComposedText *>(child)))
            break;
    }
    if (!composed)
        composed = new ComposedText(control);
    composed->compose = std::move(compose);
    composed->shown = composed->compose();
    writeText(control, composed->shown);
}

void setTextFit(QObject *owner, std::function<void()> fit)
{
    // Each call adds a further fit, even for an owner that already has one, and every one of them
    // runs on each retranslation.
    auto *textFit = new TextFit(owner, std::move(fit));
    textFit->fit();
}

QString designedText(const QObject *control)
{
    // Empty for a control never given a designed text.
    return control->property(kText).toString();
}

QString designedHint(const QObject *control)
{
    return control->property(kHint).toString();
}

QStringList designedItems(const QObject *list)
{
    return list->property(kItems).toStringList();
}

void retranslateDesignedTexts(QObject *root)
{
    // Writing a text may delete objects listed after their owner (a label
    // given new text drops the text-control helper it made when it took the
    // focus), so each is held weakly and skipped once it is gone.
    QList<QPointer<QObject>> all;
    // Taken before any text is written; findChildren walks the whole tree, not just direct
    // children.
    for (QObject *o : root->findChildren<QObject *>())
        all.append(o);
    retranslateOne(root);
    for (const QPointer<QObject> &o : all) {
        if (o)
            retranslateOne(o);
    }
    // Geometry after the texts it is fitted to.
    for (const QPointer<QObject> &o : all) {
        // Fits run in the order findChildren found them, after every text, composed ones included,
        // has its new value.
        if (auto *textFit = dynamic_cast<TextFit *>(o.data()))
            textFit->fit();
    }
}
