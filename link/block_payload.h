#pragma once

// Payload of the block writes to device flash (0x71) and RAM (0x60):
//   target address (4, LE), byte count n (2, LE), 0, 0, then n data bytes.

#include "model/types.h"

#include <cstdint>

// Largest block: the payload is built in a 4096-byte frame area.
constexpr Word MaxBlockDataLen = 4088;

// Both build the same payload and return its length, 8 + n. A count above
// MaxBlockDataLen or beyond the data given builds nothing and returns 0, so a
// caller's mistake never sends a block padded with bytes that were not asked
// for.
Word BuildFlashWritePayload(std::uint32_t nAddress, const TAnsiCharArray &Data, Word nCount,
                            TAnsiCharArray &Payload);
Word BuildRamWritePayload(std::uint32_t nAddress, const TAnsiCharArray &Data, Word nCount,
                          TAnsiCharArray &Payload);
