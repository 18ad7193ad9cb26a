/*
 * Wraps the device's 0xB0 handler so that, once the plain handler has accepted a request with
 * status 0, some area writes are also stored in device memory. Parameters are kept as
 * little-endian 16-bit words in RAM at 0x10000000 + 2 × number. EDID words live in a 52-byte flash
 * block, which is read whole, patched and stored back with presetFlash. The wrapper captures the
 * handler present when it is installed, so it must be installed after that handler.
 */
#include "screen_commands.h"

#include "test_device.h"

namespace testdevice {

namespace {

constexpr std::uint32_t RamParameters = 0x10000000;

// Little-endian, low byte first: bytes 0x34, 0x12 give 0x1234. Each caller's payload size check
// keeps at + 1 inside the array.
Word le16(const TAnsiCharArray &b, std::size_t at)
{
    return static_cast<Word>(b[at] | (b[at + 1] << 8));
}

void setParameter(TestDevice &device, Word number, Word value)
{
    // Parameter n sits at 0x10000000 + 2n, low byte first: parameter 5 is at 0x1000000A.
    device.writeRam(RamParameters + 2u * number, {static_cast<Byte>(value & 0xFF), static_cast<Byte>(value >> 8)});
}

void setEdidWord(TestDevice &device, int number, Word value)
{
    // presetFlash writes without the erase check, so the whole block is read, patched and stored
    // back. number must stay below 26 to land inside the 52 bytes.
    TAnsiCharArray block = device.readFlash(EdidBlockFlash, 52);
    block[std::size_t(2 * number)] = static_cast<Byte>(value & 0xFF);
    block[std::size_t(2 * number + 1)] = static_cast<Byte>(value >> 8);
    device.presetFlash(EdidBlockFlash, block);
}

} // namespace

void presetEdidBlock(TestDevice &device)
{
    // 26 words: word 0 is the 0xAAAA mark, the rest zero.
    TAnsiCharArray block(52, 0);
    block[0] = block[1] = 0xAA;
    device.presetFlash(EdidBlockFlash, block);
}

Word edidBlockWord(const TestDevice &device, int number)
{
    // Reads straight from flash, so a block that was never preset reads 0xFFFF.
    return le16(device.readFlash(EdidBlockFlash + 2u * number, 2), 0);
}

void installScreenCommands(TestDevice &device)
{
    // A copy is taken before setHandler replaces the entry, so the wrapper calls the earlier
    // handler, not itself.
    const TestDevice::Handler plain = device.handler(0xB0);
    device.setHandler(0xB0, [plain](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        std::optional<TAnsiCharArray> reply = plain(d, r);
        const TAnsiCharArray &p = r.payload;
        // No reply, an empty reply, a non-zero status or an empty payload passes through
        // untouched, so a refused write changes no memory.
        if (!reply || reply->empty() || (*reply)[0] != 0 || p.empty())
            return reply;
        // Four groups of four words start at byte 7, eight bytes per group: group o = 2, k = 1
        // reads bytes 25 and 26 into parameter 109.
        if (p[0] == 80 && p.size() == 39) {
            setParameter(d, 1, le16(p, 1));
            setParameter(d, 2, le16(p, 3));
            setParameter(d, 5, p[5]);
            const Word first[4] = {96, 102, 108, 114};
            for (int o = 0; o < 4; ++o)
                for (int k = 0; k < 4; ++k)
                    setParameter(d, Word(first[o] + k), le16(p, std::size_t(7 + 8 * o + 2 * k)));
        } else if (p[0] == 81 && p.size() == 10 && p[1] >= 1 && p[1] <= 4) {
            // Window 1 starts at 19 and window 3 at 31; W, H, X and Y go to base + 2 .. base + 5,
            // so window 3 writes 33..36.
            const Word type = Word(19 + 6 * (p[1] - 1));
            setParameter(d, Word(type + 2), le16(p, 2)); // W
            setParameter(d, Word(type + 3), le16(p, 4)); // H
            setParameter(d, Word(type + 4), le16(p, 6)); // X
            setParameter(d, Word(type + 5), le16(p, 8)); // Y
        } else if (p[0] == 82 && p.size() == 10) {
            // Bytes 2-3, 4-5, 6-7 and 8-9 go to 51, 52, 49 and 50, in that order.
            setParameter(d, 51, le16(p, 2));
            setParameter(d, 52, le16(p, 4));
            setParameter(d, 49, le16(p, 6));
            setParameter(d, 50, le16(p, 8));
        } else if (p[0] == 57 && p.size() == 9) {
            // Ids from 6 up are ignored, which keeps the target words within 4..21. s = 2 writes
            // bytes 3, 5 and 7 into EDID words 10, 11 and 12.
            const int s = le16(p, 1);
            if (s < 6)
                for (int k = 0; k < 3; ++k)
                    setEdidWord(d, 4 + 3 * s + k, le16(p, std::size_t(3 + 2 * k)));
        }
        // The reply is the plain handler's, unchanged.
        return reply;
    });
}

} // namespace testdevice
