#pragma once

// Parameter byte lists for sending a parameter set to a device. A list is a
// run of 3-byte entries: the parameter number's low byte, then the value's
// low and high byte. Family 0 devices take no lists; the builders leave the
// list alone for them.

#include "model/types.h"

class TKSM_para;

// Bytes of one entry.
inline constexpr int ParamEntrySize = 3;

// Number and value of the entry that family 3 lists carry between window 4's
// crop switch and its crop entries, whose numbers only fit as their low byte.
inline constexpr Word Window4CropMarkerNumber = 0xFE;
inline constexpr Word Window4CropMarkerValue = 1;

// Appends the entry of one number of the family 1-2 numbering when the number
// is sent and the set has what it stands for; otherwise leaves the list.
void GetParamList(Word number, const TKSM_para &para, TAnsiCharArray &list);

// The same for the family 3 numbering.
void GetParamListP3(Word number, const TKSM_para &para, TAnsiCharArray &list);

// Replaces the list by every parameter the current model supports, in the
// order the devices expect.
void BuildAllParams(const TKSM_para &para, TAnsiCharArray &list);

// Replaces the list by the parameters of the groups selected in mask: those
// that differ between newPara and oldPara (compare true) or all of them, with
// newPara's values. Each entry is also added to record, with its whole number.
void BuildChangedParams(const TKSM_para &newPara, const TKSM_para &oldPara, Word mask,
                        bool compare, TAnsiCharArray &list, tag_KSMParameters &record);
