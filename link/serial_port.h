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
// blocking, claimed with flock, and nothing of another program is touched.

#include "link/byte_transport.h"
#include "link/serial_lock.h"

#include <QString>

#include <optional>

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
    // another program holds, or that is busy, is not opened (holder()).
    bool open(const QString &path, qint32 baud);

    // The other program that held the port at the last open; nothing when
    // that open succeeded or failed otherwise.
    const std::optional<SerialPortHolder> &holder() const { return m_holder; }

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

    int m_fd = -1;
    termios m_saved{}; // the line settings found at open, put back at close
    bool m_savedValid = false;
    SerialLockFile m_lock;
    std::optional<SerialPortHolder> m_holder;
    QString m_error;
};

// The terminal speed constant of a baud rate; nothing for a rate the system
// has no constant for.
std::optional<speed_t> SerialSpeedOf(qint32 baud);
