#pragma once

// One frame of the device protocol: a 10-byte header, the payload and an XOR
// check byte. Requests and replies alike live in a TPhy1Packet.

#include "model/types.h"

class TPhy1Packet
{
public:
    // Size of the frame and payload buffers of a new packet.
    static constexpr int BufferSize = 4096;
    static constexpr int HeaderSize = 10;
    // Header, payload and check byte must fit the device's 4096-byte buffer.
    static constexpr int MaxPayloadLen = BufferSize - HeaderSize - 1;

    static constexpr Byte ProtocolVersion = 0x10;

    TPhy1Packet();

    // Header fields: each setter also writes its byte(s) into Frame at once.
    Word Dst_addr() const { return FDst_addr; }
    void setDst_addr(Word value);
    Word Src_addr() const { return FSrc_addr; }
    void setSrc_addr(Word value);
    Byte Version() const { return FVersion; }
    void setVersion(Byte value);
    Byte Seq_Num() const { return FSeq_Num; }
    void setSeq_Num(Byte value);
    Byte Controller_Class() const { return FController_Class; }
    void setController_Class(Byte value);
    Byte Eth_Port() const { return FEth_Port; }
    void setEth_Port(Byte value);
    Byte Reserved1() const { return FReserved1; }
    void setReserved1(Byte value);
    Byte Command() const { return FCommand; }
    void setCommand(Byte value);

    TAnsiCharArray &Frame() { return FFrame; }
    const TAnsiCharArray &Frame() const { return FFrame; }
    TAnsiCharArray &Data() { return FData; }
    const TAnsiCharArray &Data() const { return FData; }
    Word FrameLen() const { return FFrameLen; }
    void setFrameLen(Word value) { FFrameLen = value; }
    // Payload length; 0 in a reply frame means that no reply came.
    Word DataLen() const { return FDataLen; }
    void setDataLen(Word value) { FDataLen = value; }
    Byte Crc() const { return FCrc; }
    void setCrc(Byte value) { FCrc = value; }

    // Appends the payload and the check byte to the header already in Frame.
    // False, with FrameLen 0, when DataLen exceeds the payload held in Data or
    // MaxPayloadLen: the device could not take such a frame.
    bool Create_Frame();
    // Crc := XOR of the first FrameLen bytes of Frame.
    void Get_Crc();
    // Loads a received frame whose link framing is already removed. Fewer than
    // 11 bytes leave DataLen 0 (no reply) and the header fields unchanged. The
    // check byte is not verified here; see checkByteValid().
    void Get_Phy1Packet(const TAnsiCharArray &tmpData, Word tmpLen);

    // True when the last byte of the loaded frame is the XOR of the others.
    bool checkByteValid() const;

private:
    void putHeaderByte(int offset, Byte value);

    Word FDst_addr = 0;
    Word FSrc_addr = 0;
    Byte FVersion = 0;
    Byte FSeq_Num = 0;
    Byte FController_Class = 0;
    Byte FEth_Port = 0;
    Byte FReserved1 = 0;
    Byte FCommand = 0;
    TAnsiCharArray FFrame;
    TAnsiCharArray FData;
    Word FFrameLen = 0;
    Word FDataLen = 0;
    Byte FCrc = 0;
};

// Builds the request frame around the first `length` bytes of `data` and
// returns FrameLen; 0 when the payload cannot be framed (longer than the data
// given or than TPhy1Packet::MaxPayloadLen).
Word BuildTxFrame(TPhy1Packet &packet, const TAnsiCharArray &data, Word length);
// Loads a received frame (already without link framing) into the packet.
void ParseRxFrame(TPhy1Packet &packet, const TAnsiCharArray &data, Word length);
