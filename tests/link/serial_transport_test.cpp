#include "link/serial_transport.h"

#include "line_fakes.h"
#include "pty_pair.h"
#include "serial_files.h"

#include "link/communicate_thread.h"
#include "link/link_settings.h"
#include "link/serial_port.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// What reached the device side of a pty so far.
QByteArray written(int master)
{
    QByteArray all;
    pollfd p{master, POLLIN, 0};
    char buf[4096];
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0)
            break;
        all.append(buf, n);
    }
    return all;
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

// A port is named by a listed port or by a path that leads, link by link,
// to a terminal device, wherever the link lies; judged without opening
// anything. A path to anything else is no serial port; one that leads
// nowhere is an adapter unplugged.
TEST(SerialLink, OnlyPortsAndPathsToTerminalsResolve)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const SavedElsewhere elsewhere(pty.path());
    ASSERT_TRUE(elsewhere.ok());
    const auto in = [&](const char *name) { return elsewhere.path(name); };
    ASSERT_TRUE(QFile::link(in("ttyV0"), in("link to ttyV0")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), in("zero")));
    ASSERT_TRUE(QFile::link(in("gone"), in("dangling")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(in("fifo")).constData(), 0644), 0);

    using Is = SerialPathIs;
    const QStringList listed{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    const struct
    {
        QString name;
        QString expected;
        Is is;
    } cases[] = {
        {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), Is::Nothing}, // listed, not plugged in here
        {QStringLiteral("  /DEV/TTYUSB0 "), QStringLiteral("/dev/ttyUSB0"), Is::Nothing},
        {QStringLiteral("ttyusb0"), QStringLiteral("/dev/ttyUSB0"), Is::Nothing},
        {pty.path(), pty.path(), Is::Terminal},
        {in("ttyV0"), in("ttyV0"), Is::Terminal},                 // socat's link
        {in("link to ttyV0"), in("link to ttyV0"), Is::Terminal}, // link by link
        {QStringLiteral("/dev/pts/../") + pty.path().mid(5), QStringLiteral("/dev/pts/../") + pty.path().mid(5),
         Is::Terminal},
        {QStringLiteral("/dev/zero"), QString(), Is::NoSerialPort}, // a device of another kind
        {in("zero"), QString(), Is::NoSerialPort},
        {elsewhere.file(), QString(), Is::NoSerialPort},
        {in("fifo"), QString(), Is::NoSerialPort},
        {QStringLiteral("/dev/shm"), QString(), Is::NoSerialPort},
        {in("dangling"), QString(), Is::Nothing},
        {QStringLiteral("/dev/no-such-port"), QString(), Is::Nothing},
        {QStringLiteral("/dev/null/../pts"), QString(), Is::Nothing},
        {QStringLiteral("COM1"), QString(), Is::Nothing},
        {QStringLiteral("file"), QString(), Is::Nothing}, // relative: a name to look up, never a path
        {QString(), QString(), Is::Nothing},
        {QStringLiteral("   "), QString(), Is::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ResolveSerialPortPath(c.name, listed), c.expected);
        EXPECT_EQ(JudgeSerialPortPath(c.name), c.is);
    }

    TSerialPort settings;
    settings.FszComPort = QStringLiteral("COM1");
    EXPECT_FALSE(OpenSerialLink(settings));
    EXPECT_FALSE(settings.FComPort);
    EXPECT_EQ(SerialOpenFailureText(settings), QStringLiteral("Not detected serial, check the serial cable is "
                                                              "properly connected and installed serial driver!"));
}

