#pragma once

// The small model the decoder and list tests (and the fuzz targets) work on:
// sources 0..6 of list 1, every one croppable, the first six taking an EDID,
// and the given protocol family and window count.

#include "model/model_range.h"

inline void applySmallModel(tag_KSMRange &r, Word protocol, Word windows, bool perWindowCrop)
{
    r.KSM_Protocol = protocol;
    r.Source_List = 1;
    r.Source_Array = {0, 1, 2, 3, 4, 5, 6};
    r.Source_ArrayCount = 7;
    r.Range_Cut_Source = 0x7F;
    r.Range_EDID_Source = 0x3F;
    r.Range_WinCount = windows;
    r.Range_WinCropEnable = perWindowCrop;
}
