/*
 * Implements the small text and number helpers declared in text_utils.h; each is a pure function
 * of its arguments, and they share no state. The digit scans accept only ASCII 0 to 9 and stop
 * before a value can overflow. ParseResolutionText builds on parseWord and falls back to its
 * default for each piece it cannot read.
 */
#include "model/text_utils.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

std::uint32_t Lcm(int a, int b)
{
    // Lcm(4, 6): the product is 24 and the gcd is 2, so the result is 12.
    if (a <= 0 || b <= 0)
        throw std::invalid_argument("Lcm needs two positive numbers");
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    // The product wraps in 32 bits on purpose: the size arithmetic of the LED
    // page is defined on 32-bit values.
    return static_cast<std::uint32_t>(ua * ub) / std::gcd(ua, ub);
}

namespace {

// A decimal number that fits a Word, with blanks around it allowed.
bool parseWord(const QString &text, Word &out)
{
    // Only the ends are trimmed, so "12 34" fails at the inner blank.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    unsigned value = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + static_cast<unsigned>(c.unicode() - '0');
        // Leading zeros do not count against the width; a value past a Word
        // stops the scan before it can wrap.
        if (value > std::numeric_limits<Word>::max())
            return false;
    }
    out = static_cast<Word>(value);
    return true;
}

} // namespace

void ParseResolutionText(const QString &text, Word &width, Word &height, Word &rate)
{
    // Defaults are set first, so every early return below leaves 1920, 1080 and 60 in place for
    // whatever was not parsed.
    width = 1920;
    height = 1080;
    rate = 60;
    const QString star = QStringLiteral("*");
    const QString at = QStringLiteral("@");
    const QString hz = QStringLiteral("Hz");
    if (!text.contains(star) || !text.contains(at) || !text.contains(hz))
        return;

    const qsizetype starPos = text.indexOf(star);
    if (Word w; parseWord(text.left(starPos), w))
        width = w;

    // The search starts after the star, so "1280*1024@60Hz" takes its height from "1024". An "@"
    // that appears only before the star ends parsing, with only the width taken.
    const qsizetype atPos = text.indexOf(at, starPos + 1);
    if (atPos < 0)
        return;
    if (Word h; parseWord(text.mid(starPos + 1, atPos - starPos - 1), h))
        height = h;

    const qsizetype hzPos = text.indexOf(hz, atPos + 1);
    if (hzPos < 0)
        return;
    // For "1280*1024@60Hz" this piece is "60"; a non-number such as "x" leaves the rate at 60.
    if (Word f; parseWord(text.mid(atPos + 1, hzPos - atPos - 1), f))
        rate = f;
}

QString RemoveDigits(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            result.append(c);
    }
    return result;
}

// Non-digits are skipped, not treated as separators: "1a2" gives 12. A long long can hold one step
// past the int maximum, so the overflow test is exact.
int DigitsToInt(const QString &text)
{
    long long value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return static_cast<int>(value);
}

QString ComPortName(int n)
{
    return QStringLiteral("COM") + QString::number(n);
}

QByteArray BytesToAnsi(const TAnsiCharArray &bytes, std::uint32_t n)
{
    // Clamped to the array size, so a count larger than the buffer cannot read past its end.
    const auto count = std::min<std::size_t>(n, bytes.size());
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(count));
}

QStringList SplitToList(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int CountOccurrences(const QString &pattern, const QString &text)
{
    if (pattern.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    // Stepping one character past each match lets matches overlap: "aa" occurs twice in "aaa".
    while ((from = text.indexOf(pattern, from, Qt::CaseInsensitive)) >= 0) {
        ++count;
        ++from;
    }
    return count;
}

QString JoinSentences(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    const QChar last = first.back();
    // 0x3002, 0xFF01 and 0xFF1F are the full-width marks named in the header. For example,
    // "Saved." followed by "Done" gives "Saved. Done".
    const bool parted = last.isSpace() || second.front().isSpace() || last == QChar(0x3002)
                        || last == QChar(0xFF01) || last == QChar(0xFF1F);
    return parted ? first + second : first + QLatin1Char(' ') + second;
}
