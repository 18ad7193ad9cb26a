#pragma once

// A small model and parameter sets for the image-window rules: four images
// of 120..3840 x 68..2160, seven sources, every source, hot spare and
// rotation offered, unless a test narrows them.

#include "model/ksm_para.h"
#include "model/model_range.h"

#include <QStringList>

inline constexpr Word OpenP123 = 0x0800; // open bit of the window word, families 1 to 3

inline tag_KSMRange layoutRange(Word family, Word images = 4)
{
    tag_KSMRange r;
    r.KSM_Protocol = family;
    r.Range_WinCount = images;
    r.Splic_WinCount = images;
    r.Range_LED_W_Min = 64;
    r.Range_LED_W_Max = 3840;
    r.Range_LED_H_Min = 64;
    r.Range_LED_H_Max = 2160;
    r.Range_Cut_W_Min = 120;
    r.Range_Cut_W_Max = 1920;
    r.Range_Cut_H_Min = 68;
    r.Range_Cut_H_Max = 1080;
    r.Range_TestPattern = 8;
    r.Source_Array = {0, 1, 2, 3, 4, 5, 6};
    r.Source_NameArray = {"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "USB"};
    r.Source_ArrayCount = 7;
    for (Word i = 0; i < images; ++i) {
        tag_KSMRangeWindow w;
        w.Win_W_Min = 120;
        w.Win_W_Max = 3840;
        w.Win_H_Min = 68;
        w.Win_H_Max = 2160;
        w.Win_X_Max = 3720;
        w.Win_Y_Max = 2092;
        w.Win_Source = 0x7F;
        w.Win_Hotspare_Source = 0x7F;
        w.Win_Rotation = 0x0F;
        r.Range_Window.push_back(w);
    }
    return r;
}

// A set of `count` windows; window i gets type types[i] (missing: closed),
// geometry 400 x 300 at (100 i, 50 i).
inline TKSM_para layoutSet(int count, std::initializer_list<Word> types = {})
{
    TKSM_para p;
    p.ClearWindow_Paras();
    p.LED_W = 1920;
    p.LED_H = 1080;
    const std::vector<Word> t(types);
    for (int i = 0; i < count; ++i) {
        TKSM_para_Window w;
        w.Win_Type = i < static_cast<int>(t.size()) ? t[i] : Word(0);
        w.Win_W = 400;
        w.Win_H = 300;
        w.Win_X = static_cast<Word>(100 * i);
        w.Win_Y = static_cast<Word>(50 * i);
        w.Win_Source = static_cast<Word>(i);
        p.AddWindow_Para(w);
    }
    return p;
}
