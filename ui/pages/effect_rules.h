#pragma once

// Rules of the picture and sound page: its eleven debounced values, the
// colour-temperature type and audio status lists, the rows each protocol
// family shows and the enable rules of its groups.

#include "ui/common/param_writes.h"

#include <array>
#include <optional>

// The eleven debounced controls, in the page's order: brightness, sharpness,
// contrast, saturation, dynamic contrast, red, green, blue, volume, treble,
// bass. Object names: RzSpinEditEx_Effect_<name>, advtrckbr_Effect_<name>,
// tmr_Effect_<name>.
extern const std::array<DebouncedParam, 11> EffectParams;

// The entry of a field, or null.
const DebouncedParam *effectParam(ParamField field);

inline constexpr FamilyNumbers ColorTempTypeNumbers{38, 10, 10};
inline constexpr FamilyNumbers AudioStatusNumbers{29, 89, 93};

// cbb_Effect_ColorTemp_TypeChange: ColorTemp_Type := item, the item sent.
// Outside demo mode a negative item does nothing. After Demo and Send the
// handler runs Init_ColorTempEnable with the list's own enabled state.
WriteOutcome colorTempTypeWrite(int item, const QString &itemText, const PageTarget &target,
                                const LinkGate &linkBusy);

// cbb_Effect_Audio_StatusChange: Audio_Status := item not 0, the item sent.
// After Demo the handler runs Init_AudioEnable(true); after Send it does not
// (the enable rules run when the job ends).
WriteOutcome audioStatusWrite(int item, const QString &itemText, const PageTarget &target,
                              const LinkGate &linkBusy);

// The audio list's item for a status: "Open" 1, "Close" 0.
inline int audioStatusItem(bool status)
{
    return status ? 1 : 0;
}

// Rows by family: 0 hides sharpness and shows treble and bass; 1 to 3 the
// reverse; any other family leaves them as they are (none).
struct EffectRows {
    bool sharpness = false;
    bool trebleBass = false;
    bool operator==(const EffectRows &) const = default;
};
std::optional<EffectRows> effectRowsFor(Word family);

// Init_ColorTempEnable: the red, green and blue controls.
bool colorTempGainsEnabled(bool flag, Word colorTempType);
// Init_AudioEnable: volume, treble and bass (the status list follows flag).
bool audioLevelsEnabled(bool flag, bool audioStatus);

// The flags the enable rules give Init_EffectEnable and Init_AudioEnable.
// usable: a device is connected and its firmware can set parameters.
struct EffectEnables {
    bool effect = false;
    bool audio = false;
    bool operator==(const EffectEnables &) const = default;
};
EffectEnables effectPageEnables(bool usable, bool demo, Word family, bool normalParaEnabled);
