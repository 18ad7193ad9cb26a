#pragma once

// The seam between the transaction and the media. The transaction numbers,
// retries and judges exchanges; a LinkTransport opens and closes the medium
// and performs one exchange or one search on it. The medium transport picks
// the serial, Ethernet or Wi-Fi routines by the link's medium; tests put a
// transport of their own in its place to script replies on their own thread.

#include "link/frame.h"
#include "link/transact_options.h"
#include "model/types.h"

#include <cstdint>
#include <vector>

class TCommunication;

class LinkTransport
{
public:
    virtual ~LinkTransport() = default;

    virtual bool openLink(TCommunication &link) = 0;
    virtual void closeLink(TCommunication &link) = 0;

    // Writes the request (payload SendData, nSendLen bytes) and receives and
    // checks one reply, by the source, abort and re-read options.
    virtual TSendResult exchange(TCommunication &link, TPhy1Packet &request,
                                 const TAnsiCharArray &SendData, Word nSendLen,
                                 const TTransactOptions &options, Byte &nStatus,
                                 TPhy1Packet &ReadPacket) = 0;

    // Sends the request once and collects every search reply within the reply
    // time-out into results.
    virtual TSendResult search(TCommunication &link, TPhy1Packet &request,
                               const TAnsiCharArray &SendData, Word nSendLen,
                               std::vector<tag_Net_SearchInfo> &results, bool bCanAbort,
                               Byte nCommand) = 0;
};

// The transport of the media themselves.
LinkTransport &MediumTransport();

// The transport the transaction uses: the medium transport unless another
// was installed. Install before any job runs; null restores the medium one.
LinkTransport &ActiveLinkTransport();
void SetLinkTransport(LinkTransport *transport);
