/*
 * Tests the wire framing of packet frames, with calls in the order a link uses them. EscapeFrame
 * and wireForm add a start run, escapes and an end byte. FrameAssembler gathers bytes from
 * successive reads up to an end byte and delivers them with a count. UnescapeFrame turns that
 * delivery back into a packet. Cases go from fixed examples through split reads, garbage, overflow
 * and random streams, always comparing frames byte for byte with the one sent.
 */
#include "link/frame.h"
#include "link/framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Joins the arrays in the order given, to put noise before or after a frame.
TAnsiCharArray cat(std::initializer_list<TAnsiCharArray> parts)
{
    TAnsiCharArray out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes only the first FrameLen bytes, since the frame buffer is larger than the frame in use.
TAnsiCharArray frameBytes(const TPhy1Packet &p)
{
    return TAnsiCharArray(p.Frame().begin(), p.Frame().begin() + p.FrameLen());
}

// Fixes addresses and class so each test varies only command and payload; BuildTxFrame fills the
// frame to compare against.
TPhy1Packet request(Byte command, const TAnsiCharArray &payload)
{
    TPhy1Packet p;
    p.setDst_addr(0xF101);
    p.setSrc_addr(0xF010);
    p.setSeq_Num(0x5A); // a header byte that itself needs escaping
    p.setController_Class(8);
    p.setCommand(command);
    BuildTxFrame(p, payload, static_cast<Word>(payload.size()));
    return p;
}

// Feeds the reads one after another as a transport does and decodes.
TPhy1Packet receive(const std::vector<TAnsiCharArray> &reads, int *countOut = nullptr)
{
    FrameAssembler assembler;
    for (const auto &r : reads) {
        assembler.feed(r);
        // Stops feeding at the first end byte, like a transport that has its reply.
        if (assembler.complete())
            break;
    }
    TAnsiCharArray assembled;
    // A count of 0 means no frame, which UnescapeFrame turns into a packet without payload.
    const int count = assembler.deliver(assembled);
    if (countOut)
        *countOut = count;
    TPhy1Packet reply;
    UnescapeFrame(assembled, count, reply);
    return reply;
}

} // namespace

TEST(Framing, WireFormExamples)
{
    struct Case { TAnsiCharArray frame; TAnsiCharArray wire; };
    // Worked escapes: after the three A5 start bytes, A5 becomes A6 02, A6 becomes A6 01, 5A
    // becomes 5B 02 and 5B becomes 5B 01. One 5A ends the wire; the third frame has none of these
    // bytes and only gains start run and end byte.
    const Case cases[] = {
        {{0x01, 0xA5, 0x5A, 0x02}, {0xA5, 0xA5, 0xA5, 0x01, 0xA6, 0x02, 0x5B, 0x02, 0x02, 0x5A}},
        {{0xA6, 0x5B}, {0xA5, 0xA5, 0xA5, 0xA6, 0x01, 0x5B, 0x01, 0x5A}},
        {{0x01, 0xF1, 0x10, 0xF0, 0x10, 0x01, 0x08, 0x00, 0x00, 0x82, 0x8B},
         {0xA5, 0xA5, 0xA5, 0x01, 0xF1, 0x10, 0xF0, 0x10, 0x01, 0x08, 0x00, 0x00, 0x82, 0x8B, 0x5A}},
    };
    for (const Case &c : cases) {
        TAnsiCharArray out;
        const int n = EscapeFrame(c.frame, static_cast<int>(c.frame.size()), out);
        // EscapeFrame writes and counts one spare zero byte past the wire form, which wireForm
        // leaves off.
        ASSERT_EQ(n, static_cast<int>(c.wire.size()) + 1);
        ASSERT_EQ(out.size(), c.wire.size() + 1);
        EXPECT_EQ(out.back(), 0); // the spare byte
        out.pop_back();
        EXPECT_EQ(out, c.wire);
        EXPECT_EQ(wireForm(c.frame, static_cast<int>(c.frame.size())), c.wire);
    }
}

