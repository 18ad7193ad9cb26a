#include "model/theme_palette.h"

#include "model/globals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Saves the palette and the timing settings and starts each test as a fresh
// run: palette zero, timing settings not yet given.
class ThemePaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_palette = currentThemePalette();
        m_timingSet = TimingDefaultsSet;
        m_timing = readTiming();
        TimingDefaultsSet = false;
    }

    void TearDown() override
    {
        restorePalette(m_palette);
        writeTiming(m_timing);
        TimingDefaultsSet = m_timingSet;
    }

    struct Timing
    {
        int idleCount, idleInterval, idleSpecial, paramSet, frameInterval;
        Word frameWait, rebootReply, mcuWait, txcWait;
        bool operator==(const Timing &) const = default;
    };

    static Timing readTiming()
    {
        return {IdlePollCount,       IdlePollInterval, IdlePollIntervalSpecial,
                ParamSetInterval,    FrameInterval,    FrameWaitTimeout,
                RebootReplyTimeout,  McuRebootWait,    TxcRebootWait};
    }

    static void writeTiming(const Timing &t)
    {
        IdlePollCount = t.idleCount;
        IdlePollInterval = t.idleInterval;
        IdlePollIntervalSpecial = t.idleSpecial;
        ParamSetInterval = t.paramSet;
        FrameInterval = t.frameInterval;
        FrameWaitTimeout = t.frameWait;
        RebootReplyTimeout = t.rebootReply;
        McuRebootWait = t.mcuWait;
        TxcRebootWait = t.txcWait;
    }

    static void restorePalette(const ThemePalette &p)
    {
        ThemeTextColor = p.TextColor;
        ThemeGradientStart = p.GradientStart;
        ThemeGradientStop = p.GradientStop;
        ThemeCaptionStart = p.CaptionStart;
        ThemeCaptionStop = p.CaptionStop;
        ThemePanelColor = p.PanelColor;
        ThemePanelFlatColor = p.PanelFlatColor;
        ThemeSelectedStart = p.SelectedStart;
        ThemeButtonSelectStart = p.ButtonSelectStart;
        ThemeButtonSelectStop = p.ButtonSelectStop;
        ThemeSelectedStop = p.SelectedStop;
        ThemeFlatColor = p.FlatColor;
        ThemeAccentColor = p.AccentColor;
        ThemeEditColor = p.EditColor;
        ThemeFrameColor = p.FrameColor;
        ThemeDisabledColor = p.DisabledColor;
        ThemeGridSelectColor = p.GridSelectColor;
        ThemeButtonColor = p.ButtonColor;
        ThemeToolbarStart = p.ToolbarStart;
        ThemeToolbarStop = p.ToolbarStop;
        ThemeCanvasColor = p.CanvasColor;
        ThemeInfoTextColor = p.InfoTextColor;
        ThemeFrameStyle = p.FrameStyle;
        ThemeFrameHotStyle = p.FrameHotStyle;
        ThemeFrameVisible = p.FrameVisible;
    }

    static tag_SysParameter settingsWith(std::int32_t colorId)
    {
        tag_SysParameter s;
        s.nColorID = colorId;
        return s;
    }

    static const Timing DefaultTiming;

private:
    ThemePalette m_palette{};
    bool m_timingSet = false;
    Timing m_timing{};
};

const ThemePaletteTest::Timing ThemePaletteTest::DefaultTiming = {10,   200,  800,   800, 50,
                                                                  1500, 3600, 30000, 8000};

