#pragma once

// What the page-rule tests share: the current device's two parameter copies,
// a link check that counts its calls and answers busy on demand, and the
// model state put back after each test.

#include "model/ksm_para.h"
#include "model/model_state_guard.h"
#include "ui/common/param_writes.h"

class PageRulesTest : public ModelStateTest
{
protected:
    TKSM_para edited;
    TKSM_para device;
    bool busy = false;
    int gateCalls = 0;

    LinkGate gate()
    {
        return [this] {
            ++gateCalls;
            return busy;
        };
    }

    PageTarget target(Word family, bool demo = false) { return PageTarget{edited, device, family, demo}; }

    // Windows 1..n on both copies, every one switched on for families 1-3.
    void addWindows(int n)
    {
        for (TKSM_para *p : {&edited, &device}) {
            p->ClearWindow_Paras();
            for (int i = 0; i < n; ++i) {
                TKSM_para_Window w;
                w.Win_Type = 0x0800;
                w.Win_Source = static_cast<Word>(i);
                p->AddWindow_Para(w);
            }
        }
    }
};