// A saved path that leads to a terminal opens, wherever the link lies; one
// that leads to anything else is told as no serial port, naming it, and is
// never opened, nor is a terminal's link turned to another device since.
TEST(SerialLink, APathToATerminalOpensAnythingElseIsToldNoSerialPort)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const SavedElsewhere elsewhere(pty.path());
    ASSERT_TRUE(elsewhere.ok());
    {
        PtyPeer peer(pty.master(), PtyPeer::Mode::Answer);
        TLinkShared shared;
        TCommunication link{shared};
        pointAt(link, elsewhere.link());
        ASSERT_TRUE(OpenSerialLink(link.FtagKSMPort)) << SerialOpenFailureText(link.FtagKSMPort).toStdString();
        TPhy1Packet request = makeRequest(0xF101, 5, 0x82);
        TPhy1Packet reply;
        Byte status = 0xFF;
        EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seOK);
        CloseSerialLink(link.FtagKSMPort);
    }

    const QString file = elsewhere.file();
    const QString fifo = elsewhere.path("fifo");
    const QString zero = elsewhere.path("zero");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // Whoever opens the file or the pipe shows in these events.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN), 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(fifo).constData(), IN_OPEN), 0);
    for (const QString &path : {file, fifo, zero, QStringLiteral("/dev/zero"), elsewhere.path(".")}) {
        SCOPED_TRACE(path.toStdString());
        TSerialPort settings;
        settings.FszComPort = path;
        settings.FnCloseWait = 0;
        EXPECT_FALSE(OpenSerialLink(settings));
        EXPECT_TRUE(settings.FPortNotSerial);
        EXPECT_EQ(SerialOpenFailureText(settings), path + " is not a serial port. Choose a serial port and try again!");
        // The transport itself opens no such thing, whatever it is handed.
        SerialPortTransport port;
        EXPECT_FALSE(port.open(path, 115200));
        EXPECT_TRUE(port.notSerialPort());
    }
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "a file or a pipe was opened";
    ::close(watch);

    // Once not a serial port, now gone: an adapter unplugged.
    TSerialPort settings;
    settings.FszComPort = file;
    settings.FPortNotSerial = true;
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(OpenSerialLink(settings));
    EXPECT_FALSE(settings.FPortNotSerial);
    SerialPortTransport port;
    EXPECT_FALSE(port.open(file, 115200));
    EXPECT_FALSE(port.notSerialPort());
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

// The kernel's console (a machine started with console=ttyS0) is neither
// probed nor listed: it gets no byte, its line keeps its speed, and so the
// choice of a port where the saved one is gone never falls on it.
TEST(SerialLink, TheKernelsConsoleIsLeftOutOfTheListUntouched)
{
    PtyPair console;
    PtyPair silent;
    ASSERT_TRUE(console.ok() && silent.ok());
    termios t{};
    ASSERT_EQ(tcgetattr(console.slave(), &t), 0);
    cfsetospeed(&t, B9600);
    cfsetispeed(&t, B9600);
    ASSERT_EQ(tcsetattr(console.slave(), TCSANOW, &t), 0);
    struct stat st {};
    ASSERT_EQ(::stat(console.path().toLocal8Bit().constData(), &st), 0);
    KernelConsoles consoles({st.st_rdev});
    ASSERT_TRUE(consoles.ok());

    EXPECT_EQ(ProbeSerialPorts({console.path(), silent.path()}, 50), console.path() + ";");
    EXPECT_TRUE(written(console.master()).isEmpty());
    EXPECT_EQ(slaveSpeed(console.slave()), speed_t(B9600));
    EXPECT_EQ(written(silent.master()), QByteArray(reinterpret_cast<const char *>(SerialProbeBytes.data()), 4));

    TSerialPort settings;
    settings.FszComPort = console.path();
    settings.FnCloseWait = 0;
    EXPECT_FALSE(OpenSerialLink(settings));
    ASSERT_TRUE(settings.FPortHolder.has_value());
    EXPECT_EQ(settings.FPortHolder->kind, SerialPortHolder::Kind::KernelConsole);
    EXPECT_EQ(SerialOpenFailureText(settings),
              "The serial port " + console.path() + " is the system console and is not opened.");
    EXPECT_TRUE(written(console.master()).isEmpty());
}

