#pragma once

// Shared set-up of the list and decoder tests: a capability record and a
// device list of their own, with the process-wide ones put back afterwards.

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model_state_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class DecoderFixture : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        session().CurrentModelRange.KSM_Protocol = 1;
        session().CurrentModelRange.Source_Array = {0, 1, 2, 3, 4, 5, 6};
        session().CurrentModelRange.Range_WinCount = 1;
        session().CurrentModelRange.Range_LED_OutCount = 1;
        session().CurrentModelRange.Range_LED_Freq = 60;
    }

    TKSM_Data &device(int index = 0) { return session().DeviceList->GetKSM_Datas(index); }

    // A set with the given number of windows, each with one crop entry per
    // listed source id, and one EDID entry per listed source id.
    static TKSM_para makeSet(int windows, const std::vector<Word> &cropSources,
                             const std::vector<Word> &edidSources)
    {
        TKSM_para p;
        p.ClearWindow_Paras();
        for (int w = 0; w < windows; ++w) {
            TKSM_para_Window &win = p.AddWindow_Para(TKSM_para_Window());
            for (Word s : cropSources) {
                TKSM_para_Crop crop;
                crop.Source_ID = s;
                crop.Crop_X = Word(10 * (w + 1) + s);
                win.AddCrop_Para(crop);
            }
        }
        for (Word s : edidSources) {
            TKSM_para_EDID edid;
            edid.Source_ID = s;
            p.AddEDID_Para(edid);
        }
        return p;
    }
};
