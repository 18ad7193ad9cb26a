/*
 * Turns protocol frames into their byte-stuffed wire form and back, and gathers incoming bytes
 * into one reception. EscapeFrame writes a start run, the escaped bytes and an end byte, and
 * wireForm drops the spare trailing 0 from its result. FrameAssembler collects bytes across reads
 * until an end byte arrives. Its delivered bytes and its count plus 1 then go to UnescapeFrame,
 * which strips the framing and loads the frame into a reply packet. The assembler keeps its state
 * until reset().
 */
#include "link/framing.h"

#include "link/frame.h"

#include <algorithm>
#include <limits>

using namespace linkframing;

int EscapeFrame(const TAnsiCharArray &frame, int length, TAnsiCharArray &out)
{
    // A negative length counts as 0, and a length beyond the frame is cut to the frame's size.
    const std::size_t n = std::min<std::size_t>(std::max(length, 0), frame.size());
    // Each escaped byte takes two, and the start run plus the end byte take 4: a 10-byte frame of
    // all A5 needs 2*10+4 = 24 bytes, plus the spare.
    out.assign(2 * n + 4 + 1, 0); // worst case: every byte escaped; + spare
    std::size_t w = 0;
    for (int i = 0; i < StartRunLen; ++i)
        out[w++] = StartByte;
    for (std::size_t i = 0; i < n; ++i) {
        const Byte b = frame[i];
        switch (b) {
        // For example, A5 becomes A6 02 and 5A becomes 5B 02, while the escape bytes themselves
        // become their escape followed by 01, so no A5 or 5A is left inside the frame.
        case StartByte: out[w++] = EscStart; out[w++] = 0x02; break;
        case EscStart:  out[w++] = EscStart; out[w++] = 0x01; break;
        case EndByte:   out[w++] = EscEnd;   out[w++] = 0x02; break;
        case EscEnd:    out[w++] = EscEnd;   out[w++] = 0x01; break;
        default:        out[w++] = b;        break;
        }
    }
    out[w++] = EndByte;
    out[w] = 0;
    out.resize(w + 1);
    // For an empty frame the output is A5 A5 A5 5A, so w ends at 4 and the function returns 5.
    return static_cast<int>(w + 1);
}

TAnsiCharArray wireForm(const TAnsiCharArray &frame, int length)
{
    TAnsiCharArray out;
    const int n = EscapeFrame(frame, length, out);
    // Drops the spare 0 that EscapeFrame counts in its return value.
    out.resize(n - 1);
    return out;
}

void UnescapeFrame(const TAnsiCharArray &received, int count, TPhy1Packet &reply)
{
    // count includes the +1 that deliver adds, so count - 1 bytes are decoded; a count of 0 or 1
    // leaves nothing to decode, which ends in DataLen 0 below.
    const std::size_t n = count > 1 ? std::min<std::size_t>(count - 1, received.size()) : 0;
    TAnsiCharArray frame;
    frame.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Byte b = received[i];
        // Start and end bytes carry no frame data, so they are skipped wherever they fall in the
        // reception.
        if (b == StartByte || b == EndByte)
            continue;
        if (b == EscStart || b == EscEnd) {
            if (i + 1 >= n) {
                // The reception broke off inside an escape: the frame is
                // incomplete, so there is no frame to load.
                reply.setDataLen(0);
                return;
            }
            const Byte next = received[i + 1];
            if (next == 0x02 || next == 0x01) {
                if (b == EscStart)
                    frame.push_back(next == 0x02 ? StartByte : EscStart);
                else
                    frame.push_back(next == 0x02 ? EndByte : EscEnd);
                ++i;
            }
            // Any other follower: the escape is dropped and the follower is
            // decoded in its own right on the next turn.
            continue;
        }
        frame.push_back(b);
    }
    // A frame too short for a header, or too long for a Word length, gives DataLen 0.
    if (frame.size() < static_cast<std::size_t>(TPhy1Packet::HeaderSize)
        || frame.size() > std::numeric_limits<Word>::max()) {
        reply.setDataLen(0);
        return;
    }
    reply.Get_Phy1Packet(frame, static_cast<Word>(frame.size()));
}

FrameAssembler::FrameAssembler(std::size_t capacity)
    : m_capacity(std::max<std::size_t>(capacity, 1))
{
    // Reserves at most DefaultCapacity, so a large capacity is not allocated all at once; a
    // capacity of 0 has already been raised to 1.
    m_buffer.reserve(std::min(m_capacity, DefaultCapacity));
}

std::size_t FrameAssembler::feed(const Byte *data, std::size_t size)
{
    if (data == nullptr)
        return 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Once the frame is complete, the remaining bytes are left unconsumed, and the returned
        // index tells a stream reader where to resume after reset().
        if (m_complete)
            return i;
        const Byte b = data[i];
        if (b == StartByte) {
            // A start byte drops any earlier partial frame and its overflow flag, so the frame
            // begins at the last start byte, which is itself kept.
            m_buffer.clear();
            m_overflow = false;
        }
        if (m_buffer.size() < m_capacity)
            m_buffer.push_back(b);
        else
            m_overflow = true;
        // The end byte is still watched for when the buffer is full, so an overflowing reception
        // completes and deliver then refuses it.
        if (b == EndByte)
            m_complete = true;
    }
    return size;
}

int FrameAssembler::deliver(TAnsiCharArray &out) const
{
    if (!m_complete || m_overflow || m_buffer.empty()) {
        out.clear();
        return 0;
    }
    out = m_buffer;
    // Count plus 1 is the form UnescapeFrame expects.
    return static_cast<int>(m_buffer.size() + 1);
}

void FrameAssembler::reset()
{
    m_buffer.clear();
    m_complete = false;
    m_overflow = false;
}
