// The list-shaped replies of a device (task schedule, custom-name table, USB
// file list): the wire layouts taken apart, then stored into the device list
// as the read jobs do, and also with counts that disagree with the entries.

#include "link/list_layouts.h"
#include "model/list_decoders.h"
#include "model_setup.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Draws a length from 0 to most inclusive, then takes that many bytes; ConsumeBytes returns fewer
// once the input runs out, so the block can be shorter than the length drawn.
TAnsiCharArray take(FuzzedDataProvider &in, std::size_t most)
{
    return in.ConsumeBytes<Byte>(in.ConsumeIntegralInRange<std::size_t>(0, most));
}

void schedule(FuzzedDataProvider &in)
{
    tag_KSMSchedule record;
    if (!ParseScheduleBlock(take(in, 1024), record))
        return;
    // Half the time the parsed count is replaced by any byte value from 0 to 255, which may
    // disagree with the entries the block held.
    if (in.ConsumeBool())
        record.Task_Count = in.ConsumeIntegral<Byte>();
    // All three steps work on device 0 of the list that useFuzzModel created fresh, in this order:
    // decode, fill, then check that device's task list.
    DecodeSchedule(record, 0);
    FillDefaultTasks(0);
    int count = 0;
    (void)CheckTaskList(DeviceList->GetKSM_Datas(0).KSM_TaskList, count, in.ConsumeBool());
}

void customNames(FuzzedDataProvider &in)
{
    tag_KSMCustName record;
    record.CustName_Type = CustNameTableType;
    record.CustName_Valid = true;
    // A byte, so from 0 to 255 entries are asked for.
    const int count = in.ConsumeIntegral<Byte>();
    std::vector<tag_KSMNameFile> entries;
    // The block is at most 8 bytes longer than count entries need, so it can fall short of, match
    // or overrun them; count 3 allows up to 3 * CustNameEntryLen + 8 bytes.
    if (!ParseCustomNameEntries(take(in, std::size_t(count) * CustNameEntryLen + 8), count, entries))
        return;
    const std::uint32_t total = CustomNameTableLength(entries);
    // A total above 65536 ends the input here, which bounds the table allocated next.
    if (total > 1 << 16)
        return;
    TAnsiCharArray table = in.ConsumeBytes<Byte>(total);
    // ConsumeBytes stops early once the input runs out; resize pads with zero bytes, so the table
    // always has the announced total length.
    table.resize(total);
    // Mostly a table with a good CRC, so the names are reached.
    if (in.ConsumeBool() && total >= CustNameCrcLen) {
        // The CRC covers every byte before the last CustNameCrcLen and is stored least significant
        // byte first; with total 100, index 100 - CustNameCrcLen gets bits 0-7, the next index
        // bits 8-15, and so on for four bytes.
        const std::uint32_t crc = CustomNameCrc(table, total - CustNameCrcLen);
        for (int i = 0; i < 4; ++i)
            table[total - CustNameCrcLen + i] = Byte(crc >> (8 * i));
    }
    if (!FillCustomNames(table, entries))
        return;
    // entries.size() is read here, before the move on the next line takes the entries away.
    record.CustName_Count = in.ConsumeBool() ? in.ConsumeIntegral<Byte>() : Byte(entries.size());
    record.CustName_Data = std::move(entries);
    DecodeCustomNames(record, 0);
}

void usbList(FuzzedDataProvider &in)
{
    const auto header = ParseUsbListHeader(take(in, UsbListHeaderLen + 2));
    // A header that fails to parse, or that announces no files, ends the input.
    if (!header || header->fileCount == 0)
        return;
    tag_KSMUSBList record;
    record.USBList_Valid = header->present;
    record.USBList_Version = header->version;
    record.USBList_DataLen = header->totalLength;
    record.USBList_FileCount = header->fileCount;
    // Names follow the header and one UsbListEntryLen entry per file; with 2 files they start at
    // UsbListHeaderLen + 2 * UsbListEntryLen.
    const std::uint32_t namesStart = UsbListHeaderLen + std::uint32_t(header->fileCount) * UsbListEntryLen;
    // Requiring totalLength above namesStart leaves at least one name byte, so totalLength -
    // namesStart below cannot wrap; the 65536 cap keeps that read small.
    if (header->totalLength <= namesStart || header->totalLength > (1 << 16))
        return;
    std::vector<tag_KSMNameFile> entries;
    if (!ParseUsbDirectory(take(in, namesStart - UsbListHeaderLen), header->fileCount,
                           header->totalLength, entries))
        return;
    // Unlike the custom-name table, these bytes are not padded, so FillUsbNames can get fewer than
    // the announced length.
    TAnsiCharArray names = in.ConsumeBytes<Byte>(header->totalLength - namesStart);
    if (!FillUsbNames(names, namesStart, entries))
        return;
    if (in.ConsumeBool())
        record.USBList_FileCount = in.ConsumeIntegral<Word>();
    record.USBList_File = std::move(entries);
    DecodeUsbList(record, 0);
}

} // namespace

// A fresh device list per input, then one of four cases; case 3 passes every remaining byte to
// DecodeNameBytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    TSession session;
    useFuzzModel(session, in.ConsumeIntegralInRange<Word>(0, 4), in.ConsumeIntegralInRange<Word>(0, 4),
                 in.ConsumeBool());
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: schedule(in); break;
    case 1: customNames(in); break;
    case 2: usbList(in); break;
    default: (void)DecodeNameBytes(in.ConsumeRemainingBytes<Byte>()); break;
    }
    return 0;
}
