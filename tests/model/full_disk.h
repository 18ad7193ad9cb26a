#pragma once

// A small disk of the test's own that can be filled to the last byte: a
// tmpfs mounted on a fresh temporary folder, so that a save meets a real
// "no space left on device" from the kernel, where the data is flushed as
// well as where it is written.
//
// The disk is mounted only in a process of the test's own with a private
// mount namespace (and, for a user other than root, a private user namespace
// in which that user may mount): no other process sees the disk, it needs no
// root, and it ends with the process, even one that the test run's time-out
// kills. A full-disk test starts with
//
//   if (!InPrivateMounts())
//       return; // it ran in a process of its own, whose outcome is this test's
//   FullDisk disk;
//   ASSERT_TRUE(disk.mounted()) << disk.why().toStdString();
//   ... write the files that are there before ...
//   ASSERT_TRUE(disk.fill());
//
// A test that must see no process of the machine but its own (what another
// program happens to hold open must not change its outcome) starts with
// InPrivateMounts(ProcessesSeen::Own): its process is then the first of a
// process namespace of its own, with /proc mounted afresh for it.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace fulldisk {

// Set in the process started for a full-disk test: the starting process's id
// and its mount namespace, which must not be the child's; and, where the
// child is to see only its own processes, the starting process's process
// namespace, which must not be the child's either.
inline constexpr char Variable[] = "LEDPROC_FULL_DISK_PARENT";

inline QString mountNamespace()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/ns/mnt"));
}

inline QString processNamespace()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/ns/pid"));
}

// Empty when this process is the one started for a full-disk test in a mount
// namespace of its own; otherwise why it is not.
inline QString notPrivate()
{
    const QByteArray value = qgetenv(Variable);
    if (value.isEmpty())
        return QStringLiteral("this is not the process started for the test in a private mount namespace");
    const QList<QByteArray> parts = value.split(' ');
    if (parts.size() == 3) {
        // Its parent is outside its process namespace, where it has no id.
        const QString own = processNamespace();
        if (getpid() != 1 || own.isEmpty() || own == QString::fromUtf8(parts[2]))
            return QStringLiteral("this process is not the first of a process namespace of its own");
    } else if (parts.size() != 2 || parts[0].toLongLong() != getppid()) {
        return QStringLiteral("the process that started this one is gone");
    }
    const QString own = mountNamespace();
    if (own.isEmpty() || own == QString::fromUtf8(parts[1]))
        return QStringLiteral("this process shares the mount namespace of the one that started it");
    return QString();
}

// Whether this process was started to see only its own processes.
inline bool ownProcessesAsked()
{
    return qgetenv(Variable).split(' ').size() == 3;
}

} // namespace fulldisk

// The processes the process started for a test sees: all of the machine's,
// or only its own.
enum class ProcessesSeen { Machine, Own };

// True in the process where a full-disk test does its work. Elsewhere it runs
// the current test again in a process of its own under unshare (util-linux),
// with a private mount namespace (and, to see only its own processes, a
// process namespace of its own), prints that process's output, records its
// failure (or why the namespace could not be had) as this test's, and returns
// false.
inline bool InPrivateMounts(ProcessesSeen seen = ProcessesSeen::Machine)
{
    const bool own = seen == ProcessesSeen::Own;
    if (!qEnvironmentVariableIsEmpty(fulldisk::Variable)) {
        // The disk must not outlive the test that the run started; nor may a
        // stray variable mount anything where the rest of the system sees it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        QString why = fulldisk::notPrivate();
        if (why.isEmpty() && own != fulldisk::ownProcessesAsked())
            why = QStringLiteral("this process sees other processes than the test asked for");
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        return why.isEmpty();
    }

    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.')
                         + QString::fromUtf8(test->name());
    // Root needs no user namespace, and may not have one in a chroot (the
    // fresh Debian root the set-up is tried in); there the root folder is no
    // mount point, so its propagation stays as the chroot's maker set it.
    // A /proc mounted afresh there would reach the rest of the system, so a
    // test that sees only its own processes is not tried that way.
    std::vector<QStringList> tries;
    if (geteuid() == 0) {
        tries.push_back({QStringLiteral("--mount")});
        if (!own)
            tries.push_back({QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("unchanged")});
    } else {
        tries.push_back({QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")});
    }
    // The first process of a process namespace cannot be started by exec:
    // unshare forks it and waits, and it ends with unshare, which ends with
    // this process.
    const QStringList processes =
        own ? QStringList{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                          QStringLiteral("--mount-proc")}
            : QStringList();
    QString parent = QString::number(getpid()) + QLatin1Char(' ') + fulldisk::mountNamespace();
    if (own)
        parent += QLatin1Char(' ') + fulldisk::processNamespace();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(fulldisk::Variable), parent);
    QString refused;
    for (const QStringList &tried : tries) {
        const QStringList options = tried + processes;
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setProcessEnvironment(environment);
        if (own)
            child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        child.start(QStringLiteral("unshare"),
                    QStringList(options) << QStringLiteral("--") << QCoreApplication::applicationFilePath()
                                         << QStringLiteral("--gtest_filter=") + name);
        if (!child.waitForStarted(-1)) {
            ADD_FAILURE() << "unshare (Debian package util-linux) cannot be started: "
                          << child.errorString().toStdString();
            return false;
        }
        child.waitForFinished(-1);
        const QByteArray output = child.readAll();
        if (output.startsWith("unshare: ")) {
            refused = QStringLiteral("unshare %1: %2").arg(options.join(QLatin1Char(' ')),
                                                            QString::fromLocal8Bit(output).trimmed());
            continue;
        }
        std::cout << output.toStdString() << std::flush;
        EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                    && output.contains("[       OK ] " + name.toUtf8()))
            << "the test failed in its private mount namespace (its output is above)";
        return false;
    }
    ADD_FAILURE() << "no private mount namespace could be had (" << refused.toStdString()
                  << "); the full-disk tests and those that see only their own processes need one, which "
                     "Debian 12 gives an ordinary user through a user namespace";
    return false;
}

class FullDisk
{
public:
    // Mounts a disk of sizeKiB kibibytes; on a folder that already exists
    // (a test's settings folder) when one is given, on a new one otherwise.
    explicit FullDisk(int sizeKiB = 256, const QString &onto = QString())
        : m_path(onto.isEmpty() ? m_folder.path() : onto)
    {
        m_why = fulldisk::notPrivate();
        if (!m_why.isEmpty())
            return;
        QDir().mkpath(m_path);
        const QByteArray options = QByteArray("size=") + QByteArray::number(sizeKiB) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData())
            == 0)
            m_mounted = true;
        else
            m_why = QStringLiteral("a small disk cannot be mounted on %1 (%2)")
                        .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    }

    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Takes every byte left with a file of its own; true once a write is
    // refused for want of room.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        ssize_t n = 0;
        do
            n = ::write(fd, block.constData(), std::size_t(block.size()));
        while (n > 0 || (n < 0 && errno == EINTR));
        const bool full = n < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_mounted = false;
    QString m_why;
};
