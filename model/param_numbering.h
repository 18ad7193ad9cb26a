#pragma once

// Storing numbered parameters that a device reports into a parameter set, and
// the field access both directions share.
//
// Every routine changes the set in place and never fails: a number no table
// knows, a window or entry the set lacks, or a source the model cannot crop
// or give an EDID changes nothing. They read the capability record given (the
// record in force, or a job's copy of it) and nothing else, and reach only
// the windows and entries already in the set.

#include "model/param_number_map.h"
#include "model/types.h"

struct tag_KSMRange;

class TKSM_para;
class TKSM_para_Window;

// One pair of a parameter reply, in the numbering of family 1-2, 0 or 3.
void SetParamByNumber(const tag_KSMRange &range, Word number, Word value, TKSM_para &para);
void SetParamByNumberP0(const tag_KSMRange &range, Word number, Word value, TKSM_para &para);
void SetParamByNumberP3(const tag_KSMRange &range, Word number, Word value, TKSM_para &para);

// One pair in the numbering of the model's protocol family
// (range.KSM_Protocol); an unknown family changes nothing.
void SetParamByProtocol(const tag_KSMRange &range, Word number, Word value, TKSM_para &para);

// One pair of an EDID reply: 4 + 3 x source id + (W, H, rate).
void SetEdidParamByNumber(const tag_KSMRange &range, Word number, Word value, TKSM_para &para);

// One record of a crop reply; crop replies always address window 1.
void SetCropFromReply(const tag_KSMRange &range, tag_KSMCropPara crop, TKSM_para &para);

// The value a number carries to the device under the send column of its
// family: booleans as 1 or 0, the family-3 hot-spare offset, the low byte of
// the family-3 mode, the USB word without bits 13 to 15, and 1 for command
// numbers. False when the number is not sent in that family, or when its
// window, crop entry (FindCropIndex) or EDID entry (FindEdidIndex) is not in
// the set. The model's masks and per-window crop flag are not consulted:
// deciding which numbers to send is the list builders' business.
bool GetParamSendValue(ParamFamily family, Word number, const TKSM_para &para, Word &value);

// Plain access to a scalar field by its number-map name. Booleans read as 1
// or 0 and are written as "not 0"; VGA_X and VGA_Y are their bit pattern.
Word ReadParamField(const TKSM_para &para, ParamField field);
void WriteParamField(TKSM_para &para, ParamField field, Word value);

// One of the eleven numbered Word fields of a window (WindowParamColumn).
Word ReadWindowParam(const TKSM_para_Window &window, unsigned column);
void WriteWindowParam(TKSM_para_Window &window, unsigned column, Word value);
