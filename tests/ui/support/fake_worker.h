#pragma once

// A worker for window tests: no thread, no device. It records every request
// a window stages (with copies of what the request points to) and answers
// the link arbitration as the test says. It owns the shared link state as
// the program's worker does; tests set the busy flag and the abort request
// there.

#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "ui/common/shell_worker.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A staged request as the worker got it: the request's fields under their
// names, the link's SendType, and copies of what the request carries.
struct RecordedRequest {
    RequestForm form = RequestForm::Plain;
    TSendType sendType = SendType_KSM_Connecting; // the link's FSendType when staged
    QString szMessagestr; // the request text as it read when staged
    TJobText text;        // the request text as the job makes it when it shows it
    TWindowHandle hdl;
    Word nksmtype = 0;
    Byte nAddress_No = 0;
    bool bApplyAll = false;
    Byte nksm_addr = 0;
    Word nksm_data = 0;
    Word nSpecialSign = 0;
    bool bRestore = false;
    std::uint32_t nSendLength = 0;
    TAnsiCharArray firmware;
    std::optional<TKSM_para> paras;
    std::optional<TKSM_TaskList> tasks;
    std::optional<tag_ReadBackStatus> readBack; // the read-back form's request
    // Which link object was staged (a dialog's own copy or the program's),
    // for comparing only.
    const TCommunication *linkObject = nullptr;
    // The share of link settings a window lent, kept as the program's
    // worker keeps it while the job runs; null for the program's link.
    std::shared_ptr<TCommunication> lent;
};

class FakeWorker : public ShellWorker
{
public:
    // A user job runs: RequestLinkAccess tells the operator and answers busy.
    bool linkBusy = false;
    // The worker holds a request: every SendCommand answers false.
    bool refuseStaging = false;

    std::vector<RecordedRequest> requests;
    // Every arbitration asked for (priority and window handle), and what
    // the test wants to look at while one is asked.
    struct Arbitration {
        TPriorityType priority;
        TWindowHandle hdl;
    };
    std::vector<Arbitration> arbitrations;
    std::function<void()> onArbitrate;
    TLinkShared shared;
    int shutdownCalls = 0;
    // Whether the link settings still existed when the worker was ended, as
    // linkAlive (set by whoever makes the session core) tells.
    bool linkAliveAtShutdown = false;
    std::function<bool()> linkAlive;
    // Runs when the worker is ended, for a test that looks at what is open then.
    std::function<void()> onShutdown;

    TLinkShared &linkShared() override { return shared; }
    bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl) override;
    bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority) override;
    bool WaitLinkIdle(TCommunication &link) override;
    bool SendCommand(TCommunication &ptagCommunication, TJobRequest request) override;
    bool SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request) override;
    bool shutdown() override;
};

// A worker for the session that forwards to a FakeWorker the test owns, so
// the test still reads it after the session has ended its worker.
std::unique_ptr<ShellWorker> borrowWorker(FakeWorker &worker);
