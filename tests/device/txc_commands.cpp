/*
 * Routes flash, version and reboot requests that are addressed to the card address to per-Eth_Port
 * cards, and hands every other request to the handler installed before. The card table sits in a
 * State shared through a shared_ptr by this object and each wrapping handler; its mutex is needed
 * because the handlers run on the device thread while plug, readFlash, presetFlash and reboots run
 * on the test thread.
 */
#include "txc_commands.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace testdevice {

struct SendingCards::State {
    struct Card {
        DeviceVersion version;
        SparseMemory flash{0xFF};
        int reboots = 0;
    };
    mutable std::mutex mutex;
    std::map<Byte, Card> cards; // by Eth_Port
    // The constructor replaces this with the device's highest answered address below 0xF100; with
    // cascade address 1 that is 0xF000.
    Word address = 0xF000;
};

namespace {

using Reply = std::optional<TAnsiCharArray>;

// Little-endian; the caller must have checked that four bytes exist from offset at, e.g. 00 10 02
// 00 gives 0x00021000.
std::uint32_t le32(const TAnsiCharArray &b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8)
           | (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

Word le16(const TAnsiCharArray &b, std::size_t at)
{
    return static_cast<Word>(b[at] | (b[at + 1] << 8));
}

// Called with the state mutex held. A reply starts with status 0; a malformed or unknown request
// falls out of the switch, is recorded as a fault and gets status 2.
Reply cardCommand(TestDevice &device, SendingCards::State::Card &card, const DeviceRequest &request)
{
    const TAnsiCharArray &p = request.payload;
    switch (request.command) {
    case 0x82: {
        TAnsiCharArray reply{0};
        const TAnsiCharArray v = card.version.replyBytes();
        reply.insert(reply.end(), v.begin(), v.end());
        return reply;
    }
    case 0x84:
        ++card.reboots;
        return TAnsiCharArray{0};
    case 0x70: {
        // The size code in p[4] picks the erase block: 1 for 4 KiB, 2 for 32 KiB, 4 for 64 KiB;
        // any other code counts as malformed.
        static const std::map<Byte, std::uint32_t> sizes{{1, 0x1000}, {2, 0x8000}, {4, 0x10000}};
        if (p.size() != 8 || !sizes.count(p[4]))
            break;
        const std::uint32_t size = sizes.at(p[4]);
        const std::uint32_t address = le32(p, 0);
        // Rounds down to the block start: 0x12345 with code 2 erases 0x10000 to 0x17FFF.
        card.flash.fill(address - address % size, size, 0xFF);
        return TAnsiCharArray{0};
    }
    case 0x71: {
        // The size test comes first so le16 never reads past the end; the length in bytes 4-5 must
        // match the data after the 8-byte header exactly, e.g. 16 data bytes make a 24-byte
        // payload.
        if (p.size() < 8 || p.size() != 8u + le16(p, 4))
            break;
        const std::uint32_t address = le32(p, 0);
        const TAnsiCharArray data(p.begin() + 8, p.end());
        // The fault is only recorded: the write still goes through and is answered with status 0.
        if (!card.flash.holds(address, data.size(), 0xFF)) {
            char text[96];
            std::snprintf(text, sizeof text, "sending card: write to unerased flash at 0x%08X",
                          static_cast<unsigned>(address));
            device.recordFault(text);
        }
        card.flash.andWrite(address, data);
        return TAnsiCharArray{0};
    }
    case 0x72: {
        if (p.size() != 8)
            break;
        TAnsiCharArray reply{0};
        const TAnsiCharArray bytes = card.flash.read(le32(p, 0), le16(p, 4));
        reply.insert(reply.end(), bytes.begin(), bytes.end());
        return reply;
    }
    default:
        break;
    }
    device.recordFault("sending card: malformed request");
    return TAnsiCharArray{2};
}

} // namespace

SendingCards::SendingCards(TestDevice &device) : m_state(std::make_shared<State>())
{
    for (Word a : device.addresses())
        if (a < 0xF100)
            m_state->address = a;
    for (Byte command : {Byte(0x70), Byte(0x71), Byte(0x72), Byte(0x82), Byte(0x84)}) {
        // The handler already installed is captured before it is replaced, so requests for other
        // destinations still reach it; when there was none they get no reply.
        TestDevice::Handler processor = device.handler(command);
        std::shared_ptr<State> state = m_state;
        device.setHandler(command, [state, processor](TestDevice &d, const DeviceRequest &r) -> Reply {
            if (r.dst != state->address)
                return processor ? processor(d, r) : Reply();
            std::lock_guard lock(state->mutex);
            const auto card = state->cards.find(r.ethPort);
            // An unplugged port or a nonzero controller class gets no reply.
            if (card == state->cards.end() || r.controllerClass != 0)
                return std::nullopt;
            return cardCommand(d, card->second, r);
        });
    }
}

void SendingCards::plug(Byte port, const DeviceVersion &version)
{
    std::lock_guard lock(m_state->mutex);
    m_state->cards[port].version = version;
}

TAnsiCharArray SendingCards::readFlash(Byte port, std::uint32_t address, std::size_t length) const
{
    std::lock_guard lock(m_state->mutex);
    const auto card = m_state->cards.find(port);
    return card == m_state->cards.end() ? TAnsiCharArray() : card->second.flash.read(address, length);
}

void SendingCards::presetFlash(Byte port, std::uint32_t address, const TAnsiCharArray &bytes)
{
    std::lock_guard lock(m_state->mutex);
    // Creates the card when it is absent, so a preset port counts as plugged, with the default
    // version.
    m_state->cards[port].flash.write(address, bytes);
}

int SendingCards::reboots(Byte port) const
{
    std::lock_guard lock(m_state->mutex);
    const auto card = m_state->cards.find(port);
    return card == m_state->cards.end() ? 0 : card->second.reboots;
}

} // namespace testdevice
