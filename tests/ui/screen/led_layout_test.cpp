/*
 * Tests the LED layout helpers: the edit ranges each splice mode gives the screen and output
 * edits, the round trip of a layout through the parameter set, and the mapping from a handler mask
 * to the edits it selects.
 */
#include "ui/screen/led_layout.h"

#include "model/ksm_para.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LedLayout, EditRangesPerSpliceMode)
{
    tag_KSMRange r = spliceModel();
    // Raising the output width limit above 8000 shows which modes clamp it to the screen width and
    // which pass it on.
    r.Splic_Out_W_Max = 9000; // above the LED width maximum
    struct Case { const char *what; LedEditRanges got; std::int64_t outW, outH, outX; bool outputsSet; };
    const Case cases[] = {
        {"horizontal: outputs as tall as the screen", ledEditRanges(3, r), 9000, 3840, 8000, true},
        {"vertical: one output's height", ledEditRanges(2, r), 9000, 2000, 8000, true},
        {"single: the output edits keep theirs", ledEditRanges(0, r), 8000, 2000, 8000, false},
        {"from the base limits: no wider than the screen", ledBaseEditRanges(r), 8000, 2000, 8000, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(std::tuple(c.got.outW.max, c.got.outH.max, c.got.outX.max, c.got.outputsSet),
                  std::tuple(c.outW, c.outH, c.outX, c.outputsSet))
            << c.what;
        // The LED width edit runs from 0 to 8000 in steps of 16 in every case.
        EXPECT_EQ(std::tuple(c.got.ledW.min, c.got.ledW.max, c.got.ledW.step), std::tuple(0, 8000, 16)) << c.what;
        // of() looks an edit up by index, and OUT4's height edit carries the same maximum as the
        // output height range.
        EXPECT_EQ(c.got.of(outEdit(4, FieldH)).max, c.outH) << c.what;
    }
}

TEST(LedLayout, StoresEveryOutputWhateverTheCount)
{
    TKSM_para p;
    const LedLayout l = layout(100, 200, 3, 1,
                               {rect(1, 2, 3, 4), rect(5, 6, 7, 8), rect(9, 10, 11, 12), rect(13, 14, 15, 16)}, 50);
    storeLedLayout(l, p);
    // The third and fourth outputs reach the set field by field, and reading the set back gives an
    // equal layout.
    EXPECT_EQ(std::tuple(p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H, p.Out4_H), std::tuple(9, 10, 11, 12, 16));
    EXPECT_EQ(ledLayoutOf(p), l);
    EXPECT_EQ(ledEditValue(l, outEdit(2, FieldY)), 6);
}

TEST(LedLayout, HandlerMaskSelectsEdits)
{
    // Bit 0 selects the first two edits, and each further bit adds the four edits of one output.
    // So mask 6 covers the eight edits from index 2, mask 31 covers all of them, and bit 5 alone
    // selects nothing.
    EXPECT_EQ(ledEditsOfMask(1), 0b11u);
    EXPECT_EQ(ledEditsOfMask(6), 0xFFu << 2) << "OUT1 and OUT2";
    EXPECT_EQ(ledEditsOfMask(31), (1u << LedEditCount) - 1);
    EXPECT_EQ(ledEditsOfMask(32), 0u);
}

} // namespace
