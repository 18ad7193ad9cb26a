#pragma once

// How one command exchange runs: which sender the reply must come from, the
// pause after success, whether a user request may abort it, whether a reply
// is read again, the retries and whether the request keeps its Ethernet port.
// The defaults are those most command routines use.

#include "model/types.h"

#include <cstdint>

struct TTransactOptions {
    std::uint32_t expectSrc = 0; // the address the reply must come from
    bool checkSrc = true;        // whether that address is checked
    std::uint32_t pause = 0;     // ms after success; routines pass WritePause or FrameInterval
    bool canAbort = true;        // the link's LinkAbortRequest ends the exchange
    bool reRead = false;         // a reply is read again after the first one
    Word retries = 1;            // attempts after the first
    bool keepEthPort = false;    // false: the request goes out with Ethernet port 0
};
