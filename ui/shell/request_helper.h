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
struct WindowRequest;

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

    // The steps after the link was granted: the job kind, then the stage;
    // false (after the busy notice) when the worker refused it.
    bool stageGranted(TSendType kind, TWindowHandle hdl, const Stage &stage);

    // --- Image windows
    // A request of the window rules (window_requests.h) for the device: the
    // one-parameter or whole-set form by its kind, after the operation was
    // granted the link. True when staged.
    bool sendWindowRequest(const WindowRequest &request, TWindowHandle hdl,
                           const TKSM_Data &device, bool applyAll);

    // --- LED screen page
    // A request carrying a whole parameter set for one device (the worker
    // stages its own copy, so later edits do not reach the job); with a sign
    // the job writes only the groups whose bits are set.
    bool sendParaSet(TSendType kind, const QString &text, TWindowHandle hdl,
                     const TKSM_Data &device, const TKSM_para &para, bool applyAll);
    bool sendParaSet(TSendType kind, const QString &text, TWindowHandle hdl,
                     const TKSM_Data &device, const TKSM_para &para, bool applyAll, Word sign);
    // One numbered parameter and its value for one device, with a sign.
    bool sendParamValue(TSendType kind, const QString &text, TWindowHandle hdl,
                        const TKSM_Data &device, Byte number, Word value, bool applyAll,
                        Word sign);

    ShellWorker &worker() { return m_worker; }
    TCommunication &link() { return m_link; }

private:
    ShellWorker &m_worker;
    TCommunication &m_link;
};

// The notice for a busy link, in the operator's language.
void ShowLinkBusyPrompt(TWindowHandle hdl);
