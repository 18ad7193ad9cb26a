#pragma once

// What the tests that run the program as a process of its own
// (tests/program_child) and send it real signals share: the child program
// with the test's settings folder and environment, started by the test or by
// an interactive shell on a terminal of the test's, the test device as a
// model that keeps a program in flash, and looks at the saved settings, the
// lock folder, the serial line and a process's signal masks.
//
// The tests' target defines LEDPROC_PROGRAM_CHILD, the path of the child
// program.

#include "device/test_device.h"
#include "model/types.h"
#include "ui/support/signal_default.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#ifndef LEDPROC_PROGRAM_CHILD
#error "LEDPROC_PROGRAM_CHILD (the path of tests/program_child's program) is defined by the tests' target"
#endif

extern char **environ;

namespace programrig {

inline const char *const ProgramChild = LEDPROC_PROGRAM_CHILD;
inline const QString LockFolder = QStringLiteral("/run/lock");
// The id of the process that started the child program, which the program
// checks is still its parent (tests/program_child/program_child.cpp).
inline constexpr char ParentVariable[] = "LEDPROC_PROGRAM_CHILD_PARENT";

// Waits (a guard against a hang, never a measure of time) until done holds.
inline bool waitUntil(const std::function<bool()> &done, int limitMs = 60000)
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

// The environment of the program started for a test: the test's own, but
// for the settings, runtime and home folders (home's) and the desktop (none,
// no session manager), with extra added in place of what it names. Where
// tied, the program ends with this process (the child program's
// PR_SET_PDEATHSIG): a program started by another (a shell) is not tied to
// it.
inline QStringList childEnvironment(const QTemporaryDir &home, const QStringList &extra, bool tied)
{
    QStringList environment;
    for (char **e = environ; *e; ++e)
        environment << QString::fromLocal8Bit(*e);
    // An entry replaces the one of its name; given as "NAME=", it drops it.
    const auto put = [&](const QString &entry) {
        const QString name = entry.left(entry.indexOf(QLatin1Char('=')) + 1);
        environment.removeIf([&](const QString &e) { return e.startsWith(name); });
        if (entry != name)
            environment << entry;
    };
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString &entry :
         {QStringLiteral("XDG_CONFIG_HOME=") + home.filePath(QStringLiteral("config")),
          QStringLiteral("XDG_RUNTIME_DIR=") + runtime, QStringLiteral("HOME=") + home.path(),
          QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("DISPLAY="), QStringLiteral("SESSION_MANAGER="),
          QLatin1String(ParentVariable) + QLatin1Char('=')
              + (tied ? QString::number(::getpid()) : QString())})
        put(entry);
    for (const QString &entry : extra)
        put(entry);
    return environment;
}

// Arguments and environment as a process takes them: pointers into storage,
// each list ended by a null pointer.
struct ProcessStrings {
    std::vector<QByteArray> storage;
    std::vector<char *> argv, envp;

