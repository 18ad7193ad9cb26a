// The launchers of the function dialogs of the ribbon: the custom names of
// the signal sources (a source button's menu) and of the images, fast
// switching and the task schedule. Each dialog exists only while it is shown
// (modal_launch.h); the dialog does its device work itself, and the launcher
// shows on the main window what the dialog may have changed.

#include "ui/shell/main_window.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/common/current_device.h"
#include "ui/common/modal_launch.h"
#include "ui/common/page_placement.h"
#include "ui/shell/ribbon.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void TFKSM_Main::connectLaunchers()
{
    const struct {
        const char *button;
        void (TFKSM_Main::*handler)();
        const char *name;
    } buttons[] = {
        {"rztb_Custom_Name", &TFKSM_Main::rztb_Custom_NameClick, "rztb_Custom_NameClick"},
        {"rztb_Switch_Fast", &TFKSM_Main::rztb_Switch_FastClick, "rztb_Switch_FastClick"},
        {"rztb_Schedule_Task", &TFKSM_Main::rztb_Schedule_TaskClick, "rztb_Schedule_TaskClick"},
    };
    for (const auto &b : buttons) {
        if (auto *button = namedControl<QToolButton>(m_ribbon, b.button))
            connect(button, &QToolButton::clicked, this, guarded(b.name, this, b.handler));
    }
    if (QAction *item = m_ribbon->sources().sourceNameItem())
        connect(item, &QAction::triggered, this,
                guarded("mni_Source_NameClick", this, &TFKSM_Main::mni_Source_NameClick));
}

void TFKSM_Main::createStartupCustomName()
{
    if (!FKSM_CustomName)
        FKSM_CustomName = new TFKSM_CustomName(*this, this);
}

void TFKSM_Main::launchCustomNames(Word nameType, Word nameId)
{
    RunCustomNameDialog(*this, FKSM_CustomName, nameType, nameId, this, [this] {
        // Names typed but not set up are dropped: the edited set takes the
        // device's names, and the hints show them.
        if (TKSM_Data *device = CurrentDevice(session())) {
            CopyCustomNames(device->KSM_FilePara, device->KSM_Para);
            Show_CustomNames(device->KSM_FilePara, true);
        }
    });
}

void TFKSM_Main::mni_Source_NameClick()
{
    // The position of the source button that was right-clicked last.
    launchCustomNames(NameType_Source, m_ribbon->sources().sourceNamePosition());
}

void TFKSM_Main::rztb_Custom_NameClick()
{
    launchCustomNames(NameType_Image, 0);
}

void TFKSM_Main::rztb_Switch_FastClick()
{
    LaunchModalDialog(
        "rztb_Switch_FastClick", FKSM_TAKE, [this] { return new TFKSM_TAKE(*this, this); },
        [this](TFKSM_TAKE &dialog) {
            HandOverShellState(dialog, *this, this);
            dialog.m_Win2_Source = m_state.m_Win2_Source;
        },
        [this] {
            // The dialog is freed after every use: image 2's own source,
            // saved while fast switching is on, stays with the main window.
            if (FKSM_TAKE)
                m_state.m_Win2_Source = FKSM_TAKE->m_Win2_Source;
            if (TKSM_Data *device = CurrentDevice(session())) {
                const TKSM_para blank;
                Show_Paras(device->KSM_Para, blank, false);
            }
            if (session().DemoMode)
                Init_Enablechange(true, true);
        });
}

void TFKSM_Main::rztb_Schedule_TaskClick()
{
    LaunchModalDialog(
        "rztb_Schedule_TaskClick", FKSM_Schedule, [this] { return new TFKSM_Schedule(*this, this); },
        [this](TFKSM_Schedule &dialog) { HandOverShellState(dialog, *this, this); }, [] {});
}
