#pragma once

// The result router: a window's WMCommunicate hands every message here; the
// router shows the status through the receiver and turns the message's record
// (a TJobRecord, link/job_message.h) into the receiver's call for its type, by
// VisitRecord, so a receiver implements only the calls it cares about. The
// connection assembler visits the same records itself.
//
// The records are the worker's and valid during the call only: a receiver
// copies what it keeps. A message without bReadData is a status message; its
// record is not looked at.

#include "link/result_sink.h"
#include "model/types.h"

class ResultReceiver
{
public:
    virtual ~ResultReceiver() = default;

    // Every message, before its data: status text, percent, progress.
    virtual void showStatus(const tag_SendStatus &status) = 0;

    // Kind 0 (cascaded false) and kind 1 (cascaded true).
    virtual void onVersion(const tag_KSMVersion &, bool /*cascaded*/) {}
    virtual void onFirmware(const tag_KSMFirmware &) {}             // 2
    virtual void onParameters(const tag_KSMParameters &) {}         // 4
    virtual void onUserParameters(const tag_UserParameters &) {}    // 6
    virtual void onEdid(const tag_KSMEDIDParas &) {}                // 7
    virtual void onCrop(const tag_KSMCropParas &) {}                // 8
    virtual void onSchedule(const tag_KSMSchedule &) {}             // 9
    virtual void onCustomNames(const tag_KSMCustName &) {}          // 10
    virtual void onFinalResult(TSendResult) {}                      // 11
    virtual void onIPConfig(const tag_Network_IPConfig &) {}        // 12
    virtual void onSearchInfo(const tag_Net_SearchInfo &) {}        // 13
    virtual void onReadBackStatus(const tag_ReadBackStatus &) {}    // 14
    virtual void onUSBList(const tag_KSMUSBList &) {}               // 15
    virtual void onDeviceInfo(const tag_KSM_Info &) {}              // 16
    virtual void onScheduleWritten() {}                             // 9, no record
};

void RouteResult(const tag_SendStatus &status, const TJobRecord &record, ResultReceiver &receiver);
