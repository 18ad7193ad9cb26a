#pragma once

// The EDID ranges the EDID and input timing tests share, as the catalogue
// gives them.

#include "model/types.h"

// The 300 MHz range of the HDMI and DVI groups: 30 Hz for widths 2561..3840
// or heights 1601..2160, 60 Hz for widths 640..2560 or heights 480..1600.
inline tag_KSMRangeEDID range300()
{
    tag_KSMRangeEDID r;
    r.EDID_Type = 0b110;
    r.EDID_W_Min = 640;
    r.EDID_W_Max = 3840;
    r.EDID_H_Min = 480;
    r.EDID_H_Max = 2160;
    r.EDID_Freq_Min = 24;
    r.EDID_Freq_Max = 60;
    r.EDID_ResoFull = 300;
    r.EDID_RangeLevel = {{3840, 2561, 2160, 1601, 30}, {2560, 640, 1600, 480, 60}};
    return r;
}

// The family-0 range of the DVI and HDMI groups: 1024..1920 x 768..1920,
// 24..60 Hz, 165 MHz, blanking 160 x 45.
inline tag_KSMRangeEDID range165()
{
    tag_KSMRangeEDID r;
    r.EDID_Type = 0b110;
    r.EDID_W_Min = 1024;
    r.EDID_W_Max = 1920;
    r.EDID_H_Min = 768;
    r.EDID_H_Max = 1920;
    r.EDID_Freq_Min = 24;
    r.EDID_Freq_Max = 60;
    r.EDID_ResoFull = 165;
    r.EDID_HTotal = 160;
    r.EDID_VTotal = 45;
    return r;
}
