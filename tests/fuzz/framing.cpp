// Device replies as they arrive on a line or in datagrams: the frame
// assembler fed in pieces, the link framing removed, the frame loaded.

#include "link/frame.h"
#include "link/framing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::size_t capacity = in.ConsumeIntegralInRange<std::size_t>(1, 8192);
    FrameAssembler assembler(capacity);
    while (in.remaining_bytes() > 0) {
        const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, 64);
        const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(piece);
        std::size_t used = 0;
        while (used < bytes.size()) {
            used += assembler.feed(bytes.data() + used, bytes.size() - used);
            if (!assembler.complete())
                break;
            TAnsiCharArray gathered;
            const int count = assembler.deliver(gathered);
            if (count > 0 && gathered.size() + 1 != std::size_t(count))
                std::abort();
            TPhy1Packet reply;
            UnescapeFrame(gathered, count, reply);
            if (reply.DataLen() > reply.Data().size())
                std::abort();
            (void)reply.checkByteValid();
            assembler.reset();
        }
    }

    // The raw bytes as an unstuffed frame, and the stuffing round trip.
    const TAnsiCharArray raw(data, data + size);
    TPhy1Packet packet;
    packet.Get_Phy1Packet(raw, Word(std::min<size_t>(size, 0xFFFF)));
    (void)packet.checkByteValid();
    TPhy1Packet overlong;
    overlong.Get_Phy1Packet(raw, 0xFFFF);

    TAnsiCharArray wire;
    const int wireLen = EscapeFrame(raw, int(std::min<size_t>(size, 0x7FFFFFFF)), wire);
    if (wireLen < 1 || wire.size() < std::size_t(wireLen - 1))
        std::abort();
    TPhy1Packet back;
    UnescapeFrame(wire, wireLen, back);
    // Stuffing then unstuffing gives the frame back.
    if (size > std::size_t(TPhy1Packet::HeaderSize) && size <= 0xFFFF
        && (back.Frame() != raw || back.DataLen() != size - TPhy1Packet::HeaderSize - 1))
        std::abort();
    UnescapeFrame(raw, int(std::min<size_t>(size, 0x7FFFFFFF)) + 1, back);
    return 0;
}
