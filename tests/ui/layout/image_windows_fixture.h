#pragma once

// The image windows on a recording shell: the layout page, the source bars,
// the canvas title bar's two buttons and the part that runs the operations,
// over one current device whose two sets the test shapes. The capability
// record, the device list, demo mode and the send delay are put back
// afterwards.

#include "layout_fixture.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "ui/layout/image_windows.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// The session's device list holds one device of model type whose
// device-state and edited sets are both `set`.
inline void installCurrentDevice(TSession &session, Word type, const TKSM_para &set)
{
    session.DeviceList = std::make_unique<Tksm>();
    session.DeviceList->KSM_DatasClear();
    TKSM_Data device;
    device.KSM_Type = type;
    device.Address_No = 1;
    device.KSM_Para.Assign(set);
    device.KSM_FilePara.Assign(set);
    session.DeviceList->AddKSM_Data(device);
}

class ImageWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useModel(layoutRange(1, 4), layoutSet(4, {OpenP123, OpenP123, 0, 0}));
        page = std::make_unique<LayoutPage>(shell);
        bars = std::make_unique<SourceBars>();
        windows = std::make_unique<ImageWindows>(shell, *page, *bars, &newImage, &sendAll);
    }

    void TearDown() override
    {
        windows.reset();
        bars.reset();
        page.reset();
    }

    void useModel(const tag_KSMRange &range, const TKSM_para &set)
    {
        shell.sessionState.CurrentModelRange = range;
        installCurrentDevice(shell.sessionState, 2100, set);
    }

    TKSM_para &edited() { return shell.sessionState.DeviceList->GetKSM_Datas(0).KSM_FilePara; }
    TKSM_para &deviceSet() { return shell.sessionState.DeviceList->GetKSM_Datas(0).KSM_Para; }
    TKSM_para_Window &editedWindow(int n) { return edited().GetWindow_Paras(n); }

    template <class Control>
    Control *child(const QObject *root, const char *name) const
    {
        auto *control = root->findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    ScopedPrompts prompts;
    RecordingShell shell;
    QToolButton newImage;
    QToolButton sendAll;
    std::unique_ptr<LayoutPage> page;
    std::unique_ptr<SourceBars> bars;
    std::unique_ptr<ImageWindows> windows;
};
