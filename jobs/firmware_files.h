#pragma once

// The three update file formats: the processor's firmware package, the
// 64-byte header of a sending-card image inside a package, and the Wi-Fi
// module's REL file. All routines are pure functions of a byte array: they
// open no file, talk to no device and show nothing.
//
// Every length, offset and count a file states is checked against the bytes
// actually present before it is used, so a damaged or hostile file gives a
// failure result and never a read outside the data.

#include "model/types.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------
// Firmware package

inline constexpr std::size_t PackageHeaderLen = 49; // the part table starts here

// The largest package file read. A package carries images for the flash of
// one processor (16 MB of addresses) and of its sending cards; a file four
// times that size is not a package.
inline constexpr qint64 FirmwarePackageMaxSize = 64LL * 1024 * 1024;

// Roles of the part table entries of a package with Filetype 1: the entry's
// position is its role.
enum KsmPartIndex : int {
    PartIndex_MCU = 0,
    PartIndex_TXC1 = 1,
    PartIndex_DSP = 2,
    PartIndex_LCD = 3, // its first byte is the flash mark, not kept in KSM_data
    PartIndex_EdidVGA = 4,
    PartIndex_EdidDVI = 5,
    PartIndex_EdidHDMI = 6,
    PartIndex_FPGA1 = 7,
    PartIndex_FPGA2 = 8,
    PartIndex_Count = 9,
};

// Type byte of a part table entry of a package with Filetype 2. Types from
// BinType_FirstIgnored on are skipped: no data kept, but their extent still
// counts for the package length.
enum KsmBinType : Byte {
    BinType_MCU = 0,
    BinType_LCD = 1, // first byte dropped, like the font
    BinType_DSP1 = 2,
    BinType_DSP2 = 3,
    BinType_FPGA1 = 4,
    BinType_FPGA2 = 5,
    BinType_FPGA3 = 6,
    BinType_TXC1 = 7,
    BinType_TXC2 = 8,
    BinType_Font = 9,
    BinType_FirstIgnored = 10,
};

// A parsed firmware package. The per-part arrays have one element per part
// table entry: 9 with Filetype 1 (KSM_valid included), filenum with Filetype 2
// (KSM_valid then empty). Absent parts have empty data and texts and zeros.
struct tag_KSMfileinfo {
    Byte Filetype = 0;
    Byte FileVersion = 0;
    QString Firmwaredatetime; // 19 bytes of header text, shown on the firmware page
    QString FirmwareVersion;  // 8 bytes of header text, shown on the firmware page
    bool Release = false;     // the update skips parts the device already has
    Word KSM_Type = 0;        // model type the package is for
    Word filenum = 0;
    std::vector<TAnsiCharArray> KSM_data;
    std::vector<std::uint32_t> KSM_f_Len;
    std::vector<std::uint32_t> KSM_f_offset;
    std::vector<bool> KSM_valid;
    TStringArray KSM_Version;
    TStringArray KSM_Date;
    std::vector<Byte> KSM_Software;
    std::vector<Byte> KSM_Function;
    std::vector<Byte> KSM_Hardware;
    std::vector<std::uint32_t> KSM_FlashAddr; // 0: take the address from the catalogue
    std::vector<Word> KSM_Section;            // 0: the part length in 4 KB units
    std::vector<Byte> KSM_BinType;
    bool operator==(const tag_KSMfileinfo &) const = default;
};

// True when bytes hold a package of a known layout whose parts lie inside the
// file, whose length matches the end of its parts (or that end plus a correct
// CRC-32 trailer), whose parts are long enough for the version bytes the
// layout reads from them, and whose kept parts, which may share bytes, add up
// to no more than ten times the file. count is cut to the bytes given.
//
// Fewer than 49 bytes leave info unchanged. Otherwise info receives the whole
// package on success, and on failure is emptied but for Filetype and
// FileVersion, so nothing of a rejected file is left to be used by mistake.
//
// The century in the version texts of some layouts comes from the computer's
// clock, as the firmware page has always shown it.
bool ParseFirmwarePackage(const Byte *bytes, std::size_t count, tag_KSMfileinfo &info);
bool ParseFirmwarePackage(const TAnsiCharArray &bytes, std::size_t count, tag_KSMfileinfo &info);

