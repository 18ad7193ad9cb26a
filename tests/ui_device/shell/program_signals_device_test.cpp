// The program as a process of its own (tests/program_child, the program's
// own run on a desktop of the test's), sent real signals: SIGTERM, SIGHUP and
// SIGINT end it as its window's close does, while a job runs on the test
// device's serial line as well as when it is idle: the settings are saved,
// the port's lock file is gone and the line has its settings from before;
// then the process ends as by the signal. And a close that gave up on a
// worker stuck in a system call leaves the worker nothing of the window or
// the application to touch when the call returns after they have gone. A
// box of the start or of the close that is open when the signal comes is
// closed with its answer; a second signal ends the program at once; a
// signal the program was started with ignored stays ignored.
//
// The lock files go into a lock folder of the test's own, and the settings
// that cannot be saved onto a full disk of its own: those tests run in a
// private mount namespace.

#include "device/test_device.h"
#include "jobs_device/package_builder.h"
#include "link/cmd_memory.h"
#include "link/prompt_service.h"
#include "model/full_disk.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace {

const char *const ProgramChild = LEDPROC_PROGRAM_CHILD;
const QString LockFolder = QStringLiteral("/run/lock");

// Waits (a guard against a hang, never a measure of time) until done holds.
bool waitUntil(const std::function<bool()> &done, int limitMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The program run as a child process with the test's settings folder and
// environment, and started with the given signals ignored, as nohup starts
// a program; its output goes to a file that a failure shows, and its
// standard input comes from the test (tell()).
class ChildProgram
{
public:
    ChildProgram(const QStringList &args, const QTemporaryDir &home, const QStringList &extraEnvironment = {},
                 const std::vector<int> &ignored = {})
        : m_output(home.filePath(QStringLiteral("child-output.txt")))
    {
        const auto setHere = [](const QString &entry) {
            for (const char *own : {"XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "HOME=", "QT_QPA_PLATFORM="})
                if (entry.startsWith(QLatin1String(own)))
                    return true;
            return false;
        };
        QStringList environment;
        for (char **e = environ; *e; ++e) {
            const QString entry = QString::fromLocal8Bit(*e);
            if (!setHere(entry))
                environment << entry;
        }
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment << QStringLiteral("XDG_CONFIG_HOME=") + home.filePath(QStringLiteral("config"))
                    << QStringLiteral("XDG_RUNTIME_DIR=") + runtime << QStringLiteral("HOME=") + home.path()
                    << QStringLiteral("QT_QPA_PLATFORM=offscreen") << extraEnvironment;

        std::vector<QByteArray> storage;
        std::vector<char *> argv, envp;
        storage.push_back(QByteArray(ProgramChild));
        for (const QString &a : args)
            storage.push_back(a.toLocal8Bit());
        const std::size_t argc = storage.size();
        for (const QString &e : environment)
            storage.push_back(e.toLocal8Bit());
        for (std::size_t i = 0; i < storage.size(); ++i)
            (i < argc ? argv : envp).push_back(storage[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        int input[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
            return;
        m_input = input[0];
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const QByteArray output = QFile::encodeName(m_output);
        posix_spawn_file_actions_adddup2(&files, input[1], 0);
        posix_spawn_file_actions_addopen(&files, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        // A signal ignored by the process that starts a program stays so in
        // the program; for the moment of the start, this process ignores it
        // (nobody sends it one).
        std::vector<struct sigaction> before(ignored.size());
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (std::size_t i = 0; i < ignored.size(); ++i)
            ::sigaction(ignored[i], &ignore, &before[i]);
        m_started = posix_spawn(&m_pid, ProgramChild, &files, nullptr, argv.data(), envp.data()) == 0;
        for (std::size_t i = 0; i < ignored.size(); ++i)
            ::sigaction(ignored[i], &before[i], nullptr);
        posix_spawn_file_actions_destroy(&files);
        ::close(input[1]);
    }

    ~ChildProgram()
    {
        if (m_started && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
        }
        if (m_input >= 0)
            ::close(m_input);
    }

    // A line on the program's standard input.
    bool tell(const char *line)
    {
        const std::string text = std::string(line) + "\n";
        return ::send(m_input, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

    bool started() const { return m_started; }
    pid_t pid() const { return m_pid; }
    bool ended()
    {
        if (!m_ended && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended;
    }
    int status() const { return m_status; }
    std::string output() const
    {
        QFile f(m_output);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

private:
    QString m_output;
    int m_input = -1;
    pid_t m_pid = 0;
    bool m_started = false;
    bool m_ended = false;
    int m_status = 0;
};

QString settingsPath(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("config/ledproc-config/Config/ScreenList.sc"));
}

void writeSettings(const QTemporaryDir &home, const QString &port)
{
    const QString path = settingsPath(home);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"LanguageID": 1, "Comm_Mode": 0, "SerialPortPath": "%1"})").arg(port).toUtf8());
}

// What a settings file holds once the program has saved it whole.
bool savedWhole(const QTemporaryDir &home)
{
    QFile file(settingsPath(home));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    return json.is_object() && json.contains("Ksm") && json.contains("WIFI_STA_Port");
}

QStringList lockFiles()
{
    return QDir(LockFolder).entryList({QStringLiteral("LCK..*")}, QDir::Files | QDir::System);
}

bool sameLine(const termios &a, const termios &b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag
           && cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b)
           && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The line settings of the device's port as another program reads them.
bool lineOf(const std::string &port, termios &out)
{
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::tcgetattr(fd, &out) == 0;
    ::close(fd);
    return ok;
}

// A line at 9600 baud, which no job of the program uses.
bool setSlowLine(const std::string &port)
{
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios t{};
    bool ok = ::tcgetattr(fd, &t) == 0;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    ok = ok && ::tcsetattr(fd, TCSANOW, &t) == 0;
    ::close(fd);
    return ok;
}

// A small disk of the test's own on the lock folder that programs use, in
// the test's private mount namespace (on /run when a fresh root has no
// /run/lock yet).
::testing::AssertionResult ownLockFolder()
{
    const bool folderThere = QFileInfo(LockFolder).isDir();
    const char *onto = folderThere ? "/run/lock" : "/run";
    if (::mount("tmpfs", onto, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=1777") != 0)
        return ::testing::AssertionFailure() << "a lock folder of the test's own on " << onto << ": "
                                             << std::strerror(errno);
    if (!folderThere && ::mkdir("/run/lock", 01777) != 0)
        return ::testing::AssertionFailure() << "no lock folder could be made in the test's own /run: "
                                             << std::strerror(errno);
    return ::testing::AssertionSuccess();
}

const char *signalName(int number)
{
    switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    }
    return "?";
}

// A signal mask of a process as the kernel shows it (SigIgn, SigCgt,
// ShdPnd of /proc/PID/status): bit n-1 for signal n.
quint64 signalMask(pid_t pid, const char *which)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(which) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().toULongLong(nullptr, 16);
    return 0;
}

bool inMask(quint64 mask, int number)
{
    return (mask >> (number - 1)) & 1U;
}

TEST(ProgramSignals, ASignalEndsTheProgramAsItsCloseDoesWithAJobRunningOrNot)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const struct {
        int number;
        bool jobRunning; // a search the device does not answer, or none
    } cases[] = {{SIGTERM, true}, {SIGHUP, true}, {SIGINT, false}, {SIGTERM, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.number) << (c.jobRunning ? " during a job" : " when idle"));
        testdevice::TestDevice device;
        ASSERT_TRUE(device.start()) << device.errorString();
        if (c.jobRunning) {
            testdevice::DeviceFault silence;
            silence.kind = testdevice::DeviceFault::Silence;
            device.setFault(testdevice::TestDevice::AnyCommand, silence);
        } // else it answers as a model the catalogue lacks: the search ends at once
        ASSERT_TRUE(setSlowLine(device.ptyPath()));
        termios before{};
        ASSERT_TRUE(lineOf(device.ptyPath(), before));

        QTemporaryDir home;
        writeSettings(home, QString::fromStdString(device.ptyPath()));
        ChildProgram program({QStringLiteral("run")}, home);
        ASSERT_TRUE(program.started());
        // The search has opened the port: its lock file is there and the
        // device has had a request.
        ASSERT_TRUE(waitUntil([&] { return program.ended() || (!lockFiles().isEmpty() && !device.requests().empty()); }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();
        if (!c.jobRunning) {
            ASSERT_TRUE(waitUntil([&] { return lockFiles().isEmpty(); })) << "the search did not end";
        }

        ASSERT_EQ(::kill(program.pid(), c.number), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.number)
            << "ended by the signal once closed; status " << program.status() << "\n" << program.output();
        EXPECT_TRUE(savedWhole(home)) << "the settings are saved\n" << program.output();
        EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
        termios after{};
        ASSERT_TRUE(lineOf(device.ptyPath(), after));
        EXPECT_TRUE(sameLine(before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
    }
}

// The program's output as lines.
bool hasLine(const std::string &output, const std::string &line)
{
    const std::size_t at = output.find(line + "\n");
    return at != std::string::npos && (at == 0 || output[at - 1] == '\n');
}

// A family-1 model whose processor keeps a DSP program in flash.
constexpr Word SignalledModel = 1000;
constexpr std::uint32_t SignalledDspAddr = 0x200000;
const char *const kSignalledCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Signalled" KSM_Protocol="1" Range_WinCount="2" Package_Data_Len="512"
       Firmware_MCU_DSP1Addr="2097152" Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// The test device on its pseudo-terminal as that model, its line at a speed
// no job uses; the program's settings and catalogue in home.
struct SignalledRig {
    testdevice::TestDevice device;
    QTemporaryDir home;
    termios before{};
    QString catalogue;

    ::testing::AssertionResult start()
    {
        if (!device.start())
            return ::testing::AssertionFailure() << device.errorString();
        testdevice::DeviceVersion v;
        v.ksmType = SignalledModel;
        device.setVersion(v);
        if (!setSlowLine(device.ptyPath()) || !lineOf(device.ptyPath(), before))
            return ::testing::AssertionFailure() << "the line of " << device.ptyPath();
        writeSettings(home, QString::fromStdString(device.ptyPath()));
        catalogue = home.filePath(QStringLiteral("catalogue.xml"));
        QFile file(catalogue);
        if (!file.open(QIODevice::WriteOnly) || file.write(kSignalledCatalogue) < 0)
            return ::testing::AssertionFailure() << "the catalogue";
        return ::testing::AssertionSuccess();
    }

    QStringList args() const { return {QStringLiteral("run"), QStringLiteral("--catalogue=") + catalogue}; }

    // Tells the program a line and waits for the one it answers.
    static ::testing::AssertionResult ask(ChildProgram &program, const std::string &line, const std::string &answer)
    {
        if (!program.tell(line.c_str()))
            return ::testing::AssertionFailure() << "the program takes no input";
        if (!waitUntil([&] { return program.ended() || hasLine(program.output(), answer); }))
            return ::testing::AssertionFailure() << "no \"" << answer << "\": " << program.output();
        if (program.ended())
            return ::testing::AssertionFailure() << "the program ended: " << program.output();
        return ::testing::AssertionSuccess();
    }

    // The program closed as its close does: the settings saved, the port's
    // lock file gone and the line as it was found.
    void expectClosedCleanly(ChildProgram &program)
    {
        const std::string output = program.output();
        EXPECT_TRUE(savedWhole(home)) << "the settings are saved\n" << output;
        EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
        termios after{};
        ASSERT_TRUE(lineOf(device.ptyPath(), after));
        EXPECT_TRUE(sameLine(before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
        EXPECT_EQ(output.find("did not stop"), std::string::npos) << "the close gave up on its worker\n" << output;
    }
};

std::size_t firstRequestAfter(const std::vector<testdevice::DeviceRequest> &requests, std::size_t from,
                              const std::function<bool(const testdevice::DeviceRequest &)> &is)
{
    for (std::size_t i = from; i < requests.size(); ++i)
        if (is(requests[i]))
            return i;
    return requests.size();
}

// A write of all parameters that waits for the device to report its new LED
// screen done (twenty polls of register 9, 800 ms apart, as the product
// waits): a signal stops the wait at once, and the program ends as its close
// does, never giving up on its worker.
TEST(ProgramSignals, ASignalStopsAJobWaitingForABusyDeviceAndTheProgramEndsAsItsCloseDoes)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalName(number));
        SignalledRig rig;
        ASSERT_TRUE(rig.start());
        ChildProgram program(rig.args(), rig.home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(SignalledRig::ask(program, "await rztb_Paras_Send", "READY rztb_Paras_Send"));

        // The device holds other values than the program has read, and never
        // reports an update done.
        for (std::uint32_t n = 0; n < 256; ++n) {
            const std::uint32_t at = DeviceMemory::RamParameters + 2 * n;
            const TAnsiCharArray w = rig.device.readRam(at, 2);
            const Word value = Word((w[0] | (w[1] << 8)) + 1);
            rig.device.writeRam(at, {Byte(value & 0xFF), Byte(value >> 8)});
        }
        rig.device.setReg(9, 0x01);
        const std::size_t before = rig.device.requests().size();
        ASSERT_TRUE(SignalledRig::ask(program, "click rztb_Paras_Send", "CLICKED rztb_Paras_Send"));

        // Waiting: the parameter block went out, and register 9 is polled.
        const auto isBlock = [](const testdevice::DeviceRequest &r) {
            return r.command == 0xB0 && !r.payload.empty() && r.payload[0] == 87;
        };
        const auto isPoll = [](const testdevice::DeviceRequest &r) {
            return r.command == 0xA1 && r.payload == TAnsiCharArray{9};
        };
        ASSERT_TRUE(waitUntil([&] {
            const auto requests = rig.device.requests();
            return program.ended()
                   || firstRequestAfter(requests, firstRequestAfter(requests, before, isBlock) + 1, isPoll)
                          < requests.size();
        })) << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), number), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == number)
            << "status " << program.status() << "\n" << program.output();
        rig.expectClosedCleanly(program);
    }
}

// A signal while a firmware update writes the device's flash lets the update
// run to its end: the status line and the standard error output say so, the
// device gets its whole program and leaves its update mode, and then the
// program ends as its close does, by that signal. A second signal ends it at
// once.
TEST(ProgramSignals, AFirmwareWriteRunsToItsEndUnderASignalAndASecondSignalEndsItAtOnce)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());

    const QString notice = QStringLiteral("The program was asked to end: it ends once the write to the DSP flash is "
                                          "done. A second signal ends it at once and leaves that flash half-written.");
    const struct {
        int first;
        int second; // 0: none
    } cases[] = {{SIGTERM, 0}, {SIGHUP, 0}, {SIGTERM, SIGINT}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.first) << (c.second ? ", then " : "")
                                        << (c.second ? signalName(c.second) : ""));
        SignalledRig rig;
        ASSERT_TRUE(rig.start());
        // 256 KiB of DSP program, 512 blocks, each answered 5 ms late.
        const TAnsiCharArray dsp = firmwaretest::bytesOf(256 * 1024, 7);
        const TAnsiCharArray package =
            firmwaretest::makePackage(1, SignalledModel, false, {{PartIndex_DSP, 1, dsp}});
        const QString file = rig.home.filePath(QStringLiteral("update.ksm"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
        }
        testdevice::DeviceFault slow;
        slow.kind = testdevice::DeviceFault::Late;
        slow.delayMs = 5;
        rig.device.setFault(0x71, slow);

        ChildProgram program(rig.args(), rig.home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(SignalledRig::ask(program, "await rzbtbtn_Upgrade_Openfile", "READY rzbtbtn_Upgrade_Openfile"));
        ASSERT_TRUE(program.tell(("open " + file.toStdString()).c_str()));
        ASSERT_TRUE(SignalledRig::ask(program, "click rzbtbtn_Upgrade_Openfile", "CLICKED rzbtbtn_Upgrade_Openfile"));
        ASSERT_TRUE(SignalledRig::ask(program, "await rzbtbtn_Upgrade_Update", "READY rzbtbtn_Upgrade_Update"));
        ASSERT_TRUE(SignalledRig::ask(program, "click rzbtbtn_Upgrade_Update", "CLICKED rzbtbtn_Upgrade_Update"));
        const std::size_t blocks = dsp.size() / 512;
        ASSERT_TRUE(waitUntil([&] { return program.ended() || rig.device.requestCount(0x71) >= 20; }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.first), 0);
        ASSERT_TRUE(waitUntil([&] {
            return program.ended() || program.output().find(notice.toStdString()) != std::string::npos;
        })) << program.output();
        ASSERT_FALSE(program.ended()) << "the signal cut the write at block " << rig.device.requestCount(0x71)
                                      << " of " << blocks << "\n" << program.output();
        ASSERT_TRUE(program.tell("status"));
        ASSERT_TRUE(waitUntil([&] { return program.ended() || program.output().find("\nSTATUS ") != std::string::npos; }))
            << program.output();
        const std::string output = program.output();
        const std::size_t status = output.rfind("\nSTATUS ");
        EXPECT_NE(output.find(notice.toStdString(), status), std::string::npos) << "in the status line\n" << output;
        ASSERT_LT(std::size_t(rig.device.requestCount(0x71)), blocks) << "the signal came while the flash was written";

        if (c.second) {
            ASSERT_EQ(::kill(program.pid(), c.second), 0);
            ASSERT_TRUE(waitUntil([&] { return program.ended(); }, 30000)) << program.output();
            EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.second)
                << "status " << program.status() << "\n" << program.output();
            EXPECT_LT(std::size_t(rig.device.requestCount(0x71)), blocks) << "ended at once";
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << "the program did not end: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.first)
            << "status " << program.status() << "\n" << program.output();
        EXPECT_EQ(std::size_t(rig.device.requestCount(0x71)), blocks) << "the whole program was written";
        EXPECT_EQ(rig.device.readFlash(SignalledDspAddr, dsp.size()), dsp);
        EXPECT_EQ(rig.device.processor().modeBits[9] & 0x10, 0) << "the device left its update mode";
        EXPECT_TRUE(rig.device.faults().empty()) << rig.device.faults().front();
        rig.expectClosedCleanly(program);
    }
}

TEST(ProgramSignals, AWorkerTheCloseGaveUpOnTouchesNothingOnceTheProgramHasGone)
{
    QTemporaryDir home;
    writeSettings(home, QStringLiteral("/dev/null"));
    // The process keeps on purpose what the given-up worker still uses.
    QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    asan += asan.isEmpty() ? QStringLiteral("detect_leaks=0") : QStringLiteral(":detect_leaks=0");
    ChildProgram program({QStringLiteral("stuck")}, home, {QStringLiteral("ASAN_OPTIONS=") + asan});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << program.output();
    const std::string output = program.output();
    EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
        << "status " << program.status() << "\n" << output;
    EXPECT_NE(output.find("CLOSED 15"), std::string::npos) << output;
    EXPECT_NE(output.find("TOUCHED 0\nENDED"), std::string::npos) << output;
    EXPECT_TRUE(savedWhole(home)) << output;
}

// A close that gave up on a worker stuck in a system call with the serial
// port open takes the port's lock files with it: they would name a process
// that has ended.
TEST(ProgramSignals, TheLockFilesOfAWorkerTheCloseGaveUpOnGoWithIt)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's
    ASSERT_TRUE(ownLockFolder());
    testdevice::TestDevice device;
    ASSERT_TRUE(device.start()) << device.errorString();
    QTemporaryDir home;
    writeSettings(home, QString::fromStdString(device.ptyPath()));
    QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    asan += asan.isEmpty() ? QStringLiteral("detect_leaks=0") : QStringLiteral(":detect_leaks=0");
    ChildProgram program({QStringLiteral("stuck"), QStringLiteral("--open-port")}, home,
                         {QStringLiteral("ASAN_OPTIONS=") + asan});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitUntil([&] { return program.ended() || !lockFiles().isEmpty(); })) << program.output();
    ASSERT_TRUE(waitUntil([&] { return program.ended() || hasLine(program.output(), "CLOSED 15"); }))
        << program.output();
    ASSERT_FALSE(program.ended()) << program.output();
    EXPECT_TRUE(lockFiles().isEmpty()) << "left behind: " << lockFiles().join(QLatin1Char(',')).toStdString();

    ASSERT_TRUE(program.tell("release"));
    ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << program.output();
    const std::string output = program.output();
    EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
        << "status " << program.status() << "\n" << output;
    EXPECT_NE(output.find("TOUCHED 0\nENDED"), std::string::npos) << output;
    EXPECT_TRUE(lockFiles().isEmpty());
}

// A box open where no close of the window's own can run any more: the start
// tells why it cannot go on (a model catalogue that cannot be loaded), or
// the close has run and tells that the settings could not be saved. And a
// box the started window shows (a settings file it could not use). A signal
// closes the box with the answer its close box gives, and the program ends
// as by the signal.
TEST(ProgramSignals, ASignalClosesABoxOfTheStartOrOfTheCloseAndEndsTheProgram)
{
    if (!InPrivateMounts())
        return; // it ran in a process of its own, whose outcome is this test's

    enum class Box { BadCatalogue, UnusableSettings, SaveFailed };
    const struct {
        Box box;
        int number;
        const char *what;
        const char *told; // in the box
    } cases[] = {
        {Box::BadCatalogue, SIGTERM, "a model catalogue that cannot be loaded", "catalogue.xml"},
        {Box::BadCatalogue, SIGINT, "a model catalogue that cannot be loaded", "catalogue.xml"},
        {Box::UnusableSettings, SIGHUP, "a settings file that cannot be used", "ScreenList.sc"},
        {Box::SaveFailed, SIGTERM, "settings that cannot be saved at the close", "could not be saved"},
        {Box::SaveFailed, SIGINT, "settings that cannot be saved at the close", "could not be saved"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.number) << " under the box of " << c.what);
        QTemporaryDir home;
        QStringList args{QStringLiteral("run")};
        std::unique_ptr<FullDisk> disk;
        switch (c.box) {
        case Box::BadCatalogue: {
            QFile catalogue(home.filePath(QStringLiteral("catalogue.xml")));
            ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
            catalogue.write("<Models><Model");
            args << QStringLiteral("--catalogue=") + catalogue.fileName();
            break;
        }
        case Box::UnusableSettings: {
            writeSettings(home, QStringLiteral("/dev/null"));
            QFile settings(settingsPath(home));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
            settings.write("{\"LanguageID\": 1, ");
            break;
        }
        case Box::SaveFailed:
            disk = std::make_unique<FullDisk>(64, QFileInfo(settingsPath(home)).absolutePath());
            ASSERT_TRUE(disk->mounted()) << disk->why().toStdString();
            writeSettings(home, QStringLiteral("/dev/null"));
            ASSERT_TRUE(disk->fill());
            break;
        }
        ChildProgram program(args, home);
        ASSERT_TRUE(program.started());
        if (c.box == Box::SaveFailed) {
            ASSERT_TRUE(program.tell("close"));
        }
        ASSERT_TRUE(waitUntil([&] { return program.ended() || program.output().find("BOX ") != std::string::npos; }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.number), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); }, 30000))
            << "the box stayed and the program ran on: " << program.output();
        const std::string output = program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.number)
            << "status " << program.status() << "\n" << output;
        const std::size_t box = output.find("BOX ");
        EXPECT_NE(output.find(c.told, box), std::string::npos) << output;
        EXPECT_NE(output.find("ANSWER " + std::to_string(int(PromptAnswer::Ok)), box), std::string::npos)
            << "the box was closed with its answer\n" << output;
    }
}

