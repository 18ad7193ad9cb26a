// The family-0 user-mode block and the user-mode word arithmetic of the
// mode-parameter job.

#include "jobs/user_mode_plan.h"
#include "model/ksm_para.h"

#include <gtest/gtest.h>

namespace {

// Entry k is 4 bytes at 4k: a word stored low byte first, then two bytes that must be zero. A
// failed EXPECT is recorded, but the word is still returned.
Word entry(const TAnsiCharArray &block, int k)
{
    EXPECT_EQ(block[4 * k + 2], 0);
    EXPECT_EQ(block[4 * k + 3], 0);
    return static_cast<Word>(block[4 * k] | (block[4 * k + 1] << 8));
}

// 244 bytes make 61 entries, numbered 0 to 60.
TEST(UserModeBlock, CarriesTheSetInItsNumberedEntries)
{
    TKSM_para p;
    TKSM_para_Window w2;
    w2.Win_Type = 0x0100;
    w2.Win_W = 800;
    w2.Win_H = 600;
    w2.Win_X = 10;
    w2.Win_Y = 20;
    // Entry 53 carries this window's low byte 0x05 with the first window's source 3 in the high
    // byte, giving 0x0305.
    w2.Win_Source = 0x0105; // only the low byte travels
    p.AddWindow_Para(w2);
    // A fresh TKSM_para already has a first window; AddWindow_Para makes w2 the second, whose
    // width and Y show up in entries 19 and 22.
    p.GetWindow_Paras(0).Win_W = 1280;
    p.GetWindow_Paras(0).Win_Source = 3;
    p.GetWindow_Paras(0).Win_HotSpare = 4;
    p.Brightness = 77;
    p.Out_Switch = true;
    p.ResoOut_Mode = false;
    p.Cut_Switch = 5;
    p.Graphic_Switch = 2;
    p.ColorTemp_R = 1;
    p.ColorTemp_B = 2;
    p.ColorTemp_G = 3;
    // -2 stored as a 16-bit word reads back as 0xFFFE.
    p.VGA_X = -2;
    p.Language = 1;
    p.Select_Window = 1;

    const TAnsiCharArray block = BuildUserModeBlock(p);
    ASSERT_EQ(block.size(), 244u);
    EXPECT_EQ(entry(block, 0), 1280);
    EXPECT_EQ(entry(block, 5), 77);
    EXPECT_EQ(entry(block, 13), 1);
    EXPECT_EQ(entry(block, 17), 0);
    EXPECT_EQ(entry(block, 18), 1);
    EXPECT_EQ(entry(block, 19), 800);
    EXPECT_EQ(entry(block, 22), 20);
    EXPECT_EQ(entry(block, 23), 1);
    EXPECT_EQ(entry(block, 33), 1);
    EXPECT_EQ(entry(block, 35), 1); // R, B, G in this order
    EXPECT_EQ(entry(block, 36), 2);
    EXPECT_EQ(entry(block, 37), 3);
    EXPECT_EQ(entry(block, 42), 4);
    EXPECT_EQ(entry(block, 46), 0xFFFE);
    EXPECT_EQ(entry(block, 52), 1);
    EXPECT_EQ(entry(block, 53), 0x0305); // window 2 low, window 1 high
    EXPECT_EQ(entry(block, 54), 1);
    for (int k : {9, 10, 11, 12, 28, 43, 45, 48, 49, 50, 51, 55, 60})
        EXPECT_EQ(entry(block, k), 0) << "entry " << k;
}

// With a single window, entries 18 to 22 stay zero, and source 6 fills the high byte of entry 53
// as 0x0600.
TEST(UserModeBlock, OneWindowLeavesTheSecondWindowEntriesZero)
{
    TKSM_para p;
    p.GetWindow_Paras(0).Win_Source = 6;
    const TAnsiCharArray block = BuildUserModeBlock(p);
    for (int k = 18; k <= 22; ++k)
        EXPECT_EQ(entry(block, k), 0) << "entry " << k;
    EXPECT_EQ(entry(block, 53), 0x0600);
}

// The result tests false for families 0 and 4. Family 3 uses word 54 first and word 53 second.
TEST(UserModeWords, NumbersByFamily)
{
    EXPECT_EQ(UserModeWordNumbers(1)->first, 18);
    EXPECT_EQ(UserModeWordNumbers(2)->second, 17);
    EXPECT_EQ(UserModeWordNumbers(3)->first, 54);
    EXPECT_EQ(UserModeWordNumbers(3)->second, 53);
    EXPECT_FALSE(UserModeWordNumbers(0));
    EXPECT_FALSE(UserModeWordNumbers(4));
}

// c is the requested mode index and known says whether first and second hold the device's words.
// number and value are the word to write; firstAfter and secondAfter are the expected local
// copies.
struct PlanCase {
    const char *name;
    Word operation;
    Word c;
    bool known;
    Word first;
    Word second;
    TModeParaPlan::Outcome outcome;
    TModeParaPlan::Question question;
    int shown;
    Byte number; // family 1 numbering
    Word value;
    Word firstAfter;
    Word secondAfter;
};

// In "clear mode 10", c=17 is shown as 10, the written value 0xFFFD is the complement of 0x0002,
// and the second word goes from 0x0003 to 0x0001.
TEST(ModeParaPlan, Table)
{
    using P = TModeParaPlan;
    const PlanCase cases[] = {
        {"save empty mode 2", ModeOp_Save, 1, true, 0x0008, 0, P::Write, P::NoQuestion, 2, 18, 0x02FF, 0x0201, 0},
        {"save stored mode 2 asks", ModeOp_Save, 1, true, 0x0208, 0, P::Write, P::AskOverwrite, 2, 18, 0x02FF,
         0x0201, 0},
        {"save unknown words asks nothing", ModeOp_Save, 1, false, 0, 0, P::Write, P::NoQuestion, 2, 18, 0x02FF,
         0x0201, 0},
        {"save mode 10", ModeOp_Save, 17, true, 0x0108, 0x0001, P::Write, P::NoQuestion, 10, 17, 0x0002, 0x0108,
         0x0003},
        {"clear mode 10", ModeOp_Clear, 17, true, 0x0008, 0x0003, P::Write, P::AskClear, 10, 17, 0xFFFD, 0x0008,
         0x0001},
        {"clear current mode 1 makes 8 current", ModeOp_Clear, 0, true, 0x0300, 0, P::Write, P::AskClear, 1, 18,
         0xFEFF, 0x0208, 0},
        {"clear empty mode", ModeOp_Clear, 2, true, 0x0008, 0, P::ModeEmpty, P::NoQuestion, 3, 0, 0, 0, 0},
        {"clear unknown words asks", ModeOp_Clear, 2, false, 0, 0, P::Write, P::AskClear, 3, 18, 0xFBFF, 0, 0},
        {"switch to current", ModeOp_Switch, 3, true, 0x0803, 0, P::AlreadyCurrent, P::NoQuestion, 4, 0, 0, 0, 0},
        {"switch to empty mode 9", ModeOp_Switch, 16, true, 0x0008, 0x0000, P::ModeEmpty, P::NoQuestion, 9, 0, 0,
         0, 0},
        {"switch keeps the stored-mode bits", ModeOp_Switch, 3, true, 0x0901, 0, P::Write, P::NoQuestion, 4, 18, 3,
         0x0903, 0},
        {"switch to fixed mode 2", ModeOp_Switch, 10, true, 0x0008, 0, P::Write, P::NoQuestion, 2, 18, 10, 0x000A,
         0},
        {"save into a fixed mode", ModeOp_Save, 10, true, 0, 0, P::NotSupported, P::NoQuestion, 2, 0, 0, 0, 0},
        {"current mode index", ModeOp_Switch, 8, true, 0, 0, P::NotSupported, P::NoQuestion, 0, 0, 0, 0, 0},
        {"index 13", ModeOp_Switch, 13, true, 0, 0, P::NotSupported, P::NoQuestion, 0, 0, 0, 0, 0},
        {"index 24", ModeOp_Clear, 24, true, 0, 0, P::NotSupported, P::NoQuestion, 0, 0, 0, 0, 0},
        {"unknown operation", 3, 1, true, 0, 0, P::NotSupported, P::NoQuestion, 2, 0, 0, 0, 0},
    };
    for (const PlanCase &t : cases) {
        SCOPED_TRACE(t.name);
        const TModeParaPlan plan = PlanModePara(t.operation, t.c, *UserModeWordNumbers(1), t.known, t.first, t.second);
        EXPECT_EQ(plan.outcome, t.outcome);
        EXPECT_EQ(plan.modeShown, t.shown);
        // For outcomes other than Write, only outcome and modeShown are checked.
        if (t.outcome != P::Write)
            continue;
        EXPECT_EQ(plan.question, t.question);
        EXPECT_EQ(plan.number, t.number);
        EXPECT_EQ(plan.value, t.value);
        // Local copies are expected exactly when the device words were known.
        EXPECT_EQ(plan.localCopies, t.known);
        if (t.known) {
            EXPECT_EQ(plan.first, t.firstAfter);
            EXPECT_EQ(plan.second, t.secondAfter);
        }
    }
}

// Family 3 clears the same 0x0002 bit that family 1 keeps in word 17, but writes it to word 53
// instead.
TEST(ModeParaPlan, FamilyThreeClearsModeTenInWord53)
{
    const TModeParaPlan plan = PlanModePara(ModeOp_Clear, 17, *UserModeWordNumbers(3), true, 0, 0x0002);
    EXPECT_EQ(plan.number, 53);
    EXPECT_EQ(plan.value, 0xFFFD);
}

} // namespace
