#pragma once

// A fixed small capability record for the decoders that store into the
// session's device list: a family 1 model with sources 0..6 (list 1), all
// croppable, six with an EDID, the given window count. The device list is
// made afresh, so every input starts from the same state.

#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/session.h"
#include "tests/model/small_model.h"

#include <memory>

inline void useFuzzModel(TSession &session, Word protocol, Word windows, bool perWindowCrop)
{
    tag_KSMRange r;
    applySmallModel(r, protocol, windows, perWindowCrop);
    r.Range_LED_OutCount = 1;
    r.Range_LED_Freq = 60;
    session.CurrentModelRange = r;
    session.DeviceList = std::make_unique<Tksm>();
    session.CurrentDeviceIndex = 0;
}
