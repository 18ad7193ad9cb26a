/*
 * Reads and writes the processor's two name lists: the custom-name table in flash and the USB file
 * list in the DSP's RAM. WriteCustomNames builds the table block, erases and writes it through
 * WriteFlashRegion, and sets the valid marker only after the whole write succeeded.
 * ReadCustomNames reads in three steps: the header, then the entry directory, then the whole
 * table. The lengths found at each step decide the next read, and any mismatch clears the record.
 * ReadUsbList takes the list's RAM base and block size from usbListPlace, then reads the header,
 * directory and names with RAM reads, and flags an inconsistent list through failUsbList.
 */
#include "link/cmd_names.h"

#include "link/cmd_memory.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/list_layouts.h"
#include "model/catalog.h"
#include "model/job_view.h"
#include "model/model_range.h"

#include <mutex>

namespace {

// Base address of the USB list in DSP RAM and the block size used to read it.
struct UsbListPlace {
    std::uint32_t base = 0;
    Word blockSize = 0;
};

// Where the model keeps its list, from the catalogue; the loaded model's
// values when the catalogue does not know the type.
UsbListPlace usbListPlace(const TCommunication &link, Word modelType)
{
    // Defaults come first: the active model range's address and the link's current package length.
    // A catalogue node found below overrides them, and any attribute missing from that node keeps
    // its default.
    UsbListPlace place{ActiveModelRange().RAM_DSP_USBListAddr, link.Shared().PackageDataLen.load()};
    // The catalogue is shared, so the lock is held for the lookup and the attribute reads until
    // the function returns.
    std::lock_guard lock(ModelCatalogMutex());
    Byte modelClass = 0;
    const pugi::xml_node model = FindModelNode(ModelCatalogNode, modelType, modelClass);
    if (model) {
        place.base = std::uint32_t(XmlAttrInt64(model, "RAM_DSP_USBListAddr", place.base));
        place.blockSize = Word(XmlAttrInt(model, "Package_Data_Len", place.blockSize));
    }
    // A zero from the catalogue or the link becomes DefaultTransferLen, rather than zero, which
    // the region reads would treat as the link's PackageDataLen.
    if (place.blockSize == 0)
        place.blockSize = DefaultTransferLen;
    return place;
}

// Flags the list as inconsistent and drops any entries, leaving USBList_Valid as set earlier. It
// returns false so callers can return its result directly.
bool failUsbList(tag_KSMUSBList &record)
{
    record.USBList_Error = true;
    record.USBList_File.clear();
    return false;
}

} // namespace

bool WriteCustomNames(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                      tag_KSMCustName &record, const TKSM_para &para, std::uint32_t nWriteAddress,
                      std::uint32_t nTableAddress, Word nBlockSize, TWindowHandle hdl,
                      tag_SendStatus &status, const TJobText &text)
{
    // When the names do not fit a table, nothing is erased or written.
    const auto block = BuildCustomNameBlock(para, record);
    if (!block)
        return false;
    // Erase every sector the table touches, from its marker byte to its last
    // byte: counting the block alone leaves its last byte unerased when the
    // table ends just past a sector boundary.
    const std::uint64_t span = nWriteAddress >= nTableAddress
                                   ? std::uint64_t(nWriteAddress - nTableAddress) + block->size()
                                   : block->size();
    // Example: table at 0x1000, write at 0x1001, a 4096-byte block. The span is 4097, so (4097 +
    // 4095) / 4096 gives 2 sectors. A write address below the table address counts the block
    // alone.
    const auto sectors = std::uint32_t((span + FlashSectorSize - 1) / FlashSectorSize);
    // Erasing starts at the table address and writing at the write address. Each block reports
    // progress and waits CustNameWriteReplyWait ms with re-read on, and the Ethernet port is not
    // kept.
    if (!WriteFlashRegion(link, request, nExpectSrc, text, text, status, hdl, nBlockSize,
                          nWriteAddress, nTableAddress, *block, std::uint32_t(block->size()), sectors,
                          true, CustNameWriteReplyWait, true, false))
        return false;
    // The table counts as valid only once this marker is there.
    return WriteFlashMark(link, request, nExpectSrc, nTableAddress, status, hdl, text);
}

