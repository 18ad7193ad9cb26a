/*
 * Moves data to and from a device's flash and RAM in blocks, one exchange per block. Flash writes
 * first erase a region sector by sector, taking the largest aligned erase unit that still fits.
 * They then send the data in blocks no larger than the given size, reporting progress before each
 * block. Reads split a region the same way, using the link's shared package length when no block
 * size is given, and succeed only when every block returns exactly its length. The mark and logo
 * writes each send one flash-write frame with a please-wait message before it and a failed message
 * on failure.
 */
#include "link/cmd_memory.h"

#include "link/block_payload.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/day_time.h"
#include "model/timing.h"
#include "model/transfer_text.h"

#include <algorithm>

namespace {

// Command bytes of the memory operations. The flash write and the RAM write share blockPayload,
// which picks the builder from the command.
constexpr Byte CmdRamWrite = 0x60;
constexpr Byte CmdRamRead = 0x61;
constexpr Byte CmdFlashErase = 0x70;
constexpr Byte CmdFlashWrite = 0x71;
constexpr Byte CmdFlashRead = 0x72;

// Payload of the reads: [address LE32][length LE16][0][0].
TAnsiCharArray readPayload(std::uint32_t address, Word length)
{
    TAnsiCharArray payload;
    AppendLE32(payload, address);
    AppendLE16(payload, length);
    payload.push_back(0);
    payload.push_back(0);
    return payload;
}

// The count bytes of data from offset, framed as a write block; false when
// the data does not hold them or a block cannot carry them.
bool blockPayload(Byte command, std::uint32_t address, const TAnsiCharArray &data, std::size_t offset,
                  Word count, TAnsiCharArray &payload)
{
    // The test on offset comes first so that the subtraction cannot wrap. For example, with 10
    // bytes of data, offset 8 and count 4, only 2 bytes remain, so the call fails. A count of 0
    // fails as well.
    if (count == 0 || offset > data.size() || data.size() - offset < count)
        return false;
    const TAnsiCharArray block(data.begin() + static_cast<std::ptrdiff_t>(offset),
                               data.begin() + static_cast<std::ptrdiff_t>(offset + count));
    // Any command other than the flash write gets the RAM builder. A length of 0 from either
    // builder means the block could not be carried.
    const Word len = command == CmdFlashWrite ? BuildFlashWritePayload(address, block, count, payload)
                                              : BuildRamWritePayload(address, block, count, payload);
    return len != 0;
}

// One block read, shared by flash and RAM: exactly length bytes or a failure.
bool readBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, Byte command,
               TAnsiCharArray &data, Word length, std::uint32_t address, const TTransactOptions &settings)
{
    TPhy1Packet reply;
    Byte st = 0;
    if (!RunExchange(link, request, nExpectSrc, command, readPayload(address, length), reply, st, settings))
        return false;
    const std::span<const Byte> d = ReplyBytes(reply);
    // The reply must hold exactly the status byte and length bytes, so length 256 needs 257 bytes.
    // A shorter or longer reply is marked as a read error on the link.
    if (d.size() != static_cast<std::size_t>(length) + 1) {
        MarkReadError(link);
        return false;
    }
    // Drops the status byte so that data holds only the memory bytes.
    data.assign(d.begin() + 1, d.end());
    return true;
}

Word effectiveBlockSize(const TCommunication &link, Word blockSize)
{
    // A block size of 0 means the link's shared package length, read once at this call.
    return blockSize != 0 ? blockSize : link.Shared().PackageDataLen.load();
}

// Reads a region block by block; onBlock(done) runs before each block.
template<typename ReadOne, typename OnBlock>
bool readRegion(TAnsiCharArray &data, std::uint32_t length, std::uint32_t address, Word blockSize,
                ReadOne readOne, OnBlock onBlock)
{
    data.clear();
    if (length == 0)
        return true;
    // An effective block size of 0 would never advance done. A length of 0 has already succeeded
    // above, with data empty.
    if (blockSize == 0)
        return false;
    TAnsiCharArray result;
    result.reserve(length);
    std::uint32_t done = 0;
    while (done < length) {
        // The last block takes what is left. For example, length 1000 with blocks of 256 gives
        // 256, 256, 256 and 232.
        const Word block = static_cast<Word>(std::min<std::uint32_t>(blockSize, length - done));
        // The progress callback gets the byte count as it will be once this block is read, so the
        // first call reports 256 in the example above.
        onBlock(done + block);
        TAnsiCharArray part;
        // A part of any other size is a failure, even when readOne itself reported success.
        if (!readOne(part, block, address + done) || part.size() != block)
            return false;
        result.insert(result.end(), part.begin(), part.end());
        done += block;
    }
    // data is only filled once every block has arrived. On failure it stays empty from the clear
    // above.
    data = std::move(result);
    return true;
}

