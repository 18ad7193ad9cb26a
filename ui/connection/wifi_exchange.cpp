/*
 * Talks to the Wi-Fi module over one UDP socket. Open_UDPServer checks the chosen adapter, refuses
 * while the socket is bound or an exchange runs, binds, and sets the rule that replies must meet.
 * Each command then goes through exchange, which drains stale datagrams, sends, waits a full
 * interval in a local event loop and compares the reply token. idpsrvr1UDPRead takes datagrams
 * from readyRead during the wait and once after it, and each accepted one replaces m_reply, which
 * the command then parses.
 */
#include "ui/connection/wifi_exchange.h"

#include "link/link_settings.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcWifi, "ui.wifi")

constexpr int Tries = 2;
// A settings write waits 6 × timeInterval per try: 3000 ms with the default 500, so up to 6000 ms
// over both tries.
constexpr int WriteWaitFactor = 6;

const QString TokenOk = QStringLiteral("OK");

// The command's name for the log: a settings write carries the password, so
// nothing after "=" is ever written out.
QByteArray commandName(const QByteArray &command)
{
    // Example: "X=abc" is logged as "X"; a command without '=', such as "AT+RST", is logged whole.
    const qsizetype equals = command.indexOf('=');
    return equals < 0 ? command : command.left(equals);
}

} // namespace

WifiModuleExchange::WifiModuleExchange(QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    m_socket->setObjectName(QStringLiteral("idpsrvr1"));
    // Connected so that datagrams arriving during a wait's event loop are taken at once.
    connect(m_socket, &QUdpSocket::readyRead, this, &WifiModuleExchange::idpsrvr1UDPRead);
}

WifiModuleExchange::~WifiModuleExchange() = default;

