#pragma once

// The one way a window sends a device request. Every request takes the same
// steps: ask for the link (RequestLinkAccess: a user request stops the
// background read-back and waits for it; while another user job runs the
// arbitration tells the operator "Is communication, please try again
// later!" and the request is dropped), set the link's job kind, then stage
// the matching SendCommand form. A worker that refuses to stage (it already
// holds a request) counts as busy too, and the operator gets the same notice.
//
// Windows add named calls here for their requests instead of repeating the
// steps; each named call is one send() with its SendCommand form. The
// answer tells the caller whether the request went out, so that a page can
// put back what it stored for a request that did not.

#include "link/result_sink.h"
#include "model/types.h"

#include <QString>

#include <functional>

class ShellWorker;
class TCommunication;
class TKSM_Data;
struct SendPlan;

class RequestHelper
{
public:
    // Stages one request on the worker with the link; the answer of its
    // SendCommand call.
    using Stage = std::function<bool(ShellWorker &worker, TCommunication &link)>;

    RequestHelper(ShellWorker &worker, TCommunication &link) : m_worker(worker), m_link(link) {}

    // The steps above; true when the request was staged.
    bool send(TSendType kind, TWindowHandle hdl, const Stage &stage);

    // A request for one device (the SendCommand form with model type,
    // cascade address and apply-to-all).
    bool sendToDevice(TSendType kind, const QString &text, TWindowHandle hdl,
                      const TKSM_Data &device, bool applyAll);

    // A request described by a page's rules (ui/pages/mode_send_plan.h) for
    // one device: the plan's SendCommand form with the device's type and
    // address and applyAll, results to resultWindow; the set forms copy the
    // device's set the plan names, the task-list form its task list.
    // promptOwner is the window that asked: it owns the busy notice. edit
    // runs once the link is granted and before the request is staged, so a
    // copied set carries it; when the answer is false after edit ran, the
    // worker refused the request and the caller puts back what edit stored.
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
    ShellWorker &m_worker;
    TCommunication &m_link;
};

// The notice for a busy link, in the operator's language.
void ShowLinkBusyPrompt(TWindowHandle hdl);
