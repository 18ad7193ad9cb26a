#pragma once

// The link of the fuzz targets that drive command routines: every exchange is
// answered with the next reply cut from the input, so the routines decode
// whatever a device (or anything else on the line) might send. The input is
// read front to back: a routine selector and its arguments where a target
// needs them, then per exchange a 16-bit length and that many payload bytes
// (status byte first). An input that runs out is a silent device.
//
// Every pause and wait is set to 0 and the poll counts to a few, so one input
// runs in microseconds.

#include "link/link_settings.h"
#include "link/link_transport.h"
#include "link/net_transport.h"
#include "model/catalog.h"
#include "model/timing.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_at >= m_size; }
    Byte byte() { return empty() ? Byte(0) : m_data[m_at++]; }
    Word word() { return Word(byte() | (byte() << 8)); }
    TAnsiCharArray bytes(std::size_t n)
    {
        n = std::min(n, m_size - std::min(m_at, m_size));
        TAnsiCharArray out(m_data + m_at, m_data + m_at + n);
        m_at += n;
        return out;
    }
    TAnsiCharArray rest() { return bytes(m_size); }

private:
    const uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

class ScriptedLink : public LinkTransport
{
public:
    explicit ScriptedLink(FuzzInput &in) : m_in(in) { SetLinkTransport(this); }
    ~ScriptedLink() override { SetLinkTransport(nullptr); }
    ScriptedLink(const ScriptedLink &) = delete;
    ScriptedLink &operator=(const ScriptedLink &) = delete;

    bool openLink(TCommunication &) override { return true; }
    void closeLink(TCommunication &) override {}

    TSendResult exchange(TCommunication &, TPhy1Packet &request, const TAnsiCharArray &, Word,
                         const TTransactOptions &, Byte &nStatus, TPhy1Packet &reply) override
    {
        nStatus = 0;
        reply = TPhy1Packet();
        if (m_in.empty())
            return SeNoAnswer;
        const TAnsiCharArray payload =
            m_in.bytes(std::size_t(m_in.word()) % (TPhy1Packet::MaxPayloadLen + 1));
        if (payload.empty())
            return SeNoAnswer;
        reply.setSrc_addr(request.Dst_addr());
        reply.setDst_addr(request.Src_addr());
        reply.setSeq_Num(request.Seq_Num());
        reply.setCommand(request.Command());
        reply.Data() = payload;
        reply.setDataLen(Word(payload.size()));
        nStatus = payload[0];
        return seOK;
    }

    // Each reply of a search is a whole frame taken from the input.
    TSendResult search(TCommunication &, TPhy1Packet &, const TAnsiCharArray &, Word,
                       std::vector<tag_Net_SearchInfo> &results, bool, Byte) override
    {
        for (int n = m_in.byte() % 4; n > 0 && !m_in.empty(); --n) {
            const TAnsiCharArray frame = m_in.bytes(m_in.word() % 256);
            TPhy1Packet reply;
            reply.Get_Phy1Packet(frame, Word(frame.size()));
            tag_Net_SearchInfo info;
            if (ParseSearchReply(reply, info)) {
                info.ReadPHY1Header = nullptr; // the frame goes with this loop
                results.push_back(info);
            }
        }
        return results.empty() ? SeNoAnswer : seOK;
    }

private:
    FuzzInput &m_in;
};

// No real delays and few polls.
inline TTimingValues fuzzTimings()
{
    TTimingValues t;
    t.FrameWaitTimeout = 1;
    t.McuRebootWait = 0;
    t.RebootReplyTimeout = 1;
    t.TxcRebootWait = 0;
    t.IdlePollCount = 3;
    t.IdlePollInterval = 0;
    t.IdlePollIntervalSpecial = 0;
    t.ParamSetInterval = 0;
    t.FrameInterval = 0;
    t.CommandSettlePause = 0;
    t.CommandWritePause = 0;
    t.CommandCountdownStep = 0;
    t.ParamSetInputSettleStep = 0;
    t.FirmwareWriteReplyWait = 1;
    t.LogoWriteReplyWait = 1;
    return t;
}

// Once per process: no hex dumps of every frame, and the shipped catalogue.
inline void setUpFuzzLink()
{
    static const bool done = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        InstallModelCatalogue(LoadModelCatalogue());
        return true;
    }();
    (void)done;
}

// What a command routine is called with: a link whose replies wait 1 ms and
// that waits by the timings above, a request from the computer to the
// processor at cascade address 1, a status record (no window receives its
// messages).
struct FuzzCommand {
    FuzzCommand()
    {
        setUpFuzzLink();
        timing.set(fuzzTimings());
        shared.SessionTiming = BorrowedTiming(timing);
        link.FnReadWaitTimeOut = 1;
        request.setSrc_addr(0xF010);
        request.setDst_addr(0xF101);
        request.setVersion(TPhy1Packet::ProtocolVersion);
    }
    TTimingSettings timing;
    TLinkShared shared;
    TCommunication link{shared};
    TPhy1Packet request;
    tag_SendStatus status;
};
