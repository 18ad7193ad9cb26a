// Serial ports that another program holds: by a lock file in any form and
// under any name of the device, by flock(), by exclusive mode, by having it
// open, or as a session's terminal or the kernel's console; and this
// program's own lock file, which takes the place of a stale one. Other
// programs are real processes, devices real pseudo-terminals, lock files
// real files in the tests' own lock folder; another program's lock file that
// holds the port, or names none, is as it was after every case.

#include "link/serial_lock.h"

#include "other_process.h"
#include "foreign_lock.h"
#include "port_lock_holder.h"
#include "pty_pair.h"
#include "serial_files.h"

#include "model/full_disk.h"

#include "link/link_settings.h"
#include "link/serial_holders.h"
#include "link/serial_port.h"
#include "link/serial_transport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

using Kind = SerialPortHolder::Kind;

QString lockFolder()
{
    return TestLockFolder();
}

// "LCK..pts_3" for /dev/pts/3.
QString uucpName(const QString &devicePath)
{
    return QStringLiteral("LCK..") + devicePath.mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
}

// A program that runs (sleep), to be named in lock files.
class SleepingProgram
{
public:
    SleepingProgram()
    {
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (m_process.waitForStarted())
            m_ok = WaitUntilRunning(m_process.processId(), QStringLiteral("sleep"));
    }
    ~SleepingProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool ok() const { return m_ok; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    bool m_ok = false;
};

// FindSerialPortHolder on a thread of its own, so that a call that would
// wait for good fails its case instead of stopping the whole run.
std::optional<std::optional<SerialPortHolder>> findGuarded(const QString &path)
{
    auto promise = std::make_shared<std::promise<std::optional<SerialPortHolder>>>();
    std::future<std::optional<SerialPortHolder>> result = promise->get_future();
    std::thread([promise, path] { promise->set_value(FindSerialPortHolder(path)); }).detach();
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

// The id of a process that has ended and been reaped: a lock naming it is
// stale.
qint64 endedProcessId()
{
    OtherProcess gone([] { return true; });
    const qint64 pid = gone.pid();
    gone.end();
    return pid;
}

QByteArray binaryPid(qint64 pid)
{
    const qint32 value = qint32(pid);
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

QString ownComm()
{
    QFile comm(QStringLiteral("/proc/self/comm"));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed()) : QString();
}

int openPort(const QString &path)
{
    return ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// Writes content over the start of the file at path and sets its time back
// to modified: the same file, of the same length and time, with other bytes.
bool writeInPlace(const QString &path, const QByteArray &content, const timespec &modified)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    const bool done = ::pwrite(fd, content.constData(), size_t(content.size()), 0) == content.size()
                      && ::futimens(fd, times) == 0;
    ::close(fd);
    return done;
}

} // namespace

TEST(SerialLock, ALockFileNamesItsProcessAndProgram)
{
    const struct {
        QByteArray content;
        qint64 pid; // 0: names no process
        const char *program;
    } cases[] = {
        {"      1234\n", 1234, ""},                          // UUCP
        {"  1234 minicom root\n", 1234, "minicom"},          // UUCP with the program's name
        {"1234\nledproc-config\nhost\nid\n", 1234, "ledproc-config"}, // the serial library's own
        {"1234\n/usr/bin/my app\nhost\n", 1234, "/usr/bin/my app"},
        {"1234", 1234, ""},                                  // four characters are text
        {"123\n", 123, ""},
        {binaryPid(1234), 1234, ""},                         // the binary id of older programs
        {binaryPid(4194304), 4194304, ""},
        {binaryPid(4194305), 0, ""},                         // beyond any process id
        {binaryPid(-5), 0, ""},
        {"2147483647\n", 2147483647, ""},
        {"2147483648\n", 0, ""},
        {"12345678901\n", 0, ""},
        {"0\n", 0, ""},
        {"-12\n", 0, ""},
        {"+12\n", 0, ""},
        {"12a\n", 0, ""},
        {"\n1234\n", 0, ""},
        {"", 0, ""},
        {"77\nbad\x01\x7fname\n", 77, "badname"},            // nothing unprintable is shown
        {"   42 " + QByteArray(5000, 'x') + "\n", 42, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto &c : cases) {
        const std::optional<SerialLockContent> lock = ParseSerialLockFile(c.content);
        SCOPED_TRACE(c.content.left(40).toHex().toStdString());
        if (c.pid == 0) {
            EXPECT_FALSE(lock.has_value());
            continue;
        }
        ASSERT_TRUE(lock.has_value());
        EXPECT_EQ(lock->pid, c.pid);
        EXPECT_EQ(lock->program, QString::fromLatin1(c.program));
    }
}

// A lock names the device, not the path the operator typed: its real path,
// the saved name, and the two forms by device numbers.
TEST(SerialLock, ALockIsLookedForUnderEveryNameOfTheDevice)
{
    const QStringList usb = SerialLockFileNames(QStringLiteral("/dev/serial/by-id/usb-FTDI_A1-if00-port0"),
                                                QStringLiteral("/dev/ttyUSB0"), makedev(0, 5), makedev(188, 0));
    EXPECT_EQ(usb, (QStringList{"LCK..ttyUSB0", "LCK..serial_by-id_usb-FTDI_A1-if00-port0", "LK.000.188.000",
                                "LCK.188.000"}));
    const QStringList pts =
        SerialLockFileNames(QStringLiteral("/dev/pts/3"), QStringLiteral("/dev/pts/3"), makedev(0, 24), makedev(136, 3));
    EXPECT_EQ(pts, (QStringList{"LCK..pts_3", "LK.000.136.003", "LCK.136.003"}));
    // A link outside /dev, as socat makes one: the serial library names its
    // lock by the whole path, minicom by its last part.
    const QStringList socat =
        SerialLockFileNames(QStringLiteral("/tmp/ttyV0"), QStringLiteral("/dev/pts/3"), makedev(0, 24), makedev(136, 3));
    EXPECT_EQ(socat, (QStringList{"LCK..pts_3", "LCK.._tmp_ttyV0", "LCK..ttyV0", "LK.000.136.003", "LCK.136.003"}));
    EXPECT_EQ(SerialOwnLockFileNames(QStringLiteral("/tmp/ttyV0"), QStringLiteral("/dev/pts/3")),
              (QStringList{"LCK..pts_3", "LCK.._tmp_ttyV0", "LCK..ttyV0"}));
    EXPECT_EQ(SerialOwnLockFileNames(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0")),
              QStringList{"LCK..ttyUSB0"});

    // Only the folders programs keep serial locks in, each real one once, in
    // the order programs look: on a machine of the test's own making, where
    // /var/lock is /run/lock and anyone may write /tmp and /var/tmp.
    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    for (const char *folder : {"/run/lock", "/var/spool/uucp", "/var/spool/locks", "/etc/locks", "/tmp", "/var/tmp"})
        ASSERT_TRUE(QDir().mkpath(machine.path() + QLatin1String(folder)));
    ASSERT_TRUE(QFile::link(QStringLiteral("../run/lock"), machine.path() + QStringLiteral("/var/lock")));
    ASSERT_TRUE(QDir().mkpath(machine.path() + QStringLiteral("/var/lock/lockdev")));
    const SerialSystemFiles before = CurrentSerialSystemFiles();
    SerialSystemFiles files = before;
    files.lockRoot = machine.path();
    SetSerialSystemFiles(files);
    const QStringList folders = SerialLockFolders();
    SetSerialSystemFiles(before);
    const QString root = QFileInfo(machine.path()).canonicalFilePath();
    EXPECT_EQ(folders, (QStringList{root + "/run/lock", root + "/run/lock/lockdev", root + "/var/spool/locks",
                                    root + "/var/spool/uucp", root + "/etc/locks"}));
}

// Each lock another program may leave: whether it holds the port, and whose
// it is. The lock file is as it was afterwards.
TEST(SerialLock, ALockHoldsThePortOnlyWhileItsProgramRuns)
{
    const QString folder = lockFolder();
    ASSERT_TRUE(QFileInfo(folder).isWritable()) << folder.toStdString();
    SleepingProgram sleeping;
    ASSERT_TRUE(sleeping.ok());
    ZombieProcess zombie;
    ASSERT_TRUE(zombie.ok());
    const qint64 ended = endedProcessId();
    const QByteArray sleep = QByteArray::number(sleeping.pid());
    const QByteArray padded = sleep.rightJustified(10, ' ');

    enum Held { Free, BySleep, Unnamed, NotAFile };
    QTemporaryDir noLockFolder;
    ASSERT_TRUE(noLockFolder.isValid());
    enum Name { Uucp, Svr4, Lockdev };
    const struct {
        const char *what;
        QByteArray content;
        Held held;
        Name name = Uucp;
        bool inLockFolder = true; // else in a folder anyone may write
    } cases[] = {
        {"UUCP", padded + "\n", BySleep},
        {"UUCP with the running program's name", padded + " sleep root\n", BySleep},
        {"serial library", sleep + "\nsleep\nlocalhost\n", BySleep},
        {"serial library, program by its path", sleep + "\n/bin/sleep\nlocalhost\n", BySleep},
        {"binary id", binaryPid(sleeping.pid()), BySleep},
        {"SVR4 name", padded + "\n", BySleep, Svr4},
        {"lockdev name", padded + "\n", BySleep, Lockdev},
        {"over 4096 bytes, its head names the program", padded + "\n" + QByteArray(8192, ' '), BySleep},
        {"another program under its number", padded + " minicom root\n", Free},
        {"serial library, another program", sleep + "\nminicom\nlocalhost\n", Free},
        {"zombie", QByteArray::number(zombie.pid()).rightJustified(10, ' ') + "\n", Free},
        {"ended", QByteArray::number(ended).rightJustified(10, ' ') + "\n", Free},
        {"this program's own", QByteArray::number(::getpid()).rightJustified(10, ' ') + "\n", Free},
        {"in a folder that is no lock folder", padded + "\n", Free, Uucp, false},
        {"names no process", "not a lock\n", Unnamed},
        {"empty, being written", "", Unnamed},
        {"over 4096 bytes naming no process", QByteArray(5000, 'x'), NotAFile},
    };
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    struct stat dev {};
    ASSERT_EQ(::stat(pty.path().toLocal8Bit().constData(), &dev), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString name = uucpName(pty.path());
        if (c.name == Svr4)
            name = QString::asprintf("LK.%03u.%03u.%03u", major(dev.st_dev), major(dev.st_rdev), minor(dev.st_rdev));
        else if (c.name == Lockdev)
            name = QString::asprintf("LCK.%03u.%03u", major(dev.st_rdev), minor(dev.st_rdev));
        const QString path = (c.inLockFolder ? folder : noLockFolder.path()) + QLatin1Char('/') + name;
        ForeignLock lock(path, ForeignLock::Make::File, c.content);
        ASSERT_TRUE(lock.ok()) << lock.why();

        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(pty.path());
        if (c.held == Free) {
            EXPECT_FALSE(holder.has_value());
        } else if (!holder) {
            ADD_FAILURE() << "not held";
        } else {
            EXPECT_EQ(holder->kind, c.held == NotAFile  ? Kind::LockNotAFile
                                    : c.held == Unnamed ? Kind::LockUnnamed
                                                        : Kind::LockFile);
            EXPECT_EQ(holder->lockFile, path);
            EXPECT_EQ(holder->pid, c.held == BySleep ? sleeping.pid() : 0);
            EXPECT_EQ(holder->program, c.held == BySleep ? QStringLiteral("sleep") : QString());
        }
        EXPECT_TRUE(lock.unchanged());
    }
}

// A lock that is not a small regular file is refused, naming it, without a
// read of it: a pipe would wait for a writer, /dev/zero never ends.
TEST(SerialLock, ALockThatIsNoFileIsRefusedWithoutWaiting)
{
    const QString folder = lockFolder();
    ASSERT_TRUE(QFileInfo(folder).isWritable());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QByteArray fifo = (elsewhere.path() + QStringLiteral("/fifo")).toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);

    const struct {
        const char *what;
        ForeignLock::Make make;
        QByteArray data;
    } cases[] = {
        {"pipe", ForeignLock::Make::Fifo, {}},
        {"link to a pipe", ForeignLock::Make::Link, fifo},
        {"link to /dev/zero", ForeignLock::Make::Link, "/dev/zero"},
        {"link to nothing", ForeignLock::Make::Link, "/nonexistent/lock"},
        {"folder", ForeignLock::Make::Folder, {}},
    };
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ForeignLock lock(folder + QLatin1Char('/') + uucpName(pty.path()), c.make, c.data);
        ASSERT_TRUE(lock.ok()) << lock.why();
        const auto found = findGuarded(pty.path());
        ASSERT_TRUE(found.has_value()) << "the search waits on the lock";
        ASSERT_TRUE(found->has_value());
        EXPECT_EQ((*found)->kind, Kind::LockNotAFile);
        EXPECT_EQ((*found)->lockFile, lock.path());
        EXPECT_TRUE(lock.unchanged());
    }
    // A link to a regular file is read as the file.
    QFile target(elsewhere.path() + QStringLiteral("/lock"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("2147483000\n");
    target.close();
    ForeignLock link(folder + QLatin1Char('/') + uucpName(pty.path()), ForeignLock::Make::Link,
                     target.fileName().toLocal8Bit());
    ASSERT_TRUE(link.ok()) << link.why();
    EXPECT_FALSE(FindSerialPortHolder(pty.path()).has_value());
}

// Another name of a held device is held as well: a link to it with a lock
// on the device's own name, a lock on the name it was saved under, and
// flock() taken through a link.
TEST(SerialLock, AnotherNameOfAHeldDeviceIsHeld)
{
    const QString folder = lockFolder();
    ASSERT_TRUE(QFileInfo(folder).isWritable());
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SleepingProgram sleeping;
    ASSERT_TRUE(sleeping.ok());
    const QByteArray lockContent = QByteArray::number(sleeping.pid()).rightJustified(10, ' ') + "\n";

    // A link where anyone may put one, its name with a space, as an operator
    // might save it.
    const QString alias = QStringLiteral("/dev/shm/ledproc port %1").arg(::getpid());
    ASSERT_EQ(::symlink(pty.path().toLocal8Bit().constData(), alias.toLocal8Bit().constData()), 0);
    struct AliasGone {
        QString path;
        ~AliasGone() { ::unlink(path.toLocal8Bit().constData()); }
    } aliasGone{alias};

    {
        ForeignLock lock(folder + QLatin1Char('/') + uucpName(pty.path()), ForeignLock::Make::File, lockContent);
        ASSERT_TRUE(lock.ok()) << lock.why();
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(alias);
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->kind, Kind::LockFile);
        EXPECT_EQ(holder->pid, sleeping.pid());
        EXPECT_TRUE(lock.unchanged());
    }
    {
        ForeignLock lock(folder + QLatin1Char('/') + uucpName(alias), ForeignLock::Make::File, lockContent);
        ASSERT_TRUE(lock.ok()) << lock.why();
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(alias);
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->pid, sleeping.pid());
        EXPECT_TRUE(lock.unchanged());
    }
    {
        const QByteArray through = alias.toLocal8Bit();
        OtherProcess other([&] {
            const int fd = ::open(through.constData(), O_RDWR | O_NOCTTY);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        });
        ASSERT_TRUE(other.ok());
        for (const QString &name : {pty.path(), alias}) {
            const std::optional<SerialPortHolder> before = FindSerialPortHolder(name);
            ASSERT_TRUE(before.has_value());
            EXPECT_EQ(before->kind, Kind::DeviceLock);
            EXPECT_EQ(before->pid, other.pid());
            EXPECT_EQ(before->program, ownComm()); // forked from this test

            const int fd = openPort(name);
            ASSERT_GE(fd, 0);
            const std::optional<SerialPortHolder> claimed = ClaimOpenedSerialPort(fd, name);
            ::close(fd);
            ASSERT_TRUE(claimed.has_value());
            EXPECT_EQ(claimed->kind, Kind::DeviceLock);
            EXPECT_EQ(claimed->pid, other.pid());
        }
    }
    EXPECT_FALSE(FindSerialPortHolder(alias).has_value());
}

// A port taken: this program's flock() keeps others out until it closes,
// and exclusive mode set by another process refuses it even to root, which
// the system lets open it.
TEST(SerialLock, APortIsClaimedByFlockAndExclusiveModeIsRespected)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    {
        const int fd = openPort(pty.path());
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(ClaimOpenedSerialPort(fd, pty.path()).has_value());
        const int second = openPort(pty.path());
        ASSERT_GE(second, 0);
        EXPECT_NE(::flock(second, LOCK_EX | LOCK_NB), 0) << "the claim holds the device";
        const std::optional<SerialPortHolder> again = ClaimOpenedSerialPort(second, pty.path());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->kind, Kind::DeviceLock);
        ::close(second);
        ::close(fd);
        int exclusive = -1;
        ASSERT_EQ(::ioctl(pty.slave(), TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0) << "a claim is no exclusive mode";
    }
    const QByteArray path = pty.path().toLocal8Bit();
    OtherProcess other([&] {
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
        return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
    });
    ASSERT_TRUE(other.ok());
    const int fd = openPort(pty.path());
    if (::geteuid() != 0) {
        EXPECT_LT(fd, 0);
        EXPECT_EQ(errno, EBUSY);
    } else {
        ASSERT_GE(fd, 0);
        const std::optional<SerialPortHolder> holder = ClaimOpenedSerialPort(fd, pty.path());
        ::close(fd);
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->kind, Kind::Exclusive);
        EXPECT_EQ(holder->pid, other.pid());
    }
    int exclusive = 0;
    ASSERT_EQ(::ioctl(pty.slave(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1) << "the other program's exclusive mode stays";
}

// A terminal that belongs to a session is no serial line: /dev/tty,
// /dev/console, a shell's terminal, this program's own. A pseudo-terminal
// that an emulator merely holds open is one.
TEST(SerialLock, ASessionsTerminalIsRefusedAnEmulatorsIsNot)
{
    for (const char *alias : {"/dev/tty", "/dev/console"}) {
        SCOPED_TRACE(alias);
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(QString::fromLatin1(alias));
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->kind, Kind::SessionTerminal);
    }

    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const QByteArray path = pty.path().toLocal8Bit();
    {
        OtherProcess emulator([&] { return ::open(path.constData(), O_RDWR | O_NOCTTY) >= 0; });
        ASSERT_TRUE(emulator.ok());
        EXPECT_FALSE(FindSerialPortHolder(pty.path()).has_value());
    }
    {
        // A shell's terminal: the leader of a session that has it as its
        // controlling terminal.
        OtherProcess shell([&] {
            if (::setsid() < 0)
                return false;
            const int fd = ::open(path.constData(), O_RDWR);
            return fd >= 0 && ::ioctl(fd, TIOCSCTTY, 0) == 0;
        });
        ASSERT_TRUE(shell.ok());
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(pty.path());
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->kind, Kind::SessionTerminal);
        EXPECT_EQ(holder->pid, shell.pid());
        EXPECT_EQ(holder->program, ownComm());
    }
    {
        // The program's own terminal.
        OtherProcess self([&] {
            if (::setsid() < 0)
                return false;
            const int fd = ::open(path.constData(), O_RDWR);
            if (fd < 0 || ::ioctl(fd, TIOCSCTTY, 0) != 0)
                return false;
            const std::optional<SerialPortHolder> holder = FindSerialPortHolder(QString::fromLocal8Bit(path));
            return holder && holder->kind == Kind::SessionTerminal && holder->pid == ::getpid();
        });
        EXPECT_TRUE(self.ok());
    }
}

