/*
 * Encodes and decodes the byte layouts of the device's clock, task schedule, custom-name table and
 * USB file list, using small little-endian and BCD helpers. Builders return the payload, or
 * nothing when a count or offset outgrows its one-byte or two-byte field. Parsers fill the
 * caller's records and return false on short or inconsistent data. Custom names are read in three
 * steps: ParseCustomNameEntries reads the directory, CustomNameTableLength tells how many bytes to
 * fetch, and FillCustomNames checks the CRC and cuts out the names. The USB list is read the same
 * way through ParseUsbListHeader, ParseUsbDirectory and FillUsbNames.
 */
#include "link/list_layouts.h"

#include "link/crc32.h"
#include "link/frame.h"
#include "model/day_time.h"
#include "model/ksm_data.h"

namespace {

// Packs the last two decimal digits of value into one byte, with the tens in the high nibble: 25
// gives 0x25, and 2025 also gives 0x25 because the hundreds are dropped.
Byte bcd(int value)
{
    return Byte(((value / 10) % 10) << 4 | (value % 10));
}

// Reads two bytes low first, so 0x34 then 0x12 give 0x1234; the caller must make sure that at + 1
// lies inside b.
Word le16(const TAnsiCharArray &b, std::size_t at)
{
    return Word(b[at] | (b[at + 1] << 8));
}

std::uint32_t le32(const TAnsiCharArray &b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16
         | std::uint32_t(b[at + 3]) << 24;
}

// Writes only the low 16 bits of value over two existing bytes, so b must already be long enough;
// appendLe32 grows its vector instead.
void putLe16(TAnsiCharArray &b, std::size_t at, std::uint32_t value)
{
    b[at] = Byte(value & 0xFF);
    b[at + 1] = Byte((value >> 8) & 0xFF);
}

void appendLe32(TAnsiCharArray &b, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        b.push_back(Byte((value >> shift) & 0xFF));
}

// Builds the 14-byte record of one task with the year as two bytes, low first. An invalid date or
// time writes zeros in place of Qt's invalid values. The mode's extra byte is sent only for modes
// 0 to 2, and other modes send 0.
TAnsiCharArray taskRecord(const TKSM_OneTask &task)
{
    const QDateTime when = dayCountToDateTime(task.Task_DateTime);
    const QDate date = when.date();
    const QTime time = when.time();
    const int year = date.isValid() ? date.year() : 0;
    return {
        task.Task_State,
        task.Task_RepeatCycle,
        Byte(year & 0xFF),
        Byte((year >> 8) & 0xFF),
        Byte(date.isValid() ? date.month() : 0),
        Byte(date.isValid() ? date.day() : 0),
        Byte(time.isValid() ? time.hour() : 0),
        Byte(time.isValid() ? time.minute() : 0),
        Byte(time.isValid() ? time.second() : 0),
        task.Task_Week,
        task.Task_RepeatByte2,
        task.Task_RepeatByte3,
        task.Task_Mode,
        Byte(task.Task_Mode <= 2 ? task.Task_ModeByte1 : 0),
    };
}

// Emits each UTF-16 code unit low byte first, with no terminator and no byte-order mark, so n code
// units give 2n bytes.
TAnsiCharArray utf16le(const QString &text)
{
    TAnsiCharArray bytes;
    bytes.reserve(std::size_t(text.size()) * 2);
    for (const QChar c : text) {
        bytes.push_back(Byte(c.unicode() & 0xFF));
        bytes.push_back(Byte(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

// The year 2025 gives 0x25 and then 0x20. dayOfWeek() % 7 turns Qt's Sunday of 7 into 0 and keeps
// Monday to Saturday as 1 to 6.
TAnsiCharArray BuildClockPayload(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {
        bcd(date.year() % 100),
        bcd(date.year() / 100),
        bcd(date.month()),
        bcd(date.day()),
        bcd(clock.hour()),
        bcd(clock.minute()),
        bcd(clock.second()),
        Byte(date.dayOfWeek() % 7), // Qt counts Monday 1 to Sunday 7
    };
}

std::optional<TAnsiCharArray> BuildScheduleBlock(const TKSM_TaskList &tasks)
{
    const int n = tasks.KSM_TaskCount();
    // The final size is checked before anything is built: it is 1 + n × 18, so 3 tasks give 55
    // bytes. The count must also fit its single byte.
    const std::size_t length = 1 + std::size_t(n) * (ScheduleEntryLen + ScheduleRecordLen);
    if (n > 0xFF || length > std::size_t(TPhy1Packet::MaxPayloadLen))
        return std::nullopt;
    // The directory is zero-filled first, so each record can be appended behind it, and each
    // record's offset is the block's size at that moment.
    TAnsiCharArray block(1 + std::size_t(n) * ScheduleEntryLen, 0);
    block[0] = Byte(n);
    for (int i = 0; i < n; ++i) {
        const TKSM_OneTask &task = tasks.GetKSM_Tasks(i);
        const std::size_t entry = 1 + std::size_t(i) * ScheduleEntryLen;
        block[entry] = task.Task_Number;
        block[entry + 1] = ScheduleRecordLen;
        // With 2 tasks the directory ends at byte 9, so the first record's offset is 9 and the
        // second's is 9 + 14 = 23.
        putLe16(block, entry + 2, std::uint32_t(block.size()));
        const TAnsiCharArray record = taskRecord(task);
        block.insert(block.end(), record.begin(), record.end());
    }
    return block;
}

bool ParseScheduleBlock(const TAnsiCharArray &block, tag_KSMSchedule &record)
{
    // The record is cleared first, so a false return or an early break leaves no entries from an
    // earlier parse.
    record.Task_Count = 0;
    record.Task_Data.clear();
    if (block.empty())
        return false;
    record.Task_Count = block[0];
    for (int i = 0; i < record.Task_Count; ++i) {
        const std::size_t entry = 1 + std::size_t(i) * ScheduleEntryLen;
        // Parsing stops at the first directory entry the block does not fully hold. Task_Count
        // still shows the announced count, so it can exceed the size of Task_Data.
        if (entry + ScheduleEntryLen > block.size())
            break; // the rest of the directory did not come
        tag_KSMOneSchedule task;
        task.Number = block[entry];
        const std::size_t length = block[entry + 1];
        const std::size_t offset = le16(block, entry + 2);
        // The length is one byte and the offset two, so the sum cannot overflow. A record past the
        // end leaves Data empty, but the entry is kept with its number.
        if (offset + length <= block.size())
            task.Data.assign(block.begin() + std::ptrdiff_t(offset),
                             block.begin() + std::ptrdiff_t(offset + length));
        record.Task_Data.push_back(std::move(task));
    }
    return true;
}

std::optional<TAnsiCharArray> BuildCustomNameBlock(const TKSM_para &para, tag_KSMCustName &record)
{
    std::vector<tag_KSMNameFile> entries;
    // Each entry keeps both the UTF-16LE bytes that go to the device and the text itself; the byte
    // length is twice the name's code-unit count.
    auto add = [&entries](Word type, Word index, const QString &name) {
        tag_KSMNameFile entry;
        entry.File_Type = type;
        entry.File_IndexNum = index;
        entry.File_NameData = utf16le(name);
        entry.File_NameDataLen = Word(entry.File_NameData.size());
        entry.File_Name = name;
        entries.push_back(std::move(entry));
    };
    // Window names get type 2 and are indexed by position; source names get type 0 and user-mode
    // names type 1, both indexed by their own IDs. Only non-empty names make entries, in this
    // order.
    for (int i = 0; i < para.Window_ParaCount(); ++i)
        if (!para.GetWindow_Paras(i).Win_Custom_Name.isEmpty())
            add(2, Word(i), para.GetWindow_Paras(i).Win_Custom_Name);
    for (int i = 0; i < para.Source_ParaCount(); ++i)
        if (!para.GetSource_Paras(i).CustName_Str.isEmpty())
            add(0, para.GetSource_Paras(i).CustName_ID, para.GetSource_Paras(i).CustName_Str);
    for (int i = 0; i < para.UserMode_ParaCount(); ++i)
        if (!para.GetUserMode_Paras(i).CustName_Str.isEmpty())
            add(1, para.GetUserMode_Paras(i).CustName_ID, para.GetUserMode_Paras(i).CustName_Str);

    if (entries.size() > 0xFF)
        return std::nullopt;
    // The block starts at byte 1 of the table; offsets count from byte 0.
    TAnsiCharArray block{CustNameTableType, CustNameTableVersion, Byte(entries.size())};
    block.resize(block.size() + entries.size() * CustNameEntryLen, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        tag_KSMNameFile &entry = entries[i];
        // Offsets count from table byte 0, the marker, which block does not contain, hence the +
        // 1. With two entries block is 3 + 12 = 15 bytes, so the first name sits at offset 16.
        entry.File_Offset = std::uint32_t(block.size() + 1);
        // This check runs before anything is written for this entry, and record is not touched
        // until the end, so a failure leaves record unchanged.
        if (entry.File_Offset > 0xFFFF || entry.File_NameData.size() > 0xFFFF)
            return std::nullopt;
        const std::size_t at = 3 + i * CustNameEntryLen;
        block[at] = Byte(entry.File_Type);
        block[at + 1] = Byte(entry.File_IndexNum);
        putLe16(block, at + 2, entry.File_NameDataLen);
        putLe16(block, at + 4, entry.File_Offset);
        block.insert(block.end(), entry.File_NameData.begin(), entry.File_NameData.end());
    }
    std::uint32_t crc = 0;
    // The marker is fed first because the CRC covers the table from byte 0, while block starts at
    // byte 1.
    Crc32Update(DeviceMemory::ValidMark, crc);
    for (const Byte b : block)
        Crc32Update(b, crc);
    appendLe32(block, crc);

    // The record is filled only after the block is complete, so it changes only when a block is
    // returned.
    record.CustName_Valid = true;
    record.CustName_Type = CustNameTableType;
    record.CustName_Version = CustNameTableVersion;
    record.CustName_Count = Byte(entries.size());
    record.CustName_Data = std::move(entries);
    return block;
}

std::uint32_t CustomNameCrc(const TAnsiCharArray &table, std::size_t count)
{
    std::uint32_t crc = 0;
    // Starts from 0, the same initial value BuildCustomNameBlock uses.
    Crc32(table, count, crc);
    return crc;
}

bool ParseCustomNameEntries(const TAnsiCharArray &bytes, int count,
                            std::vector<tag_KSMNameFile> &entries)
{
    entries.clear();
    // Reads only the directory; the names and the CRC are checked later, by FillCustomNames, once
    // the whole table has been fetched.
    if (count < 0 || bytes.size() < std::size_t(count) * CustNameEntryLen)
        return false;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = std::size_t(i) * CustNameEntryLen;
        tag_KSMNameFile entry;
        entry.File_Type = bytes[at];
        entry.File_IndexNum = bytes[at + 1];
        entry.File_NameDataLen = le16(bytes, at + 2);
        entry.File_Offset = le16(bytes, at + 4);
        entries.push_back(std::move(entry));
    }
    return true;
}

std::uint32_t CustomNameTableLength(const std::vector<tag_KSMNameFile> &entries)
{
    // An empty table is the 4-byte header (marker, type, version, count) plus the 4-byte CRC, 8
    // bytes in all.
    if (entries.empty())
        return CustNameHeaderLen + CustNameCrcLen;
    const tag_KSMNameFile &last = entries.back();
    // Relies on the names lying in entry order, as the builder writes them: a last entry at offset
    // 40 with 10 name bytes gives 40 + 10 + 4 = 54.
    return last.File_Offset + last.File_NameDataLen + CustNameCrcLen;
}

bool FillCustomNames(const TAnsiCharArray &table, std::vector<tag_KSMNameFile> &entries)
{
    // The names start behind the header and the directory: 2 entries give 4 + 12 = 16, which
    // matches the builder's first offset.
    const std::size_t namesStart = CustNameHeaderLen + entries.size() * CustNameEntryLen;
    if (table.size() < namesStart + CustNameCrcLen)
        return false;
    const std::size_t body = table.size() - CustNameCrcLen;
    // The CRC is read low byte first from the last four bytes and compared with the CRC of
    // everything before them.
    if (CustomNameCrc(table, body) != le32(table, body))
        return false;
    for (tag_KSMNameFile &entry : entries) {
        const std::size_t begin = entry.File_Offset;
        const std::size_t end = begin + entry.File_NameDataLen;
        // Each name must lie between the end of the directory and the CRC. A name outside that
        // range fails the whole table, and any entries already filled keep their names.
        if (begin < namesStart || end > body)
            return false;
        entry.File_NameData.assign(table.begin() + std::ptrdiff_t(begin),
                                   table.begin() + std::ptrdiff_t(end));
        entry.File_Name = DecodeNameBytes(entry.File_NameData);
    }
    return true;
}

QString DecodeNameBytes(const TAnsiCharArray &bytes)
{
    // Bytes are paired low byte first, and an odd final byte is left out, so 5 bytes give two
    // characters.
    std::size_t length = bytes.size();
    for (;;) {
        QString text;
        text.reserve(qsizetype(length / 2));
        for (std::size_t i = 0; i + 1 < length; i += 2)
            text.append(QChar(char16_t(bytes[i] | (bytes[i + 1] << 8))));
        if (!text.isEmpty() || length <= 1)
            return text;
        --length;
    }
}

std::optional<UsbListHeader> ParseUsbListHeader(const TAnsiCharArray &bytes)
{
    if (bytes.size() < std::size_t(UsbListHeaderLen))
        return std::nullopt;
    UsbListHeader header;
    // present only records the marker; the version, length and count are filled even when the
    // marker is absent.
    header.present = bytes[0] == DeviceMemory::ValidMark;
    header.version = bytes[1];
    header.totalLength = le32(bytes, 2);
    header.fileCount = le16(bytes, 6);
    return header;
}

bool ParseUsbDirectory(const TAnsiCharArray &bytes, Word count, std::uint32_t totalLength,
                       std::vector<tag_KSMNameFile> &entries)
{
    entries.clear();
    if (bytes.size() < std::size_t(count) * UsbListEntryLen)
        return false;
    // The names follow the directory one after another, each with two bytes
    // behind it: every offset is where the previous name ended.
    std::uint64_t end = UsbListHeaderLen + std::uint64_t(count) * UsbListEntryLen;
    for (Word i = 0; i < count; ++i) {
        const std::size_t at = std::size_t(i) * UsbListEntryLen;
        tag_KSMNameFile entry;
        // The index takes 12 bits, the first byte plus the low nibble of the second, and the type
        // takes the high nibble: 0x34, 0x2A give index 0xA34 and type 2.
        entry.File_IndexNum = Word(bytes[at] | ((bytes[at + 1] & 0x0F) << 8));
        entry.File_Type = Word(bytes[at + 1] >> 4);
        entry.File_NameDataLen = le16(bytes, at + 2);
        entry.File_Offset = le32(bytes, at + 4);
        entry.File_Reserved = le16(bytes, at + 8);
        if (entry.File_Offset != end)
            return false;
        // Computed in 64 bits, so a 32-bit offset near its top plus the length cannot wrap around
        // before the total-length check.
        end = std::uint64_t(entry.File_Offset) + entry.File_NameDataLen + UsbNameGap;
        if (end > totalLength)
            return false;
        entries.push_back(std::move(entry));
    }
    // With a count of 0 this holds only when totalLength is exactly the 8-byte header.
    return end == totalLength;
}

bool FillUsbNames(const TAnsiCharArray &names, std::uint32_t namesStart,
                  std::vector<tag_KSMNameFile> &entries)
{
    for (tag_KSMNameFile &entry : entries) {
        // namesStart is the list offset of names[0], so each offset is rebased against it. An
        // offset before it, or a name running past the bytes given, fails, and any entries already
        // filled keep their names.
        if (entry.File_Offset < namesStart)
            return false;
        const std::size_t begin = entry.File_Offset - namesStart;
        const std::size_t end = begin + entry.File_NameDataLen;
        if (end > names.size())
            return false;
        entry.File_NameData.assign(names.begin() + std::ptrdiff_t(begin),
                                   names.begin() + std::ptrdiff_t(end));
        entry.File_Name = DecodeNameBytes(entry.File_NameData);
    }
    return true;
}
