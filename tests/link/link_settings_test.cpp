/*
 * Checks the initial values of a TCommunication and the Assign copies of it and of its serial,
 * network and wireless parts. A new link takes its reply wait from the session timing borrowed
 * into its TLinkShared. Assign copies settings but leaves behind the owned port and socket and
 * keeps the target's own shared state; TWireless also keeps the target's MAC fields. Assign
 * between different classes throws and leaves the target as it was.
 */
#include "link/link_settings.h"

#include "link/byte_transport.h"
#include "model/session.h"

#include <gtest/gtest.h>

namespace {

// An always-open transport that takes every write and never has data; it only fills the port and
// socket pointers so the copy test can see they are not carried over.
class NullLine : public ByteTransport
{
public:
    bool isOpen() const override { return true; }
    bool writeBytes(const Byte *, std::size_t) override { return true; }
    ReadStatus readBytes(int, std::size_t, TAnsiCharArray &) override { return ReadStatus::Nothing; }
    void close() override {}
};

} // namespace

TEST(LinkSettings, NewLinkHasItsDefaults)
{
    // The reply wait comes from the session's timing settings.
    TTimingSettings timing;
    timing.FrameWaitTimeout = 1234;
    TLinkShared linkShared;
    // 1234 is not a default, so a matching FnReadWaitTimeOut shows the link read it from this
    // timing when it was built.
    linkShared.SessionTiming = BorrowedTiming(timing);
    TCommunication link{linkShared};
    EXPECT_EQ(link.FSendType, SendType_KSM_Connecting);
    EXPECT_EQ(link.FKSM_Comm_Mode, Serial_connect);
    EXPECT_FALSE(link.FbOpen);
    EXPECT_FALSE(link.FbBusy);
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(link.FnReadWaitTimeOut, timing.FrameWaitTimeout.load());
    EXPECT_EQ(link.FPriority, ptNone);

    const TSerialPort &serial = link.FtagKSMPort;
    EXPECT_EQ(serial.FszComPort, "COM1");
    EXPECT_EQ(serial.FnComBaud, 115200u);
    EXPECT_EQ(serial.FnSendUnit, 512u);
    EXPECT_EQ(serial.FnUnitSleepValue, 0u);
    EXPECT_EQ(serial.FErrReSendTimes, 1u);
    EXPECT_FALSE(serial.FComPort);

    const TNetwork &net = link.FtagNetwork;
    EXPECT_TRUE(net.FAdapterID.isEmpty());
    EXPECT_EQ(net.FNetwork_Mode, Net_connect_AP);
    EXPECT_EQ(net.FNetwork_IP, "192.168.0.2");
    EXPECT_EQ(net.FNetwork_Subnet, "255.255.255.0");
    EXPECT_EQ(net.FNetwork_Gateway, "192.168.0.1");
    EXPECT_EQ(net.FNetwork_Port, 5008u);
    EXPECT_EQ(net.FBroadcast_IP, "255.255.255.255");
    EXPECT_EQ(net.FBroadcast_Port, 5008);
    EXPECT_EQ(net.FLocal_Port, 9998);
    EXPECT_EQ(net.FnConnectWait, 2000u);

    const TWireless &wifi = link.FtagWireless;
    EXPECT_EQ(wifi.FWireless_Mode, Net_connect_AP);
    EXPECT_EQ(wifi.FWireless_Config_Mode, 2);
    EXPECT_EQ(wifi.FWireless_AP_SSID, "KSM-WiFi-C1");
    EXPECT_EQ(wifi.FWireless_AP_Channel, 1);
    EXPECT_EQ(wifi.FWireless_AP_IP, "192.168.100.1");
    EXPECT_EQ(wifi.FWireless_AP_Port, 5008);
    EXPECT_EQ(wifi.FWireless_STA_IP, "192.168.0.100");
    EXPECT_EQ(wifi.FWireless_STA_Port, 5008);
    EXPECT_FALSE(wifi.FWireless_STA_StaIP);
}