// The first signal's close waits for a worker stuck in a system call (up to
// its limit, far beyond this test's): a second signal ends the program at
// once, as that signal's default action does.
TEST(ProgramSignals, ASecondSignalEndsTheProgramAtOnceWhileTheFirstOneClosesIt)
{
    const struct {
        int first;
        int second;
    } cases[] = {{SIGTERM, SIGTERM}, {SIGHUP, SIGINT}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << signalName(c.first) << ", then " << signalName(c.second));
        QTemporaryDir home;
        writeSettings(home, QStringLiteral("/dev/null"));
        ChildProgram program({QStringLiteral("hold")}, home);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(waitUntil([&] { return program.ended() || program.output().find("STUCK") != std::string::npos; }))
            << program.output();
        ASSERT_FALSE(program.ended()) << program.output();

        ASSERT_EQ(::kill(program.pid(), c.first), 0);
        // Taken by the program's handler: no longer pending.
        ASSERT_TRUE(waitUntil([&] { return program.ended() || !inMask(signalMask(program.pid(), "ShdPnd"), c.first); }));
        ASSERT_FALSE(program.ended()) << "the first signal's close did not wait for the worker\n"
                                      << program.output();
        ASSERT_EQ(::kill(program.pid(), c.second), 0);
        ASSERT_TRUE(waitUntil([&] { return program.ended(); }, 30000))
            << "the second signal did not end the program: " << program.output();
        EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == c.second)
            << "status " << program.status() << "\n" << program.output();
    }
}

