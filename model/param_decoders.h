#pragma once

// Storing the parameter replies of a device (parameters, one user mode, EDID
// timings, crop rectangles) into the device state `KSM_Para` of a device of
// the session's device list, and working out the splicing state from the
// outputs. They read the session's capability record, and the parameter
// decoder stores in it whether the USB list is to be read; the splicing
// state works on the record it is given.
//
// Each decoder applies the reply to a working copy and stores the copy only
// at the end. A reply whose pair or record count disagrees with the entries
// it carries is refused as a whole and changes nothing.

#include "model/types.h"

struct TSession;
struct tag_KSMRange;
class TKSM_para;

// fresh: start from a set newly shaped to the model (the connect job's reply)
// instead of a copy of the device state.
void DecodeParameters(TSession &session, const tag_KSMParameters &reply, Byte deviceIndex, bool fresh);

// True when the mode's parameters were stored.
bool DecodeUserParameters(TSession &session, const tag_UserParameters &reply, Byte deviceIndex);

void DecodeEdidParas(TSession &session, const tag_KSMEDIDParas &reply, Byte deviceIndex);
void DecodeCropParas(TSession &session, const tag_KSMCropParas &reply, Byte deviceIndex);

// Sets `Splic_Status` (0 even, 1 regular, 2 free), and where the rules say so
// `DeviceMode`, `LED_W` and `LED_H`, from the four output rectangles.
void DeriveSplicStatus(const tag_KSMRange &range, TKSM_para &para);

// Appends one (number, value) pair and counts it.
void AddParam(Word number, Word value, tag_KSMParameters &record);