TEST(Framing, RoundTripTable)
{
    // Each byte the framing escapes, alone and mixed, plus an empty payload and bytes that pass
    // unchanged.
    const std::vector<TAnsiCharArray> payloads = {
        {},
        {0xA5},
        {0xA6},
        {0x5A},
        {0x5B},
        {0xA5, 0xA6, 0x5A, 0x5B, 0xA6, 0x01, 0x5B, 0x02, 0xA5, 0xA5, 0x5A},
        {0x00, 0xFF, 0x01, 0x02},
    };
    // 0xA5 and 0x5A put escapes into the command byte too.
    for (Byte command : {Byte(0x82), Byte(0xA5), Byte(0x5A)}) {
        for (const auto &payload : payloads) {
            TPhy1Packet tx = request(command, payload);
            const TAnsiCharArray wire = wireForm(tx.Frame(), tx.FrameLen());
            // Only the start run and the end byte may carry A5 and 5A.
            for (size_t i = 3; i + 1 < wire.size(); ++i) {
                EXPECT_NE(wire[i], 0xA5);
                EXPECT_NE(wire[i], 0x5A);
            }
            int count = 0;
            TPhy1Packet rx = receive({wire}, &count);
            // Two of the three start bytes are left out and the spare byte is counted: a 20-byte
            // wire gives 19.
            EXPECT_EQ(count, static_cast<int>(wire.size()) - 2 + 1); // from the last A5
            ASSERT_EQ(rx.DataLen(), payload.size()) << "command " << int(command);
            EXPECT_EQ(TAnsiCharArray(rx.Data().begin(), rx.Data().begin() + rx.DataLen()), payload);
            // A round trip must give back the check byte as well, not just the payload.
            EXPECT_EQ(frameBytes(rx), frameBytes(tx));
            EXPECT_EQ(rx.Command(), command);
            EXPECT_EQ(rx.Seq_Num(), 0x5A);
            EXPECT_TRUE(rx.checkByteValid());
        }
    }
}

TEST(Framing, AssemblyAcrossReads)
{
    const TPhy1Packet tx = request(0x82, {0x00, 0xA5, 0x5B});
    const TAnsiCharArray wire = wireForm(tx.Frame(), tx.FrameLen());
    // Seven bytes cut the wire inside the header, so neither read holds a whole frame.
    const TAnsiCharArray head(wire.begin(), wire.begin() + 7);
    const TAnsiCharArray tail(wire.begin() + 7, wire.end());

    struct Case { const char *name; std::vector<TAnsiCharArray> reads; };
    const Case cases[] = {
        {"leading garbage and trailing byte", {cat({{0x33, 0x44}, wire, {0x77}})}},
        {"restart inside a frame", {cat({{0xA5, 0xA5, 0xA5, 0x01, 0x02}, wire})}},
        {"split into two reads", {head, tail}},
        {"one byte per read", {}},
        {"garbage read, frame, then a second frame", {{0x01, 0x02, 0xFE, 0xFF}, cat({wire, wire})}},
    };
    for (const Case &c : cases) {
        std::vector<TAnsiCharArray> reads = c.reads;
        // An empty read list stands for feeding the wire one byte per read.
        if (reads.empty())
            for (Byte b : wire)
                reads.push_back({b});
        TPhy1Packet rx = receive(reads);
        ASSERT_EQ(rx.DataLen(), 3) << c.name;
        EXPECT_EQ(frameBytes(rx), frameBytes(tx)) << c.name;
    }
}

TEST(Framing, FeedStopsAtEndByteAndResumesAfterReset)
{
    const TPhy1Packet a = request(0x82, {0x01});
    const TPhy1Packet b = request(0xA1, {0x09});
    const TAnsiCharArray wa = wireForm(a.Frame(), a.FrameLen());
    const TAnsiCharArray wb = wireForm(b.Frame(), b.FrameLen());
    const TAnsiCharArray stream = cat({wa, wb});

    FrameAssembler assembler;
    // feed reports bytes consumed through the end byte, so the second frame stays unread.
    const size_t used = assembler.feed(stream);
    EXPECT_EQ(used, wa.size());
    EXPECT_TRUE(assembler.complete());
    // Later bytes of the same reception are ignored until reset.
    EXPECT_EQ(assembler.feed(wb), 0u);

    assembler.reset();
    // After reset the pointer-and-length overload picks up at the first unused byte.
    assembler.feed(stream.data() + used, stream.size() - used);
    TAnsiCharArray assembled;
    TPhy1Packet rx;
    UnescapeFrame(assembled, assembler.deliver(assembled), rx);
    EXPECT_EQ(rx.Command(), 0xA1);
}

