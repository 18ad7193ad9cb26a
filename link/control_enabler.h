#pragma once

// What the worker thread asks of the windows around a job: their enable
// state, the main window's read-back request and timer, and the session whose
// state a job gets a copy of. The shell implements it and fans each call out
// to the windows that are open; the worker calls it in the user-interface
// thread and waits.
//
// The windows' Init_Enablechange arguments for each call:
//   main window, fast-switch, schedule, USB and custom-name dialogs:
//     disable (false, true); device (true, Setup_Enable); link (false, true)
//   main window language and demo tool buttons: disabled; enabled; enabled
//   connection and IP configuration dialogs: (false); (true); (true)
//   USB list panel: (false, 0, true); (true, FUSB_Disk of the current
//     device's device-state parameters, Setup_Enable); (false, 0, true)

#include "model/types.h"

struct TSession;

class ControlEnabler
{
public:
    virtual ~ControlEnabler() = default;
    // Before a job (not the background read-back).
    virtual void DisableAllControls() = 0;
    // After a job that left a device connected.
    virtual void EnableDeviceControls() = 0;
    // After a link failure, a wrong device, or a network configuration job.
    virtual void EnableLinkControls() = 0;
    // A write made an older background read-back pointless: the read-back
    // request becomes rest, and the main window's read-back timer stops with
    // its interval set to 1000 ms.
    virtual void ResetReadBackTimer(const tag_ReadBackStatus &rest) = 0;
    // The session a staged job's view is copied from (model/job_view.h);
    // null: none, the job gets the record of no model.
    virtual const TSession *JobSession() const = 0;
};
