/*
 * Tests how a typed LED width or height is fitted into the model's limits. fitLedWidth and
 * fitLedHeight take the stored layout, the typed value, the capability record and a splice reload
 * callback. They return an action (Fitted, Ignore or SnapBack) with the resulting layout,
 * including the output rectangles each splice mode derives. A horizontal layout may reload the
 * splice range through the callback before fitting, and the fitted height then comes from the
 * reloaded record. The refresh tests cover refreshChange, ledRefreshShown and frequencyListIndex,
 * which decide whether a typed rate is stored, checked again or ignored, and which list item shows
 * it.
 */
#include "ui/screen/led_fitting.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

// The single-screen figures: a model without splice modes or sending cards.
tag_KSMRange singleModel()
{
    // Built from the splice model so the clock, blanking and area figures stay the same; only the
    // splice mask and the output count change.
    tag_KSMRange r = spliceModel();
    r.Range_Splic_Mode = 0;
    r.Range_LED_OutCount = 1;
    return r;
}

// A model with sending cards: area 2,621,440, no pixel clock.
tag_KSMRange cardModel()
{
    tag_KSMRange r = singleModel();
    // Enable_Txc2 selects the sending-card rule, with the area and width limits set just below it.
    r.Enable_Txc2 = true;
    r.Range_LED_Area_Max = 2621440;
    r.Range_LED_W_Max = 4096;
    r.Range_LED_W_Increment = 8;
    return r;
}

TEST(LedFitting, WidthTypedIntoEachMode)
{
    // Single mode keeps these output rectangles untouched, while the splice modes rebuild all
    // four.
    const LedRect old = rect(5, 5, 5, 5);
    struct Case {
        const char *what;
        tag_KSMRange range;
        LedLayout para;
        Word typed;
        LedLayout expected;
    };
    tag_KSMRange copyTwo = spliceModel();
    copyTwo.Range_LED_OutCount = 2;
    // Single: (3840 + 160) x (642 + 45) x 60 = 164,880,000 fits the 165 MHz of spliceModel, while
    // 644 lines would need 165,360,000. Cross: 8,850,000 / 3840 = 2304.7, so the area gives 2304,
    // split into two rows of 1152.
    const Case cases[] = {
        // The width limit is 8000 (the clock allows 24,176 at 68 lines); the
        // clock leaves 642 lines at 3840 wide.
        {"single", singleModel(), layout(1920, 2160, 0, 0, {old, old, old, old}), 3840,
         layout(3840, 642, 0, 0, {old, old, old, old})},
        // Height limit 2304 (the area; two outputs' clock allows 2554), step 2.
        {"cross", spliceModel(), layout(1920, 3000, 1, 0, {}), 3840,
         layout(3840, 2304, 1, 0, {rect(0, 0, 1920, 1152), rect(1920, 0, 1920, 1152), rect(0, 1152, 1920, 1152),
                                   rect(1920, 1152, 1920, 1152)})},
        {"copy on two outputs fills all four", copyTwo, layout(1000, 1080, 4, 0, {}), 1920,
         layout(1920, 1080, 4, 0, {rect(0, 0, 1920, 1080), rect(0, 0, 1920, 1080), rect(0, 0, 1920, 1080),
                                   rect(0, 0, 1920, 1080)})},
        // The card rule: the area leaves 2621 lines at 1000 wide (2620 on the
        // step), then the tall-screen margin int(2,610,954.24 / 1000) = 2610.
        {"sending cards", cardModel(), layout(2000, 3000, 0, 0, {old}), 1000, layout(1000, 2610, 0, 0, {old})},
    };
    for (const Case &c : cases) {
        FakeReload reload;
        const LedFit fit = fitLedWidth(c.para, c.typed, c.range, reload.fn());
        EXPECT_EQ(fit.act, LedTyping::Fitted) << c.what;
        EXPECT_EQ(fit.layout, c.expected) << c.what;
        // None of these modes is horizontal, so the splice range is never reloaded.
        EXPECT_TRUE(reload.calls.empty()) << c.what;
    }
}

