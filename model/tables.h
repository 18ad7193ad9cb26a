#pragma once

// Constant tables: names shown by the windows (English; they are also the
// translation keys), source tables, the mode table and window colours.
// They are filled before main() and never change at run time.

#include "model/types.h"

#include <array>
#include <vector>

// LCD menu languages of the device, by TKSM_para::Language and by the bits of
// tag_KSM_Info::LCD_LanType. Each is written in its own language and shown
// untranslated.
extern const std::array<QString, 4> LcdLanguageNames;

// One colour per image window 1 to 4 (0x00BBGGRR).
inline constexpr std::array<TColor, 4> WindowAreaColors = {0xB87B2D, 0x2087F0, 0x1CA91A, 0xC459AA};

// By splice type - 1.
extern const std::array<QString, 4> SpliceModeNames;
// By task repeat kind.
extern const std::array<QString, 4> ScheduleRepeatNames;
// By task mode.
extern const std::array<QString, 3> ScheduleTaskKinds;
// Refresh rates offered for the LED screen.
inline constexpr std::array<int, 2> FrequencyChoices = {60, 50};
// By output-resolution number - 1; number 1 is the custom resolution.
extern const std::array<QString, 16> ResolutionNames;
// By colour-temperature type.
extern const std::array<QString, 4> ColorTempNames;

// The source tables; the model's Source_List chooses one and a source id
// indexes it.
extern const std::vector<tag_SourceType> SourceTypes0;
extern const std::vector<tag_SourceType> SourceTypes1;
extern const std::vector<tag_SourceType> SourceTypes2;
extern const std::vector<tag_SourceType> SourceTypes3;

// The source table for a Source_List value, or nullptr for a value that names
// no table (the catalogue is outside input).
const std::vector<tag_SourceType> *sourceTypeTable(int sourceList);

// The name of an output-resolution number 1 to 16; an empty text for any
// other number, which has no name.
QString resolutionName(int number);

// User modes, the current mode and the fixed modes. Device mode numbers 13 to
// 15 belong to no row.
extern const std::vector<tag_ModeType> ModeTypes;
