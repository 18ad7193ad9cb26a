/*
 * Opens and closes the active medium's transport under the session's LinkLock, and runs command
 * exchanges and network searches through ActiveLinkTransport. Transact and TransactSearch share a
 * shape: number the request once, refuse an oversized payload, then loop over attempts. Each
 * attempt tests the abort flag and copies the shared send unit into the medium's settings first.
 * Both store the verdict in FSendResult and pause only after seOK, and neither takes LinkLock.
 */
#include "link/transaction.h"

#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/link_transport.h"
#include "link/wait_ledger.h"

#include <QLoggingCategory>
#include <QMutexLocker>


Q_LOGGING_CATEGORY(lcTransact, "link.transact")

namespace {

// Every write of one frame is cut into pieces of the model's send unit.
void applySendUnit(TCommunication &link)
{
    // Only the settings of the current medium take the unit; the other media keep theirs.
    const Word unit = link.Shared().SendUnitLen;
    switch (link.FKSM_Comm_Mode) {
    case Serial_connect:
        link.FtagKSMPort.FnSendUnit = unit;
        break;
    case Net_connect:
        link.FtagNetwork.FnSendUnit = unit;
        break;
    case WIFI_connect:
        link.FtagWireless.FnSendUnit = unit;
        break;
    }
}

bool payloadFits(const TAnsiCharArray &data, Word len)
{
    // Both bounds hold: more than SendData carries or more than one frame's payload fails, and 0
    // fits.
    return len <= data.size() && len <= TPhy1Packet::MaxPayloadLen;
}

// Only the worker thread numbers frames, so load and store need no loop.
Byte nextSequenceNumber(TCommunication &link)
{
    std::atomic<int> &seq = link.Shared().FrameSeqCounter;
    // The counter as IncWrap leaves it is stored back, and IncWrap's return becomes the frame's
    // number.
    int counter = seq.load();
    const int next = IncWrap(0, 128, counter);
    seq.store(counter);
    return static_cast<Byte>(next);
}

bool abortRequested(const TCommunication &link, bool bCanAbort)
{
    return bCanAbort && link.Shared().LinkAbortRequest;
}

} // namespace

bool OpenLink(TCommunication &link)
{
    QMutexLocker lock(&link.Shared().LinkLock);
    // An open link is left alone and reported as false, so a second OpenLink cannot open over the
    // first.
    if (link.FbOpen)
        return false;
    bool opened = false;
    try {
        opened = ActiveLinkTransport().openLink(link);
    } catch (...) {
        // A transport that throws has not opened anything usable.
        opened = false;
    }
    link.FbOpen = opened;
    return opened;
}

void CloseLink(TCommunication &link)
{
    QMutexLocker lock(&link.Shared().LinkLock);
    try {
        ActiveLinkTransport().closeLink(link);
    } catch (...) {
        qCWarning(lcTransact) << "closing the link failed";
    }
    link.FbOpen = false;
}

TSendResult Transact(TCommunication &link, TPhy1Packet &request, Byte nCommand,
                     const TAnsiCharArray &SendData, Word nSendLen, TPhy1Packet &ReadPacket,
                     Byte &nStatus, const TTransactOptions &options)
{
    // One number per call: a retry is the same request again, so a late
    // reply to the first attempt still matches.
    request.setSeq_Num(nextSequenceNumber(link));
    request.setCommand(nCommand);
    if (!options.keepEthPort)
        request.setEth_Port(0);

    // Checked before any attempt, so an oversized payload costs no exchange and no retry.
    if (!payloadFits(SendData, nSendLen)) {
        qCWarning(lcTransact) << "payload of" << nSendLen << "bytes cannot be framed";
        link.FSendResult = seSendError;
        return seSendError;
    }

    TSendResult result = seSendError;
    for (Word attempt = 0;; ++attempt) {
        if (abortRequested(link, options.canAbort)) {
            link.FSendResult = seSendError;
            return seSendError;
        }
        applySendUnit(link);
        try {
            result = ActiveLinkTransport().exchange(link, request, SendData, nSendLen, options, nStatus,
                                                    ReadPacket);
        } catch (...) {
            // A thrown exchange counts as a failed attempt: seOpenCommError on serial, seSendError
            // otherwise.
            result = link.FKSM_Comm_Mode == Serial_connect ? seOpenCommError : seSendError;
        }
        if (result == seOK && StatusAccepted(nCommand, nStatus))
            break;
        // retries counts attempts after the first: with 1, attempts 0 and 1 run, then the loop
        // stops whatever their verdict.
        if (attempt >= options.retries)
            break;
    }

    // A last attempt of seOK whose status the device refused still returns seOK and still pauses;
    // nStatus carries the refusal.
    link.FSendResult = result;
    // The pause can be cut short by the abort flag only when the call may be aborted.
    if (result == seOK)
        LinkPause(options.pause, options.canAbort ? &link.Shared().LinkAbortRequest : nullptr);
    return result;
}

TSendResult TransactSearch(TCommunication &link, TPhy1Packet &request, Byte nCommand,
                           const TAnsiCharArray &SendData, Word nSendLen,
                           std::vector<tag_Net_SearchInfo> &ResultList, std::uint32_t nDelay,
                           bool bCanAbort, Word nRetry)
{
    request.setSeq_Num(nextSequenceNumber(link));
    request.setCommand(nCommand);

    if (!payloadFits(SendData, nSendLen)) {
        link.FSendResult = seSendError;
        return seSendError;
    }

    TSendResult result = seSendError;
    for (Word attempt = 0;; ++attempt) {
        if (abortRequested(link, bCanAbort)) {
            link.FSendResult = seSendError;
            return seSendError;
        }
        applySendUnit(link);
        // On serial every attempt fails at once, yet is still retried nRetry times unless an abort
        // ends it.
        if (link.FKSM_Comm_Mode == Serial_connect) {
            // The search exists only on the network media.
            result = seSendError;
        } else {
            try {
                result = ActiveLinkTransport().search(link, request, SendData, nSendLen,
                                                      ResultList, bCanAbort, nCommand);
            } catch (...) {
                result = seSendError;
            }
        }
        // seOK with no device answering counts as a failure and is retried.
        if (result == seOK && !ResultList.empty())
            break;
        if (attempt >= nRetry)
            break;
    }

    link.FSendResult = result;
    if (result == seOK)
        LinkPause(nDelay, bCanAbort ? &link.Shared().LinkAbortRequest : nullptr);
    return result;
}