bool ReadCustomNames(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                     tag_KSMCustName &record, std::uint32_t nTableAddress, Word nBlockSize,
                     TWindowHandle hdl, tag_SendStatus &status, const TJobText &text)
{
    // The status text is sent only when a job text was given.
    if (!text().isEmpty())
        SendStatusText(status, hdl, PleaseWaitText(text));
    // Data and count are cleared before any read, so a failed read never leaves old entries.
    // Valid, type and version change only once the header decides them.
    record.CustName_Data.clear();
    record.CustName_Count = 0;

    TAnsiCharArray header;
    // A read that succeeds with fewer header bytes than asked for is treated like a failed read.
    if (!ReadFlashBlock(link, request, nExpectSrc, header, CustNameHeaderLen, nTableAddress, false,
                        false)
        || header.size() < std::size_t(CustNameHeaderLen)) {
        record.CustName_Valid = false;
        return false;
    }
    // Without the 0xAA marker the table is erased or was never written. That is a valid answer:
    // true, with no entries.
    if (header[0] != DeviceMemory::ValidMark) {
        record.CustName_Valid = false;
        return true;
    }
    record.CustName_Valid = true;
    // Header layout: [marker][type][version][entry count].
    record.CustName_Type = header[1];
    record.CustName_Version = header[2];
    const Byte count = header[3];
    // A table of another type or version keeps its announced count but is
    // not read further: no entries.
    record.CustName_Count = count;
    if (record.CustName_Type != CustNameTableType || record.CustName_Version != CustNameTableVersion)
        return true;

    // Resets the record to "no valid table" and returns false, so every later failure can return
    // it directly.
    auto refuse = [&record] {
        record.CustName_Valid = false;
        record.CustName_Count = 0;
        record.CustName_Data.clear();
        return false;
    };
    std::vector<tag_KSMNameFile> entries;
    // With a count of zero no directory is read, and the table length is computed from an empty
    // entry list.
    if (count > 0) {
        TAnsiCharArray directory;
        if (!ReadFlashRegion(link, request, nExpectSrc, directory,
                             std::uint32_t(count) * CustNameEntryLen, nTableAddress + CustNameHeaderLen,
                             false, nBlockSize, status, hdl, false)
            || !ParseCustomNameEntries(directory, count, entries))
            return refuse();
    }
    const std::uint32_t total = CustomNameTableLength(entries);
    // The length the entries announce must at least cover the header, every directory entry and
    // the CRC. A shorter one cannot be read as a table.
    if (total < std::uint32_t(CustNameHeaderLen + count * CustNameEntryLen + CustNameCrcLen))
        return refuse();
    TAnsiCharArray table;
    // The whole table is read again from the table address, header included. FillCustomNames must
    // accept it together with the parsed entries.
    if (!ReadFlashRegion(link, request, nExpectSrc, table, total, nTableAddress, false, nBlockSize,
                         status, hdl, false)
        || table.size() != total || !FillCustomNames(table, entries))
        return refuse();
    // Entries replace the record's data only after every read and check has passed.
    record.CustName_Data = std::move(entries);
    return true;
}

bool ReadUsbList(TCommunication &link, TPhy1Packet &request, std::uint32_t nExpectSrc,
                 tag_KSMUSBList &record, Word nModelType, TWindowHandle hdl,
                 tag_SendStatus &status, const TJobText &text)
{
    if (!text().isEmpty())
        SendStatusText(status, hdl, PleaseWaitText(text));
    // Old files are dropped at once. USBList_Error keeps its value until a present header resets
    // it.
    record.USBList_File.clear();
    const UsbListPlace place = usbListPlace(link, nModelType);

    TAnsiCharArray headerBytes;
    // The header comes from DSP RAM at the list's base, with no re-read.
    const bool read = ReadRamBlock(link, request, nExpectSrc, headerBytes, UsbListHeaderLen,
                                   place.base, false);
    // Both a failed read and a header the parser rejects end here as a failure.
    const auto header = read ? ParseUsbListHeader(headerBytes) : std::nullopt;
    if (!header) {
        record.USBList_Valid = false;
        return false;
    }
    if (!header->present) {
        record.USBList_Valid = false;
        return true;
    }
    record.USBList_Valid = true;
    record.USBList_Error = false;
    record.USBList_Version = header->version;
    record.USBList_DataLen = header->totalLength;
    record.USBList_FileCount = header->fileCount;
    // Only a version-0 list with files has its directory read. Other versions, or zero files,
    // return true with just the header fields filled.
    if (header->version != 0 || header->fileCount == 0)
        return true;

    // Example: 3 files give namesStart = UsbListHeaderLen + 3 × UsbListEntryLen, the offset where
    // the names begin.
    const std::uint32_t namesStart =
        UsbListHeaderLen + std::uint32_t(header->fileCount) * UsbListEntryLen;
    // A total length that does not pass the directory leaves no room for names. The list is
    // flagged as an error but still answers true.
    if (header->totalLength <= namesStart) {
        record.USBList_Error = true;
        return true;
    }
    TAnsiCharArray directory;
    std::vector<tag_KSMNameFile> entries;
    // The directory read skips the header: namesStart - UsbListHeaderLen bytes from base +
    // UsbListHeaderLen.
    if (!ReadRamRegion(link, request, nExpectSrc, directory, namesStart - UsbListHeaderLen,
                       place.base + UsbListHeaderLen, place.blockSize)
        || !ParseUsbDirectory(directory, header->fileCount, header->totalLength, entries))
        return failUsbList(record);
    // Only the rest of the list follows the directory.
    TAnsiCharArray names;
    // The check above keeps this value above zero.
    const std::uint32_t rest = header->totalLength - namesStart;
    if (!ReadRamRegion(link, request, nExpectSrc, names, rest, place.base + namesStart,
                       place.blockSize)
        || names.size() != rest || !FillUsbNames(names, namesStart, entries))
        return failUsbList(record);
    record.USBList_File = std::move(entries);
    return true;
}
