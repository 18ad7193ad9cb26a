/*
 * Carries out each window's device request through the same steps. send asks the worker for the
 * link and then calls stageGranted, which sets the link's job kind and runs the staging callback.
 * The named calls each wrap one SendCommand overload in that callback, capturing the device's
 * model type and cascade address. stagePageRequest and sendWindowRequest go straight to
 * stageGranted without asking for the link, so their callers must already hold it. A refused stage
 * ends in the same busy notice as a busy link.
 */
#include "ui/shell/request_helper.h"

#include "link/prompt_service.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/ksm_para.h"
#include "model/translation.h"
#include "ui/layout/window_requests.h"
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
    // Reached only once the link was had; the stage then decides the answer.
    return stageGranted(kind, hdl, stage);
}

bool RequestHelper::linkBusy(TWindowHandle hdl)
{
    // True means the link was not granted; the worker's arbitration has shown its own notice, so
    // send shows nothing more.
    return m_worker.RequestLinkAccess(m_link, hdl);
}

bool RequestHelper::stageGranted(TSendType kind, TWindowHandle hdl, const Stage &stage)
{
    // Set before the stage runs, so the request is staged on a link that already carries its job
    // kind.
    m_link.FSendType = kind;
    // A false stage means the worker already held a request; the operator gets the same notice as
    // for a busy link, and the caller gets false.
    if (!stage(m_worker, m_link)) {
        ShowLinkBusyPrompt(hdl);
        return false;
    }
    return true;
}

bool RequestHelper::stagePageRequest(const PageRequest &r, TWindowHandle hdl, const TKSM_Data &device,
                                     bool applyAll)
{
    // Read before staging and captured by reference; the stage runs inside stageGranted, before
    // this call returns, so they still refer to the device.
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    // The edited file set, used by both parameter-set payloads below.
    const TKSM_para &paras = device.KSM_FilePara;
    return stageGranted(r.sendType, hdl, [&](ShellWorker &w, TCommunication &link) {
        // The payload picks the SendCommand overload: Ordinal passes only r.number, Param adds
        // r.value and r.specialSign, Device passes neither.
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
            // The byte count is the vector's size narrowed to 32 bits; r.restore goes with it.
            return w.SendCommand(link, r.text, hdl, r.bytes, std::uint32_t(r.bytes.size()), type,
                                 address, r.restore, applyAll);
        }
        // A payload without a case stages nothing and counts as a refusal, so the busy notice is
        // shown.
        return false;
    });
}

// Through send, so the link is asked for before anything is staged.
bool RequestHelper::sendToDevice(TSendType kind, const QString &text, TWindowHandle hdl,
                                 const TKSM_Data &device, bool applyAll)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, text, hdl, type, address, applyAll);
    });
}

// Same as the signed overload below without a sign, so the whole set is written.
bool RequestHelper::sendParaSet(TSendType kind, const QString &text, TWindowHandle hdl,
                                const TKSM_Data &device, const TKSM_para &para, bool applyAll)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, text, hdl, para, type, address, applyAll);
    });
}

// The sign selects the groups of the set the job writes.
bool RequestHelper::sendParaSet(TSendType kind, const QString &text, TWindowHandle hdl,
                                const TKSM_Data &device, const TKSM_para &para, bool applyAll,
                                Word sign)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, text, hdl, para, type, address, applyAll, sign);
    });
}

// Only one numbered parameter and its value go out, not a set.
bool RequestHelper::sendParamValue(TSendType kind, const QString &text, TWindowHandle hdl,
                                   const TKSM_Data &device, Byte number, Word value,
                                   bool applyAll, Word sign)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    return send(kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, text, hdl, number, value, type, address, applyAll, sign);
    });
}

bool RequestHelper::sendWindowRequest(const WindowRequest &request, TWindowHandle hdl,
                                      const TKSM_Data &device, bool applyAll)
{
    const Word type = device.KSM_Type;
    const Byte address = device.Address_No;
    // wholeSet chooses between the set form and the one-parameter form; both stage without asking
    // for the link.
    if (request.wholeSet()) {
        // A whole-set request without a set returns false before staging, and no notice is shown.
        if (!request.set)
            return false;
        return stageGranted(request.kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
            return worker.SendCommand(link, request.text, hdl, *request.set, type, address,
                                      applyAll, request.sign);
        });
    }
    // The one-parameter form: request.parameter and request.value, with the same sign.
    return stageGranted(request.kind, hdl, [&](ShellWorker &worker, TCommunication &link) {
        return worker.SendCommand(link, request.text, hdl, request.parameter, request.value, type,
                                  address, applyAll, request.sign);
    });
}
