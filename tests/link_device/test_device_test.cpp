// The test device answers over each of its links, with the header rules of a
// processor and with the faults a test switches on. These tests talk to it
// with plain sockets and the product's framing, so that link and job tests can
// rely on it.

#include "device/test_device.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace testdevice;

namespace {

// One end of a link, written and read with plain system calls.
class RawLink
{
public:
    RawLink(DeviceLink link, const TestDevice &device) : m_link(link)
    {
        if (link == DeviceLink::Serial) {
            m_fd = ::open(device.ptyPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            termios tio{};
            tcgetattr(m_fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(m_fd, TCSANOW, &tio);
            tcflush(m_fd, TCIOFLUSH);
            return;
        }
        m_to.sin_family = AF_INET;
        inet_pton(AF_INET, device.address().c_str(), &m_to.sin_addr);
        if (link == DeviceLink::Udp) {
            m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
            ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
            m_to.sin_port = htons(device.udpPort());
        } else {
            m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            m_to.sin_port = htons(device.tcpPort());
            if (::connect(m_fd, reinterpret_cast<sockaddr *>(&m_to), sizeof m_to) != 0) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~RawLink()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool ok() const { return m_fd >= 0; }

    void write(const TAnsiCharArray &bytes)
    {
        if (m_link == DeviceLink::Udp)
            ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&m_to), sizeof m_to);
        else
            ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads what arrives within the time; empty when nothing came.
    TAnsiCharArray read(int timeoutMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return {};
        TAnsiCharArray buffer(65536);
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return buffer;
    }

    // Gathers one framed reply, as a transport does, but keeps the bytes after
    // its end byte for the next call; counts the reads it took.
    TPhy1Packet receive(int timeoutMs, int *reads = nullptr)
    {
        FrameAssembler assembler;
        m_rest.erase(m_rest.begin(), m_rest.begin() + assembler.feed(m_rest));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int count = 0;
        while (!assembler.complete()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                break;
            const TAnsiCharArray bytes = read(static_cast<int>(left));
            if (bytes.empty())
                continue;
            ++count;
            const size_t used = assembler.feed(bytes);
            m_rest.assign(bytes.begin() + used, bytes.end());
        }
        if (reads)
            *reads = count;
        TAnsiCharArray assembled;
        TPhy1Packet reply;
        UnescapeFrame(assembled, assembler.deliver(assembled), reply);
        return reply;
    }

private:
    DeviceLink m_link;
    int m_fd = -1;
    sockaddr_in m_to{};
    TAnsiCharArray m_rest;
};

TAnsiCharArray requestWire(Byte command, Byte seq, Word dst = 0xF101, const TAnsiCharArray &payload = {})
{
    TPhy1Packet p;
    p.setDst_addr(dst);
    p.setSrc_addr(0xF010);
    p.setSeq_Num(seq);
    p.setController_Class(8);
    p.setCommand(command);
    BuildTxFrame(p, payload, static_cast<Word>(payload.size()));
    return wireForm(p.Frame(), p.FrameLen());
}

constexpr int ReplyWait = 2000;  // generous: only a broken device runs into it
constexpr int SilenceWait = 150; // how long a test listens for a reply that must not come

const char *linkName(DeviceLink link)
{
    return link == DeviceLink::Serial ? "pty" : link == DeviceLink::Udp ? "udp" : "tcp";
}

class TestDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start()) << device.errorString();
        DeviceVersion v;
        v.ksmType = 0x0123;
        v.firmwareFunction = 0x88;
        device.setVersion(v);
    }

    TestDevice device;
};

} // namespace

TEST_F(TestDeviceTest, AnswersVersionOnEveryLink)
{
    Byte seq = 1;
    for (DeviceLink link : {DeviceLink::Serial, DeviceLink::Udp, DeviceLink::Tcp}) {
        SCOPED_TRACE(linkName(link));
        RawLink raw(link, device);
        ASSERT_TRUE(raw.ok());
        raw.write(requestWire(0x82, seq));
        const TPhy1Packet reply = raw.receive(ReplyWait);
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
        EXPECT_EQ(reply.Data()[3] | (reply.Data()[4] << 8), 0x0123);
        EXPECT_EQ(reply.Data()[6], 0x88);
        ASSERT_FALSE(device.requests().empty());
        EXPECT_EQ(device.requests().back().link, link);
        ++seq;
    }
    EXPECT_TRUE(device.faults().empty());
}

