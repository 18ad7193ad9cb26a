// Replies to the network search, from any host on the segment.

#include "link/frame.h"
#include "link/net_transport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TAnsiCharArray raw(data, data + size);
    TPhy1Packet reply;
    reply.Get_Phy1Packet(raw, Word(std::min<size_t>(size, 0xFFFF)));
    tag_Net_SearchInfo info;
    (void)ParseSearchReply(reply, info);
    return 0;
}
