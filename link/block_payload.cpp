/*
 * Builds the payload of the flash and RAM block writes. Both public builders forward to one
 * helper, so the same arguments give the same bytes from either.
 */
#include "link/block_payload.h"

namespace {

Word buildBlockPayload(std::uint32_t address, const TAnsiCharArray &data, Word count,
                       TAnsiCharArray &payload)
{
    // Cleared first, so a refused count leaves an empty payload alongside the 0 return.
    payload.clear();
    if (count > MaxBlockDataLen || count > data.size())
        return 0;
    payload.reserve(8 + count);
    // The address goes out little-endian: 0x12345678 gives 78 56 34 12, and a count of 16 then
    // adds 10 00, 00 00 and the data, 24 bytes in all.
    for (int shift = 0; shift < 32; shift += 8)
        payload.push_back(static_cast<Byte>(address >> shift));
    payload.push_back(static_cast<Byte>(count));
    payload.push_back(static_cast<Byte>(count >> 8));
    payload.push_back(0);
    payload.push_back(0);
    payload.insert(payload.end(), data.begin(), data.begin() + count);
    return static_cast<Word>(payload.size());
}

} // namespace

Word BuildFlashWritePayload(std::uint32_t nAddress, const TAnsiCharArray &Data, Word nCount,
                            TAnsiCharArray &Payload)
{
    return buildBlockPayload(nAddress, Data, nCount, Payload);
}

Word BuildRamWritePayload(std::uint32_t nAddress, const TAnsiCharArray &Data, Word nCount,
                          TAnsiCharArray &Payload)
{
    return buildBlockPayload(nAddress, Data, nCount, Payload);
}