// Started with one of the signals ignored (nohup, a background command): the
// program leaves it ignored and takes the others; the signal changes
// nothing, and the program ends normally once closed otherwise, its
// settings saved.
TEST(ProgramSignals, ASignalIgnoredAtStartStaysIgnored)
{
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(testing::Message() << signalName(number) << " ignored");
        QTemporaryDir home;
        writeSettings(home, QStringLiteral("/dev/null"));
        ChildProgram program({QStringLiteral("run")}, home, {}, {number});
        ASSERT_TRUE(program.started());
        std::vector<int> others;
        for (const int other : {SIGTERM, SIGHUP, SIGINT})
            if (other != number)
                others.push_back(other);
        // The program has taken the others over.
        ASSERT_TRUE(waitUntil([&] {
            const quint64 caught = signalMask(program.pid(), "SigCgt");
            return program.ended() || (inMask(caught, others[0]) && inMask(caught, others[1]));
        })) << program.output();
        ASSERT_FALSE(program.ended()) << program.output();
        EXPECT_TRUE(inMask(signalMask(program.pid(), "SigIgn"), number));
        EXPECT_FALSE(inMask(signalMask(program.pid(), "SigCgt"), number));

        ASSERT_EQ(::kill(program.pid(), number), 0);
        ASSERT_TRUE(program.tell("close"));
        ASSERT_TRUE(waitUntil([&] { return program.ended(); })) << program.output();
        EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
            << "status " << program.status() << "\n" << program.output();
        EXPECT_TRUE(savedWhole(home)) << program.output();
    }
}

} // namespace
