// The octet edits of an address group and the group check.

#include "model/ip_address.h"
#include "ui/connection/address_octets.h"

#include <gtest/gtest.h>

namespace {

// One call of octetChanged: octet number k (1 to 4), the text after the edit and the caret in it,
// then the expected replaced flag, replacement text, caret (-1 where none is set) and focus move.
struct ChangeCase {
    int k;
    const char *text;
    int caret;
    bool replaced;
    const char *result;
    int resultCaret;
    OctetFocus focus;
};

} // namespace

TEST(AddressOctets, ChangeKeepsOctetsNumbersAndMovesOnAfterThreeDigits)
{
    const ChangeCase cases[] = {
        // Typing "1", "9", "2" into octet 1 moves on only with the third digit.
        {1, "1", 1, false, "", -1, OctetFocus::Stay},
        {1, "19", 2, false, "", -1, OctetFocus::Stay},
        {1, "192", 3, false, "", -1, OctetFocus::NextSelectAll},
        // A third digit typed anywhere but at the end stays.
        {1, "192", 1, false, "", -1, OctetFocus::Stay},
        {3, "010", 3, false, "", -1, OctetFocus::NextSelectAll},
        // Octet 4 has no next octet.
        {4, "192", 3, false, "", -1, OctetFocus::Stay},
        // Empty while editing.
        {2, "", 0, false, "", -1, OctetFocus::Stay},
        // Out of range or not a number: "255", no advance.
        {2, "256", 3, true, "255", 3, OctetFocus::Self},
        {4, "300", 3, true, "255", -1, OctetFocus::Stay},
        {1, "abc", 3, true, "255", 3, OctetFocus::Self},
        {3, "-1", 2, true, "255", 3, OctetFocus::Self},
        {3, " 12", 3, true, "255", 3, OctetFocus::Self},
        {3, "0x1", 3, true, "255", 3, OctetFocus::Self},
        // A fill leaves the caret at 0: a valid text neither moves nor changes.
        {1, "255", 0, false, "", -1, OctetFocus::Stay},
    };
    for (const ChangeCase &c : cases) {
        // octetChanged sees the whole new text of the octet and where the caret is, so it can tell
        // a third digit typed at the end (caret 3) from one typed inside the text.
        const OctetChange out = octetChanged(c.k, QString::fromLatin1(c.text), c.caret);
        SCOPED_TRACE(testing::Message() << "octet " << c.k << " \"" << c.text << "\" caret " << c.caret);
        EXPECT_EQ(out.replaced, c.replaced);
        // The result text is checked only when the text is replaced; rows that keep the typed text
        // hold "" there, and that "" predicts nothing.
        if (c.replaced) {
            EXPECT_EQ(out.text, QString::fromLatin1(c.result));
        }
        EXPECT_EQ(out.caret, c.resultCaret);
        EXPECT_EQ(out.focus, c.focus);
    }
}

