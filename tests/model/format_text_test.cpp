#include "model/format_text.h"

#include "model/types.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, FillsThePlaceholdersInOrder)
{
    const struct {
        QString pattern;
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
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern.toStdString();
}

// The forms the jobs and pages filled by hand before, as they read: a text
// with the same name in two places gets it twice, a filled-in name is never
// expanded again, and device fields of any width print in decimal.
TEST(Format, KeepsTheTextsOfTheFormerHandFills)
{
    const Byte user = 3;
    const Word seconds = 12;
    const std::uint32_t width = 1920, height = 1080;
    const struct {
        QString pattern;
        std::initializer_list<FormatArg> args;
        QString expected;
    } cases[] = {
        {QStringLiteral("Please check whether the ethernet is connected to a %s or restart the %s!"),
         {"video processor", "video processor"},
         QStringLiteral("Please check whether the ethernet is connected to a video processor or restart the "
                        "video processor!")},
        {QStringLiteral("Please turn off the %s before opening the %s!"), {"%s crop", "image 2"},
         QStringLiteral("Please turn off the %s crop before opening the image 2!")},
        {QStringLiteral("Switch to %s"), {"%d %s"}, QStringLiteral("Switch to %d %s")},
        {QStringLiteral(" the crop status of the %s signal source of image %d"), {"HDMI", 2},
         QStringLiteral(" the crop status of the HDMI signal source of image 2")},
        {QStringLiteral("Set the mode of the %s to user mode %d "), {"video processor", user},
         QStringLiteral("Set the mode of the video processor to user mode 3 ")},
        {QStringLiteral(", please wait(%ds)..."), {seconds}, QStringLiteral(", please wait(12s)...")},
        {QStringLiteral("%d x %d"), {width, height}, QStringLiteral("1920 x 1080")},
        {QStringLiteral("User mode %d"), {Word(65535)}, QStringLiteral("User mode 65535")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern.toStdString();
}

} // namespace
