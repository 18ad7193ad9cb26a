// The canvas's reports: a press (select), the end of a drag (change) and a
// popup command, turned into changes of the current device's images.

#include "ui/layout/image_windows.h"

#include "link/prompt_service.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/translation.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/window_area_events.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/slot_guard.h"

#include <QTimer>

// Turns the canvas's three reports into changes of the current device's images. Each handler runs
// its body through runGuarded under its own name, asks a decision helper (areaSelectAction,
// areaChange, areaCommand) what the report means, and carries out the answer on the page and the
// shell. Only WMAreaChange reads the current device. It applies its outcome in a fixed order: the
// prompt first, then the geometry fields, the send timer, the redraws, the selection and the final
// refresh.
void ImageWindows::WMAreaSelect(int id, int button)
{
    runGuarded("WMAreaSelect", [&] {
        const AreaSelectAction action = areaSelectAction(id, button);
        // A left press holds a waiting send back while the operator drags.
        if (action.stopTimer)
            m_page.tmr_WindowSend->stop();
        if (action.select)
            m_shell.Select_CurrentWindow(*action.select, true);
    });
}

void ImageWindows::WMAreaChange(int status, const TAreaChangeInfo &info)
{
    runGuarded("WMAreaChange", [&] {
        // Status 1 leaves the device alone. Only the waiting send may restart, as the helper
        // decides from the demo mode and the current send tag.
        if (status == 1) {
            if (areaUnchangedResumesTimer(m_shell.session().DemoMode, windowSendTag()))
                startWindowSend();
            return;
        }
        // Any status other than 0 or 1 is ignored.
        if (status != 0)
            return;
        TKSM_Data *device = CurrentDevice(m_shell.session());
        // With no current device there is nothing to edit, so the change is dropped.
        if (!device)
            return;
        WindowOpContext ctx = context(*device);
        const AreaChangeOutcome out =
            areaChange(ctx, {info.id, info.X, info.Y, info.W, info.H}, windowSendTag());
        if (!out.message.isEmpty())
            ShowPrompt(m_shell.hdl(), out.message, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        // The geometry fields and every redrawn area are taken from the device's file parameters,
        // read after areaChange has run.
        const TKSM_para &edited = device->KSM_FilePara;
        if (out.geometry)
            m_page.writeGeometryEdits(edited, *out.geometry);
        if (out.startTimer) {
            // The tag is stored before the timer starts, so the send that follows uses the tag
            // this outcome chose.
            setWindowSendTag(out.timerTag);
            startWindowSend();
        }
        for (Word i : out.redraw)
            m_shell.Draw_WindowArea(edited, i);
        if (out.select)
            m_shell.Select_CurrentWindow(*out.select, true);
        if (out.refreshAfterChange)
            m_shell.Refresh_AfterChange();
    });
}

void ImageWindows::WMAreaCommand(int tag, int winId)
{
    runGuarded("WMAreaCommand", [&] {
        const AreaCommand command = areaCommand(tag, winId);
        switch (command.kind) {
        case AreaCommand::Ignore:
            return;
        case AreaCommand::TestPattern:
            m_shell.SendSet_Testpattern(command.window, command.value);
            return;
        case AreaCommand::Name:
            Window_Name(command.window);
            return;
        case AreaCommand::New:
            Window_New();
            return;
        default:
            // Every other kind works on a window through run, which supplies the context. The
            // command is captured by value.
            run("WMAreaCommand", command.window,
                [command](WindowOpContext &c) { return runAreaCommand(c, command); });
            return;
        }
    });
}
