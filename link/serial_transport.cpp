/*
 * Lists, probes and picks serial ports, and opens, closes and drives the port of the link
 * settings. Probing opens each listed port through SerialPortTransport and excludes those that
 * fail to open or that echo. OpenSerialLink resolves the saved name, first as a saved terminal
 * path and only then through the system list. It reuses or creates the settings' transport and
 * copies its open outcome into them, and SerialTransact hands one exchange to ExchangeOverLine.
 */
#include "link/serial_transport.h"

#include "link/exchange.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/serial_holders.h"
#include "link/serial_port.h"
#include "link/wait_ledger.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <sys/stat.h>

#include <algorithm>

// Any rate outside the four cases falls back: 19200 opens at 115200, as does 0.
qint32 EffectiveBaudRate(std::uint32_t nComBaud)
{
    switch (nComBaud) {
    case 9600:
    case 57600:
    case 115200:
    case 230400:
        return static_cast<qint32>(nComBaud);
    default:
        return 115200;
    }
}

void EnumSerialPorts(QStringList &list)
{
    QStringList found;
    for (const auto &info : QSerialPortInfo::availablePorts())
        found << info.systemLocation();
    // The list passed in is replaced, not appended to.
    found.removeDuplicates();
    found.sort();
    list = found;
}

QString ProbeSerialPorts(const QStringList &ports, int replyWaitMs)
{
    QString excluded;
    for (const auto &name : ports) {
        SerialPortTransport port;
        if (!port.open(name, SerialProbeBaud)) {
            excluded += name + QLatin1Char(';');
            continue;
        }
        TAnsiCharArray answer;
        if (port.writeBytes(SerialProbeBytes.data(), SerialProbeBytes.size())) {
            // Gather what comes back within the wait; an echo is the probe
            // bytes exactly.
            QDeadlineTimer deadline(replyWaitMs);
            // Reads append until answer is as long as the probe or the deadline passes. The wait
            // is clamped at 0, and any status but Data ends the gathering.
            while (answer.size() < SerialProbeBytes.size() && !deadline.hasExpired()) {
                const auto status = port.readBytes(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)),
                                                   4096, answer);
                if (status != ByteTransport::ReadStatus::Data)
                    break;
            }
        }
        // Only an exact echo excludes: 01 02 FE FF does, while nothing, fewer, other or extra
        // bytes leave the port listed.
        if (answer == SerialProbeBytes)
            excluded += name + QLatin1Char(';');
        port.close();
    }
    return excluded;
}

void ListSerialPorts(QStringList &list)
{
    QStringList ports;
    EnumSerialPorts(ports);
    // Names come back from the ';'-joined string and match without regard to case; the system
    // order is kept.
    const QStringList excluded = ProbeSerialPorts(ports).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList usable;
    for (const auto &name : ports) {
        if (!excluded.contains(name, Qt::CaseInsensitive))
            usable << name;
    }
    list = usable;
}

QStringList ListSerialPorts()
{
    QStringList list;
    ListSerialPorts(list);
    return list;
}

QString PreferredSerialPort(const QStringList &ports)
{
    for (const auto &name : ports) {
        const QString base = QFileInfo(name).fileName();
        // Worked case: /dev/ttyS0 then /dev/ttyUSB0 gives /dev/ttyUSB0, while /dev/ttyS0 and
        // /dev/ttyS1 alone give /dev/ttyS0.
        if (!base.startsWith(QStringLiteral("ttyS")))
            return name;
    }
    return ports.isEmpty() ? QString() : ports.first();
}

SerialPathIs JudgeSerialPortPath(const QString &path)
{
    const QString wanted = path.trimmed();
    if (!wanted.startsWith(QLatin1Char('/')))
        return SerialPathIs::Nothing;
    struct stat st {};
    // stat follows links, so a link to an unplugged adapter counts as nothing.
    if (::stat(QFile::encodeName(wanted).constData(), &st) != 0)
        return SerialPathIs::Nothing;
    return S_ISCHR(st.st_mode) && IsTerminalDevice(st.st_rdev) ? SerialPathIs::Terminal : SerialPathIs::NoSerialPort;
}

