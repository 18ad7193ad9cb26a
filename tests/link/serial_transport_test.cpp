#include "link/serial_transport.h"

#include "line_fakes.h"
#include "pty_pair.h"

#include "link/link_settings.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Plays a device on the master side of a pty: echoes what it reads, or
// answers each request frame, optionally in two writes.
class PtyPeer
{
public:
    enum class Mode { Echo, Answer, AnswerSplit };

    PtyPeer(int fd, Mode mode)
        : m_fd(fd), m_mode(mode), m_thread([this] { run(); })
    {
    }
    ~PtyPeer()
    {
        m_stop = true;
        m_thread.join();
    }
    int requests() const { return m_requests; }

private:
    void run()
    {
        FrameAssembler assembler;
        Byte buf[4096];
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                continue;
            if (m_mode == Mode::Echo) {
                (void)!::write(m_fd, buf, static_cast<size_t>(n));
                continue;
            }
            assembler.feed(buf, static_cast<std::size_t>(n));
            if (!assembler.complete())
                continue;
            TAnsiCharArray bytes;
            const int count = assembler.deliver(bytes);
            assembler.reset();
            TPhy1Packet request;
            UnescapeFrame(bytes, count, request);
            ++m_requests;
            const TAnsiCharArray wire = replyWire(request, {0x00, 0x42}, request.Dst_addr());
            if (m_mode == Mode::AnswerSplit) {
                const std::size_t half = wire.size() / 2;
                (void)!::write(m_fd, wire.data(), half);
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                (void)!::write(m_fd, wire.data() + half, wire.size() - half);
            } else {
                (void)!::write(m_fd, wire.data(), wire.size());
            }
        }
    }

    int m_fd;
    Mode m_mode;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

speed_t slaveSpeed(int fd)
{
    termios t{};
    tcgetattr(fd, &t);
    return cfgetospeed(&t);
}

// A link whose serial settings point at the pty, with short waits.
void pointAt(TCommunication &link, const QString &path)
{
    link.FKSM_Comm_Mode = Serial_connect;
    link.FnReadWaitTimeOut = 1000;
    link.FtagKSMPort.FszComPort = path;
    link.FtagKSMPort.FnCloseWait = 0;
}

} // namespace

TEST(SerialLink, PtyByPathCarriesARequestAndAReplySplitOverTwoReads)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    PtyPeer peer(pty.master(), PtyPeer::Mode::AnswerSplit);

    TLinkShared shared;
    TCommunication link{shared};
    pointAt(link, pty.path());
    ASSERT_TRUE(OpenSerialLink(link.FtagKSMPort));

    TPhy1Packet request = makeRequest(0xF101, 5, 0x82);
    TPhy1Packet reply;
    Byte status = 0xFF;
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seOK);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(reply.DataLen(), 2);
    EXPECT_EQ(reply.Data()[1], 0x42);
    EXPECT_EQ(reply.Seq_Num(), 5);

    EXPECT_TRUE(CloseSerialLink(link.FtagKSMPort));
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seNoneSerialProt);
    // Opening again re-applies the settings on the kept port object.
    ASSERT_TRUE(OpenSerialLink(link.FtagKSMPort));
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seOK);
    CloseSerialLink(link.FtagKSMPort);
}

TEST(SerialLink, BaudRatesOutsideTheHonouredOnesOpenAt115200)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const struct
    {
        std::uint32_t asked;
        speed_t expected;
    } cases[] = {{460800, B115200}, {1234, B115200}, {9600, B9600}, {57600, B57600}, {230400, B230400}};
    for (const auto &c : cases) {
        TLinkShared shared;
        TCommunication link{shared};
        pointAt(link, pty.path());
        link.FtagKSMPort.FnComBaud = c.asked;
        ASSERT_TRUE(OpenSerialLink(link.FtagKSMPort)) << c.asked;
        EXPECT_EQ(slaveSpeed(pty.slave()), c.expected) << c.asked;
        CloseSerialLink(link.FtagKSMPort);
    }
}

