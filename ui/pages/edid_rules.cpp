/*
 * Maps an EDID list item to its source and to the EDID range that covers the source's group, then
 * keeps an edited width, height and rate inside that range. A commit clamps the edited dimension
 * and takes the rate from the first matching level, or from the range's maximum rate when the
 * range has no levels. It then caps the other dimension by that level's maximum and by what the
 * pixel clock leaves at that rate. checkEdid stores the committed timing into the edited set and
 * sets the source's pending bit. edidSendWrite either copies the edits into the demo device and
 * clears that bit, or builds the gated EDID request. Every entry point resolves the item through
 * edidSourceAt, so an item with no source gives each of them its empty result.
 */
#include "ui/pages/edid_rules.h"

#include "jobs/job_common.h"
#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"

#include <algorithm>

namespace {

// Compared in 64 bits, so an edit below zero or beyond the Word range simply lies outside the
// bounds.
bool within(std::int64_t v, Word low, Word high)
{
    return v >= low && v <= high;
}

// Dimensions are named by role so one routine serves both commits: the width commit fills it as
// {w, h, rate}, the height commit as {h, w, rate}.
struct Fit {
    std::int64_t size = 0;  // the edited dimension
    std::int64_t other = 0; // the other dimension
    std::int64_t rate = 0;
};

// One commit: `size` is the edited dimension with its bounds and blanking,
// the other dimension's bounds and blanking follow; levelOther picks the
// other dimension's level maximum.
Fit commitDimension(const tag_KSMRangeEDID &range, Fit f, Word sizeMin, Word sizeMax, Word sizeBlank,
                    Word otherMin, Word otherMax, Word otherBlank, Word tag_RangeEDIDLevel::*levelOther,
                    const tag_RangeEDIDLevel *(*level)(const tag_KSMRangeEDID &, const Fit &))
{
    // The level lookup below sees this clamped size, while the other dimension is still the
    // unclamped edit.
    f.size = clampLowWins(f.size, sizeMin, sizeMax);
    // Starts from the range's own maximum; a matching level replaces it with its own maximum.
    std::int64_t limit = otherMax;
    // With no levels the rate becomes the range's maximum rate; with levels but none matching,
    // f.rate keeps the edited rate and limit stays otherMax.
    if (range.EDID_RangeLevel.empty()) {
        f.rate = range.EDID_Freq_Max;
    } else if (const tag_RangeEDIDLevel *l = level(range, f)) {
        f.rate = l->EDID_Level_Freq;
        limit = l->*levelOther;
    }
    // Example: EDID_ResoFull 165 gives a clock of 165000000; with size 1920, blanking 280 and rate
    // 60 this is 165000000 / 2200 / 60 = 1250, minus an otherBlank of 45 leaves 1205. It is
    // skipped when the size or the rate is zero or below, so there is never a division by zero.
    if (f.size > 0 && f.rate > 0) {
        const std::int64_t fit = edidClock(range) / (f.size + sizeBlank) / f.rate - otherBlank;
        limit = std::min(limit, fit);
    }
    // The floor comes after the clock cap, so a negative fit falls to otherMin; the other
    // dimension is only ever lowered, and an edit already under otherMin stays as it is.
    limit = std::max<std::int64_t>(limit, otherMin);
    f.other = std::min(f.other, limit);
    return f;
}

// edidLevel takes (width, height); for the width commit, size is the width.
const tag_RangeEDIDLevel *levelForWidthFit(const tag_KSMRangeEDID &range, const Fit &f)
{
    return edidLevel(range, f.size, f.other);
}

// For the height commit, size is the height, so the two are swapped back for edidLevel.
const tag_RangeEDIDLevel *levelForHeightFit(const tag_KSMRangeEDID &range, const Fit &f)
{
    return edidLevel(range, f.other, f.size);
}

// Narrows the 64-bit results back to Word through saturatedWord.
EdidTiming timingOf(std::int64_t w, std::int64_t h, std::int64_t rate)
{
    return {saturatedWord(w), saturatedWord(h), saturatedWord(rate)};
}

} // namespace

// Groups above 15 find no range; otherwise the first range in list order whose EDID_Type has the
// group's bit wins, so of two overlapping ranges the earlier one is used.
const tag_KSMRangeEDID *edidRangeFor(Word group, const std::vector<tag_KSMRangeEDID> &ranges)
{
    if (group > 15)
        return nullptr;
    for (const tag_KSMRangeEDID &r : ranges)
        if (BitIsSet(r.EDID_Type, group))
            return &r;
    return nullptr;
}

// A level matches when either dimension is inside its bounds, not both; the first such level in
// order is returned.
const tag_RangeEDIDLevel *edidLevel(const tag_KSMRangeEDID &range, std::int64_t w, std::int64_t h)
{
    for (const tag_RangeEDIDLevel &l : range.EDID_RangeLevel)
        if (within(w, l.EDID_Level_W_Min, l.EDID_Level_W_Max) || within(h, l.EDID_Level_H_Min, l.EDID_Level_H_Max))
            return &l;
    return nullptr;
}

EdidTiming edidCommitWidth(const tag_KSMRangeEDID &range, const TimingEdits &edits)
{
    // Horizontal total is the edited blanking and vertical total the other's; the height is capped
    // by the level's EDID_Level_H_Max.
    const Fit f = commitDimension(range, {edits.w, edits.h, edits.rate}, range.EDID_W_Min, range.EDID_W_Max,
                                  range.EDID_HTotal, range.EDID_H_Min, range.EDID_H_Max, range.EDID_VTotal,
                                  &tag_RangeEDIDLevel::EDID_Level_H_Max, levelForWidthFit);
    return timingOf(f.size, f.other, f.rate);
}

