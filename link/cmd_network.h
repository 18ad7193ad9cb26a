#pragma once

// The network settings command 0xA4: giving a processor its MAC address or a
// fixed IP configuration, and finding the one processor on a segment. The
// addresses sent come from the link's Ethernet settings; texts that cannot be
// used are replaced there by their defaults before sending. Worker thread only.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;

constexpr Byte CmdNetworkConfig = 0xA4;

// Kinds of the 0xA4 payload.
enum TNetworkConfigKind : Byte {
    NetConfigMac = 0,
    NetConfigIp = 1,
    NetConfigSearch = 3,
};
constexpr Byte NetConfigIpSubKind = 2; // the IP payload's sub-kind

// Kind 0 sends the MAC payload, kind 1 with sub-kind 2 the IP configuration;
// any other combination has no payload and sends nothing (false). Sends text
// + ", please wait ..." first; true when the device accepted (status 0).
bool WriteNetworkConfig(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                        Byte nKind, Byte nSubKind, TWindowHandle hdl, tag_SendStatus &status,
                        const TJobText &text);

// The search (kind 3): every device that answers is collected; with more than
// one the operator is told to disconnect the others (a question box through
// the prompt service, while the worker waits), and the first answer is still
// taken. False when the exchange failed or nobody answered.
bool SearchNetworkDevice(TCommunication &link, TPhy1Packet &request, TWindowHandle hdl,
                         tag_SendStatus &status, const TJobText &text, Byte nKind,
                         tag_Net_SearchInfo &found);
