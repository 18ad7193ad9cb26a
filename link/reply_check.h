#pragma once

// Acceptance of one reply, the same for every transport: after the request
// was written, receive one frame and check it against the request.
//
// The checks run in a fixed order and each failing one overwrites the verdict
// of the earlier ones, so a reply that fails several reports the last of them:
// command before version before source before sequence number.

#include "link/frame.h"
#include "model/types.h"

#include <cstdint>
#include <functional>

// One reception into the reply packet; DataLen 0 afterwards means that no
// frame came. The transport removes the link framing.
using ReceiveReply = std::function<void(TPhy1Packet &ReadPacket)>;
// A pause of the given milliseconds (the transports pass their abortable sleep).
using PauseMs = std::function<void(std::uint32_t ms)>;

// Receives with `receive` and checks the reply. On a sequence-number mismatch
// with bReRead set it waits nReadWaitTimeOut ms and receives once more (at
// most once per exchange): a late reply to an earlier request is skipped so.
// nStatus receives the reply's first payload byte when a frame came.
TSendResult AcceptReply(const TPhy1Packet &request, TPhy1Packet &ReadPacket, bool bReRead,
                        bool bCheckSrc, std::uint32_t nExpectSrc, Byte &nStatus,
                        std::uint32_t nReadWaitTimeOut, const ReceiveReply &receive,
                        const PauseMs &pause);

// The checks alone, on a reply already received (DataLen > 0): sequence
// number, source and Ethernet port (when bCheckSrc), version, command.
TSendResult CheckReply(const TPhy1Packet &request, const TPhy1Packet &reply, bool bCheckSrc,
                       std::uint32_t nExpectSrc);
