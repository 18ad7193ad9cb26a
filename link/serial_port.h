#pragma once

// The serial line as a byte transport: a QSerialPort used blocking from the
// thread that opened it.

#include "link/byte_transport.h"
#include "link/serial_lock.h"

#include <QString>

#include <memory>

class QSerialPort;

class SerialPortTransport : public ByteTransport
{
public:
    SerialPortTransport();
    ~SerialPortTransport() override;

    // Opens the port at the given rate, 8N1, no flow control, 4096-byte
    // buffers. Reopening re-applies every setting. A port whose lock file
    // names a running process of another program is not opened (holder()).
    bool open(const QString &path, qint32 baud);

    // The other program that held the port at the last open; nothing when
    // that open succeeded or failed otherwise.
    const std::optional<SerialPortHolder> &holder() const { return m_holder; }

    bool isOpen() const override;
    bool writeBytes(const Byte *data, std::size_t len) override;
    ReadStatus readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out) override;
    void close() override;

    QString errorText() const;

private:
    std::unique_ptr<QSerialPort> m_port;
    std::optional<SerialPortHolder> m_holder;
};
