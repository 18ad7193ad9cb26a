#include "ui/common/spin_edit.h"

#include "ui/common/quiet_write.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class SpinEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        edit.setLimits(10, 100);
        edit.setValue(50);
    }

    // Replaces the text as an operator would: select all, type.
    void type(const QString &text)
    {
        edit.findChild<QLineEdit *>()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(&edit, text);
    }

    SpinEdit edit;
};

TEST_F(SpinEditTest, AWriteIsClampedAndFiresTheChangeHandlerUnlessQuiet)
{
    const struct {
        std::int64_t value;
        std::int64_t shown;
    } cases[] = {{60, 60}, {200, 100}, {-5, 10}, {10, 10}, {100, 100}};
    for (const auto &c : cases) {
        edit.setValue(50);
        QSignalSpy changed(&edit, &SpinEdit::changed);
        edit.setValue(c.value);
        EXPECT_EQ(edit.Value(), c.shown) << c.value;
        EXPECT_EQ(changed.count(), 1) << c.value;

        edit.setValue(50);
        changed.clear();
        setValueQuietly(&edit, c.value);
        EXPECT_EQ(edit.Value(), c.shown) << c.value;
        EXPECT_EQ(changed.count(), 0) << c.value;
    }
    // The same value again changes nothing, so no handler runs.
    QSignalSpy changed(&edit, &SpinEdit::changed);
    edit.setValue(edit.Value());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(SpinEditTest, ALimitMovesTheValueInside)
{
    QSignalSpy changed(&edit, &SpinEdit::changed);
    edit.setMax(40);
    EXPECT_EQ(edit.Value(), 40);
    EXPECT_EQ(changed.count(), 1);
    writeQuietly(&edit, [&] { edit.setMin(45); });
    EXPECT_EQ(edit.Value(), 40); // the upper limit wins over a higher Min
    writeQuietly(&edit, [&] { edit.setLimits(0.5, 99.5); });
    edit.setValue(0);
    EXPECT_EQ(edit.Value(), 1);
    edit.setValue(1000);
    EXPECT_EQ(edit.Value(), 99);
    EXPECT_EQ(edit.Min(), 0.5);
    EXPECT_EQ(edit.Max(), 99.5);
}

TEST_F(SpinEditTest, TypingAboveMaxShowsMaxBelowMinIsShownButReadsMinEmptyReadsMin)
{
    QSignalSpy changed(&edit, &SpinEdit::changed);
    type(QStringLiteral("150"));
    EXPECT_EQ(edit.cleanText(), QStringLiteral("100"));
    EXPECT_EQ(edit.Value(), 100);
    EXPECT_GT(changed.count(), 0);

    // A number below Min may be the start of one inside: it is shown as
    // typed, but what the edit reads is inside the limits.
    changed.clear();
    type(QStringLiteral("5"));
    EXPECT_EQ(edit.cleanText(), QStringLiteral("5"));
    EXPECT_EQ(edit.Value(), 10);
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.Value(), 55);

    changed.clear();
    type(QString());
    EXPECT_TRUE(edit.cleanText().isEmpty());
    EXPECT_EQ(edit.Value(), 10);
    EXPECT_EQ(changed.count(), 1); // clearing is a change too

    // Letters and a minus where no negative is allowed are refused.
    type(QStringLiteral("7"));
    QTest::keyClicks(&edit, QStringLiteral("x-"));
    EXPECT_EQ(edit.cleanText(), QStringLiteral("7"));
}

TEST_F(SpinEditTest, NegativeLimitsTakeAMinus)
{
    edit.setLimits(-255, 255);
    type(QStringLiteral("-"));
    EXPECT_EQ(edit.cleanText(), QStringLiteral("-"));
    EXPECT_EQ(edit.Value(), -255);
    QTest::keyClicks(&edit, QStringLiteral("40"));
    EXPECT_EQ(edit.Value(), -40);
}

TEST_F(SpinEditTest, ExitAndEnterHandlersReadAValueInsideTheLimitsWhichTheTextThenShows)
{
    // What an exit or Enter handler reads, what the edit shows afterwards,
    // and whether a change handler ran on the way (a settled text is no new
    // value).
    const struct {
        const char *typed, *left; // typed, and the text as it was left
        std::int64_t read;
        const char *shown;
    } cases[] = {{"5", "5", 10, "10"},    {"150", "100", 100, "100"}, {"abc", "50", 50, "50"},
                 {"", "", 10, "10"},      {"070", "070", 70, "70"}};
    for (const bool enter : {false, true}) {
        for (const auto &c : cases) {
            const std::string what = std::string(c.typed) + (enter ? " Enter" : " exit");
            edit.setValue(50);
            std::vector<std::int64_t> read;
            std::vector<QString> textAtHandler;
            const auto take = [&] {
                read.push_back(edit.Value());
                textAtHandler.push_back(edit.cleanText());
            };
            const QMetaObject::Connection exit = QObject::connect(&edit, &SpinEdit::exited, take);
            const QMetaObject::Connection key = QObject::connect(&edit, &SpinEdit::keyDown, [&](int k) {
                if (SpinEdit::isEnterKey(k))
                    take();
            });
            type(QString::fromLatin1(c.typed));
            QSignalSpy changed(&edit, &SpinEdit::changed);
            if (enter) {
                QTest::keyClick(&edit, Qt::Key_Return);
            } else {
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(&edit, &out);
            }
            QObject::disconnect(exit);
            QObject::disconnect(key);
            ASSERT_EQ(read.size(), 1u) << what;
            EXPECT_EQ(read[0], c.read) << what;
            // The handler sees the text as the operator left it.
            EXPECT_EQ(textAtHandler[0], QString::fromLatin1(c.left)) << what;
            EXPECT_EQ(edit.cleanText(), QString::fromLatin1(c.shown)) << what;
            EXPECT_EQ(edit.Value(), c.read) << what;
            EXPECT_EQ(changed.count(), 0) << what;
        }
    }
    EXPECT_TRUE(SpinEdit::isEnterKey(Qt::Key_Enter));
    EXPECT_FALSE(SpinEdit::isEnterKey(Qt::Key_Tab));
}

TEST_F(SpinEditTest, ArrowsStepByTheIncrementWithinTheLimits)
{
    edit.setIncrement(16);
    edit.setValue(90);
    edit.stepUp();
    EXPECT_EQ(edit.Value(), 100);
    QSignalSpy changed(&edit, &SpinEdit::changed);
    QTest::keyClick(&edit, Qt::Key_Up); // at Max the arrow does nothing
    EXPECT_EQ(edit.Value(), 100);
    EXPECT_EQ(changed.count(), 0);
    edit.setValue(20);
    edit.stepDown();
    EXPECT_EQ(edit.Value(), 10);
    edit.setReadOnly(true);
    changed.clear();
    QTest::keyClick(&edit, Qt::Key_Up); // a read-only edit does not step
    EXPECT_EQ(edit.Value(), 10);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(SpinEditTest, TheWheelTurnsOnlyAFocusedEdit)
{
    ASSERT_FALSE(edit.hasFocus());
    QWheelEvent wheel(QPointF(5, 5), edit.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    EXPECT_EQ(edit.Value(), 50);
}

} // namespace
