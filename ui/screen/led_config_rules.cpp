/*
 * Turns a model's range record into the splice sheet's setup and builds the translated texts of
 * the resolution and splice-mode lists from the item numbers that resolutionItems and
 * spliceModeItems pick out.
 */
#include "ui/screen/led_config_rules.h"

#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/screen/led_splice_mode.h"
#include "ui/screen/output_resolution_rules.h"

#include <algorithm>

LedSheetConfig ledSheetConfig(const tag_KSMRange &range)
{
    LedSheetConfig config;
    // Both tests must hold, so a model with a splice mode but a single output gets no splicing and
    // keeps one output.
    config.splicing = range.Range_Splic_Mode > 0 && range.Range_LED_OutCount > 1;
    if (config.splicing)
        config.outputs = std::min<Word>(range.Range_LED_OutCount, MaxLedOutputs);
    return config;
}

QStringList resolutionListTexts(const TWordArray &numbers)
{
    QStringList texts;
    for (const Word n : resolutionItems(numbers))
        texts << _(resolutionName(n));
    return texts;
}

QStringList spliceModeTexts(Word spliceMask)
{
    QStringList texts;
    for (const Word mode : spliceModeItems(spliceMask))
        texts << _(SpliceModeNames[size_t(mode - 1)]);
    return texts;
}
