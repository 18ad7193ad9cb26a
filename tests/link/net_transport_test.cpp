/*
 * Drives the network link against fake devices on loopback: NetTransact over UDP in direct mode
 * and over TCP in fixed-IP and WiFi mode, SearchDevices collecting several replies, failed opens
 * and a connect that runs out of time, plus the adapter helpers and the dropping of queued
 * datagrams on UdpLineTransport. Each exchange builds a TCommunication on its own TLinkShared,
 * aims it at the peer, opens it with OpenNetLink or OpenWifiLink, and closes it. Reply payloads
 * put the status byte first, and NetTransact hands that byte back in status.
 */
#include "link/net_transport.h"

#include "net_peers.h"
#include "search_reply.h"

#include "link/adapters.h"
#include "link/link_settings.h"
#include "link/net_sockets.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

// The address requests go to and replies come from.
constexpr Word Device = 0xF100;

// Gives the id of the first loopback interface, the prefix followed by its name, or an empty
// string when there is none.
QString loopbackAdapterId()
{
    for (const auto &entry : SystemInterfaces()) {
        if (entry.loopback)
            return AdapterIdPrefix + entry.name;
    }
    return {};
}

// An Ethernet link in direct mode aimed at a device on loopback.
void pointDirectAt(TCommunication &link, quint16 devicePort)
{
    link.Shared().LinkAbortRequest = false;
    link.FKSM_Comm_Mode = Net_connect;
    link.FnReadWaitTimeOut = 300;
    TNetwork &net = link.FtagNetwork;
    net.FAdapterID = loopbackAdapterId();
    net.FNetwork_Mode = Net_connect_AP;
    net.FBroadcast_IP = QStringLiteral("127.0.0.1");
    net.FBroadcast_Port = devicePort;
    net.FLocal_Port = 0;
    net.FnPollInterval = 5;
}



TAnsiCharArray searchWire(const TPhy1Packet &request, const SearchReplySpec &spec)
{
    return replyWire(request, searchReplyPayload(spec), Device);
}

} // namespace

TEST(NetLink, DirectLinkCarriesARequestOverTwoDatagramsAndHearsOnlyTheDevice)
{
    // Socket 1 is a stranger that answers first with a reply of its own.
    UdpPeers peers(2, [](const TPhy1Packet &request) {
        // Both replies carry the right addresses and sequence; they differ only in the port they
        // come from, so the reply the link accepts shows it listens to the port it sent to.
        return std::vector<std::pair<int, TAnsiCharArray>>{
            {1, replyWire(request, {0x00, 0x66}, Device)},
            {0, replyWire(request, {0x00, 0x42}, Device)},
        };
    });
    TLinkShared shared;
    TCommunication link{shared};
    pointDirectAt(link, peers.port());
    // A send unit of 16 splits the frame into two datagrams, which the peer has to put back
    // together.
    link.FtagNetwork.FnSendUnit = 16;
    ASSERT_TRUE(OpenNetLink(link.FtagNetwork));

    const TAnsiCharArray payload(10, 0x21);
    TPhy1Packet request = makeRequest(Device, 4, 0x82);
    TPhy1Packet reply;
    Byte status = 0xFF;
    EXPECT_EQ(NetTransact(link, request, payload, 10, false, true, status, true, Device, reply), seOK);
    EXPECT_EQ(peers.datagrams(), 2); // 25 bytes on the wire in pieces of 16
    EXPECT_EQ(status, 0);
    // The two data bytes are the status byte and 0x42 from the device's own socket, not 0x66 from
    // the stranger.
    ASSERT_EQ(reply.DataLen(), 2);
    EXPECT_EQ(reply.Data()[1], 0x42);
    CloseNetLink(link.FtagNetwork);
}