bool writeMarkBytes(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    std::uint32_t address, const TAnsiCharArray &bytes, std::uint32_t pause,
                    tag_SendStatus &status, TWindowHandle hdl, const TJobText &text)
{
    SendStatusText(status, hdl, PleaseWaitText(text));
    TAnsiCharArray payload;
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.pause = pause;
    // The whole mark goes in one frame, capped at 0xFFFF bytes. Empty bytes fail in blockPayload
    // before any exchange, and that failure still sends the failed text.
    const bool ok =
        blockPayload(CmdFlashWrite, address, bytes, 0, static_cast<Word>(std::min<std::size_t>(bytes.size(), 0xFFFF)),
                     payload)
        && RunExchange(link, request, nExpectSrc, CmdFlashWrite, payload, reply, st, settings);
    if (!ok)
        SendStatusText(status, hdl, FailedText(text));
    return ok;
}

} // namespace

TFlashEraseUnit ChooseEraseUnit(std::uint32_t address, std::uint32_t remaining)
{
    // A 64K unit needs at least 16 sectors left and a start on a multiple of 16 sectors; a 32K
    // unit needs 8 and a multiple of 8. For example, starting at sector 24 with 20 sectors left
    // gives 32K (24 is not a multiple of 16). Sector 32 with 12 left gives 32K. Sector 40 with 4
    // left gives single sectors.
    const std::uint32_t sector = address / FlashSectorSize;
    if (remaining >= 16 && sector % 16 == 0)
        return EraseUnit64K;
    if (remaining >= 8 && sector % 8 == 0)
        return EraseUnit32K;
    return EraseUnitSector;
}

std::uint32_t EraseUnitSectors(TFlashEraseUnit unit)
{
    switch (unit) {
    case EraseUnit64K: return 16;
    case EraseUnit32K: return 8;
    // The single-sector unit and any value outside the enum count as one sector.
    default: return 1;
    }
}

bool EraseFlash(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, tag_SendStatus &,
                TWindowHandle, std::uint32_t nAddress, Byte nUnit, bool bReRead, bool bKeepEthPort)
{
    TAnsiCharArray payload;
    AppendLE32(payload, nAddress);
    // The payload is the address in four little-endian bytes, then the unit byte, then three zero
    // bytes.
    payload.insert(payload.end(), {nUnit, 0, 0, 0});
    TPhy1Packet reply;
    Byte st = 0;
    TTransactOptions settings;
    settings.reRead = bReRead;
    settings.keepEthPort = bKeepEthPort;
    return RunExchange(link, request, nExpectSrc, CmdFlashErase, payload, reply, st, settings);
}

bool EraseFlashRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      const TJobText &text, tag_SendStatus &status, TWindowHandle hdl,
                      std::uint32_t nStartAddress, std::uint32_t nSectors, bool bShowProgress,
                      bool bKeepEthPort)
{
    // Progress follows the caller's flag here. It is switched off again on every way out of the
    // loop, including a failed erase.
    status.bPercentEnable = bShowProgress;
    // The progress messages carry the text; it is made again for each, so a
    // language switch during a long erase shows at the next one.
    const TJobText shown = PleaseWaitText(text);
    status.setMessage(shown);
    std::uint32_t address = nStartAddress;
    std::uint32_t done = 0;
    bool ok = true;
    while (done < nSectors) {
        const TFlashEraseUnit unit = ChooseEraseUnit(address, nSectors - done);
        const std::uint32_t sectors = EraseUnitSectors(unit);
        // done counts this unit before it is erased, so progress shows it as finished in advance.
        // The chooser never picks a unit larger than what remains, so done never passes nSectors.
        // A count of 0 erases nothing and returns true.
        done += sectors;
        if (status.bPercentEnable) {
            status.setMessage(shown);
            status.szPercentstr = FormatTransferSize(done * FlashSectorSize, nSectors * FlashSectorSize);
            ReportProgress(true, done, nSectors, hdl, status);
        }
        // A failed unit stops the loop. The sectors erased before it stay erased.
        if (!EraseFlash(link, request, nExpectSrc, status, hdl, address, unit, false, bKeepEthPort)) {
            ok = false;
            break;
        }
        address += sectors * FlashSectorSize;
    }
    status.bPercentEnable = false;
    return ok;
}