TEST(LedFitting, HeightTypedInVerticalSplicingWithThreeOutputs)
{
    tag_KSMRange r = spliceModel();
    r.Range_LED_OutCount = 3;
    FakeReload reload;
    // 1000 lines over three outputs give 333 lines each. The leftover line is not handed out, and
    // the unused OUT4 starts at 999 with no height.
    const LedFit fit = fitLedHeight(layout(1920, 2160, 2, 0, {}), 1000, r, reload.fn());
    EXPECT_EQ(fit.layout,
              layout(1920, 1000, 2, 0, {rect(0, 0, 1920, 333), rect(0, 333, 1920, 333), rect(0, 666, 1920, 333),
                                        rect(0, 999, 1920, 0)}));
}

TEST(LedFitting, RefusedAndRepeatedValues)
{
    tag_KSMRange two = spliceModel();
    two.Range_LED_OutCount = 2;
    struct Case { const char *what; tag_KSMRange range; LedLayout para; Word typed; LedTyping act; };
    // Every refusal must return the stored layout unchanged. Ignore means the typed value equals
    // the stored one; SnapBack means the mode or status does not take a typed screen size.
    const Case cases[] = {
        {"the stored value", spliceModel(), layout(3840, 2160, 1, 0, {}), 3840, LedTyping::Ignore},
        {"unequal splicing", spliceModel(), layout(3840, 2160, 1, 1, {}), 1000, LedTyping::SnapBack},
        {"free splicing", spliceModel(), layout(3840, 2160, 3, 2, {}), 1000, LedTyping::SnapBack},
        {"cross without four outputs", two, layout(3840, 2160, 1, 0, {}), 1000, LedTyping::SnapBack},
    };
    for (const Case &c : cases) {
        FakeReload reload;
        const LedFit fit = fitLedWidth(c.para, c.typed, c.range, reload.fn());
        EXPECT_EQ(fit.act, c.act) << c.what;
        EXPECT_EQ(fit.layout, c.para) << c.what;
    }
}

TEST(LedFitting, HorizontalReloadsTheSpliceRangeFirst)
{
    struct Case { const char *what; Axis axis; Word typed; std::vector<ReloadCall> calls; };
    // A typed width outside 1000..4000 reloads the splice range for mode 3 on axis 1. A height
    // reloads on axis 2, but only above its maximum: 400, below the 500 minimum, reloads nothing.
    const Case cases[] = {
        {"width above the range", Axis::Width, 6000, {{3, 6000, 1}}},
        {"width below the range", Axis::Width, 800, {{3, 800, 1}}},
        {"height above the range", Axis::Height, 1800, {{3, 1800, 2}}},
        {"height below the range", Axis::Height, 400, {}},
    };
    for (const Case &c : cases) {
        tag_KSMRange r = spliceModel();
        r.Splic_LED_W_Min = 1000;
        r.Splic_LED_W_Max = 4000;
        r.Splic_LED_H_Min = 500;
        r.Splic_LED_H_Max = 1500;
        FakeReload reload;
        // Each reload lowers the output height maximum to 300, so the fitted height shows whether
        // the rule read the record after reloading.
        reload.load = [&r](const ReloadCall &) { r.Splic_Out_H_Max = 300; };
        const LedLayout para = layout(3840, 1080, 3, 0, {});
        const LedFit fit = c.axis == Axis::Width ? fitLedWidth(para, c.typed, r, reload.fn())
                                                 : fitLedHeight(para, c.typed, r, reload.fn());
        EXPECT_EQ(reload.calls, c.calls) << c.what;
        if (c.axis == Axis::Width) {
            EXPECT_EQ(fit.layout.H, 300) << c.what << ": the height limit comes from the reloaded range";
        }
    }
}

