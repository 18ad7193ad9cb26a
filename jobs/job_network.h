#pragma once

// The IP configuration dialog's two jobs: writing the Ethernet settings or
// the MAC address into the one processor on the local network, and finding
// that processor and reading its network settings back. Both run on the
// dialog's own copy of the link, set to the direct link (UDP broadcast), and
// address the processor without a cascade address (0xF100).

#include "link/communicate_thread.h"

// Values of nSpecialSign.
enum TNetworkJobSign : Word {
    NetworkSignMac = 0,    // write the MAC address
    NetworkSignIp = 1,     // write IP, subnet, gateway and port
    NetworkSignSearch = 3, // search
};

// Whether the firmware offers the IP configuration: with bit 7 of the model's
// FunCode_IPConfig set, its low three bits name the bit of the version's
// function byte that must be set; with bit 7 clear the firmware is not asked.
bool NetworkFunctionPresent(int funCodeIpConfig, Byte firmwareFunction);

// SendType_KSM_IPConfig: data kind 12 with what was written.
bool JobIPConfig(TJobContext &ctx);
// SendType_KSM_Netsearch: data kind 13 with the first device that answered.
bool JobNetsearch(TJobContext &ctx);
