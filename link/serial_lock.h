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

// The program that holds a port: its process id and, when known, its name
// (the running process's own name, else the one its lock file gives).
struct SerialPortHolder {
    qint64 pid = 0;
    QString program;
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

// The running process of another program that holds the port by a lock file;
// nothing when no lock file names one (none at all, unreadable, not a
// regular file, larger than a lock file ever is, stale, or this process's
// own).
std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath);
