#pragma once

// What the serial and the network transport share above the byte line:
// writing a framed request in pieces, gathering one reply frame, and the
// checks a reply must pass before a command routine sees it.

#include "model/types.h"

#include <QLoggingCategory>

#include <atomic>
#include <cstdint>

// The frame trace of the exchanges; off unless the logging rules ask for it.
Q_DECLARE_LOGGING_CATEGORY(lcLine)

class ByteTransport;
class TCommunication;
class TPhy1Packet;

enum class PieceWriteResult { Written, Aborted, Failed };

// Writes `wire` in pieces of `unit` bytes (the last one shorter), pausing
// `unitSleepMs` between pieces. A raised `abort` flag stops the write before
// the next piece; null: the write is not stopped.
PieceWriteResult WriteInPieces(ByteTransport &line, const TAnsiCharArray &wire, std::uint32_t unit,
                               std::uint32_t unitSleepMs, const std::atomic<bool> *abort);

// One reception. Feeds what arrives into the frame assembly until the end
// byte, the time-out or the raised `abort` flag (null: none); polls every
// pollMs. Returns the delivered count (assembled bytes + 1) with the bytes in
// `out`, 0 when no complete frame came or the wait was aborted, and -1 when
// the line failed. On a stream, bytes that arrive after the end byte are kept
// in `pending` and fed first to the next reception of the same exchange.
int ReceiveFrame(ByteTransport &line, std::uint32_t timeoutMs, std::uint32_t pollMs,
                 const std::atomic<bool> *abort, TAnsiCharArray &out, TAnsiCharArray *pending = nullptr);

// The checks of a loaded reply after its sequence number: source (when asked),
// version and command. Each failing check overwrites the verdict of the one
// before, so the last failing one is reported. nStatus receives the first
// payload byte. A reply with no payload is no reply.
TSendResult CheckReplyHeader(const TPhy1Packet &request, const TPhy1Packet &reply, bool bCheckSrc,
                             std::uint32_t nExpectSrc, TSendResult verdict, Byte &nStatus);

struct LineExchangeOptions
{
    bool abortBetweenPieces = false;      // the serial line checks the flag before every piece
    TSendResult lineFailure = seSendError; // what a broken line reports
    std::uint32_t sendUnit = 512;
    std::uint32_t unitSleepMs = 0;
    std::uint32_t pollMs = 10;
};

// One request and its reply over an open line: frame, write, receive, decode
// and check (with one extra read after a first sequence-number mismatch when
// bReRead is set). With bCanAbort the link's abort flag ends the exchange.
TSendResult ExchangeOverLine(ByteTransport &line, TCommunication &link, TPhy1Packet &request,
                             const TAnsiCharArray &SendData, Word nSendLen, bool bReRead, bool bCanAbort,
                             Byte &nStatus, bool bCheckSrc, std::uint32_t nExpectSrc, TPhy1Packet &ReadPacket,
                             const LineExchangeOptions &options);

// The framed request as it goes on the wire; empty when the payload cannot
// be framed.
TAnsiCharArray BuildWireRequest(TPhy1Packet &request, const TAnsiCharArray &SendData, Word nSendLen);
