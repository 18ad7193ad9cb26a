#include "ui/shell/request_helper.h"

#include "link/prompt_service.h"
#include "model/ksm_data.h"
#include "model/link_settings.h"
#include "model/translation.h"
#include "ui/shell/shell_worker.h"

void ShowLinkBusyPrompt(TWindowHandle hdl)
{
    ShowPrompt(hdl, _("Is communication, please try again later!"), _("Prompt"),
               PromptIcon::Information, PromptButtons::Ok);
}

bool RequestHelper::send(TSendType kind, TWindowHandle hdl, const Stage &stage)
{
    // A busy link has already been reported by the arbitration.
    if (m_worker.RequestLinkAccess(m_link, hdl))
        return false;
    m_link.FSendType = kind;
    if (!stage(m_worker, m_link)) {
        ShowLinkBusyPrompt(hdl);
        return false;
    }
    return true;
}

bool RequestHelper::sendToDevice(TSendType kind, const QString &text, TWindowHandle hdl,
                                 const TKSM_Data &device, bool applyAll)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, text, hdl, type, address, applyAll);
    });
}

bool RequestHelper::sendParameterSet(TSendType kind, const QString &text, TWindowHandle hdl,
                                     const TKSM_Data &device, const TKSM_para &para,
                                     bool applyAll, Word specialSign)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, text, hdl, para, type, address, applyAll, specialSign);
    });
}
