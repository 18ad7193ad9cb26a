#pragma once

// A desktop of the test's own for the program run as a process of its own
// (tests/program_child) on the X11 platform: an X server (Xvfb) that the test
// can end as a logout ends the desktop's. Used inside the test's private
// mount namespace (InPrivateMounts, tests/model/full_disk.h).
//
//   const PrivateKeymapFolder keymaps;
//   ASSERT_TRUE(keymaps.mounted()) << keymaps.why();
//   XServer display;
//   ASSERT_TRUE(display.start()) << display.why();
//   ChildProgram program(args, home, display.environment());
//   ...
//   display.end();                      // the display goes away under the program

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace desktoprig {

// An X server run as root (or as the root of the test's user namespace)
// writes the keymaps it compiles into /var/lib/xkb, a folder of the
// machine's that comes with it. While an object lives, that folder is a disk
// of the test's own, in its private mount namespace.
class PrivateKeymapFolder
{
public:
    PrivateKeymapFolder()
    {
        if (::mount("tmpfs", Folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0755") != 0)
            m_why = std::string("a disk of the test's own on ") + Folder + ": " + std::strerror(errno);
    }
    ~PrivateKeymapFolder()
    {
        if (m_why.empty())
            ::umount2(Folder, MNT_DETACH);
    }
    PrivateKeymapFolder(const PrivateKeymapFolder &) = delete;
    PrivateKeymapFolder &operator=(const PrivateKeymapFolder &) = delete;

    bool mounted() const { return m_why.empty(); }
    const std::string &why() const { return m_why; }

private:
    static constexpr const char *Folder = "/var/lib/xkb";
    std::string m_why;
};

// An X server (Xvfb, Debian package xvfb) on the first display number free,
// which it picks and tells itself (-displayfd). It listens on an abstract
// socket alone, no network and no socket file, and keeps no lock file: it
// leaves nothing in /tmp.
class XServer
{
public:
    ~XServer() { end(); }

    bool start()
    {
        int told[2] = {-1, -1};
        if (::pipe2(told, O_CLOEXEC) != 0) {
            m_why = std::string("pipe: ") + std::strerror(errno);
            return false;
        }
        const std::string fd = std::to_string(told[1]);
        std::vector<std::string> args{"Xvfb",    "-displayfd", fd,       "-nolisten", "tcp", "-nolisten", "unix",
                                      "-nolock", "-screen",    "0",      "1280x1024x24"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The told pipe's end stays open in the server, which writes the
        // number into it; its output goes to a file of the test's.
        posix_spawn_file_actions_adddup2(&files, told[1], told[1]);
        posix_spawn_file_actions_addopen(&files, 1, outputPath().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        // Started with no signal ignored or blocked, whatever the test run
        // was started with, so that end() ends it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, noneBlocked;
        sigfillset(&defaults);
        sigemptyset(&noneBlocked);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &noneBlocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const int spawned = ::posix_spawnp(&m_pid, "Xvfb", &files, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        ::close(told[1]);
        if (spawned != 0) {
            m_pid = 0;
            ::close(told[0]);
            m_why = std::string("Xvfb (Debian package xvfb) cannot be started: ") + std::strerror(spawned);
            return false;
        }
        // The number comes once the server listens; it ends with a line.
        std::string number;
        char c = 0;
        pollfd wait{told[0], POLLIN, 0};
        while (::poll(&wait, 1, 60000) > 0 && ::read(told[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(told[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            m_why = "Xvfb told no display number; it wrote: " + output();
            end();
            return false;
        }
        m_display = ":" + number;
        return true;
    }

    // What a program started for the test needs to show its windows here.
    QStringList environment() const
    {
        return {QStringLiteral("DISPLAY=") + QString::fromStdString(m_display),
                QStringLiteral("QT_QPA_PLATFORM=xcb")};
    }

    // The server ends as at a logout (SIGTERM), dropping every client.
    void end()
    {
        if (m_pid == 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

    const std::string &display() const { return m_display; }
    const std::string &why() const { return m_why; }
    std::string output() const
    {
        QFile f(QFile::decodeName(outputPath()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

private:
    QByteArray outputPath() const { return QFile::encodeName(m_folder.filePath(QStringLiteral("xvfb-output.txt"))); }

    QTemporaryDir m_folder;
    pid_t m_pid = 0;
    std::string m_display;
    std::string m_why;
};

} // namespace desktoprig
