/*
 * Each arbitration is logged, the test hook runs, and the answer comes from linkBusy.
 * RequestLinkAccess is that arbitration at normal priority. SendCommand copies the request and
 * what it points to into a RecordedRequest, and the overload for a lent link also keeps the shared
 * pointer. BorrowedWorker lets a session own a worker while every call reaches the FakeWorker the
 * test keeps.
 */
#include "ui/support/fake_worker.h"

#include "link/link_settings.h"
#include "ui/common/request_helper.h"

bool FakeWorker::RequestLinkAccess(TCommunication &link, TWindowHandle hdl)
{
    // Normal priority means that, when the link is busy, a request with a window handle shows the
    // busy prompt.
    return ArbitrateLink(link, hdl, ptNormal);
}

bool FakeWorker::ArbitrateLink(TCommunication &, TWindowHandle hdl, TPriorityType priority)
{
    arbitrations.push_back({priority, hdl});
    // The hook runs before the answer, so the test sees the state as it is while the arbitration
    // is asked.
    if (onArbitrate)
        onArbitrate();
    // False means the link is free and the caller goes on; true means busy.
    if (!linkBusy)
        return false;
    // As the real arbitration: a user request is told why nothing happens.
    if (priority == ptNormal && hdl != TWindowHandle{})
        ShowLinkBusyPrompt(hdl);
    return true;
}

bool FakeWorker::WaitLinkIdle(TCommunication &)
{
    // Answers at once from the flag, without waiting.
    return !linkBusy;
}

bool FakeWorker::SendCommand(TCommunication &ptagCommunication, TJobRequest r)
{
    // A refused request is not recorded.
    if (refuseStaging)
        return false;
    RecordedRequest rec;
    rec.form = r.form;
    rec.sendType = ptagCommunication.FSendType;
    // The message is read now, and the job text is also kept, so a test can compare what was
    // staged with what the job would show.
    rec.szMessagestr = r.szMessagestr();
    rec.text = r.szMessagestr;
    rec.hdl = r.hdl;
    rec.nksmtype = r.nksmtype;
    rec.nAddress_No = r.nAddress_No;
    rec.bApplyAll = r.bApplyAll;
    rec.nksm_addr = r.nksm_addr;
    rec.nksm_data = r.nksm_data;
    rec.nSpecialSign = r.nSpecialSign;
    rec.bRestore = r.bRestore;
    rec.nSendLength = r.nSendLength;
    // Pointed-to data is copied so the record holds it after the caller's data changes. Null
    // pointers leave the fields empty.
    if (r.SendChar)
        rec.firmware = *r.SendChar;
    if (r.ZRA_Paras)
        rec.paras = *r.ZRA_Paras;
    if (r.KSM_TaskList)
        rec.tasks = *r.KSM_TaskList;
    // The read-back status is kept only for the read-back form.
    if (r.form == RequestForm::ReadBack)
        rec.readBack = r.ReadBackStatus;
    rec.linkObject = &ptagCommunication;
    requests.push_back(std::move(rec));
    return true;
}

bool FakeWorker::SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request)
{
    // A null lent link or a refused request returns false with nothing kept. Otherwise the record
    // just pushed holds the share of link settings.
    if (!lent || !SendCommand(*lent, std::move(request)))
        return false;
    requests.back().lent = std::move(lent);
    return true;
}

bool FakeWorker::shutdown()
{
    ++shutdownCalls;
    // An unset linkAlive counts as the link being gone.
    linkAliveAtShutdown = linkAlive && linkAlive();
    if (onShutdown)
        onShutdown();
    return true;
}

namespace {

// Holds only a reference, so the FakeWorker must outlive the session that owns this worker.
class BorrowedWorker : public ShellWorker
{
public:
    explicit BorrowedWorker(FakeWorker &worker) : m_worker(worker) {}
    TLinkShared &linkShared() override { return m_worker.linkShared(); }
    bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl) override
    {
        return m_worker.RequestLinkAccess(link, hdl);
    }
    bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority) override
    {
        return m_worker.ArbitrateLink(link, hdl, priority);
    }
    bool WaitLinkIdle(TCommunication &link) override { return m_worker.WaitLinkIdle(link); }
    bool SendCommand(TCommunication &link, TJobRequest request) override
    {
        return m_worker.SendCommand(link, std::move(request));
    }
    bool SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request) override
    {
        return m_worker.SendCommand(std::move(lent), std::move(request));
    }
    bool shutdown() override { return m_worker.shutdown(); }

private:
    FakeWorker &m_worker;
};

} // namespace

std::unique_ptr<ShellWorker> borrowWorker(FakeWorker &worker)
{
    return std::make_unique<BorrowedWorker>(worker);
}
