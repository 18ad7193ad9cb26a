// The program's serial, UDP and TCP transports against the test device: a
// request goes out through the product's own code and its reply comes back
// through the same checks a command routine relies on.

#include "device/test_device.h"

#include "link/adapters.h"
#include "link/link_settings.h"
#include "link/net_transport.h"
#include "link/serial_transport.h"

#include <gtest/gtest.h>

using namespace testdevice;

namespace {

constexpr Word Device = 0xF101;
constexpr Byte CmdVersion = 0x82;

// Builds the adapter id of the first loopback interface found, or an empty string if there is
// none.
QString loopbackAdapterId()
{
    for (const auto &entry : SystemInterfaces()) {
        if (entry.loopback)
            return AdapterIdPrefix + entry.name;
    }
    return {};
}

class Transports : public ::testing::TestWithParam<DeviceLink>
{
protected:
    void SetUp() override
    {
        shared.LinkAbortRequest = false;
        ASSERT_TRUE(device.start()) << device.errorString();
        // Each transaction waits at most 300 ms for a reply.
        link.FnReadWaitTimeOut = 300;
        switch (GetParam()) {
        case DeviceLink::Serial:
            link.FKSM_Comm_Mode = Serial_connect;
            link.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
            link.FtagKSMPort.FnCloseWait = 0;
            link.FtagKSMPort.FnPollInterval = 5;
            ASSERT_TRUE(OpenSerialLink(link.FtagKSMPort));
            break;
        case DeviceLink::Udp:
            // UDP reaches the device in AP mode through the broadcast address and port; the TCP
            // case below uses STA mode with the network address and port.
            link.FKSM_Comm_Mode = Net_connect;
            link.FtagNetwork.FAdapterID = loopbackAdapterId();
            link.FtagNetwork.FNetwork_Mode = Net_connect_AP;
            link.FtagNetwork.FBroadcast_IP = QString::fromStdString(device.address());
            link.FtagNetwork.FBroadcast_Port = device.udpPort();
            link.FtagNetwork.FLocal_Port = 0;
            link.FtagNetwork.FnPollInterval = 5;
            ASSERT_TRUE(OpenNetLink(link.FtagNetwork));
            break;
        case DeviceLink::Tcp:
            link.FKSM_Comm_Mode = Net_connect;
            link.FtagNetwork.FAdapterID = loopbackAdapterId();
            link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
            link.FtagNetwork.FNetwork_IP = QString::fromStdString(device.address());
            link.FtagNetwork.FNetwork_Port = device.tcpPort();
            link.FtagNetwork.FnPollInterval = 5;
            ASSERT_TRUE(OpenNetLink(link.FtagNetwork));
            break;
        }
    }
    void TearDown() override
    {
        // Both transports are closed whichever one the parameter opened.
        CloseSerialLink(link.FtagKSMPort);
        CloseNetLink(link.FtagNetwork);
        shared.LinkAbortRequest = false;
    }

    // Sets the largest piece written at once on both transports, so a test need not know which one
    // runs.
    void setSendUnit(std::uint32_t unit)
    {
        link.FtagKSMPort.FnSendUnit = unit;
        link.FtagNetwork.FnSendUnit = unit;
    }

    // Builds a fresh 0x82 request from the computer to the device and sends it through the
    // transport of the current parameter; reRead is passed on, and the StaleThenRight case needs
    // it true to reach seOK.
    TSendResult transact(Byte seq, Byte &status, bool reRead = false, const TAnsiCharArray &payload = {})
    {
        request = TPhy1Packet();
        request.setDst_addr(Device);
        request.setSrc_addr(TestDevice::ComputerAddress);
        request.setSeq_Num(seq);
        request.setController_Class(8);
        request.setCommand(CmdVersion);
        const Word len = static_cast<Word>(payload.size());
        if (GetParam() == DeviceLink::Serial)
            return SerialTransact(link, request, payload, len, reRead, true, status, true, Device, reply);
        return NetTransact(link, request, payload, len, reRead, true, status, true, Device, reply);
    }

    TestDevice device;
    TLinkShared shared;
    TCommunication link{shared};
    TPhy1Packet request;
    TPhy1Packet reply;
};

} // namespace

TEST_P(Transports, VersionRequestGetsItsReply)
{
    Byte status = 0xFF;
    EXPECT_EQ(transact(1, status), seOK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reply.DataLen(), 13);
    EXPECT_EQ(reply.Src_addr(), Device);
    EXPECT_EQ(reply.Seq_Num(), 1);
    EXPECT_EQ(device.requestCount(CmdVersion), 1);
}

TEST_P(Transports, RequestInSmallPiecesAndReplyInPieces)
{
    // Requests go out eight bytes at a time and the reply comes in three pieces 20 ms apart; the
    // device must still see one request with all 30 payload bytes.
    setSendUnit(8);
    device.setFault(CmdVersion, {.kind = DeviceFault::Split, .pieces = 3, .delayMs = 20});
    Byte status = 0xFF;
    EXPECT_EQ(transact(2, status, false, TAnsiCharArray(30, 0x33)), seOK);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(device.requests()[0].payload.size(), 30u);
}

TEST_P(Transports, ReplyFaultsGiveTheirResults)
{
    const struct
    {
        DeviceFault::Kind kind;
        bool reRead;
        TSendResult expected;
    } cases[] = {
        {DeviceFault::Silence, false, SeNoAnswer},
        {DeviceFault::WrongSender, false, seSrcAddrError},
        {DeviceFault::WrongVersion, false, seVersionError},
        {DeviceFault::WrongCommand, false, seCommandGroupError},
        {DeviceFault::StaleThenRight, true, seOK},
    };
    // Each case sends the next sequence number, from 10 upward.
    Byte seq = 10;
    for (const auto &c : cases) {
        device.setFault(CmdVersion, {.kind = c.kind, .delayMs = 10});
        Byte status = 0xFF;
        EXPECT_EQ(transact(seq++, status, c.reRead), c.expected) << int(c.kind);
    }
    // With faults cleared the link still answers, so no case left it unusable.
    device.clearFaults();
    Byte status = 0xFF;
    EXPECT_EQ(transact(seq++, status), seOK);
}

// The name generator gives each instance a readable link name instead of an index.
INSTANTIATE_TEST_SUITE_P(Links, Transports,
                         ::testing::Values(DeviceLink::Serial, DeviceLink::Udp, DeviceLink::Tcp),
                         [](const auto &info) {
                             switch (info.param) {
                             case DeviceLink::Serial: return std::string("Serial");
                             case DeviceLink::Udp: return std::string("Udp");
                             default: return std::string("Tcp");
                             }
                         });
