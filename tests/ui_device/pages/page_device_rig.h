#pragma once

// The function pages against the test device, through the program's own
// worker thread (ThreadWorker) and the request helper: a shell whose worker
// and link are real, whose results reach the test's recording window, and
// one current device of the model the test loads. The model state the pages
// read is put back afterwards.

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "ui/common/shell_worker.h"
#include "ui/support/operator_input.h"
#include "ui/support/worker_shell.h"
#include "link/session_enabler.h"

#include <functional>
#include <memory>

class PageDeviceRig
{
public:
    // The pages' link takes the serial port of the fixture's link, whose
    // own must be closed: each job opens and closes the pages' link in the
    // worker's thread.
    // session: the test's, whose capability record the pages read and the
    // worker's requests copy.
    PageDeviceRig(const TCommunication &serial, TWindowHandle hdl, TSession &session)
        : enabler(session), worker(&enabler, session), shell(worker, link, session)
    {
        shell.handle = hdl;
        // The jobs wait by the timings the fixture's link waits by.
        shell.session().Timing.set(LinkTiming(serial).values());
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = serial.FtagKSMPort.FszComPort;
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagKSMPort.FnPollInterval = serial.FtagKSMPort.FnPollInterval;
        link.FnReadWaitTimeOut = serial.FnReadWaitTimeOut;
        shell.session().DeviceList = std::make_unique<Tksm>();
        shell.session().DeviceList->AddKSM_Data(std::make_unique<TKSM_Data>());
    }

    ~PageDeviceRig()
    {
        worker.shutdown();
    }

    // The current device becomes one of the loaded model, its sets shaped.
    TKSM_Data &useDevice(Word type)
    {
        TKSM_Data &d = shell.session().DeviceList->GetKSM_Datas(0);
        shell.session().SelectedModelType = type;
        InitDeviceData(shell.session(), type, 1, d);
        d.KSM_FilePara.Assign(d.KSM_Para);
        return d;
    }

    static bool waitFor(const std::function<bool()> &done) { return waitForEvents(done); }

private:

public:
    JobSessionEnabler enabler; // no window to enable around the jobs
    ThreadWorker worker;
    TCommunication link{worker.linkShared()};
    WorkerShell shell;
};
