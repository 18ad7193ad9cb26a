/*
 * Opens the network line from the link settings and runs exchanges and device searches over it.
 * Ethernet in AP mode gets a UDP socket on a local port that sends to a destination, often the
 * broadcast address, through the adapter's interface. Any other Ethernet mode, and Wi-Fi in both
 * of its modes, gets a TCP connection from the adapter's address. `NetTransact` passes one
 * request/reply exchange to `ExchangeOverLine`, with the piece size, sleep and poll interval of
 * the medium. `SearchDevices` clears stale datagrams, sends once, gathers replies with
 * `CollectReplies` and hands them to `TakeSearchReplies`, which checks, parses and de-duplicates
 * them. The shared `LinkAbortRequest` flag can cut a send or a wait short.
 */
#include "link/net_transport.h"

#include "link/adapters.h"
#include "link/exchange.h"
#include "link/frame.h"
#include "link/framing.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/net_sockets.h"
#include "link/wait_ledger.h"
#include "model/ip_address.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#include <algorithm>

#include <memory>
#include <span>

namespace {

// The value `ParseSearchReply` demands in the second payload byte, after a leading zero.
constexpr Byte SearchReplyType = 3;
// A reply from a controller of any other class is not taken as a search answer.
constexpr Byte ProcessorClass = 8;
// The bar code is read only when the reply gives at least this many bytes for it, and only this
// many are kept.
constexpr int BarCodeChars = 16;

// The adapter's IPv4 address when it can carry a link: a dotted address
// other than 0.0.0.0.
QHostAddress adapterAddress(const QString &adapterId)
{
    const QString text = AdapterIPAddress(adapterId);
    // A null `QHostAddress` is how callers learn the adapter cannot carry the link; `openTcp` and
    // `OpenNetLink` both test `isNull`.
    if (!IsValidIPv4(text) || text == QStringLiteral("0.0.0.0"))
        return {};
    return QHostAddress(text);
}

QHostAddress peerAddress(const QString &text)
{
    if (!IsValidIPv4(text))
        return {};
    return QHostAddress(text);
}

// Opens a TCP link from the adapter to the peer. A connect wait that merely
// runs out keeps the link: the first send reports the failure.
std::unique_ptr<ByteTransport> openTcp(const QString &adapterId, const QString &peerIp, quint32 port,
                                       std::uint32_t connectWaitMs)
{
    const QHostAddress local = adapterAddress(adapterId);
    const QHostAddress peer = peerAddress(peerIp);
    // The range check must come before the cast to `quint16`: a port of 70000 would otherwise wrap
    // to 4464.
    if (local.isNull() || peer.isNull() || port == 0 || port > 0xFFFF)
        return nullptr;
    auto line = std::make_unique<TcpLineTransport>();
    // Only `Failed` drops the line. `Pending` keeps it, and `TcpLineTransport` then retries the
    // connect once on the first write.
    if (line->open(local, peer, static_cast<quint16>(port), static_cast<int>(connectWaitMs))
        == TcpLineTransport::OpenResult::Failed)
        return nullptr;
    return line;
}

ByteTransport *mediumSocket(TCommunication &link)
{
    // Every mode except Wi-Fi, serial included, yields the Ethernet socket, which is null until a
    // successful open.
    if (link.FKSM_Comm_Mode == WIFI_connect)
        return link.FtagWireless.FWireless_Skt.get();
    return link.FtagNetwork.FNetwork_Skt.get();
}

LineExchangeOptions mediumOptions(const TCommunication &link)
{
    LineExchangeOptions options;
    options.abortBetweenPieces = false;
    options.lineFailure = seSendError;
    if (link.FKSM_Comm_Mode == WIFI_connect) {
        options.sendUnit = link.FtagWireless.FnSendUnit;
        options.unitSleepMs = link.FtagWireless.FnUnitSleepValue;
        options.pollMs = link.FtagWireless.FnPollInterval;
    } else {
        options.sendUnit = link.FtagNetwork.FnSendUnit;
        options.unitSleepMs = link.FtagNetwork.FnUnitSleepValue;
        options.pollMs = link.FtagNetwork.FnPollInterval;
    }
    return options;
}

// `p` must point at four bytes, each printed in decimal.
QString dotted(const Byte *p)
{
    return QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

} // namespace

bool OpenNetLink(TNetwork &network)
{
    // The old socket is closed and then destroyed first, so a failed open below leaves
    // `FNetwork_Skt` null and not stale.
    CloseNetLink(network);
    network.FNetwork_Skt.reset();
    // AP mode uses UDP. The adapter's address is only checked here, since the socket binds to the
    // any-address.
    if (network.FNetwork_Mode == Net_connect_AP) {
        if (adapterAddress(network.FAdapterID).isNull())
            return false;
        const QHostAddress destination = peerAddress(network.FBroadcast_IP);
        const bool broadcast = network.FBroadcast_IP == QStringLiteral("255.255.255.255");
        if (destination.isNull() && !broadcast)
            return false;
        auto line = std::make_unique<UdpLineTransport>();
        // The adapter's interface index makes the broadcast leave through that adapter instead of
        // the one the routing table picks.
        if (!line->open(network.FLocal_Port, broadcast ? QHostAddress(QHostAddress::Broadcast) : destination,
                        network.FBroadcast_Port, AdapterInterfaceIndex(network.FAdapterID)))
            return false;
        network.FNetwork_Skt = std::move(line);
        return true;
    }
    network.FNetwork_Skt = openTcp(network.FAdapterID, network.FNetwork_IP, network.FNetwork_Port,
                                   network.FnConnectWait);
    return network.FNetwork_Skt != nullptr;
}

bool OpenWifiLink(TWireless &wireless)
{
    CloseWifiLink(wireless);
    wireless.FWireless_Skt.reset();
    const bool ap = wireless.FWireless_Mode == Net_connect_AP;
    // The AP and STA modes differ only in the address and port they connect to.
    wireless.FWireless_Skt = openTcp(wireless.FAdapterID, ap ? wireless.FWireless_AP_IP : wireless.FWireless_STA_IP,
                                     ap ? wireless.FWireless_AP_Port : wireless.FWireless_STA_Port,
                                     wireless.FnConnectWait);
    return wireless.FWireless_Skt != nullptr;
}

bool CloseNetLink(TNetwork &network)
{
    // The socket object is kept after close, so a later open must reset it; the result is always
    // true.
    if (network.FNetwork_Skt)
        network.FNetwork_Skt->close();
    return true;
}

bool CloseWifiLink(TWireless &wireless)
{
    if (wireless.FWireless_Skt)
        wireless.FWireless_Skt->close();
    return true;
}

int ReceiveNetFrame(ByteTransport &socket, std::uint32_t timeoutMs, std::uint32_t pollMs,
                    const std::atomic<bool> *abort, TAnsiCharArray &out)
{
    return ReceiveFrame(socket, timeoutMs, pollMs, abort, out);
}

TSendResult NetTransact(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData, Word nSendLen,
                        bool bReRead, bool bCanAbort, Byte &nStatus, bool bCheckSrc, std::uint32_t nExpectSrc,
                        TPhy1Packet &ReadPacket)
{
    // A raised abort flag ends the exchange before the socket is touched.
    if (bCanAbort && link.Shared().LinkAbortRequest)
        return seSendError;
    ByteTransport *socket = mediumSocket(link);
    // A TCP line still in the `Pending` state counts as open, so it reaches the exchange and its
    // first write retries the connect.
    if (!socket || !socket->isOpen())
        return seSendError;
    return ExchangeOverLine(*socket, link, request, SendData, nSendLen, bReRead, bCanAbort, nStatus, bCheckSrc,
                            nExpectSrc, ReadPacket, mediumOptions(link));
}

std::vector<tag_ReadInfo> CollectReplies(ByteTransport &socket, std::uint32_t timeoutMs, std::uint32_t pollMs,
                                         const std::atomic<bool> *abort, const QString &szIP)
{
    std::vector<tag_ReadInfo> replies;
    if (!socket.isDatagram()) {
        // A stream carries one reply frame, however it is cut into reads.
        tag_ReadInfo info;
        info.szIP = szIP;
        const int count = ReceiveFrame(socket, timeoutMs, pollMs, abort, info.pReadData);
        if (count > 0) {
            info.nReadLength = static_cast<std::uint32_t>(count);
            replies.push_back(std::move(info));
        } else if (!(abort && *abort)) {
            // Reached when nothing came or the line failed (count 0 or -1), but not when the abort
            // flag ended the wait.
            RecordSilence(timeoutMs);
        }
        return replies;
    }
    // Replies are taken until the time-out passes without one; the abort flag
    // is looked at every poll, and the whole wait is bounded.
    const int poll = static_cast<int>(std::max<std::uint32_t>(pollMs, 1));
    QDeadlineTimer silence(static_cast<qint64>(timeoutMs));
    // Example: `timeoutMs` 500 gives a silence window of 500 ms, restarted by each datagram, and a
    // fixed overall limit of 5000 ms.
    const QDeadlineTimer limit(static_cast<qint64>(timeoutMs) * SearchWaitLimitFactor);
    TAnsiCharArray datagram;
    while (replies.size() < MaxSearchReplies && !silence.hasExpired() && !limit.hasExpired()) {
        if (abort && *abort)
            break;
        datagram.clear();
        const qint64 left = std::min(silence.remainingTime(), limit.remainingTime());
        // Each read waits at most the smaller of the poll and the time left, so the abort flag is
        // seen at least once a poll. With a poll of 50 and 30 ms left, it waits 30.
        const auto status = socket.readBytes(static_cast<int>(std::min<qint64>(poll, std::max<qint64>(left, 0))),
                                             4096, datagram);
        if (status == ByteTransport::ReadStatus::Failed)
            break;
        if (status != ByteTransport::ReadStatus::Data)
            continue;
        // Any datagram restarts the silence window, even one dropped below for holding no frame.
        silence.setRemainingTime(static_cast<qint64>(timeoutMs));
        // Each datagram is one device's reply: from its last start byte to
        // the end byte that follows. A datagram without a frame is dropped.
        FrameAssembler assembler;
        // A fresh assembler for each datagram keeps a partial frame from one device from joining
        // bytes from another.
        assembler.feed(datagram);
        tag_ReadInfo info;
        info.szIP = szIP;
        const int count = assembler.deliver(info.pReadData);
        if (count <= 0)
            continue;
        info.nReadLength = static_cast<std::uint32_t>(count);
        replies.push_back(std::move(info));
    }
    // The list is complete only once a whole reply time-out has passed
    // without a reply: that wait is the search's own.
    if (silence.hasExpired() && !limit.hasExpired())
        RecordSilence(timeoutMs);
    return replies;
}

std::vector<tag_ReadInfo> ReceiveSearchReplies(TCommunication &link, ByteTransport &socket, bool interruptible)
{
    // A null flag makes `CollectReplies` wait out its full time regardless of any abort request.
    const std::atomic<bool> *abort = interruptible ? &link.Shared().LinkAbortRequest : nullptr;
    if (abort && *abort)
        return {};
    // The address stamped on the replies always comes from the Ethernet settings: the broadcast
    // address on a datagram socket, otherwise the fixed IP.
    const QString szIP = socket.isDatagram() ? link.FtagNetwork.FBroadcast_IP : link.FtagNetwork.FNetwork_IP;
    const std::uint32_t poll = link.FKSM_Comm_Mode == WIFI_connect ? link.FtagWireless.FnPollInterval
                                                                   : link.FtagNetwork.FnPollInterval;
    return CollectReplies(socket, link.FnReadWaitTimeOut, poll, abort, szIP);
}

bool ParseSearchReply(const TPhy1Packet &reply, tag_Net_SearchInfo &info)
{
    if (reply.Controller_Class() != ProcessorClass)
        return false;
    // Bounded by the bytes actually held, so a `DataLen` that claims more cannot lead to reading
    // past them.
    const std::size_t size = std::min<std::size_t>(reply.DataLen(), reply.Data().size());
    const Byte *p = reply.Data().data();
    if (size < 5 || p[0] != 0 || p[1] != SearchReplyType)
        return false;
    // Payload bytes 2 and 3 give the declared length, low byte first; byte 4 gives the bar-code
    // length n.
    const std::size_t declared = static_cast<std::size_t>(p[2]) | (static_cast<std::size_t>(p[3]) << 8);
    const std::size_t n = p[4];
    // Every field must lie inside what the reply says it holds, and that
    // inside what arrived: bar code, MAC, three addresses, port, one spare.
    const std::size_t needed = 26 + n;
    // Example: n = 16 needs 42 bytes, so the declared length must be at least 38 and the bytes
    // held at least the declared length plus 4.
    if (declared + 4 > size || needed > declared + 4)
        return false;

    tag_Net_SearchInfo parsed;
    parsed.ReadPHY1Header = &reply;
    // With n below 16 the bar code stays empty; with more, only the first 16 bytes are read, each
    // as a Latin-1 character.
    if (n >= BarCodeChars) {
        for (int i = 0; i < BarCodeChars; ++i)
            parsed.szRead_BarCode += QChar(p[5 + i]);
    }
    const Byte *mac = p + 5 + n;
    QStringList macParts;
    for (int i = 0; i < 6; ++i)
        macParts << QStringLiteral("%1").arg(mac[i], 2, 16, QLatin1Char('0')).toUpper();
    parsed.szRead_Network_Mac = macParts.join(QLatin1Char('-'));
    parsed.szRead_Network_IP = dotted(p + 11 + n);
    parsed.szRead_Network_Subnet = dotted(p + 15 + n);
    parsed.szRead_Network_Gateway = dotted(p + 19 + n);
    // The port is stored low byte first: 0x90 then 0x1F gives 0x1F90, which is 8080.
    parsed.nRead_Network_Port = static_cast<Word>(p[23 + n] | (p[24 + n] << 8));
    // `info` is written only here, so any rejection above leaves it as it was.
    info = parsed;
    return true;
}

bool SameSearchAnswer(const tag_ReadInfo &a, const tag_ReadInfo &b)
{
    // nReadLength counts one more than the bytes gathered; a length beyond
    // the bytes held is cut to them.
    auto bytes = [](const tag_ReadInfo &r) {
        // An `nReadLength` of 0 gives an empty span. A length of 20 with only 19 bytes held gives
        // 19.
        const std::size_t n = std::min<std::size_t>(r.nReadLength > 0 ? r.nReadLength - 1 : 0, r.pReadData.size());
        return std::span<const Byte>(r.pReadData.data(), n);
    };
    const auto x = bytes(a);
    const auto y = bytes(b);
    // The four-iterator form of `std::equal` also compares the lengths, so a reply that is a
    // prefix of another is a different answer.
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

TSendResult TakeSearchReplies(const TPhy1Packet &request, Byte nCommand, std::vector<tag_ReadInfo> &replies,
                              std::vector<tag_Net_SearchInfo> &devices)
{
    // The error of the last bad reply wins. When every reply lacks a frame, the result stays
    // `SeNoAnswer`.
    TSendResult lastError = SeNoAnswer;
    bool answered = false;
    std::vector<const tag_ReadInfo *> taken; // the answers listed, as gathered
    for (auto &info : replies) {
        // Every reply is stamped with the command, including those skipped below, because the
        // replies are taken by reference.
        info.nSendCmd = nCommand;
        TPhy1Packet reply;
        UnescapeFrame(info.pReadData, static_cast<int>(info.nReadLength), reply);
        if (reply.DataLen() == 0)
            continue; // no frame in it
        // Checked in this order: version, command, sequence number, then a zero first data byte.
        // Only the first mismatch is recorded.
        if (reply.Version() != request.Version()) {
            lastError = seVersionError;
        } else if (reply.Command() != request.Command()) {
            lastError = seCommandGroupError;
        } else if (reply.Seq_Num() != request.Seq_Num()) {
            lastError = seSequenceNumberError;
        } else if (reply.Data()[0] != 0) {
            lastError = seAnswerError;
        } else {
            tag_Net_SearchInfo found;
            if (ParseSearchReply(reply, found)) {
                answered = true;
                // The packet ends with this loop; nobody may keep pointing at it.
                found.ReadPHY1Header = nullptr;
                // `taken` holds pointers into `replies`, which stay valid because the vector is
                // not resized during the loop. At most `MaxSearchReplies` datagram replies make
                // this search quadratic but bounded.
                const bool known = std::any_of(taken.begin(), taken.end(), [&](const tag_ReadInfo *answer) {
                    return SameSearchAnswer(*answer, info);
                });
                if (!known) {
                    taken.push_back(&info);
                    devices.push_back(found);
                }
            } else {
                lastError = seKSMReadErr;
            }
        }
    }
    return answered ? seOK : lastError;
}

TSendResult SearchDevices(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData, Word nSendLen,
                          std::vector<tag_Net_SearchInfo> &results, bool bCanAbort, Byte nCommand)
{
    // The same abort and socket checks as `NetTransact`, both failing with `seSendError`.
    if (bCanAbort && link.Shared().LinkAbortRequest)
        return seSendError;
    ByteTransport *socket = mediumSocket(link);
    if (!socket || !socket->isOpen())
        return seSendError;

    // An empty wire form means the request could not be built, and nothing is sent.
    const TAnsiCharArray wire = BuildWireRequest(request, SendData, nSendLen);
    if (wire.empty())
        return seSendError;
    const LineExchangeOptions options = mediumOptions(link);
    // Answers to the broadcast before it (every device answers a version
    // read) would count against the replies a search takes and end it early.
    socket->discardPending();
    // With any sender allowed, the UDP socket takes replies from every device instead of locking
    // onto the first.
    socket->beginExchange(true);
    // A null abort pointer lets the search request be written whole even while an abort is being
    // requested.
    if (WriteInPieces(*socket, wire, options.sendUnit, options.unitSleepMs, nullptr) != PieceWriteResult::Written)
        return seSendError;
    // The exchange is recorded once the write succeeds, before the Wi-Fi check, so a Wi-Fi search
    // counts as one too.
    RecordExchange();
    // The Wi-Fi module does not relay a search: nothing is collected there.
    if (link.FKSM_Comm_Mode == WIFI_connect)
        return seSendError;

    std::vector<tag_ReadInfo> replies = ReceiveSearchReplies(link, *socket, bCanAbort);
    return TakeSearchReplies(request, nCommand, replies, results);
}