    ProcessStrings(const QStringList &args, const QStringList &environment)
    {
        for (const QString &a : args)
            storage.push_back(a.toLocal8Bit());
        const std::size_t argc = storage.size();
        for (const QString &e : environment)
            storage.push_back(e.toLocal8Bit());
        for (std::size_t i = 0; i < storage.size(); ++i)
            (i < argc ? argv : envp).push_back(storage[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
};

// A run of the program that a test talks to: lines on its standard input,
// what it prints (into a file in home), how it ended.
class ProgramProcess
{
public:
    explicit ProgramProcess(const QTemporaryDir &home) : m_output(home.filePath(QStringLiteral("child-output.txt"))) {}
    virtual ~ProgramProcess() = default;
    // A line on the program's standard input.
    virtual bool tell(const char *line) = 0;
    virtual bool ended() = 0;
    pid_t pid() const { return m_pid; }
    // As waitpid gives it, once ended.
    int status() const { return m_status; }
    std::string output() const
    {
        QFile f(m_output);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

protected:
    const QString m_output;
    pid_t m_pid = 0;
    bool m_ended = false;
    int m_status = 0;
};

// Lets ms pass: the gap between two signals, which makes the later one an
// operator's repeat (or not), is what the test gives, as an operator does.
inline void letPass(qint64 ms)
{
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < ms)
        QThread::msleep(5);
}

// The program run as a child process with the test's settings folder and
// environment; its output goes to a file that a failure shows, and its
// standard input comes from the test (tell()). It starts as from a terminal,
// SIGTERM, SIGINT and SIGHUP at their default actions and no signal blocked,
// whatever the test run was started with (nohup, a background command of a
// script), but for the signals given as ignored, which it starts with
// ignored, as nohup starts a program. Its standard error goes with its
// output, or into a pipe whose reader the test holds (ErrorOutput::ToPipe),
// as `2>&1 | tee` gives it, until closeErrorReader(). It ends with the test
// (its destructor) or with the thread that started it, should the test's
// process be killed: start it in the test's own thread.
enum class ErrorOutput { WithOutput, ToPipe };

class ChildProgram : public ProgramProcess
{
public:
    ChildProgram(const QStringList &args, const QTemporaryDir &home, const QStringList &extraEnvironment = {},
                 const std::vector<int> &ignored = {}, ErrorOutput errors = ErrorOutput::WithOutput)
        : ProgramProcess(home)
    {
        ProcessStrings strings(QStringList(QString::fromLocal8Bit(ProgramChild)) << args,
                               childEnvironment(home, extraEnvironment, true));

        int input[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
            return;
        m_input = input[0];
        int errorPipe[2] = {-1, -1};
        if (errors == ErrorOutput::ToPipe && ::pipe2(errorPipe, O_CLOEXEC) != 0)
            return;
        m_errorReader = errorPipe[0];
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const QByteArray output = QFile::encodeName(m_output);
        posix_spawn_file_actions_adddup2(&files, input[1], 0);
        posix_spawn_file_actions_addopen(&files, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errors == ErrorOutput::ToPipe)
            posix_spawn_file_actions_adddup2(&files, errorPipe[1], 2);
        else
            posix_spawn_file_actions_adddup2(&files, 1, 2);
        // A signal ignored by the process that starts a program stays so in
        // the program, unless the start sets it to its default action: the
        // test run's own ignored signals are not the program's.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int number : {SIGTERM, SIGINT, SIGHUP})
            if (std::find(ignored.begin(), ignored.end(), number) == ignored.end())
                sigaddset(&defaults, number);
        sigset_t noneBlocked;
        sigemptyset(&noneBlocked);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &noneBlocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        // Those the test wants ignored, this process ignores for the moment
        // of the start (nobody sends it one).
        std::vector<struct sigaction> before(ignored.size());
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (std::size_t i = 0; i < ignored.size(); ++i)
            ::sigaction(ignored[i], &ignore, &before[i]);
        m_started = posix_spawn(&m_pid, ProgramChild, &files, &attributes, strings.argv.data(),
                                 strings.envp.data()) == 0;
        for (std::size_t i = 0; i < ignored.size(); ++i)
            ::sigaction(ignored[i], &before[i], nullptr);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        ::close(input[1]);
        if (errorPipe[1] >= 0)
            ::close(errorPipe[1]);
    }

    ~ChildProgram() override
    {
        if (m_started && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
        }
        if (m_input >= 0)
            ::close(m_input);
        closeErrorReader();
    }

    // The reader of the program's standard error goes, as a tee or a pager
    // that has ended: the pipe has no reader left.
    void closeErrorReader()
    {
        if (m_errorReader >= 0)
            ::close(m_errorReader);
        m_errorReader = -1;
    }

    bool tell(const char *line) override
    {
        const std::string text = std::string(line) + "\n";
        return ::send(m_input, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

    bool started() const { return m_started; }
    bool ended() override
    {
        if (!m_ended && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended;
    }

private:
    int m_input = -1;
    int m_errorReader = -1;
    bool m_started = false;
};

// The program in the foreground of an interactive shell (bash) on a
// pseudo-terminal of the test's, as an operator runs it in a terminal
// window: its standard input (the test's lines) from a pipe; its standard
// output (its answers) to a file and its standard error on that terminal, or
// both through tee into that file (Command::ThroughTee: `PROG 2>&1 | tee
// FILE`, as an operator keeps a log). closeTerminal() is the terminal window
// closed, or the ssh connection lost: the master side goes, and the kernel
// and the shell hang up. type() is the operator's typing, Ctrl+C included.
//
// The shell goes with the terminal, and the program is left to the first
// process of the test's process namespace: start it in that process (a test
// run InPrivateMounts(ProcessesSeen::Own)), which can then wait for its
// end, and whose end ends it.
class ProgramInTerminal : public ProgramProcess
{
public:
    enum class Command { OutputToFile, ThroughTee };

    ProgramInTerminal(const QStringList &args, const QTemporaryDir &home, Command command = Command::OutputToFile)
        : ProgramProcess(home), m_home(home.path())
    {
        const QByteArray input = QFile::encodeName(home.filePath(QStringLiteral("child-input")));
        if (::mkfifo(input.constData(), 0600) != 0) {
            m_why = std::string("mkfifo: ") + std::strerror(errno);
            return;
        }
        // Read and write: the open does not wait for the program's, and the
        // pipe never reports its reader gone.
        m_input = ::open(input.constData(), O_RDWR | O_CLOEXEC);
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_input < 0 || m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
            m_why = std::string("a pseudo-terminal: ") + std::strerror(errno);
            return;
        }
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        const QByteArray terminal = ::ptsname(m_master);

        // The shell leads a session of its own, whose controlling terminal
        // is the one it opens first.
        ProcessStrings strings({QStringLiteral("bash"), QStringLiteral("--norc"), QStringLiteral("--noprofile"),
                                QStringLiteral("-i")},
                               childEnvironment(home, {QStringLiteral("TERM=dumb")}, false));
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, terminal.constData(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&files, 0, 1);
        posix_spawn_file_actions_adddup2(&files, 0, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, noneBlocked;
        sigemptyset(&defaults);
        for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU})
            sigaddset(&defaults, number);
        sigemptyset(&noneBlocked);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &noneBlocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const int spawned =
            ::posix_spawnp(&m_shell, "bash", &files, &attributes, strings.argv.data(), strings.envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            m_shell = 0;
            m_why = std::string("bash (Debian package bash) cannot be started: ") + std::strerror(spawned);
            return;
        }

        const auto quoted = [](const QString &word) { return QLatin1Char('\'') + word + QLatin1Char('\''); };
        QStringList line{quoted(QString::fromLocal8Bit(ProgramChild))};
        for (const QString &a : args)
            line << quoted(a);
        line << QLatin1Char('<') + quoted(QFile::decodeName(input));
        if (command == Command::ThroughTee)
            line << QStringLiteral("2>&1 | tee") << quoted(m_output);
        else
            line << QLatin1Char('>') + quoted(m_output);
        if (!type(line.join(QLatin1Char(' ')).toLocal8Bit() + '\n')) {
            m_why = "the command could not be typed";
            return;
        }
        if (!waitUntil([&] {
                readTerminal();
                m_pid = childOf(m_shell, "program_child");
                m_tee = command == Command::ThroughTee ? childOf(m_shell, "tee") : 0;
                return m_pid != 0 && (command == Command::OutputToFile || m_tee != 0);
            }))
            m_why = "the shell did not start the program; the terminal shows: " + m_seen;
    }

    ~ProgramInTerminal() override
    {
        if (m_pid != 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        closeTerminal();
        if (m_shell != 0) {
            ::kill(m_shell, SIGKILL);
            ::waitpid(m_shell, nullptr, 0);
        }
        if (m_input >= 0)
            ::close(m_input);
    }

    // Empty once the shell has started the program; otherwise what failed.
    std::string why() const { return m_why; }

    // The terminal's foreground process group, as the shell set it.
    pid_t foreground() const { return m_master >= 0 ? ::tcgetpgrp(m_master) : -1; }

    // The tee of Command::ThroughTee, while it runs.
    pid_t tee() const { return m_tee; }

    // Keys typed into the terminal ("\x03" is Ctrl+C, which the terminal
    // turns into SIGINT to its foreground job).
    bool type(const QByteArray &keys)
    {
        return m_master >= 0 && ::write(m_master, keys.constData(), std::size_t(keys.size())) == keys.size();
    }

    // The program's exit status as the shell gives it ($? of the program's
    // place in the command line: 128 + n when signal n ended it), once the
    // shell is back at its prompt; -1 when it does not tell.
    int shellStatus()
    {
        const QString file = m_home + QStringLiteral("/shell-status");
        if (!type("echo \"${PIPESTATUS[0]}\" >'" + QFile::encodeName(file) + "'\n"))
            return -1;
        QByteArray told;
        if (!waitUntil([&] {
                readTerminal();
                QFile f(file);
                told = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                return told.endsWith('\n');
            }))
            return -1;
        bool number = false;
        const int status = told.trimmed().toInt(&number);
        return number ? status : -1;
    }

    // What the terminal has shown so far (taken from it as it comes, so
    // that no write to it waits for room).
    const std::string &readTerminal()
    {
        char bytes[4096];
        ssize_t n = 0;
        while (m_master >= 0 && (n = ::read(m_master, bytes, sizeof bytes)) > 0)
            m_seen.append(bytes, std::size_t(n));
        return m_seen;
    }

    void closeTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    bool tell(const char *line) override
    {
        readTerminal();
        const std::string text = std::string(line) + "\n";
        return ::write(m_input, text.data(), text.size()) == ssize_t(text.size());
    }
    bool ended() override
    {
        readTerminal();
        if (m_ended || m_pid == 0)
            return m_ended;
        // Until the shell has gone, the program is the shell's to wait for.
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_ended = true;
        } else if (::kill(m_pid, 0) != 0 && errno == ESRCH) {
            m_ended = true;
            m_status = -1; // ended while the shell was still there, which took its status
        }
        return m_ended;
    }

private:
    // The child process of parent that runs the program name, 0 while it has
    // none.
    static pid_t childOf(pid_t parent, const QByteArray &name)
    {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold spaces.
            const QByteArray text = stat.readAll();
            const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
            const QList<QByteArray> after = text.mid(close + 2).split(' ');
            if (open >= 0 && text.mid(open + 1, close - open - 1) == name && after.size() > 1
                && after[1].toInt() == parent)
                return pid;
        }
        return 0;
    }

    const QString m_home;
    std::string m_why;
    std::string m_seen;
    int m_input = -1;
    int m_master = -1;
    pid_t m_shell = 0;
    pid_t m_tee = 0;
};

inline QString settingsPath(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("config/ledproc-config/Config/ScreenList.sc"));
}

inline void writeSettings(const QTemporaryDir &home, const QString &port)
{
    const QString path = settingsPath(home);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"LanguageID": 1, "Comm_Mode": 0, "SerialPortPath": "%1"})").arg(port).toUtf8());
}

// What a settings file holds once the program has saved it whole.
inline bool savedWhole(const QTemporaryDir &home)
{
    QFile file(settingsPath(home));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    return json.is_object() && json.contains("Ksm") && json.contains("WIFI_STA_Port");
}

inline QStringList lockFiles()
{
    return QDir(LockFolder).entryList({QStringLiteral("LCK..*")}, QDir::Files | QDir::System);
}

inline bool sameLine(const termios &a, const termios &b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag
           && cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b)
           && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The line settings of the device's port as another program reads them.
inline bool lineOf(const std::string &port, termios &out)
{
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::tcgetattr(fd, &out) == 0;
    ::close(fd);
    return ok;
}

// A line at 9600 baud, which no job of the program uses.
inline bool setSlowLine(const std::string &port)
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
inline ::testing::AssertionResult ownLockFolder()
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

// A signal mask of a process as the kernel shows it (SigIgn, SigCgt,
// ShdPnd of /proc/PID/status): bit n-1 for signal n.
inline quint64 signalMask(pid_t pid, const char *which)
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

inline bool inMask(quint64 mask, int number)
{
    return (mask >> (number - 1)) & 1U;
}

// The process has ended: it is gone, or a zombie left for its parent.
inline bool gone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

// Sends the program a signal and waits until one of its handlers has taken
// it (it is no longer pending), or the program has ended.
inline ::testing::AssertionResult sendAndSeeTaken(ProgramProcess &program, int number)
{
    if (::kill(program.pid(), number) != 0)
        return ::testing::AssertionFailure() << signalName(number) << ": " << std::strerror(errno);
    if (!waitUntil([&] { return program.ended() || !inMask(signalMask(program.pid(), "ShdPnd"), number); }))
        return ::testing::AssertionFailure() << signalName(number) << " stays pending";
    return ::testing::AssertionSuccess();
}

// The program's output as lines.
inline bool hasLine(const std::string &output, const std::string &line)
{
    const std::size_t at = output.find(line + "\n");
    return at != std::string::npos && (at == 0 || output[at - 1] == '\n');
}

// Tells the program a line and waits for the one it answers (an answer of
// an earlier question does not count).
inline ::testing::AssertionResult ask(ProgramProcess &program, const std::string &line, const std::string &answer)
{
    const std::size_t before = program.output().size();
    if (!program.tell(line.c_str()))
        return ::testing::AssertionFailure() << "the program takes no input";
    if (!waitUntil([&] {
            const std::string output = program.output();
            return program.ended() || (output.size() > before && hasLine(output.substr(before), answer));
        }))
        return ::testing::AssertionFailure() << "no \"" << answer << "\": " << program.output();
    if (program.ended())
        return ::testing::AssertionFailure() << "the program ended: " << program.output();
    return ::testing::AssertionSuccess();
}

// A family-1 model whose processor keeps a DSP program in flash.
inline constexpr Word SignalledModel = 1000;
inline constexpr std::uint32_t SignalledDspAddr = 0x200000;
inline const char *const kSignalledCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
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

    // The program closed as its close does: the settings saved, the port's
    // lock file gone and the line as it was found.
    void expectClosedCleanly(const std::string &output)
    {
        EXPECT_TRUE(savedWhole(home)) << "the settings are saved\n" << output;
        EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
        termios after{};
        ASSERT_TRUE(lineOf(device.ptyPath(), after));
        EXPECT_TRUE(sameLine(before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
        EXPECT_EQ(output.find("did not stop"), std::string::npos) << "the close gave up on its worker\n" << output;
    }
};

inline std::size_t firstRequestAfter(const std::vector<testdevice::DeviceRequest> &requests, std::size_t from,
                                     const std::function<bool(const testdevice::DeviceRequest &)> &is)
{
    for (std::size_t i = from; i < requests.size(); ++i)
        if (is(requests[i]))
            return i;
    return requests.size();
}

} // namespace programrig