TEST(Framing, DecoderEscapes)
{
    const TAnsiCharArray header{0x10, 0xF0, 0x01, 0xF1, 0x10, 0x01, 0x08, 0x00, 0x00};
    // A6 07: the A6 is dropped and the 07 kept; A6 then 5A: the A6 dropped.
    TAnsiCharArray rx = cat({{0xA5}, header, {0xA6, 0x07, 0x44, 0xA6, 0x5A}});
    TPhy1Packet p;
    // Count is the byte count plus one, the same convention as the spare byte.
    UnescapeFrame(rx, static_cast<int>(rx.size()) + 1, p);
    // Nine header bytes, command 07 and 44 give 11, so 44 sits where the check byte goes and there
    // is no payload.
    ASSERT_EQ(p.FrameLen(), 11);
    EXPECT_EQ(p.Command(), 0x07);
    EXPECT_EQ(p.Frame()[10], 0x44);
}

TEST(Framing, NoFrameCases)
{
    const TAnsiCharArray header{0x10, 0xF0, 0x01, 0xF1, 0x10, 0x01, 0x08, 0x00, 0x00, 0x82};
    struct Case { const char *name; TAnsiCharArray bytes; int count; };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"count 1", {0xA5}, 1},
        {"nine bytes", cat({{0xA5}, TAnsiCharArray(header.begin(), header.end() - 1), {0x5A}}), 0},
        {"header only", cat({{0xA5}, header, {0x5A}}), 0},
        {"escape at the end of input", cat({{0xA5}, header, {0x00, 0x11, 0xA6}}), 0},
        {"5B at the end of input", cat({{0xA5}, header, {0x00, 0x11, 0x5B}}), 0},
        {"count beyond the bytes held", {0xA5, 0x01, 0x02}, 5000},
    };
    for (const Case &c : cases) {
        TPhy1Packet p;
        // Preset header and length show that a refused frame clears DataLen but leaves the header.
        p.setCommand(0x99);
        p.setDataLen(7);
        // A zero count in the table means the bytes held plus one.
        const int count = c.count ? c.count : static_cast<int>(c.bytes.size()) + 1;
        UnescapeFrame(c.bytes, count, p);
        EXPECT_EQ(p.DataLen(), 0) << c.name;
        EXPECT_EQ(p.Command(), 0x99) << c.name;
    }
}

TEST(Framing, AssemblerDeliversNoFrameWhenIncompleteOrOverflowing)
{
    const TPhy1Packet tx = request(0x82, TAnsiCharArray(40, 0x11));
    const TAnsiCharArray wire = wireForm(tx.Frame(), tx.FrameLen());
    // Non-empty output shows deliver empties it when there is no frame.
    TAnsiCharArray out{1, 2, 3};

    // A reception that ends before its end byte (time-out) is no frame.
    FrameAssembler cut;
    cut.feed(wire.data(), wire.size() - 1);
    EXPECT_FALSE(cut.complete());
    EXPECT_EQ(cut.deliver(out), 0);
    EXPECT_TRUE(out.empty());

    // A run longer than the buffer drops bytes and is no frame...
    FrameAssembler small(32);
    small.feed(wire);
    // The end byte still completes the reception; the overflow is what makes it no frame.
    EXPECT_TRUE(small.complete());
    EXPECT_TRUE(small.overflowed());
    EXPECT_EQ(small.deliver(out), 0);

    // ...and a start byte afterwards begins a frame that fits.
    const TPhy1Packet shortTx = request(0x82, {0x00});
    const TAnsiCharArray shortWire = wireForm(shortTx.Frame(), shortTx.FrameLen());
    FrameAssembler again(32);
    again.feed(TAnsiCharArray(100, 0x11));
    EXPECT_TRUE(again.overflowed());
    // The start byte in shortWire clears the overflow and begins again.
    again.feed(shortWire);
    EXPECT_FALSE(again.overflowed());
    TPhy1Packet rx;
    UnescapeFrame(out, again.deliver(out), rx);
    EXPECT_EQ(rx.DataLen(), 1);

    // A full-size run without start bytes stays within the default buffer.
    FrameAssembler big;
    // Ten bytes past the default capacity, then an end byte, with no start byte anywhere.
    TAnsiCharArray flood(FrameAssembler::DefaultCapacity + 10, 0x11);
    flood.push_back(0x5A);
    big.feed(flood);
    EXPECT_TRUE(big.overflowed());
    EXPECT_EQ(big.deliver(out), 0);
}

