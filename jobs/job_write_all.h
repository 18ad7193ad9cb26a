#pragma once

// The whole parameter-set write (job kind SendType_KSM_SetupParas): brings a
// processor in line with an edited parameter set. It reads the device's
// parameters, compares them group by group with the edited set and sends
// only what differs. Protocol family 0 writes value by value
// (job_write_all_p0.h); families 1 to 3 send lists or blocks
// (job_write_all_p123.h).
//
// The groups are chosen by the request's nSpecialSign (0xFFFF: all; 0:
// read and report only). At the end the window is handed the device's
// parameters (data kind 4), or, after a bulk write the device still applies,
// the changed values and a background read-back request (data kind 14).

#include "jobs/job_write_all_p0.h"
#include "jobs/param_set_run.h"
#include "link/communicate_thread.h"

#include <cstdint>

// Progress total of a run for a model of the given family; N is the idle
// poll count. Family 0 adds the budget of each selected group 3 to 14.
std::uint32_t SetupParasStepTotal(int protocol, bool winCropEnable, int winCount, Word nSpecialSign, int N);

// The job routine of SendType_KSM_SetupParas.
bool JobSetupParas(TJobContext &ctx);

// Registers the job kinds of the whole-set write.
void RegisterParamSetJobs(TCommunicateThread &thread);
