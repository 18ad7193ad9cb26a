#include "link/frame.h"

#include <gtest/gtest.h>

namespace {

TAnsiCharArray frameBytes(const TPhy1Packet &p)
{
    return TAnsiCharArray(p.Frame().begin(), p.Frame().begin() + p.FrameLen());
}

TPhy1Packet versionRequest()
{
    TPhy1Packet p;
    p.setDst_addr(0xF101);
    p.setSrc_addr(0xF010);
    p.setSeq_Num(1);
    p.setController_Class(8);
    p.setCommand(0x82);
    return p;
}

} // namespace

TEST(Frame, NewPacketHasVersionAndZeroHeader)
{
    TPhy1Packet p;
    EXPECT_EQ(p.Version(), 0x10);
    EXPECT_EQ(p.Frame().size(), 4096u);
    EXPECT_EQ(p.Data().size(), 4096u);
    EXPECT_EQ(p.Frame()[4], 0x10);
    EXPECT_EQ(p.FrameLen(), 0);
    EXPECT_EQ(p.DataLen(), 0);
}

TEST(Frame, VersionRequestBytesAndRebuildIsStable)
{
    TPhy1Packet p = versionRequest();
    EXPECT_EQ(BuildTxFrame(p, {}, 0), 11);
    const TAnsiCharArray expected{0x01, 0xF1, 0x10, 0xF0, 0x10, 0x01, 0x08, 0x00, 0x00, 0x82, 0x8B};
    EXPECT_EQ(frameBytes(p), expected);
    EXPECT_EQ(p.Crc(), 0x8B);
    // The check byte is taken over header and payload only, never over an
    // earlier check byte.
    ASSERT_TRUE(p.Create_Frame());
    EXPECT_EQ(frameBytes(p), expected);
}

TEST(Frame, PayloadLimits)
{
    TPhy1Packet p = versionRequest();
    TAnsiCharArray payload(TPhy1Packet::MaxPayloadLen, 0x33);
    EXPECT_EQ(BuildTxFrame(p, payload, static_cast<Word>(payload.size())), 4096);
    EXPECT_EQ(p.Frame().size(), 4096u);

    // One byte more does not fit the device's buffer: refused, not truncated.
    payload.push_back(0x33);
    EXPECT_EQ(BuildTxFrame(p, payload, static_cast<Word>(payload.size())), 0);
    EXPECT_EQ(p.FrameLen(), 0);

    // A length beyond the bytes given is refused rather than read past them.
    EXPECT_EQ(BuildTxFrame(p, TAnsiCharArray{1, 2}, 3), 0);

    p.setDataLen(20);
    p.Data().resize(5);
    EXPECT_FALSE(p.Create_Frame());
}

TEST(Frame, LoadReplies)
{
    const TAnsiCharArray reply{0x10, 0xF0, 0x01, 0xF1, 0x10, 0x07, 0x08, 0x02, 0x00, 0x82, 0x00, 0xEE};
    TPhy1Packet p;
    ParseRxFrame(p, reply, static_cast<Word>(reply.size()));
    EXPECT_EQ(p.DataLen(), 1);
    EXPECT_EQ(p.Data()[0], 0x00);
    EXPECT_EQ(p.Dst_addr(), 0xF010);
    EXPECT_EQ(p.Src_addr(), 0xF101);
    EXPECT_EQ(p.Version(), 0x10);
    EXPECT_EQ(p.Seq_Num(), 7);
    EXPECT_EQ(p.Controller_Class(), 8);
    EXPECT_EQ(p.Eth_Port(), 2);
    EXPECT_EQ(p.Command(), 0x82);
    EXPECT_EQ(p.FrameLen(), 12);
    // The wrong check byte (0xEE) is loaded like any other, but can be asked.
    EXPECT_FALSE(p.checkByteValid());
}

TEST(Frame, ShortReplyIsNoReplyAndKeepsHeader)
{
    TPhy1Packet p = versionRequest();
    const TAnsiCharArray ten(10, 0x55);
    p.Get_Phy1Packet(ten, 10);
    EXPECT_EQ(p.DataLen(), 0);
    EXPECT_EQ(p.Dst_addr(), 0xF101);
    EXPECT_EQ(p.Command(), 0x82);

    // A length beyond the bytes held is cut to them, never read past.
    TPhy1Packet q;
    q.Get_Phy1Packet(TAnsiCharArray{1, 2, 3}, 500);
    EXPECT_EQ(q.FrameLen(), 3);
    EXPECT_EQ(q.DataLen(), 0);

    // Reusing that packet as a request must not write past its short frame.
    q.setCommand(0x82);
    EXPECT_EQ(BuildTxFrame(q, TAnsiCharArray{9}, 1), 12);
}
