// The address edit group as a widget: keys typed into its octets, the group
// check when Enter is pressed or the focus leaves, and what it stores.

#include "ui/connection/address_edit_group.h"
#include "ui/support/table_prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The text the group is built with as its warning; the tests compare recorded prompts against it,
// so a failed group check must show exactly this string.
const char *const Warning = "Invalid IP address, please re-enter!";

class AddressGroupTest : public ::testing::Test
{
protected:
    // The key clicks and focus checks below all go to the focus widget of the active window.
    // ASSERT_TRUE therefore stops the test in SetUp when the window never becomes active, instead
    // of letting every check fail later.
    void SetUp() override
    {
        auto *column = new QVBoxLayout(&window);
        group = new TAddressEditGroup(&window, "edt_Net_IPAddress_", "edt_Net_Point_", 1, Warning, TWindowHandle{});
        column->addWidget(group);
        other = new QLineEdit(&window);
        other->setObjectName("other");
        column->addWidget(other);
        group->setTarget(&target);
        group->setAfterChange([this] { ++changes; });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QLineEdit *octet(int k) const { return group->octet(k); }
    // Sends the keys to whatever has the focus, not to octet k, so the keys follow the group's own
    // moves: after "192" in octet 1, any further digit would land in octet 2.
    void type(int k, const char *keys)
    {
        octet(k)->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    void fill(const OctetTexts &texts) { group->fill(texts); }
    // Leaves the group for the next control, as Tab does.
    void leave(int k) { QTest::keyClick(octet(k), Qt::Key_Tab); }

    // Records each prompt the code under test asks, in scoped.prompts.asked; tests can preset an
    // answer with answer() and count a text with count().
    ScopedPrompts scoped;
    QWidget window;
    TAddressEditGroup *group = nullptr;
    QLineEdit *other = nullptr;
    QString target = "10.0.0.1";
    int changes = 0;
};

TEST_F(AddressGroupTest, EveryOctetAndDotCarriesItsName)
{
    // Octets are numbered 1 to 4 and the dots between them 1 to 3, each carrying its prefix plus
    // that number.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(octet(k)->objectName(), QString("edt_Net_IPAddress_%1").arg(k));
    for (int n = 1; n <= 3; ++n) {
        auto *point = window.findChild<QLineEdit *>(QString("edt_Net_Point_%1").arg(n));
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->text(), ".");
        EXPECT_FALSE(point->isEnabled());
        EXPECT_EQ(point->focusPolicy(), Qt::NoFocus);
    }
    // Only octet 1 is reached with Tab, and it selects nothing then.
    EXPECT_EQ(octet(1)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(octet(3)->focusPolicy(), Qt::ClickFocus);
    // The octets are filled so that a selection would show: arriving by Backtab must leave the
    // caret without selecting "192".
    fill({"192", "168", "1", "10"});
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), octet(1));
    EXPECT_FALSE(octet(1)->hasSelectedText());
}

TEST_F(AddressGroupTest, ThreeDigitsMoveOnAndTheNextDigitReplacesTheNextOctet)
{
    // Octet 2 already holds "77", so the test can see that the advance selects all of it and the
    // next digit replaces it instead of being appended ("771").
    fill({"", "77", "", ""});
    type(1, "192");
    EXPECT_EQ(octet(1)->text(), "192");
    EXPECT_EQ(QApplication::focusWidget(), octet(2));
    EXPECT_EQ(octet(2)->selectedText(), "77");
    QTest::keyClicks(octet(2), "1");
    EXPECT_EQ(octet(2)->text(), "1");
}

TEST_F(AddressGroupTest, AnOctetAboveTheRangeBecomesTheFullOctetWithoutMovingOn)
{
    // "256" is above 255, so it is replaced by "255" with the caret at 3, the end; the third digit
    // does not move the focus on as it does for "192".
    type(2, "256");
    EXPECT_EQ(octet(2)->text(), "255");
    EXPECT_EQ(octet(2)->cursorPosition(), 3);
    EXPECT_EQ(QApplication::focusWidget(), octet(2));

    // Octet 4 is clamped the same way, and with no octet after it the focus stays there.
    type(4, "300");
    EXPECT_EQ(octet(4)->text(), "255");
    EXPECT_EQ(QApplication::focusWidget(), octet(4));
}

TEST_F(AddressGroupTest, KeysThatTypeNoDigitDoNothing)
{
    // The clipboard holds digits, so an empty octet 2 after Ctrl+V shows that the key itself
    // pastes nothing, not that the pasted text was refused.
    QGuiApplication::clipboard()->setText("12");
    fill({"1", "", "", ""});
    octet(1)->setFocus();
    octet(1)->end(false);
    // With the caret at the end of "1", the keys "a", space and "-" are dropped, and "." moves on
    // because octet 1 is filled.
    QTest::keyClicks(octet(1), "a -.");
    // "." left octet 1 for octet 2; nothing else entered.
    EXPECT_EQ(octet(1)->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), octet(2));
    QTest::keyClick(octet(2), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(octet(2), Qt::Key_Period);
    EXPECT_EQ(octet(2)->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), octet(2)); // "." in an empty octet stays

    // Pasted by other means (the context menu), the change rule still holds.
    QGuiApplication::clipboard()->setText("abc");
    // paste() does not go through the key handling, so "abc" does enter; the change rule then
    // finds no number and replaces it with "255".
    octet(3)->paste();
    EXPECT_EQ(octet(3)->text(), "255");
}

