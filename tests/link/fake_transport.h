#pragma once

// A transport for the transaction and the worker thread on the test's own
// thread: opening is scripted, and every exchange runs the product's serial
// exchange over a byte line whose device answers from a script.

#include "line_fakes.h"
#include "scripted_reply.h"

#include "link/frame.h"
#include "link/link_settings.h"
#include "link/link_transport.h"
#include "link/serial_transport.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

// What the device saw of one request.
struct SeenRequest {
    Byte seq = 0;
    Byte command = 0;
    Byte ethPort = 0;
    Word dst = 0;
    TAnsiCharArray payload;
};

class FakeTransport : public LinkTransport
{
public:
    // Replies in order, one per request; when the script runs out, every
    // reply is `fallback`.
    std::deque<ScriptedReply> script;
    ScriptedReply fallback;
    bool openSucceeds = true;
    bool throwOnExchange = false;
    // Called at the start of every exchange, on the thread that runs it; a
    // test can block here to hold a job inside the link.
    std::function<void()> onExchange;

    int opens = 0;
    int closes = 0;

    bool openLink(TCommunication &link) override
    {
        QMutexLocker lock(&m_mutex);
        ++opens;
        if (!openSucceeds)
            return false;
        auto line = std::make_unique<FakeLine>();
        line->onRequest = [this](FakeLine &l) { answer(l); };
        link.FtagKSMPort.FComPort = std::move(line);
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagKSMPort.FnPollInterval = 1;
        return true;
    }

    void closeLink(TCommunication &link) override
    {
        QMutexLocker lock(&m_mutex);
        ++closes;
        if (link.FtagKSMPort.FComPort)
            link.FtagKSMPort.FComPort->close();
    }

    TSendResult exchange(TCommunication &link, TPhy1Packet &request,
                         const TAnsiCharArray &SendData, Word nSendLen, const TTransactOptions &o,
                         Byte &nStatus, TPhy1Packet &ReadPacket) override
    {
        if (onExchange)
            onExchange();
        if (throwOnExchange)
            throw std::runtime_error("cable pulled");
        m_expectSrc = o.expectSrc;
        return SerialTransact(link, request, SendData, nSendLen, o.reRead, o.canAbort, nStatus,
                              o.checkSrc, o.expectSrc, ReadPacket);
    }

    // One search record per scripted reply that is not silent.
    TSendResult search(TCommunication &, TPhy1Packet &request, const TAnsiCharArray &, Word,
                       std::vector<tag_Net_SearchInfo> &results, bool, Byte) override
    {
        QMutexLocker lock(&m_mutex);
        m_seen.push_back({request.Seq_Num(), request.Command(), request.Eth_Port(),
                          request.Dst_addr(), {}});
        const ScriptedReply next = takeReply();
        if (next.silent)
            return SeNoAnswer;
        tag_Net_SearchInfo info;
        info.szRead_Network_IP = QStringLiteral("127.0.0.2");
        results.push_back(info);
        return seOK;
    }

    std::vector<SeenRequest> seen() const
    {
        QMutexLocker lock(&m_mutex);
        return m_seen;
    }

private:
    ScriptedReply takeReply()
    {
        if (script.empty())
            return fallback;
        ScriptedReply next = script.front();
        script.pop_front();
        return next;
    }

    // The device's side: a whole request frame was written.
    void answer(FakeLine &line)
    {
        const TPhy1Packet request = line.request();
        line.writes.clear();
        QMutexLocker lock(&m_mutex);
        m_seen.push_back({request.Seq_Num(), request.Command(), request.Eth_Port(),
                          request.Dst_addr(),
                          TAnsiCharArray(request.Data().begin(),
                                         request.Data().begin() + request.DataLen())});
        const ScriptedReply next = takeReply();
        if (!next.silent)
            line.reads.push_back(replyWireFor(request, m_expectSrc, next));
        if (next.thenSound)
            line.reads.push_back(replyWireFor(request, m_expectSrc, ScriptedReply{}));
    }

    mutable QMutex m_mutex;
    std::vector<SeenRequest> m_seen;
    std::uint32_t m_expectSrc = 0;
};

// Installs a transport for the life of the object.
class TransportScope
{
public:
    explicit TransportScope(LinkTransport &t) { SetLinkTransport(&t); }
    ~TransportScope() { SetLinkTransport(nullptr); }
};
