#pragma once

// Reading the versions of a processor's MCU and of every chip its model has
// (sending cards, DSPs, FPGAs) and its bar code, for the firmware page. The
// page gets them in one record; a chip that does not answer is marked failed
// in it and does not stop the others.

#include "link/communicate_thread.h"

// The job of SendType_KSM_ReadVersion. True when the MCU answered as the
// requested model and reports the setup right, even when a chip failed.
bool JobReadVersion(TJobContext &ctx);
