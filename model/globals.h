#pragma once

// Process-wide state of the windows and the session.
//
// Everything here is used on the user-interface thread only: the worker
// thread gets what it needs through the request a window builds and the
// view of the capability record and device information (model/job_view.h).
//
// The settings and folders (language and theme, the serial port and adapter
// lists, the program, settings and firmware folders, the settings document
// and the version text) are the session's (model/session.h).
//
// Not here, because they belong to the run: demo mode, the model type in
// force, the capability record in force and the demo-model list
// (model/session.h).
//
// Not here, because other modules own them: the catalogue document (model
// catalogue), the language code table (translation layer), the theme palette
// (model/theme_palette.h), the timing settings (the session,
// model/session.h), the firmware package
// record (the firmware page), the link settings object (the session core)
// and the state the link's users share across threads, the link lock, abort
// flag, frame numbering, busy flag and transfer sizes among it (link layer,
// link/link_shared.h). Nor what
// the session holds (model/session.h): the device list, the device
// information, the current device, the mismatch flag and the read-back
// request.

#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/types.h"

#include <QStringList>

#include <memory>
#include <vector>