TEST(NetLink, SearchKeepsGoodRepliesInArrivalOrderAndSkipsBadOnes)
{
    SearchReplySpec first;
    first.ip[3] = 51;
    SearchReplySpec shortLength;
    shortLength.lengthField = 20;
    SearchReplySpec second;
    second.mac[5] = 0x3D;
    second.ip[3] = 52;
    second.barCode = "short";
    // The reply with a length field of 20 is dropped while the two good ones are kept in the order
    // they arrived; the bar code "short" of the second is read back as empty, while the first
    // keeps the default one.
    UdpPeers peers(3, [&](const TPhy1Packet &request) {
        return std::vector<std::pair<int, TAnsiCharArray>>{
            {0, searchWire(request, first)},
            {1, searchWire(request, shortLength)},
            {2, searchWire(request, second)},
        };
    });
    TLinkShared shared;
    TCommunication link{shared};
    pointDirectAt(link, peers.port());
    link.FnReadWaitTimeOut = 150;
    ASSERT_TRUE(OpenNetLink(link.FtagNetwork));

    TPhy1Packet request = makeRequest(Device, 11, 0xA4);
    std::vector<tag_Net_SearchInfo> found;
    EXPECT_EQ(SearchDevices(link, request, {0x03}, 1, found, true, 0xA4), seOK);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].szRead_Network_IP, "192.168.0.51");
    EXPECT_EQ(found[0].szRead_BarCode, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(found[1].szRead_Network_IP, "192.168.0.52");
    EXPECT_TRUE(found[1].szRead_BarCode.isEmpty());
    EXPECT_EQ(found[0].ReadPHY1Header, nullptr);
}

TEST(NetLink, SearchWithoutAGoodReplyGivesTheLastError)
{
    SearchReplySpec badStatus;
    badStatus.status = 1;
    SearchReplySpec shortLength;
    shortLength.lengthField = 20;
    // Without a good reply the result is the error of the last bad reply: an unreadable reply
    // after a bad status gives seKSMReadErr, the other order gives seAnswerError, and no reply at
    // all gives SeNoAnswer.
    const struct
    {
        const char *name;
        std::vector<SearchReplySpec> replies;
        TSendResult expected;
    } cases[] = {
        {"nobody", {}, SeNoAnswer},
        {"error status", {badStatus}, seAnswerError},
        {"unreadable, then error status", {shortLength, badStatus}, seAnswerError},
        {"error status, then unreadable", {badStatus, shortLength}, seKSMReadErr},
    };
    for (const auto &c : cases) {
        // A new peer and link for each case, so replies from one case never reach the next.
        UdpPeers peers(1, [&](const TPhy1Packet &request) {
            std::vector<std::pair<int, TAnsiCharArray>> out;
            for (const auto &spec : c.replies)
                out.emplace_back(0, searchWire(request, spec));
            return out;
        });
        TLinkShared shared;
        TCommunication link{shared};
        pointDirectAt(link, peers.port());
        link.FnReadWaitTimeOut = 100;
        ASSERT_TRUE(OpenNetLink(link.FtagNetwork));
        TPhy1Packet request = makeRequest(Device, 12, 0xA4);
        std::vector<tag_Net_SearchInfo> found;
        EXPECT_EQ(SearchDevices(link, request, {0x03}, 1, found, true, 0xA4), c.expected) << c.name;
        EXPECT_TRUE(found.empty()) << c.name;
    }
}

TEST(NetLink, FixedIpAndWifiLinksCarryAnExchangeOverTcp)
{
    TcpPeer peer([](const TPhy1Packet &request) { return replyWire(request, {0x00, 0x42}, Device); });

    TLinkShared shared;
    TCommunication link{shared};
    shared.LinkAbortRequest = false;
    link.FnReadWaitTimeOut = 500;
    link.FKSM_Comm_Mode = Net_connect;
    link.FtagNetwork.FAdapterID = loopbackAdapterId();
    // STA mode opens a TCP connection to FNetwork_IP and FNetwork_Port instead of sending
    // datagrams.
    link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    link.FtagNetwork.FNetwork_IP = QStringLiteral("127.0.0.1");
    link.FtagNetwork.FNetwork_Port = peer.port();
    ASSERT_TRUE(OpenNetLink(link.FtagNetwork));
    TPhy1Packet request = makeRequest(Device, 21, 0x82);
    TPhy1Packet reply;
    Byte status = 0xFF;
    EXPECT_EQ(NetTransact(link, request, {}, 0, false, true, status, true, Device, reply), seOK);
    EXPECT_EQ(status, 0);
    CloseNetLink(link.FtagNetwork);
    // Once the link is closed, the same exchange fails at sending.
    EXPECT_EQ(NetTransact(link, request, {}, 0, false, true, status, true, Device, reply), seSendError);

    link.FKSM_Comm_Mode = WIFI_connect;
    TWireless &wifi = link.FtagWireless;
    wifi.FAdapterID = loopbackAdapterId();
    wifi.FWireless_Mode = Net_connect_STA;
    wifi.FWireless_STA_IP = QStringLiteral("127.0.0.1");
    wifi.FWireless_STA_Port = peer.port();
    ASSERT_TRUE(OpenWifiLink(wifi));
    request.setSeq_Num(22);
    EXPECT_EQ(NetTransact(link, request, {}, 0, false, true, status, true, Device, reply), seOK);
    // The module does not relay a search.
    std::vector<tag_Net_SearchInfo> found;
    EXPECT_EQ(SearchDevices(link, request, {0x03}, 1, found, true, 0xA4), seSendError);
    CloseWifiLink(wifi);
}

