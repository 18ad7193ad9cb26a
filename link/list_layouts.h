#pragma once

// Wire and memory layouts of the device's clock, task schedule, custom-name
// table and USB file list, as plain functions: building what is sent and
// taking apart what comes back. Every length and offset found in device data
// is checked against the bytes actually there before it is used.

#include "link/cmd_memory.h"
#include "model/types.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

class TKSM_TaskList;
class TKSM_para;

// ---------------------------------------------------------------------------
// Clock (0x87): eight BCD bytes, year low and high two digits, month, day,
// hour, minute, second, weekday counted from Sunday = 0.
TAnsiCharArray BuildClockPayload(const QDateTime &time);

// ---------------------------------------------------------------------------
// Schedule (0x88 payload, 0x89 reply after the status byte).
inline constexpr int ScheduleEntryLen = 4;
inline constexpr int ScheduleRecordLen = 14;

// [count][directory of 4-byte entries][14-byte records], records in list
// order right behind the directory. Nothing when the list cannot be sent in
// one frame (the count is one byte, the payload one frame).
std::optional<TAnsiCharArray> BuildScheduleBlock(const TKSM_TaskList &tasks);

// Fills the record from a schedule block. Task_Count is what the device
// announced; Task_Data has one entry per directory entry that was received,
// and an entry whose record lies outside the block keeps empty Data. False
// when the block does not even hold the count byte.
bool ParseScheduleBlock(const TAnsiCharArray &block, tag_KSMSchedule &record);

// ---------------------------------------------------------------------------
// Custom-name table in flash.
inline constexpr Byte CustNameTableType = 32;
inline constexpr Byte CustNameTableVersion = 0;
inline constexpr int CustNameHeaderLen = 4;
inline constexpr int CustNameEntryLen = 6;
inline constexpr int CustNameCrcLen = 4;
// The longest table the builder makes: the last name starts at offset 0xFFFF
// at the latest and holds at most 0xFFFF bytes; the CRC follows.
inline constexpr std::uint32_t CustNameTableMaxLen = 0xFFFF + 0xFFFF + CustNameCrcLen;

// The table from byte 1 on (byte 0, the valid marker, is written last and on
// its own): [32][0][count][entries][UTF-16LE names][CRC-32 LE]. The CRC
// covers the marker 0xAA and every byte before it. The record gets the type,
// version, count, entries and CustName_Valid. Nothing when the names do not
// fit the table's 8-bit count and 16-bit offsets.
std::optional<TAnsiCharArray> BuildCustomNameBlock(const TKSM_para &para, tag_KSMCustName &record);

// CRC-32 of the first `count` bytes of the table (from byte 0).
std::uint32_t CustomNameCrc(const TAnsiCharArray &table, std::size_t count);

// The entries of `count` 6-byte directory entries (no names yet). False when
// fewer bytes are given than the entries need.
bool ParseCustomNameEntries(const TAnsiCharArray &bytes, int count,
                            std::vector<tag_KSMNameFile> &entries);

// Length of the whole table (header, entries, names, CRC) that the entries
// announce: the last entry's offset + length + 4; the empty table is 8.
std::uint32_t CustomNameTableLength(const std::vector<tag_KSMNameFile> &entries);

// Checks the CRC at the end of a whole table and takes each entry's name out
// of it. False when the CRC differs or a name lies outside the names area.
bool FillCustomNames(const TAnsiCharArray &table, std::vector<tag_KSMNameFile> &entries);

// UTF-16LE bytes to text; a text that comes out empty is decoded again
// without its last byte while more than one byte is left.
QString DecodeNameBytes(const TAnsiCharArray &bytes);

// ---------------------------------------------------------------------------
// USB file list in DSP RAM.
inline constexpr int UsbListHeaderLen = 8;
inline constexpr int UsbListEntryLen = 10;
inline constexpr int UsbNameGap = 2; // bytes after each name

struct UsbListHeader {
    bool present = false; // byte 0 is the marker
    Byte version = 0;
    std::uint32_t totalLength = 0;
    Word fileCount = 0;
};
// Needs the 8 header bytes; nothing when fewer are given.
std::optional<UsbListHeader> ParseUsbListHeader(const TAnsiCharArray &bytes);

// Decodes `count` 10-byte directory entries and checks them against the
// list's total length: the first name starts right behind the directory,
// each later one where the previous ended (offset + length + 2), none runs
// past the total length, and the last one ends exactly there. False on any
// mismatch.
bool ParseUsbDirectory(const TAnsiCharArray &bytes, Word count, std::uint32_t totalLength,
                       std::vector<tag_KSMNameFile> &entries);

// Takes each entry's name out of the name area (the list bytes from
// namesStart = 8 + 10 x count on). False when a name lies outside it.
bool FillUsbNames(const TAnsiCharArray &names, std::uint32_t namesStart,
                  std::vector<tag_KSMNameFile> &entries);
