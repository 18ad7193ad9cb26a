/*
 * Dispatches one result message to a receiver. The status always goes first; only when a message
 * came, its status says data was read and the record pointer is set, is the pointer cast to the
 * record type of its kind and passed on as a typed call. Kinds 0 and 1 share onVersion and differ
 * only in its flag.
 */
#include "ui/shell/result_router.h"

void RouteResult(const tag_SendStatus &status, const TReadDataMsg *data, ResultReceiver &receiver)
{
    receiver.showStatus(status);
    // A missing message or a status without bReadData ends after the status; onUnknownData is not
    // called then.
    if (!data || !status.bReadData)
        return;
    // A read with a null record is reported as an unknown kind instead of being dereferenced.
    if (!data->data) {
        receiver.onUnknownData(data->kind);
        return;
    }
    const void *p = data->data;
    // Each case trusts that kind and record type match, as the worker wrote them; the cast does
    // not check.
    switch (data->kind) {
    case ReadData_Version:
        receiver.onVersion(*static_cast<const tag_KSMVersion *>(p), false);
        break;
    case ReadData_CascadeVersion:
        receiver.onVersion(*static_cast<const tag_KSMVersion *>(p), true);
        break;
    case ReadData_Firmware:
        receiver.onFirmware(*static_cast<const tag_KSMFirmware *>(p));
        break;
    case ReadData_Parameters:
        receiver.onParameters(*static_cast<const tag_KSMParameters *>(p));
        break;
    case ReadData_UserParameters:
        receiver.onUserParameters(*static_cast<const tag_UserParameters *>(p));
        break;
    case ReadData_EDID:
        receiver.onEdid(*static_cast<const tag_KSMEDIDParas *>(p));
        break;
    case ReadData_Crop:
        receiver.onCrop(*static_cast<const tag_KSMCropParas *>(p));
        break;
    case ReadData_Schedule:
        receiver.onSchedule(*static_cast<const tag_KSMSchedule *>(p));
        break;
    case ReadData_CustName:
        receiver.onCustomNames(*static_cast<const tag_KSMCustName *>(p));
        break;
    case ReadData_SendResult:
        receiver.onFinalResult(*static_cast<const TSendResult *>(p));
        break;
    case ReadData_IPConfig:
        receiver.onIPConfig(*static_cast<const tag_Network_IPConfig *>(p));
        break;
    case ReadData_SearchInfo:
        receiver.onSearchInfo(*static_cast<const tag_Net_SearchInfo *>(p));
        break;
    case ReadData_ReadBackStatus:
        receiver.onReadBackStatus(*static_cast<const tag_ReadBackStatus *>(p));
        break;
    case ReadData_USBList:
        receiver.onUSBList(*static_cast<const tag_KSMUSBList *>(p));
        break;
    case ReadData_DeviceInfo:
        receiver.onDeviceInfo(*static_cast<const tag_KSM_Info *>(p));
        break;
    // Kinds without a case, such as 3 and 5, reach onUnknownData.
    default:
        receiver.onUnknownData(data->kind);
        break;
    }
}
