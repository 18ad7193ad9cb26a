#include "ui/shell/request_helper.h"

#include "link/prompt_service.h"
#include "model/ksm_data.h"
#include "model/link_settings.h"
#include "model/translation.h"
#include "ui/pages/param_writes.h"
#include "ui/shell/shell_worker.h"

void ShowLinkBusyPrompt(TWindowHandle hdl)
{
    ShowPrompt(hdl, _("Is communication, please try again later!"), _("Prompt"),
               PromptIcon::Information, PromptButtons::Ok);
}

bool RequestHelper::send(TSendType kind, TWindowHandle hdl, const Stage &stage)
{
    // A busy link has already been reported by the arbitration.
    if (linkBusy(hdl))
        return false;
    return this->stage(kind, hdl, stage);
}

bool RequestHelper::linkBusy(TWindowHandle hdl)
{
    return m_worker.RequestLinkAccess(m_link, hdl);
}

bool RequestHelper::stage(TSendType kind, TWindowHandle hdl, const Stage &stage)
{
    m_link.FSendType = kind;
    // The worker holds one request at a time: a request made while another
    // is staged or runs (a delay timer firing during another write's wait
    // for the link) is refused here and told like a busy link.
    if (!stage(m_worker, m_link)) {
        ShowLinkBusyPrompt(hdl);
        return false;
    }
    return true;
}

bool RequestHelper::stagePageRequest(const PageRequest &r, TWindowHandle hdl, const TKSM_Data &device,
                                     bool applyAll)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    const TKSM_para &paras = device.KSM_FilePara;
    return stage(r.sendType, hdl, [&](ShellWorker &w, TCommunication &link) {
        switch (r.payload) {
        case RequestPayload::Param:
            return w.SendCommand(link, r.text, hdl, r.number, r.value, type, address, applyAll,
                                 r.specialSign);
        case RequestPayload::Ordinal:
            return w.SendCommand(link, r.text, hdl, r.number, type, address, applyAll);
        case RequestPayload::ParaSet:
            return w.SendCommand(link, r.text, hdl, paras, type, address, applyAll);
        case RequestPayload::ParaSetSigned:
            return w.SendCommand(link, r.text, hdl, paras, type, address, applyAll, r.specialSign);
        case RequestPayload::Device:
            return w.SendCommand(link, r.text, hdl, type, address, applyAll);
        case RequestPayload::FileBytes:
            return w.SendCommand(link, r.text, hdl, r.bytes, std::uint32_t(r.bytes.size()), type,
                                 address, r.restore, applyAll);
        }
        return false;
    });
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
