#include "ui/layout/canvas_colors.h"

#include "canvas_test_support.h"

#include "model/tables.h"
#include "model/theme_palette.h"
#include "ui/common/theme_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using CanvasColorsTest = CanvasModelTest;

// A theme's text colour is kept where it reads as painted, and otherwise
// moved only as far toward black or white as it must; on a mid-tone fill
// the way that reaches is taken, so a caption without a signal still looks
// weaker than one with a signal where the fill leaves room for both. Where
// no colour reads as painted (a mid-tone fill, on which the thin strokes of
// white and of black blend in alike) the one that stands out more.
TEST_F(CanvasColorsTest, TextColoursMoveOnlyAsFarAsTheyMust)
{
    const QColor darkScreen(0x525256);
    struct Case {
        const char *name;
        QColor preferred;
        QColor fill;
        bool kept;
        bool reads; // as painted
    };
    const Case cases[] = {
        {"white on the dark theme's image 1", QColor(0xffffff), areaFill(QColor(0x2d7bb8), darkScreen), true, true},
        {"white on the dark theme's image 2", QColor(0xffffff), areaFill(QColor(0xf08720), darkScreen), false,
         true},
        {"dark grey on the dark theme's image 1", QColor(0x3c3a3d), areaFill(QColor(0x2d7bb8), darkScreen), false,
         true},
        {"white on the gray theme's image 3", QColor(0xffffff), areaFill(QColor(0x1aa91c), QColor(0xe6e6e6)), false,
         true},
        {"black on white", QColor(Qt::black), QColor(Qt::white), true, true},
        {"white on the dark theme's image 1 over image 2", QColor(0xffffff),
         stackFill(darkScreen, std::vector<QColor>{QColor(0xf08720), QColor(0x2d7bb8)}), true, false},
        {"dark grey on the dark theme's image 1 over image 2", QColor(0x3c3a3d),
         stackFill(darkScreen, std::vector<QColor>{QColor(0xf08720), QColor(0x2d7bb8)}), false, false},
        {"mid grey on mid grey", QColor(0x777777), QColor(0x767676), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor chosen = readableShade(c.preferred, {c.fill});
        EXPECT_EQ(chosen == c.preferred, c.kept) << chosen.name().toStdString();
        if (!c.reads) {
            const QColor other = chosen == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
            EXPECT_TRUE(chosen == QColor(Qt::white) || chosen == QColor(Qt::black)) << chosen.name().toStdString();
            EXPECT_GE(contrastRatio(chosen, c.fill), contrastRatio(other, c.fill));
            EXPECT_GE(contrastRatio(chosen, c.fill), TextContrast) << "whole strokes read";
            continue;
        }
        EXPECT_GE(leastContrast(chosen, {c.fill}), TextContrast);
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
        EXPECT_LT(leastContrast(blendColors(c.preferred, end, std::max(0.0, weight - 1.0 / 40)), {c.fill}),
                  TextContrast)
            << chosen.name().toStdString();
    }
    // The dark theme's caption without a signal stays apart from the one with.
    const QColor fill = areaFill(QColor(0x2d7bb8), QColor(0x525256));
    EXPECT_NE(readableShade(QColor(0x3c3a3d), {fill}), readableShade(QColor(0xffffff), {fill}));
}

// A caption line is painted in one colour, whatever the fills under it. Where
// one reads on all of them it is the wanted colour or its nearest shade that
// does; where none does (dark theme: image 4 over the screen and over image
// 2; a light fill beside a dark one) the one that stands out most from the
// fill it stands out least from, which may be a grey rather than white or
// black.
TEST_F(CanvasColorsTest, ALineTakesTheColourThatReadsBestOnAllItsFills)
{
    const QColor screen(0x525256);
    const QColor image1(0x2d7bb8), image2(0xf08720), image4(0xaa59c4);
    struct Case {
        const char *name;
        QList<QColor> fills;
        bool reads;
    };
    const Case cases[] = {
        {"image 2 over the screen and over image 1",
         {areaFill(image2, screen), stackFill(screen, std::vector<QColor>{image1, image2})}, true},
        {"image 4 over the screen and over image 2",
         {areaFill(image4, screen), stackFill(screen, std::vector<QColor>{image2, image4})}, false},
        {"a light yellow beside a dark blue", {QColor(0xf0e060), QColor(0x202060)}, false},
        {"one fill", {areaFill(image1, screen)}, true},
    };
    const auto bestOfAllGreys = [](const QList<QColor> &fills) {
        double best = 0;
        for (int level = 0; level <= 255; ++level)
            best = std::max(best, leastContrast(QColor(level, level, level), fills));
        return best;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor chosen = lineColor(Qt::white, c.fills);
        if (c.reads) {
            EXPECT_EQ(chosen, readableShade(Qt::white, c.fills));
            EXPECT_GE(leastContrast(chosen, c.fills), TextContrast);
        } else {
            EXPECT_LT(bestOfAllGreys(c.fills), TextContrast) << "the case is one where nothing reads";
            EXPECT_GE(leastContrast(chosen, c.fills), bestOfAllGreys(c.fills)) << chosen.name().toStdString();
        }
    }
    EXPECT_NE(lineColor(Qt::white, cases[2].fills), QColor(Qt::white));
    EXPECT_NE(lineColor(Qt::white, cases[2].fills), QColor(Qt::black)) << "a mid grey reads better on both";
}

// A selection handle stands out as a cue (3:1) from the fill under it in
// every theme and on every image colour, alone or over another image: the
// frame colour is kept where it does (dark theme), moved where it does not
// (the classical theme's grey on blue, green and purple).
TEST_F(CanvasColorsTest, HandlesStandOutFromEveryImageFill)
{
    for (const ThemeId theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        usePalette(themePalette(theme));
        tinputinfo info;
        SetInputInfoColors(info);
        const QColor screen = qColorOf(info.backcolor);
        const QColor frame = qColorOf(info.fareaframecolor);
        for (const TColor selected : WindowAreaColors) {
            std::vector<QList<QColor>> cases = {{areaFill(qColorOf(selected), screen)}};
            for (const TColor under : WindowAreaColors) {
                const QColor over = stackFill(screen, std::vector<QColor>{qColorOf(under), qColorOf(selected)});
                cases.push_back({over});
                cases.push_back({over, areaFill(qColorOf(selected), screen)}); // across the lower image's edge
            }
            for (const QList<QColor> &fills : cases) {
                const QColor handle = handleColor(frame, fills);
                for (const QColor &fill : fills) {
                    EXPECT_GE(contrastRatio(handle, fill), CueContrast)
                        << "theme " << int(theme) << ": " << handle.name().toStdString() << " on "
                        << fill.name().toStdString();
                }
            }
        }
    }
    usePalette(themePalette(ThemeClassical));
    tinputinfo info;
    SetInputInfoColors(info);
    const QColor fill = areaFill(qColorOf(WindowAreaColors[3]), qColorOf(info.backcolor));
    EXPECT_LT(contrastRatio(qColorOf(info.fareaframecolor), fill), CueContrast) << "the case is the one it stands for";
}

} // namespace
