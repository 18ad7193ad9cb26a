#pragma once

// Small conversions between texts and numbers shared by the whole program.

#include "model/types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// Least common multiple of two positive numbers: the 32-bit product divided by
// their greatest common divisor. Throws std::invalid_argument when either is not
// positive, since a zero step would make every caller divide by zero.
std::uint32_t Lcm(int a, int b);

// "W*H@FHz" into width, height and rate. A text without "*", "@" or "Hz" gives
// 1920, 1080, 60; a piece that is not a number from 0 to 65535 gives its default.
void ParseResolutionText(const QString &text, Word &width, Word &height, Word &rate);

QString RemoveDigits(const QString &text);

// The number made of all decimal digits of text in order ("COM12" gives 12); 0
// when there are none, or when they make a number too large for an int.
int DigitsToInt(const QString &text);

QString ComPortName(int n);

// The first n bytes as 8-bit text; never reads past the end of bytes.
QByteArray BytesToAnsi(const TAnsiCharArray &bytes, std::uint32_t n);

// Pieces between the separators, the last one included, empty ones kept. An
// empty text gives one empty piece; an empty separator leaves the text whole.
QStringList SplitToList(const QString &text, const QString &separator);

// Occurrences of pattern in text, ignoring case; matches may overlap. An empty
// pattern occurs nowhere.
int CountOccurrences(const QString &pattern, const QString &text);

// second as the sentence after first: parted by a blank, but not after a
// blank already there, nor after a full-width mark (。！？), which Chinese
// writing follows without one. Either may be empty.
QString JoinSentences(const QString &first, const QString &second);
