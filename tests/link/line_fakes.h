#pragma once

// Helpers of the transport tests: a scripted byte line and reply frames.

#include "link/byte_transport.h"
#include "link/frame.h"
#include "link/framing.h"

#include <deque>
#include <functional>
#include <vector>

// A line that records every write and hands out scripted reads.
class FakeLine : public ByteTransport
{
public:
    std::vector<TAnsiCharArray> writes;
    std::deque<TAnsiCharArray> reads;      // one chunk per read; none = the wait runs out
    std::function<void(FakeLine &)> onRequest; // called once a whole frame was written
    std::function<void(int)> onRead;       // called with the read number, from 1
    bool open = true;
    bool failReads = false;
    int readCalls = 0;

    bool isOpen() const override { return open; }
    bool writeBytes(const Byte *data, std::size_t len) override
    {
        writes.emplace_back(data, data + len);
        if (len > 0 && data[len - 1] == linkframing::EndByte && onRequest)
            onRequest(*this);
        return true;
    }
    ReadStatus readBytes(int, std::size_t, TAnsiCharArray &out) override
    {
        ++readCalls;
        if (onRead)
            onRead(readCalls);
        if (failReads)
            return ReadStatus::Failed;
        if (reads.empty())
            return ReadStatus::Nothing;
        out.insert(out.end(), reads.front().begin(), reads.front().end());
        reads.pop_front();
        return ReadStatus::Data;
    }
    void close() override { open = false; }

    // The request frame, put together from every write so far.
    TPhy1Packet request() const
    {
        TAnsiCharArray all;
        for (const auto &w : writes)
            all.insert(all.end(), w.begin(), w.end());
        FrameAssembler assembler;
        assembler.feed(all);
        TAnsiCharArray bytes;
        const int count = assembler.deliver(bytes);
        TPhy1Packet packet;
        UnescapeFrame(bytes, count, packet);
        return packet;
    }
};

// How a scripted reply departs from a good one.
struct ReplyShape
{
    int seqDelta = 0;
    int srcDelta = 0;
    Byte versionXor = 0;
    Byte commandXor = 0;
    Byte controllerClass = 8;
};

// The wire form of a reply to `request` with the given payload (status byte
// first), answered by `deviceAddress`.
inline TAnsiCharArray replyWire(const TPhy1Packet &request, const TAnsiCharArray &payload, Word deviceAddress,
                                const ReplyShape &shape = {})
{
    TPhy1Packet reply;
    reply.setDst_addr(request.Src_addr());
    reply.setSrc_addr(static_cast<Word>(deviceAddress + shape.srcDelta));
    reply.setVersion(static_cast<Byte>(request.Version() ^ shape.versionXor));
    reply.setSeq_Num(static_cast<Byte>(request.Seq_Num() + shape.seqDelta));
    reply.setController_Class(shape.controllerClass);
    reply.setEth_Port(request.Eth_Port());
    reply.setCommand(static_cast<Byte>(request.Command() ^ shape.commandXor));
    const Word len = BuildTxFrame(reply, payload, static_cast<Word>(payload.size()));
    return wireForm(reply.Frame(), len);
}

// A request as the transaction leaves it for a transport.
inline TPhy1Packet makeRequest(Word dst, Byte seq, Byte command)
{
    TPhy1Packet p;
    p.setDst_addr(dst);
    p.setSrc_addr(0xF010);
    p.setSeq_Num(seq);
    p.setController_Class(8);
    p.setCommand(command);
    return p;
}
