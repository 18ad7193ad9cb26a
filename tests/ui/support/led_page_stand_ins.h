#pragma once

// What the shell does to the LED screen page around the page's own work, as
// page tests need it: fitting the page to the capability record (the page's
// own configuration steps, in the shell's order) and putting a set on it
// with the page's own steps of the parameter display (refresh, splice mode,
// splice limits and ranges, the check; family 0: mode, preset, output
// limits, edits), without the rest of the display.

class LedScreenPage;
class TKSM_para;
struct tag_KSMRange;

// The page fitted to range, the record in force.
void configureLedPageForTest(LedScreenPage &page, tag_KSMRange &range);

// The set shown on the page, compared with old when compare is set. Returns
// whether the LED part changed (the canvas was rebuilt).
bool showLedSetForTest(LedScreenPage &page, const tag_KSMRange &range, TKSM_para &para, const TKSM_para &old,
                       bool compare);
