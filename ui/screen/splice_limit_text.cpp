/*
 * Builds the eight sheet texts from a capability record's per-mode maxima, in the order cross,
 * vertical, horizontal, copy.
 */
#include "ui/screen/splice_limit_text.h"

#include "model/format_text.h"
#include "model/model_range.h"
#include "model/translation.h"

SpliceLimitTexts spliceLimitTexts(const tag_KSMRange &r)
{
    const QString tip = _("Maximum pixel: %d0K dots");
    const QString size = _("Maximum W: %d dots, Maximum H: %d dots");
    SpliceLimitTexts t;
    // The area value fills %d, and the zero after it comes from the text itself.
    t.tip = {Format(tip, {r.Splic_Field_Area_Max}), Format(tip, {r.Splic_Vertical_Area_Max}),
             Format(tip, {r.Splic_Horizontal_Area_Max}), Format(tip, {r.Splic_Copy_Area_Max})};
    // The width fills the first placeholder and the height the second.
    t.range = {Format(size, {r.Splic_Field_W_Max, r.Splic_Field_H_Max}),
               Format(size, {r.Splic_Vertical_W_Max, r.Splic_Vertical_H_Max}),
               Format(size, {r.Splic_Horizontal_W_Max, r.Splic_Horizontal_H_Max}),
               Format(size, {r.Splic_Copy_W_Max, r.Splic_Copy_H_Max})};
    return t;
}