// The kernel's consoles, as its list gives them, are a session's terminals
// too, under whatever name they are looked up; a terminal the list does not
// name is not.
TEST(SerialLock, TheKernelsConsoleIsASessionsTerminal)
{
    const struct {
        QByteArray list;
        QList<dev_t> devices;
    } lists[] = {
        {"ttyS0                -W- (EC  p a)    4:64\ntty0                 -WU (E  p  )    4:1\n",
         {makedev(4, 64), makedev(4, 1)}},
        {"  ttyAMA0 -W- (EC p a) 204:64  ", {makedev(204, 64)}},
        {"netcon0              -W- (E     )\n", {}}, // a console of no terminal
        {"4:64\n", {}},
        {"ttyS0 -W- (EC p a) 4:64x\n", {}},
        {"ttyS0 -W- (EC p a) 4:-1\n", {}},
        {"ttyS0 -W- (EC p a) +4:64\n", {}},
        {"ttyS0 -W- (EC p a) 4096:1\n", {}},
        {"ttyS0 -W- (EC p a) 4:1048576\n", {}},
        {QByteArray("ttyS0 -W- (EC p a) 4:6\0" "4\n", 25), {}},
        {"", {}},
    };
    for (const auto &l : lists)
        EXPECT_EQ(ParseConsoleDevices(l.list), l.devices) << l.list.toStdString();

    PtyPair console;
    PtyPair other;
    ASSERT_TRUE(console.ok() && other.ok());
    struct stat st {};
    ASSERT_EQ(::stat(console.path().toLocal8Bit().constData(), &st), 0);
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const QString alias = links.filePath(QStringLiteral("console"));
    ASSERT_TRUE(QFile::link(console.path(), alias));
    KernelConsoles consoles({makedev(4, 64), st.st_rdev});
    ASSERT_TRUE(consoles.ok());
    for (const QString &name : {console.path(), alias}) {
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(name);
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->kind, Kind::KernelConsole);
    }
    EXPECT_FALSE(FindSerialPortHolder(other.path()).has_value());
}

