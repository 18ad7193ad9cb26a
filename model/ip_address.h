#pragma once

// Dotted IPv4 text, parsed in this one place for the whole program.

#include "model/types.h"

#include <QString>

#include <array>
#include <optional>

using IPv4Octets = std::array<Byte, 4>;

// Four decimal numbers 0 to 255 joined by "."; nothing else is accepted: no
// blanks, no trailing text, no leading zeros (which other parsers read as
// octal), no hexadecimal and no shortened forms such as "10.1".
std::optional<IPv4Octets> ParseIPv4(const QString &text);

// A usable unicast or network address: ParseIPv4 accepts it and it is not the
// limited broadcast 255.255.255.255, which older parsers could not tell from
// their failure value and which settings therefore never keep.
bool IsValidIPv4(const QString &text);

QString IPv4ToText(const IPv4Octets &octets);
