#pragma once

// The conversation with a processor's Wi-Fi module: one UDP endpoint, opened
// for one operation of the module dialog and closed after it, and the
// request/reply exchange of each command (two tries, each reply examined at
// the end of its try's wait).
//
// Runs on the user-interface thread. A wait is a local event loop bounded by
// a timer, so windows keep painting; the dialog keeps its controls disabled
// and refuses to close meanwhile, and must outlive every operation it starts.

#include "link/adapters.h"
#include "model/types.h"
#include "ui/connection/wifi_codec.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QNetworkDatagram;
class QUdpSocket;
class TWireless;

// Where the endpoint listens and sends, and how long it waits. The product
// uses the values below; tests point them at a module played on loopback and
// shorten the waits.
struct WifiExchangeSettings {
    // The module answers by broadcast, which Linux hands only to a socket
    // bound to the wildcard address.
    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    quint16 localPort = 14769;
    QHostAddress moduleAddress = QHostAddress(QHostAddress::Broadcast);
    quint16 modulePort = 13769;
    int timeInterval = 500;    // ms, wait of one try (the settings write waits six times as long)
    int countdownStepMs = 1000; // ms, one step of the restart count-down
    // The system's interfaces; tests may hand in their own.
    std::function<std::vector<NetInterfaceEntry>()> interfaces = [] { return SystemInterfaces(); };
};

class WifiModuleExchange : public QObject
{
    Q_OBJECT

public:
    enum class OpenResult {
        Opened,
        AdapterWithoutAddress, // the adapter has no IPv4 address: no device hotspot joined
        Busy,                  // an operation is still running
        BindFailed,            // the endpoint could not be opened; openError() tells why
    };

    explicit WifiModuleExchange(QObject *parent = nullptr);
    ~WifiModuleExchange() override;

    WifiExchangeSettings &settings() { return m_settings; }

    // Opens the endpoint for one operation on the adapter with that id. An
    // adapter that is gone leaves the endpoint on every interface.
    OpenResult Open_UDPServer(const QString &adapterId);
    QString openError() const { return m_openError; }
    // Ends the operation: no datagram is taken any more.
    void Close_UDPServer();
    bool isActive() const;
    quint16 localPort() const;

    // The commands. Each runs the exchange and returns the result codes of
    // wifi_codec.h; the settings and version are changed only on result 0.
    int Read_WifiConfig(TWireless &wireless);
    int Write_WifiConfig(const TWireless &wireless);
    int Read_WifiVersion(tag_KSMVersion &version, int year);
    bool Restart_Module();
    bool Restore_Module();

    // Calls show(n) for n = from down to 1, waiting one step after each; the
    // windows paint meanwhile but take no input.
    void countDown(int from, const std::function<void(int)> &show);

    // The last reply taken: its token, its data and the raw bytes of the data.
    const QString &signData() const { return m_reply.token; }
    const QString &allReadData() const { return m_reply.data; }
    const QByteArray &readBytes() const { return m_reply.raw; }

    // Takes every datagram waiting on the endpoint; those that are not the
    // module's are dropped.
    void idpsrvr1UDPRead();

private:
    bool exchange(const QByteArray &command, const QString &expected, int waitMs);
    void wait(int ms, bool userInput);
    void takeDatagram(const QNetworkDatagram &datagram);

    WifiExchangeSettings m_settings;
    QUdpSocket *m_socket;
    ModulePeerRule m_rule;
    ModuleReply m_reply;
    QString m_openError;
    bool m_exchanging = false;
};
