// The request helper's call for the request descriptions of the mode page,
// the fast-switch, custom-name and schedule dialogs and the USB controls.

#include "ui/shell/request_helper.h"

#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "ui/pages/mode_send_plan.h"
#include "ui/shell/shell_worker.h"

// Stages a SendPlan for a device: the plan gives the job kind, the status text, the SendCommand
// form and the parameter set to carry. Results go to resultWindow; the link arbitration and the
// busy notice use promptOwner.
bool RequestHelper::sendPlan(const SendPlan &plan, TKSM_Data &device, bool applyAll,
                             TWindowHandle resultWindow, TWindowHandle promptOwner,
                             const std::function<void()> &edit)
{
    // edit runs inside the stage, only after the link was granted, so a busy link leaves the
    // device unedited; a worker that then refuses the stage finds it already edited.
    return send(plan.kind, promptOwner, [&](ShellWorker &w, TCommunication &link) {
        if (edit)
            edit();
        // Read after the edit and after the wait for the link: the worker
        // copies what it needs while staging.
        const Word type = device.KSM_Type;
        const Byte address = device.Address_No;
        // DeviceState picks KSM_Para; any other source picks the edited file set KSM_FilePara.
        const TKSM_para &set =
            plan.para == ParaSource::DeviceState ? device.KSM_Para : device.KSM_FilePara;
        const QString &text = plan.status;
        switch (plan.form) {
        case SendForm::Device:
            return w.SendCommand(link, text, resultWindow, type, address, applyAll);
        case SendForm::Ordinal:
            // The plan's ordinal, value and sign are narrowed to Byte and Word for the call.
            return w.SendCommand(link, text, resultWindow, Byte(plan.ordinal), type, address,
                                 applyAll);
        case SendForm::OneParameter:
            return w.SendCommand(link, text, resultWindow, Byte(plan.ordinal), Word(plan.value),
                                 type, address, applyAll, Word(plan.sign));
        case SendForm::ValueSign:
            return w.SendCommand(link, text, resultWindow, Word(plan.value), type, address, applyAll,
                                 Word(plan.sign));
        case SendForm::ParaSet:
            return w.SendCommand(link, text, resultWindow, set, type, address, applyAll);
        case SendForm::ParaSetSign:
            return w.SendCommand(link, text, resultWindow, set, type, address, applyAll,
                                 Word(plan.sign));
        case SendForm::TaskList:
            // Carries the device's task list rather than a parameter set; the plan's set choice is
            // unused here.
            return w.SendCommand(link, text, resultWindow, device.KSM_TaskList, type, address,
                                 applyAll);
        }
        return false;
    });
}

// A read-back is arbitrated at ptLow with ArbitrateLink rather than RequestLinkAccess, and shows
// no busy notice of its own.
bool RequestHelper::sendReadBack(const tag_ReadBackStatus &status, TWindowHandle resultWindow,
                                 TWindowHandle arbiter)
{
    // A true answer means the link was not had; the job kind is then left as it was.
    if (m_worker.ArbitrateLink(m_link, arbiter, ptLow))
        return false;
    m_link.FSendType = SendType_KSM_ReadBack;
    // This form takes no status text, model type or address, only the status record and the result
    // window.
    return m_worker.SendCommand(m_link, resultWindow, status);
}
