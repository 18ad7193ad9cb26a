#pragma once

// The network link: opening and closing the socket of the Ethernet or Wi-Fi
// settings, one request/reply exchange, and the device search with the
// parsing of its replies.

#include "model/types.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class ByteTransport;
class TCommunication;
class TNetwork;
class TPhy1Packet;
class TWireless;

// One datagram (or stream frame) of a search, as gathered.
struct tag_ReadInfo
{
    std::uint32_t nSendCmd = 0;
    QString szIP;
    TAnsiCharArray pReadData;     // the frame from its start byte to its end byte
    std::uint32_t nReadLength = 0; // bytes + 1, as the frame assembly delivers
};

// Most replies one search takes in, so that a chattering peer cannot keep
// the search going for ever.
constexpr std::size_t MaxSearchReplies = 256;
// The whole search wait ends after this many reply time-outs, however often
// replies keep coming.
constexpr int SearchWaitLimitFactor = 10;

bool OpenNetLink(TNetwork &network);
bool OpenWifiLink(TWireless &wireless);
bool CloseNetLink(TNetwork &network);
bool CloseWifiLink(TWireless &wireless);

// One reception on the socket: delivered count, 0 for nothing or an end by
// the raised `abort` flag (null: none), -1 when the connection failed.
int ReceiveNetFrame(ByteTransport &socket, std::uint32_t timeoutMs, std::uint32_t pollMs,
                    const std::atomic<bool> *abort, TAnsiCharArray &out);

TSendResult NetTransact(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData, Word nSendLen,
                        bool bReRead, bool bCanAbort, Byte &nStatus, bool bCheckSrc, std::uint32_t nExpectSrc,
                        TPhy1Packet &ReadPacket);

// Gathers every reply that comes within the time-out after the last one (one
// frame on a stream), polling every pollMs for the `abort` flag (null: the
// wait is not interruptible).
std::vector<tag_ReadInfo> CollectReplies(ByteTransport &socket, std::uint32_t timeoutMs, std::uint32_t pollMs,
                                         const std::atomic<bool> *abort, const QString &szIP);
// CollectReplies on the link's socket; interruptible: by the link's abort
// flag.
std::vector<tag_ReadInfo> ReceiveSearchReplies(TCommunication &link, ByteTransport &socket, bool interruptible);

// Parses a search reply (command 0xA4). False, with info untouched, unless
// every field lies inside both the payload and the length the reply gives.
bool ParseSearchReply(const TPhy1Packet &reply, tag_Net_SearchInfo &info);

// True when two gathered replies are one answer: the same bytes from start
// byte to end byte, so the same header, the same payload, every field of it
// (bar code, MAC, addresses, port, the bytes nobody reads) and the same check
// byte. szIP is the address the search was sent to, alike for every reply.
bool SameSearchAnswer(const tag_ReadInfo &a, const tag_ReadInfo &b);

// Judges the replies gathered for a search request and adds every device
// that answered well to `devices`, in arrival order. The retry of a search
// carries the first request's sequence number, so a device that answered
// the first one late is heard twice with the same answer (SameSearchAnswer):
// that answer is taken once. Answers that differ in anything are devices of
// their own, even with one MAC address: units often share one (a factory
// default, or one written to several), and the operator must hear of them
// before a broadcast write reaches them all. A bad reply is skipped and
// remembered as the result when no device answers well (SeNoAnswer when none
// came).
TSendResult TakeSearchReplies(const TPhy1Packet &request, Byte nCommand, std::vector<tag_ReadInfo> &replies,
                              std::vector<tag_Net_SearchInfo> &devices);

// Sends the search request once and takes the replies into `results`
// (TakeSearchReplies).
TSendResult SearchDevices(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData, Word nSendLen,
                          std::vector<tag_Net_SearchInfo> &results, bool bCanAbort, Byte nCommand);
