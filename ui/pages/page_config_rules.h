#pragma once

// How the crop, input-source and other-settings pages follow a model: which
// crop panels show, the limits of the DVI and HDMI timing edits, the test
// patterns offered and where the boot-logo preview sits. Plain rules, no
// widgets.

#include "model/types.h"
#include "ui/pages/edid_rules.h"

#include <optional>

struct tag_KSMRange;

// The crop panels besides the crop parameters (always shown): the image
// whose crop is set, the name of its source, the source list. None for a
// family outside 0 to 3 (the panels stay as they are).
struct CropPanels {
    bool window = false;       // rzpnl_Cut_Window
    bool source = false;       // rzpnl_Cut_Source
    bool windowSource = false; // rzpnl_Cut_Window_Source
    bool operator==(const CropPanels &) const = default;
};
std::optional<CropPanels> cropPanelsFor(const tag_KSMRange &range);

// Family 0's DVI and HDMI timing edits take the limits of the last EDID range
// whose type has the group bit of the DVI (resp. HDMI) row of source table 0;
// none when no range has it (the edits keep their limits).
struct InputTimingLimits {
    std::optional<EdidLimits> dvi;
    std::optional<EdidLimits> hdmi;
};
InputTimingLimits inputTimingLimits(const tag_KSMRange &range);

// The test-pattern menu offers "Close" (item 0) and the first
// Range_TestPattern patterns.
constexpr bool testPatternItemShown(int item, Word patterns)
{
    return item >= 0 && item <= int(patterns);
}

// The boot-logo preview centred in its scroll box, along one axis: 0 when the
// box is more than 2 pixels smaller than the picture, else half the room left
// minus 1.
constexpr int logoPreviewOffset(int client, int picture)
{
    return client < picture - 2 ? 0 : (client - picture) / 2 - 1;
}