TEST(AddressOctets, TypedCharacters)
{
    // The character typed into octet k and the octet before it: its text, caret and selection
    // length. The rows with the whole text selected and caret 0 show that the third field is the
    // selection length.
    struct Case {
        int k;
        char16_t ch;
        OctetState state;
        bool discard;
        OctetFocus focus;
    };
    // Example: "." in octet 2 holding "25" with the caret at its end is discarded and moves to
    // octet 3 with all selected. The same "." with the caret at 0 and "25" selected, or in an
    // empty octet, is discarded and stays.
    const Case cases[] = {
        {2, u'7', {"25", 2, 0}, false, OctetFocus::Stay},
        // "." leaves a filled octet for the next one and never enters.
        {2, u'.', {"25", 2, 0}, true, OctetFocus::NextSelectAll},
        {2, u'.', {"", 0, 0}, true, OctetFocus::Stay},
        {2, u'.', {"25", 0, 2}, true, OctetFocus::Stay},
        {4, u'.', {"25", 2, 0}, true, OctetFocus::Stay},
        // Letters, blanks, "-" and the control characters of Ctrl+C, V, X.
        {1, u'a', {"1", 1, 0}, true, OctetFocus::Stay},
        {1, u' ', {"1", 1, 0}, true, OctetFocus::Stay},
        {1, u'-', {"1", 1, 0}, true, OctetFocus::Stay},
        {1, u'\x03', {"1", 1, 0}, true, OctetFocus::Stay},
        {1, u'\x16', {"1", 1, 0}, true, OctetFocus::Stay},
        {1, u'\x18', {"1", 1, 0}, true, OctetFocus::Stay},
        // Backspace at the start goes back and still applies here.
        {2, u'\b', {"168", 0, 3}, false, OctetFocus::PreviousAtEnd},
        {1, u'\b', {"168", 0, 0}, false, OctetFocus::Stay},
        {2, u'\b', {"168", 2, 0}, false, OctetFocus::Stay},
    };
    for (const Case &c : cases) {
        const OctetKey out = octetKeyPress(c.k, QChar(c.ch), c.state);
        SCOPED_TRACE(testing::Message() << "octet " << c.k << " char " << int(c.ch));
        EXPECT_EQ(out.discard, c.discard);
        EXPECT_EQ(out.focus, c.focus);
        // Typed characters never ask for the Enter check; only the key-down handling below does.
        EXPECT_FALSE(out.runEnterCheck);
    }
}

// Key-down handling: Enter asks for the group check, Right at the end of an octet (or in an empty
// one) moves on, and Left at caret 0 goes back to the end of the octet before. Octet 4 has no next
// octet and octet 1 none before it; there the move stays, but the selection is still cleared.
TEST(AddressOctets, KeysDownMoveBetweenOctets)
{
    struct Case {
        int k;
        OctetNavKey key;
        OctetState state;
        bool enter;
        bool clear;
        OctetFocus focus;
    };
    // Example: Right in octet 1 holding "192" with the caret at 1 neither clears nor moves,
    // because the caret is not at the end.
    const Case cases[] = {
        {3, OctetNavKey::Enter, {"1", 1, 0}, true, false, OctetFocus::Stay},
        {1, OctetNavKey::Right, {"192", 3, 0}, false, true, OctetFocus::NextSelectAll},
        {1, OctetNavKey::Right, {"", 0, 0}, false, true, OctetFocus::NextSelectAll},
        {1, OctetNavKey::Right, {"192", 1, 0}, false, false, OctetFocus::Stay},
        {4, OctetNavKey::Right, {"1", 1, 0}, false, true, OctetFocus::Stay},
        {3, OctetNavKey::Left, {"12", 0, 0}, false, true, OctetFocus::PreviousAtEnd},
        // Just reached by an advance: text selected, caret 0.
        {2, OctetNavKey::Left, {"168", 0, 3}, false, true, OctetFocus::PreviousAtEnd},
        {1, OctetNavKey::Left, {"12", 0, 0}, false, true, OctetFocus::Stay},
        {2, OctetNavKey::Left, {"12", 1, 0}, false, false, OctetFocus::Stay},
        {2, OctetNavKey::Other, {"12", 0, 0}, false, false, OctetFocus::Stay},
    };
    for (const Case &c : cases) {
        const OctetKey out = octetKeyDown(c.k, c.key, c.state);
        SCOPED_TRACE(testing::Message() << "octet " << c.k << " key " << int(c.key) << " caret " << c.state.caret);
        EXPECT_EQ(out.runEnterCheck, c.enter);
        EXPECT_EQ(out.clearSelection, c.clear);
        EXPECT_EQ(out.focus, c.focus);
        // Key-down never discards a key; only typed characters are filtered.
        EXPECT_FALSE(out.discard);
    }
}

