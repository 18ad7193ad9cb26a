#pragma once

// A fixed small capability record for the decoders that store into the
// device list: a family 1 model with sources 0..6 (list 1), all croppable,
// six with an EDID, the given window count. The device list is made afresh,
// so every input starts from the same state.

#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"

#include <memory>

inline void useFuzzModel(Word protocol, Word windows, bool perWindowCrop)
{
    tag_KSMRange r;
    r.KSM_Protocol = protocol;
    r.Source_List = 1;
    r.Source_Array = {0, 1, 2, 3, 4, 5, 6};
    r.Source_ArrayCount = 7;
    r.Range_Cut_Source = 0x7F;
    r.Range_EDID_Source = 0x3F;
    r.Range_WinCount = windows;
    r.Range_WinCropEnable = perWindowCrop;
    r.Range_LED_OutCount = 1;
    r.Range_LED_Freq = 60;
    CurrentModelRange = r;
    DeviceList = std::make_unique<Tksm>();
    CurrentDeviceIndex = 0;
}
