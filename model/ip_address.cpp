/*
 * Parses dotted IPv4 text in one pass. Each digit extends the current value, each dot stores it as
 * the next octet, and the fourth octet is stored after the loop.
 */
#include "model/ip_address.h"

std::optional<IPv4Octets> ParseIPv4(const QString &text)
{
    IPv4Octets octets{};
    int part = 0;
    int digits = 0;
    unsigned value = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (digits == 0 || part == 3)
                return std::nullopt;
            octets[part++] = static_cast<Byte>(value);
            digits = 0;
            value = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // A zero followed by another digit is refused, so "0" passes but "01" does not.
        if (digits == 1 && value == 0)
            return std::nullopt; // leading zero
        value = value * 10 + static_cast<unsigned>(c.unicode() - '0');
        if (++digits > 3 || value > 255)
            return std::nullopt;
    }
    // Exactly three dots, with digits after the last: both "1.2.3" and "1.2.3." fail here, as does
    // an empty text.
    if (part != 3 || digits == 0)
        return std::nullopt;
    octets[3] = static_cast<Byte>(value);
    return octets;
}

bool IsValidIPv4(const QString &text)
{
    const auto octets = ParseIPv4(text);
    return octets && *octets != IPv4Octets{255, 255, 255, 255};
}

QString IPv4ToText(const IPv4Octets &octets)
{
    return QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
}