// Which devices are terminals, as the kernel's list of its terminal drivers
// tells: a line a driver, its major and minors next to last; a line that
// gives no sound numbers is passed over.
TEST(SerialLock, TheKernelsTerminalDriversTellWhatIsATerminal)
{
    using Devices = QList<TerminalDevices>;
    const struct {
        QByteArray list;
        Devices devices;
    } lists[] = {
        {"/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
         "serial               /dev/ttyS       4 64-111 serial\n"
         "pty_slave            /dev/pts      136 0-1048575 pty:slave\n",
         {{5, 0, 0}, {4, 64, 111}, {136, 0, 1048575}}},
        {"usb serial  /dev/ttyUSB 188 0-511 serial", {{188, 0, 511}}}, // a blank in the name, no line end
        {"acm /dev/ttyACM 166 0-255\n", {}},                             // no kind
        {"serial /dev/ttyS 4 64-63 serial\n", {}},                       // a range backwards
        {"serial /dev/ttyS 4 64-70-80 serial\n", {}},
        {"serial /dev/ttyS 4 -64 serial\n", {}},
        {"serial /dev/ttyS 4 64- serial\n", {}},
        {"serial /dev/ttyS +4 64 serial\n", {}},
        {"serial /dev/ttyS 4096 64 serial\n", {}},
        {"serial /dev/ttyS 4 1048576 serial\n", {}},
        {"serial /dev/ttyS 4 99999999999999999999 serial\n", {}},
        {QByteArray("serial /dev/ttyS 4 6\0" "4 serial\n", 30), {}},
        {"", {}},
    };
    for (const auto &l : lists)
        EXPECT_EQ(ParseTerminalDrivers(l.list), l.devices) << l.list.toStdString();

    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    for (const auto &[path, terminal] : {std::pair{pty.path(), true}, std::pair{QStringLiteral("/dev/tty"), true},
                                         std::pair{QStringLiteral("/dev/zero"), false},
                                         std::pair{QStringLiteral("/dev/null"), false}}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        EXPECT_EQ(IsTerminalDevice(st.st_rdev), terminal) << path.toStdString();
    }
}

