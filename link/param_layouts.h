#pragma once

// The arithmetic and decoding behind the parameter reading routines: how many
// parameters a read covers, and how the RAM parameter area, the user-mode
// slots in RAM and flash, the EDID block and the crop list are laid out.
// Every decoder checks the length of what came back before it indexes it.

#include "model/types.h"

#include <cstdint>
#include <optional>

inline constexpr Word UserModeFlagNumber = 255; // the validity entry
inline constexpr int UserModeFlagCount = 8;
inline constexpr int QueryNumberLimit = 256; // one byte carries the number

// Count of a query from start: cut at number 255 and at 255 parameters (the
// count is one byte); nothing from 256 on.
std::optional<int> QueryRangeCount(int start, int count);

// Parameters of a whole-set read, from number 0 (0 where a family has none).
int DeviceParamCount(int family, bool fromRam, int windowCount);

// Little-endian words to entries numbered firstNumber, firstNumber + 1, ...
// Replaces the list, or with append adds to it.
void WordsToParams(const TAnsiCharArray &bytes, int firstNumber, tag_KSMParameters &record,
                   bool append);

// The validity entry: number 255, value with bit 7 + mode set per stored mode.
void AppendUserModeFlagEntry(tag_KSMParameters &record);
void SetUserModeFlag(tag_KSMParameters &record, int mode, bool stored);

// A RAM user-mode slot of 2 x count bytes. Word 0's low byte 0xAA: entries
// 1 .. count - 1 from words 1 .. count - 1; otherwise an empty mode. False
// when the bytes are not exactly 2 x count.
bool DecodeUserModeRam(const TAnsiCharArray &bytes, int count, int mode,
                       tag_UserParameters &record);

enum class UserModeFlashResult { Stored, Empty, Malformed };
// A flash user-mode slot: [0xAA][4-byte entries [value LE16][x][x] ...].
// Entries are numbered from 0; Mode_Num is mode - 1.
UserModeFlashResult DecodeUserModeFlash(const TAnsiCharArray &bytes, int mode,
                                        tag_UserParameters &record);

// The EDID block of `words` words: valid when it is all there and starts AA
// AA; entries 1 .. words - 1. False when not valid.
bool DecodeEdidBlock(const TAnsiCharArray &bytes, int words, tag_KSMEDIDParas &record);

// 8-byte crop records [X][Y][W][H] (LE16); record k is source k. A trailing
// part shorter than a record is ignored; at most 255 records are taken, the
// most the count field holds.
void DecodeCropRecords(const TAnsiCharArray &bytes, tag_KSMCropParas &record);
