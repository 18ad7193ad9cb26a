#pragma once

// Firmware packages and sending-card images made in the tests, byte by byte
// as the file formats lay them out.

#include "jobs/firmware_files.h"

#include <string>
#include <vector>

namespace firmwaretest {

// One part: its table entry and its bytes, placed after the table in the
// order given.
struct Part {
    int slot = 0;   // index of the entry in the table
    Byte flag = 1;  // present flag (Filetype 1) or part type (Filetype 2)
    TAnsiCharArray data;
    Byte y = 20, m = 5, d = 8, hw = 1, sw = 2, fn = 0; // the test device's own versions
    std::uint32_t flashAddr = 0;
    Word section = 0;
};

inline void putLong(TAnsiCharArray &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<Byte>(v >> (8 * i));
}

inline void putWord(TAnsiCharArray &b, std::size_t at, Word v)
{
    b.at(at) = static_cast<Byte>(v);
    b.at(at + 1) = static_cast<Byte>(v >> 8);
}

// A package of Filetype 1 layout 18 (entries of 15 bytes, 9 of them) or of
// Filetype 2 (entries of 21 bytes, one per part).
inline TAnsiCharArray makePackage(Byte type, Word model, bool release, const std::vector<Part> &parts)
{
    const std::size_t filenum = type == 2 ? parts.size() : 0;
    const std::size_t entrySize = type == 1 ? 15 : 21;
    TAnsiCharArray b(type == 1 ? 184 : 49 + 21 * filenum, 0);
    b[0] = type;
    b[1] = type == 1 ? 18 : 16;
    b[2] = release ? 0x80 : 0x00;
    putWord(b, 18, model);
    const std::string version = "V1.02.03", date = "2020-05-08 12:34:56";
    std::copy(version.begin(), version.end(), b.begin() + 20);
    std::copy(date.begin(), date.end(), b.begin() + 28);
    putWord(b, 47, static_cast<Word>(filenum));
    for (const Part &p : parts) {
        const std::size_t e = 49 + entrySize * static_cast<std::size_t>(p.slot);
        b[e] = p.flag;
        putLong(b, e + 1, static_cast<std::uint32_t>(p.data.size()));
        putLong(b, e + 5, static_cast<std::uint32_t>(b.size()));
        b[e + 9] = p.y;
        b[e + 10] = p.m;
        b[e + 11] = p.d;
        b[e + 12] = p.hw;
        b[e + 13] = p.sw;
        b[e + 14] = p.fn;
        if (type == 2) {
            putLong(b, e + 15, p.flashAddr);
            putWord(b, e + 19, p.section);
        }
        b.insert(b.end(), p.data.begin(), p.data.end());
    }
    return b;
}

// n bytes counting up from first.
inline TAnsiCharArray bytesOf(std::size_t n, Byte first)
{
    TAnsiCharArray b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<Byte>(first + i * 7);
    return b;
}

// An LCD or font part: the mark byte, then an image whose bytes 16 to 19
// (of the part) carry the version V + hex of bytes 19 down to 16.
inline TAnsiCharArray markedPart(std::size_t n, const TAnsiCharArray &version4)
{
    TAnsiCharArray b = bytesOf(n, 3);
    b[0] = 0xAA;
    std::copy(version4.begin(), version4.end(), b.begin() + 16);
    return b;
}

// A sending-card image: its 64-byte header (type, version, controller type,
// application slot, data length and byte sum) and n bytes of data.
inline TAnsiCharArray txcImage(Word controllerType, Byte slot, std::size_t n, Byte fileType = 1,
                               Byte fileVersion = 16)
{
    TAnsiCharArray b(64, 0);
    b[16] = fileType;
    b[17] = fileVersion;
    putWord(b, 18, controllerType);
    b[23] = 0x04;
    b[24] = 0x03;
    b[25] = 0x02;
    b[26] = 0x01;
    b[27] = slot;
    const TAnsiCharArray data = bytesOf(n, 9);
    putLong(b, 31, static_cast<std::uint32_t>(n));
    putLong(b, 35, ByteSum(data));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

} // namespace firmwaretest
