#pragma once

// Other programs around a serial port, as real processes and real files:
// a process that holds a pseudo-terminal (with flock, in exclusive mode, as
// its session's controlling terminal), a process that has ended and not been
// reaped (a zombie), a line-sharing tool that keeps a pseudo-terminal open,
// and lock files of every kind in the folders programs use. Everything a
// helper made goes with it, and nothing else.

#include "link/other_process.h"
#include "link/serial_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace portholders {

// A fresh pseudo-terminal in cooked mode, as a shell's is: the test plays
// whatever is on the other side through master().
class Pty
{
public:
    Pty()
    {
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_path = QString::fromLocal8Bit(name);
        if (m_master >= 0)
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool ok() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    int slave() const { return m_slave; }
    // "pts_7" of /dev/pts/7, as lock files name it.
    QString lockName() const { return m_path.mid(5).replace(QLatin1Char('/'), QLatin1Char('_')); }

    // What reached the device side so far.
    QByteArray takeWritten()
    {
        QByteArray all;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(m_master, buf, sizeof buf)) > 0)
            all.append(buf, n);
        return all;
    }

    bool exclusive() const
    {
        int on = 0;
        return ::ioctl(m_slave, TIOCGEXCL, &on) == 0 && on != 0;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

// Another process that does one thing to a device and then holds on until
// this object goes (link/other_process.h).
class HoldingProcess
{
public:
    enum class Hold {
        Nothing,         // runs, touches no device (a process a lock file may name)
        Flock,           // opens the device and holds flock(LOCK_EX) on it
        Exclusive,       // opens the device and puts it in exclusive mode
        SessionTerminal, // a new session whose controlling terminal the device is
        Zombie,          // ends at once and is not reaped
    };

    HoldingProcess(Hold hold, const QString &devicePath = {})
    {
        if (hold == Hold::Zombie) {
            m_zombie.emplace();
            return;
        }
        const QByteArray path = QFile::encodeName(devicePath);
        m_process.emplace([hold, path] {
            if (hold == Hold::Nothing)
                return true;
            if (hold == Hold::SessionTerminal && ::setsid() < 0)
                return false;
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
            return fd >= 0 && (hold != Hold::Flock || ::flock(fd, LOCK_EX) == 0)
                   && (hold != Hold::Exclusive || ::ioctl(fd, TIOCEXCL) == 0)
                   && (hold != Hold::SessionTerminal || ::ioctl(fd, TIOCSCTTY, 0) == 0);
        });
    }

    bool ok() const { return m_zombie ? m_zombie->ok() : m_process && m_process->ok(); }
    pid_t pid() const { return m_zombie ? m_zombie->pid() : m_process ? m_process->pid() : -1; }

private:
    std::optional<OtherProcess> m_process;
    std::optional<ZombieProcess> m_zombie;
};

// The line-sharing tool (tests/pty_relay) in its own process, relaying a new
// pseudo-terminal to devicePath.
class RelayProcess
{
public:
    explicit RelayProcess(const QString &devicePath)
    {
        m_process.start(QStringLiteral(LEDPROC_PTY_RELAY), {devicePath});
        if (m_process.waitForStarted() && m_process.waitForReadyRead())
            m_path = QString::fromLocal8Bit(m_process.readLine().trimmed());
    }
    ~RelayProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool ok() const { return m_path.startsWith(QStringLiteral("/dev/")); }
    QString path() const { return m_path; }

private:
    QProcess m_process;
    QString m_path;
};

// Files of other programs the test puts down (lock files, FIFOs, symlinks),
// only where nothing is (why() names what was in the way), each taken down
// again with this object while it is still the one put down; same() tells
// whether every one is still exactly as it was put down.
class OtherFiles
{
public:
    OtherFiles() = default;
    ~OtherFiles()
    {
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
            const QByteArray local = QFile::encodeName(it->path);
            struct stat now {};
            if (::lstat(local.constData(), &now) != 0 || now.st_dev != it->made.st_dev || now.st_ino != it->made.st_ino)
                continue;
            if (it->kind == Kind::Folder)
                ::rmdir(local.constData());
            else
                ::unlink(local.constData());
        }
    }
    OtherFiles(const OtherFiles &) = delete;
    OtherFiles &operator=(const OtherFiles &) = delete;

    bool file(const QString &path, const QByteArray &content)
    {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            return failed(path);
        const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
        ::close(fd);
        return put(path, content, Kind::File) && written;
    }
    bool fifo(const QString &path)
    {
        if (::mkfifo(QFile::encodeName(path).constData(), 0666) != 0)
            return failed(path);
        return put(path, {}, Kind::Fifo);
    }
    bool symlink(const QString &target, const QString &path)
    {
        if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0)
            return failed(path);
        return put(path, QFile::encodeName(target), Kind::Link);
    }
    bool folder(const QString &path)
    {
        if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0)
            return failed(path);
        return put(path, {}, Kind::Folder);
    }

    // What was in the way of the last file that could not be put down.
    std::string why() const { return m_why.toStdString(); }

    // One of these files, by whichever name its folder goes (/var/lock is
    // /run/lock).
    bool made(const QString &path) const
    {
        for (const Entry &e : m_files) {
            if (sameFolderEntry(e.path, path))
                return true;
        }
        return false;
    }

    // Every file is there, of its kind, with its content or target.
    bool same() const
    {
        for (const Entry &e : m_files) {
            struct stat st {};
            if (::lstat(QFile::encodeName(e.path).constData(), &st) != 0)
                return false;
            if (st.st_ino != e.made.st_ino)
                return false;
            if (e.kind == Kind::Link) {
                if (!S_ISLNK(st.st_mode) || readLink(e.path) != e.bytes)
                    return false;
            } else if (e.kind == Kind::Fifo) {
                if (!S_ISFIFO(st.st_mode))
                    return false;
            } else if (e.kind == Kind::Folder) {
                if (!S_ISDIR(st.st_mode))
                    return false;
            } else {
                QFile f(e.path);
                if (!S_ISREG(st.st_mode) || !f.open(QIODevice::ReadOnly) || f.readAll() != e.bytes)
                    return false;
            }
        }
        return true;
    }

