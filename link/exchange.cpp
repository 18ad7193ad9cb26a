/*
 * Carries one request and its reply over a ByteTransport for either link. ExchangeOverLine frames
 * the request, writes it in pieces, then reads until a whole frame arrives or the time-out passes,
 * decodes it into the reply packet and runs the header checks. The link's shared abort flag is
 * passed to every wait, so one stop ends the write, the polling and the re-read pause. Bytes read
 * past one frame's end byte on a stream go to a local buffer and are fed to the next read of the
 * same exchange.
 */
#include "link/exchange.h"

#include "link/byte_transport.h"
#include "link/frame.h"
#include "link/framing.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/wait_ledger.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QLoggingCategory>

#include <algorithm>

// The frame trace (every request and reply in hex) costs more than the
// exchange itself on a fast link; it is written only when asked for with
// QT_LOGGING_RULES="link.line.debug=true".
Q_LOGGING_CATEGORY(lcLine, "link.line", QtInfoMsg)

namespace {

// The most bytes asked for in one read call; a longer reply comes in over several polls.
constexpr std::size_t ReadChunk = 4096;

QByteArray hex(const TAnsiCharArray &bytes, std::size_t count)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(std::min(count, bytes.size())))
        .toHex(' ');
}

bool abortRaised(const std::atomic<bool> *abort)
{
    return abort && abort->load();
}

} // namespace

PieceWriteResult WriteInPieces(ByteTransport &line, const TAnsiCharArray &wire, std::uint32_t unit,
                               std::uint32_t unitSleepMs, const std::atomic<bool> *abort)
{
    // A unit of 0 would never finish; send the frame whole instead.
    const std::size_t step = unit > 0 ? unit : std::max<std::size_t>(wire.size(), 1);
    // Example: 1300 bytes with a unit of 512 go as 512, 512 and 276, with a pause before the
    // second and third pieces.
    for (std::size_t offset = 0; offset < wire.size(); offset += step) {
        if (abortRaised(abort))
            return PieceWriteResult::Aborted;
        // LinkPause answering false is taken as a stop during the pause.
        if (offset > 0 && !LinkPause(unitSleepMs, abort))
            return PieceWriteResult::Aborted;
        const std::size_t len = std::min(step, wire.size() - offset);
        if (!line.writeBytes(wire.data() + offset, len))
            return PieceWriteResult::Failed;
    }
    return PieceWriteResult::Written;
}

int ReceiveFrame(ByteTransport &line, std::uint32_t timeoutMs, std::uint32_t pollMs,
                 const std::atomic<bool> *abort, TAnsiCharArray &out, TAnsiCharArray *pending)
{
    out.clear();
    FrameAssembler assembler;
    // The poll interval is kept at 1 ms or more, so each read waits for data.
    const int poll = static_cast<int>(std::max<std::uint32_t>(pollMs, 1));

    auto take = [&](const TAnsiCharArray &bytes) {
        const std::size_t used = assembler.feed(bytes);
        if (pending) {
            // Only a stream can carry the start of the next frame in the same
            // read; a datagram's tail belongs to no frame.
            if (!line.isDatagram() && used < bytes.size())
                pending->assign(bytes.begin() + static_cast<std::ptrdiff_t>(used), bytes.end());
            else
                pending->clear();
        }
    };

    if (pending && !pending->empty()) {
        // A copy is fed because take rewrites pending while it consumes the bytes.
        const TAnsiCharArray carried = *pending;
        take(carried);
    }

    // The time-out covers the whole reception, not each read: each read waits at most what is left
    // of it.
    QDeadlineTimer deadline(static_cast<qint64>(timeoutMs));
    TAnsiCharArray chunk;
    while (!assembler.complete()) {
        if (abortRaised(abort))
            return 0;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        chunk.clear();
        const auto status = line.readBytes(static_cast<int>(std::min<qint64>(poll, left)), ReadChunk, chunk);
        if (status == ByteTransport::ReadStatus::Failed)
            return -1;
        if (status == ByteTransport::ReadStatus::Data)
            take(chunk);
    }
    return assembler.deliver(out);
}

