#pragma once

// Rules of the main window's frame: what a close request does while a job
// runs, how high the user-mode button panel is, and where the window first
// opens. Plain rules, no widgets.

#include "model/types.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

struct tag_KSM_Info;

// A close request: accepted, refused with the "close again after the
// communication" notice (firmware update, write of all parameters), put off
// until the running job's final result, or - during the background
// read-back, which ends without a final result - accepted once the read-back
// was stopped.
enum class CloseDecision { Close, Refuse, Defer, StopReadBack };

CloseDecision closeDecision(bool communicating, TSendType runningJob);

// A desktop's logout that asks the program first (X session management) is
// refused as the window's close is, and while a write of the device's flash
// runs: the desktop then tells the operator that the program is busy. It goes
// on otherwise.
bool logoutRefused(bool communicating, TSendType runningJob, bool flashWriteRunning);

// What a close that a signal asked for tells while it waits for the write of
// the device's flash of part (a message id: "DSP1", "LOGO") that the running
// job has begun (the program ends once the write is done), in the interface
// language.
QString endAfterFlashWriteText(const char *part);
// The same when the display went away (nothing was sent yet: two signals a
// second or more apart end the program at once).
QString displayGoneFlashWriteText(const char *part);

// The height of the user-mode button panel: the button height times the
// device's user-mode count when its entry reports one (above 0), else times
// 8; the product taken as a 16-bit value. info may be null (no entry for the
// current device). The panel is as high as its rows, not stretched to the
// scroll box around it: the scroll box's height depends on whether the page
// was ever laid out, and the page looks the same either way (after a switch
// of language as at a start).
int userModePanelHeight(int buttonHeight, const tag_KSM_Info *info);

// Where the main window first opens on a screen whose free area (without
// task bars and docks) is available, all in device-independent pixels: the
// designed size, made smaller where the area with the desktop's frame around
// the window (frame) would not hold it, but never below the window's
// minimum; centred in the area, its frame kept inside where it fits.
QRect firstWindowGeometry(QSize designed, QSize minimum, const QRect &available, const QMargins &frame);
