/*
 * Checks the tooltip and range texts built from a model's splice limits, indexed field, vertical,
 * horizontal, copy.
 */
#include "ui/screen/splice_limit_text.h"

#include "model/model_range.h"
#include "model/translation.h"

#include <gtest/gtest.h>

namespace {

TEST(SpliceLimitText, AreasPrintInTensOfThousandsOfDots)
{
    // Uses the default language so that the texts are English.
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    tag_KSMRange range;
    range.Splic_Field_Area_Max = 885;
    range.Splic_Vertical_Area_Max = 260;
    range.Splic_Horizontal_Area_Max = 0;
    range.Splic_Copy_Area_Max = 1;
    range.Splic_Field_W_Max = 8000;
    range.Splic_Field_H_Max = 3840;
    range.Splic_Copy_W_Max = 4000;
    range.Splic_Copy_H_Max = 2000;
    const SpliceLimitTexts t = spliceLimitTexts(range);
    // An area maximum is printed followed by 0K, so 885 reads 8850K, 0 reads 00K and 1 reads 10K.
    EXPECT_EQ(t.tip[0], QStringLiteral("Maximum pixel: 8850K dots"));
    EXPECT_EQ(t.tip[1], QStringLiteral("Maximum pixel: 2600K dots"));
    EXPECT_EQ(t.tip[2], QStringLiteral("Maximum pixel: 00K dots"));
    EXPECT_EQ(t.tip[3], QStringLiteral("Maximum pixel: 10K dots"));
    EXPECT_EQ(t.range[0], QStringLiteral("Maximum W: 8000 dots, Maximum H: 3840 dots"));
    EXPECT_EQ(t.range[3], QStringLiteral("Maximum W: 4000 dots, Maximum H: 2000 dots"));
}

} // namespace
