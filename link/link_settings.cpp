/*
 * Implements the link settings objects: each medium's settings object closes its transport when it
 * goes, and Assign copies settings between objects of the same class. Each Assign copies field by
 * field only when the source is exactly its own class; for any other source it falls back to
 * TPersistent::Assign. Transports (the port and the sockets) are never copied, so the target keeps
 * its own. TCommunication's Assign reads the atomic job state with load and assigns each medium's
 * settings through that medium's own Assign.
 */
#include "link/link_settings.h"

#include "link/byte_transport.h"
#include "model/session.h"

#include <QThread>

#include <typeinfo>

TSerialPort::TSerialPort() = default;

TSerialPort::~TSerialPort()
{
    // The port is closed before it is destroyed, and when FnCloseWait is above 0 the thread sleeps
    // that many milliseconds before the object is freed.
    if (FComPort) {
        FComPort->close();
        if (FnCloseWait > 0)
            QThread::msleep(FnCloseWait);
        FComPort.reset();
    }
}

void TSerialPort::Assign(const TPersistent &Source)
{
    const auto *src = dynamic_cast<const TSerialPort *>(&Source);
    // A source of a class derived from TSerialPort also fails the typeid check and goes to the
    // base Assign, as does a source of any other class.
    if (!src || typeid(Source) != typeid(TSerialPort)) {
        TPersistent::Assign(Source);
        return;
    }
    // The port object stays with its owner.
    FszComPort = src->FszComPort;
    FnComBaud = src->FnComBaud;
    FPackageDataLength = src->FPackageDataLength;
    FPackageSleep = src->FPackageSleep;
    FnSendUnit = src->FnSendUnit;
    FnUnitSleepValue = src->FnUnitSleepValue;
    FErrReSendTimes = src->FErrReSendTimes;
    FnCloseWait = src->FnCloseWait;
    // FPortHolder, FPortDenied and FPortNotSerial are not copied, so the target keeps its own
    // record of its last failed open.
    FnPollInterval = src->FnPollInterval;
}

TNetwork::TNetwork() = default;

TNetwork::~TNetwork()
{
    // This only closes the socket; the unique_ptr frees it afterwards, along with the other
    // members.
    if (FNetwork_Skt)
        FNetwork_Skt->close();
}

void TNetwork::Assign(const TPersistent &Source)
{
    const auto *src = dynamic_cast<const TNetwork *>(&Source);
    // As with the serial settings, only a source that is exactly a TNetwork is copied field by
    // field.
    if (!src || typeid(Source) != typeid(TNetwork)) {
        TPersistent::Assign(Source);
        return;
    }
    // The socket stays with its owner.
    FAdapterID = src->FAdapterID;
    FNetwork_Mode = src->FNetwork_Mode;
    FNetwork_IP = src->FNetwork_IP;
    FNetwork_Subnet = src->FNetwork_Subnet;
    FNetwork_Gateway = src->FNetwork_Gateway;
    FNetwork_Port = src->FNetwork_Port;
    FNetwork_MACAddr = src->FNetwork_MACAddr;
    FnPackageDataLength = src->FnPackageDataLength;
    FnPackageSleep = src->FnPackageSleep;
    FnSendUnit = src->FnSendUnit;
    FnUnitSleepValue = src->FnUnitSleepValue;
    FnErrReSendTimes = src->FnErrReSendTimes;
    FBroadcast_IP = src->FBroadcast_IP;
    FBroadcast_Port = src->FBroadcast_Port;
    FLocal_Port = src->FLocal_Port;
    FnConnectWait = src->FnConnectWait;
    FnPollInterval = src->FnPollInterval;
}

TWireless::TWireless() = default;

TWireless::~TWireless()
{
    if (FWireless_Skt)
        FWireless_Skt->close();
}

void TWireless::Assign(const TPersistent &Source)
{
    const auto *src = dynamic_cast<const TWireless *>(&Source);
    if (!src || typeid(Source) != typeid(TWireless)) {
        TPersistent::Assign(Source);
        return;
    }
    // The socket and the two MAC fields stay as they are.
    FAdapterID = src->FAdapterID;
    FWireless_Mode = src->FWireless_Mode;
    FWireless_Config_Mode = src->FWireless_Config_Mode;
    FWireless_AP_SSID = src->FWireless_AP_SSID;
    FWireless_AP_Secret = src->FWireless_AP_Secret;
    FWireless_AP_Password = src->FWireless_AP_Password;
    FWireless_AP_DefaultPassword = src->FWireless_AP_DefaultPassword;
    FWireless_AP_Channel = src->FWireless_AP_Channel;
    FWireless_AP_IP = src->FWireless_AP_IP;
    FWireless_AP_Port = src->FWireless_AP_Port;
    FWireless_STA_SSID = src->FWireless_STA_SSID;
    FWireless_STA_Password = src->FWireless_STA_Password;
    FWireless_STA_StaIP = src->FWireless_STA_StaIP;
    FWireless_STA_IP = src->FWireless_STA_IP;
    FWireless_STA_Port = src->FWireless_STA_Port;
    FWireless_STA_Subnet = src->FWireless_STA_Subnet;
    FWireless_STA_Gateway = src->FWireless_STA_Gateway;
    FnPackageDataLength = src->FnPackageDataLength;
    FnPackageSleep = src->FnPackageSleep;
    FnSendUnit = src->FnSendUnit;
    FnUnitSleepValue = src->FnUnitSleepValue;
    FnErrReSendTimes = src->FnErrReSendTimes;
    FnConnectWait = src->FnConnectWait;
    FnPollInterval = src->FnPollInterval;
}

// The session's timing settings start at their defaults rather than zero:
// the link settings object is made before the first theme switch, and a
// reply wait of zero would fail every exchange at once.
TCommunication::TCommunication(TLinkShared &shared)
    : FnReadWaitTimeOut(LinkTiming(shared).FrameWaitTimeout), FShared(&shared)
{
}

TCommunication::~TCommunication() = default;

void TCommunication::Assign(const TPersistent &Source)
{
    const auto *src = dynamic_cast<const TCommunication *>(&Source);
    if (!src || typeid(Source) != typeid(TCommunication)) {
        TPersistent::Assign(Source);
        return;
    }
    FSendType = src->FSendType;
    FKSM_Comm_Mode = src->FKSM_Comm_Mode;
    // Atomics cannot be copied, so each one is read with load and then stored.
    FbOpen = src->FbOpen.load();
    FbBusy = src->FbBusy.load();
    FSendResult = src->FSendResult.load();
    FnReadWaitTimeOut = src->FnReadWaitTimeOut;
    // Each medium's settings go through that medium's own Assign, so the target keeps its
    // transports and, for Wi-Fi, its two MAC fields.
    FtagKSMPort.Assign(src->FtagKSMPort);
    FtagNetwork.Assign(src->FtagNetwork);
    FtagWireless.Assign(src->FtagWireless);
    FPriority = src->FPriority.load();
}
