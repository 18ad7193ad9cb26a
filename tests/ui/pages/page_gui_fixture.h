#pragma once

// What the function page widget tests share: one current device on a
// recording shell, prompts answered from a table, the model state put back
// afterwards, and either a small model of a family or a model of the
// embedded catalogue (for the pages as an operator sees them).

#include "model/model_state_guard.h"

#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "ui/support/operator_input.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <functional>

// Catalogue models of the three numberings.
inline constexpr Word Family0Model = 21586; // two images, VGA and CV inputs
inline constexpr Word Family1Model = 23890; // crop per image
inline constexpr Word Family3Model = 26194; // four images

class PageGuiTest : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        session().DeviceList = std::make_unique<Tksm>();
        session().DeviceList->AddKSM_Data(std::make_unique<TKSM_Data>());
        current().KSM_Type = 1000;
        current().Address_No = 2;
    }

    void TearDown() override
    {
        if (m_catalogue)
            ReleaseModelCatalogue();
        ModelStateTest::TearDown();
    }

    TKSM_Data &current() { return session().DeviceList->GetKSM_Datas(0); }
    TKSM_para &edited() { return current().KSM_FilePara; }
    TKSM_para &device() { return current().KSM_Para; }

    // A small model of the family (sources 0..6) with `windows` images, and
    // both copies holding that many images, each on and showing source i.
    void useSmallModel(Word family, Word windows, bool perWindowCrop = false)
    {
        useModel(family, windows, perWindowCrop);
        session().CurrentModelRange.Source_NameArray = {"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "VGA"};
        session().CurrentModelRange.Source_ImageArray = {0, 0, 1, 1, 2, 2, 3};
        for (TKSM_para *p : {&edited(), &device()}) {
            p->ClearWindow_Paras();
            for (Word i = 0; i < windows; ++i) {
                TKSM_para_Window w;
                w.Win_Type = family == 0 ? 1 : 0x0800;
                w.Win_Source = i;
                p->AddWindow_Para(w);
            }
        }
    }

    // A model of the embedded catalogue, as demo mode loads it, with the
    // device shaped to it and its source lists built.
    void useCatalogueModel(Word type)
    {
        if (!m_catalogue) {
            InstallModelCatalogue(LoadModelCatalogue());
            m_catalogue = true;
        }
        shell.sessionState.SelectedModelType = type;
        const bool demo = shell.sessionState.DemoMode;
        LoadModelRange(shell.sessionState, type, 255, true);
        shell.sessionState.DemoMode = demo; // the test decides
        tag_KSMRange &r = session().CurrentModelRange;
        BuildSourceList(session().CurrentModelRange, r.Source_ImageArray, r.Source_NameArray, r.Source_ArrayCount,
                        r.Range_EDID_Source);
        InitDeviceData(session(), type, 1, current());
    }

    static bool waitFor(const std::function<bool()> &done) { return waitForEvents(done); }

    RecordingShell shell;
    // The pages and dialogs read the recording shell's session.
    TSession &session() override { return shell.sessionState; }
    ScopedPrompts prompts;

private:
    bool m_catalogue = false;
};
