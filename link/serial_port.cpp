#include "link/serial_port.h"

#include <QSerialPort>

#include <algorithm>

namespace {

// A write may take a second plus 100 ms a byte before it counts as failed.
int writeWaitMs(std::size_t len)
{
    const auto ms = 1000 + 100 * static_cast<qint64>(len);
    return static_cast<int>(std::min<qint64>(ms, 600000));
}

bool isLineError(QSerialPort::SerialPortError e)
{
    return e != QSerialPort::NoError && e != QSerialPort::TimeoutError;
}

} // namespace

SerialPortTransport::SerialPortTransport() = default;

SerialPortTransport::~SerialPortTransport()
{
    close();
}

bool SerialPortTransport::open(const QString &path, qint32 baud)
{
    // The serial library would take another program's lock for stale and
    // remove it; the two programs would then garble each other's frames.
    m_holder = FindSerialPortHolder(path);
    if (m_holder) {
        close();
        return false;
    }
    if (!m_port)
        m_port = std::make_unique<QSerialPort>();
    if (m_port->isOpen())
        m_port->close();
    m_port->setPortName(path);
    m_port->setBaudRate(baud);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_port->close();
        return false;
    }
    // Settings applied before open are written at open; apply again so a
    // port that refused one of them is seen as failed.
    if (!m_port->setBaudRate(baud) || !m_port->setDataBits(QSerialPort::Data8)
        || !m_port->setParity(QSerialPort::NoParity) || !m_port->setStopBits(QSerialPort::OneStop)
        || !m_port->setFlowControl(QSerialPort::NoFlowControl)) {
        m_port->close();
        return false;
    }
    m_port->clear();
    m_port->clearError();
    return m_port->isOpen();
}

bool SerialPortTransport::isOpen() const
{
    return m_port && m_port->isOpen();
}

bool SerialPortTransport::writeBytes(const Byte *data, std::size_t len)
{
    if (!isOpen())
        return false;
    const auto written = m_port->write(reinterpret_cast<const char *>(data), static_cast<qint64>(len));
    if (written != static_cast<qint64>(len))
        return false;
    while (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(writeWaitMs(len)))
            return false;
    }
    return !isLineError(m_port->error());
}

ByteTransport::ReadStatus SerialPortTransport::readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out)
{
    if (!isOpen())
        return ReadStatus::Failed;
    if (m_port->bytesAvailable() == 0 && !m_port->waitForReadyRead(std::max(waitMs, 0))) {
        if (isLineError(m_port->error()))
            return ReadStatus::Failed;
        m_port->clearError();
        if (m_port->bytesAvailable() == 0)
            return ReadStatus::Nothing;
    }
    const auto take = std::min<qint64>(m_port->bytesAvailable(), static_cast<qint64>(maxLen));
    const QByteArray bytes = m_port->read(take);
    if (bytes.isEmpty())
        return isLineError(m_port->error()) ? ReadStatus::Failed : ReadStatus::Nothing;
    out.insert(out.end(), bytes.begin(), bytes.end());
    return ReadStatus::Data;
}

void SerialPortTransport::close()
{
    if (m_port && m_port->isOpen())
        m_port->close();
}

QString SerialPortTransport::errorText() const
{
    return m_port ? m_port->errorString() : QString();
}