TEST(NetLink, TcpConnectionSendsEachPieceAtOnce)
{
    // A frame leaves in pieces of one send unit; none of them may wait for
    // the device's delayed acknowledgement.
    TcpPeer peer([](const TPhy1Packet &request) { return replyWire(request, {0x00}, Device); });
    TcpLineTransport tcp;
    // lowDelay is false before a connection exists and after it is closed, and true only while
    // connected.
    EXPECT_FALSE(tcp.lowDelay());
    ASSERT_EQ(tcp.open(QHostAddress(), QHostAddress::LocalHost, peer.port(), 1000),
              TcpLineTransport::OpenResult::Connected);
    EXPECT_TRUE(tcp.lowDelay());
    tcp.close();
    EXPECT_FALSE(tcp.lowDelay());
}

TEST(NetLink, OpenFailsWithoutAUsableAdapterOrPeer)
{
    quint16 closedPort = 0;
    const int fd = loopbackSocket(SOCK_STREAM, &closedPort);
    ::close(fd); // nothing listens there now

    TNetwork net;
    // The default mode is direct, and an adapter id that matches no interface makes the open fail
    // before anything is sent.
    net.FLocal_Port = 0;
    net.FBroadcast_IP = QStringLiteral("127.0.0.1");
    net.FAdapterID = AdapterIdPrefix + QStringLiteral("no-such-adapter");
    EXPECT_FALSE(OpenNetLink(net));

    net.FAdapterID = loopbackAdapterId();
    net.FNetwork_Mode = Net_connect_STA;
    net.FNetwork_IP = QStringLiteral("127.0.0.1");
    net.FNetwork_Port = closedPort;
    EXPECT_FALSE(OpenNetLink(net)); // refused
    // An address with an octet over 255 does not parse, so this open fails too.
    net.FNetwork_IP = QStringLiteral("127.0.0.300");
    EXPECT_FALSE(OpenNetLink(net));
}

TEST(NetLink, ConnectWaitThatRunsOutKeepsTheLinkAndTheExchangeFails)
{
    // A listener that never accepts, its queue already full: further
    // connection attempts hang unanswered.
    quint16 port = 0;
    const int listener = loopbackSocket(SOCK_STREAM, &port);
    // With a backlog of 0 and nobody accepting, the three non-blocking connects fill the queue, so
    // the link's own connect gets no answer.
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> fillers;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    for (int i = 0; i < 3; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        fillers.push_back(fd);
    }

    TLinkShared shared;
    TCommunication link{shared};
    shared.LinkAbortRequest = false;
    link.FnReadWaitTimeOut = 50;
    link.FKSM_Comm_Mode = Net_connect;
    TNetwork &net = link.FtagNetwork;
    net.FAdapterID = loopbackAdapterId();
    net.FNetwork_Mode = Net_connect_STA;
    net.FNetwork_IP = QStringLiteral("127.0.0.1");
    net.FNetwork_Port = port;
    net.FnConnectWait = 100;
    // The open succeeds even though the connect has not finished within FnConnectWait; the link is
    // kept and only the exchange fails.
    EXPECT_TRUE(OpenNetLink(net));
    TPhy1Packet request = makeRequest(Device, 30, 0x82);
    TPhy1Packet reply;
    Byte status = 0;
    const TSendResult result = NetTransact(link, request, {}, 0, false, true, status, true, Device, reply);
    // Either failure is accepted, a send error or no answer.
    EXPECT_TRUE(result == seSendError || result == SeNoAnswer) << int(result);
    CloseNetLink(net);
    for (int fd : fillers)
        ::close(fd);
    ::close(listener);
}