TEST_F(AddressGroupTest, ArrowsAndBackspaceCrossOctets)
{
    fill({"192", "168", "1", "10"});
    octet(1)->setFocus();
    octet(1)->end(false);
    QTest::keyClick(octet(1), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), octet(2));
    EXPECT_EQ(octet(2)->selectedText(), "168");
    // Just reached with the text selected: Left goes straight back.
    QTest::keyClick(octet(2), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), octet(1));
    EXPECT_EQ(octet(1)->cursorPosition(), 3);

    // Backspace at the start of octet 2 with its text selected clears it and
    // moves to the end of octet 1.
    octet(2)->selectAll();
    octet(2)->setFocus();
    QTest::keyClick(octet(2), Qt::Key_Backspace);
    EXPECT_EQ(octet(2)->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), octet(1));
    EXPECT_EQ(octet(1)->text(), "192");
}

TEST_F(AddressGroupTest, AnIncompleteAddressIsIgnoredOnEnterAndWarnedAboutOnLeaving)
{
    fill({"192", "168", "", "1"});
    octet(4)->setFocus();
    // Return with octet 3 empty runs the Enter check, which ignores an incomplete address: no
    // prompt, and the target keeps its value.
    QTest::keyClick(octet(4), Qt::Key_Return);
    EXPECT_EQ(target, "10.0.0.1");
    EXPECT_TRUE(scoped.prompts.asked.empty());

    // Tab out of the group runs the leaving check, which warns once with caption "Prompt" and the
    // warning icon. It then gives the focus to the empty octet 3, and neither stores nor calls the
    // after-change callback.
    leave(4);
    ASSERT_EQ(scoped.prompts.asked.size(), 1u);
    EXPECT_EQ(scoped.prompts.asked[0].text, Warning);
    EXPECT_EQ(scoped.prompts.asked[0].caption, "Prompt");
    EXPECT_EQ(scoped.prompts.asked[0].icon, PromptIcon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), octet(3));
    EXPECT_EQ(target, "10.0.0.1");
    EXPECT_EQ(changes, 0);
}

TEST_F(AddressGroupTest, WhatTheCheckStores)
{
    // One row per address: the octets filled in, what target and the octets hold after leaving,
    // how many after-change calls and warnings happened, and which octet got the focus back.
    struct Case {
        const char *name;
        OctetTexts octets;
        const char *stored;  // the target afterwards
        OctetTexts shown;    // the octets afterwards
        int changes;
        int warnings;
        int focusOctet;      // 0: the focus went on
    };
    const Case cases[] = {
        {"leading zeros are written in decimal", {"192", "168", "001", "010"}, "192.168.1.10",
         {"192", "168", "1", "10"}, 1, 0, 0},
        {"a mask with a gap is an address", {"255", "255", "0", "255"}, "255.255.0.255",
         {"255", "255", "0", "255"}, 1, 0, 0},
        {"the limited broadcast is refused", {"255", "255", "255", "255"}, "10.0.0.1",
         {"255", "255", "255", "255"}, 0, 1, 1},
        {"an unchanged address changes nothing", {"10", "0", "0", "1"}, "10.0.0.1", {"10", "0", "0", "1"}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all rows, so the target, the change count and the recorded
        // prompts are reset for each row.
        target = "10.0.0.1";
        changes = 0;
        scoped.prompts.asked.clear();
        fill(c.octets);
        octet(2)->setFocus();
        // Only octet 1 takes Tab focus, so Tab from octet 2 leaves the group for "other", which
        // runs the leaving check.
        leave(2);
        EXPECT_EQ(target, c.stored);
        EXPECT_EQ(group->octets(), c.shown);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(int(scoped.prompts.asked.size()), c.warnings);
        // The cast gives both branches of the conditional the type QWidget *; a QLineEdit * and a
        // QWidget * would not otherwise compare as one expression.
        EXPECT_EQ(QApplication::focusWidget(), c.focusOctet ? octet(c.focusOctet) : static_cast<QWidget *>(other));
    }
}

TEST_F(AddressGroupTest, MovingWithinTheGroupNeverWarns)
{
    fill({"192", "", "", ""});
    octet(1)->setFocus();
    // A mouse move to octet 3 and Left back to octet 2 stay inside the group. So no warning comes,
    // although octets 2 to 4 are empty.
    octet(3)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(octet(3), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), octet(2));
    EXPECT_TRUE(scoped.prompts.asked.empty());
}

TEST_F(AddressGroupTest, ARefusedStoreShowsTheStoredAddressAgain)
{
    // The write guard returns false, so the store is refused; the group then refills its octets
    // from the unchanged target and does not call the after-change callback.
    group->setWriteGuard([] { return false; });
    fill({"192", "168", "1", "20"});
    octet(4)->setFocus();
    QTest::keyClick(octet(4), Qt::Key_Enter);
    EXPECT_EQ(target, "10.0.0.1");
    EXPECT_EQ(group->octets(), (OctetTexts{"10", "0", "0", "1"}));
    EXPECT_EQ(changes, 0);
}

TEST_F(AddressGroupTest, ACommitStoresWhatIsShownOrWarns)
{
    fill({"192", "168", "1", "20"});
    // commit() runs the check directly and returns whether it stored. With octet 2 empty it
    // returns false, warns once, keeps the old target and gives the focus to the empty octet.
    EXPECT_TRUE(group->commit());
    EXPECT_EQ(target, "192.168.1.20");
    fill({"192", "", "1", "20"});
    EXPECT_FALSE(group->commit());
    EXPECT_EQ(target, "192.168.1.20");
    EXPECT_EQ(scoped.prompts.count(Warning), 1);
    EXPECT_EQ(QApplication::focusWidget(), octet(2));
}

} // namespace
