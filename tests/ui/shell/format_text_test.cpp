/*
 * Checks Format, which fills printf-style placeholders in a QString pattern from a list of
 * FormatArg values, through one table of pattern, arguments and expected text.
 */
#include "ui/shell/format_text.h"

#include <gtest/gtest.h>

namespace {

// Worked cases: "%.3d" on -7 pads the digits to three and keeps the sign in front, giving "-007";
// "%q" is left as written and takes no argument, so 3 goes to the "%d" after it; an argument with
// no placeholder, as 1 for "50%", is ignored.
TEST(Format, FillsThePlaceholdersInOrder)
{
    const struct {
        QString pattern;
        // The table mixes QStrings, C strings and ints as arguments, and a string is accepted for
        // "%d".
        std::initializer_list<FormatArg> args;
        QString expected;
    } cases[] = {
        {QStringLiteral("Query %s parameters"), {QStringLiteral("video processor")},
         QStringLiteral("Query video processor parameters")},
        {QStringLiteral("Maximum pixel: %d0K dots"), {885}, QStringLiteral("Maximum pixel: 8850K dots")},
        {QStringLiteral("Maximum W: %d dots, Maximum H: %d dots"), {8000, 3840},
         QStringLiteral("Maximum W: 8000 dots, Maximum H: 3840 dots")},
        // The export's file name: zero-padded date and time.
        {QStringLiteral("M %.4d%.2d%.2d%.2d%.2d%.2d"), {2020, 5, 8, 15, 30, 7},
         QStringLiteral("M 20200508153007")},
        {QStringLiteral("%s mode, %s mode"), {"USB", "USB"}, QStringLiteral("USB mode, USB mode")},
        {QStringLiteral("%5d|%-5d|"), {42, 42}, QStringLiteral("   42|42   |")},
        {QStringLiteral("%.3d"), {-7}, QStringLiteral("-007")},
        {QStringLiteral("0x%X"), {0x149BF0}, QStringLiteral("0x149BF0")},
        {QStringLiteral("100%%"), {}, QStringLiteral("100%")},
        {QStringLiteral("Image %d"), {QStringLiteral("2")}, QStringLiteral("Image 2")},
        // A damaged translation keeps its text: missing arguments, unknown
        // conversions and a trailing "%" stay as written.
        {QStringLiteral("%s and %s"), {"one"}, QStringLiteral("one and %s")},
        {QStringLiteral("%q %d"), {3}, QStringLiteral("%q 3")},
        {QStringLiteral("50%"), {1}, QStringLiteral("50%")},
    };
    // The pattern is printed on failure so that a failing row can be found by its text.
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern.toStdString();
}

} // namespace