private:
    enum class Kind { File, Fifo, Link, Folder };
    struct Entry {
        QString path;
        QByteArray bytes; // content, or a symlink's target
        Kind kind = Kind::File;
        struct stat made {};
    };

    bool put(const QString &path, const QByteArray &bytes, Kind kind)
    {
        Entry entry{path, bytes, kind, {}};
        if (::lstat(QFile::encodeName(path).constData(), &entry.made) != 0)
            return failed(path);
        m_files.push_back(entry);
        return true;
    }

    bool failed(const QString &path)
    {
        m_why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    static bool sameFolderEntry(const QString &a, const QString &b)
    {
        const QFileInfo fa(a);
        const QFileInfo fb(b);
        return fa.fileName() == fb.fileName() && fa.dir().canonicalPath() == fb.dir().canonicalPath();
    }

    static QByteArray readLink(const QString &path)
    {
        char buf[4096];
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof buf);
        return n < 0 ? QByteArray() : QByteArray(buf, n);
    }

    std::vector<Entry> m_files;
    QString m_why;
};

// The lock folder programs write serial locks into: the tests' own.
inline QString lockFolder()
{
    return TestLockFolder();
}

// A UUCP lock naming pid: ten columns, a newline.
inline QByteArray uucpLock(qint64 pid, const QByteArray &program = {})
{
    QByteArray text = QByteArray::number(pid).rightJustified(10, ' ');
    if (!program.isEmpty())
        text += ' ' + program;
    return text + '\n';
}

// What keeps a port from the program without another process holding it.
enum class Refusal {
    EmptyLock,    // a lock file of no content, which names no program
    Console,      // the kernel's console
    ChangingLock, // a stale lock file that another one takes the place of each time it is judged
};

// A refusal's name, for the pictures of it.
inline QString refusalName(Refusal refusal)
{
    const char *const names[] = {"empty_lock", "console", "changing_lock"};
    return QString::fromLatin1(names[int(refusal)]);
}

// A fresh pseudo-terminal that another process holds the given way; with
// Hold::Nothing nobody holds it, but a FIFO stands where its lock file goes.
// Or one kept from the program by a refusal of another kind.
struct HeldPort {
    explicit HeldPort(HoldingProcess::Hold hold)
    {
        if (!pty.ok())
            return;
        if (hold == HoldingProcess::Hold::Nothing) {
            ready = files.fifo(lockFolder() + QStringLiteral("/LCK..") + pty.lockName());
        } else {
            other.emplace(hold, pty.path());
            ready = other->ok();
        }
    }
    explicit HeldPort(Refusal refusal)
    {
        struct stat st {};
        if (!pty.ok() || ::stat(QFile::encodeName(pty.path()).constData(), &st) != 0)
            return;
        switch (refusal) {
        case Refusal::EmptyLock:
            ready = files.file(lockFolder() + QStringLiteral("/LCK..") + pty.lockName(), {});
            break;
        case Refusal::Console:
            consoles.emplace(QList<dev_t>{st.st_rdev});
            ready = consoles->ok();
            break;
        case Refusal::ChangingLock:
            changing.emplace(lockFolder() + QStringLiteral("/LCK..") + pty.lockName());
            ready = changing->ok();
            break;
        }
    }
    bool ok() const { return ready; }

    Pty pty;
    OtherFiles files;
    std::optional<HoldingProcess> other;
    std::optional<KernelConsoles> consoles;
    std::optional<EverChangingLock> changing;
    bool ready = false;
};

} // namespace portholders
