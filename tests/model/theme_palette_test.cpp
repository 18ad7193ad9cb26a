/*
 * Checks that ApplyTheme fills the global CurrentTheme from the theme id in the settings, and that
 * on a startup call it gives the session's timing values their defaults. Each row of the entry
 * table reaches a palette field through a pointer to member, so one loop compares every entry for
 * each theme. Unknown ids fall to the classical palette. After the first startup call, later
 * startup calls change neither the timing values nor the palette.
 */
#include "model/theme_palette.h"

#include "model/session.h"
#include "model/timing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Saves the palette and starts each test as a fresh run: palette zero, and a
// session whose timing settings are not yet given.
class ThemePaletteTest : public ::testing::Test
{
protected:
    // CurrentTheme is global, and restoring it in TearDown stops one test's palette from leaking
    // into the next.
    void SetUp() override { m_palette = CurrentTheme; }

    void TearDown() override { CurrentTheme = m_palette; }

    // Builds settings that differ only in nColorID, the one field these tests vary.
    static tag_SysParameter settingsWith(std::int32_t colorId)
    {
        tag_SysParameter s;
        s.nColorID = colorId;
        return s;
    }

    TSession session;

private:
    ThemePalette m_palette{};
};

// One row per palette entry, one column per theme, read back from the palette in force.
TEST_F(ThemePaletteTest, EachThemeFillsEveryEntryFromItsColumn)
{
    struct Entry
    {
        const char *name;
        TColor ThemePalette::*entry;
        TColor dark, gray, classical;
    };
    const Entry entries[] = {
        {"Text", &ThemePalette::TextColor, 0xFFFFFF, 0x000000, 0x000000},
        {"GradientStart", &ThemePalette::GradientStart, 0x3D3D3D, 0xD9CAC3, clBtnFace},
        {"GradientStop", &ThemePalette::GradientStop, 0x6A6363, 0xFFFFFF, clBtnFace},
        {"CaptionStart", &ThemePalette::CaptionStart, 0x8C8484, 0xD9CAC3, clWindow},
        {"CaptionStop", &ThemePalette::CaptionStop, 0x584B4F, 0xFFFFFF, clBtnFace},
        {"Panel", &ThemePalette::PanelColor, 0x565252, 0xE6E6E6, clBtnFace},
        {"PanelFlat", &ThemePalette::PanelFlatColor, 0x584B4F, 0xCAD7E9, 0xC0C0C0},
        {"SelectedStart", &ThemePalette::SelectedStart, 0x8C8484, 0xD9CAC3, cl3DLight},
        {"ButtonSelectStart", &ThemePalette::ButtonSelectStart, 0x8C8484, 0xD9CAC3, cl3DLight},
        {"ButtonSelectStop", &ThemePalette::ButtonSelectStop, 0x3D3D3D, clBtnFace, cl3DLight},
        {"SelectedStop", &ThemePalette::SelectedStop, 0x3D3D3D, 0xD9CAC3, cl3DLight},
        {"Flat", &ThemePalette::FlatColor, 0xC8C8C8, 0x3D3D3D, 0x808080},
        {"Accent", &ThemePalette::AccentColor, 0x149BF0, 0x149BF0, 0x149BF0},
        {"Edit", &ThemePalette::EditColor, 0x3D3A3C, 0xFFFFFF, clWindow},
        {"Frame", &ThemePalette::FrameColor, cl3DDkShadow, 0xC4AFA4, 0xC0C0C0},
        {"Disabled", &ThemePalette::DisabledColor, 0x3D3A3C, 0xFFFFFF, clBtnFace},
        {"GridSelect", &ThemePalette::GridSelectColor, 0xB59285, 0xB59285, cl3DLight},
        {"Button", &ThemePalette::ButtonColor, 0x3D3A3C, 0xE6E6E6, clBtnFace},
        {"ToolbarStart", &ThemePalette::ToolbarStart, 0x3D3D3D, 0xD9CAC3, 0xC0C0C0},
        {"ToolbarStop", &ThemePalette::ToolbarStop, 0x6A6363, 0xFFFFFF, clBtnFace},
        {"Canvas", &ThemePalette::CanvasColor, 0x565252, 0xE6E6E6, clBtnFace},
        {"InfoText", &ThemePalette::InfoTextColor, clHighlight, clHighlight, clHighlight},
    };
    struct Frames
    {
        Byte style, hotStyle;
    };
    // The rows are read as frames[id], so they follow the numeric theme ids, each of which must be
    // below 3.
    const Frames frames[] = {{fsFlat, fsFlat}, {fsFlat, fsFlat}, {fsLowered, fsLowered}};

    for (std::int32_t id : {ThemeDark, ThemeGray, ThemeClassical}) {
        SCOPED_TRACE("theme " + std::to_string(id));
        ApplyTheme(session, settingsWith(id), false);
        for (const auto &e : entries) {
            SCOPED_TRACE(e.name);
            const TColor want = id == ThemeDark ? e.dark : id == ThemeGray ? e.gray : e.classical;
            EXPECT_EQ(CurrentTheme.*e.entry, want);
        }
        EXPECT_EQ(CurrentTheme.FrameStyle, frames[id].style);
        EXPECT_EQ(CurrentTheme.FrameHotStyle, frames[id].hotStyle);
        EXPECT_TRUE(CurrentTheme.FrameVisible);
        // Comparing the whole palette with themePalette catches any field the table leaves out.
        EXPECT_EQ(CurrentTheme, themePalette(id));
    }
}

