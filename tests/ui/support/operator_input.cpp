#include "ui/support/operator_input.h"

#include "ui/common/spin_edit.h"
#include "ui/common/spin_rules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QThread>

void choose(QComboBox *list, int item)
{
    // setCurrentIndex does not emit activated, so activated is emitted by hand for the handlers of
    // a user's choice to run.
    list->setCurrentIndex(item);
    emit list->activated(item);
}

void leave(QWidget *control)
{
    // Sends a focus-out straight to the control without moving the focus anywhere.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

void typeInto(SpinEdit *edit, const QString &text)
{
    // Selecting everything makes the typed text replace the old text. For empty text, Backspace
    // deletes the selection.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void typeAndEnter(SpinEdit *edit, const QString &text)
{
    typeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

std::vector<OutOfRangeText> outOfRangeTexts(const SpinEdit *edit)
{
    // Gives one value past each bound and two texts that are not numbers. A lower bound of 0, for
    // example, gives "-1".
    return {{"below Min", QString::number(spinLowerBound(edit->Min()) - 1)},
            {"above Max", QString::number(spinUpperBound(edit->Max()) + 1)},
            {"letters", QStringLiteral("abc")},
            {"empty", QString()}};
}

void commitEachOutOfRangeText(SpinEdit *edit, const std::function<void()> &check, bool enterCommits)
{
    // Every text is committed first by leaving the control and then, if Enter commits, by Enter.
    // check runs after each commit.
    for (const bool enter : {false, true}) {
        if (enter && !enterCommits)
            continue;
        for (const OutOfRangeText &c : outOfRangeTexts(edit)) {
            SCOPED_TRACE(edit->objectName().toStdString() + ' ' + c.what + (enter ? " Enter" : " leave"));
            edit->setFocus();
            typeInto(edit, c.text);
            if (enter)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                leave(edit);
            check();
        }
    }
}

void expectEditsShowWhatIsStored(const std::vector<const SpinEdit *> &edits,
                                 const std::vector<std::int64_t> &stored)
{
    // Both lists must have the same length; otherwise the test stops here.
    ASSERT_EQ(stored.size(), edits.size());
    for (std::size_t k = 0; k < edits.size(); ++k) {
        const std::string name = edits[k]->objectName().toStdString();
        // Compares the shown text, without prefix or suffix, with the stored value in decimal. The
        // value must also lie within the edit's bounds.
        EXPECT_EQ(edits[k]->cleanText().toStdString(), std::to_string(stored[k])) << name;
        EXPECT_GE(edits[k]->Value(), spinLowerBound(edits[k]->Min())) << name;
        EXPECT_LE(edits[k]->Value(), spinUpperBound(edits[k]->Max())) << name;
    }
}

void typeFollowingFocusAndEnter(QWidget *start, const QString &text)
{
    start->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(start))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(start))
        spin->selectAll();
    // Each key goes to whichever widget holds the focus at that moment, so a focus move caused by
    // the typing is followed.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

bool waitForEvents(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    // Polls done, running events for up to 5 ms and then sleeping 1 ms each round. Returns false
    // after about 20 seconds without success.
    while (!done()) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
