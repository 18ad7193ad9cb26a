#include "jobs/job_registry.h"

#include "jobs/job_connect.h"
#include "jobs/job_firmware.h"
#include "jobs/job_read_params.h"
#include "jobs/job_user_modes.h"
#include "jobs/job_write_all.h"
#include "jobs/job_write_param.h"

void RegisterAllJobs(TCommunicateThread &thread)
{
    RegisterConnectJobs(thread);
    RegisterReadJobs(thread);
    RegisterWriteJobs(thread);
    RegisterParamSetJobs(thread);
    RegisterFirmwareJobs(thread);
    RegisterLogoAndUserModeJobs(thread);
}