TEST_F(TestDeviceTest, StreamsGarbageAndSeveralFramesInOneWrite)
{
    RawLink raw(DeviceLink::Serial, device);
    TAnsiCharArray bytes{0x01, 0x02, 0xFE, 0xFF}; // what a port probe sends
    for (Byte seq : {Byte(7), Byte(8)}) {
        const TAnsiCharArray w = requestWire(0x82, seq);
        bytes.insert(bytes.end(), w.begin(), w.end());
    }
    raw.write(bytes);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 7);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 8);
}

TEST_F(TestDeviceTest, IgnoresOtherAddressesAndRecordsBadRequests)
{
    RawLink raw(DeviceLink::Udp, device);
    raw.write(requestWire(0x82, 1, 0xF103)); // another cascade address
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);
    EXPECT_TRUE(device.faults().empty());

    raw.write(requestWire(0x7E, 2)); // no handler
    TAnsiCharArray bad = requestWire(0x82, 3);
    bad[bad.size() - 2] ^= 0x01; // check byte (never an escaped value here)
    raw.write(bad);
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);
    ASSERT_TRUE(device.waitForRequests(1, ReplyWait));
    const auto faults = device.faults();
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
        SCOPED_TRACE(c.kind);
        DeviceFault fault;
        fault.kind = c.kind;
        fault.times = 1;
        device.setFault(0x82, fault);
        raw.write(requestWire(0x82, 9));
        const TPhy1Packet spoiled = raw.receive(ReplyWait);
        ASSERT_EQ(spoiled.DataLen(), 13);
        c.check(spoiled);
        // The fault was for one reply only.
        raw.write(requestWire(0x82, 10));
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
    device.setFault(TestDevice::AnyCommand, {DeviceFault::Silence});
    raw.write(requestWire(0x82, 1));
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);

    device.setFault(0x82, {DeviceFault::ReplyOnlyToRetry});
    raw.write(requestWire(0x82, 2));
    EXPECT_EQ(raw.receive(SilenceWait).DataLen(), 0);
    raw.write(requestWire(0x82, 2)); // the retry: same sequence number
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 2);
    EXPECT_EQ(device.requestCount(0x82), 3);
}

TEST_F(TestDeviceTest, SplitLateAndStaleReplies)
{
    RawLink raw(DeviceLink::Serial, device);
    DeviceFault split{DeviceFault::Split};
    split.pieces = 4;
    split.delayMs = 30;
    device.setFault(0x82, split);
    raw.write(requestWire(0x82, 1));
    int reads = 0;
    TPhy1Packet reply = raw.receive(ReplyWait, &reads);
    EXPECT_EQ(reply.DataLen(), 13);
    EXPECT_GE(reads, 2);

    DeviceFault late{DeviceFault::Late};
    late.delayMs = 400;
    device.setFault(0x82, late);
    raw.write(requestWire(0x82, 2));
    EXPECT_EQ(raw.receive(50).DataLen(), 0);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 2);

    DeviceFault stale{DeviceFault::StaleThenRight};
    stale.delayMs = 20;
    device.setFault(0x82, stale);
    raw.write(requestWire(0x82, 3));
    EXPECT_NE(raw.receive(ReplyWait).Seq_Num(), 3);
    EXPECT_EQ(raw.receive(ReplyWait).Seq_Num(), 3);
}

TEST_F(TestDeviceTest, FlashMustBeErasedBeforeWritten)
{
    EXPECT_EQ(device.readFlash(0x1000, 2), (TAnsiCharArray{0xFF, 0xFF}));
    EXPECT_TRUE(device.writeFlash(0x1000, {0x12, 0x34}));
    EXPECT_TRUE(device.faults().empty());
    EXPECT_FALSE(device.writeFlash(0x1001, {0x00}));
    ASSERT_EQ(device.faults().size(), 1u);
    EXPECT_NE(device.faults()[0].find("unerased"), std::string::npos);

    device.eraseFlash(0x1000, 4096);
    device.clearRecordedFaults();
    EXPECT_TRUE(device.writeFlash(0x1000, {0xAA}));
    EXPECT_EQ(device.readFlash(0x1000, 2), (TAnsiCharArray{0xAA, 0xFF}));
    EXPECT_TRUE(device.faults().empty());

    device.writeRam(0xFFFFFFFF, {1, 2}); // wraps like the 32-bit address field
    EXPECT_EQ(device.readRam(0, 1), TAnsiCharArray{2});
}