TEST(LedRefresh, ChangeAndDisplay)
{
    // Three records differ only in the rate choice and the sending-card flag: noCards can change
    // its rate, cards adds Enable_Txc1, and fixed offers no rate choice.
    tag_KSMRange noCards = spliceModel();
    noCards.Enable_OutFreq = true;
    tag_KSMRange cards = noCards;
    cards.Enable_Txc1 = true;
    tag_KSMRange fixed = noCards;
    fixed.Enable_OutFreq = false;

    struct Case { const char *what; tag_KSMRange range; Word stored; const char *text; RefreshAct act; Word freq; };
    // A changed rate on a model without sending cards is stored and the whole set is checked
    // again; with cards, the rate is only stored. Text that is no number stores 60, the model's
    // rate, even when 50 was stored.
    const Case cases[] = {
        {"the same rate", noCards, 60, "60", RefreshAct::Ignore, 0},
        {"without sending cards the set is checked again", noCards, 60, "50", RefreshAct::StoreAndCheck, 50},
        {"with sending cards only the rate", cards, 60, "50", RefreshAct::Store, 50},
        {"no number", cards, 50, "x", RefreshAct::Store, 60},
        {"no refresh choice", fixed, 60, "50", RefreshAct::Ignore, 0},
    };
    for (const Case &c : cases) {
        const RefreshChange change = refreshChange(c.stored, QString::fromLatin1(c.text), c.range);
        EXPECT_EQ(std::tuple(change.act, change.freq), std::tuple(c.act, c.freq)) << c.what;
    }

    struct Shown { tag_KSMRange range; Word freq; Word expected; int item; };
    // freq is what ledRefreshShown stores and item is the list row to select, where -1 leaves the
    // list alone. A fixed rate shows the model's 60.
    const Shown shown[] = {
        {noCards, 50, 50, 1},
        {noCards, 75, 60, -1}, // outside the model's range: the list is left alone
        {fixed, 50, 60, -1},
    };
    for (const Shown &s : shown) {
        const RefreshShown r = ledRefreshShown(s.freq, s.range);
        EXPECT_EQ(std::tuple(r.freq, r.item), std::tuple(s.expected, s.item)) << s.freq;
    }
    // Row 1 of the model's own list is 50, matching the first shown case.
    EXPECT_EQ(frequencyListIndex(QStringLiteral("50"), noCards), 1);
    EXPECT_EQ(frequencyListIndex(QString(), noCards), 0) << "nothing selected counts as the model's rate";
}

TEST(LedRefresh, DisplayOfTheListsOwnItems)
{
    tag_KSMRange r = spliceModel();
    r.Enable_OutFreq = true;
    r.Range_LED_Freq_Min = 30;
    r.Range_LED_Freq_Max = 60;
    r.Range_LED_Freq = 60;
    const QStringList list{"30", "50", "60"};
    struct Case {
        const char *what;
        Word freq;
        QStringList items;
        Word stored;
        int item;
    };
    // With a list passed in, a rate inside the limits but not listed falls back to the model's 60
    // at row 2. If 60 is missing too, row 0 is chosen. A rate above the 60 maximum leaves the list
    // alone, and an item that is no number is passed over, so 50 still matches row 1.
    const Case cases[] = {
        {"listed", 50, list, 50, 1},
        {"not listed: the model's rate", 55, list, 60, 2},
        {"beyond the range: the list stays", 75, list, 60, -1},
        {"the model's rate not listed either: the first item", 55, {"30", "50"}, 60, 0},
        {"an item that is no number is passed", 50, {"x", "50"}, 50, 1},
    };
    for (const Case &c : cases) {
        const RefreshShown shown = ledRefreshShown(c.freq, r, c.items);
        EXPECT_EQ(std::tuple(shown.freq, shown.item), std::tuple(c.stored, c.item)) << c.what;
    }
    r.Enable_OutFreq = false;
    EXPECT_EQ(ledRefreshShown(50, r, list).item, -1) << "no refresh choice leaves the list";
}

} // namespace
