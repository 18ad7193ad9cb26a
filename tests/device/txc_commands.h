#pragma once

// Sending cards behind the test device's outputs. A card answers the requests
// the processor passes on to it: destination 0xF000 + cascade address - 1,
// told apart by the frame's Eth_Port. Each card has a version reply, a flash
// of its own (erased before it is written, like the processor's) and a count
// of its reboots. Requests to a card that is not plugged in go unanswered;
// everything else still reaches the processor's own handlers.

#include "sparse_memory.h"
#include "test_device.h"

#include <memory>

namespace testdevice {

class SendingCards
{
public:
    // Puts the cards in front of the device's flash, version and reboot
    // handlers. The device must outlive this object's use.
    explicit SendingCards(TestDevice &device);

    // Plugs a card in behind Eth_Port port with the version reply given.
    void plug(Byte port, const DeviceVersion &version);

    TAnsiCharArray readFlash(Byte port, std::uint32_t address, std::size_t length) const;
    void presetFlash(Byte port, std::uint32_t address, const TAnsiCharArray &bytes);
    int reboots(Byte port) const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace testdevice
