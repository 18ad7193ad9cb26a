// The operations on the current device's images, each run through the rules
// of window_operations.h and carried out by ImageWindows::apply.

#include "ui/layout/image_windows.h"

#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/pages/custom_name_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/slot_guard.h"

// Each operation here hands run its handler name and image n. The name is used by runGuarded;
// apply uses n to choose which image's controls it updates.
bool ImageWindows::Window_Open(Word n)
{
    return run("Window_Open", n, [n](WindowOpContext &c) { return windowOpen(c, n); });
}

bool ImageWindows::Window_Close(Word n)
{
    return run("Window_Close", n, [n](WindowOpContext &c) { return windowClose(c, n); });
}

bool ImageWindows::Window_New()
{
    // The image it opens is the first closed one on the device.
    bool done = false;
    runGuarded("Window_New", [&] {
        Word image = 0;
        // A failed lookup may leave image set to anything, so it is reset to 0. With no device or
        // no closed image, the outcome is applied to image 1's controls (n 0).
        if (const TKSM_Data *device = CurrentDevice(m_shell.session());
            !device || !FindDisabledWindow(m_shell.session().CurrentModelRange, device->KSM_Para, image))
            image = 0;
        // run is nested in the guard because the lookup above may throw too. done stays false when
        // either one fails.
        done = run("Window_New", image, [](WindowOpContext &c) { return windowNew(c); });
    });
    return done;
}

bool ImageWindows::Window_Fullscreen(Word n)
{
    return run("Window_Fullscreen", n, [n](WindowOpContext &c) { return windowFullscreen(c, n); });
}

bool ImageWindows::Window_OutputStatus(Word n, bool bStatus)
{
    return run("Window_OutputStatus", n,
               [n, bStatus](WindowOpContext &c) { return windowOutputStatus(c, n, bStatus); });
}

bool ImageWindows::Window_Rotation(Word n, Word rotation)
{
    return run("Window_Rotation", n,
               [n, rotation](WindowOpContext &c) { return windowRotation(c, n, rotation); });
}

bool ImageWindows::Window_FreezeStatus(Word n, bool bStatus)
{
    return run("Window_FreezeStatus", n,
               [n, bStatus](WindowOpContext &c) { return windowFreezeStatus(c, n, bStatus); });
}

bool ImageWindows::Window_HotspareSource(Word n, Word choice)
{
    return run("Window_HotspareSource", n,
               [n, choice](WindowOpContext &c) { return windowHotspareSource(c, n, choice); });
}

// The graphic status and its text colour are device-wide. Neither takes an image, so each passes a
// fixed n that apply uses for the image controls it touches.
bool ImageWindows::Window_GraphicStatus(Word status)
{
    return run("Window_GraphicStatus", 1,
               [status](WindowOpContext &c) { return windowGraphicStatus(c, status); });
}

bool ImageWindows::Window_TextColor(Word colour)
{
    return run("Window_TextColor", 0,
               [colour](WindowOpContext &c) { return windowTextColor(c, colour); });
}

bool ImageWindows::Window_Source(Word n, Word position)
{
    return run("Window_Source", n,
               [n, position](WindowOpContext &c) { return windowSource(c, n, position); });
}

// The result is only as true as run's: the outcome must change the sets and, if it carries a
// request, have that request staged.
bool ImageWindows::Send_SelectedWindow(Word n)
{
    return run("Send_SelectedWindow", n, [n](WindowOpContext &c) { return sendSelectedWindow(c, n); });
}

void ImageWindows::Window_Name(Word n)
{
    // The outer guard covers the copy and display that follow the dialog.
    runGuarded("Window_Name", [&] {
        // The dialog makes its own requests; whatever way it ends (closed,
        // or failing), the names it may have read go into the edited set and
        // are shown.
        runGuarded("Window_Name", [&] { m_shell.ShowCustomNameDialog(NameType_Image, n); });
        if (TKSM_Data *device = CurrentDevice(m_shell.session())) {
            // Runs only with a current device; without one, the names stay where the dialog left
            // them.
            CopyCustomNames(device->KSM_FilePara, device->KSM_Para);
            m_shell.Show_CustomNames(device->KSM_FilePara, true);
        }
    });
}
