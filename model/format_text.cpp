/*
 * Fills printf-style placeholders of a pattern from a list of arguments, in order, scanning the
 * pattern once and copying every other character through. Each placeholder takes the next unused
 * argument. A placeholder that is not understood, or that finds no argument left, is copied as
 * written and takes none. Numbers are turned to text by numberText, then zero-padded to the
 * precision and space-padded to the width.
 */
#include "model/format_text.h"

#include <vector>

namespace {

// A text argument comes back unchanged whatever the conversion. For x and X the number is cast to
// unsigned 64 bits first, so -1 prints as ffffffffffffffff rather than with a minus sign.
QString numberText(const FormatArg &arg, QChar conversion)
{
    if (!arg.isNumber)
        return arg.text;
    if (conversion == QLatin1Char('d'))
        return QString::number(arg.number);
    const QString hex = QString::number(static_cast<std::uint64_t>(arg.number), 16);
    return conversion == QLatin1Char('X') ? hex.toUpper() : hex;
}

} // namespace

QString Format(const QString &pattern, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> values(args);
    std::size_t next = 0;
    QString out;
    out.reserve(pattern.size() + 16);
    const int n = pattern.size();
    int i = 0;
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        // %[-][width][.precision]conversion
        int j = i + 1;
        bool left = false;
        if (j < n && pattern.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        int width = 0;
        // Digits stop being taken once width reaches 1000, so a long run cannot overflow int. The
        // next digit is then read as the conversion, which is not known, and the placeholder stays
        // as written.
        while (j < n && pattern.at(j).isDigit() && width < 1000)
            width = width * 10 + pattern.at(j++).digitValue();
        int precision = -1;
        if (j < n && pattern.at(j) == QLatin1Char('.')) {
            precision = 0;
            ++j;
            while (j < n && pattern.at(j).isDigit() && precision < 1000)
                precision = precision * 10 + pattern.at(j++).digitValue();
        }
        const QChar conversion = j < n ? pattern.at(j) : QChar();
        const bool known = conversion == QLatin1Char('s') || conversion == QLatin1Char('d') ||
                           conversion == QLatin1Char('x') || conversion == QLatin1Char('X');
        if (!known || next >= values.size()) {
            // Left as written: the rest of the text still shows.
            out += pattern.mid(i, j - i + (j < n ? 1 : 0));
            // When the pattern ends inside a placeholder, j equals n and only the tail is copied.
            // For "50%" the span is just "%", and i becomes n + 1, which ends the loop.
            i = j + 1;
            continue;
        }
        const FormatArg &arg = values[next++];
        QString piece;
        if (conversion == QLatin1Char('s')) {
            // %s writes a number in decimal, and its precision cuts only text, so "%.3s" on
            // "abcdef" gives "abc".
            piece = arg.isNumber ? QString::number(arg.number) : arg.text;
            if (precision >= 0 && !arg.isNumber)
                piece.truncate(precision);
        } else {
            piece = numberText(arg, conversion);
            // For d, x and X the precision is the least digit count, with the sign kept in front:
            // -5 with "%.3d" gives "-005". A text argument is left as it is, and a precision of 0
            // changes nothing.
            if (arg.isNumber && precision > 0) {
                const bool negative = piece.startsWith(QLatin1Char('-'));
                QString digits = negative ? piece.mid(1) : piece;
                if (digits.size() < precision)
                    digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
                piece = negative ? QLatin1Char('-') + digits : digits;
            }
        }
        // Width counts the sign and zeros too: 42 with "%5d" gives "   42" and with "%-5d" gives
        // "42   ". A piece longer than the width is never cut.
        if (piece.size() < width) {
            const QString pad(width - piece.size(), QLatin1Char(' '));
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
        i = j + 1;
    }
    return out;
}
