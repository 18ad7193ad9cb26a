#pragma once

// The firmware update job: checks that a firmware package and the connected
// processor fit each other, then writes every part of the package into the
// processor's flash (chips, LCD controller and font, input EDID images,
// sending cards) and the main controller last, which it then reboots.

#include "link/communicate_thread.h"

#include <functional>

// The job of SendType_KSM_UpdateFirmware. Reads the package from ctx.SendChar
// (ctx.nSendLength bytes), restores the DSP's whole area when ctx.bRestore is
// set, and asks the operator nothing but to take note of a sending-card image
// this program cannot read. Once the main controller is to be rewritten, and
// the device will restart, markDisconnected runs in the user-interface thread
// (empty: nothing runs), where the windows mark their capability record
// disconnected.
bool JobUpdateFirmware(TJobContext &ctx, const std::function<void()> &markDisconnected);

// Registers the firmware update with the worker thread.
void RegisterFirmwareJobs(TCommunicateThread &thread, std::function<void()> markDisconnected);
