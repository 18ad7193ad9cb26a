#pragma once

// Whether another program holds a serial port, and this program's own claim
// on one; and why this user may not open one.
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

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>

struct SerialPortHolder {
    enum class Kind {
        LockFile,        // a live lock file of another program names it (lockFile set)
        LockUnnamed,     // a lock file that names no process: empty, of a form not known, or one this
                         // user may not read (lockFile set)
        LockNotAFile,    // a lock file that is not a small regular file (FIFO, device, symlink to one, folder,
                         // over size and naming no process): refused, never read (lockFile set)
        LockUnsettled,   // a stale lock file that changed each time it was judged: another program may be taking
                         // the port (lockFile set)
        DeviceLock,      // flock() held on the device by another process
        Exclusive,       // the device is in exclusive mode (TIOCEXCL) set by another process
        OpenElsewhere,   // a serial device (not a pseudo-terminal) open in another process
        SessionTerminal, // /dev/tty, /dev/console, or the controlling terminal of a process
        KernelConsole,   // a console the kernel writes to (/proc/consoles): a session's terminal as well
    };
    Kind kind = Kind::LockFile;
    qint64 pid = 0;      // 0 when not known
    QString program;     // the running process's own name where readable; empty otherwise
    QString lockFile;    // the lock file's path, for the three lock kinds
};

// Why this user may not open a port at all (the system refused the open):
// who the user is and, where naming it helps, the group whose members may.
struct SerialPortDenial {
    QString user;
    QString group; // empty when no group would help
};

// A device as it was judged: its real path (every link resolved) and its
// status at that moment. What is opened afterwards must be this device,
// whatever the saved name leads to by then.
struct SerialDevice {
    QString realPath;
    struct stat status {};
};

// The character device a saved name leads to now; nothing for a path that
// leads to no character device.
std::optional<SerialDevice> FindSerialDevice(const QString &path);

// Where the machine's own serial state lies: the lock folders (below
// lockRoot) and the kernel's list of its consoles. The machine's own unless
// set otherwise; tests point them at folders and files of their own, so
// that they neither depend on nor change the machine's.
struct SerialSystemFiles {
    QString lockRoot; // put before each lock folder's path; empty for the machine's own
    QString consoles = QStringLiteral("/proc/consoles");
};
void SetSerialSystemFiles(const SerialSystemFiles &files);
SerialSystemFiles CurrentSerialSystemFiles();

// The tests' own moment between judging a stale lock file and removing it:
// called with the lock's path right after it was judged stale, so that a
// test can replace or remove the file just then, as another program may.
// The program sets none.
void SetStaleLockJudgedHook(std::function<void(const QString &lockFile)> hook);

// What can be told before the device is opened, on the device as judged
// (its real path and device numbers), whatever name the operator saved: lock
// files in the lock folders under every name they may carry, flock() on the
// device, session terminals and the kernel's consoles, and for a serial
// device that is not a pseudo-terminal, another process that has it open.
// Never opens, reads or blocks on anything but small regular files and
// /proc; never deletes or writes anything.
std::optional<SerialPortHolder> FindSerialPortHolder(const QString &savedPath, const SerialDevice &device);
// The same for the device a path leads to now; nothing for a path that is
// no character device (opening it tells why).
std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath);

// On a descriptor this program has just opened (O_RDWR|O_NOCTTY|O_NONBLOCK|O_CLOEXEC):
// another process's flock() on the device, or exclusive mode. On success it
// has taken this program's own flock(LOCK_EX|LOCK_NB) on fd and returns nothing.
std::optional<SerialPortHolder> ClaimOpenedSerialPort(int fd, const QString &devicePath);

// This program's own lock file for a device, written the UUCP way (O_CREAT|O_EXCL,
// "%10d\n" pid then the program name, mode 0644) into the lock folder programs use
// (/run/lock or /var/lock) when it is writable, under each name another
// program may look for it by (SerialOwnLockFileNames); never over another
// program's lock that holds the port. A stale lock in its place (a regular
// file whose process has ended, is a zombie, or runs another program now, as
// judged at the time) is removed first, as other serial programs do: they
// then see the port held rather than take the stale lock for leave to use
// it. A stale lock that changed while it was judged (another program may
// have put its own in its place) is judged again, a few times at most. A
// live lock, one that names no process, and one that is not a regular file
// stay as they are. release() (and the destructor) removes each lock only
// when the file is still the one this object wrote.
class SerialLockFile
{
public:
    SerialLockFile();
    ~SerialLockFile();
    SerialLockFile(const SerialLockFile &) = delete;
    SerialLockFile &operator=(const SerialLockFile &) = delete;

    // False when not every lock was written: a lock that holds the port is
    // in the way, or one that could not be settled (heldBy(): another
    // program took the port since it was judged, or may be taking it; none
    // of this object's locks is left then), or there is no writable folder,
    // or a lock in the way cannot be replaced (not a regular file, this user
    // may not remove it, this program's own). Only the first stops the
    // open: otherwise the port is still claimed by flock.
    bool acquire(const QString &savedPath, const SerialDevice &device);
    bool acquire(const QString &devicePath);
    void release();

    // The files written by the last acquire(), until release() (or
    // RemoveOwnSerialLocks).
    QStringList paths() const;
    // The lock that held the port at the last acquire(); nothing otherwise.
    const std::optional<SerialPortHolder> &heldBy() const { return m_heldBy; }

private:
    // The lock at path: written or not; nothing when that folder takes no
    // file (the next is tried).
    std::optional<bool> acquireAt(const QString &path, const QByteArray &content);
    // Writes content to the lock just made (fd) and closes it; a lock that
    // could not be written whole is removed.
    bool keep(int fd, const QString &path, const QByteArray &content);

    // The locks written are listed process-wide (RemoveOwnSerialLocks), each
    // with this object as its owner.
    QByteArray m_content;
    std::optional<SerialPortHolder> m_heldBy;
};

// Removes every lock file this program's SerialLockFile objects hold now,
// each only while it is still the file written, and lets go of them: their
// objects' release() leaves them alone after. For a close that gives up on a
// worker stuck in a system call with the port open: the process ends soon,
// and its locks must not outlive it, naming a process that is gone.
void RemoveOwnSerialLocks();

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
// /var/spool/locks, /var/spool/uucp, /etc/locks (each below the lock root
// in force).
QStringList SerialLockFolders();

// The file names under which a lock of this device may be found: "LCK.."
// with the device's name below /dev ('/' written as '_') for its real path
// and, when it differs, for the name the operator saved, and for a path
// outside /dev also "LCK.." with its last part alone, as minicom names it
// (a link /tmp/ttyV0 that socat made: "LCK.._tmp_ttyV0" and "LCK..ttyV0");
// the SVR4 form "LK.<major of /dev's filesystem>.<major>.<minor>" and
// lockdev's "LCK.<major>.<minor>", each number three digits at least.
QStringList SerialLockFileNames(const QString &savedPath, const QString &realPath, dev_t filesystem, dev_t device);

// The names of those this program writes its own lock under: the "LCK.."
// ones, so that a program that opens the port by either path sees it held.
QStringList SerialOwnLockFileNames(const QString &savedPath, const QString &realPath);