QString ResolveSerialPortPath(const QString &name, const QStringList &listed)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    for (const auto &path : listed) {
        // Worked case: "ttyusb0" matches /dev/ttyUSB0 by its file name, and the first listed match
        // wins.
        if (path.compare(wanted, Qt::CaseInsensitive) == 0
            || QFileInfo(path).fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return path;
    }
    // Pseudo-terminals, links to them and ports the system does not list:
    // opened by the path saved when it leads to a terminal device. Any other
    // device is never opened: opening one may already set it going.
    return JudgeSerialPortPath(wanted) == SerialPathIs::Terminal ? wanted : QString();
}

bool OpenSerialLink(TSerialPort &port)
{
    // Cleared first, so a failure that sets none of them leaves nothing from an earlier open.
    port.FPortHolder.reset();
    port.FPortDenied.reset();
    port.FPortNotSerial = false;
    // A port kept by its device path resolves to that path whatever the
    // system lists; listing the ports (a scan of every terminal device)
    // costs more than a whole job on a fast line, so only a name that is no
    // such path is looked up in the list.
    QString path = ResolveSerialPortPath(port.FszComPort, {});
    if (path.isEmpty()) {
        QStringList listed;
        EnumSerialPorts(listed);
        path = ResolveSerialPortPath(port.FszComPort, listed);
    }
    if (path.isEmpty()) {
        // Judged again only to tell a path to something non-serial apart from an absent one.
        port.FPortNotSerial = JudgeSerialPortPath(port.FszComPort) == SerialPathIs::NoSerialPort;
        return false;
    }

    // Reused only when it is a SerialPortTransport; any other transport is replaced.
    auto *line = dynamic_cast<SerialPortTransport *>(port.FComPort.get());
    if (!line) {
        port.FComPort = std::make_unique<SerialPortTransport>();
        line = static_cast<SerialPortTransport *>(port.FComPort.get());
    }
    if (!line->open(path, EffectiveBaudRate(port.FnComBaud))) {
        // The outcome is copied out first; closing then drops whatever the failed attempt left
        // held.
        port.FPortHolder = line->holder();
        port.FPortDenied = line->denied();
        port.FPortNotSerial = line->notSerialPort();
        line->close();
        return false;
    }
    return true;
}

bool CloseSerialLink(TSerialPort &port)
{
    if (port.FComPort) {
        port.FComPort->close();
        // The close wait is slept in full, with no stop; the result is always true.
        LinkPause(port.FnCloseWait);
    }
    return true;
}

int ReceiveSerialFrame(ByteTransport &port, std::uint32_t timeoutMs, std::uint32_t pollMs,
                       const std::atomic<bool> *abort, TAnsiCharArray &out)
{
    return ReceiveFrame(port, timeoutMs, pollMs, abort, out);
}

TSendResult SerialTransact(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData,
                           Word nSendLen, bool bReRead, bool bCanAbort, Byte &nStatus, bool bCheckSrc,
                           std::uint32_t nExpectSrc, TPhy1Packet &ReadPacket)
{
    // A raised abort ends the exchange before sending; a missing or closed port gives
    // seNoneSerialProt.
    if (bCanAbort && link.Shared().LinkAbortRequest)
        return seSendError;
    TSerialPort &settings = link.FtagKSMPort;
    if (!settings.FComPort || !settings.FComPort->isOpen())
        return seNoneSerialProt;

    LineExchangeOptions options;
    options.abortBetweenPieces = true;
    // The settings' pacing passes through unchanged, and seOpenCommError is the verdict given for
    // a failing line.
    options.lineFailure = seOpenCommError;
    options.sendUnit = settings.FnSendUnit;
    options.unitSleepMs = settings.FnUnitSleepValue;
    options.pollMs = settings.FnPollInterval;
    return ExchangeOverLine(*settings.FComPort, link, request, SendData, nSendLen, bReRead, bCanAbort, nStatus,
                            bCheckSrc, nExpectSrc, ReadPacket, options);
}