// A device that is no pseudo-terminal is in use while another process has
// it open, under whatever name it is looked up. Any program of the machine
// may have the device open at any time, so the test sees only its own
// processes.
TEST(SerialLock, ADeviceOpenInAnotherProcessIsInUse)
{
    if (!InPrivateMounts(ProcessesSeen::Own))
        return; // it ran in a process of its own, whose outcome is this test's
    // /dev/full stands in for a serial device no one else uses.
    const QString device = QStringLiteral("/dev/full");
    ASSERT_FALSE(FindSerialPortHolder(device).has_value());
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const QString alias = links.filePath(QStringLiteral("by-id-port"));
    ASSERT_TRUE(QFile::link(device, alias));

    OtherProcess other([] { return ::open("/dev/full", O_RDONLY) >= 0; });
    ASSERT_TRUE(other.ok());
    for (const QString &name : {device, alias}) {
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(name);
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->kind, Kind::OpenElsewhere);
        EXPECT_EQ(holder->pid, other.pid());
    }
    other.end();
    EXPECT_FALSE(FindSerialPortHolder(alias).has_value());
}

// A pseudo-terminal and where this program's own lock of it goes.
class OwnSerialLock : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(folder).isWritable()) << folder.toStdString();
        ASSERT_TRUE(pty.ok());
    }

    const QString folder = lockFolder();
    PtyPair pty;
    const QString path = folder + QLatin1Char('/') + uucpName(pty.path());
};

