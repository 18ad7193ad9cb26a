/*
 * Decides which crop panels a model's family shows, and which EDID entries bound the DVI and HDMI
 * timing edits. Those entries are matched through the group bits that rows of source table 0
 * carry.
 */
#include "ui/pages/page_config_rules.h"

#include "model/bits.h"
#include "model/model_range.h"
#include "model/tables.h"

namespace {

// Rows of source table 0 whose groups the timing edits serve.
constexpr size_t DviRow = 0;
constexpr size_t HdmiRow = 1;

// A row missing from the table gives no bit, so the matching limits stay unset.
std::optional<int> groupBit(size_t row)
{
    if (row >= SourceTypes0.size())
        return std::nullopt;
    return int(SourceTypes0[row].sourceImagenum);
}

} // namespace

// Family 0 shows none of the three panels. With Range_WinCropEnable, families 1 to 3 show window
// and source; otherwise families 1 and 2 show source and family 3 the combined window-source
// panel.
std::optional<CropPanels> cropPanelsFor(const tag_KSMRange &range)
{
    const Word family = range.KSM_Protocol;
    if (family > 3)
        return std::nullopt;
    CropPanels panels;
    if (family == 0)
        return panels;
    if (range.Range_WinCropEnable) {
        panels.window = true;
        panels.source = true;
    } else if (family == 1 || family == 2) {
        panels.source = true;
    } else {
        panels.windowSource = true;
    }
    return panels;
}

InputTimingLimits inputTimingLimits(const tag_KSMRange &range)
{
    InputTimingLimits limits;
    const std::optional<int> dvi = groupBit(DviRow);
    const std::optional<int> hdmi = groupBit(HdmiRow);
    // Every matching entry overwrites the limits, so the last match wins for DVI and for HDMI
    // separately.
    for (const tag_KSMRangeEDID &entry : range.Range_EDID) {
        if (dvi && BitIsSet(entry.EDID_Type, *dvi))
            limits.dvi = edidLimitsOf(entry);
        if (hdmi && BitIsSet(entry.EDID_Type, *hdmi))
            limits.hdmi = edidLimitsOf(entry);
    }
    return limits;
}
