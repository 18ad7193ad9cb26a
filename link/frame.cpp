/*
 * Keeps a packet's header both as fields and as bytes at the front of Frame. Each setter writes
 * its field and its bytes, Create_Frame appends the payload and the XOR check byte, and
 * Get_Phy1Packet goes the other way, loading Frame and Data from received bytes and reading the
 * fields back out. BuildTxFrame and ParseRxFrame are the free entry points for sending and
 * loading.
 */
#include "link/frame.h"

#include <algorithm>

namespace {
// Byte offsets of the header fields in Frame; each address takes two bytes, low byte first.
constexpr int OffDst = 0;
constexpr int OffSrc = 2;
constexpr int OffVersion = 4;
constexpr int OffSeq = 5;
constexpr int OffClass = 6;
constexpr int OffEthPort = 7;
constexpr int OffReserved = 8;
constexpr int OffCommand = 9;
} // namespace

TPhy1Packet::TPhy1Packet()
    : FFrame(BufferSize, 0), FData(BufferSize, 0)
{
    setVersion(ProtocolVersion);
    setEth_Port(0);
    setReserved1(0);
}

void TPhy1Packet::putHeaderByte(int offset, Byte value)
{
    // A loaded reply replaces Frame with the received bytes, which may be
    // shorter than a header; reusing the packet must not write past them.
    if (FFrame.size() < static_cast<size_t>(HeaderSize))
        FFrame.resize(BufferSize, 0);
    FFrame[offset] = value;
}

void TPhy1Packet::setDst_addr(Word value)
{
    FDst_addr = value;
    putHeaderByte(OffDst, static_cast<Byte>(value & 0xFF));
    putHeaderByte(OffDst + 1, static_cast<Byte>(value >> 8));
}

void TPhy1Packet::setSrc_addr(Word value)
{
    FSrc_addr = value;
    putHeaderByte(OffSrc, static_cast<Byte>(value & 0xFF));
    putHeaderByte(OffSrc + 1, static_cast<Byte>(value >> 8));
}

void TPhy1Packet::setVersion(Byte value)
{
    FVersion = value;
    putHeaderByte(OffVersion, value);
}

void TPhy1Packet::setSeq_Num(Byte value)
{
    FSeq_Num = value;
    putHeaderByte(OffSeq, value);
}

void TPhy1Packet::setController_Class(Byte value)
{
    FController_Class = value;
    putHeaderByte(OffClass, value);
}

void TPhy1Packet::setEth_Port(Byte value)
{
    FEth_Port = value;
    putHeaderByte(OffEthPort, value);
}

void TPhy1Packet::setReserved1(Byte value)
{
    FReserved1 = value;
    putHeaderByte(OffReserved, value);
}

void TPhy1Packet::setCommand(Byte value)
{
    FCommand = value;
    putHeaderByte(OffCommand, value);
}

bool TPhy1Packet::Create_Frame()
{
    // With BufferSize 4096 the payload may be at most 4085 bytes, so header, payload and check
    // byte fill 4096 at most and FFrame[FFrameLen] stays inside the buffer.
    if (FDataLen > MaxPayloadLen || FDataLen > FData.size()) {
        FFrameLen = 0;
        return false;
    }
    if (FFrame.size() < static_cast<size_t>(BufferSize))
        FFrame.resize(BufferSize, 0);
    std::copy_n(FData.begin(), FDataLen, FFrame.begin() + HeaderSize);
    FFrameLen = static_cast<Word>(FDataLen + HeaderSize);
    // The check byte is the XOR of header and payload only, taken before it is appended and
    // FFrameLen grows by one.
    Get_Crc();
    FFrame[FFrameLen] = FCrc;
    ++FFrameLen;
    return true;
}

void TPhy1Packet::Get_Crc()
{
    FCrc = 0;
    // The bound keeps a FrameLen set by hand past the buffer from reading beyond it.
    const size_t n = std::min<size_t>(FFrameLen, FFrame.size());
    for (size_t i = 0; i < n; ++i)
        FCrc ^= FFrame[i];
}

void TPhy1Packet::Get_Phy1Packet(const TAnsiCharArray &tmpData, Word tmpLen)
{
    const size_t len = std::min<size_t>(tmpLen, tmpData.size());
    FFrame.assign(tmpData.begin(), tmpData.begin() + len);
    FFrameLen = static_cast<Word>(len);
    // A frame of header and check byte only (11 bytes) loads its header fields but DataLen 0, the
    // same as no reply.
    if (len < static_cast<size_t>(HeaderSize + 1)) {
        FDataLen = 0;
        return;
    }
    // Example: 15 bytes give a 4-byte payload at offsets 10 to 13 and the check byte at 14.
    FDataLen = static_cast<Word>(len - HeaderSize - 1);
    FData.assign(FFrame.begin() + HeaderSize, FFrame.begin() + HeaderSize + FDataLen);
    FDst_addr = static_cast<Word>(FFrame[OffDst] | (FFrame[OffDst + 1] << 8));
    FSrc_addr = static_cast<Word>(FFrame[OffSrc] | (FFrame[OffSrc + 1] << 8));
    FVersion = FFrame[OffVersion];
    FSeq_Num = FFrame[OffSeq];
    FController_Class = FFrame[OffClass];
    FEth_Port = FFrame[OffEthPort];
    FReserved1 = FFrame[OffReserved];
    FCommand = FFrame[OffCommand];
}

bool TPhy1Packet::checkByteValid() const
{
    const size_t n = std::min<size_t>(FFrameLen, FFrame.size());
    if (n < static_cast<size_t>(HeaderSize + 1))
        return false;
    Byte x = 0;
    // The loop stops before the last byte, the stored check byte.
    for (size_t i = 0; i + 1 < n; ++i)
        x ^= FFrame[i];
    return x == FFrame[n - 1];
}

Word BuildTxFrame(TPhy1Packet &packet, const TAnsiCharArray &data, Word length)
{
    // Checked before Data is overwritten, so a rejected payload leaves the packet's payload as it
    // was.
    if (length > data.size() || length > TPhy1Packet::MaxPayloadLen) {
        packet.setFrameLen(0);
        return 0;
    }
    packet.setDataLen(length);
    packet.Data().assign(data.begin(), data.begin() + length);
    // The checks above already meet Create_Frame's limits, and Data holds exactly length bytes, so
    // its result is not needed.
    packet.Create_Frame();
    return packet.FrameLen();
}

void ParseRxFrame(TPhy1Packet &packet, const TAnsiCharArray &data, Word length)
{
    packet.Get_Phy1Packet(data, length);
}
