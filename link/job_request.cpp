/*
 * Builds the owned parts of a job request, namely deep copies of a parameter set or task list made
 * through Assign, and the device fields shared by device requests.
 */
#include "link/job_request.h"

#include <utility>

std::unique_ptr<TKSM_para> CopyParaSet(const TKSM_para &set)
{
    auto copy = std::make_unique<TKSM_para>();
    copy->Assign(set);
    return copy;
}

std::unique_ptr<TKSM_TaskList> CopyTaskList(const TKSM_TaskList &tasks)
{
    auto copy = std::make_unique<TKSM_TaskList>();
    copy->Assign(tasks);
    return copy;
}

TJobRequest RequestForDevice(RequestForm form, TJobText text, TWindowHandle hdl, const TKSM_Data &device,
                             bool applyAll)
{
    // Fields that are left out keep their rest values from TJobRequest.
    return {.form = form,
            .szMessagestr = std::move(text),
            .hdl = hdl,
            .nksmtype = device.KSM_Type,
            .nAddress_No = device.Address_No,
            .bApplyAll = applyAll};
}