// This program's own lock: written where others look, taken for no other
// program's, and removed only while it is still the file written; never
// over another program's lock that holds the port, names no process or is
// no file, which is told as the port's holder.
TEST_F(OwnSerialLock, NeverTouchesAnotherProgramsLock)
{
    {
        SerialLockFile own;
        ASSERT_TRUE(own.acquire(pty.path()));
        EXPECT_EQ(own.paths(), QStringList{path});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<SerialLockContent> content = ParseSerialLockFile(file.readAll());
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->pid, ::getpid());
        EXPECT_TRUE(ProcessMayBe(content->pid, content->program));
        struct stat st {};
        ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u) << "others read it";
        EXPECT_FALSE(FindSerialPortHolder(pty.path()).has_value()) << "this program's own lock";
        // Another instance of this program sees it held.
        OtherProcess instance([&] {
            const std::optional<SerialPortHolder> holder = FindSerialPortHolder(pty.path());
            return holder && holder->kind == Kind::LockFile && holder->pid == ::getppid();
        });
        EXPECT_TRUE(instance.ok());
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << "removed with its object";

    {
        // Removed by someone else, and another program's written in its place.
        SerialLockFile own;
        ASSERT_TRUE(own.acquire(pty.path()));
        ASSERT_TRUE(QFile::remove(path));
        ForeignLock other(path, ForeignLock::Make::File, "      4242 minicom root\n");
        ASSERT_TRUE(other.ok()) << other.why();
        own.release();
        EXPECT_TRUE(other.unchanged());
    }

    SleepingProgram sleeping;
    ASSERT_TRUE(sleeping.ok());
    const struct {
        const char *what;
        ForeignLock::Make make;
        QByteArray data;
        Kind held; // what the lock in the way is told as
    } others[] = {
        {"live", ForeignLock::Make::File, QByteArray::number(sleeping.pid()).rightJustified(10, ' ') + "\n",
         Kind::LockFile},
        {"names no process", ForeignLock::Make::File, "garbage", Kind::LockUnnamed},
        {"empty", ForeignLock::Make::File, "", Kind::LockUnnamed},
        {"pipe", ForeignLock::Make::Fifo, {}, Kind::LockNotAFile},
        {"link", ForeignLock::Make::Link, "/dev/zero", Kind::LockNotAFile},
    };
    for (const auto &c : others) {
        SCOPED_TRACE(c.what);
        ForeignLock other(path, c.make, c.data);
        ASSERT_TRUE(other.ok()) << other.why();
        {
            SerialLockFile own;
            EXPECT_FALSE(own.acquire(pty.path()));
            // Another program took the port since it was judged.
            ASSERT_TRUE(own.heldBy().has_value());
            EXPECT_EQ(own.heldBy()->kind, c.held);
            EXPECT_EQ(own.heldBy()->lockFile, path);
            own.release();
        }
        EXPECT_TRUE(other.unchanged());
    }
}

