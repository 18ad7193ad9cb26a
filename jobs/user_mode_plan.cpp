/*
 * Builds the family-0 user-mode block and plans the user-mode word writes of families 1 to 3,
 * without touching the link. The block is a zeroed 244-byte buffer into which chosen parameters go
 * as little-endian 16-bit entries. PlanModePara sorts the mode index into low, high or fixed modes
 * and tests the mode's bit in the reported words. From that it picks an outcome, any question to
 * ask, the word and value to write, and the words as they stand afterwards. UserModeWordNumbers
 * supplies the word numbers, ModeNumberShown the number in messages.
 */
#include "jobs/user_mode_plan.h"

#include "model/ksm_para.h"

namespace {

// Entry k takes bytes 4k to 4k+3; only the first two are written, low byte first, and the other
// two keep their zeros. Example: 0x1234 at entry 5 puts 0x34 at byte 20 and 0x12 at byte 21. entry
// must lie in 0 to 60.
void putEntry(TAnsiCharArray &block, int entry, Word value)
{
    block[std::size_t(entry) * 4] = static_cast<Byte>(value & 0xFF);
    block[std::size_t(entry) * 4 + 1] = static_cast<Byte>(value >> 8);
}

Word flag(bool on)
{
    return on ? 1 : 0;
}

bool isLowUserMode(Word c)
{
    return c <= 7;
}

bool isHighUserMode(Word c)
{
    return c >= 16 && c <= 23;
}

bool isFixedMode(Word c)
{
    return c >= 9 && c <= 12;
}

// n must be below 16 to survive the cast; PlanModePara only ever applies it to bits 8 to 15 of the
// first word and 0 to 7 of the second.
Word bit(int n)
{
    return static_cast<Word>(1u << n);
}

} // namespace

TAnsiCharArray BuildUserModeBlock(const TKSM_para &p)
{
    TAnsiCharArray block(UserModeBlockLen, 0);
    // A set without a first or second window leaves that window's entries at zero, its source byte
    // in entry 53 included.
    const TKSM_para_Window *w1 = p.Window_ParaCount() > 0 ? &p.GetWindow_Paras(0) : nullptr;
    const TKSM_para_Window *w2 = p.Window_ParaCount() > 1 ? &p.GetWindow_Paras(1) : nullptr;

    if (w1) {
        putEntry(block, 0, w1->Win_W);
        putEntry(block, 1, w1->Win_H);
        putEntry(block, 2, w1->Win_X);
        putEntry(block, 3, w1->Win_Y);
        // Entry 42 comes from window 1 as well, so it stays zero when there is no first window.
        putEntry(block, 42, w1->Win_HotSpare);
    }
    putEntry(block, 4, p.ResoOut_Ord);
    putEntry(block, 5, p.Brightness);
    putEntry(block, 6, p.Contrast);
    putEntry(block, 7, p.Saturation);
    putEntry(block, 8, p.Dycontrast);
    putEntry(block, 13, flag(p.Out_Switch));
    putEntry(block, 14, p.ResoOut_L);
    putEntry(block, 15, p.ResoOut_V);
    putEntry(block, 16, p.ResoOut_Freq);
    putEntry(block, 17, flag(p.ResoOut_Mode));
    if (w2) {
        putEntry(block, 18, flag(w2->Win_Type != 0));
        putEntry(block, 19, w2->Win_W);
        putEntry(block, 20, w2->Win_H);
        putEntry(block, 21, w2->Win_X);
        putEntry(block, 22, w2->Win_Y);
    }
    putEntry(block, 23, flag(p.Cut_Switch != 0));
    putEntry(block, 24, p.Cut_X);
    putEntry(block, 25, p.Cut_Y);
    putEntry(block, 26, p.Cut_W);
    putEntry(block, 27, p.Cut_H);
    putEntry(block, 29, flag(p.Audio_Status));
    putEntry(block, 30, p.Audio_Volume);
    putEntry(block, 31, p.Audio_Volume_H);
    putEntry(block, 32, p.Audio_Volume_L);
    putEntry(block, 33, flag(p.Graphic_Switch != 0));
    putEntry(block, 34, p.Graphic_BackColor);
    putEntry(block, 35, p.ColorTemp_R);
    putEntry(block, 36, p.ColorTemp_B);
    putEntry(block, 37, p.ColorTemp_G);
    putEntry(block, 38, p.ColorTemp_Type);
    putEntry(block, 39, p.LED_W);
    putEntry(block, 40, p.LED_H);
    putEntry(block, 41, p.LED_Freq);
    putEntry(block, 44, p.Switch_Effect);
    // The device reads the VGA offsets as the 16-bit pattern of the signed value.
    putEntry(block, 46, static_cast<Word>(p.VGA_X));
    // Example: a VGA_X of -1 goes out as 0xFFFF.
    putEntry(block, 47, static_cast<Word>(p.VGA_Y));
    putEntry(block, 52, p.Language);
    const Word source2 = w2 ? (w2->Win_Source & 0xFF) : 0;
    const Word source1 = w1 ? (w1->Win_Source & 0xFF) : 0;
    // Window 2's source takes bits 0 to 7 and window 1's bits 8 to 15; sources 5 in window 1 and 3
    // in window 2 give 0x0503.
    putEntry(block, 53, static_cast<Word>(source2 | (source1 << 8)));
    putEntry(block, 54, p.Select_Window);
    return block;
}

