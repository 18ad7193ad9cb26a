/*
 * Hands one worker message to a ResultReceiver: the status always, then, for data messages, the
 * one virtual call that matches the record's alternative.
 */
#include "ui/common/result_router.h"

void RouteResult(const tag_SendStatus &status, const TJobRecord &record, ResultReceiver &receiver)
{
    // Status comes first, so it is shown before any record handler runs.
    receiver.showStatus(status);
    if (!status.bReadData)
        return;
    // TOverloaded supplies one handler per record alternative. An empty record calls nothing, a
    // cascade version is unwrapped and passed with cascaded true, and a schedule-written marker
    // calls onScheduleWritten with no data.
    VisitRecord(record, TOverloaded{
        [](std::monostate) {},
        [&](const tag_KSMVersion &r) { receiver.onVersion(r, false); },
        [&](TCascadeVersion r) { receiver.onVersion(r.version, true); },
        [&](const tag_KSMFirmware &r) { receiver.onFirmware(r); },
        [&](const tag_KSMParameters &r) { receiver.onParameters(r); },
        [&](const tag_UserParameters &r) { receiver.onUserParameters(r); },
        [&](const tag_KSMEDIDParas &r) { receiver.onEdid(r); },
        [&](const tag_KSMCropParas &r) { receiver.onCrop(r); },
        [&](const tag_KSMSchedule &r) { receiver.onSchedule(r); },
        [&](TScheduleWritten) { receiver.onScheduleWritten(); },
        [&](const tag_KSMCustName &r) { receiver.onCustomNames(r); },
        [&](TSendResult r) { receiver.onFinalResult(r); },
        [&](const tag_Network_IPConfig &r) { receiver.onIPConfig(r); },
        [&](const tag_Net_SearchInfo &r) { receiver.onSearchInfo(r); },
        [&](const tag_ReadBackStatus &r) { receiver.onReadBackStatus(r); },
        [&](const tag_KSMUSBList &r) { receiver.onUSBList(r); },
        [&](const tag_KSM_Info &r) { receiver.onDeviceInfo(r); },
    });
}
