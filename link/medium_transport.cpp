/*
 * Picks the line that carries a link by its medium, read from `FKSM_Comm_Mode`: the serial port,
 * the Ethernet socket or the Wi-Fi socket. Opening and closing go to the matching medium, and an
 * unknown mode fails the open and leaves close doing nothing. An exchange uses the serial path
 * only in serial mode; every other mode goes through `NetTransact`, which picks the Ethernet or
 * Wi-Fi socket. A device search always goes to `SearchDevices`, which finds the socket itself.
 * `MediumTransport` hands every caller the same single instance.
 */
#include "link/link_transport.h"

#include "link/link_settings.h"
#include "link/net_transport.h"
#include "link/serial_transport.h"

namespace {

// The serial line, the Ethernet socket or the Wi-Fi module's socket, by the
// link's medium.
class MediumLinkTransport : public LinkTransport
{
public:
    bool openLink(TCommunication &link) override
    {
        switch (link.FKSM_Comm_Mode) {
        case Serial_connect:
            return OpenSerialLink(link.FtagKSMPort);
        case Net_connect:
            return OpenNetLink(link.FtagNetwork);
        case WIFI_connect:
            return OpenWifiLink(link.FtagWireless);
        }
        return false;
    }

    void closeLink(TCommunication &link) override
    {
        switch (link.FKSM_Comm_Mode) {
        case Serial_connect:
            CloseSerialLink(link.FtagKSMPort);
            break;
        case Net_connect:
            CloseNetLink(link.FtagNetwork);
            break;
        case WIFI_connect:
            CloseWifiLink(link.FtagWireless);
            break;
        }
    }

    TSendResult exchange(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData,
                         Word nSendLen, const TTransactOptions &o, Byte &nStatus,
                         TPhy1Packet &ReadPacket) override
    {
        // Any mode other than serial, an unknown one included, takes the network path; the
        // transaction options are passed on field by field.
        if (link.FKSM_Comm_Mode == Serial_connect)
            return SerialTransact(link, request, SendData, nSendLen, o.reRead, o.canAbort, nStatus,
                                  o.checkSrc, o.expectSrc, ReadPacket);
        return NetTransact(link, request, SendData, nSendLen, o.reRead, o.canAbort, nStatus,
                           o.checkSrc, o.expectSrc, ReadPacket);
    }

    TSendResult search(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData,
                       Word nSendLen, std::vector<tag_Net_SearchInfo> &results, bool bCanAbort,
                       Byte nCommand) override
    {
        // No branch on the medium here: `SearchDevices` takes the socket from the link's mode.
        return SearchDevices(link, request, SendData, nSendLen, results, bCanAbort, nCommand);
    }
};

} // namespace

LinkTransport &MediumTransport()
{
    // A function-local static is built once, on first call, and C++ makes that first
    // initialisation thread-safe.
    static MediumLinkTransport medium;
    return medium;
}
