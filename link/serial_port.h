#pragma once

// The serial line as a byte transport: a QSerialPort used blocking from the
// thread that opened it.

#include "link/byte_transport.h"

#include <QString>

#include <memory>

class QSerialPort;

class SerialPortTransport : public ByteTransport
{
public:
    SerialPortTransport();
    ~SerialPortTransport() override;

    // Opens the port at the given rate, 8N1, no flow control, 4096-byte
    // buffers. Reopening re-applies every setting.
    bool open(const QString &path, qint32 baud);

    bool isOpen() const override;
    bool writeBytes(const Byte *data, std::size_t len) override;
    ReadStatus readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out) override;
    void close() override;

    QString errorText() const;

private:
    std::unique_ptr<QSerialPort> m_port;
};
