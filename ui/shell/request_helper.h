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
class TKSM_para;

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

    // A whole parameter set for one device: a copy of para is staged with
    // the special sign (0xFFFF: every group of the set).
    bool sendParameterSet(TSendType kind, const QString &text, TWindowHandle hdl,
                          const TKSM_Data &device, const TKSM_para &para, bool applyAll,
                          Word specialSign);

    ShellWorker &worker() { return m_worker; }
    TCommunication &link() { return m_link; }

private:
    ShellWorker &m_worker;
    TCommunication &m_link;
};

// The notice for a busy link, in the operator's language.
void ShowLinkBusyPrompt(TWindowHandle hdl);
