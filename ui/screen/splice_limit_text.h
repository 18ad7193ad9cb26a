#pragma once

// The limit texts of the four splice-mode sheets of the LED screen page,
// from the per-mode maxima of a capability record. Plain rules, no widgets.
// Areas are in units of 10,000 dots and print with a literal "0K" behind
// them: 885 gives "Maximum pixel: 8850K dots".

#include <QString>

#include <array>

struct tag_KSMRange;

struct SpliceLimitTexts {
    // Indexed cross (field), vertical, horizontal, copy.
    std::array<QString, 4> tip;   // "Maximum pixel: %d0K dots"
    std::array<QString, 4> range; // "Maximum W: %d dots, Maximum H: %d dots"
};

SpliceLimitTexts spliceLimitTexts(const tag_KSMRange &range);
