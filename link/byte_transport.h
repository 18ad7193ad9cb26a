#pragma once

// One open line to a device that only moves bytes. The serial port, the UDP
// socket and the TCP connection each implement it; framing, pieces, reply
// checks and retries live above it. Tests put a stand-in behind it to see
// every write and to feed replies.

#include "model/types.h"

#include <cstddef>

class ByteTransport
{
public:
    enum class ReadStatus {
        Data,    // at least one byte was appended
        Nothing, // the wait ran out
        Failed,  // the line broke
    };

    virtual ~ByteTransport() = default;

    virtual bool isOpen() const = 0;

    // Writes all bytes as one piece (one datagram on UDP); false when the
    // line failed.
    virtual bool writeBytes(const Byte *data, std::size_t len) = 0;

    // Waits up to waitMs for input and appends what came (one datagram on
    // UDP, whatever has arrived on a stream), at most maxLen bytes.
    virtual ReadStatus readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out) = 0;

    // A new request is about to go out. A datagram socket forgets the peer
    // it locked onto; anySender lets every device answer (a search).
    virtual void beginExchange(bool anySender) { (void)anySender; }

    // Drops what arrived before a request went out: on a datagram socket
    // those are other devices' answers to an earlier broadcast, never a reply
    // to the request about to go.
    virtual void discardPending() {}

    // True when more replies may come as separate datagrams (UDP).
    virtual bool isDatagram() const { return false; }

    virtual void close() = 0;
};
