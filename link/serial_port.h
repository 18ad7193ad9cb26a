#pragma once

// The serial line as a byte transport: a terminal device opened and set up
// with the system's own calls, used blocking (poll with a wait) from the
// thread that opened it.
//
// Not the serial library: its lock handling reads whatever lock file it finds
// (a FIFO blocks it for good, /dev/zero feeds it an endless line), removes
// locks of other programs it cannot read, opens a port in exclusive mode
// when run as root and clears that mode when it closes. Here the port is
// checked for other holders first (link/serial_lock.h), opened without
// blocking, claimed with flock, and nothing of another program is touched
// but a stale lock file, replaced by this program's own as other serial
// programs replace it.

#include "link/byte_transport.h"
#include "link/serial_lock.h"

#include <QList>
#include <QString>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>

class SerialPortTransport : public ByteTransport
{
public:
    SerialPortTransport();
    ~SerialPortTransport() override;
    SerialPortTransport(const SerialPortTransport &) = delete;
    SerialPortTransport &operator=(const SerialPortTransport &) = delete;

    // Opens the character device at path at the given rate, 8N1, raw, no
    // flow control, and drops what was waiting in either direction.
    // Reopening closes first and applies every setting again. A port that
    // another program holds, or that is busy, is not opened (holder()); nor
    // one this user may not open (denied()), nor anything that is no
    // terminal device (notSerialPort()).
    bool open(const QString &path, qint32 baud);
    // The same for the device as judged before (FindSerialDevice of path):
    // that device is opened, by its real path, and only while it is still
    // the one judged, wherever path leads by then.
    bool open(const QString &path, const SerialDevice &device, qint32 baud);

    // The other program that held the port at the last open; nothing when
    // that open succeeded or failed otherwise.
    const std::optional<SerialPortHolder> &holder() const { return m_holder; }
    // Why the system refused this user the port at the last open; nothing
    // when that open succeeded or failed otherwise.
    const std::optional<SerialPortDenial> &denied() const { return m_denied; }
    // Whether the path of the last open led to something that is no serial
    // port (a file, a folder, a device of another kind), which was not opened.
    bool notSerialPort() const { return m_notSerial; }

    bool isOpen() const override;
    bool writeBytes(const Byte *data, std::size_t len) override;
    ReadStatus readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out) override;
    // Gives up the claim and the lock file, puts back the line settings the
    // port had and closes it. Exclusive mode stays as it was.
    void close() override;

    // Why the last open, read or write failed (the system's text).
    QString errorText() const { return m_error; }

private:
    bool fail(const char *what);
    // Closes the port and clears what the last open told.
    void forget();

    int m_fd = -1;
    termios m_saved{}; // the line settings found at open, put back at close
    bool m_savedValid = false;
    SerialLockFile m_lock;
    std::optional<SerialPortHolder> m_holder;
    std::optional<SerialPortDenial> m_denied;
    bool m_notSerial = false;
    QString m_error;
};

// Whether naming the device's group helps a user whose open the system
// refused: the group may read and write the device, is not root's, and
// holds none of the process's groups (processGroups: its group and its
// supplementary ones); nor do others have that access, which would mean the
// refusal came from elsewhere.
bool GroupMayOpen(mode_t mode, gid_t group, const QList<gid_t> &processGroups);

// Why this process may not open the device of that status: the user's name
// and the group worth naming, each by number where it has no name.
SerialPortDenial SerialPortDenialOf(const struct stat &device);

// The terminal speed constant of a baud rate; nothing for a rate the system
// has no constant for.
std::optional<speed_t> SerialSpeedOf(qint32 baud);
