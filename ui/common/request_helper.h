#pragma once

// The one way a window sends a device request. Every request takes the same
// steps: ask for the link (RequestLinkAccess: a user request stops the
// background read-back and waits for it; while another user job runs the
// arbitration tells the operator "Is communication, please try again
// later!" and the request is dropped), set the link's job kind, then build
// the request's one TJobRequest (link/job_request.h) and move it into the
// worker's SendCommand. A worker that refuses to stage (it already holds a
// request) counts as busy too, and the operator gets the same notice.
//
// Windows add named calls here for their requests instead of repeating the
// steps; each named call builds its record once, after the link was granted
// where what it copies may change while the window waits for the link. The
// request descriptions of the pages' and image windows' rules (PageRequest,
// SendPlan, WindowRequest) turn themselves into a TJobRequest in their own
// folders, and the calls below that take them are defined there too, so this
// helper includes none of them. The answer tells the caller whether the request
// went out, so that a page can put back what it stored for a request that
// did not.

#include "link/job_request.h"
#include "link/result_sink.h"
#include "model/types.h"

#include <QString>

#include <functional>

class ShellWorker;
class TCommunication;
class TKSM_Data;
class TKSM_para;
struct PageRequest;
struct SendPlan;

class RequestHelper
{
public:
    // Stages one request on the worker with the link; the answer of its
    // SendCommand call. For a caller with more to do once the link is its
    // own (the connection search refreshes the ports first) or that stages
    // on a link of its own (the IP configuration dialog).
    using Stage = std::function<bool(ShellWorker &worker, TCommunication &link)>;

    RequestHelper(ShellWorker &worker, TCommunication &link) : m_worker(worker), m_link(link) {}

    // The steps above; true when the request was staged.
    bool send(TSendType kind, TWindowHandle hdl, const Stage &stage);
    // The same for a request built before the link check.
    bool send(TSendType kind, TWindowHandle hdl, TJobRequest request);

    // The link check alone, for a page whose write rule asks for the link
    // itself (between choosing the parameter number and storing the value):
    // true when busy (the operator has been told); stageGranted follows.
    bool linkBusy(TWindowHandle hdl);

    // The steps after the link was granted: the job kind, then the stage;
    // false (after the busy notice) when the worker refused it (it holds a
    // request already: a delay timer fired during another write's wait for
    // the link, for instance).
    bool stageGranted(TSendType kind, TWindowHandle hdl, const Stage &stage);
    // The same for a request already built; hdl owns the busy notice.
    bool stageGranted(TSendType kind, TWindowHandle hdl, TJobRequest request);

    // A page's request (ui/common/param_writes.h) whose link check passed:
    // the request of its payload for the device with the apply-to-all flag
    // and, for the payloads that carry a parameter set, a copy of the
    // device's edited set. True when staged. Defined in
    // ui/pages/page_write.cpp.
    bool stagePageRequest(const PageRequest &request, TWindowHandle hdl, const TKSM_Data &device,
                          bool applyAll);

    // A request for one device (model type, cascade address and
    // apply-to-all).
    bool sendToDevice(TSendType kind, const TJobText &text, TWindowHandle hdl,
                      const TKSM_Data &device, bool applyAll);

    // --- LED screen page
    // A request carrying a whole parameter set for one device (the request
    // takes its own copy once the link is granted, so later edits do not
    // reach the job); with a sign the job writes only the groups whose bits
    // are set.
    bool sendParaSet(TSendType kind, const TJobText &text, TWindowHandle hdl,
                     const TKSM_Data &device, const TKSM_para &para, bool applyAll);
    bool sendParaSet(TSendType kind, const TJobText &text, TWindowHandle hdl,
                     const TKSM_Data &device, const TKSM_para &para, bool applyAll, Word sign);
    // One numbered parameter and its value for one device, with a sign.
    bool sendParamValue(TSendType kind, const TJobText &text, TWindowHandle hdl,
                        const TKSM_Data &device, Byte number, Word value, bool applyAll,
                        Word sign);

    // A request described by a page's rules (ui/pages/mode_send_plan.h) for
    // one device: the plan's request with the device's type and address and
    // applyAll, results to resultWindow; the set forms copy the device's set
    // the plan names, the task-list form its task list. promptOwner is the
    // window that asked: it owns the busy notice. edit runs once the link is
    // granted and before the request is built, so a copied set carries it;
    // when the answer is false after edit ran, the worker refused the
    // request and the caller puts back what edit stored. Defined in
    // ui/pages/request_plan.cpp.
    bool sendPlan(const SendPlan &plan, TKSM_Data &device, bool applyAll,
                  TWindowHandle resultWindow, TWindowHandle promptOwner,
                  const std::function<void()> &edit = {});

    // The one background read-back a window asks for itself. It yields to
    // every other job: when the link is taken (ArbitrateLink at low
    // priority, in arbiter's name, which asks nothing of the operator) or
    // the worker holds a request, nothing is sent and the answer is false.
    bool sendReadBack(const tag_ReadBackStatus &status, TWindowHandle resultWindow,
                      TWindowHandle arbiter);

    ShellWorker &worker() { return m_worker; }
    TCommunication &link() { return m_link; }

private:
    // send() with a copy of para taken once the link is granted.
    bool sendWithSet(TSendType kind, TWindowHandle hdl, TJobRequest request, const TKSM_para &para);

    ShellWorker &m_worker;
    TCommunication &m_link;
};

// The notice for a busy link, in the operator's language.
void ShowLinkBusyPrompt(TWindowHandle hdl);
