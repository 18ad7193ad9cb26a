#pragma once

// Result messages from the worker thread to the windows.
//
// A window that asks for device work implements ResultSink and passes its
// handle with the request. Every progress message, record and final result of
// the job is delivered to it as WM_COMMUNICATE, in the user-interface thread,
// while the worker waits: the records behind the pointers live on the job's
// stack and stay valid and unchanged until the handler returns. Handlers copy
// what they keep.
//
// Handles are small numbers, never reused during a run; 0 names no window. A
// message for a window that has gone in the meantime is dropped, so a dialog
// may close while a job for it still runs.

#include "model/types.h"

#include <cstdint>

using TWindowHandle = std::uint32_t;

constexpr std::uint32_t WM_USER = 0x0400;
constexpr std::uint32_t WM_COMMUNICATE = WM_USER + 100; // 1124

// What a result message's wParam points to when a job hands data back.
struct TReadDataMsg {
    Byte kind = 0;              // 0 to 16, see the producers in the jobs
    const void *data = nullptr; // the record of that kind; kind 11: one TSendResult
};

// Data kinds of TReadDataMsg.
enum TReadDataKind : Byte {
    ReadData_Version = 0,          // tag_KSMVersion, cascade address 1
    ReadData_CascadeVersion = 1,   // tag_KSMVersion, a further cascaded device
    ReadData_Firmware = 2,         // tag_KSMFirmware
    ReadData_Parameters = 4,       // tag_KSMParameters
    ReadData_UserParameters = 6,   // tag_UserParameters
    ReadData_EDID = 7,             // tag_KSMEDIDParas
    ReadData_Crop = 8,             // tag_KSMCropParas
    ReadData_Schedule = 9,         // tag_KSMSchedule
    ReadData_CustName = 10,        // tag_KSMCustName
    ReadData_SendResult = 11,      // TSendResult, the job's final result
    ReadData_IPConfig = 12,        // tag_Network_IPConfig
    ReadData_SearchInfo = 13,      // tag_Net_SearchInfo
    ReadData_ReadBackStatus = 14,  // tag_ReadBackStatus
    ReadData_USBList = 15,         // tag_KSMUSBList
    ReadData_DeviceInfo = 16,      // tag_KSM_Info
};

class ResultSink
{
public:
    ResultSink();
    virtual ~ResultSink();
    ResultSink(const ResultSink &) = delete;
    ResultSink &operator=(const ResultSink &) = delete;

    // The handle to pass with a request.
    TWindowHandle hdl() const { return m_hdl; }

    // Handler of WM_COMMUNICATE, in the user-interface thread. data is null
    // for a status or progress message; otherwise status.bReadData is set.
    virtual void WMCommunicate(const tag_SendStatus &status, const TReadDataMsg *data) = 0;

    // The live sink of a handle, or null. Only meaningful in the thread that
    // owns the sinks (the user-interface thread).
    static ResultSink *find(TWindowHandle hdl);

private:
    TWindowHandle m_hdl;
};

// Sends a message synchronously to the window of hdl and returns the window's
// answer (0; the handlers answer nothing). Sends nothing and returns 0 when hdl
// is 0 or names no live window, or when msg is not a message a sink handles.
int NotifyWindow(TWindowHandle hdl, std::uint32_t msg, const TReadDataMsg *wParam,
                 const tag_SendStatus *lParam);

// Sets the percentage of done of total (rounded, half up) and sends a status
// message. Does nothing when show is false. total is never 0 at the callers;
// a 0 total gives 100 %.
void ReportProgress(bool show, std::uint32_t done, std::uint32_t total, TWindowHandle hdl,
                    tag_SendStatus &status);
