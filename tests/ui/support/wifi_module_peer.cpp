/*
 * Plays a scripted Wi-Fi module on a loopback UDP socket for tests. The constructor binds and
 * connects readyRead to readRequests, which records each datagram and looks up the script for its
 * text up to the first '='. It then replies, stays silent or parks the reply in m_held until
 * releaseHeld sends it. Calling script() resets that command's step counter, so re-scripting
 * starts again from the first step.
 */
#include "ui/support/wifi_module_peer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>

WifiModulePeer::WifiModulePeer(QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    // Port 0 lets the system pick a free port, which port() reads back for the code under test.
    EXPECT_TRUE(m_socket->bind(QHostAddress(QHostAddress::LocalHost), 0)) << m_socket->errorString().toStdString();
    connect(m_socket, &QUdpSocket::readyRead, this, &WifiModulePeer::readRequests);
}

WifiModulePeer::~WifiModulePeer() = default;

quint16 WifiModulePeer::port() const
{
    return m_socket->localPort();
}

void WifiModulePeer::script(const QByteArray &command, std::vector<Step> steps)
{
    m_scripts[command] = std::move(steps);
    m_taken[command] = 0;
}

void WifiModulePeer::releaseHeld()
{
    for (const Held &held : m_held)
        m_socket->writeDatagram(held.bytes, held.address, held.port);
    m_held.clear();
}

void WifiModulePeer::sendTo(quint16 port, const QByteArray &bytes)
{
    m_socket->writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), port);
}

void WifiModulePeer::readRequests()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket->receiveDatagram();
        const QByteArray text = request.data();
        m_requests << text;
        const qsizetype equals = text.indexOf('=');
        const QByteArray command = equals < 0 ? text : text.left(equals);
        const auto script = m_scripts.find(command);
        if (script != m_scripts.end() && !script->second.empty()) {
            std::size_t &taken = m_taken[command];
            // Clamping the index makes the final step repeat: with steps [A, B], the first request
            // gets A and the second and every later one get B.
            const Step &step = script->second[std::min(taken, script->second.size() - 1)];
            ++taken;
            const auto port = static_cast<quint16>(request.senderPort());
            if (step.kind == Step::Reply)
                m_socket->writeDatagram(step.bytes, request.senderAddress(), port);
            else if (step.kind == Step::Hold)
                m_held.push_back({step.bytes, request.senderAddress(), port});
        }
        if (onRequest)
            onRequest(text);
    }
}
