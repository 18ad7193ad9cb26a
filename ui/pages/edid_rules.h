#pragma once

// Rules of the EDID group of the input page (protocol families 1 to 3): the
// EDID range of a source, the rate levels, the width and height commits that
// keep a timing inside the range and its pixel clock, and the EDID request.
//
// The clock arithmetic is signed 64-bit: the clock in Hz passes 32 bits, a
// limit below zero falls to the minimum, and a zero divisor sets no limit
// from its step.

#include "ui/common/param_writes.h"

#include <optional>
#include <vector>

class TKSM_para;

// The first range whose EDID_Type has bit group; null when none covers it.
const tag_KSMRangeEDID *edidRangeFor(Word group, const std::vector<tag_KSMRangeEDID> &ranges);

// The pixel clock of a range in Hz.
constexpr std::int64_t edidClock(const tag_KSMRangeEDID &range)
{
    return std::int64_t(range.EDID_ResoFull) * 1000000;
}

// The first level in which the width or the height lies (bounds included);
// null when none does.
const tag_RangeEDIDLevel *edidLevel(const tag_KSMRangeEDID &range, std::int64_t w, std::int64_t h);

// A timing as the three edits show it.
struct EdidTiming {
    Word w = 0;
    Word h = 0;
    Word rate = 0;
    bool operator==(const EdidTiming &) const = default;
};

// The three edits as read, before a commit.
struct TimingEdits {
    std::int64_t w = 0;
    std::int64_t h = 0;
    std::int64_t rate = 0;
};

// Check_EDIDW and Check_EDIDH without the store. The edited dimension goes
// into the range (the maximum first); the rate comes from the range's first
// matching level (no levels: EDID_Freq_Max; levels but none matching: the
// rate is kept); the other dimension is limited by that level's maximum (the
// range's own when no level matches) and by what the clock leaves at that
// rate, never below the range's minimum.
EdidTiming edidCommitWidth(const tag_KSMRangeEDID &range, const TimingEdits &edits);
EdidTiming edidCommitHeight(const tag_KSMRangeEDID &range, const TimingEdits &edits);

// Limits of the width, height and rate edits.
struct EdidLimits {
    Word wMin = 0, wMax = 0, hMin = 0, hMax = 0, rateMin = 0, rateMax = 0;
    bool operator==(const EdidLimits &) const = default;
};
EdidLimits edidLimitsOf(const tag_KSMRangeEDID &range);

// A source of the EDID list: its id, position in Source_Array and group.
struct EdidSource {
    Word id = 0;
    Word position = 0;
    Word group = 0;
    bool operator==(const EdidSource &) const = default;
};
// The source of a list item (Range_EDID_Source); none for no item, an item
// beyond the list or a position without a group.
std::optional<EdidSource> edidSourceAt(int item, const tag_KSMRange &range);

// Init_EDIDRange(position): the limits of the range covering the group of
// the source at that position; none when no range covers it.
std::optional<EdidLimits> edidLimitsForPosition(int position, const tag_KSMRange &range);

// cbb_EDID_SourceChange: m_EDID_Source := the source; the range's limits and
// the edited set's entry, where there are.
struct EdidSourceChange {
    bool found = false;
    std::optional<EdidLimits> limits;
    std::optional<EdidTiming> entry;
};
EdidSourceChange edidSourceChange(int item, const TKSM_para &edited, Word &edidSource,
                                  const tag_KSMRange &range);

// Show_EDIDParas (families 1 to 3): the entry of the listed source.
std::optional<EdidTiming> showEdidParas(int item, const TKSM_para &edited, const tag_KSMRange &range);

enum class EdidDimension : Byte { Width, Height };

// Check_EDIDW / Check_EDIDH: nothing without a listed source or a range
// covering it; otherwise the commit's timing, stored into the source's entry
// of the edited set, and bit source of edidChanged set.
std::optional<EdidTiming> checkEdid(EdidDimension dimension, int item, const TimingEdits &edits,
                                    TKSM_para &edited, Word &edidChanged, const tag_KSMRange &range);

// rzbtbtn_EDID_All_SetupClick: no source: nothing. Demo: the device copy's
// entry takes the edits, the source's pending bit is cleared (action Demo).
// Otherwise, families 1 to 3: the link check and the EDID request with the
// source id as special sign.
WriteOutcome edidSendWrite(int item, const QString &itemText, const EdidTiming &edits, const PageTarget &target,
                           Word &edidChanged, const tag_KSMRange &range, const LinkGate &linkBusy);
