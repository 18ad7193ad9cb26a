#pragma once

// Parameter sets for the display tests: `count` windows with the given
// window words (missing: closed), each 640 x 480 with a 1920 x 1080 input
// at 60 Hz, on a 1920 x 1080 screen.

#include "model/ksm_para.h"

#include <initializer_list>
#include <vector>

inline TKSM_para setOf(int count, std::initializer_list<Word> types = {})
{
    TKSM_para p;
    p.ClearWindow_Paras();
    const std::vector<Word> t(types);
    for (int i = 0; i < count; ++i) {
        TKSM_para_Window w;
        w.Win_Type = i < int(t.size()) ? t[std::size_t(i)] : Word(0);
        w.Win_W = 640;
        w.Win_H = 480;
        w.Win_Source_W = 1920;
        w.Win_Source_H = 1080;
        w.Win_Source_Freq = 60;
        p.AddWindow_Para(w);
    }
    p.LED_W = 1920;
    p.LED_H = 1080;
    return p;
}
