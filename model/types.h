#pragma once

// The vocabulary shared by every layer: array types, enumerations and records.

#include <QString>

#include <cstdint>
#include <vector>

using Byte = std::uint8_t;
using Word = std::uint16_t;

// Bytes of frames, payloads, file images and parameter byte lists.
using TAnsiCharArray = std::vector<Byte>;
// Source, resolution, splice-mode and controller-type lists.
using TWordArray = std::vector<Word>;
using TStringArray = std::vector<QString>;
