#pragma once

// Which network adapter a first choice takes, when no stored choice names a
// listed adapter: a computer lists virtual and unplugged interfaces (ifb0,
// docker0, a cable-less port) before or beside the one that reaches the
// processors.

#include "model/types.h"

// The index of the first adapter that is up and has an IPv4 address, else
// of the first that is up, else of the first with an address, else 0; -1 for
// an empty list.
int PreferredAdapter(const Ttag_adapterInfos &adapters);
