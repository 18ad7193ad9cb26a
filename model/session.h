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

#include "model/model_range.h"
#include "model/types.h"

#include <vector>

struct TSession {
    // Holds back the one-off read-backs that windows start by timer (the USB
    // file list's first read). Nothing sets it yet; the timers test it so
    // that a future pause of background traffic reaches them too.
    bool ReadBackHold = false;

    // The capability record in force: the record of the current model
    // (model/model_range.h), and the models offered for demo mode, in
    // catalogue order (LoadDemoModels, model/model_ops.h).
    tag_KSMRange CurrentModelRange;
    std::vector<tag_KSMName> DemoModels;
};
