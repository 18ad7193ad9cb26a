#pragma once

// Lock files of serial ports: the "LCK..<name>" file that a program holding a
// port writes into the lock directory (/var/lock, /run/lock and the others
// the serial library looks in) with its process id, as UUCP programs write it
// ("      1234\n", "1234 minicom user\n") and as the serial library writes it
// ("1234\nprogram\nhost\n..."). The serial library honours only its own kind
// and takes any other lock for stale, removing it; a port whose lock names a
// running process of another program is therefore refused before the library
// is asked, so that no two programs share one line.

#include <QString>
#include <QStringList>

#include <optional>

// Another program's hold on a serial device, and how it holds it.
struct SerialPortHolder {
    enum class Kind {
        LockFile,        // a live lock file of another program names it (lockFile set)
        LockNotAFile,    // a lock file that is not a small regular file (FIFO, device, symlink to one, folder, over size): refused, never read (lockFile set)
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

// What a lock file tells: the holder's process id and the program name the
// file gives (empty when it gives none). Nothing for content that names no
// process (empty, not a decimal number, zero, negative, or beyond a process
// id's range).
std::optional<SerialPortHolder> ParseSerialLockFile(const QByteArray &content);

// The lock file paths of a port's device path in every lock directory, in the
// order the serial library looks: /dev/ttyUSB0 gives .../LCK..ttyUSB0,
// /dev/pts/3 gives .../LCK..pts_3.
QStringList SerialLockFilePaths(const QString &devicePath);

// What can be told before the device is opened, on the device itself (its
// real path and device numbers), whatever name the operator saved: lock
// files in the lock folders under every name they may carry, session
// terminals, and for a serial device that is not a pseudo-terminal, another
// process that has it open. Never opens, reads or blocks on anything but
// small regular files and /proc; never deletes or writes anything.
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
class SerialLockFile {
public:
    SerialLockFile();
    ~SerialLockFile();
    SerialLockFile(const SerialLockFile &) = delete;
    SerialLockFile &operator=(const SerialLockFile &) = delete;
    bool acquire(const QString &devicePath);
    void release();
};
