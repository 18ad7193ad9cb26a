#pragma once

// The network lines as byte transports: a UDP socket for the direct link and
// a TCP connection for the fixed-IP and Wi-Fi links. Both are used blocking
// from the thread that opened them.

#include "link/byte_transport.h"

#include <QHostAddress>
#include <QString>

#include <memory>

class QTcpSocket;
class QUdpSocket;

// UDP on the any-address and a local port; requests go to one destination
// (the broadcast address in the product) out of one adapter.
class UdpLineTransport : public ByteTransport
{
public:
    UdpLineTransport();
    ~UdpLineTransport() override;

    // interfaceIndex 0 leaves the choice of adapter to the routing table.
    bool open(quint16 localPort, const QHostAddress &destination, quint16 destinationPort, int interfaceIndex);

    bool isOpen() const override;
    bool writeBytes(const Byte *data, std::size_t len) override;
    // One datagram from an accepted sender. A request to one device is
    // answered only by that device; a broadcast request by the first device
    // that answers (the exchange then keeps to it); a search by any device.
    ReadStatus readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out) override;
    void beginExchange(bool anySender) override;
    void discardPending() override;
    bool isDatagram() const override { return true; }
    void close() override;

    quint16 localPort() const;

private:
    bool accepts(const QHostAddress &sender, quint16 senderPort);

    std::unique_ptr<QUdpSocket> m_socket;
    QHostAddress m_destination;
    quint16 m_destinationPort = 0;
    int m_interfaceIndex = 0;
    bool m_anySender = false;
    bool m_peerLocked = false;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
};

// A TCP connection to one device, optionally from one local address.
class TcpLineTransport : public ByteTransport
{
public:
    enum class OpenResult { Connected, Pending, Failed };

    TcpLineTransport();
    ~TcpLineTransport() override;

    // Connects and waits up to connectWaitMs. A wait that merely runs out
    // keeps the link (Pending): the first write tries once more and fails
    // when the peer still does not answer.
    OpenResult open(const QHostAddress &localAddress, const QHostAddress &peer, quint16 port, int connectWaitMs);

    bool isOpen() const override;
    bool writeBytes(const Byte *data, std::size_t len) override;
    ReadStatus readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out) override;
    void close() override;

    // Whether the connection sends each write at once (no coalescing of
    // small segments); false while not connected.
    bool lowDelay() const;

private:
    OpenResult connectOnce();

    std::unique_ptr<QTcpSocket> m_socket;
    QHostAddress m_local;
    QHostAddress m_peer;
    quint16 m_port = 0;
    int m_connectWaitMs = 0;
    bool m_pending = false;
};