// The device opened is the one judged: a link changed between the judging
// and the open (a by-id name given to another adapter meanwhile) leads
// nowhere else, and a device that is no longer the one judged is not
// opened at all.
TEST(SerialLink, TheDeviceOpenedIsTheOneJudged)
{
    PtyPair judged;
    PtyPair other;
    ASSERT_TRUE(judged.ok() && other.ok());
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const QString byId = links.filePath(QStringLiteral("usb-FTDI_A1-if00-port0"));
    ASSERT_TRUE(QFile::link(judged.path(), byId));
    const std::optional<SerialDevice> device = FindSerialDevice(byId);
    ASSERT_TRUE(device.has_value());
    EXPECT_EQ(device->realPath, judged.path());

    ASSERT_TRUE(QFile::remove(byId));
    ASSERT_TRUE(QFile::link(other.path(), byId));
    const speed_t otherSpeed = slaveSpeed(other.slave());
    {
        SerialPortTransport port;
        ASSERT_TRUE(port.open(byId, *device, 57600)) << port.errorText().toStdString();
        EXPECT_TRUE(port.writeBytes(SerialProbeBytes.data(), SerialProbeBytes.size()));
    }
    EXPECT_EQ(written(judged.master()).size(), qsizetype(SerialProbeBytes.size()));
    EXPECT_TRUE(written(other.master()).isEmpty());
    EXPECT_EQ(slaveSpeed(other.slave()), otherSpeed);

    // The judged device's path now leads to another device.
    SerialDevice gone = *device;
    struct stat now {};
    ASSERT_EQ(::stat(other.path().toLocal8Bit().constData(), &now), 0);
    gone.status.st_rdev = now.st_rdev;
    gone.status.st_ino = now.st_ino;
    SerialPortTransport port;
    EXPECT_FALSE(port.open(judged.path(), gone, 57600));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(written(judged.master()).isEmpty());
}

// A port the system refuses this user: the refusal says who may not open
// which port and, where it helps, the group whose members may; not that the
// cable is loose.
TEST(SerialLink, APortThisUserMayNotOpenSaysSoAndWhichGroupMay)
{
    constexpr gid_t Dialout = 20;
    const struct {
        mode_t mode;
        gid_t group;
        QList<gid_t> processGroups;
        bool named;
    } cases[] = {
        {0660, Dialout, {1001}, true},
        {0060, 5, {1001, 100}, true},
        {0620, 5, {1001}, false},            // a terminal's group may only write to it
        {0660, Dialout, {1001, Dialout}, false}, // in the group already: something else refuses
        {0660, 0, {1001}, false},            // root's group
        {0666, Dialout, {1001}, false},      // open to all: something else refuses
        {0600, Dialout, {1001}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GroupMayOpen(c.mode, c.group, c.processGroups), c.named) << std::oct << c.mode << ' ' << c.group;

    // The group by its name, one this process is not in.
    gid_t outside = 0;
    QString outsideName;
    std::vector<gid_t> own(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    ASSERT_EQ(::getgroups(int(own.size()), own.data()), int(own.size()));
    ::setgrent();
    while (const group *g = ::getgrent()) {
        if (g->gr_gid != 0 && g->gr_gid != ::getegid() && std::find(own.begin(), own.end(), g->gr_gid) == own.end()) {
            outside = g->gr_gid;
            outsideName = QString::fromLocal8Bit(g->gr_name);
            break;
        }
    }
    ::endgrent();
    ASSERT_NE(outside, 0u) << "no group this user is not in";
    struct stat device {};
    device.st_mode = S_IFCHR | 0660;
    device.st_gid = outside;
    EXPECT_EQ(SerialPortDenialOf(device).group, outsideName);

    // A real refusal, as an ordinary user.
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(::chmod(pty.path().toLocal8Bit().constData(), 0), 0);
    TSerialPort settings;
    settings.FszComPort = pty.path();
    settings.FnCloseWait = 0;
    QString user;
    bool opened = true;
    {
        OrdinaryUserRights ordinary;
        ASSERT_TRUE(ordinary.ok());
        user = OrdinaryUserRights::user();
        opened = OpenSerialLink(settings);
    }
    EXPECT_FALSE(opened);
    EXPECT_FALSE(settings.FPortHolder.has_value());
    ASSERT_TRUE(settings.FPortDenied.has_value());
    EXPECT_EQ(settings.FPortDenied->user, user);
    EXPECT_EQ(settings.FPortDenied->group, QString());
    EXPECT_EQ(SerialOpenFailureText(settings),
              "The user " + user + " may not open the serial port " + pty.path() + ".");
    EXPECT_TRUE(written(pty.master()).isEmpty());

    settings.FPortDenied->group = QStringLiteral("dialout");
    EXPECT_EQ(SerialOpenFailureText(settings), "The user " + user + " may not open the serial port " + pty.path() +
                                                   "; members of the group dialout may. Add the user to that group "
                                                   "and log in again!");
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
