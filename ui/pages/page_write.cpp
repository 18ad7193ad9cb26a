#include "ui/pages/page_write.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/request_helper.h"

std::optional<PageTarget> currentPageTarget(MainShell &shell)
{
    TKSM_Data *device = CurrentDevice(shell.session());
    if (!device)
        return std::nullopt;
    return PageTarget{device->KSM_FilePara, device->KSM_Para, shell.session().CurrentModelRange.KSM_Protocol,
                      shell.session().DemoMode};
}

LinkGate shellLinkGate(MainShell &shell)
{
    return [&shell] { return shell.requests().linkBusy(shell.hdl()); };
}

bool stageWrite(MainShell &shell, const WriteOutcome &out)
{
    if (out.action != WriteAction::Send)
        return false;
    TKSM_Data *device = CurrentDevice(shell.session());
    // The device list is only rebuilt while the worker holds no request, and
    // the rule ran just now on this device; a missing one sends nothing.
    if (!device)
        return false;
    if (shell.requests().stagePageRequest(out.request, shell.hdl(), *device, shell.state().m_ApplyAll))
        return true;
    if (out.stored)
        undoStoredField(device->KSM_FilePara, *out.stored);
    return false;
}

// The helper's call for a page's request, kept beside the pages that make
// them: the request builds itself (param_writes.h).
bool RequestHelper::stagePageRequest(const PageRequest &request, TWindowHandle hdl, const TKSM_Data &device,
                                     bool applyAll)
{
    return stageGranted(request.sendType, hdl, jobRequest(request, hdl, device, applyAll));
}
