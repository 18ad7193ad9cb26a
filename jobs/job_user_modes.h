#pragma once

// User modes: stored copies of a processor's picture, window and output
// settings. Protocol family 0 keeps each in a flash slot that the computer
// fills, erases and has loaded through registers 8, 4 and 7; families 1 to 3
// keep them themselves and are commanded through the two user-mode words.
// Before a stored mode is overwritten or cleared the operator is asked, from
// the worker, through the prompt service.

#include "link/communicate_thread.h"

// Family 0 mode numbers travel in four bits of a register: slots 1 to 15.
inline constexpr Byte ModeNumberMask = 0x0F;

// Family 0: saves the request's parameter set (ZRA_Paras) into user mode
// nSpecialSign.
bool JobSaveMode(TJobContext &ctx);
// Family 0: erases user mode nksm_addr.
bool JobClearmode(TJobContext &ctx);
// Family 0: has the processor load user mode nksm_addr and reads the
// parameters back.
bool JobSetupmode(TJobContext &ctx);
// Families 1 to 3: switches to (nSpecialSign 0), saves into (1) or clears (2)
// the mode of index nksm_data.
bool JobModepara(TJobContext &ctx);

// Sets the jobs of the boot logo and of the user modes on the worker thread.
void RegisterLogoAndUserModeJobs(TCommunicateThread &thread);