TEST(Adapters, SplitIntoWiredAndWireless)
{
    const std::vector<NetInterfaceEntry> interfaces = {
        {"lo", "lo", "127.0.0.1", 1, true, false},
        {"eth0", "eth0", "192.168.0.10", 2, false, false},
        {"wlan0", "wlan0", "", 3, false, true},
        {"usb0", "Intel 802.11ac adapter", "", 4, false, false},
        {"eth1", "", "10.0.0.2", 5, false, false, 8, true},
        {"wl1", "Wireless LAN", "", 6, false, false},
        {"ifb0", "ifb0", "0.0.0.0", 7, false, false},
    };
    // Loopback appears in neither list. wlan0 is marked wireless, and usb0 and wl1 go to the
    // wireless list by their descriptions although their flag is false; eth1 has no description
    // and takes its name.
    const Ttag_adapterInfos wired = SplitAdapters(interfaces, false);
    const Ttag_adapterInfos wireless = SplitAdapters(interfaces, true);
    // The state a first choice goes by comes along: up, and an address that
    // is one.
    const Ttag_adapterInfos expectedWired = {
        {AdapterIdPrefix + "eth0", "eth0", false, true},
        {AdapterIdPrefix + "eth1", "eth1", true, true},
        {AdapterIdPrefix + "ifb0", "ifb0", false, false},
    };
    const Ttag_adapterInfos expectedWireless = {
        {AdapterIdPrefix + "wlan0", "wlan0"},
        {AdapterIdPrefix + "usb0", "Intel 802.11ac adapter"},
        {AdapterIdPrefix + "wl1", "Wireless LAN"},
    };
    EXPECT_EQ(wired, expectedWired);
    EXPECT_EQ(wireless, expectedWireless);
    EXPECT_EQ(AdapterIPAddress(interfaces, AdapterIdPrefix + "eth1"), "10.0.0.2");
    EXPECT_EQ(AdapterIPAddress(interfaces, AdapterIdPrefix + "lo"), "127.0.0.1");
    // Lookups need the full id with the prefix; a bare name finds nothing.
    EXPECT_TRUE(AdapterIPAddress(interfaces, "eth1").isEmpty());
    // An adapter without an address is told from one that is gone.
    EXPECT_EQ(AdapterIPAddress(interfaces, AdapterIdPrefix + "wlan0"), "0.0.0.0");
    NetInterfaceEntry found;
    EXPECT_TRUE(FindAdapterEntry(interfaces, AdapterIdPrefix + "eth0", found));
    EXPECT_EQ(found.index, 2);
    EXPECT_FALSE(FindAdapterEntry(interfaces, AdapterIdPrefix + "eth9", found));
    // GetAdapterList gives six of the seven entries, led by the one with index 1.
    EXPECT_EQ(GetAdapterList(interfaces).size(), 6u);
    EXPECT_EQ(GetAdapterList(interfaces).front().Index, 1);
}

// Every device answers a broadcast version read; the answers the exchange did
// not take are dropped before a search goes out, so they never count against
// the replies the search collects.
TEST(NetLink, AnswersQueuedBeforeASearchAreDropped)
{
    UdpLineTransport line;
    // The line is opened on a local port chosen by the system, so the stray datagrams below can be
    // sent to localPort().
    ASSERT_TRUE(line.open(0, QHostAddress(QStringLiteral("127.0.0.1")), 9, 0));
    QUdpSocket stale;
    for (int i = 0; i < 3; ++i)
        stale.writeDatagram(QByteArray(8, char(i)), QHostAddress(QStringLiteral("127.0.0.1")), line.localPort());
    stale.waitForBytesWritten(1000);
    line.beginExchange(true);
    TAnsiCharArray first;
    ASSERT_EQ(line.readBytes(1000, 4096, first), ByteTransport::ReadStatus::Data); // they have arrived

    // Once the first read has shown the datagrams arrived, discardPending drops whatever is still
    // queued, and the next short read finds nothing.
    line.discardPending();
    TAnsiCharArray rest;
    EXPECT_EQ(line.readBytes(20, 4096, rest), ByteTransport::ReadStatus::Nothing);
}