// One row per palette entry, one column per theme, read back from the globals.
TEST_F(ThemePaletteTest, EachThemeFillsEveryEntryFromItsColumn)
{
    struct Entry
    {
        const char *name;
        const TColor *global;
        TColor dark, gray, classical;
    };
    const Entry entries[] = {
        {"Text", &ThemeTextColor, 0xFFFFFF, 0x000000, 0x000000},
        {"GradientStart", &ThemeGradientStart, 0x3D3D3D, 0xD9CAC3, clBtnFace},
        {"GradientStop", &ThemeGradientStop, 0x6A6363, 0xFFFFFF, clBtnFace},
        {"CaptionStart", &ThemeCaptionStart, 0x8C8484, 0xD9CAC3, clWindow},
        {"CaptionStop", &ThemeCaptionStop, 0x584B4F, 0xFFFFFF, clBtnFace},
        {"Panel", &ThemePanelColor, 0x565252, 0xE6E6E6, clBtnFace},
        {"PanelFlat", &ThemePanelFlatColor, 0x584B4F, 0xCAD7E9, 0xC0C0C0},
        {"SelectedStart", &ThemeSelectedStart, 0x8C8484, 0xD9CAC3, cl3DLight},
        {"ButtonSelectStart", &ThemeButtonSelectStart, 0x8C8484, 0xD9CAC3, cl3DLight},
        {"ButtonSelectStop", &ThemeButtonSelectStop, 0x3D3D3D, clBtnFace, cl3DLight},
        {"SelectedStop", &ThemeSelectedStop, 0x3D3D3D, 0xD9CAC3, cl3DLight},
        {"Flat", &ThemeFlatColor, 0xC8C8C8, 0x3D3D3D, 0x808080},
        {"Accent", &ThemeAccentColor, 0x149BF0, 0x149BF0, 0x149BF0},
        {"Edit", &ThemeEditColor, 0x3D3A3C, 0xFFFFFF, clWindow},
        {"Frame", &ThemeFrameColor, cl3DDkShadow, 0xC4AFA4, 0xC0C0C0},
        {"Disabled", &ThemeDisabledColor, 0x3D3A3C, 0xFFFFFF, clBtnFace},
        {"GridSelect", &ThemeGridSelectColor, 0xB59285, 0xB59285, cl3DLight},
        {"Button", &ThemeButtonColor, 0x3D3A3C, 0xE6E6E6, clBtnFace},
        {"ToolbarStart", &ThemeToolbarStart, 0x3D3D3D, 0xD9CAC3, 0xC0C0C0},
        {"ToolbarStop", &ThemeToolbarStop, 0x6A6363, 0xFFFFFF, clBtnFace},
        {"Canvas", &ThemeCanvasColor, 0x565252, 0xE6E6E6, clBtnFace},
        {"InfoText", &ThemeInfoTextColor, clHighlight, clHighlight, clHighlight},
    };
    struct Frames
    {
        Byte style, hotStyle;
    };
    const Frames frames[] = {{fsFlat, fsFlat}, {fsFlat, fsFlat}, {fsLowered, fsLowered}};

    for (std::int32_t id : {ThemeDark, ThemeGray, ThemeClassical}) {
        SCOPED_TRACE("theme " + std::to_string(id));
        ApplyTheme(settingsWith(id), false);
        for (const auto &e : entries) {
            SCOPED_TRACE(e.name);
            const TColor want = id == ThemeDark ? e.dark : id == ThemeGray ? e.gray : e.classical;
            EXPECT_EQ(*e.global, want);
        }
        EXPECT_EQ(ThemeFrameStyle, frames[id].style);
        EXPECT_EQ(ThemeFrameHotStyle, frames[id].hotStyle);
        EXPECT_TRUE(ThemeFrameVisible);
        EXPECT_EQ(currentThemePalette(), themePalette(id));
    }
}

TEST_F(ThemePaletteTest, UnknownIdGetsClassicalAndNoPreviousEntrySurvives)
{
    for (std::int32_t id : {3, 255, -1}) {
        SCOPED_TRACE(id);
        ApplyTheme(settingsWith(ThemeDark), false);
        ApplyTheme(settingsWith(id), false);
        EXPECT_EQ(currentThemePalette(), themePalette(ThemeClassical));
    }

    ApplyTheme(settingsWith(ThemeDark), false);
    const ThemePalette dark = currentThemePalette();
    ApplyTheme(settingsWith(ThemeGray), false);
    ApplyTheme(settingsWith(ThemeDark), false);
    EXPECT_EQ(currentThemePalette(), dark);
}

TEST_F(ThemePaletteTest, TimingDefaultsAreGivenOnceWhateverTheTheme)
{
    writeTiming({});
    ApplyTheme(settingsWith(ThemeGray), true);
    EXPECT_TRUE(TimingDefaultsSet);
    EXPECT_EQ(readTiming(), DefaultTiming);

    // Settings shortened after the first call stay through every later switch.
    Timing shortened = DefaultTiming;
    shortened.frameWait = 20;
    shortened.idleInterval = 1;
    writeTiming(shortened);
    const std::int32_t ids[] = {ThemeDark, ThemeClassical, 7, ThemeGray};
    for (std::int32_t id : ids) {
        ApplyTheme(settingsWith(id), false);
        ApplyTheme(settingsWith(id), true);
    }
    EXPECT_EQ(readTiming(), shortened);
}

TEST_F(ThemePaletteTest, StartupCallAfterTheFirstLeavesThePalette)
{
    ApplyTheme(settingsWith(ThemeDark), true);
    EXPECT_EQ(currentThemePalette(), themePalette(ThemeDark));

    ApplyTheme(settingsWith(ThemeGray), true);
    EXPECT_EQ(currentThemePalette(), themePalette(ThemeDark));

    ApplyTheme(settingsWith(ThemeGray), false);
    EXPECT_EQ(currentThemePalette(), themePalette(ThemeGray));
}

} // namespace
