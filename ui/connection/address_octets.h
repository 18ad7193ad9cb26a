#pragma once

// The rules of an IPv4 address edit group: four octet edits that behave like
// one field. Each rule takes what an octet edit holds (its number k from 1 to
// 4, text, caret, selection) and answers what the widget does next; the
// widget only applies the answer.

#include <QChar>
#include <QString>

#include <array>

using OctetTexts = std::array<QString, 4>;

// Where the keyboard focus goes after a rule.
enum class OctetFocus {
    Stay,              // nothing to do
    Self,              // this octet takes the focus (after its text was replaced)
    NextSelectAll,     // octet k+1 takes the focus with its whole text selected
    PreviousAtEnd,     // octet k-1 takes the focus with the caret after its text
};

// What an octet edit holds when a rule runs. caret is the start of the
// selection; selectionLength 0 means no selection.
struct OctetState {
    QString text;
    int caret = 0;
    int selectionLength = 0;
};

// The answer to a change of an octet's text.
struct OctetChange {
    bool replaced = false; // the text becomes `text`
    QString text;
    int caret = -1;        // where the caret goes; -1 leaves it
    OctetFocus focus = OctetFocus::Stay;
};

// The answer to a key.
struct OctetKey {
    bool runEnterCheck = false;  // run the group check in its Enter form
    bool clearSelection = false; // set this octet's selection length to 0 first
    bool discard = false;        // the key does not reach the edit
    OctetFocus focus = OctetFocus::Stay;
};

// Keys the key-down rule knows; every other key is Other.
enum class OctetNavKey { Enter, Left, Right, Other };

// A decimal number from 0 to 255 written with digits only ("010" counts).
bool IsOctetText(const QString &text);

// After the text of octet k changed (typed, pasted or filled): an empty text
// is left while editing; any other text that is not a number from 0 to 255
// becomes "255" (octets 1 to 3 also put the caret after it and keep the focus);
// three digits with the caret after them move on to the next octet.
OctetChange octetChanged(int k, const QString &text, int caret);

// Key down in octet k (modifiers are not looked at; the key is never
// discarded).
OctetKey octetKeyDown(int k, OctetNavKey key, const OctetState &state);

// A character typed into octet k: digits pass; "." moves on to the next octet
// when there is something to leave behind and is always discarded; Backspace
// at the start moves to the end of the previous octet and still applies here;
// everything else, control characters included, is discarded.
OctetKey octetKeyPress(int k, QChar ch, const OctetState &state);

// The two forms of the group check: Enter in an octet, or the focus leaving
// an octet.
enum class CheckForm { Enter = 0, Exit = 1 };

enum class GroupAction {
    Nothing, // leave everything as it is
    Store,   // assign `address` to the target, then run the after-change action
    Warn,    // show the group's warning, then select and focus octet `focusOctet`
};

struct GroupCheck {
    GroupAction action = GroupAction::Nothing;
    QString address;       // with Store: the text to store
    OctetTexts octets;     // the octets in the form stored (leading zeros gone)
    int focusOctet = 0;    // with Warn: 1 to 4
};

// The group check. Octets are written in decimal without leading zeros
// ("001" is stored as "1"), which is what every address reader of the
// program accepts. An address with an empty octet, or the limited broadcast
// 255.255.255.255 (which no setting keeps), is incomplete: nothing with
// Enter, the warning when leaving (focus to the first empty octet, or octet 1
// for the broadcast). A complete address equal to the target changes nothing.
// focusInGroup: with Exit, the focus went to another octet of the same group.
GroupCheck groupCheck(const OctetTexts &octets, CheckForm form, const QString &target,
                      bool focusInGroup = false);

// The octet texts of a stored address when it is a valid address text
// (IsValidIPv4), else those of fallback; *replaced tells which. The pieces are
// the numbers themselves, never looked up in a translation.
OctetTexts addressOctets(const QString &stored, const QString &fallback, bool *replaced = nullptr);

// The four texts joined by "." exactly as they stand.
QString joinOctets(const OctetTexts &octets);