// A stale lock in the place of this program's own (its process has ended,
// is a zombie, or runs another program now) is replaced while the port is
// used, as other serial programs replace one: another program then sees the
// port held, and the lock goes with the port. A link to a stale lock is
// whoever made it's, and stays.
TEST_F(OwnSerialLock, ReplacesAStaleLockWhileThePortIsUsed)
{
    SleepingProgram sleeping;
    ASSERT_TRUE(sleeping.ok());
    ZombieProcess zombie;
    ASSERT_TRUE(zombie.ok());
    const qint64 ended = endedProcessId();
    const struct {
        const char *what;
        QByteArray content;
    } stale[] = {
        {"ended", QByteArray::number(ended).rightJustified(10, ' ') + "\n"},
        {"ended, serial library", QByteArray::number(ended) + "\nledproc-config\nhost\n"},
        {"zombie", QByteArray::number(zombie.pid()).rightJustified(10, ' ') + " minicom root\n"},
        {"another program under its number", QByteArray::number(sleeping.pid()).rightJustified(10, ' ') + " minicom\n"},
        {"binary id of an ended process", binaryPid(ended)},
    };
    for (const auto &c : stale) {
        SCOPED_TRACE(c.what);
        ForeignLock old(path, ForeignLock::Make::File, c.content);
        ASSERT_TRUE(old.ok()) << old.why();
        {
            SerialPortTransport port;
            ASSERT_TRUE(port.open(pty.path(), 115200)) << port.errorText().toStdString();
            EXPECT_FALSE(old.unchanged()) << "the stale lock stays in the way";
            QFile lock(path);
            ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
            const std::optional<SerialLockContent> content = ParseSerialLockFile(lock.readAll());
            ASSERT_TRUE(content.has_value());
            EXPECT_EQ(content->pid, ::getpid());
            OtherProcess another([&] {
                const std::optional<SerialPortHolder> holder = FindSerialPortHolder(pty.path());
                return holder && holder->kind == Kind::LockFile && holder->pid == ::getppid();
            });
            EXPECT_TRUE(another.ok()) << "another program does not see the port held";
        }
        EXPECT_FALSE(QFileInfo::exists(path)) << "the lock stays after the port";
    }

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QFile target(elsewhere.filePath(QStringLiteral("stale")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(QByteArray::number(ended).rightJustified(10, ' ') + "\n");
    target.close();
    ForeignLock link(path, ForeignLock::Make::Link, target.fileName().toLocal8Bit());
    ASSERT_TRUE(link.ok()) << link.why();
    SerialPortTransport port;
    EXPECT_TRUE(port.open(pty.path(), 115200));
    port.close();
    EXPECT_TRUE(link.unchanged());
}

// A stale lock that changes between its judgement and its removal is
// judged again: another program's live lock put in its place holds the port
// and stays; one that changes each time it is judged leaves the port
// unsettled, which is refused as well; one that someone else removed just
// then makes way for this program's own. Nothing of this program's is left
// where the port is refused, nor is the port claimed.
TEST_F(OwnSerialLock, AStaleLockThatChangesWhileItIsJudgedIsJudgedAgain)
{
    const QByteArray stale = QByteArray::number(endedProcessId()).rightJustified(10, ' ') + "\n";
    const auto onlyLockIs = [&](const QString &expected) {
        return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden) == QStringList{expected};
    };
    const auto portFree = [&] {
        const int fd = openPort(pty.path());
        const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    };
    // Another program's live lock takes the stale one's place just after it
    // was judged: renamed over it, or written into the very file (an id of
    // the same width) with the file's time as it was judged, as a kernel that
    // stamps times once a tick shows a write within the tick.
    enum class Taken { RenamedOver, WrittenInPlace };
    for (const Taken taken : {Taken::RenamedOver, Taken::WrittenInPlace}) {
        SCOPED_TRACE(taken == Taken::RenamedOver ? "renamed over" : "written in place");
        SleepingProgram sleeping;
        ASSERT_TRUE(sleeping.ok());
        const QByteArray theirs = QByteArray::number(sleeping.pid()).rightJustified(10, ' ') + "\n";
        ASSERT_EQ(theirs.size(), stale.size());
        ForeignLock old(path, ForeignLock::Make::File, stale);
        ASSERT_TRUE(old.ok()) << old.why();
        struct stat judgedFile {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &judgedFile), 0);
        std::optional<ForeignLock> live;
        if (taken == Taken::RenamedOver) {
            live.emplace(path + QStringLiteral(".new"), ForeignLock::Make::File, theirs);
            ASSERT_TRUE(live->ok()) << live->why();
        }
        int judged = 0;
        WhenALockIsJudgedStale moment([&](const QString &lock) {
            if (judged++ != 0 || lock != path)
                return;
            if (live) {
                EXPECT_TRUE(live->moveTo(path));
            } else {
                EXPECT_TRUE(writeInPlace(path, theirs, judgedFile.st_mtim));
            }
        });
        SerialPortTransport port;
        EXPECT_FALSE(port.open(pty.path(), 115200)) << "the port is used beside a live lock";
        EXPECT_EQ(judged, 1);
        ASSERT_TRUE(port.holder().has_value());
        EXPECT_EQ(port.holder()->kind, Kind::LockFile);
        EXPECT_EQ(port.holder()->pid, sleeping.pid());
        EXPECT_EQ(port.holder()->program, QStringLiteral("sleep"));
        EXPECT_EQ(port.holder()->lockFile, path);
        EXPECT_FALSE(port.isOpen());
        if (live) {
            EXPECT_EQ(live->path(), path);
            EXPECT_TRUE(live->unchanged());
        } else {
            QFile lock(path);
            struct stat now {};
            EXPECT_TRUE(lock.open(QIODevice::ReadOnly) && lock.readAll() == theirs);
            EXPECT_TRUE(::lstat(QFile::encodeName(path).constData(), &now) == 0 && now.st_ino == judgedFile.st_ino);
        }
        EXPECT_TRUE(onlyLockIs(uucpName(pty.path())));
        EXPECT_TRUE(portFree());
    }
    {
        EverChangingLock changing(path);
        ASSERT_TRUE(changing.ok());
        SerialPortTransport port;
        EXPECT_FALSE(port.open(pty.path(), 115200));
        EXPECT_GE(changing.changes(), 2) << "judged again";
        ASSERT_TRUE(port.holder().has_value());
        EXPECT_EQ(port.holder()->kind, Kind::LockUnsettled);
        EXPECT_EQ(port.holder()->lockFile, path);
        EXPECT_EQ(port.holder()->pid, 0);
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        EXPECT_EQ(lock.readAll(), "2147483000\n") << "the other program's lock stays";
        EXPECT_TRUE(onlyLockIs(uucpName(pty.path())));
        EXPECT_TRUE(portFree());
    }
    {
        ForeignLock old(path, ForeignLock::Make::File, stale);
        ASSERT_TRUE(old.ok()) << old.why();
        WhenALockIsJudgedStale moment([](const QString &lock) { EXPECT_TRUE(QFile::remove(lock)); });
        SerialPortTransport port;
        ASSERT_TRUE(port.open(pty.path(), 115200)) << port.errorText().toStdString();
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        const std::optional<SerialLockContent> content = ParseSerialLockFile(lock.readAll());
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->pid, ::getpid());
    }
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::Files | QDir::System | QDir::Hidden));
}

