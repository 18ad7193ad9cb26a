// The request helper's call for the request descriptions of the mode page,
// the fast-switch, custom-name and schedule dialogs and the USB controls. It
// lives beside SendPlan, which turns itself into the request.

#include "ui/common/request_helper.h"

#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "ui/pages/mode_send_plan.h"
#include "ui/common/shell_worker.h"

bool RequestHelper::sendPlan(const SendPlan &plan, TKSM_Data &device, bool applyAll,
                             TWindowHandle resultWindow, TWindowHandle promptOwner,
                             const std::function<void()> &edit)
{
    return send(plan.kind, promptOwner, [&](ShellWorker &w, TCommunication &link) {
        if (edit)
            edit();
        // Built after the edit and after the wait for the link: the copies
        // carry both.
        return w.SendCommand(link, jobRequest(plan, resultWindow, device, applyAll));
    });
}
