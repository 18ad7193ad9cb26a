#pragma once

// The link of the program: which medium is used, the settings of each medium
// and the state of the running job; the state the worker thread and the link
// arbitration share across every link object is reached through Shared().
//
// Fields are public and keep their declared names: the settings file, the
// connection dialogs and the worker read and write them directly.

#include "link/link_shared.h"
#include "link/serial_lock.h"
#include "model/persistent.h"
#include "model/saved_link_settings.h"
#include "model/types.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class ByteTransport;

// Serial line settings; owns the port object once the link has been opened.
class TSerialPort : public TPersistent
{
public:
    TSerialPort();
    ~TSerialPort() override;
    TSerialPort(const TSerialPort &) = delete;
    TSerialPort &operator=(const TSerialPort &) = delete;

    void Assign(const TPersistent &Source) override;
    const char *ClassName() const override { return "TSerialPort"; }

    // Made on the first open and kept until this object goes; closing only
    // closes it. Tests may put a stand-in here.
    std::unique_ptr<ByteTransport> FComPort;
    QString FszComPort = QStringLiteral("COM1");
    std::uint32_t FnComBaud = 115200;
    std::uint32_t FPackageDataLength = 512;
    std::uint32_t FPackageSleep = 0;
    std::uint32_t FnSendUnit = 512;
    std::uint32_t FnUnitSleepValue = 0;
    std::uint32_t FErrReSendTimes = 1;

    // Timing of the transport, kept here so that tests can shorten it.
    std::uint32_t FnCloseWait = 400;  // settle time after closing the port, ms
    std::uint32_t FnPollInterval = 10; // reception poll, ms

    // The other program that held the port when the link last failed to
    // open, for the operator's message; nothing after any other outcome.
    std::optional<SerialPortHolder> FPortHolder;
    // Why the system refused this user the port when the link last failed
    // to open; nothing after any other outcome.
    std::optional<SerialPortDenial> FPortDenied;
    // Whether the saved port led to something that is no serial port (a
    // file, a folder, a device of another kind) when the link last failed to
    // open; false after any other outcome.
    bool FPortNotSerial = false;
};

// Ethernet settings; owns the socket while the link is open. Adapter ids
// carry AdapterIdPrefix (model/saved_link_settings.h).
class TNetwork : public TPersistent
{
public:
    TNetwork();
    ~TNetwork() override;
    TNetwork(const TNetwork &) = delete;
    TNetwork &operator=(const TNetwork &) = delete;

    void Assign(const TPersistent &Source) override;
    const char *ClassName() const override { return "TNetwork"; }

    std::unique_ptr<ByteTransport> FNetwork_Skt;
    QString FAdapterID;
    Net_Mode FNetwork_Mode = Net_connect_AP;
    QString FNetwork_IP = QStringLiteral("192.168.0.2");
    QString FNetwork_Subnet = QStringLiteral("255.255.255.0");
    QString FNetwork_Gateway = QStringLiteral("192.168.0.1");
    std::uint32_t FNetwork_Port = 5008;
    QString FNetwork_MACAddr;
    std::uint32_t FnPackageDataLength = 512;
    std::uint32_t FnPackageSleep = 0;
    std::uint32_t FnSendUnit = 512;
    std::uint32_t FnUnitSleepValue = 0;
    std::uint32_t FnErrReSendTimes = 1;

    // Where the direct link sends and listens. The product uses the values
    // below; tests point them at a device on loopback.
    QString FBroadcast_IP = QStringLiteral("255.255.255.255");
    std::uint16_t FBroadcast_Port = 5008;
    std::uint16_t FLocal_Port = 9998;
    std::uint32_t FnConnectWait = 2000; // TCP connect wait, ms
    std::uint32_t FnPollInterval = 10;  // reception poll, ms
};

// Settings of the Wi-Fi module link; owns the socket while the link is open.
class TWireless : public TPersistent
{
public:
    TWireless();
    ~TWireless() override;
    TWireless(const TWireless &) = delete;
    TWireless &operator=(const TWireless &) = delete;

    void Assign(const TPersistent &Source) override;
    const char *ClassName() const override { return "TWireless"; }

    std::unique_ptr<ByteTransport> FWireless_Skt;
    QString FAdapterID;
    Net_Mode FWireless_Mode = Net_connect_AP;
    Byte FWireless_Config_Mode = 2; // 1 STA, 2 AP, 3 AP and STA
    QString FWireless_AP_SSID = QStringLiteral("KSM-WiFi-C1");
    Word FWireless_AP_Secret = 0;
    QString FWireless_AP_Password;
    // Sent to the Wi-Fi module in place of an empty access-point password.
    QString FWireless_AP_DefaultPassword = QStringLiteral("12345678");
    Word FWireless_AP_Channel = 1;
    QString FWireless_AP_IP = QStringLiteral("192.168.100.1");
    Word FWireless_AP_Port = 5008;
    QString FWireless_AP_MAC;
    QString FWireless_STA_SSID;
    QString FWireless_STA_Password;
    bool FWireless_STA_StaIP = false;
    QString FWireless_STA_IP = QStringLiteral("192.168.0.100");
    Word FWireless_STA_Port = 5008;
    QString FWireless_STA_Subnet = QStringLiteral("255.255.255.0");
    QString FWireless_STA_Gateway = QStringLiteral("192.168.0.1");
    QString FWireless_STA_MAC;
    std::uint32_t FnPackageDataLength = 512;
    std::uint32_t FnPackageSleep = 0;
    std::uint32_t FnSendUnit = 512;
    std::uint32_t FnUnitSleepValue = 0;
    std::uint32_t FnErrReSendTimes = 1;

    std::uint32_t FnConnectWait = 2000; // TCP connect wait, ms
    std::uint32_t FnPollInterval = 10;  // reception poll, ms
};

// The link: medium, per-medium settings and the state of the running job.
// bBusy and Priority are written by the worker and read by the user-interface
// thread, so they are atomic.
class TCommunication : public TPersistent
{
public:
    // shared is the session's (link/link_shared.h) and must outlive the link;
    // Assign leaves it as it is.
    explicit TCommunication(TLinkShared &shared);
    ~TCommunication() override;
    TCommunication(const TCommunication &) = delete;
    TCommunication &operator=(const TCommunication &) = delete;

    void Assign(const TPersistent &Source) override;
    const char *ClassName() const override { return "TCommunication"; }

    TSendType FSendType = SendType_KSM_Connecting;
    KSM_Comm_Mode FKSM_Comm_Mode = Serial_connect;
    std::atomic<bool> FbOpen{false};
    std::atomic<bool> FbBusy{false};
    std::atomic<TSendResult> FSendResult{seOK};
    std::uint32_t FnReadWaitTimeOut;
    TSerialPort FtagKSMPort;
    TNetwork FtagNetwork;
    TWireless FtagWireless;
    std::atomic<TPriorityType> FPriority{ptNone};

    TLinkShared &Shared() const { return *FShared; }

private:
    TLinkShared *FShared;
};

// The timing settings the link waits and polls by (its shared state's).
inline const TTimingSettings &LinkTiming(const TCommunication &link) { return LinkTiming(link.Shared()); }
