#pragma once

// What the serial tests set up around a port beside the pseudo-terminal: the
// tests' own lock folder (tests/private_serial_files.cpp), the kernel's
// console list naming a device for a while, an ordinary user's rights for a
// while, a lock file that another program changes while it is judged, and a
// port saved outside /dev.

#include "link/serial_lock.h"
#include "foreign_lock.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Until this object goes, act runs with a lock file's path each time this
// program has judged that lock stale, before it removes it: what another
// program may do to the file just then.
class WhenALockIsJudgedStale
{
public:
    explicit WhenALockIsJudgedStale(std::function<void(const QString &)> act)
    {
        SetStaleLockJudgedHook(std::move(act));
    }
    ~WhenALockIsJudgedStale() { SetStaleLockJudgedHook({}); }
    WhenALockIsJudgedStale(const WhenALockIsJudgedStale &) = delete;
    WhenALockIsJudgedStale &operator=(const WhenALockIsJudgedStale &) = delete;
};

// A stale lock file (of no running process) at path that another one takes
// the place of each time this program has judged it, as a program taking the
// port over and over might: the lock never settles. Each new lock is written
// whole under a name of its own and renamed over the one judged, as programs
// put their locks in place, so it is made while the one before is still
// there: another file, though its bytes are the same. The last one goes with
// this object.
class EverChangingLock
{
public:
    explicit EverChangingLock(const QString &path)
        : m_path(path), m_lock(make(path)), m_moment([this](const QString &judged) {
              if (judged == m_path && replace())
                  ++m_changes;
          })
    {
    }
    EverChangingLock(const EverChangingLock &) = delete;
    EverChangingLock &operator=(const EverChangingLock &) = delete;

    bool ok() const { return m_lock->ok(); }
    QString path() const { return m_path; }
    int changes() const { return m_changes; }

private:
    static std::unique_ptr<ForeignLock> make(const QString &path)
    {
        return std::make_unique<ForeignLock>(path, ForeignLock::Make::File, QByteArray("2147483000\n"));
    }

    bool replace()
    {
        std::unique_ptr<ForeignLock> next = make(m_path + QStringLiteral(".next"));
        if (!next->ok() || !next->moveTo(m_path))
            return false;
        // The one before, renamed over, is no longer there for its object to
        // remove.
        m_lock = std::move(next);
        return true;
    }

    QString m_path;
    std::unique_ptr<ForeignLock> m_lock;
    std::atomic<int> m_changes{0};
    WhenALockIsJudgedStale m_moment; // last: it goes first
};

// A port saved outside /dev, in a folder of the test's own: a link to a
// terminal as socat's pty,link=/tmp/ttyV0 makes one, and a regular file
// beside it, which is no serial port.
class SavedElsewhere
{
public:
    explicit SavedElsewhere(const QString &terminal)
    {
        QFile file(this->file());
        m_ok = m_folder.isValid() && QFile::link(terminal, link()) && file.open(QIODevice::WriteOnly);
    }

    bool ok() const { return m_ok; }
    QString link() const { return path("ttyV0"); }
    QString file() const { return path("ttyV0.log"); }
    // Another name in the same folder.
    QString path(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir m_folder;
    bool m_ok = false;
};

// The lock folder programs write their locks into: the tests' own.
inline QString TestLockFolder()
{
    const QStringList folders = SerialLockFolders();
    return folders.isEmpty() ? QString() : folders.first();
}

// The kernel's console list names these devices until this object goes, as
// /proc/consoles does on a machine started with console=ttyS0.
class KernelConsoles
{
public:
    explicit KernelConsoles(const QList<dev_t> &devices)
    {
        QByteArray list;
        for (const dev_t device : devices)
            list += QStringLiteral("ttyS%1               -W- (EC  p a)    %2:%3\n")
                        .arg(minor(device))
                        .arg(major(device))
                        .arg(minor(device))
                        .toLatin1();
        m_ok = write(list);
    }
    ~KernelConsoles() { write({}); }
    KernelConsoles(const KernelConsoles &) = delete;
    KernelConsoles &operator=(const KernelConsoles &) = delete;

    bool ok() const { return m_ok; }

private:
    static bool write(const QByteArray &list)
    {
        QFile file(CurrentSerialSystemFiles().consoles);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(list) == list.size();
    }

    bool m_ok = false;
};

// The rights of an ordinary user in every thread of this process until this
// object goes: for root those of nobody (the effective user, group and
// groups change; the real ones stay, so they come back), for an ordinary
// user their own.
class OrdinaryUserRights
{
public:
    OrdinaryUserRights()
    {
        if (::geteuid() != 0) {
            m_ok = true;
            return;
        }
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            return;
        m_gid = ::getegid();
        m_groups.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
        if (::getgroups(int(m_groups.size()), m_groups.data()) != int(m_groups.size()))
            return;
        m_changed = true;
        m_ok = ::setgroups(0, nullptr) == 0 && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
    }
    ~OrdinaryUserRights()
    {
        if (!m_changed)
            return;
        (void)!::seteuid(0);
        (void)!::setegid(m_gid);
        (void)!::setgroups(m_groups.size(), m_groups.data());
        // A change of user makes the process's /proc entries root's alone.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    OrdinaryUserRights(const OrdinaryUserRights &) = delete;
    OrdinaryUserRights &operator=(const OrdinaryUserRights &) = delete;

    bool ok() const { return m_ok; }

    // The user whose rights these are, by name.
    static QString user()
    {
        const passwd *user = ::getpwuid(::geteuid());
        return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    }

private:
    bool m_ok = false;
    bool m_changed = false;
    gid_t m_gid = 0;
    std::vector<gid_t> m_groups;
};