std::optional<TUserModeWords> UserModeWordNumbers(int family)
{
    // Families 1 and 2 share word numbers 18 and 17, family 3 uses 54 and 53; family 0 and all
    // others have none.
    switch (family) {
    case 1:
    case 2: return TUserModeWords{18, 17};
    case 3: return TUserModeWords{54, 53};
    default: return std::nullopt;
    }
}

int ModeNumberShown(Word c)
{
    // Examples: c 0 shows 1, c 18 shows 11, c 10 shows 2; c 8 and 13 to 15 show 0.
    if (isLowUserMode(c))
        return c + 1;
    if (isHighUserMode(c))
        return c - 7;
    if (isFixedMode(c))
        return c - 8;
    return 0;
}

TModeParaPlan PlanModePara(Word operation, Word c, const TUserModeWords &numbers, bool wordsKnown,
                           Word first, Word second)
{
    TModeParaPlan plan;
    plan.modeShown = ModeNumberShown(c);
    const bool low = isLowUserMode(c), high = isHighUserMode(c), fixed = isFixedMode(c);
    // Fixed modes pass only for a switch; c 8, 13 to 15 and anything above 23 always stay
    // NotSupported, with modeShown already set.
    if (!low && !high && !(fixed && operation == ModeOp_Switch))
        return plan; // NotSupported
    if (operation != ModeOp_Switch && operation != ModeOp_Save && operation != ModeOp_Clear)
        return plan;

    const int F = c + 8;  // bit of a mode 1 to 8 in the first word
    const int G = c - 16; // bit of a mode 9 to 16 in the second word
    // A fixed mode counts as holding parameters, so it is never reported empty; F and G are
    // meaningful only in their own range.
    const bool holds = low ? (first & bit(F)) != 0 : high ? (second & bit(G)) != 0 : true;

    plan.outcome = TModeParaPlan::Write;
    // With unknown words the local copies start from whatever first and second were passed, and
    // localCopies says so.
    plan.localCopies = wordsKnown;
    plan.first = first;
    plan.second = second;

    switch (operation) {
    case ModeOp_Switch:
        // Example: first 0x0303 and c 3 gives AlreadyCurrent; with unknown words neither this
        // check nor the next runs, so the switch is written.
        if (wordsKnown && (first & 0xFF) == c) {
            plan.outcome = TModeParaPlan::AlreadyCurrent;
            return plan;
        }
        if (wordsKnown && !fixed && !holds) {
            plan.outcome = TModeParaPlan::ModeEmpty;
            return plan;
        }
        plan.number = numbers.first;
        plan.value = c;
        // Only the current mode changes; the bits of the modes that hold
        // parameters stay what the device reported.
        plan.first = static_cast<Word>((first & 0xFF00) | c);
        break;
    case ModeOp_Save:
        if (wordsKnown && holds)
            plan.question = TModeParaPlan::AskOverwrite;
        if (low) {
            plan.number = numbers.first;
            // Example: c 2 gives F 10 and the value 0x04FF, while the local first word takes c as
            // current and gains bit 10.
            plan.value = static_cast<Word>(0x00FF | bit(F));
            plan.first = static_cast<Word>((first & 0xFF00) | c | bit(F));
        } else {
            plan.number = numbers.second;
            // Example: c 18 gives G 2 and the value 0x0004; the current-mode byte of the first
            // word stays as reported.
            plan.value = bit(G);
            plan.second = static_cast<Word>(second | bit(G));
        }
        break;
    case ModeOp_Clear:
        if (wordsKnown && !holds) {
            plan.outcome = TModeParaPlan::ModeEmpty;
            return plan;
        }
        // Unknown words: the mode may hold parameters, so the operator is
        // asked as for one that does.
        plan.question = TModeParaPlan::AskClear;
        if (low) {
            plan.number = numbers.first;
            // Only the mode's own bit is cleared in the value; c 2 gives 0xFBFF.
            plan.value = static_cast<Word>(0xFFFF & ~bit(F));
            plan.first = static_cast<Word>(first & ~bit(F));
        } else {
            plan.number = numbers.second;
            plan.value = static_cast<Word>(0xFFFF & ~bit(G));
            plan.second = static_cast<Word>(second & ~bit(G));
        }
        // When the local copy still names the cleared mode as current, its low byte becomes
        // ModeIndexCurrent.
        if ((plan.first & 0xFF) == c)
            plan.first = static_cast<Word>((plan.first & 0xFF00) | ModeIndexCurrent);
        break;
    }
    return plan;
}