// A port saved as a link outside /dev (socat's pty,link=/tmp/ttyV0) is held
// by a lock under the link's name as minicom writes it, and this program's
// lock goes under the names a program that opens the link looks for, besides
// the device's own.
TEST_F(OwnSerialLock, APortSavedAsALinkElsewhereIsLockedUnderTheLinksNamesToo)
{
    const SavedElsewhere elsewhere(pty.path());
    ASSERT_TRUE(elsewhere.ok());
    const QString link = elsewhere.link();
    const QString linkPath = QString(link).replace(QLatin1Char('/'), QLatin1Char('_'));
    const QStringList names{uucpName(pty.path()), QStringLiteral("LCK..") + linkPath, QStringLiteral("LCK..ttyV0")};
    {
        SleepingProgram minicom;
        ASSERT_TRUE(minicom.ok());
        ForeignLock theirs(folder + QStringLiteral("/LCK..ttyV0"), ForeignLock::Make::File,
                           QByteArray::number(minicom.pid()).rightJustified(10, ' ') + "\n");
        ASSERT_TRUE(theirs.ok()) << theirs.why();
        TSerialPort settings;
        settings.FszComPort = link;
        settings.FnCloseWait = 0;
        EXPECT_FALSE(OpenSerialLink(settings));
        ASSERT_TRUE(settings.FPortHolder.has_value());
        EXPECT_EQ(settings.FPortHolder->kind, Kind::LockFile);
        EXPECT_EQ(settings.FPortHolder->pid, minicom.pid());
        EXPECT_TRUE(theirs.unchanged());
    }
    {
        SerialPortTransport port;
        ASSERT_TRUE(port.open(link, 115200)) << port.errorText().toStdString();
        QStringList written = QDir(folder).entryList(QDir::Files);
        QStringList expected = names;
        written.sort();
        expected.sort();
        EXPECT_EQ(written, expected);
        for (const QString &name : names) {
            QFile lock(folder + QLatin1Char('/') + name);
            ASSERT_TRUE(lock.open(QIODevice::ReadOnly)) << name.toStdString();
            const std::optional<SerialLockContent> content = ParseSerialLockFile(lock.readAll());
            ASSERT_TRUE(content.has_value());
            EXPECT_EQ(content->pid, ::getpid());
        }
        // A program that opens the link sees the port held.
        OtherProcess other([&] {
            const std::optional<SerialPortHolder> holder = FindSerialPortHolder(link);
            return holder && holder->kind == Kind::LockFile && holder->pid == ::getppid();
        });
        EXPECT_TRUE(other.ok());
    }
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::Files | QDir::System | QDir::Hidden)) << "the locks go with the port";

    // A live lock under the last name is met only once the first are
    // written: they go again, and the port is refused.
    SleepingProgram minicom;
    ASSERT_TRUE(minicom.ok());
    int judged = 0;
    ForeignLock old(folder + QStringLiteral("/LCK..ttyV0"), ForeignLock::Make::File,
                    QByteArray::number(endedProcessId()).rightJustified(10, ' ') + "\n");
    ASSERT_TRUE(old.ok()) << old.why();
    ForeignLock live(folder + QStringLiteral("/minicom.new"), ForeignLock::Make::File,
                     QByteArray::number(minicom.pid()).rightJustified(10, ' ') + "\n");
    ASSERT_TRUE(live.ok()) << live.why();
    WhenALockIsJudgedStale moment([&](const QString &lock) {
        if (judged++ == 0) {
            EXPECT_TRUE(live.moveTo(lock));
        }
    });
    SerialPortTransport port;
    EXPECT_FALSE(port.open(link, 115200));
    ASSERT_TRUE(port.holder().has_value());
    EXPECT_EQ(port.holder()->pid, minicom.pid());
    EXPECT_TRUE(live.unchanged());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("LCK..ttyV0")});
}