TSendResult CheckReplyHeader(const TPhy1Packet &request, const TPhy1Packet &reply, bool bCheckSrc,
                             std::uint32_t nExpectSrc, TSendResult verdict, Byte &nStatus)
{
    if (reply.DataLen() == 0 || reply.Data().empty())
        return SeNoAnswer;
    if (bCheckSrc) {
        if (reply.Src_addr() != nExpectSrc)
            verdict = seSrcAddrError;
        // Only for controller classes 0 and 8 must the reply come back on the request's Ethernet
        // port.
        if ((reply.Controller_Class() == 0 || reply.Controller_Class() == 8)
            && reply.Eth_Port() != request.Eth_Port())
            verdict = seSrcAddrError;
    }
    if (reply.Version() != request.Version())
        verdict = seVersionError;
    if (reply.Command() != request.Command())
        verdict = seCommandGroupError;
    nStatus = reply.Data()[0];
    return verdict;
}

TAnsiCharArray BuildWireRequest(TPhy1Packet &request, const TAnsiCharArray &SendData, Word nSendLen)
{
    const Word frameLen = BuildTxFrame(request, SendData, nSendLen);
    if (frameLen == 0)
        return {};
    return wireForm(request.Frame(), frameLen);
}

TSendResult ExchangeOverLine(ByteTransport &line, TCommunication &link, TPhy1Packet &request,
                             const TAnsiCharArray &SendData, Word nSendLen, bool bReRead, bool bCanAbort,
                             Byte &nStatus, bool bCheckSrc, std::uint32_t nExpectSrc, TPhy1Packet &ReadPacket,
                             const LineExchangeOptions &options)
{
    const TAnsiCharArray wire = BuildWireRequest(request, SendData, nSendLen);
    if (wire.empty())
        return seSendError;
    // Without bCanAbort the pointer stays null, so neither the reads nor the re-read pause can be
    // stopped.
    const std::atomic<bool> *abort = bCanAbort ? &link.Shared().LinkAbortRequest : nullptr;

    qCDebug(lcLine) << "request" << hex(wire, wire.size());
    line.beginExchange(false);
    // The write stops for the flag only when the options ask for it; an aborted write reports
    // seSendError, a broken line whatever the options name.
    switch (WriteInPieces(line, wire, options.sendUnit, options.unitSleepMs,
                          options.abortBetweenPieces ? abort : nullptr)) {
    case PieceWriteResult::Aborted:
        return seSendError;
    case PieceWriteResult::Failed:
        return options.lineFailure;
    case PieceWriteResult::Written:
        break;
    }

    RecordExchange();
    TAnsiCharArray pending;
    TAnsiCharArray received;
    bool reReadDone = false;
    for (;;) {
        // Cleared before each reception, so a silent or aborted wait leaves DataLen 0 and reads as
        // no answer instead of the earlier reply.
        ReadPacket.setDataLen(0);
        const int count = ReceiveFrame(line, link.FnReadWaitTimeOut, options.pollMs, abort, received, &pending);
        if (count < 0) {
            qCDebug(lcLine) << "line failed while waiting for the reply";
            return options.lineFailure;
        }
        if (count > 0) {
            // count is the byte count plus 1, so count - 1 bytes are traced.
            qCDebug(lcLine) << "reply" << hex(received, static_cast<std::size_t>(count - 1));
            UnescapeFrame(received, count, ReadPacket);
        } else if (!abortRaised(abort)) {
            RecordSilence(link.FnReadWaitTimeOut);
        }
        if (ReadPacket.DataLen() == 0)
            return SeNoAnswer;

        TSendResult verdict = seOK;
        if (ReadPacket.Seq_Num() != request.Seq_Num()) {
            verdict = seSequenceNumberError;
            // A stale frame gets one more read after a pause of the reply time-out, fed first from
            // the carried bytes; a second mismatch goes to the header checks with the sequence
            // verdict, which a later failing check may still overwrite.
            if (bReRead && !reReadDone) {
                reReadDone = true;
                if (!LinkPause(link.FnReadWaitTimeOut, abort))
                    return seSendError;
                continue;
            }
        }
        return CheckReplyHeader(request, ReadPacket, bCheckSrc, nExpectSrc, verdict, nStatus);
    }
}
