#pragma once

// The device the pages show, read through one checked accessor: the
// session's DeviceList may be missing (before start-up, after shut-down) and
// CurrentDeviceIndex may point past it (a list rebuilt by a search or an
// import). Every window reads the current device here and copes with null
// instead of indexing the list itself. Plain rules, no widgets.

#include "model/types.h"

struct TSession;
class TKSM_Data;

// The device at CurrentDeviceIndex, or null when there is none.
TKSM_Data *CurrentDevice(TSession &session);

// Its DeviceInfoList entry, or null when the list has no entry at the index.
const tag_KSM_Info *CurrentDeviceInfo(const TSession &session);

// The DeviceInfoList entry of the device at index, when the entry belongs to
// it: the device list has the device and both carry the same cascade
// address. Null otherwise (the report of another device is never used).
tag_KSM_Info *DeviceInfoOf(TSession &session, Word index);
