#pragma once

// Whether another program holds a serial port, and this program's own claim
// on one.
//
// Programs that share serial lines mark the one they use in several ways: a
// lock file ("LCK..ttyUSB0", "LK.004.004.064") in the folders UUCP programs
// agreed on, flock() on the device, the terminal's exclusive mode, or simply
// an open descriptor. A terminal that is some session's controlling terminal
// (a shell's, this program's own) is no serial line at all, whatever name was
// saved for it. Everything is judged on the device itself, its real path and
// device numbers, so that a symlink or another name of a held port is no way
// around its holder.

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <optional>

struct SerialPortHolder {
    enum class Kind {
        LockFile,        // a live lock file of another program names it (lockFile set)
        LockNotAFile,    // a lock file that is not a small regular file (FIFO, device, symlink to one, folder,
                         // over size and naming no process): refused, never read (lockFile set)
        DeviceLock,      // flock() held on the device by another process
        Exclusive,       // the device is in exclusive mode (TIOCEXCL) set by another process
        OpenElsewhere,   // a serial device (not a pseudo-terminal) open in another process
        SessionTerminal, // /dev/tty, /dev/console, or the controlling terminal of a process
    };
    Kind kind = Kind::LockFile;
    qint64 pid = 0;      // 0 when not known
    QString program;     // the running process's own name where readable; empty otherwise
    QString lockFile;    // the lock file's path, for LockFile and LockNotAFile
};

// What can be told before the device is opened, on the device itself (its
// real path and device numbers), whatever name the operator saved: lock
// files in the lock folders under every name they may carry, flock() on the
// device, session terminals, and for a serial device that is not a
// pseudo-terminal, another process that has it open. Never opens, reads or
// blocks on anything but small regular files and /proc; never deletes or
// writes anything. Nothing for a path that is no character device (opening
// it tells why).
std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath);

// On a descriptor this program has just opened (O_RDWR|O_NOCTTY|O_NONBLOCK|O_CLOEXEC):
// another process's flock() on the device, or exclusive mode. On success it
// has taken this program's own flock(LOCK_EX|LOCK_NB) on fd and returns nothing.
std::optional<SerialPortHolder> ClaimOpenedSerialPort(int fd, const QString &devicePath);

// This program's own lock file for a device, written the UUCP way (O_CREAT|O_EXCL,
// "%10d\n" pid then the program name, mode 0644) into the lock folder programs use
// (/run/lock or /var/lock) when it is writable; never over an existing file. release()
// (and the destructor) removes it only when the file is still the one this object wrote.
// acquire() returning false (a stale lock of another program in the way, no writable folder)
// does not stop the open: the port is still claimed by flock.
class SerialLockFile
{
public:
    SerialLockFile();
    ~SerialLockFile();
    SerialLockFile(const SerialLockFile &) = delete;
    SerialLockFile &operator=(const SerialLockFile &) = delete;

    bool acquire(const QString &devicePath);
    void release();

    // The file written by the last acquire() that succeeded, until release().
    QString path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_content;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

// What a lock file's first bytes tell: the process id it names and the
// program name it gives, if any.
struct SerialLockContent {
    qint64 pid = 0;
    QString program; // printable, at most 64 characters; empty when the lock gives none
};

// The lock forms programs write: "      1234\n" (UUCP), "  1234 minicom root\n"
// (UUCP with the program's name), "1234\nprogram\nhost\n..." (the serial
// library's), and exactly four bytes holding the id in the machine's own order
// (older UUCP and Kermit). Nothing for content that names no process.
std::optional<SerialLockContent> ParseSerialLockFile(const QByteArray &head);

// The lock folders that exist, each real folder once, in the order programs
// look: /run/lock and /var/lock (usually one), /var/lock/lockdev,
// /var/spool/locks, /var/spool/uucp, /etc/locks.
QStringList SerialLockFolders();

// The file names under which a lock of this device may be found: "LCK.."
// with the device's name below /dev ('/' written as '_') for its real path
// and, when it differs, for the name the operator saved; the SVR4 form
// "LK.<major of /dev's filesystem>.<major>.<minor>" and lockdev's
// "LCK.<major>.<minor>", each number three digits at least.
QStringList SerialLockFileNames(const QString &savedPath, const QString &realPath, dev_t filesystem, dev_t device);
