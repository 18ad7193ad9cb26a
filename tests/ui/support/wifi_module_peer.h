#pragma once

// A Wi-Fi module played on loopback: a UDP socket on 127.0.0.1 at a port the
// system picks, answering the module's commands from a script. It runs in the
// test's thread and answers while the code under test waits in its local
// event loop.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QUdpSocket;

class WifiModulePeer : public QObject
{
public:
    // What the peer does with one request.
    struct Step {
        enum Kind { Reply, Silence, Hold } kind = Silence;
        QByteArray bytes;
    };
    static Step reply(const QByteArray &bytes) { return {Step::Reply, bytes}; }
    static Step silence() { return {Step::Silence, {}}; }
    // Keeps the reply until releaseHeld(): an answer that comes too late.
    static Step hold(const QByteArray &bytes) { return {Step::Hold, bytes}; }

    explicit WifiModulePeer(QObject *parent = nullptr);
    ~WifiModulePeer() override;

    QHostAddress address() const { return QHostAddress(QHostAddress::LocalHost); }
    quint16 port() const;

    // The steps for requests whose text up to any "=" is command, taken in
    // order; the last step repeats. A command without a script is met with
    // silence.
    void script(const QByteArray &command, std::vector<Step> steps);

    // Sends the held replies to where their requests came from.
    void releaseHeld();

    // Sends bytes to 127.0.0.1:port from this peer's port.
    void sendTo(quint16 port, const QByteArray &bytes);

    // Every request received, in order.
    const QList<QByteArray> &requests() const { return m_requests; }

    // Called for each request after it was answered (or not).
    std::function<void(const QByteArray &request)> onRequest;

private:
    void readRequests();

    QUdpSocket *m_socket;
    std::map<QByteArray, std::vector<Step>> m_scripts;
    std::map<QByteArray, std::size_t> m_taken;
    QList<QByteArray> m_requests;
    struct Held {
        QByteArray bytes;
        QHostAddress address;
        quint16 port = 0;
    };
    std::vector<Held> m_held;
};