bool WriteFlashRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      const TJobText &eraseText, const TJobText &writeText, tag_SendStatus &status,
                      TWindowHandle hdl, Word nBlockSize, std::uint32_t nWriteAddress,
                      std::uint32_t nEraseAddress, const TAnsiCharArray &data, std::uint32_t nDataLen,
                      std::uint32_t nEraseSectors, bool bShowProgress, std::uint32_t nWriteReplyWait,
                      bool bReRead, bool bKeepEthPort)
{
    // The erase always shows progress, whatever bShowProgress says. The data checks below run only
    // after the erase, so a zero length or short data fails with the region already erased.
    if (!EraseFlashRegion(link, request, nExpectSrc, eraseText, status, hdl, nEraseAddress, nEraseSectors, true,
                          bKeepEthPort))
        return false;

    // A block size of 0 would never finish; fewer bytes than announced would
    // send bytes that are not there.
    if (nDataLen == 0 || nBlockSize == 0 || data.size() < nDataLen)
        return false;

    Word block = static_cast<Word>(std::min<std::uint32_t>(nBlockSize, nDataLen));
    std::uint32_t remaining = nDataLen;
    std::uint32_t offset = 0;
    std::uint32_t address = nWriteAddress;
    const TJobText shown = PleaseWaitText(writeText); // made again for each progress message
    status.setMessage(shown);
    status.bPercentEnable = bShowProgress;
    const TDateTime start = nowDayCount();
    // Over WiFi each block waits twice as long for its reply. The wait is stored on the link
    // before every block, and the link keeps that value after return.
    const std::uint32_t replyWait = link.FKSM_Comm_Mode == WIFI_connect ? 2 * nWriteReplyWait : nWriteReplyWait;

    bool ok = true;
    while (remaining > 0) {
        // This is the byte count once the current block is through. For example, with nDataLen
        // 1000 and block 256, the first pass reports 256. The last pass has remaining 232, block
        // 232, and reports 1000.
        const std::uint32_t done = nDataLen - (remaining - block);
        if (status.bPercentEnable) {
            status.setMessage(shown);
            status.szPercentstr = FormatTransferProgress(done, nDataLen, start, nowDayCount());
            ReportProgress(true, done, nDataLen, hdl, status);
        }
        TAnsiCharArray payload;
        if (!blockPayload(CmdFlashWrite, address, data, offset, block, payload)) {
            ok = false;
            break;
        }
        link.FnReadWaitTimeOut = replyWait;
        TPhy1Packet reply;
        Byte st = 0;
        TTransactOptions settings;
        settings.reRead = bReRead;
        settings.keepEthPort = bKeepEthPort;
        if (!RunExchange(link, request, nExpectSrc, CmdFlashWrite, payload, reply, st, settings)) {
            ok = false;
            break;
        }
        offset += block;
        address += block;
        remaining -= block;
        // Only the final block shrinks, to what remains. When remaining reaches 0 the block
        // becomes 0 and the loop ends.
        block = static_cast<Word>(std::min<std::uint32_t>(block, remaining));
    }
    status.bPercentEnable = false;
    return ok;
}

bool WriteFlashBuffer(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      const TJobText &eraseText, const TJobText &writeText, tag_SendStatus &status,
                      TWindowHandle hdl, Word nBlockSize, std::uint32_t nAddress, const TAnsiCharArray &data,
                      std::uint32_t nDataLen, std::uint32_t nEraseSectors, bool bShowProgress,
                      bool bKeepEthPort)
{
    // The same address serves for erase and write. The reply wait is the link's current value,
    // doubled over WiFi inside. The writes do not re-read.
    return WriteFlashRegion(link, request, nExpectSrc, eraseText, writeText, status, hdl, nBlockSize, nAddress,
                            nAddress, data, nDataLen, nEraseSectors, bShowProgress, link.FnReadWaitTimeOut,
                            false, bKeepEthPort);
}

bool ReadFlashBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, TAnsiCharArray &data,
                    Word nLength, std::uint32_t nAddress, bool bReRead, bool bKeepEthPort)
{
    TTransactOptions settings;
    settings.reRead = bReRead;
    settings.keepEthPort = bKeepEthPort;
    return readBlock(link, request, nExpectSrc, CmdFlashRead, data, nLength, nAddress, settings);
}