TEST_F(ThemePaletteTest, UnknownIdGetsClassicalAndNoPreviousEntrySurvives)
{
    for (std::int32_t id : {3, 255, -1}) {
        SCOPED_TRACE(id);
        // Applying dark first shows that an unknown id overwrites every entry and leaves nothing
        // of the dark palette.
        ApplyTheme(session, settingsWith(ThemeDark), false);
        ApplyTheme(session, settingsWith(id), false);
        EXPECT_EQ(CurrentTheme, themePalette(ThemeClassical));
    }

    // Dark, gray, then dark again must give the first dark palette back, so a switch depends on
    // the id alone.
    ApplyTheme(session, settingsWith(ThemeDark), false);
    const ThemePalette dark = CurrentTheme;
    ApplyTheme(session, settingsWith(ThemeGray), false);
    ApplyTheme(session, settingsWith(ThemeDark), false);
    EXPECT_EQ(CurrentTheme, dark);
}

TEST_F(ThemePaletteTest, TimingDefaultsAreGivenOnceWhateverTheTheme)
{
    // All nine values start at zero, so every default written by the startup call shows.
    session.Timing.set(TTimingValues{.FrameWaitTimeout = 0, .McuRebootWait = 0, .RebootReplyTimeout = 0,
                             .TxcRebootWait = 0, .IdlePollCount = 0, .IdlePollInterval = 0,
                             .IdlePollIntervalSpecial = 0, .ParamSetInterval = 0, .FrameInterval = 0});
    ApplyTheme(session, settingsWith(ThemeGray), true);
    EXPECT_TRUE(session.TimingDefaultsSet);
    const TTimingValues defaults{1500, 30000, 3600, 8000, 10, 200, 800, 800, 50};
    EXPECT_EQ(session.Timing.values(), defaults);

    // Settings shortened after the first call stay through every later switch.
    TTimingValues shortened = defaults;
    shortened.FrameWaitTimeout = 20;
    shortened.IdlePollInterval = 1;
    session.Timing.set(shortened);
    // Id 7 is unknown. Each id is applied both as a switch and as a startup call, and none of
    // these calls may restore a default over the shortened values.
    const std::int32_t ids[] = {ThemeDark, ThemeClassical, 7, ThemeGray};
    for (std::int32_t id : ids) {
        ApplyTheme(session, settingsWith(id), false);
        ApplyTheme(session, settingsWith(id), true);
    }
    EXPECT_EQ(session.Timing.values(), shortened);
}

TEST_F(ThemePaletteTest, StartupCallAfterTheFirstLeavesThePalette)
{
    ApplyTheme(session, settingsWith(ThemeDark), true);
    EXPECT_EQ(CurrentTheme, themePalette(ThemeDark));

    // A second startup call keeps the dark palette even with another id; only the non-startup call
    // switches to gray.
    ApplyTheme(session, settingsWith(ThemeGray), true);
    EXPECT_EQ(CurrentTheme, themePalette(ThemeDark));

    ApplyTheme(session, settingsWith(ThemeGray), false);
    EXPECT_EQ(CurrentTheme, themePalette(ThemeGray));
}

} // namespace
