/*
 * Puts the LED screen page through its own steps, choosing the branch by KSM_Protocol. Protocol 0
 * takes the family 0 steps, and any other value takes the splice-sheet steps. Both configuration
 * branches end with the LED size limits.
 */
#include "ui/support/led_page_stand_ins.h"

#include "model/model_range.h"
#include "ui/screen/led_page.h"

void configureLedPageForTest(LedScreenPage &page, tag_KSMRange &range)
{
    // The page's own steps, in the order the shell's configuration runs them.
    if (range.KSM_Protocol == 0)
        page.configureFamily0(range);
    else
        page.configureSpliceSheet(range);
    // Runs after either branch, so the size limits are set for both families.
    page.configureLedSizeLimits(range);
}

bool showLedSetForTest(LedScreenPage &page, const tag_KSMRange &range, TKSM_para &para, const TKSM_para &old,
                       bool compare)
{
    bool changed = false;
    if (range.KSM_Protocol == 0) {
        // On family 0 only the output resolution is shown, and the page reports the change through
        // changed.
        page.showOutputResolution(para, old, compare, changed);
        return changed;
    }
    // The refresh rate reports no change; only the splice screen can set changed.
    page.showRefreshRate(para, old, compare);
    page.showSpliceScreen(para, old, compare, changed);
    return changed;
}
