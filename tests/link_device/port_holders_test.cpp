// A serial port as other programs leave it, tried the way the program opens
// its link: real pseudo-terminals, real other processes, lock files of every
// kind in the tests' own lock folder. A port another program holds, or a
// session's terminal, is refused and gets no byte; a stale lock does not keep
// the port, and is replaced by the program's own while the port is open; a
// pseudo-terminal an emulator holds in another process connects. No other
// program's lock file but a stale one changes, and none of ours is left.

#include "link_device/port_holders.h"

#include "device/test_device.h"

#include "link/link_settings.h"
#include "link/serial_port.h"
#include "link/serial_transport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// In the helpers' namespace, so that their names read plainly here.
namespace portholders {
namespace {

using Kind = SerialPortHolder::Kind;

// What a row expects of the open.
struct Outcome {
    bool opens = false;
    std::optional<Kind> kind; // refused for this reason (nothing: any reason)
    bool replacesTheLock = false; // the lock file is stale: the program's own takes its place while it is open
};

constexpr Outcome Opens{true, std::nullopt};
constexpr Outcome OpensInTheStaleLocksPlace{true, std::nullopt, true};
Outcome refused(std::optional<Kind> kind) { return {false, kind}; }

// One situation around a fresh pseudo-terminal: set-up puts down what other
// programs would and returns the name the operator saved, with the lock file
// a refusal should name (if any).
struct Situation {
    QString saved;
    QString lockFile;
    qint64 pid = 0;
    bool ok = true;
};

struct Row {
    const char *what;
    std::function<Situation(Pty &, OtherFiles &, std::vector<std::unique_ptr<HoldingProcess>> &)> setUp;
    Outcome outcome;
};

QString lockOf(const Pty &pty, const QString &folder = lockFolder())
{
    return folder + QStringLiteral("/LCK..") + pty.lockName();
}

HoldingProcess &hold(std::vector<std::unique_ptr<HoldingProcess>> &processes, HoldingProcess::Hold how,
                     const QString &path = {})
{
    processes.push_back(std::make_unique<HoldingProcess>(how, path));
    return *processes.back();
}

// The lock folders hold no lock of the program's own for the port: none
// there but the other programs' files.
bool noLockLeft(const Pty &pty, const OtherFiles &others)
{
    for (const QString &folder : SerialLockFolders()) {
        const QString path = lockOf(pty, folder);
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !others.made(path))
            return false;
    }
    return true;
}

} // namespace

