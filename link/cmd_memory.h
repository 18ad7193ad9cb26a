#pragma once

// Flash and RAM of a processor: erase (0x70), flash write (0x71) and read
// (0x72), RAM write (0x60) and read (0x61), single blocks and whole regions
// cut into blocks, and the valid markers of stored objects.
//
// A block read succeeds only when the reply carries exactly the bytes asked
// for; anything else is a read error (seKSMReadErr on the link) and the data
// stays as it was. Every routine stops at the first failed block; blocks
// already written stay written. Worker thread only.

#include "link/frame.h"
#include "link/result_sink.h"
#include "model/job_text.h"
#include "model/types.h"

#include <QString>

#include <cstdint>

class TCommunication;

constexpr std::uint32_t FlashSectorSize = 4096;

// Erase units of 0x70.
enum TFlashEraseUnit : Byte {
    EraseUnitSector = 1,  // 4 KB
    EraseUnit32K = 2,     // 32 KB, 8 sectors
    EraseUnit64K = 4,     // 64 KB, 16 sectors
};

// Memory the command layer and the jobs agree on.
namespace DeviceMemory {
constexpr std::uint32_t RamParameters = 0x10000000;   // + 2 x parameter number
constexpr std::uint32_t RamUserModes = 0x10010000;    // + mode x 4096
constexpr std::uint32_t RamUserModeStride = 0x1000;
constexpr std::uint32_t RamUserModeStaging = 0;       // family 0: 61 entries of 4 bytes
constexpr std::uint32_t RamFunctionData = 0x800;      // 128 bytes read at connect
constexpr std::uint32_t FlashEdidBlock = 0xAA000;     // 26 words, word 0 = 0xAAAA when valid
constexpr Byte ValidMark = 0xAA;
} // namespace DeviceMemory

// The erase unit for the sector at address with `remaining` sectors to go:
// the largest unit that the alignment allows and that does not pass the end.
TFlashEraseUnit ChooseEraseUnit(std::uint32_t address, std::uint32_t remaining);
// Sectors in an erase unit.
std::uint32_t EraseUnitSectors(TFlashEraseUnit unit);

// One 0x70 erase of unit at address. No messages.
bool EraseFlash(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                tag_SendStatus &status, TWindowHandle hdl, std::uint32_t nAddress, Byte nUnit,
                bool bReRead, bool bKeepEthPort);

// Erases nSectors sectors from nStartAddress in the largest units the
// alignment allows. The message is text + ", please wait ..."; with
// bShowProgress each erase first reports its sectors and sizes.
bool EraseFlashRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      const TJobText &text, tag_SendStatus &status, TWindowHandle hdl,
                      std::uint32_t nStartAddress, std::uint32_t nSectors, bool bShowProgress,
                      bool bKeepEthPort);

// Erases nEraseSectors from nEraseAddress, then writes the first nDataLen
// bytes of data from nWriteAddress in blocks of nBlockSize. Each block waits
// nWriteReplyWait ms for its reply, twice as long over Wi-Fi; with
// bShowProgress each block first reports the bytes it will have sent and the
// time left. No data (or fewer bytes than nDataLen) is a failure.
bool WriteFlashRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      const TJobText &eraseText, const TJobText &writeText, tag_SendStatus &status,
                      TWindowHandle hdl, Word nBlockSize, std::uint32_t nWriteAddress,
                      std::uint32_t nEraseAddress, const TAnsiCharArray &data, std::uint32_t nDataLen,
                      std::uint32_t nEraseSectors, bool bShowProgress, std::uint32_t nWriteReplyWait,
                      bool bReRead, bool bKeepEthPort);
// The same, erasing from the write address and waiting the link's current
// reply wait for each block.
bool WriteFlashBuffer(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      const TJobText &eraseText, const TJobText &writeText, tag_SendStatus &status,
                      TWindowHandle hdl, Word nBlockSize, std::uint32_t nAddress, const TAnsiCharArray &data,
                      std::uint32_t nDataLen, std::uint32_t nEraseSectors, bool bShowProgress,
                      bool bKeepEthPort);

// One 0x72 read of nLength bytes at nAddress. data is replaced only when the
// reply carries exactly those bytes.
bool ReadFlashBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    TAnsiCharArray &data, Word nLength, std::uint32_t nAddress, bool bReRead,
                    bool bKeepEthPort);
// nLength bytes in blocks of nBlockSize (0: the link's PackageDataLen); with
// bShowProgress each block first reports the bytes read with it. data holds
// the whole region on success.
bool ReadFlashRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     TAnsiCharArray &data, std::uint32_t nLength, std::uint32_t nAddress,
                     bool bShowProgress, Word nBlockSize, tag_SendStatus &status, TWindowHandle hdl,
                     bool bKeepEthPort);

// The first nLength bytes of data into RAM at nAddress in blocks of
// nBlockSize (0: the link's PackageDataLen). No progress.
bool WriteRamRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    const TAnsiCharArray &data, std::uint32_t nLength, std::uint32_t nAddress,
                    Word nBlockSize, bool bReRead);
// One 0x61 read; exactly nLength bytes or a failure.
bool ReadRamBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                  TAnsiCharArray &data, Word nLength, std::uint32_t nAddress, bool bReRead);
// nLength bytes in blocks of nBlockSize (0: the link's PackageDataLen).
bool ReadRamRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                   TAnsiCharArray &data, std::uint32_t nLength, std::uint32_t nAddress,
                   Word nBlockSize);

// The valid marker 0xAA at address. Send text + ", please wait ..." before
// and text + " failed!" on failure.
bool WriteFlashMark(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    std::uint32_t nAddress, tag_SendStatus &status, TWindowHandle hdl, const TJobText &text);
// [0xAA][0xFF x 4][value LE32] at address.
bool WriteFlashMarkValue(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                         std::uint32_t nAddress, std::uint32_t nValue, tag_SendStatus &status,
                         TWindowHandle hdl, const TJobText &text);
// One flash block of logo data at address.
bool WriteLogo(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, std::uint32_t nAddress,
               const TAnsiCharArray &data, Word nLength, tag_SendStatus &status, TWindowHandle hdl,
               const TJobText &text);