TEST(LinkSettings, AssignedCopySharesNothing)
{
    TLinkShared sourceShared;
    TCommunication source{sourceShared};
    source.FKSM_Comm_Mode = Net_connect;
    source.FSendType = SendType_KSM_ReadParas;
    source.FnReadWaitTimeOut = 20;
    source.FPriority = ptLow;
    source.FtagKSMPort.FszComPort = QStringLiteral("/dev/ttyUSB0");
    source.FtagKSMPort.FComPort = std::make_unique<NullLine>();
    source.FtagNetwork.FNetwork_IP = QStringLiteral("10.0.0.7");
    source.FtagNetwork.FNetwork_Skt = std::make_unique<NullLine>();
    source.FtagWireless.FWireless_STA_SSID = QStringLiteral("site");


    TLinkShared copyShared;
    TCommunication copy{copyShared};
    // The copy starts on its own TLinkShared, so the check below can tell whether Assign kept it
    // or took the source's.
    copy.Assign(source);
    EXPECT_EQ(&copy.Shared(), &copyShared) << "a copy keeps the shared state it was made on";
    EXPECT_EQ(copy.FKSM_Comm_Mode, Net_connect);
    EXPECT_EQ(copy.FSendType, SendType_KSM_ReadParas);
    EXPECT_EQ(copy.FnReadWaitTimeOut, 20u);
    EXPECT_EQ(copy.FPriority, ptLow);
    EXPECT_EQ(copy.FtagKSMPort.FszComPort, "/dev/ttyUSB0");
    EXPECT_EQ(copy.FtagNetwork.FNetwork_IP, "10.0.0.7");
    EXPECT_EQ(copy.FtagWireless.FWireless_STA_SSID, "site");
    // The port and the socket stay with their owner.
    EXPECT_FALSE(copy.FtagKSMPort.FComPort);
    EXPECT_FALSE(copy.FtagNetwork.FNetwork_Skt);

    // Changing the copy leaves the source unchanged, so the two share no settings.
    copy.FtagNetwork.FNetwork_IP = QStringLiteral("10.0.0.8");
    EXPECT_EQ(source.FtagNetwork.FNetwork_IP, "10.0.0.7");
    source.FtagKSMPort.FnCloseWait = 0;
}

// The source has both MACs set, but the target keeps its own AP MAC and its empty STA MAC, while
// the passwords are copied.
TEST(LinkSettings, WirelessAssignKeepsTheTargetsMacFields)
{
    TWireless source;
    source.FWireless_AP_MAC = QStringLiteral("AA-AA-AA-AA-AA-AA");
    source.FWireless_STA_MAC = QStringLiteral("BB-BB-BB-BB-BB-BB");
    source.FWireless_AP_Password = QStringLiteral("secret");
    source.FWireless_AP_DefaultPassword = QStringLiteral("default-secret");
    TWireless target;
    target.FWireless_AP_MAC = QStringLiteral("01-02-03-04-05-06");
    target.Assign(source);
    EXPECT_EQ(target.FWireless_AP_MAC, "01-02-03-04-05-06");
    EXPECT_TRUE(target.FWireless_STA_MAC.isEmpty());
    EXPECT_EQ(target.FWireless_AP_Password, "secret");
    EXPECT_EQ(target.FWireless_AP_DefaultPassword, "default-secret");
}

// Every mismatched pair throws; the network IP set beforehand shows that the failed Assign changed
// nothing.
TEST(LinkSettings, AssignAcrossClassesIsRefusedAndChangesNothing)
{
    TNetwork net;
    TWireless wifi;
    TSerialPort serial;
    TLinkShared linkShared;
    TCommunication link{linkShared};
    net.FNetwork_IP = QStringLiteral("10.1.1.1");
    EXPECT_ANY_THROW(net.Assign(wifi));
    EXPECT_ANY_THROW(wifi.Assign(net));
    EXPECT_ANY_THROW(serial.Assign(link));
    EXPECT_ANY_THROW(link.Assign(serial));
    EXPECT_EQ(net.FNetwork_IP, "10.1.1.1");
}
