/*
 * Handlers for the clock, schedule and network commands. A valid write is kept in device RAM by
 * storeBytes as [length LE16][bytes], and storedBytes reads it back. The schedule read and the
 * network search build their replies from those areas, with DeviceNetworkInfo defaults filling any
 * area that is missing or the wrong size. Replies use status 0 for accepted and 1 for refused; a
 * refused write leaves the stored value as it was.
 */
#include "list_commands.h"

#include "test_device.h"

#include <algorithm>

namespace testdevice {

namespace {

constexpr Byte CmdSetClock = 0x87;
constexpr Byte CmdWriteSchedule = 0x88;
constexpr Byte CmdReadSchedule = 0x89;
constexpr Byte CmdNetwork = 0xA4;

// One-byte status replies: 0 accepted, 1 refused.
const TAnsiCharArray Accepted{0x00};
const TAnsiCharArray Refused{0x01};

bool isBcd(Byte b, int max)
{
    // Both nibbles must be 0 to 9 and the decimal value at most max: 0x59 is 59 and passes for 59,
    // 0x60 fails, 0x1A fails the nibble check.
    return (b >> 4) <= 9 && (b & 0x0F) <= 9 && ((b >> 4) * 10 + (b & 0x0F)) <= max;
}

bool validClock(const TAnsiCharArray &p)
{
    // Eight bytes: p[0] and p[1] any two-digit BCD, p[2] 1 to 12, p[3] 1 to 31, p[4] 0 to 23, p[5]
    // and p[6] 0 to 59, then p[7] a plain value up to 6; the day is not checked against the month.
    return p.size() == 8 && isBcd(p[0], 99) && isBcd(p[1], 99) && isBcd(p[2], 12) && p[2] != 0
        && isBcd(p[3], 31) && p[3] != 0 && isBcd(p[4], 23) && isBcd(p[5], 59) && isBcd(p[6], 59)
        && p[7] <= 6;
}

// A processor checks the directory against the block before it keeps it.
bool validSchedule(const TAnsiCharArray &p)
{
    if (p.empty())
        return false;
    // n entries of 4 bytes follow p[0]; each entry's byte at 2 + 4i is a length and bytes 3 and 4
    // + 4i a LE16 offset, and its first byte is not checked. With n = 1 the payload needs at least
    // 19 bytes: offset at least 5, plus 14.
    const std::size_t n = p[0];
    // n == 0 passes with just [0].
    if (p.size() < 1 + 4 * n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t length = p[2 + 4 * i];
        const std::size_t offset = p[3 + 4 * i] | (p[4 + 4 * i] << 8);
        if (length != 14 || offset < 1 + 4 * n || offset + length > p.size())
            return false;
    }
    return true;
}

void appendAll(TAnsiCharArray &out, const Byte *bytes, std::size_t count)
{
    out.insert(out.end(), bytes, bytes + count);
}

} // namespace

// Reads the LE16 length, then that many bytes; a length of 0 gives an empty result.
TAnsiCharArray storedBytes(const TestDevice &device, std::uint32_t store)
{
    const TAnsiCharArray length = device.readRam(store, 2);
    return device.readRam(store + 2, std::size_t(length[0] | (length[1] << 8)));
}

void storeBytes(TestDevice &device, std::uint32_t store, const TAnsiCharArray &bytes)
{
    // One writeRam call stores the length header and the bytes together.
    TAnsiCharArray stored(2 + bytes.size());
    stored[0] = Byte(bytes.size() & 0xFF);
    stored[1] = Byte(bytes.size() >> 8);
    std::copy(bytes.begin(), bytes.end(), stored.begin() + 2);
    device.writeRam(store, stored);
}

TAnsiCharArray searchAnswer(const DeviceNetworkInfo &info)
{
    // Rest: [bar code length][bar code][MAC 6][IP 4][mask 4][gateway 4][port LE16][0]. With the
    // default 16-character bar code this is 38 bytes, so the payload is 42.
    TAnsiCharArray rest{Byte(info.barCode.size())};
    rest.insert(rest.end(), info.barCode.begin(), info.barCode.end());
    appendAll(rest, info.mac, 6);
    appendAll(rest, info.ip, 4);
    appendAll(rest, info.mask, 4);
    appendAll(rest, info.gateway, 4);
    rest.push_back(Byte(info.port & 0xFF));
    rest.push_back(Byte(info.port >> 8));
    rest.push_back(0);
    // Header in front of the rest, built in one piece.
    TAnsiCharArray payload(4 + rest.size());
    payload[0] = 0x00;
    payload[1] = 3;
    payload[2] = Byte(rest.size() & 0xFF);
    payload[3] = Byte(rest.size() >> 8);
    std::copy(rest.begin(), rest.end(), payload.begin() + 4);
    return payload;
}

void installListCommands(TestDevice &device)
{
    device.setHandler(CmdSetClock, [](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        if (!validClock(r.payload))
            return Refused;
        storeBytes(d, ClockStore, r.payload);
        return Accepted;
    });
    device.setHandler(CmdWriteSchedule, [](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        if (!validSchedule(r.payload))
            return Refused;
        storeBytes(d, ScheduleStore, r.payload);
        return Accepted;
    });
    device.setHandler(CmdReadSchedule, [](TestDevice &d, const DeviceRequest &) -> std::optional<TAnsiCharArray> {
        // Status 0, then the stored block, which carries its own task count in its first byte;
        // with nothing stored the reply is [0, 0].
        TAnsiCharArray reply{0x00};
        const TAnsiCharArray block = storedBytes(d, ScheduleStore);
        if (block.empty())
            reply.push_back(0); // no tasks
        reply.insert(reply.end(), block.begin(), block.end());
        return reply;
    });
    device.setHandler(CmdNetwork, [](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        const TAnsiCharArray &p = r.payload;
        // Ten bytes [0][6][0][MAC 6][x]: bytes 3 to 8 are stored and the last byte is ignored.
        if (p.size() == 10 && p[0] == 0 && p[1] == 6 && p[2] == 0) {
            storeBytes(d, MacStore, TAnsiCharArray(p.begin() + 3, p.begin() + 9));
            return Accepted;
        }
        // Eighteen bytes [1][15][0][2] and 14 bytes: IP, mask, gateway, then port LE16, stored as
        // they come and split the same way by the search below.
        if (p.size() == 18 && p[0] == 1 && p[1] == 15 && p[2] == 0 && p[3] == 2) {
            storeBytes(d, IpConfigStore, TAnsiCharArray(p.begin() + 4, p.end()));
            return Accepted;
        }
        // Search: bytes 1 and 2 are not checked.
        if (p.size() == 3 && p[0] == 3) {
            DeviceNetworkInfo info;
            const TAnsiCharArray barCode = storedBytes(d, BarCodeStore);
            if (!barCode.empty())
                info.barCode.assign(barCode.begin(), barCode.end());
            const TAnsiCharArray mac = storedBytes(d, MacStore);
            if (mac.size() == 6)
                std::copy(mac.begin(), mac.end(), info.mac);
            const TAnsiCharArray ip = storedBytes(d, IpConfigStore);
            if (ip.size() == 14) {
                std::copy(ip.begin(), ip.begin() + 4, info.ip);
                std::copy(ip.begin() + 4, ip.begin() + 8, info.mask);
                std::copy(ip.begin() + 8, ip.begin() + 12, info.gateway);
                info.port = Word(ip[12] | (ip[13] << 8));
            }
            return searchAnswer(info);
        }
        return Refused;
    });
}

} // namespace testdevice