// Receptions made of the bytes that matter to the framing, cut into random
// reads: whatever arrives gives a whole frame or no frame, never a read past a
// buffer, and a frame behind noise without an end byte comes through intact.
TEST(Framing, RandomReceptionsGiveWholeFramesOrNone)
{
    // A fixed seed makes any failing round repeat.
    std::mt19937 random(20261214);
    const Byte alphabet[] = {0xA5, 0xA6, 0x5A, 0x5B, 0x01, 0x02, 0x00, 0x82, 0x10};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    for (int round = 0; round < 3000; ++round) {
        // Even rounds end in a real frame, odd rounds are noise only.
        const bool withFrame = round % 2 == 0;
        TAnsiCharArray stream(pick(80));
        for (Byte &b : stream)
            do
                b = alphabet[pick(sizeof alphabet)];
            while (withFrame && b == 0x5A);
        TAnsiCharArray payload(pick(20));
        for (Byte &b : payload)
            b = alphabet[pick(sizeof alphabet)];
        const TPhy1Packet tx = request(alphabet[pick(sizeof alphabet)], payload);
        if (withFrame) {
            const TAnsiCharArray wire = wireForm(tx.Frame(), tx.FrameLen());
            stream.insert(stream.end(), wire.begin(), wire.end());
        }

        // At least 64 bytes of room, while frames here are at most 30 bytes before escaping, so
        // the frame fits even if every byte doubled.
        FrameAssembler assembler(64 + pick(64));
        size_t at = 0;
        while (at < stream.size() && !assembler.complete()) {
            const size_t len = std::min(stream.size() - at, size_t(1 + pick(16)));
            // Advancing by what feed consumed never passes the stream end, and the loop quits at
            // the first end byte.
            at += assembler.feed(stream.data() + at, len);
        }
        TAnsiCharArray assembled;
        const int count = assembler.deliver(assembled);
        TPhy1Packet rx;
        UnescapeFrame(assembled, count, rx);
        // Any payload implies a full frame: nine header bytes, command and check byte, so DataLen
        // is FrameLen minus 11.
        if (rx.DataLen() > 0) {
            ASSERT_GE(rx.FrameLen(), 11);
            ASSERT_EQ(rx.DataLen(), rx.FrameLen() - 11);
        }
        if (withFrame) {
            ASSERT_EQ(frameBytes(rx), frameBytes(tx)) << "round " << round;
        }
    }
}

TEST(Framing, RandomFramesRoundTripInRandomReads)
{
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        TAnsiCharArray payload(std::uniform_int_distribution<int>(0, 600)(random));
        for (Byte &b : payload)
            b = static_cast<Byte>(random());
        const TPhy1Packet tx = request(static_cast<Byte>(random()), payload);
        // A6 and 5B before the start run and a byte after it test that escapes outside a frame are
        // ignored.
        const TAnsiCharArray wire = cat({{0x11, 0xA6, 0x5B}, wireForm(tx.Frame(), tx.FrameLen()), {0x33}});
        std::vector<TAnsiCharArray> reads;
        for (size_t at = 0; at < wire.size();) {
            // Reads of 1 to 300 bytes, the last cut to what remains.
            const size_t len = std::min<size_t>(wire.size() - at, 1 + random() % 300);
            reads.emplace_back(wire.begin() + at, wire.begin() + at + len);
            at += len;
        }
        const TPhy1Packet rx = receive(reads);
        ASSERT_EQ(frameBytes(rx), frameBytes(tx)) << "round " << round;
    }
}
