#pragma once

// TSession: the state of one run of the program that the windows share.
//
// One object, made by the session core (ui/shell/session_core.h) when the
// main window is made and freed with it; the pages and dialogs reach it
// through MainShell::session(), the core's start-up and results directly,
// and the model's routines get the parts they read or write as parameters.
// Tests make their own.
//
// Used on the user-interface thread only: the worker thread gets what it
// needs through the request a window builds and the view of the capability
// record and device information (model/job_view.h), copied when the request
// is made.
//
// The members keep the names the program's documents give them.

#include "model/types.h"

#include <memory>
#include <vector>

class Tksm;

struct TSession {
    // Made and freed in model/session.cpp, where the device list's class is
    // complete; this header only declares it.
    TSession();
    ~TSession();

    // Holds back the one-off read-backs that windows start by timer (the USB
    // file list's first read). Nothing sets it yet; the timers test it so
    // that a future pause of background traffic reaches them too.
    bool ReadBackHold = false;

    // Devices.
    // The device list; created by the settings reader, freed at shut-down.
    std::unique_ptr<Tksm> DeviceList;
    // The device the pages show, in DeviceList and DeviceInfoList.
    int CurrentDeviceIndex = 0;
    // The background read-back the main window's timer sends.
    tag_ReadBackStatus ReadBackStatus;
    // Per-device information, parallel to DeviceList.
    std::vector<tag_KSM_Info> DeviceInfoList;
    // A reply named an address that no device of the list has.
    bool DeviceMismatch = false;
};