EdidTiming edidCommitHeight(const tag_KSMRangeEDID &range, const TimingEdits &edits)
{
    // The mirror of the width commit: vertical total as the edited blanking, and the width capped
    // by EDID_Level_W_Max.
    const Fit f = commitDimension(range, {edits.h, edits.w, edits.rate}, range.EDID_H_Min, range.EDID_H_Max,
                                  range.EDID_VTotal, range.EDID_W_Min, range.EDID_W_Max, range.EDID_HTotal,
                                  &tag_RangeEDIDLevel::EDID_Level_W_Max, levelForHeightFit);
    return timingOf(f.other, f.size, f.rate);
}

EdidLimits edidLimitsOf(const tag_KSMRangeEDID &range)
{
    return {range.EDID_W_Min, range.EDID_W_Max, range.EDID_H_Min,
            range.EDID_H_Max, range.EDID_Freq_Min, range.EDID_Freq_Max};
}

// Items outside 0..0xFFFF are rejected before the narrowing to Word; a position past
// Source_ImageArray gives none, and the group is that array's entry at the position.
std::optional<EdidSource> edidSourceAt(int item, const tag_KSMRange &range)
{
    Word id = 0, position = 0;
    if (item < 0 || item > 0xFFFF
        || !SourceByMaskIndex(range, static_cast<Word>(item), range.Range_EDID_Source, id, position))
        return std::nullopt;
    if (position >= range.Source_ImageArray.size())
        return std::nullopt;
    return EdidSource{id, position, range.Source_ImageArray[position]};
}

std::optional<EdidLimits> edidLimitsForPosition(int position, const tag_KSMRange &range)
{
    if (position < 0 || std::size_t(position) >= range.Source_ImageArray.size())
        return std::nullopt;
    const tag_KSMRangeEDID *r = edidRangeFor(range.Source_ImageArray[std::size_t(position)], range.Range_EDID);
    if (!r)
        return std::nullopt;
    return edidLimitsOf(*r);
}

// edidSource is written only when the item resolves; limits and entry are filled independently, so
// found may be true with either of them missing.
EdidSourceChange edidSourceChange(int item, const TKSM_para &edited, Word &edidSource,
                                  const tag_KSMRange &range)
{
    EdidSourceChange out;
    const std::optional<EdidSource> source = edidSourceAt(item, range);
    if (!source)
        return out;
    out.found = true;
    edidSource = source->id;
    out.limits = edidLimitsForPosition(source->position, range);
    Word w = 0, h = 0, rate = 0;
    if (GetEdidEntry(edited, source->id, w, h, rate))
        out.entry = EdidTiming{w, h, rate};
    return out;
}

// Protocols outside 1 to 3 show nothing, whatever the item.
std::optional<EdidTiming> showEdidParas(int item, const TKSM_para &edited, const tag_KSMRange &range)
{
    if (range.KSM_Protocol < 1 || range.KSM_Protocol > 3)
        return std::nullopt;
    const std::optional<EdidSource> source = edidSourceAt(item, range);
    Word w = 0, h = 0, rate = 0;
    if (!source || !GetEdidEntry(edited, source->id, w, h, rate))
        return std::nullopt;
    return EdidTiming{w, h, rate};
}

std::optional<EdidTiming> checkEdid(EdidDimension dimension, int item, const TimingEdits &edits,
                                    TKSM_para &edited, Word &edidChanged, const tag_KSMRange &range)
{
    const std::optional<EdidSource> source = edidSourceAt(item, range);
    if (!source)
        return std::nullopt;
    const tag_KSMRangeEDID *r = edidRangeFor(source->group, range.Range_EDID);
    if (!r)
        return std::nullopt;
    const EdidTiming t =
        dimension == EdidDimension::Width ? edidCommitWidth(*r, edits) : edidCommitHeight(*r, edits);
    // The bit set next stays set until edidSendWrite's demo path clears it.
    SetEdidEntry(edited, source->id, t.w, t.h, t.rate);
    SetBitWord(edidChanged, source->id, true);
    return t;
}

// Returns the default outcome for an item without a source, or for a non-demo family outside 1 to
// 3.
WriteOutcome edidSendWrite(int item, const QString &itemText, const EdidTiming &edits, const PageTarget &target,
                           Word &edidChanged, const tag_KSMRange &range, const LinkGate &linkBusy)
{
    WriteOutcome out;
    const std::optional<EdidSource> source = edidSourceAt(item, range);
    if (!source)
        return out;
    if (target.demo) {
        SetEdidEntry(target.device, source->id, edits.w, edits.h, edits.rate);
        SetBitWord(edidChanged, source->id, false);
        out.action = WriteAction::Demo;
        return out;
    }
    if (target.family < 1 || target.family > 3)
        return out;
    // itemText is captured by copy, so the job text can still be formatted after this call has
    // returned.
    const TJobText text = [itemText] { return Format(_("Modify the EDID parameters of %s"), {itemText}); };
    return gatedRequest(linkBusy, pageRequest(SendType_ZRA_EDIDparas, RequestPayload::ParaSetSigned, text, source->id));
}