TEST(AddressOctets, GroupCheck)
{
    // One group check: the four octets, whether Enter or leaving started it, the address stored so
    // far, and whether the focus went to another octet of the same group. Then the expected
    // action, the address stored (read only for Store) and the octet to focus (0 for none).
    struct Case {
        OctetTexts octets;
        CheckForm form;
        const char *target;
        bool focusInGroup;
        GroupAction action;
        const char *stored;
        int focusOctet;
    };
    const Case cases[] = {
        // Incomplete: silent with Enter, a warning when leaving.
        {{"192", "168", "", "1"}, CheckForm::Enter, "10.0.0.1", false, GroupAction::Nothing, "", 0},
        {{"192", "168", "", "1"}, CheckForm::Exit, "10.0.0.1", false, GroupAction::Warn, "", 3},
        {{"", "", "", ""}, CheckForm::Exit, "10.0.0.1", false, GroupAction::Warn, "", 1},
        // Moving to another octet of the group checks nothing.
        {{"192", "168", "", "1"}, CheckForm::Exit, "10.0.0.1", true, GroupAction::Nothing, "", 0},
        // Stored in decimal: no reader of the program takes leading zeros.
        {{"192", "168", "001", "010"}, CheckForm::Enter, "10.0.0.1", false, GroupAction::Store, "192.168.1.10", 0},
        {{"192", "168", "001", "010"}, CheckForm::Exit, "192.168.1.10", false, GroupAction::Nothing, "", 0},
        {{"10", "0", "0", "5"}, CheckForm::Exit, "10.0.0.5", false, GroupAction::Nothing, "", 0},
        // The limited broadcast is never kept: incomplete, octet 1.
        {{"255", "255", "255", "255"}, CheckForm::Enter, "10.0.0.1", false, GroupAction::Nothing, "", 0},
        {{"255", "255", "255", "255"}, CheckForm::Exit, "10.0.0.1", false, GroupAction::Warn, "", 1},
        // No further test on the address.
        {{"255", "255", "0", "255"}, CheckForm::Exit, "255.255.255.0", false, GroupAction::Store, "255.255.0.255", 0},
        {{"0", "0", "0", "0"}, CheckForm::Enter, "10.0.0.1", false, GroupAction::Store, "0.0.0.0", 0},
    };
    for (const Case &c : cases) {
        const GroupCheck out = groupCheck(c.octets, c.form, QString::fromLatin1(c.target), c.focusInGroup);
        SCOPED_TRACE(testing::Message() << joinOctets(c.octets).toStdString() << " form " << int(c.form)
                                        << " target " << c.target);
        EXPECT_EQ(out.action, c.action);
        EXPECT_EQ(out.focusOctet, c.focusOctet);
        // For a store, the address must be the octets joined with dots and must parse as IPv4, so
        // what the group shows and what it stores cannot differ.
        if (c.action == GroupAction::Store) {
            EXPECT_EQ(out.address, QString::fromLatin1(c.stored));
            EXPECT_EQ(joinOctets(out.octets), out.address);
            EXPECT_TRUE(ParseIPv4(out.address).has_value());
        }
    }
}

TEST(AddressOctets, FillFromStoredAddress)
{
    struct Case {
        const char *stored;
        const char *fallback;
        OctetTexts octets;
        bool replaced;
    };
    const Case cases[] = {
        {"10.0.0.5", "192.168.192.10", {"10", "0", "0", "5"}, false},
        {"192.168.1", "192.168.192.10", {"192", "168", "192", "10"}, true},
        {"192.168.001.010", "192.168.192.10", {"192", "168", "192", "10"}, true},
        {"255.255.255.255", "255.255.255.0", {"255", "255", "255", "0"}, true},
        {"", "192.168.100.1", {"192", "168", "100", "1"}, true},
    };
    for (const Case &c : cases) {
        // replaced starts as the opposite of the expected value, so the check proves that
        // addressOctets writes it in both directions and not only when it replaces.
        bool replaced = !c.replaced;
        EXPECT_EQ(addressOctets(QString::fromLatin1(c.stored), QString::fromLatin1(c.fallback), &replaced), c.octets)
            << c.stored;
        EXPECT_EQ(replaced, c.replaced) << c.stored;
    }
}
