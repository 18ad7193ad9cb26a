// The test device answers over each of its links, with the header rules of a
// processor and with the faults a test switches on. These tests talk to it
// with plain sockets and the product's framing, so that link and job tests can
// rely on it.

#include "device/raw_link.h"
#include "device/test_device.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testdevice;

namespace {

constexpr int ReplyWait = 2000;  // generous: only a broken device runs into it
constexpr int SilenceWait = 150; // how long a test listens for a reply that must not come

// Labels each pass of a link loop in failure output through SCOPED_TRACE; any value other than
// Serial or Udp is printed as tcp.
const char *linkName(DeviceLink link)
{
    return link == DeviceLink::Serial ? "pty" : link == DeviceLink::Udp ? "udp" : "tcp";
}

// Each test gets a freshly started device; SetUp fails the test with the device's own error text
// if it cannot start.
class TestDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start()) << device.errorString();
        // The version set here comes back in the 0x82 reply: ksmType in data bytes 3 and 4, low
        // byte first, and firmwareFunction in data byte 6, as AnswersVersionOnEveryLink checks.
        DeviceVersion v;
        v.ksmType = 0x0123;
        v.firmwareFunction = 0x88;
        device.setVersion(v);
    }

    TestDevice device;
};

} // namespace

// One device serves all three links at once; each link gets its own RawLink and its own sequence
// number, so a reply with the wrong number shows which link mixed them up.
TEST_F(TestDeviceTest, AnswersVersionOnEveryLink)
{
    Byte seq = 1;
    for (DeviceLink link : {DeviceLink::Serial, DeviceLink::Udp, DeviceLink::Tcp}) {
        SCOPED_TRACE(linkName(link));
        RawLink raw(link, device);
        ASSERT_TRUE(raw.ok());
        ASSERT_TRUE(raw.write(requestWire(0x82, seq)));
        const TPhy1Packet reply = raw.receive(ReplyWait);
        // Thirteen data bytes means a full version reply; a receive that timed out gives an empty
        // packet and stops here before any header field is read.
        ASSERT_EQ(reply.DataLen(), 13);
        EXPECT_EQ(reply.Dst_addr(), 0xF010);
        EXPECT_EQ(reply.Src_addr(), 0xF101);
        EXPECT_EQ(reply.Seq_Num(), seq);
        EXPECT_EQ(reply.Version(), 0x10);
        EXPECT_EQ(reply.Controller_Class(), 8);
        EXPECT_EQ(reply.Eth_Port(), 0);
        EXPECT_EQ(reply.Command(), 0x82);
        EXPECT_TRUE(reply.checkByteValid());
        EXPECT_EQ(reply.Data()[0], 0); // status
        // The type is read low byte first: 0x23 in byte 3 and 0x01 in byte 4 give 0x0123.
        EXPECT_EQ(reply.Data()[3] | (reply.Data()[4] << 8), 0x0123);
        EXPECT_EQ(reply.Data()[6], 0x88);
        // requests() records each frame the device took in together with the link it came over, so
        // the last entry must belong to the link just used.
        ASSERT_FALSE(device.requests().empty());
        EXPECT_EQ(device.requests().back().link, link);
        ++seq;
    }
    EXPECT_TRUE(device.faults().empty());
}

// A serial line is a byte stream: leading bytes that form no frame must be skipped, and two frames
// in one write must each be found and answered in order.
TEST_F(TestDeviceTest, StreamsGarbageAndSeveralFramesInOneWrite)
{
    RawLink raw(DeviceLink::Serial, device);
    TAnsiCharArray bytes{0x01, 0x02, 0xFE, 0xFF}; // what a port probe sends
    for (Byte seq : {Byte(7), Byte(8)}) {
        const TAnsiCharArray w = requestWire(0x82, seq);
        bytes.insert(bytes.end(), w.begin(), w.end());
    }
    ASSERT_TRUE(raw.write(bytes));
    // Each receive returns one frame, so the replies to 7 and 8 come back as two separate packets.
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 7);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 8);
}