// A lock this user may not read names no process that could be checked: it
// is told with its path, like one that names none.
TEST(SerialLock, ALockThisUserMayNotReadIsToldWithItsPath)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SleepingProgram sleeping;
    ASSERT_TRUE(sleeping.ok());
    ForeignLock lock(lockFolder() + QLatin1Char('/') + uucpName(pty.path()), ForeignLock::Make::File,
                     QByteArray::number(sleeping.pid()).rightJustified(10, ' ') + "\n");
    ASSERT_TRUE(lock.ok()) << lock.why();
    ASSERT_EQ(::chmod(lock.path().toLocal8Bit().constData(), 0), 0);
    std::optional<SerialPortHolder> holder;
    {
        OrdinaryUserRights ordinary;
        ASSERT_TRUE(ordinary.ok());
        holder = FindSerialPortHolder(pty.path());
    }
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->kind, Kind::LockUnnamed);
    EXPECT_EQ(holder->lockFile, lock.path());
    EXPECT_EQ(holder->pid, 0);
}

// The port is refused while a running program's lock names it, in any of the
// forms programs write, and the lock stays where its program put it.
TEST(SerialLock, APortAnotherProgramHoldsIsRefusedAndNamed)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    for (const auto form : {PortLockHolder::Form::Uucp, PortLockHolder::Form::UucpWithName,
                            PortLockHolder::Form::SerialLibrary}) {
        PortLockHolder other(pty.path(), form);
        ASSERT_TRUE(other.ok()) << other.why().toStdString();
        const std::optional<SerialPortHolder> holder = FindSerialPortHolder(pty.path());
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->pid, other.pid());
        EXPECT_EQ(holder->program, QStringLiteral("sleep")); // the running process's name

        TSerialPort settings;
        settings.FszComPort = pty.path();
        settings.FnCloseWait = 0;
        EXPECT_FALSE(OpenSerialLink(settings));
        ASSERT_TRUE(settings.FPortHolder.has_value());
        EXPECT_EQ(settings.FPortHolder->pid, other.pid());
        EXPECT_TRUE(QFile::exists(other.lockPath())) << "the other program's lock stays";
    }
    // Held by no one now: the port opens, and the failure reason is gone.
    TSerialPort settings;
    settings.FszComPort = pty.path();
    settings.FnCloseWait = 0;
    settings.FPortHolder = SerialPortHolder{Kind::LockFile, 1, QStringLiteral("gone"), {}};
    settings.FPortDenied = SerialPortDenial{QStringLiteral("nobody"), {}};
    EXPECT_TRUE(OpenSerialLink(settings));
    EXPECT_FALSE(settings.FPortHolder.has_value());
    EXPECT_FALSE(settings.FPortDenied.has_value());
    CloseSerialLink(settings);
}

// A lock whose process has ended does not keep the port from opening, nor
// does this program's own lock when it opens its port again.
TEST(SerialLock, AStaleOrOwnLockDoesNotHoldThePort)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    {
        PortLockHolder ended(pty.path(), QByteArray("2147483000\n"));
        ASSERT_TRUE(ended.ok()) << ended.why().toStdString();
        EXPECT_FALSE(FindSerialPortHolder(pty.path()).has_value());
        SerialPortTransport port;
        EXPECT_TRUE(port.open(pty.path(), 115200));
    }

    SerialPortTransport port;
    ASSERT_TRUE(port.open(pty.path(), 115200));
    EXPECT_TRUE(port.open(pty.path(), 57600));
    EXPECT_FALSE(port.holder().has_value());
}