bool ReadFlashRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     TAnsiCharArray &data, std::uint32_t nLength, std::uint32_t nAddress, bool bShowProgress,
                     Word nBlockSize, tag_SendStatus &status, TWindowHandle hdl, bool bKeepEthPort)
{
    return readRegion(
        data, nLength, nAddress, effectiveBlockSize(link, nBlockSize),
        [&](TAnsiCharArray &part, Word block, std::uint32_t address) {
            // Each block of a region read runs without re-read.
            return ReadFlashBlock(link, request, nExpectSrc, part, block, address, false, bKeepEthPort);
        },
        [&](std::uint32_t done) { ReportProgress(bShowProgress, done, nLength, hdl, status); });
}

bool WriteRamRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                    const TAnsiCharArray &data, std::uint32_t nLength, std::uint32_t nAddress, Word nBlockSize,
                    bool bReRead)
{
    const Word blockSize = effectiveBlockSize(link, nBlockSize);
    // Unlike the flash writes, this sends no messages or progress. A length of 0 succeeds without
    // any exchange.
    if (data.size() < nLength || (nLength > 0 && blockSize == 0))
        return false;
    std::uint32_t done = 0;
    while (done < nLength) {
        const Word block = static_cast<Word>(std::min<std::uint32_t>(blockSize, nLength - done));
        TAnsiCharArray payload;
        // The device address and the data offset advance together by done.
        if (!blockPayload(CmdRamWrite, nAddress + done, data, done, block, payload))
            return false;
        TPhy1Packet reply;
        Byte st = 0;
        TTransactOptions settings;
        settings.reRead = bReRead;
        if (!RunExchange(link, request, nExpectSrc, CmdRamWrite, payload, reply, st, settings))
            return false;
        done += block;
    }
    return true;
}

bool ReadRamBlock(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, TAnsiCharArray &data,
                  Word nLength, std::uint32_t nAddress, bool bReRead)
{
    TTransactOptions settings;
    settings.reRead = bReRead;
    return readBlock(link, request, nExpectSrc, CmdRamRead, data, nLength, nAddress, settings);
}

bool ReadRamRegion(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, TAnsiCharArray &data,
                   std::uint32_t nLength, std::uint32_t nAddress, Word nBlockSize)
{
    return readRegion(
        data, nLength, nAddress, effectiveBlockSize(link, nBlockSize),
        [&](TAnsiCharArray &part, Word block, std::uint32_t address) {
            return ReadRamBlock(link, request, nExpectSrc, part, block, address, false);
        },
        [](std::uint32_t) {});
}

bool WriteFlashMark(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, std::uint32_t nAddress,
                    tag_SendStatus &status, TWindowHandle hdl, const TJobText &text)
{
    // The mark is a single byte, written with no pause after success.
    return writeMarkBytes(link, request, nExpectSrc, nAddress, {DeviceMemory::ValidMark}, 0, status, hdl, text);
}

bool WriteFlashMarkValue(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                         std::uint32_t nAddress, std::uint32_t nValue, tag_SendStatus &status, TWindowHandle hdl,
                         const TJobText &text)
{
    // Nine bytes: the mark, four 0xFF bytes, then the value in four little-endian bytes.
    TAnsiCharArray bytes{DeviceMemory::ValidMark, 0xFF, 0xFF, 0xFF, 0xFF};
    AppendLE32(bytes, nValue);
    return writeMarkBytes(link, request, nExpectSrc, nAddress, bytes, 0, status, hdl, text);
}

bool WriteLogo(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc, std::uint32_t nAddress,
               const TAnsiCharArray &data, Word nLength, tag_SendStatus &status, TWindowHandle hdl,
               const TJobText &text)
{
    // Data shorter than nLength sends the same please-wait and failed pair as writeMarkBytes, but
    // without an exchange.
    if (data.size() < nLength) {
        SendStatusText(status, hdl, PleaseWaitText(text));
        SendStatusText(status, hdl, FailedText(text));
        return false;
    }
    const TAnsiCharArray bytes(data.begin(), data.begin() + nLength);
    // Unlike the marks, the logo waits the link's command-write pause after success.
    return writeMarkBytes(link, request, nExpectSrc, nAddress, bytes, LinkTiming(link).CommandWritePause, status, hdl,
                          text);
}