// Wire bytes count whatever arrived, frames and payloads only what the
// device took in and answered.
TEST_F(TestDeviceTest, CountsTrafficOnTheWire)
{
    RawLink raw(DeviceLink::Tcp, device);
    // Addressed to 0xF103, not to this device, so it adds to bytesIn but to no frame or payload
    // count.
    const TAnsiCharArray other = requestWire(0x82, 1, 0xF103);
    const TAnsiCharArray mine = requestWire(0x61, 2, 0xF101, {0, 0, 0, 0, 4, 0, 0, 0});
    ASSERT_TRUE(raw.write(other));
    ASSERT_TRUE(raw.write(mine));
    const TPhy1Packet reply = raw.receive(ReplyWait);
    ASSERT_EQ(reply.DataLen(), 5); // status and four bytes of RAM

    const DeviceTraffic t = device.traffic();
    // bytesIn counts both writes as sent, the ignored frame included, while framesIn and payloadIn
    // count only the one answered frame with its eight payload bytes.
    EXPECT_EQ(t.bytesIn, other.size() + mine.size());
    EXPECT_EQ(t.framesIn, 1u);
    EXPECT_EQ(t.payloadIn, 8u);
    EXPECT_EQ(t.framesOut, 1u);
    EXPECT_EQ(t.payloadOut, 5u);
    // bytesOut is compared with the reply put back into wire form, so whatever wireForm adds
    // beyond the frame is counted too.
    EXPECT_EQ(t.bytesOut, wireForm(reply.Frame(), reply.FrameLen()).size());
    // resetTraffic zeroes the counters so later checks start from nothing.
    device.resetTraffic();
    EXPECT_EQ(device.traffic().bytesIn, 0u);
}

TEST_F(TestDeviceTest, IgnoresOtherAddressesAndRecordsBadRequests)
{
    RawLink raw(DeviceLink::Udp, device);
    ASSERT_TRUE(raw.write(requestWire(0x82, 1, 0xF103))); // another cascade address
    // A frame for another address gets no reply and is not recorded as a fault.
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);
    EXPECT_TRUE(device.faults().empty());

    ASSERT_TRUE(raw.write(requestWire(0x7E, 2))); // no handler
    TAnsiCharArray bad = requestWire(0x82, 3);
    bad[bad.size() - 2] ^= 0x01; // check byte (never an escaped value here)
    ASSERT_TRUE(raw.write(bad));
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);
    // Waits until the device has recorded a request, so faults() is not read before the device has
    // dealt with what it was sent.
    ASSERT_TRUE(device.waitForRequests(1, ReplyWait));
    const auto faults = device.faults();
    // The unknown command and the bad check byte are recorded in the order they were sent.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("unknown command 0x7E"), std::string::npos);
    EXPECT_NE(faults[1].find("bad check byte"), std::string::npos);
}

TEST_F(TestDeviceTest, FaultsSpoilRepliesAsAsked)
{
    struct Case
    {
        DeviceFault::Kind kind;
        std::function<void(const TPhy1Packet &)> check;
    };
    const Case cases[] = {
        {DeviceFault::WrongSequence, [](const TPhy1Packet &r) { EXPECT_NE(r.Seq_Num(), 9); }},
        {DeviceFault::WrongSender, [](const TPhy1Packet &r) { EXPECT_EQ(r.Src_addr(), 0xF102); }},
        {DeviceFault::WrongVersion, [](const TPhy1Packet &r) { EXPECT_NE(r.Version(), 0x10); }},
        {DeviceFault::WrongCommand, [](const TPhy1Packet &r) { EXPECT_NE(r.Command(), 0x82); }},
        {DeviceFault::BadStatus, [](const TPhy1Packet &r) { EXPECT_EQ(r.Data()[0], 2); }},
        {DeviceFault::BadCheck, [](const TPhy1Packet &r) { EXPECT_FALSE(r.checkByteValid()); }},
    };
    RawLink raw(DeviceLink::Tcp, device);
    for (const Case &c : cases) {
        // Each case is labelled by its fault kind in failure output.
        SCOPED_TRACE(c.kind);
        DeviceFault fault;
        fault.kind = c.kind;
        // times = 1 limits the fault to the next reply; the second request in each pass shows the
        // device answering normally again.
        fault.times = 1;
        // The fault is tied to command 0x82 only.
        device.setFault(0x82, fault);
        ASSERT_TRUE(raw.write(requestWire(0x82, 9)));
        const TPhy1Packet spoiled = raw.receive(ReplyWait);
        // A spoiled reply still carries its full thirteen data bytes; only the field the fault
        // names is wrong.
        ASSERT_EQ(spoiled.DataLen(), 13);
        c.check(spoiled);
        // The fault was for one reply only.
        ASSERT_TRUE(raw.write(requestWire(0x82, 10)));
        const TPhy1Packet good = raw.receive(ReplyWait);
        EXPECT_EQ(good.Seq_Num(), 10);
        EXPECT_EQ(good.Src_addr(), 0xF101);
        EXPECT_TRUE(good.checkByteValid());
        EXPECT_EQ(good.Data()[0], 0);
    }
}