// ---------------------------------------------------------------------------
// Sending-card image header (the first 64 bytes of a sending-card part)

inline constexpr std::size_t TxcHeaderLen = 64;
inline constexpr std::size_t TxcType2MinLen = 192;

struct TTxcFirmwareHeader {
    Byte FileType = 0;         // byte 16: 1 or 2
    Byte FileVersion = 0;      // byte 17: 16
    bool Unrecognised = false; // a type/version pair this program does not know
    Word ControllerType = 0;   // model type of the card the image is for
    QString VersionText;       // "V" and bytes 26 down to 23 in hexadecimal
    Byte AppSlot = 0;          // flash slot 0 to 3 of the card
    std::uint32_t DataLen = 0;
    std::uint32_t CheckSum = 0; // ByteSum of DataLen bytes from offset 64
    QString DateText;           // 19 bytes of text at 39
    std::array<Byte, 3> Bytes20{}; // bytes 20 to 22, kept for callers, not interpreted
    std::array<Byte, 3> Bytes28{}; // bytes 28 to 30, likewise
    bool operator==(const TTxcFirmwareHeader &) const = default;
};

// Fewer than 64 bytes: false, Unrecognised false, the rest untouched. Then
// FileType and FileVersion are set; (1, 16), or (2, 16) with at least 192
// bytes, fill the rest and give true, unless check is on and the file holds
// fewer than DataLen bytes after the header or their checksum differs (an
// image cut short must never reach the card). (2, 16) shorter than 192
// bytes: false. Any other pair:
// false with Unrecognised true. versionFlag is bit 1 of byte 23 and word29
// bytes 29 to 30; no caller needs them today.
bool ParseTxcFirmwareHeader(const Byte *bytes, std::size_t count, bool check, TTxcFirmwareHeader &header,
                            bool &versionFlag, Word &word29);
// The same, without the two outputs no caller reads.
bool CheckTxcFirmwareHeader(const Byte *bytes, std::size_t count, bool check, TTxcFirmwareHeader &header);
bool CheckTxcFirmwareHeader(const TAnsiCharArray &bytes, bool check, TTxcFirmwareHeader &header);

// ---------------------------------------------------------------------------
// Wi-Fi module REL file

inline constexpr std::size_t RelHeaderLen = 43; // the image starts here
inline constexpr std::size_t RelMinLen = 48;

struct tag_RELfileinfo {
    Byte Filetype = 0;
    Byte FileVersion = 0;
    Byte ProductType = 0;
    Byte ChipType = 0;
    Byte Reserved0 = 0;
    Byte Reserved1 = 0;
    Byte Reserved2 = 0;
    Byte Reserved3 = 0;
    Word ControllerType = 0; // model type of the module the file is for
    QString FirmwareVersion;  // 8 bytes of text
    QString Firmwaredatetime; // 19 bytes of text
    Byte EncryptSeed = 0;
    Byte HeaderCheckSum = 0;
    std::uint32_t Bin_f_Len = 0;
    TAnsiCharArray Bin_data;
    std::uint32_t REL_CheckSum = 0;
    TAnsiCharArray REL_data; // the whole file, uploaded to the module
    std::uint32_t REL_f_Len = 0;
    bool operator==(const tag_RELfileinfo &) const = default;
};

// Results of ParseRelFile; the numbers are what the module dialog has always
// been given.
enum TRelParseResult : int {
    RelParseOK = 0,
    RelTooShort = 1,
    RelWrongType = 2,
    RelHeaderCheckErr = 3,
    RelTruncated = 4,
    RelCheckSumErr = 5,
};

// Fewer than 48 bytes leave info unchanged. Otherwise info receives the whole
// file on success, and on failure is emptied but for Filetype and FileVersion.
TRelParseResult ParseRelFile(const Byte *bytes, std::size_t count, tag_RELfileinfo &info);
TRelParseResult ParseRelFile(const TAnsiCharArray &bytes, std::size_t count, tag_RELfileinfo &info);

// ---------------------------------------------------------------------------

// Sum of all bytes, wrapping modulo 2^32; 0 for none.
std::uint32_t ByteSum(const TAnsiCharArray &bytes);
std::uint32_t ByteSum(const Byte *bytes, std::size_t count);
