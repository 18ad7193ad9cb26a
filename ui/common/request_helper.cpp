/*
 * Carries out the request steps on one shared worker and link. Both send overloads run linkBusy
 * and, once the link is granted, stageGranted, which stamps the job kind on the link and runs the
 * stage; a stage answering false brings the busy notice. The named calls build their TJobRequest
 * through RequestForDevice with their form, then fill in their own fields; the set forms copy the
 * parameter set inside the stage. sendReadBack takes its own path: ArbitrateLink at low priority,
 * and no notice.
 */
#include "ui/common/request_helper.h"

#include "link/prompt_service.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/ksm_para.h"
#include "model/translation.h"
#include "ui/common/shell_worker.h"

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
    return stageGranted(kind, hdl, stage);
}

bool RequestHelper::send(TSendType kind, TWindowHandle hdl, TJobRequest request)
{
    if (linkBusy(hdl))
        return false;
    return stageGranted(kind, hdl, std::move(request));
}

bool RequestHelper::linkBusy(TWindowHandle hdl)
{
    // True means busy. The arbitration has already told the operator, so callers only return.
    return m_worker.RequestLinkAccess(m_link, hdl);
}

bool RequestHelper::stageGranted(TSendType kind, TWindowHandle hdl, const Stage &stage)
{
    // The kind is written onto the shared link before the stage runs, so the SendCommand inside
    // the stage gets a link that already names this job.
    m_link.FSendType = kind;
    if (!stage(m_worker, m_link)) {
        ShowLinkBusyPrompt(hdl);
        return false;
    }
    return true;
}

bool RequestHelper::stageGranted(TSendType kind, TWindowHandle hdl, TJobRequest request)
{
    // The lambda captures request by reference and runs inside this call, so it moves the request
    // into SendCommand while the parameter is still alive.
    return stageGranted(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, std::move(request));
    });
}

bool RequestHelper::sendToDevice(TSendType kind, const TJobText &text, TWindowHandle hdl,
                                 const TKSM_Data &device, bool applyAll)
{
    return send(kind, hdl, RequestForDevice(RequestForm::Device, text, hdl, device, applyAll));
}

bool RequestHelper::sendParaSet(TSendType kind, const TJobText &text, TWindowHandle hdl,
                                const TKSM_Data &device, const TKSM_para &para, bool applyAll)
{
    return sendWithSet(kind, hdl, RequestForDevice(RequestForm::ParaSet, text, hdl, device, applyAll), para);
}

bool RequestHelper::sendParaSet(TSendType kind, const TJobText &text, TWindowHandle hdl,
                                const TKSM_Data &device, const TKSM_para &para, bool applyAll,
                                Word sign)
{
    TJobRequest request = RequestForDevice(RequestForm::ParaSetSign, text, hdl, device, applyAll);
    request.nSpecialSign = sign;
    return sendWithSet(kind, hdl, std::move(request), para);
}

bool RequestHelper::sendWithSet(TSendType kind, TWindowHandle hdl, TJobRequest request, const TKSM_para &para)
{
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        // The set as it stands once the link is granted.
        request.ZRA_Paras = CopyParaSet(para);
        return worker.SendCommand(link, std::move(request));
    });
}

bool RequestHelper::sendParamValue(TSendType kind, const TJobText &text, TWindowHandle hdl,
                                   const TKSM_Data &device, Byte number, Word value,
                                   bool applyAll, Word sign)
{
    TJobRequest request = RequestForDevice(RequestForm::ParamValueSign, text, hdl, device, applyAll);
    // The parameter number travels in nksm_addr and its value in nksm_data.
    request.nksm_addr = number;
    request.nksm_data = value;
    request.nSpecialSign = sign;
    return send(kind, hdl, std::move(request));
}

bool RequestHelper::sendReadBack(const tag_ReadBackStatus &status, TWindowHandle resultWindow,
                                 TWindowHandle arbiter)
{
    // A true answer means the link was refused. Nothing is shown and the link's job kind is left
    // as it was.
    if (m_worker.ArbitrateLink(m_link, arbiter, ptLow))
        return false;
    m_link.FSendType = SendType_KSM_ReadBack;
    // This stages without stageGranted, so a worker that refuses answers false with no busy
    // notice.
    return m_worker.SendCommand(
        m_link, {.form = RequestForm::ReadBack, .hdl = resultWindow, .ReadBackStatus = status});
}
