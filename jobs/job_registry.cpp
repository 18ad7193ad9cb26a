/*
 * Registers the worker thread's jobs in a fixed order: connecting, reading, writing, parameter
 * sets, firmware and logo/user modes. Only the firmware jobs receive markDisconnected.
 */
#include "jobs/job_registry.h"

#include "jobs/job_connect.h"
#include "jobs/job_firmware.h"
#include "jobs/job_read_params.h"
#include "jobs/job_user_modes.h"
#include "jobs/job_write_all.h"
#include "jobs/job_write_param.h"

#include <utility>

void RegisterAllJobs(TCommunicateThread &thread, std::function<void()> markDisconnected)
{
    RegisterConnectJobs(thread);
    RegisterReadJobs(thread);
    RegisterWriteJobs(thread);
    RegisterParamSetJobs(thread);
    RegisterFirmwareJobs(thread, std::move(markDisconnected));
    RegisterLogoAndUserModeJobs(thread);
}
