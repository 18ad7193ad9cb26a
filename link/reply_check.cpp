#include "link/reply_check.h"

TSendResult CheckReply(const TPhy1Packet &request, const TPhy1Packet &reply, bool bCheckSrc,
                       std::uint32_t nExpectSrc)
{
    TSendResult verdict = seOK;
    if (reply.Seq_Num() != request.Seq_Num())
        verdict = seSequenceNumberError;
    if (bCheckSrc) {
        if (reply.Src_addr() != nExpectSrc)
            verdict = seSrcAddrError;
        // Processors (class 8) and sending cards (class 0) answer for one
        // output port; a reply for another port is not ours.
        const Byte cls = reply.Controller_Class();
        if ((cls == 0 || cls == 8) && reply.Eth_Port() != request.Eth_Port())
            verdict = seSrcAddrError;
    }
    if (reply.Version() != request.Version())
        verdict = seVersionError;
    if (reply.Command() != request.Command())
        verdict = seCommandGroupError;
    return verdict;
}

TSendResult AcceptReply(const TPhy1Packet &request, TPhy1Packet &ReadPacket, bool bReRead,
                        bool bCheckSrc, std::uint32_t nExpectSrc, Byte &nStatus,
                        std::uint32_t nReadWaitTimeOut, const ReceiveReply &receive,
                        const PauseMs &pause)
{
    bool reReadDone = false;
    for (;;) {
        // A reply packet reused from an earlier exchange must not pass for
        // this one's reply.
        ReadPacket.setDataLen(0);
        receive(ReadPacket);
        if (ReadPacket.DataLen() == 0)
            return SeNoAnswer;
        if (ReadPacket.Seq_Num() != request.Seq_Num() && bReRead && !reReadDone) {
            reReadDone = true;
            if (pause)
                pause(nReadWaitTimeOut);
            continue;
        }
        const TSendResult verdict = CheckReply(request, ReadPacket, bCheckSrc, nExpectSrc);
        if (!ReadPacket.Data().empty())
            nStatus = ReadPacket.Data()[0];
        return verdict;
    }
}
