#pragma once

// Device records as earlier versions of the program wrote them. Each older
// form is recognised by one member, its sign, and read instead of or in
// addition to the current form; the writer never produces them, so a file
// read in an older layout is stored in the current one at the next save.

#include "model/json_values.h"
#include "model/ksm_data.h"

#include <QDateTime>

#include <optional>

// Flat window members "Win1_Type" to "Win4_Source_Freq" (sign "Win1_Type").
// Fills windows 1 to 4; window 1 takes CutSwitch, the others 0, and all four
// lose their custom names. Gives false, reading nothing, without the sign.
bool readFlatWindows(const JsonMembers &Object, Word CutSwitch, TKSM_para &Para);

// Crop entries of window 1 from the flat members (sign "HDMI1_Cut_W") or else
// from a device-level "Crop_Paras" array. Gives false when neither is there.
bool readOlderCrops(const JsonMembers &Object, TKSM_para &Para);

// Flat EDID members (sign "HDMI1_EDID_W"). Gives false, reading nothing,
// without the sign.
bool readFlatEdids(const JsonMembers &Object, TKSM_para &Para);

// Root array "KSM_TaskLists": element k holds the task list of device k.
bool ProjectReadTaskLists(const TJson *Array, Tksm &List);

// The oldest device layout, known by its missing "KSM_Type", which only the
// import reads. An element matches Device when both its "Address_No" and its
// "ksmtype" are those of the device.
bool oldestLayoutMatches(const TJson &Element, const TKSM_Data &Device);
void readOldestLayout(const JsonMembers &Element, TKSM_para &Para);