TEST_F(TestDeviceTest, SilenceAndReplyOnlyToRetry)
{
    RawLink raw(DeviceLink::Udp, device);
    // AnyCommand applies the silence to whatever command arrives, so the first request gets no
    // reply.
    device.setFault(TestDevice::AnyCommand, {DeviceFault::Silence});
    ASSERT_TRUE(raw.write(requestWire(0x82, 1)));
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);

    device.setFault(0x82, {DeviceFault::ReplyOnlyToRetry});
    ASSERT_TRUE(raw.write(requestWire(0x82, 2)));
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);
    // The retry repeats sequence number 2.
    ASSERT_TRUE(raw.write(requestWire(0x82, 2))); // the retry: same sequence number
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 2);
    // Three 0x82 requests reached the device: the silenced one, the first attempt and its retry; a
    // request that gets no answer is still counted.
    EXPECT_EQ(device.requestCount(0x82), 3);
}

TEST_F(TestDeviceTest, SplitLateAndStaleReplies)
{
    RawLink raw(DeviceLink::Serial, device);
    DeviceFault split{DeviceFault::Split};
    // The reply is cut into four pieces 30 ms apart, so the reader must join several reads to get
    // one frame.
    split.pieces = 4;
    split.delayMs = 30;
    device.setFault(0x82, split);
    ASSERT_TRUE(raw.write(requestWire(0x82, 1)));
    int reads = 0;
    TPhy1Packet reply = raw.receive(ReplyWait, &reads);
    EXPECT_EQ(reply.DataLen(), 13);
    // reads reports how many reads receive needed; at least two shows the pieces really arrived
    // separately.
    EXPECT_GE(reads, 2);

    DeviceFault late{DeviceFault::Late};
    late.delayMs = 400;
    device.setFault(0x82, late);
    ASSERT_TRUE(raw.write(requestWire(0x82, 2)));
    // The reply comes 400 ms late, so a 50 ms wait sees nothing and the following longer wait gets
    // it.
    EXPECT_EQ(raw.receive(50).DataLen(), 0);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 2);

    DeviceFault stale{DeviceFault::StaleThenRight};
    stale.delayMs = 20;
    device.setFault(0x82, stale);
    ASSERT_TRUE(raw.write(requestWire(0x82, 3)));
    // StaleThenRight first sends a reply with another sequence number and then the right one, so
    // the first frame received must not carry 3.
    EXPECT_NE(raw.receive(ReplyWait).Seq_Num(), 3);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 3);
}

TEST_F(TestDeviceTest, FlashMustBeErasedBeforeWritten)
{
    // Flash starts erased and reads as 0xFF.
    EXPECT_EQ(device.readFlash(0x1000, 2), (TAnsiCharArray{0xFF, 0xFF}));
    EXPECT_TRUE(device.writeFlash(0x1000, {0x12, 0x34}));
    EXPECT_TRUE(device.faults().empty());
    // 0x1001 holds 0x34 from the write above, so writing there again is refused and recorded as a
    // fault.
    EXPECT_FALSE(device.writeFlash(0x1001, {0x00}));
    ASSERT_EQ(device.faults().size(), 1u);
    EXPECT_NE(device.faults()[0].find("unerased"), std::string::npos);

    // Erasing 4096 bytes from 0x1000 brings both bytes back to 0xFF; clearing the recorded faults
    // lets the check below see only new ones.
    device.eraseFlash(0x1000, 4096);
    device.clearRecordedFaults();
    EXPECT_TRUE(device.writeFlash(0x1000, {0xAA}));
    // Only the first byte was written; the second stays erased.
    EXPECT_EQ(device.readFlash(0x1000, 2), (TAnsiCharArray{0xAA, 0xFF}));
    EXPECT_TRUE(device.faults().empty());

    device.writeRam(0xFFFFFFFF, {1, 2}); // wraps like the 32-bit address field
    // The second byte of the write lands at address 0.
    EXPECT_EQ(device.readRam(0, 1), TAnsiCharArray{2});
}
