/*
 * Holds the picture and sound page's table of eleven debounced parameters and the small rules
 * built on it. effectParam looks a field up in that table and returns a pointer into it; the table
 * is a namespace-scope constant, so the pointer stays valid for the program's life. The two list
 * writes fill a FieldWrite and hand it to writeField together with the page target and the link
 * gate. The row, gain, audio and page enable rules depend only on their arguments, so no call
 * order is needed.
 */
#include "ui/pages/effect_rules.h"

#include "jobs/write_job_support.h"
#include "model/ksm_para.h"
#include "model/translation.h"

using F = ParamField;
using R = tag_KSMRange;

// Each entry holds the name, the field, three protocol numbers starting with family 0's, the
// translatable message, pointers to the range's max and min members, and two flags. Sharpness has
// NoNumber for family 0, and family 0 is also the family whose rows hide sharpness.
const std::array<DebouncedParam, 11> EffectParams = {{
    {"Bright", F::Brightness, {5, 6, 6}, N_("Modify the brightness of the %s"),
     &R::Range_Bright_Max, &R::Range_Bright_Min, true, true},
    {"Sharpness", F::Sharpness, {NoNumber, 15, 14}, N_("Modify the sharpness of the %s"),
     &R::Range_Sharpness_Max, &R::Range_Sharpness_Min, true, true},
    {"Contrast", F::Contrast, {6, 7, 7}, N_("Modify the contrast of the %s"),
     &R::Range_Contrast_Max, &R::Range_Contrast_Min, true, false},
    {"Saturation", F::Saturation, {7, 8, 8}, N_("Modify the saturation of the %s"),
     &R::Range_Saturation_Max, &R::Range_Saturation_Min, true, false},
    {"Dycontrast", F::Dycontrast, {8, 9, 9}, N_("Modify the dynamic contrast of the %s"),
     &R::Range_DyContrast_Max, &R::Range_DyContrast_Min, false, false},
    {"ColorTemp_R", F::ColorTemp_R, {35, 11, 11}, N_("Modify the color temperature (Red) of the %s"),
     &R::Range_ColorTemp_R_Max, &R::Range_ColorTemp_R_Min, true, true},
    // Family 0 numbers green 37 and blue 36.
    {"ColorTemp_G", F::ColorTemp_G, {37, 12, 12}, N_("Modify the color temperature (Green) of the %s"),
     &R::Range_ColorTemp_G_Max, &R::Range_ColorTemp_G_Min, true, false},
    {"ColorTemp_B", F::ColorTemp_B, {36, 13, 13}, N_("Modify the color temperature (Blue) of the %s"),
     &R::Range_ColorTemp_B_Max, &R::Range_ColorTemp_B_Min, true, false},
    {"Audio_Volume", F::Audio_Volume, {30, 90, 94}, N_("Modify the volume of the %s"),
     &R::Range_Audio_Volume_Max, &R::Range_Audio_Volume_Min, true, true},
    {"Audio_Volume_H", F::Audio_Volume_H, {31, 91, 95}, N_("Modify the treble of the %s"),
     &R::Range_Audio_Volume_H_Max, &R::Range_Audio_Volume_H_Min, true, false},
    {"Audio_Volume_L", F::Audio_Volume_L, {32, 92, 96}, N_("Modify the bass of the %s"),
     &R::Range_Audio_Volume_L_Max, &R::Range_Audio_Volume_L_Min, true, false},
}};

// Linear search over the eleven entries. Fields outside the table, such as ColorTemp_Type or
// Audio_Status, give null.
const DebouncedParam *effectParam(ParamField field)
{
    for (const DebouncedParam &p : EffectParams)
        if (p.field == field)
            return &p;
    return nullptr;
}

WriteOutcome colorTempTypeWrite(int item, const QString &itemText, const PageTarget &target,
                                const LinkGate &linkBusy)
{
    // A negative item means the list has no selection. Outside demo mode this returns the default
    // outcome with nothing written; in demo mode it goes on and stores 0.
    if (!target.demo && item < 0)
        return {};
    FieldWrite write;
    write.numbers = ColorTempTypeNumbers;
    write.field = F::ColorTemp_Type;
    write.stored = static_cast<Word>(item < 0 ? 0 : item);
    write.text = DeviceText(N_("Set the color temperature type of the %s to ")) + itemText;
    return writeField(target, write, linkBusy);
}

WriteOutcome audioStatusWrite(int item, const QString &itemText, const PageTarget &target,
                              const LinkGate &linkBusy)
{
    FieldWrite write;
    write.numbers = AudioStatusNumbers;
    write.field = F::Audio_Status;
    // stored holds only whether the item is nonzero, while sent carries the item itself. For
    // example, item 1 stores 1 and sends 1, and item 0 stores and sends 0.
    write.stored = item != 0 ? 1 : 0;
    write.sent = static_cast<Word>(item < 0 ? 0 : item);
    write.text = itemText + DeviceText(N_(" the audio of the %s"));
    return writeField(target, write, linkBusy);
}

std::optional<EffectRows> effectRowsFor(Word family)
{
    // Families 1 to 3 share one layout. For any other family the result is empty, so the caller
    // leaves the rows as they are.
    switch (family) {
    case 0: return EffectRows{false, true};
    case 1:
    case 2:
    case 3: return EffectRows{true, false};
    default: return std::nullopt;
    }
}

bool colorTempGainsEnabled(bool flag, Word colorTempType)
{
    // Any colour-temperature type other than 0 turns the red, green and blue gains off, even when
    // flag is set.
    return flag && colorTempType == 0;
}

bool audioLevelsEnabled(bool flag, bool audioStatus)
{
    return flag && audioStatus;
}

EffectEnables effectPageEnables(bool usable, bool demo, Word family, bool normalParaEnabled)
{
    // Without a usable device and outside demo mode, both groups are off. Family 0 ignores
    // normalParaEnabled; for the other families only the effect group follows it, while audio
    // stays on.
    if (!usable && !demo)
        return {false, false};
    if (family == 0)
        return {true, true};
    return {normalParaEnabled, true};
}
