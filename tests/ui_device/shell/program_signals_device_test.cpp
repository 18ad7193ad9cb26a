// The program as a process of its own (tests/program_child, the program's
// own run on a desktop of the test's), sent real signals: SIGTERM, SIGHUP and
// SIGINT end it as its window's close does, while a job runs on the test
// device's serial line as well as when it is idle: the settings are saved,
// the port's lock file is gone and the line has its settings from before;
// then the process ends as by the signal. And a close that gave up on a
// worker stuck in a system call leaves the worker nothing of the window or
// the application to touch when the call returns after they have gone.
//
// The lock files go into a lock folder of the test's own: the test runs in a
// private mount namespace with a small disk on /run/lock.

#include "device/test_device.h"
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
#include <spawn.h>
#include <sys/mount.h>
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
// environment; its output goes to a file that a failure shows.
class ChildProgram
{
public:
    ChildProgram(const QStringList &args, const QTemporaryDir &home, const QStringList &extraEnvironment = {})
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

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const QByteArray output = QFile::encodeName(m_output);
        posix_spawn_file_actions_addopen(&files, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        m_started = posix_spawn(&m_pid, ProgramChild, &files, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&files);
    }

    ~ChildProgram()
    {
        if (m_started && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
        }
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

} // namespace
