// What comes back over the network, from any host on the segment: datagrams
// and stream bytes read as the reply to a command, the replies gathered by a
// search, and the answers to the network settings command (whose payload is
// built from address texts of the settings file).

#include "link/byte_transport.h"
#include "link/cmd_network.h"
#include "link/exchange.h"
#include "link/framing.h"
#include "scripted_link.h"

namespace {

// A line that hands out the rest of the input in pieces, one per read, and
// takes every write.
class FuzzLine : public ByteTransport
{
public:
    FuzzLine(FuzzInput &in, bool datagram) : m_in(in), m_datagram(datagram) {}
    bool isOpen() const override { return true; }
    bool writeBytes(const Byte *, std::size_t) override { return true; }
    ReadStatus readBytes(int, std::size_t maxLen, TAnsiCharArray &out) override
    {
        if (m_in.empty())
            return ReadStatus::Nothing;
        const TAnsiCharArray piece = m_in.bytes(std::min<std::size_t>(m_in.word() % 1200, maxLen));
        if (piece.empty())
            return ReadStatus::Nothing;
        out.insert(out.end(), piece.begin(), piece.end());
        return ReadStatus::Data;
    }
    bool isDatagram() const override { return m_datagram; }
    void close() override {}

private:
    FuzzInput &m_in;
    bool m_datagram;
};

QString textOf(FuzzInput &in)
{
    const TAnsiCharArray b = in.bytes(in.byte() % 40);
    return QString::fromLatin1(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const Byte routine = in.byte();
    const Byte flags = in.byte();
    FuzzCommand c;
    c.link.FKSM_Comm_Mode = Net_connect;
    switch (routine % 4) {
    case 0: {
        FuzzLine line(in, flags & 1);
        TPhy1Packet reply;
        Byte deviceStatus = 0;
        LineExchangeOptions options;
        options.pollMs = 0;
        (void)ExchangeOverLine(line, c.link, c.request, {0x82}, 1, flags & 2, false, deviceStatus, flags & 4, 0xF101,
                               reply, options);
        break;
    }
    case 1: {
        FuzzLine line(in, true);
        for (const tag_ReadInfo &info : ReceiveSearchReplies(c.link, line, false)) {
            TPhy1Packet reply;
            UnescapeFrame(info.pReadData, static_cast<int>(info.nReadLength), reply);
            tag_Net_SearchInfo found;
            (void)ParseSearchReply(reply, found);
        }
        break;
    }
    case 2: {
        TNetwork &net = c.link.FtagNetwork;
        net.FNetwork_IP = textOf(in);
        net.FNetwork_Subnet = textOf(in);
        net.FNetwork_Gateway = textOf(in);
        net.FNetwork_MACAddr = textOf(in);
        net.FNetwork_Port = in.word() | (std::uint32_t(in.word()) << 16);
        ScriptedLink scripted(in);
        (void)WriteNetworkConfig(c.link, c.request, 0xF101, flags & 1 ? NetConfigIp : NetConfigMac, NetConfigIpSubKind,
                                 TWindowHandle(), c.status, QStringLiteral("Set"));
        break;
    }
    default: {
        ScriptedLink scripted(in);
        tag_Net_SearchInfo found;
        (void)SearchNetworkDevice(c.link, c.request, TWindowHandle(), c.status, QStringLiteral("Search"),
                                  NetConfigSearch, found);
        break;
    }
    }
    return 0;
}
