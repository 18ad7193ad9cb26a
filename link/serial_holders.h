#pragma once

// Processes that hold a device, as /proc tells: whose controlling terminal it
// is, who has it open, who holds flock() on it, and what a process is called.
// Every read is of a few bytes of /proc; nothing here opens the device, and
// nothing waits on another process.

#include "link/serial_lock.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

// The head of a file of /proc or a lock file: at most maxBytes from its
// start, read without waiting. Nothing when it cannot be opened or read, or
// when regularOnly is set and it is not a regular file (checked on the opened
// file, so a file swapped in after a look is refused as well). status, when
// given, gets the status of the file that was read.
std::optional<QByteArray> ReadFileHead(const QString &path, qint64 maxBytes, bool regularOnly, bool followLinks,
                                       struct stat *status = nullptr);

// The device numbers of the consoles the kernel writes to, as its list
// (/proc/consoles) gives them: "ttyS0  -W- (EC p a)    4:64" a line, the
// numbers last. Lines that give none (a console of no terminal) are passed
// over.
QList<dev_t> ParseConsoleDevices(const QByteArray &list);

// The device numbers of one terminal driver: its major and a range of
// minors.
struct TerminalDevices {
    uint majorNumber = 0;
    uint firstMinor = 0;
    uint lastMinor = 0;
    bool operator==(const TerminalDevices &) const = default;
};

// The kernel's list of its terminal drivers (/proc/tty/drivers): "serial
// /dev/ttyS 4 64-111 serial" a line, the name, the device folder, the major,
// the minor or a range of minors, the driver's kind. Lines that give no such
// numbers are passed over.
QList<TerminalDevices> ParseTerminalDrivers(const QByteArray &list);

// Whether the device is one of a terminal driver (a serial adapter, a
// pseudo-terminal, a console), as the kernel's list tells: told without
// opening the device, which for some (a watchdog) is no harmless look. Where
// the list cannot be read, any character device may be one.
bool IsTerminalDevice(dev_t device);

// The fields of /proc/<pid>/stat a holder is judged on.
struct ProcStat {
    char state = 0;              // 'R', 'S', 'Z', ...
    qint64 session = 0;          // the session leader's process id
    dev_t controllingTerminal = 0; // its device numbers; 0 for none
};

// Nothing for content that is not such a line. The process's name, between
// the first '(' and the last ')', may hold any character.
std::optional<ProcStat> ParseProcStat(const QByteArray &line);

// The process other than this one that /proc/locks lists as holding flock()
// on the file of that filesystem and inode: 0 when the entry names no process
// (one of another pid namespace); nothing when there is no such entry.
std::optional<qint64> FindFlockInProcLocks(const QByteArray &locks, dev_t filesystem, ino_t inode);

// Whether the process runs: not ended and not a zombie. Another user's
// process runs, though little of it can be read.
bool ProcessRuns(qint64 pid);

// A program name as read from a lock file or /proc, fit to show: printable
// characters only, and not too many of them.
QString PrintableProgramName(const QByteArray &raw);

// The process's own name (its comm), printable; empty where unreadable.
QString ProcessName(qint64 pid);

// Whether the running process may be the program a lock names: its comm
// (cut to 15 characters by the system), the file it runs or its argv[0] is
// that name. A process of which none can be read may be anything.
bool ProcessMayBe(qint64 pid, const QString &program);

// The device numbers of a pseudo-terminal's terminal side, which the program
// that made it keeps open as a matter of course.
bool IsPseudoTerminal(dev_t device);

// /dev/tty, /dev/console and /dev/tty0: whichever terminal a session or the
// system console uses, never a line of its own.
bool IsSessionTerminalAlias(dev_t device);

// The session whose controlling terminal the device is, named by its leader
// (the shell) where it still runs, else by a process of it.
std::optional<SerialPortHolder> FindControllingTerminalHolder(dev_t device);

// Another process that has the device open.
std::optional<SerialPortHolder> FindDeviceOpenElsewhere(dev_t device, const QString &realPath);

// Exclusive mode, named by the process that made it so where that is sure:
// the only other one that has the device open.
std::optional<SerialPortHolder> FindExclusiveHolder(dev_t device, const QString &realPath);

// Another process's flock() on the file of that filesystem and inode.
std::optional<SerialPortHolder> FindFlockHolder(dev_t filesystem, ino_t inode);
