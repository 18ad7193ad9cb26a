// Where an area above cuts a caption line: the glyphs as runs of ink in the
// line's bitmap, and the covers widened to the whole of each glyph they reach.

#include "ui/layout/caption_cut.h"

#include <gtest/gtest.h>

TEST(CaptionCut, InkRunsAreTheColumnsThatHoldInkWithinTheBand)
{
    QImage caption(20, 5, QImage::Format_ARGB32_Premultiplied);
    caption.fill(Qt::transparent);
    caption.setPixel(2, 1, qRgba(0, 0, 0, 255));
    caption.setPixel(3, 1, qRgba(0, 0, 0, 255));
    caption.setPixel(4, 3, qRgba(0, 0, 0, 255)); // touches the two above: one glyph
    caption.setPixel(8, 0, qRgba(0, 0, 0, 255)); // above the band
    caption.setPixel(12, 4, qRgba(1, 1, 1, 1));  // the faintest edge of a glyph
    caption.setPixel(19, 2, qRgba(0, 0, 0, 255)); // in the last column
    const std::vector<ColumnSpan> runs = inkRuns(caption, QRect(0, 1, 20, 4));
    EXPECT_EQ(runs, (std::vector<ColumnSpan>{{2, 5}, {12, 13}, {19, 20}}));
    EXPECT_EQ(inkRuns(caption, QRect(10, 1, 30, 4)), (std::vector<ColumnSpan>{{12, 13}, {19, 20}}))
        << "a band reaching past the bitmap";
    EXPECT_TRUE(inkRuns(caption, QRect(0, 5, 20, 3)).empty()) << "a band below the bitmap";
}

TEST(CaptionCut, CoversWidenToTheWholeOfEachGlyphTheyReach)
{
    const std::vector<ColumnSpan> glyphs = {{10, 18}, {20, 27}, {30, 40}};
    struct Case {
        const char *what;
        std::vector<ColumnSpan> covers;
        std::vector<ColumnSpan> hidden;
    };
    const Case cases[] = {
        {"a left edge through a glyph hides all of it", {{24, 100}}, {{20, 100}}},
        {"a right edge through a glyph", {{0, 12}}, {{0, 18}}},
        {"an edge in the gap between two glyphs", {{19, 100}}, {{19, 100}}},
        {"an edge just past a glyph's last column", {{0, 18}}, {{0, 18}}},
        {"an area within one glyph", {{33, 35}}, {{30, 40}}},
        {"two covers joined by the glyph between them", {{12, 13}, {16, 22}}, {{10, 27}}},
        {"two covers apart, given in any order", {{36, 37}, {0, 5}}, {{0, 5}, {30, 40}}},
        {"an empty cover", {{5, 5}}, {}},
        {"no cover", {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholeGlyphCover(glyphs, c.covers), c.hidden) << c.what;
}
