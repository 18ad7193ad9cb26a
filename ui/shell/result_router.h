#pragma once

// The result router: the one place that looks at a result message's kind and
// data. The shell's WMCommunicate hands every message here; the router shows
// the status through the receiver and turns a data item into the typed call
// of its kind. No page or dialog sees the untyped data of a message.
//
// The records are the worker's and valid during the call only: a receiver
// copies what it keeps. Kinds without a record type (3, 5, above 16) and
// items without data reach onUnknownData, so a damaged message is never
// read as a record.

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
    virtual void onUnknownData(Byte /*kind*/) {}
};

void RouteResult(const tag_SendStatus &status, const TReadDataMsg *data, ResultReceiver &receiver);
