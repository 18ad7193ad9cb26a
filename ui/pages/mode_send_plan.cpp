/*
 * Builds the request that a SendPlan describes, starting from a device request and filling the
 * fields its form needs, and builds the single-parameter write plan used by the fixed modes.
 * parameterDialogRefresh decides, from a send type and the kind of data returned, how a parameter
 * dialog reacts.
 */
#include "ui/pages/mode_send_plan.h"

#include "model/format_text.h"
#include "model/ksm_data.h"
#include "model/translation.h"

TJobRequest jobRequest(const SendPlan &plan, TWindowHandle hdl, const TKSM_Data &device, bool applyAll)
{
    // The request starts as a device request; SendForm::Device leaves it so.
    TJobRequest r = RequestForDevice(RequestForm::Device, plan.status, hdl, device, applyAll);
    // The set is read only by the two para-set forms: DeviceState takes KSM_Para, and any other
    // source takes the edited KSM_FilePara.
    const TKSM_para &set = plan.para == ParaSource::DeviceState ? device.KSM_Para : device.KSM_FilePara;
    switch (plan.form) {
    case SendForm::Device:
        break;
    // Ordinal carries only the address; OneParameter also carries the value and the sign.
    case SendForm::Ordinal:
        r.form = RequestForm::Param;
        r.nksm_addr = plan.ordinal;
        break;
    case SendForm::OneParameter:
        r.form = RequestForm::ParamValueSign;
        r.nksm_addr = plan.ordinal;
        r.nksm_data = plan.value;
        r.nSpecialSign = plan.sign;
        break;
    // Mode-value requests carry no address, only the value and the sign.
    case SendForm::ValueSign:
        r.form = RequestForm::ModeValue;
        r.nksm_data = plan.value;
        r.nSpecialSign = plan.sign;
        break;
    case SendForm::ParaSet:
        r.form = RequestForm::ParaSet;
        r.ZRA_Paras = CopyParaSet(set);
        break;
    case SendForm::ParaSetSign:
        r.form = RequestForm::ParaSetSign;
        r.ZRA_Paras = CopyParaSet(set);
        r.nSpecialSign = plan.sign;
        break;
    case SendForm::TaskList:
        r.form = RequestForm::TaskList;
        r.KSM_TaskList = CopyTaskList(device.KSM_TaskList);
        break;
    }
    return r;
}

SendPlan writePlan(Byte number, Word value, Word sign, const TJobText &status)
{
    SendPlan plan;
    // Every plan built here is a one-parameter write: the number goes into the ordinal field that
    // jobRequest sends as the address.
    plan.kind = SendType_KSM_WriteComPara;
    plan.form = SendForm::OneParameter;
    plan.ordinal = number;
    plan.value = value;
    plan.sign = sign;
    plan.status = status;
    return plan;
}

DialogRefresh parameterDialogRefresh(TSendType sendType, bool hasData, Byte dataKind)
{
    // Without data there is never a refresh, whatever the send type.
    if (!hasData)
        return DialogRefresh::None;
    // Only these type and kind pairs lead to a refresh; read-back alone also enables. Every other
    // pair gives None.
    if ((sendType == SendType_KSM_ReadParas || sendType == SendType_KSM_WriteComPara)
        && dataKind == 11)
        return DialogRefresh::Show;
    if (sendType == SendType_KSM_ReadBack && dataKind == 14)
        return DialogRefresh::ShowAndEnable;
    return DialogRefresh::None;
}