TEST(PortHolders, EachWayAnotherProgramHoldsAPortOrDoesNot)
{
    using Hold = HoldingProcess::Hold;
    using Procs = std::vector<std::unique_ptr<HoldingProcess>>;
    QTemporaryDir aliases(QStringLiteral("/dev/shm/ledproc-XXXXXX"));
    ASSERT_TRUE(aliases.isValid());

    const Row rows[] = {
        {"a FIFO as the lock",
         [](Pty &pty, OtherFiles &files, Procs &) {
             return Situation{pty.path(), lockOf(pty), 0, files.fifo(lockOf(pty))};
         },
         refused(Kind::LockNotAFile)},
        {"a symlink to a FIFO as the lock",
         [&aliases](Pty &pty, OtherFiles &files, Procs &) {
             const QString fifo = aliases.filePath(QStringLiteral("fifo-") + pty.lockName());
             const bool ok = files.fifo(fifo) && files.symlink(fifo, lockOf(pty));
             return Situation{pty.path(), lockOf(pty), 0, ok};
         },
         refused(Kind::LockNotAFile)},
        {"a symlink to /dev/zero as the lock",
         [](Pty &pty, OtherFiles &files, Procs &) {
             return Situation{pty.path(), lockOf(pty), 0, files.symlink(QStringLiteral("/dev/zero"), lockOf(pty))};
         },
         refused(Kind::LockNotAFile)},
        {"a lock over 4096 bytes naming a running process",
         [](Pty &pty, OtherFiles &files, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Nothing);
             const bool ok = p.ok() && files.file(lockOf(pty), uucpLock(p.pid()) + QByteArray(5000, '\n'));
             return Situation{pty.path(), lockOf(pty), 0, ok};
         },
         refused(std::nullopt)},
        {"a binary 4-byte process id of a running process",
         [](Pty &pty, OtherFiles &files, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Nothing);
             const qint32 pid = p.pid();
             const QByteArray binary(reinterpret_cast<const char *>(&pid), 4);
             return Situation{pty.path(), {}, 0, p.ok() && files.file(lockOf(pty), binary)};
         },
         refused(std::nullopt)},
        {"a lock in a folder that is no lock folder naming a running process",
         [&aliases](Pty &pty, OtherFiles &files, Procs &) {
             return Situation{pty.path(), {}, 0, files.file(lockOf(pty, aliases.path()), uucpLock(1))};
         },
         Opens},
        {"a lock naming minicom whose number runs another program",
         [](Pty &pty, OtherFiles &files, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Nothing);
             return Situation{pty.path(), lockOf(pty), 0,
                              p.ok() && files.file(lockOf(pty), uucpLock(p.pid(), "minicom"))};
         },
         OpensInTheStaleLocksPlace},
        {"a lock naming a zombie",
         [](Pty &pty, OtherFiles &files, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Zombie);
             return Situation{pty.path(), lockOf(pty), 0, p.ok() && files.file(lockOf(pty), uucpLock(p.pid()))};
         },
         OpensInTheStaleLocksPlace},
        {"an empty lock",
         [](Pty &pty, OtherFiles &files, Procs &) {
             return Situation{pty.path(), lockOf(pty), 0, files.file(lockOf(pty), {})};
         },
         refused(Kind::LockUnnamed)},
        {"another name for a locked pseudo-terminal",
         [&aliases](Pty &pty, OtherFiles &files, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Nothing);
             const QString alias = aliases.filePath(QStringLiteral("port alias ") + pty.lockName());
             const bool ok = p.ok() && files.file(lockOf(pty), uucpLock(p.pid())) && files.symlink(pty.path(), alias);
             return Situation{alias, lockOf(pty), p.pid(), ok};
         },
         refused(Kind::LockFile)},
        {"flock held on the device by another process",
         [](Pty &pty, OtherFiles &, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Flock, pty.path());
             return Situation{pty.path(), {}, 0, p.ok()};
         },
         refused(Kind::DeviceLock)},
        {"exclusive mode set by another process",
         [](Pty &pty, OtherFiles &, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::Exclusive, pty.path());
             return Situation{pty.path(), {}, 0, p.ok() && pty.exclusive()};
         },
         refused(Kind::Exclusive)},
        {"the controlling terminal of another session",
         [](Pty &pty, OtherFiles &, Procs &procs) {
             HoldingProcess &p = hold(procs, Hold::SessionTerminal, pty.path());
             return Situation{pty.path(), {}, 0, p.ok()};
         },
         refused(Kind::SessionTerminal)},
        {"/dev/tty",
         [](Pty &, OtherFiles &, Procs &) { return Situation{QStringLiteral("/dev/tty"), {}, 0, true}; },
         refused(Kind::SessionTerminal)},
        {"/dev/console",
         [](Pty &, OtherFiles &, Procs &) { return Situation{QStringLiteral("/dev/console"), {}, 0, true}; },
         refused(Kind::SessionTerminal)},
        {"no one else", [](Pty &pty, OtherFiles &, Procs &) { return Situation{pty.path(), {}, 0, true}; }, Opens},
    };

    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Pty pty;
        ASSERT_TRUE(pty.ok());
        OtherFiles files;
        Procs processes;
        const Situation s = row.setUp(pty, files, processes);
        ASSERT_TRUE(s.ok) << "the situation could not be made: " << files.why();
        const bool exclusiveBefore = pty.exclusive();

        TSerialPort settings;
        settings.FszComPort = s.saved;
        settings.FnCloseWait = 0;
        const bool opened = OpenSerialLink(settings);
        EXPECT_EQ(opened, row.outcome.opens);
        if (opened) {
            // A request goes out on the port, as the search would send it.
            EXPECT_TRUE(settings.FComPort->writeBytes(SerialProbeBytes.data(), SerialProbeBytes.size()));
            if (row.outcome.replacesTheLock) {
                QFile lock(s.lockFile);
                EXPECT_TRUE(lock.open(QIODevice::ReadOnly) && lock.readAll().startsWith(uucpLock(::getpid())))
                    << "the stale lock is still in the way";
            }
            CloseSerialLink(settings);
            EXPECT_EQ(pty.takeWritten().size(), QByteArray::size_type(SerialProbeBytes.size()));
        } else {
            ASSERT_TRUE(settings.FPortHolder.has_value()) << "refused without saying who holds it";
            if (row.outcome.kind) {
                EXPECT_EQ(settings.FPortHolder->kind, *row.outcome.kind);
            }
            if (!s.lockFile.isEmpty()) {
                EXPECT_EQ(settings.FPortHolder->lockFile, s.lockFile);
            }
            if (s.pid != 0) {
                EXPECT_EQ(settings.FPortHolder->pid, s.pid);
            }
            EXPECT_TRUE(pty.takeWritten().isEmpty()) << "a byte reached a port that was refused";
        }
        EXPECT_EQ(pty.exclusive(), exclusiveBefore) << "exclusive mode was changed";
        if (row.outcome.replacesTheLock) {
            EXPECT_FALSE(QFileInfo::exists(s.lockFile)) << "the lock stays after the port";
        } else {
            EXPECT_TRUE(files.same()) << "another program's lock file changed";
        }
        EXPECT_TRUE(noLockLeft(pty, files)) << "a lock file of the program's own was left";
    }
}

// A pseudo-terminal that a line-sharing tool keeps open in another process,
// with no session, is a serial line: the program connects through it to the
// device behind, closes, and connects again.
TEST(PortHolders, APtyAnEmulatorHoldsInAnotherProcessConnects)
{
    testdevice::TestDevice device;
    ASSERT_TRUE(device.start()) << device.errorString();
    RelayProcess relay(QString::fromStdString(device.ptyPath()));
    ASSERT_TRUE(relay.ok());

    TLinkShared shared;
    TTimingSettings timing;
    timing.FrameInterval = 0;
    shared.SessionTiming = BorrowedTiming(timing);
    TCommunication link(shared);
    link.FKSM_Comm_Mode = Serial_connect;
    link.FnReadWaitTimeOut = 2000;
    link.FtagKSMPort.FszComPort = relay.path();
    link.FtagKSMPort.FnCloseWait = 0;
    link.FtagKSMPort.FnPollInterval = 2;
    for (Byte seq : {Byte(1), Byte(2)}) {
        SCOPED_TRACE(int(seq));
        ASSERT_TRUE(OpenSerialLink(link.FtagKSMPort));
        TPhy1Packet request;
        request.setDst_addr(0xF101);
        request.setSrc_addr(testdevice::TestDevice::ComputerAddress);
        request.setSeq_Num(seq);
        request.setController_Class(8);
        request.setCommand(0x82);
        TPhy1Packet reply;
        Byte status = 0xFF;
        EXPECT_EQ(SerialTransact(link, request, {}, 0, false, true, status, true, 0xF101, reply), seOK);
        EXPECT_EQ(reply.Seq_Num(), seq);
        CloseSerialLink(link.FtagKSMPort);
    }
    EXPECT_EQ(device.requestCount(0x82), 2);
}

} // namespace portholders
