#pragma once

// The model the plain rules of the mode, fast-switch, name, schedule and USB
// pages are tested on: sources 0..6 of list 1 with their names, per-window
// source, hot-spare and rotation masks, and parameter sets with the given
// number of windows.

#include "model/model_state_guard.h"

#include "model/ksm_para.h"

#include <QStringList>

class PagesTest : public ModelStateTest
{
protected:
    // A model of the family with `windows` windows; every window may show
    // and hot-spare every source, only window 1 may rotate.
    void useNamedModel(Word protocol, Word windows, bool perWindowCrop = false)
    {
        useModel(protocol, windows, perWindowCrop);
        tag_KSMRange &r = session().CurrentModelRange;
        r.Source_NameArray = {"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "VGA"};
        r.Range_Window.assign(windows, tag_KSMRangeWindow{});
        for (tag_KSMRangeWindow &w : r.Range_Window) {
            w.Win_Source = 0x7F;
            w.Win_Hotspare_Source = 0x7F;
        }
        if (windows > 0)
            r.Range_Window[0].Win_Rotation = 0x0F;
    }

    // A set with `windows` windows (all closed) and 16 user-mode and seven
    // source-name entries.
    static TKSM_para setWith(int windows)
    {
        TKSM_para p;
        p.ClearWindow_Paras();
        for (int i = 0; i < windows; ++i) {
            TKSM_para_Window w;
            w.Win_Type = 0;
            p.AddWindow_Para(w);
        }
        for (Word i = 0; i < 16; ++i)
            p.AddUserMode_Para(TKSM_Custom_Name(Word(i + 1), QString()));
        for (Word i = 0; i < 7; ++i)
            p.AddSource_Para(TKSM_Custom_Name(i, QString()));
        return p;
    }
};
