#include "link/net_sockets.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

namespace {

// A blocked send this long means the peer is gone.
constexpr int SendWaitMs = 3000;

bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    // A socket on the any-address may report IPv4 senders in mapped form.
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

} // namespace

UdpLineTransport::UdpLineTransport() = default;

UdpLineTransport::~UdpLineTransport()
{
    close();
}

bool UdpLineTransport::open(quint16 localPort, const QHostAddress &destination, quint16 destinationPort,
                            int interfaceIndex)
{
    close();
    if (destination.protocol() != QAbstractSocket::IPv4Protocol || destinationPort == 0)
        return false;
    m_socket = std::make_unique<QUdpSocket>();
    // The any-address: a socket bound to one unicast address never sees the
    // replies to a broadcast. The port is not shared, so that a second
    // program on it fails to open instead of taking half the replies.
    if (!m_socket->bind(QHostAddress::AnyIPv4, localPort, QAbstractSocket::DontShareAddress)) {
        m_socket.reset();
        return false;
    }
    m_destination = destination;
    m_destinationPort = destinationPort;
    m_interfaceIndex = interfaceIndex;
    return true;
}

bool UdpLineTransport::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

bool UdpLineTransport::writeBytes(const Byte *data, std::size_t len)
{
    if (!isOpen())
        return false;
    QNetworkDatagram datagram(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(len)),
                              m_destination, m_destinationPort);
    if (m_interfaceIndex > 0)
        datagram.setInterfaceIndex(static_cast<uint>(m_interfaceIndex));
    return m_socket->writeDatagram(datagram) == static_cast<qint64>(len);
}

bool UdpLineTransport::accepts(const QHostAddress &sender, quint16 senderPort)
{
    if (m_anySender)
        return true;
    if (!m_destination.isBroadcast())
        return sameAddress(sender, m_destination) && senderPort == m_destinationPort;
    if (!m_peerLocked) {
        m_peerLocked = true;
        m_peer = sender;
        m_peerPort = senderPort;
        return true;
    }
    return sameAddress(sender, m_peer) && senderPort == m_peerPort;
}

ByteTransport::ReadStatus UdpLineTransport::readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out)
{
    if (!isOpen())
        return ReadStatus::Failed;
    QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        if (!m_socket->hasPendingDatagrams()) {
            const qint64 left = std::max<qint64>(deadline.remainingTime(), 0);
            if (!m_socket->waitForReadyRead(static_cast<int>(left)) && !m_socket->hasPendingDatagrams()) {
                return m_socket->state() == QAbstractSocket::BoundState ? ReadStatus::Nothing
                                                                        : ReadStatus::Failed;
            }
            if (!m_socket->hasPendingDatagrams())
                continue;
        }
        const QNetworkDatagram datagram = m_socket->receiveDatagram(static_cast<qint64>(maxLen));
        if (!datagram.isValid() || !accepts(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()))) {
            if (deadline.hasExpired())
                return ReadStatus::Nothing;
            continue;
        }
        const QByteArray bytes = datagram.data();
        if (bytes.isEmpty())
            continue;
        out.insert(out.end(), bytes.begin(), bytes.end());
        return ReadStatus::Data;
    }
}

void UdpLineTransport::beginExchange(bool anySender)
{
    m_anySender = anySender;
    m_peerLocked = false;
}

void UdpLineTransport::discardPending()
{
    if (!isOpen())
        return;
    while (m_socket->hasPendingDatagrams())
        m_socket->receiveDatagram(0);
}

void UdpLineTransport::close()
{
    if (m_socket) {
        m_socket->close();
        m_socket.reset();
    }
}

quint16 UdpLineTransport::localPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

TcpLineTransport::TcpLineTransport() = default;

TcpLineTransport::~TcpLineTransport()
{
    close();
}

TcpLineTransport::OpenResult TcpLineTransport::open(const QHostAddress &localAddress, const QHostAddress &peer,
                                                    quint16 port, int connectWaitMs)
{
    close();
    if (peer.protocol() != QAbstractSocket::IPv4Protocol || port == 0)
        return OpenResult::Failed;
    m_local = localAddress;
    m_peer = peer;
    m_port = port;
    m_connectWaitMs = std::max(connectWaitMs, 0);
    const OpenResult result = connectOnce();
    m_pending = result == OpenResult::Pending;
    return result;
}

TcpLineTransport::OpenResult TcpLineTransport::connectOnce()
{
    m_socket = std::make_unique<QTcpSocket>();
    if (!m_local.isNull() && !m_socket->bind(m_local, 0)) {
        m_socket.reset();
        return OpenResult::Failed;
    }
    m_socket->connectToHost(m_peer, m_port);
    if (m_socket->waitForConnected(m_connectWaitMs)) {
        // A frame goes out in pieces of one send unit; with small-segment
        // coalescing the last piece of each would wait for the device's
        // delayed acknowledgement, some 40 ms per frame. The option only
        // takes once the socket exists, so it is set after the connect.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return OpenResult::Connected;
    }
    // Qt gives up the attempt when the wait runs out; a refusal or an
    // unreachable peer is a failure, a mere time-out is not.
    const bool timedOut = m_socket->error() == QAbstractSocket::SocketTimeoutError;
    m_socket.reset();
    return timedOut ? OpenResult::Pending : OpenResult::Failed;
}

bool TcpLineTransport::lowDelay() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState
           && m_socket->socketOption(QAbstractSocket::LowDelayOption).toInt() != 0;
}

bool TcpLineTransport::isOpen() const
{
    return m_pending || (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState);
}

bool TcpLineTransport::writeBytes(const Byte *data, std::size_t len)
{
    if (m_pending) {
        // The connect wait ran out at open: one more try, then the send fails.
        if (connectOnce() != OpenResult::Connected)
            return false;
        m_pending = false;
    }
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    if (m_socket->write(reinterpret_cast<const char *>(data), static_cast<qint64>(len)) != static_cast<qint64>(len))
        return false;
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(SendWaitMs))
            return false;
    }
    return true;
}

ByteTransport::ReadStatus TcpLineTransport::readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out)
{
    if (!m_socket)
        return ReadStatus::Failed;
    if (m_socket->bytesAvailable() == 0) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return ReadStatus::Failed;
        if (!m_socket->waitForReadyRead(std::max(waitMs, 0)) && m_socket->bytesAvailable() == 0) {
            return m_socket->state() == QAbstractSocket::ConnectedState ? ReadStatus::Nothing
                                                                         : ReadStatus::Failed;
        }
    }
    const QByteArray bytes = m_socket->read(static_cast<qint64>(maxLen));
    if (bytes.isEmpty())
        return ReadStatus::Nothing;
    out.insert(out.end(), bytes.begin(), bytes.end());
    return ReadStatus::Data;
}

void TcpLineTransport::close()
{
    m_pending = false;
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}
