/*
 * Holds the rules of the IPv4 address entry as functions of octet texts and edit state, each
 * returning a small answer that the edit group applies to its edits. octetChanged turns a text
 * that is not a number into 255 and moves on after a third digit typed at the end; octetKeyDown
 * and octetKeyPress decide focus moves and discarded characters for arrows, Enter, dot, Backspace
 * and other keys. groupCheck decides whether four texts are stored, warned about or left alone,
 * and addressOctets and joinOctets convert between a stored address and four texts.
 */
#include "ui/connection/address_octets.h"

#include "model/ip_address.h"

namespace {

constexpr int OctetCount = 4;
constexpr int OctetChars = 3;

const QString FullOctet = QStringLiteral("255");
const QString LimitedBroadcast = QStringLiteral("255.255.255.255");

// Typed digits and nothing else: a sign, a blank or a prefix that a lenient
// number reader would take makes the text "not a number".
int octetValue(const QString &text)
{
    // Empty or longer than three characters is not a number, -1.
    if (text.isEmpty() || text.size() > OctetChars)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // Only ASCII digits count, so "+1", " 1" or "1a" give -1.
        value = value * 10 + (c.unicode() - '0');
    }
    // "256" gives -1; "007" gives 7.
    return value <= 255 ? value : -1;
}

} // namespace

bool IsOctetText(const QString &text)
{
    return octetValue(text) >= 0;
}

OctetChange octetChanged(int k, const QString &text, int caret)
{
    OctetChange out;
    // An empty octet is accepted as it is, with no focus move, so an octet may be cleared.
    if (text.isEmpty())
        return out;
    // A text that is not a number, such as "300", becomes 255; octet 4 gets no caret or focus
    // instruction.
    if (!IsOctetText(text)) {
        out.replaced = true;
        out.text = FullOctet;
        if (k < OctetCount) {
            // The octet keeps the focus although it now holds three
            // characters: no advance after a replacement.
            out.caret = OctetChars;
            out.focus = OctetFocus::Self;
        }
        return out;
    }
    // Typing the third digit of "192" at the end of octet 1 moves to octet 2 with its text
    // selected; a third digit typed in the middle does not move.
    if (k < OctetCount && text.size() == OctetChars && caret == OctetChars)
        out.focus = OctetFocus::NextSelectAll;
    return out;
}

OctetKey octetKeyDown(int k, OctetNavKey key, const OctetState &state)
{
    OctetKey out;
    switch (key) {
    case OctetNavKey::Enter:
        out.runEnterCheck = true;
        break;
    case OctetNavKey::Right:
        // For a selection the caret is its start, so Right moves on only with no text to its
        // right.
        if (state.caret >= state.text.size()) {
            out.clearSelection = true;
            if (k < OctetCount)
                out.focus = OctetFocus::NextSelectAll;
        }
        break;
    case OctetNavKey::Left:
        if (state.caret == 0) {
            out.clearSelection = true;
            if (k > 1)
                out.focus = OctetFocus::PreviousAtEnd;
        }
        break;
    case OctetNavKey::Other:
        break;
    }
    return out;
}

OctetKey octetKeyPress(int k, QChar ch, const OctetState &state)
{
    OctetKey out;
    // Digits are left to the edit, whose length limit is 3.
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return out;
    if (ch == QLatin1Char('.')) {
        out.discard = true;
        // A dot is never typed; it moves on only from a non-empty octet with nothing selected.
        if (state.selectionLength == 0 && !state.text.isEmpty() && k < OctetCount)
            out.focus = OctetFocus::NextSelectAll;
        return out;
    }
    if (ch == QChar(8)) {
        // The Backspace still applies in this octet (a selection here is
        // deleted); only the focus moves.
        if (k > 1 && state.caret == 0)
            out.focus = OctetFocus::PreviousAtEnd;
        return out;
    }
    // Any other character is dropped and the focus stays.
    out.discard = true;
    return out;
}

GroupCheck groupCheck(const OctetTexts &octets, CheckForm form, const QString &target, bool focusInGroup)
{
    GroupCheck out;
    // Leaving one octet for another in the same group runs no check.
    if (form == CheckForm::Exit && focusInGroup)
        return out;

    // firstEmpty counts from 1; 0 means every octet has text.
    int firstEmpty = 0;
    for (int i = 0; i < OctetCount; ++i) {
        if (octets[static_cast<std::size_t>(i)].isEmpty()) {
            firstEmpty = i + 1;
            break;
        }
    }
    QString address;
    if (firstEmpty == 0) {
        for (int i = 0; i < OctetCount; ++i) {
            const int value = octetValue(octets[static_cast<std::size_t>(i)]);
            // The change rule keeps every octet a number; a text that is
            // not one anyway counts as the full octet it would become.
            out.octets[static_cast<std::size_t>(i)] = value < 0 ? FullOctet : QString::number(value);
        }
        // Octets are rewritten as plain numbers, so "010" is stored as "10".
        address = joinOctets(out.octets);
    } else {
        out.octets = octets;
    }

    // An all-255 address counts as incomplete, as after every octet was replaced by 255.
    const bool incomplete = firstEmpty != 0 || address == LimitedBroadcast;
    if (incomplete) {
        if (form == CheckForm::Exit) {
            out.action = GroupAction::Warn;
            // The warning focuses the first empty octet, or octet 1 for the all-255 address; the
            // Enter form does nothing with an incomplete address.
            out.focusOctet = firstEmpty != 0 ? firstEmpty : 1;
        }
        return out;
    }
    // An address equal to the stored one gives no action, so no after-change step runs.
    if (address != target) {
        out.action = GroupAction::Store;
        out.address = address;
    }
    return out;
}

OctetTexts addressOctets(const QString &stored, const QString &fallback, bool *replaced)
{
    const bool valid = IsValidIPv4(stored);
    if (replaced)
        *replaced = !valid;
    OctetTexts out;
    const auto parsed = ParseIPv4(valid ? stored : fallback);
    // When the fallback does not parse either, four empty texts are returned.
    if (!parsed)
        return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = QString::number((*parsed)[i]);
    return out;
}

QString joinOctets(const OctetTexts &octets)
{
    return octets[0] + QLatin1Char('.') + octets[1] + QLatin1Char('.') + octets[2] + QLatin1Char('.') + octets[3];
}