TEST(SerialLink, OnlyPortsAndCharacterDevicesResolve)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const QStringList listed{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0")},
        {QStringLiteral("  /DEV/TTYUSB0 "), QStringLiteral("/dev/ttyUSB0")},
        {QStringLiteral("ttyusb0"), QStringLiteral("/dev/ttyUSB0")},
        {pty.path(), pty.path()},
        {QStringLiteral("COM1"), QString()},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("/dev/null/../pts"), QString()},
        {QStringLiteral("/dev/shm"), QString()},
        {QStringLiteral("/etc/passwd"), QString()},
        {QStringLiteral("/dev/no-such-port"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResolveSerialPortPath(c.name, listed), c.expected) << c.name.toStdString();

    TSerialPort settings;
    settings.FszComPort = QStringLiteral("COM1");
    EXPECT_FALSE(OpenSerialLink(settings));
    EXPECT_FALSE(settings.FComPort);
}

TEST(SerialLink, ProbeLeavesOutEchoingAndFailingPorts)
{
    PtyPair echoing;
    PtyPair silent;
    ASSERT_TRUE(echoing.ok() && silent.ok());
    PtyPeer echo(echoing.master(), PtyPeer::Mode::Echo);

    const QString missing = QStringLiteral("/dev/no-such-port");
    const QString excluded = ProbeSerialPorts({echoing.path(), silent.path(), missing}, 500);
    EXPECT_EQ(excluded, echoing.path() + ";" + missing + ";");
}

TEST(SerialLink, PreferredPortPassesOverBuiltInPorts)
{
    const struct
    {
        QStringList ports;
        QString expected;
    } cases[] = {
        {{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}, "/dev/ttyUSB0"},
        {{"/dev/ttyACM0", "/dev/ttyS0"}, "/dev/ttyACM0"},
        {{"/dev/ttyS0", "/dev/ttyS4"}, "/dev/ttyS0"},
        {{}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreferredSerialPort(c.ports), c.expected);
}

TEST(SerialTransact, WritesTheFrameInSendUnitPieces)
{
    TLinkShared shared;
    TCommunication link{shared};
    link.FnReadWaitTimeOut = 50;
    auto line = std::make_unique<FakeLine>();
    FakeLine &fake = *line;
    link.FtagKSMPort.FComPort = std::move(line);
    link.FtagKSMPort.FnCloseWait = 0;
    link.FtagKSMPort.FnSendUnit = 256;
    fake.onRequest = [](FakeLine &l) { l.reads.push_back(replyWire(l.request(), {0}, 0xF101)); };

    // 585 payload bytes with nothing to escape: 3 + 596 + 1 = 600 on the wire.
    const TAnsiCharArray payload(585, 0x11);
    TPhy1Packet request = makeRequest(0xF101, 9, 0x71);
    TPhy1Packet reply;
    Byte status = 0xFF;
    EXPECT_EQ(SerialTransact(link, request, payload, 585, false, true, status, true, 0xF101, reply), seOK);
    ASSERT_EQ(fake.writes.size(), 3u);
    EXPECT_EQ(fake.writes[0].size(), 256u);
    EXPECT_EQ(fake.writes[1].size(), 256u);
    EXPECT_EQ(fake.writes[2].size(), 88u);
}

TEST(SerialTransact, AbortEndsTheReceptionAtTheNextPoll)
{
    TLinkShared shared;
    TCommunication link{shared};
    link.FnReadWaitTimeOut = 60000;
    auto line = std::make_unique<FakeLine>();
    FakeLine &fake = *line;
    link.FtagKSMPort.FComPort = std::move(line);
    link.FtagKSMPort.FnCloseWait = 0;
    fake.onRead = [&shared](int n) {
        if (n == 3)
            shared.LinkAbortRequest = true;
    };

    TPhy1Packet request = makeRequest(0xF101, 1, 0x82);
    TPhy1Packet reply;
    Byte status = 0;
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), SeNoAnswer);
    EXPECT_EQ(fake.readCalls, 3);
    // With the flag up, the next exchange sends nothing.
    fake.writes.clear();
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seSendError);
    EXPECT_TRUE(fake.writes.empty());
}

TEST(SerialTransact, BrokenPortAndMissingPort)
{
    TLinkShared shared;
    TCommunication link{shared};
    link.FnReadWaitTimeOut = 50;
    TPhy1Packet request = makeRequest(0xF101, 1, 0x82);
    TPhy1Packet reply;
    Byte status = 0;
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seNoneSerialProt);

    auto line = std::make_unique<FakeLine>();
    line->failReads = true;
    link.FtagKSMPort.FComPort = std::move(line);
    link.FtagKSMPort.FnCloseWait = 0;
    EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seOpenCommError);
}
