#pragma once

// Finding a device by cascade address, shaping a parameter set to the current
// model, and the per-source crop, EDID and input-signal entries of a set.
//
// Crop and EDID entries are keyed by source id (an index into the model's
// source table). Window indexes count from 0 (window 1 is index 0). Lookups
// report absence by returning false and then change nothing, outputs
// included.

#include "model/types.h"

struct TSession;
struct tag_KSMRange;

class TKSM_Data;
class TKSM_para;
class TKSM_para_Window;

// The first device of the session's DeviceList whose Address_No is the
// address: true and its index. None: false and index 0. An empty (or absent)
// list first gets a new default device, so that index 0 is valid afterwards.
bool FindOrAddDevice(TSession &session, Word address, int &index);

// Rebuilds the windows, crop entries, custom-name entries and EDID entries of
// the set for a model: the session's record, or the record given (a job's
// copy of it). The user modes are those of the current device
// (ActiveUserModeCount): the session's in the user-interface thread, the
// job's view in a job.
void ShapeParaToModel(const TSession &session, TKSM_para &para);
void ShapeParaToModel(const tag_KSMRange &range, TKSM_para &para);

// A new device of the list: type, address, the device-state set shaped to the
// model in force and the edited set a copy of it.
void InitDeviceData(const TSession &session, Word type, Word address, TKSM_Data &device);

// The window names (for the windows both sets have) and copies of the source
// and user-mode name lists go from source to destination.
void CopyCustomNames(TKSM_para &destination, const TKSM_para &source);

// The crop rectangle of a source in a window; without per-window crop it is
// always window 1's. range is the record in force, or a job's copy of it.
bool GetCropEntry(const tag_KSMRange &range, const TKSM_para &para, int windowIndex, Word sourceId, Word &W,
                  Word &H, Word &X, Word &Y);
// Writes the values that differ; changed tells whether any did.
bool SetCropEntry(const tag_KSMRange &range, TKSM_para &para, int windowIndex, Word sourceId, Word W, Word H,
                  Word X, Word Y, bool &changed);

bool GetEdidEntry(const TKSM_para &para, Word sourceId, Word &W, Word &H, Word &rate);
bool SetEdidEntry(TKSM_para &para, Word sourceId, Word W, Word H, Word rate);

// Positions of the first entry of a source id.
bool FindEdidIndex(const TKSM_para &para, Word sourceId, int &index);
bool FindCropIndex(const TKSM_para_Window &window, Word sourceId, int &index);

// The first window showing the source: window 1 always counts, the others
// only when switched on.
bool FindWindowBySource(const tag_KSMRange &range, const TKSM_para &para, Word sourceId, int &index);
bool HasWindowForSource(const tag_KSMRange &range, const TKSM_para &para, Word sourceId);

// The signal of the first switched-on window (window 1 included in that test)
// that shows the source.
bool GetSourceSignal(const tag_KSMRange &range, const TKSM_para &para, Word sourceId, Word &W, Word &H,
                     Word &rate);
