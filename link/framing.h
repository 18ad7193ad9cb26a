#pragma once

// The byte-stuffed link framing that carries protocol frames on the serial
// line, over UDP and over TCP: a start run A5 A5 A5, the frame with A5, A6,
// 5A and 5B escaped, and the end byte 5A. One implementation serves every
// transport.

#include "model/types.h"

#include <cstddef>

class TPhy1Packet;

namespace linkframing {
constexpr Byte StartByte = 0xA5;
constexpr Byte EndByte = 0x5A;
constexpr Byte EscStart = 0xA6; // A6 02 = A5, A6 01 = A6
constexpr Byte EscEnd = 0x5B;   // 5B 02 = 5A, 5B 01 = 5B
constexpr int StartRunLen = 3;
} // namespace linkframing

// Writes the wire form of the first `length` bytes of `frame` into `out` and
// returns the wire length plus 1; `out` holds that many bytes, the last one a
// spare 0, so a transport sends (returned value - 1) bytes. A length beyond
// the bytes of `frame` is cut to them.
int EscapeFrame(const TAnsiCharArray &frame, int length, TAnsiCharArray &out);

// Removes the link framing from an assembled reception and loads the frame
// into `reply`. `count` is the assembled count plus 1, as FrameAssembler
// delivers it. When the bytes hold no frame (fewer than 10 bytes after
// unstuffing, an escape byte with nothing after it, a count of 0) the reply's
// DataLen is set to 0 and nothing else of it changes. The check byte is not
// verified.
void UnescapeFrame(const TAnsiCharArray &received, int count, TPhy1Packet &reply);

// The network transport's names for the same encoder and decoder.
inline int EncodeNetFrame(const TAnsiCharArray &frame, int length, TAnsiCharArray &out)
{
    return EscapeFrame(frame, length, out);
}
inline void DecodeNetFrame(const TAnsiCharArray &received, int count, TPhy1Packet &reply)
{
    UnescapeFrame(received, count, reply);
}

// The wire form alone (no spare byte): what a transport writes.
TAnsiCharArray wireForm(const TAnsiCharArray &frame, int length);

// Gathers the bytes of one frame as they arrive, across reads and datagrams.
// An A5 starts the frame afresh, dropping what was gathered; a 5A ends it.
// Feed it until complete(), then deliver(); call reset() before the next
// reception. A reception that overflows the buffer or ends without its end
// byte delivers no frame.
class FrameAssembler
{
public:
    static constexpr std::size_t DefaultCapacity = 65536;

    explicit FrameAssembler(std::size_t capacity = DefaultCapacity);

    // Takes bytes in arrival order and returns how many it consumed: all of
    // them, or up to and including the end byte once the frame is complete.
    // Bytes after the end byte belong to no frame of this reception; a
    // transport ignores them, a stream reader feeds them after reset().
    std::size_t feed(const Byte *data, std::size_t size);
    std::size_t feed(const TAnsiCharArray &data) { return feed(data.data(), data.size()); }

    bool complete() const { return m_complete; }
    // True when bytes were lost since the last start byte.
    bool overflowed() const { return m_overflow; }
    bool empty() const { return m_buffer.empty(); }

    // Copies the gathered frame, from its start byte up to and including the
    // end byte, into `out` and returns its length plus 1; returns 0 (and
    // empties `out`) when no complete frame was gathered.
    int deliver(TAnsiCharArray &out) const;

    void reset();

private:
    TAnsiCharArray m_buffer;
    std::size_t m_capacity;
    bool m_complete = false;
    bool m_overflow = false;
};
