/*
 * Checks the effect page's pure rules. The audio-status and colour-temperature list writes turn a
 * chosen item into a Send, Demo or Nothing outcome by family, and store the choice in the
 * fixture's edited copy. The enable helpers then read that copy. The layout test covers which rows
 * and enables the page gets for each family. Within a test, the edited and device copies, target()
 * and gate() are shared by every call.
 */
#include "page_fixture.h"

#include "ui/pages/effect_rules.h"

#include <gtest/gtest.h>

namespace {

class EffectRulesTest : public PageRulesTest
{
};

TEST_F(EffectRulesTest, AudioStatusOpenByFamily)
{
    // Families 1 and 2 share a parameter number and family 0 and family 3 each have their own.
    // Audio_Status is cleared before each write, so the check after it proves that this write set
    // the flag.
    for (auto [family, number] : {std::pair{0, 29}, {1, 89}, {2, 89}, {3, 93}}) {
        edited.Audio_Status = false;
        const WriteOutcome out = audioStatusWrite(1, QStringLiteral("Open"), target(Word(family)), gate());
        ASSERT_EQ(out.action, WriteAction::Send) << family;
        EXPECT_EQ(out.request.number, number) << family;
        EXPECT_EQ(out.request.value, 1) << family;
        EXPECT_TRUE(edited.Audio_Status) << family;
        EXPECT_EQ(out.request.text, QStringLiteral("Open the audio of the video processor"));
    }
    // Family 4 has no entry, so opening yields Nothing.
    EXPECT_EQ(audioStatusWrite(1, QStringLiteral("Open"), target(4), gate()).action, WriteAction::Nothing);

    // target(1, true) selects demo. Choosing Close clears the edited status that the loop left
    // true and keeps the device copy false.
    const WriteOutcome demo = audioStatusWrite(0, QStringLiteral("Close"), target(1, true), gate());
    EXPECT_EQ(demo.action, WriteAction::Demo);
    EXPECT_FALSE(edited.Audio_Status);
    EXPECT_FALSE(device.Audio_Status);
    EXPECT_FALSE(audioLevelsEnabled(true, edited.Audio_Status)) << "closing disables volume, treble and bass";
}

TEST_F(EffectRulesTest, ColorTempTypeStoresSendsAndGatesTheGains)
{
    const WriteOutcome warm = colorTempTypeWrite(1, QStringLiteral("Warm"), target(0), gate());
    ASSERT_EQ(warm.action, WriteAction::Send);
    EXPECT_EQ(warm.request.number, 38);
    EXPECT_EQ(warm.request.value, 1);
    EXPECT_EQ(warm.request.text, QStringLiteral("Set the color temperature type of the video processor to Warm"));
    EXPECT_FALSE(colorTempGainsEnabled(true, edited.ColorTemp_Type)) << "\"Warm\" disables red, green, blue";

    EXPECT_EQ(colorTempTypeWrite(0, QStringLiteral("Custom"), target(3), gate()).request.number, 10);
    EXPECT_TRUE(colorTempGainsEnabled(true, edited.ColorTemp_Type));
    EXPECT_FALSE(colorTempGainsEnabled(false, edited.ColorTemp_Type)) << "only while the list is enabled";

    // The counter is reset so that index -1 can be seen to return before the gate is ever asked.
    gateCalls = 0;
    EXPECT_EQ(colorTempTypeWrite(-1, QString(), target(1), gate()).action, WriteAction::Nothing);
    EXPECT_EQ(gateCalls, 0) << "no item chosen: nothing at all";
}

TEST(EffectLayout, RowsAndEnablesByFamily)
{
    EXPECT_EQ(effectRowsFor(0), (EffectRows{false, true}));
    EXPECT_EQ(effectRowsFor(3), (EffectRows{true, false}));
    EXPECT_EQ(effectRowsFor(4), std::nullopt);

    // Each case gives the usable, demo, family and normal flags against the expected pair of
    // enables. Demo enables both even when the device is not usable.
    struct Case {
        bool usable, demo;
        Word family;
        bool normal;
        EffectEnables expected;
    } cases[] = {
        {false, false, 1, true, {false, false}},
        {true, false, 0, false, {true, true}},
        {false, true, 2, true, {true, true}},
        {true, false, 3, false, {false, true}}, // fast switching on: audio stays usable
    };
    for (const Case &c : cases)
        EXPECT_EQ(effectPageEnables(c.usable, c.demo, c.family, c.normal), c.expected);
}

} // namespace
