#pragma once

// Table-driven CRC-32 of the firmware package trailer and of the custom-name
// table in device flash: reflected polynomial 0xEDB88320, start value 0 and no
// final XOR. That is not the zip/zlib CRC-32, which starts from and ends with
// all ones, so zlib's crc32() must not stand in for it.

#include "model/types.h"

#include <cstddef>
#include <cstdint>

// register := table[(register XOR byte) AND 0xFF] XOR (register >> 8).
void Crc32Update(Byte value, std::uint32_t &crc);
// crc := 0, then Crc32Update over the first `count` bytes (cut to the bytes given).
void Crc32(const TAnsiCharArray &data, std::size_t count, std::uint32_t &crc);
void Crc32(const Byte *data, std::size_t count, std::uint32_t &crc);
