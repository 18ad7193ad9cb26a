#pragma once

// The spine every device command runs through: opening and closing the link
// under the session's LinkLock (link/link_shared.h), and the numbered
// request/reply exchange with abort test, retries, reply checks and pause.
// Runs on the worker thread.

#include "link/exchange_rules.h"
#include "link/frame.h"
#include "link/transact_options.h"
#include "model/types.h"

#include <cstdint>
#include <vector>

class TCommunication;

// Opens the transport of the link's medium and records it in bOpen. False,
// touching nothing, when the link is open already.
bool OpenLink(TCommunication &link);
// Closes the transport of the link's medium; bOpen becomes false.
void CloseLink(TCommunication &link);

// One command exchange of the first nSendLen bytes of SendData. Numbers the
// request (one sequence number per call, 1 to 127, kept over every retry),
// sets its command and, unless options.keepEthPort, Ethernet port 0; then
// tries 1 + options.retries times. An attempt succeeds when the reply passes
// the checks and its status byte is 0 (for 0xB0 also 1). The result is the
// last attempt's transport verdict, stored in the link's SendResult as well:
// seOK says the reply was sound, nStatus tells the device's own verdict.
// After seOK a pause of options.pause ms follows.
TSendResult Transact(TCommunication &link, TPhy1Packet &request, Byte nCommand,
                     const TAnsiCharArray &SendData, Word nSendLen, TPhy1Packet &ReadPacket,
                     Byte &nStatus, const TTransactOptions &options);

// The network search: one request, every reply within the reply time-out
// collected into ResultList. An attempt succeeds when at least one device
// answered soundly. The Ethernet port is left as it is.
TSendResult TransactSearch(TCommunication &link, TPhy1Packet &request, Byte nCommand,
                           const TAnsiCharArray &SendData, Word nSendLen,
                           std::vector<tag_Net_SearchInfo> &ResultList, std::uint32_t nDelay,
                           bool bCanAbort, Word nRetry);