WifiModuleExchange::OpenResult WifiModuleExchange::Open_UDPServer(const QString &adapterId)
{
    m_openError.clear();
    NetInterfaceEntry adapter;
    const bool known = FindAdapterEntry(m_settings.interfaces(), adapterId, adapter);
    // An adapter without an address has not joined the device's hotspot.
    if (known && (adapter.ipv4.isEmpty() || adapter.ipv4 == QStringLiteral("0.0.0.0")))
        return OpenResult::AdapterWithoutAddress;
    // The address test comes first, so an adapter without an address is reported even while
    // another operation runs.
    if (isActive() || m_exchanging)
        return OpenResult::Busy;

    m_socket->close();
    if (!m_socket->bind(m_settings.bindAddress, m_settings.localPort,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_openError = m_socket->errorString();
        m_socket->close();
        return OpenResult::BindFailed;
    }

    // Replies count only from the module port, on the chosen adapter and from
    // its subnet; an adapter that is gone leaves the port as the only test.
    m_rule = ModulePeerRule();
    // The rule was reset just above, so an unknown adapter keeps no interface or subnet of an
    // earlier one.
    m_rule.modulePort = m_settings.modulePort;
    if (known) {
        m_rule.interfaceIndex = adapter.index;
        m_rule.adapterAddress = QHostAddress(adapter.ipv4);
        m_rule.prefixLength = adapter.ipv4PrefixLength;
    }
    return OpenResult::Opened;
}

void WifiModuleExchange::Close_UDPServer()
{
    m_socket->close();
}

bool WifiModuleExchange::isActive() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

quint16 WifiModuleExchange::localPort() const
{
    return m_socket->localPort();
}

int WifiModuleExchange::Read_WifiConfig(TWireless &wireless)
{
    exchange(QByteArrayLiteral("AT+CHECKDATA"), QStringLiteral("OK+CHECKDATA"), m_settings.timeInterval);
    // exchange's result is not used here: the parser decides from whatever the last try took,
    // which is an empty reply when nothing was accepted.
    const CheckData data = parseCheckData(m_reply);
    if (data.result == WifiRead_OK)
        applyCheckData(data, wireless);
    return data.result;
}

int WifiModuleExchange::Write_WifiConfig(const TWireless &wireless)
{
    const QByteArray command = buildSetData(wireless, wireless.FWireless_AP_DefaultPassword);
    if (command.isEmpty()) {
        qCWarning(lcWifi) << "settings not sent: a field holds a character the module cannot take";
        return WifiWrite_NotAccepted;
    }
    exchange(command, QStringLiteral("OK+SETDATA"), WriteWaitFactor * m_settings.timeInterval);
    return writeResult(m_reply.token, wireless.FWireless_AP_Secret);
}

int WifiModuleExchange::Read_WifiVersion(tag_KSMVersion &version, int year)
{
    exchange(QByteArrayLiteral("AT+GETVER"), QStringLiteral("OK+GETVER"), m_settings.timeInterval);
    return parseGetVer(m_reply, year, version);
}

bool WifiModuleExchange::Restart_Module()
{
    // True only when the last try's reply token is exactly "OK".
    return exchange(QByteArrayLiteral("AT+RST"), TokenOk, m_settings.timeInterval);
}

bool WifiModuleExchange::Restore_Module()
{
    return exchange(QByteArrayLiteral("AT+RESTORE"), TokenOk, m_settings.timeInterval);
}

void WifiModuleExchange::countDown(int from, const std::function<void(int)> &show)
{
    // A from below 1 shows nothing.
    for (int n = from; n >= 1; --n) {
        show(n);
        wait(m_settings.countdownStepMs, false);
    }
}

bool WifiModuleExchange::exchange(const QByteArray &command, const QString &expected, int waitMs)
{
    // Reset before the guard, so a refused exchange leaves an empty reply for the parsers;
    // m_exchanging also refuses a call made from inside a running exchange's wait.
    m_reply = ModuleReply();
    if (!isActive() || m_exchanging)
        return false;
    m_exchanging = true;
    const QByteArray name = commandName(command);
    bool answered = false;
    // Stops at the first try whose token matches; with no answer both tries run, 2 × 500 ms with
    // the defaults.
    for (int attempt = 1; attempt <= Tries && !answered; ++attempt) {
        // What came before this request answers none of it: a late reply to
        // an earlier one is dropped unread, and nothing of the previous try
        // is kept.
        while (m_socket->hasPendingDatagrams())
            m_socket->receiveDatagram();
        m_reply = ModuleReply();

        QNetworkDatagram datagram(command, m_settings.moduleAddress, m_settings.modulePort);
        // Set only when Open_UDPServer found the adapter.
        if (m_rule.interfaceIndex > 0)
            datagram.setInterfaceIndex(static_cast<uint>(m_rule.interfaceIndex));
        // A failed send is only logged; the try still waits its full time.
        if (m_socket->writeDatagram(datagram) < 0)
            qCDebug(lcWifi) << name << "not sent:" << m_socket->errorString();

        // An early reply does not shorten the wait; the reply is examined
        // when the try is over.
        wait(waitMs, true);
        // Takes any datagram still pending whose readyRead has not been handled.
        idpsrvr1UDPRead();
        answered = m_reply.token == expected;
        qCDebug(lcWifi) << name << "try" << attempt << (answered ? "answered" : "not answered");
    }
    m_exchanging = false;
    return answered;
}

void WifiModuleExchange::wait(int ms, bool userInput)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A negative wait becomes 0, so the loop ends at the timer's first turn; count-down waits
    // exclude user input.
    timer.start(std::max(0, ms));
    loop.exec(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void WifiModuleExchange::idpsrvr1UDPRead()
{
    while (m_socket->hasPendingDatagrams())
        takeDatagram(m_socket->receiveDatagram());
}

void WifiModuleExchange::takeDatagram(const QNetworkDatagram &datagram)
{
    // Invalid or foreign datagrams leave m_reply as it was; an accepted one replaces it whole, so
    // the last one accepted in a try wins.
    if (!datagram.isValid())
        return;
    if (!acceptModuleDatagram(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()),
                              static_cast<int>(datagram.interfaceIndex()), m_rule)) {
        qCDebug(lcWifi) << "datagram from" << datagram.senderAddress().toString() << datagram.senderPort()
                        << "is not the module's";
        return;
    }
    m_reply = parseModuleReply(datagram.data());
}
