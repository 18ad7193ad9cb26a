// How the canvas's texts fit: with a measure where a character is half the
// pixel size wide and a line two pixels taller than the pixel size.

#include "ui/layout/caption_fit.h"

#include <gtest/gtest.h>

namespace {

const CaptionMeasure Measure{[](const QString &line, int px) { return int(line.size()) * px / 2; },
                             [](int px) { return px + 2; }};

const QString Ellipsis(QChar(0x2026));

} // namespace

TEST(CaptionFit, LargestSizeThenFewerLinesThenAnEllipsis)
{
    const QStringList two = {QStringLiteral("Image: 1"), QStringLiteral("Source: DP1")}; // 8 and 11 characters
    const struct {
        const char *what;
        QStringList lines;
        QSize room;
        int px;
        QStringList shown;
        QSize size;
    } cases[] = {
        {"room for the largest", two, {200, 100}, 19, two, {104, 42}},
        // 11 characters at 18 px are 99 wide.
        {"a narrower area: smaller", two, {100, 100}, 18, two, {99, 40}},
        // 2 lines of 14 + 2 are 32 high.
        {"a lower area: smaller", two, {200, 32}, 14, two, {77, 32}},
        {"down to the smallest", two, {55, 24}, 10, two, {55, 24}},
        {"lower still: the first line", two, {55, 23}, 10, {QStringLiteral("Image: 1")}, {40, 12}},
        // "Source: DP1" at 10 px is 55 wide; "Source: D" and the ellipsis 50.
        {"narrower still: cut", two, {50, 24}, 10, {QStringLiteral("Image: 1"), QStringLiteral("Source: D") + Ellipsis},
         {50, 24}},
        {"one line cut",
         {QStringLiteral("Input resolution")},
         {45, 12},
         10,
         {QStringLiteral("Input re") + Ellipsis},
         {45, 12}},
        {"no room for a line", two, {50, 11}, 0, {}, {}},
        {"no room for a character", two, {9, 24}, 0, {}, {}},
        {"nothing to show", {}, {200, 100}, 0, {}, {}},
    };
    for (const auto &c : cases) {
        const CaptionFit fit = fitCaption(c.lines, c.room, 19, 10, Measure);
        EXPECT_EQ(fit.pixelSize, c.px) << c.what;
        EXPECT_EQ(fit.lines, c.shown) << c.what;
        EXPECT_EQ(fit.size, c.size) << c.what;
        EXPECT_LE(fit.size.width(), c.room.width()) << c.what;
        EXPECT_LE(fit.size.height(), c.room.height()) << c.what;
    }
    // A label is shown whole or not at all.
    EXPECT_EQ(fitCaption({QStringLiteral("OUT1")}, {19, 12}, 21, 10, Measure, false).pixelSize, 0);
    EXPECT_EQ(fitCaption({QStringLiteral("OUT1")}, {20, 12}, 21, 10, Measure, false).pixelSize, 10);
}

TEST(CaptionFit, OutputLabelsKeepClearOfCaptions)
{
    // OUT1 at 21 px is 42 x 23; the output 200 x 100 leaves 196 x 96 inside.
    const QRect output(0, 0, 200, 100);
    const QString out1 = QStringLiteral("OUT1");
    const struct {
        const char *what;
        std::vector<QRect> avoid;
        QRect rect;
        int px;
    } cases[] = {
        {"free: centred", {}, {79, 38, 42, 23}, 21},
        {"a caption at the centre: the bottom", {{60, 30, 100, 40}}, {79, 75, 42, 23}, 21},
        {"captions down the middle: the right", {{60, 0, 80, 100}}, {156, 38, 42, 23}, 21},
        {"a wide caption over the top half, one below: the left corner",
         {{0, 0, 200, 60}, {50, 60, 150, 40}},
         {2, 75, 42, 23},
         21},
        // Nothing at 21 px between two captions 22 apart: a size smaller.
        {"a narrow gap: smaller", {{0, 0, 200, 39}, {0, 61, 200, 39}}, {80, 39, 40, 22}, 20},
        {"covered: no label", {{0, 0, 200, 100}}, {}, 0},
    };
    for (const auto &c : cases) {
        const PlacedLabel placed = placeOutputLabel(out1, output, c.avoid, 21, 10, Measure);
        EXPECT_EQ(placed.pixelSize, c.px) << c.what;
        EXPECT_EQ(placed.rect, c.rect) << c.what;
        for (const QRect &r : c.avoid)
            EXPECT_FALSE(r.intersects(placed.rect)) << c.what;
    }
    // An output too small for the label at the smallest size shows none.
    EXPECT_EQ(placeOutputLabel(out1, QRect(10, 10, 20, 20), {}, 21, 10, Measure).pixelSize, 0);
    EXPECT_EQ(placeOutputLabel(out1, QRect(10, 10, 24, 16), {}, 21, 10, Measure).rect, QRect(12, 12, 20, 12));
}
