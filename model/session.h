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

#include "model/timing.h"

struct TSession {
    // Holds back the one-off read-backs that windows start by timer (the USB
    // file list's first read). Nothing sets it yet; the timers test it so
    // that a future pause of background traffic reaches them too.
    bool ReadBackHold = false;

    // Timings, theme and link settings. The timing settings in force: the
    // worker thread reads them while a job runs, through the shared state of
    // the session's links (link/link_shared.h, handed in by the session
    // core), so they are atomic, the one part of the session read off the
    // user-interface thread. The first theme switch of the session gives
    // them their defaults and sets TimingDefaultsSet (model/timing.h,
    // model/theme_palette.h). The link settings object is a link-layer
    // object and the session core's own (ui/shell/session_core.h).
    TTimingSettings Timing;
    bool TimingDefaultsSet = false;
};
