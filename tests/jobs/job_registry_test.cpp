#include "jobs/job_registry.h"
#include "link/communicate_thread.h"
#include "link/link_shared.h"
#include "model/session.h"
#include "link/session_enabler.h"

#include <gtest/gtest.h>

// Every kind a window can stage runs a job, except the three the worker
// leaves alone: the Wi-Fi module is configured from its own dialog, and the
// USB list arrives with the background read-back.
TEST(JobRegistry, EveryKindButTheWorkerlessOnesHasAJob)
{
    TLinkShared shared;
    TSession session;
    JobSessionEnabler enabler{session};
    TCommunicateThread thread{shared, &enabler};
    RegisterAllJobs(thread);
    for (int k = SendType_KSM_Connecting; k <= SendType_KSM_ReadUSBList; ++k) {
        const auto kind = static_cast<TSendType>(k);
        const bool workerless = kind == SendType_KSM_WIFIConfig || kind == SendType_WiFi_Update
                                || kind == SendType_KSM_ReadUSBList;
        EXPECT_EQ(thread.HasJob(kind), !workerless) << "kind " << k;
    }
    thread.shutdown();
}
