#include "ui/layout/canvas_colors.h"

#include "canvas_test_support.h"

#include "model/tables.h"
#include "ui/common/theme_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using CanvasColorsTest = CanvasModelTest;

// Every text the canvas paints, with the fill under it, reads 4.5:1 in the
// three themes: the output labels on the LED screen, and each image's
// caption with a signal and without, on its area over the screen or over
// any stack of the other images, or across two of these (the pairs are
// made by the functions the painting code calls, canvasTextPairs).
TEST_F(CanvasColorsTest, EveryTextReadsOnItsFillInEveryTheme)
{
    for (const ThemeId theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        usePalette(themePalette(theme));
        tinputinfo info;
        SetInputInfoColors(info);
        const std::vector<NamedCanvasTextPair> pairs = canvasTextPairs(info, WindowAreaColors);
        // 16 stacks under each image: on each alone and across each two.
        ASSERT_EQ(pairs.size(), 1 + WindowAreaColors.size() * 2 * (16 + 16 * 15));
        for (const NamedCanvasTextPair &named : pairs) {
            EXPECT_GE(contrastRatio(named.pair.text, named.pair.fill), CanvasTextContrast)
                << "theme " << int(theme) << ": " << named.what.toStdString() << ", "
                << named.pair.text.name().toStdString() << " on " << named.pair.fill.name().toStdString();
        }
    }
}

// A theme's text colour is kept where it reads, and otherwise moved only as
// far toward black or white as it must; on a mid-tone fill the way that
// reaches is taken, so a caption without a signal still looks weaker than
// one with a signal where the fill leaves room for both.
TEST_F(CanvasColorsTest, TextColoursMoveOnlyAsFarAsTheyMust)
{
    struct Case {
        const char *name;
        QColor preferred;
        QColor fill;
        bool kept;
    };
    const Case cases[] = {
        {"white on the dark theme's image 1", QColor(0xffffff), areaFill(QColor(0x2d7bb8), QColor(0x525256)), true},
        {"white on the dark theme's image 2", QColor(0xffffff), areaFill(QColor(0xf08720), QColor(0x525256)), false},
        {"dark grey on the dark theme's image 1", QColor(0x3c3a3d), areaFill(QColor(0x2d7bb8), QColor(0x525256)),
         false},
        {"white on the gray theme's image 3", QColor(0xffffff), areaFill(QColor(0x1aa91c), QColor(0xe6e6e6)), false},
        {"black on white", QColor(Qt::black), QColor(Qt::white), true},
        {"mid grey on mid grey", QColor(0x777777), QColor(0x767676), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor chosen = readableTextColor(c.preferred, c.fill);
        EXPECT_GE(contrastRatio(chosen, c.fill), CanvasTextContrast);
        EXPECT_EQ(chosen == c.preferred, c.kept) << chosen.name().toStdString();
        if (c.kept)
            continue;
        // A little less far would not have read.
        const QColor end = relativeLuminance(chosen) < relativeLuminance(c.preferred) ? QColor(Qt::black)
                                                                                    : QColor(Qt::white);
        int widest = 0;
        const int from[3] = {c.preferred.red(), c.preferred.green(), c.preferred.blue()};
        const int to[3] = {end.red(), end.green(), end.blue()};
        const int at[3] = {chosen.red(), chosen.green(), chosen.blue()};
        for (int k = 1; k < 3; ++k) {
            if (std::abs(to[k] - from[k]) > std::abs(to[widest] - from[widest]))
                widest = k;
        }
        const double weight = double(at[widest] - from[widest]) / (to[widest] - from[widest]);
        EXPECT_LT(contrastRatio(blendColors(c.preferred, end, std::max(0.0, weight - 1.0 / 16)), c.fill),
                  CanvasTextContrast)
            << chosen.name().toStdString();
    }
    // The dark theme's caption without a signal stays apart from the one with.
    const QColor fill = areaFill(QColor(0x2d7bb8), QColor(0x525256));
    EXPECT_NE(readableTextColor(QColor(0x3c3a3d), fill), readableTextColor(QColor(0xffffff), fill));
}

// A caption across fills takes one colour where one reads on all of them;
// where the fills lie too far apart (dark theme: image 4 over the screen and
// over image 2) each part takes its own.
TEST_F(CanvasColorsTest, ACaptionAcrossFillsTakesOneColourWhereOneReads)
{
    const QColor screen(0x525256);
    const QColor image1(0x2d7bb8), image2(0xf08720), image4(0xaa59c4);
    struct Case {
        const char *name;
        std::vector<QColor> fills;
        bool one;
    };
    const Case cases[] = {
        {"image 2 over the screen and over image 1",
         {areaFill(image2, screen), stackFill(screen, std::vector<QColor>{image1, image2})}, true},
        {"image 4 over the screen and over image 2",
         {areaFill(image4, screen), stackFill(screen, std::vector<QColor>{image2, image4})}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QColor> colors = captionColors(Qt::white, c.fills);
        ASSERT_EQ(colors.size(), c.fills.size());
        for (std::size_t k = 0; k < colors.size(); ++k)
            EXPECT_GE(contrastRatio(colors[k], c.fills[k]), CanvasTextContrast) << k;
        EXPECT_EQ(colors[0] == colors[1], c.one);
    }
}

} // namespace
