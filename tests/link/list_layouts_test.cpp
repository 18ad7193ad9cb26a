// Layouts of the clock, schedule, custom-name table and USB list, with the
// device data cut short or inconsistent.

#include "link/list_layouts.h"

#include "link/crc32.h"
#include "model/day_time.h"
#include "model/ksm_data.h"

#include <gtest/gtest.h>

namespace {

// Each field is two decimal digits per byte, the year split into century and year. The weekday
// comes last: the Friday in the first case gives 5, the Sunday in the second gives 0.
TEST(ListLayouts, ClockIsBcdWithSundayZero)
{
    EXPECT_EQ(BuildClockPayload(QDateTime(QDate(2020, 5, 8), QTime(14, 30, 5))),
              (TAnsiCharArray{0x20, 0x20, 0x05, 0x08, 0x14, 0x30, 0x05, 0x05}));
    EXPECT_EQ(BuildClockPayload(QDateTime(QDate(1999, 12, 26), QTime(23, 59, 59))).back(), 0);
}

// Three tasks numbered 0 to 2 with the same time and mode byte 7; only the last uses mode 5.
TKSM_TaskList threeTasks()
{
    TKSM_TaskList list;
    for (int i = 0; i < 3; ++i) {
        TKSM_OneTask task;
        task.Task_Number = Byte(i);
        task.Task_State = 1;
        task.Task_DateTime = dateTimeToDayCount(QDate(2024, 2, 29), QTime(8, 15, 30));
        task.Task_Mode = Byte(i == 2 ? 5 : 1);
        task.Task_ModeByte1 = 7;
        list.AddKSM_Task(task);
    }
    return list;
}

// The block is a count byte, then a 4-byte directory entry per task (number, record length 14,
// little-endian 16-bit offset), then the 14-byte records. The directory ends at 1 + 3 × 4 = 13, so
// the records start at 13, 27 and 41 and the block is 13 + 3 × 14 = 55 bytes. Each record holds
// the year as a little-endian word and ends with the mode and the mode byte.
TEST(ListLayouts, ScheduleBlockOfThreeTasks)
{
    const auto block = BuildScheduleBlock(threeTasks());
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 55u);
    EXPECT_EQ((*block)[0], 3);
    const int offsets[] = {13, 27, 41};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*block)[1 + 4 * i], i);
        EXPECT_EQ((*block)[2 + 4 * i], 14);
        EXPECT_EQ((*block)[3 + 4 * i] | (*block)[4 + 4 * i] << 8, offsets[i]);
    }
    const TAnsiCharArray first(block->begin() + 13, block->begin() + 27);
    EXPECT_EQ(first, (TAnsiCharArray{1, 0, 0xE8, 0x07, 2, 29, 8, 15, 30, 0, 0, 0, 1, 7}));
    EXPECT_EQ((*block)[41 + 13], 0) << "mode 5 carries no mode byte";

    tag_KSMSchedule record;
    ASSERT_TRUE(ParseScheduleBlock(*block, record));
    ASSERT_EQ(record.Task_Count, 3);
    ASSERT_EQ(record.Task_Data.size(), 3u);
    EXPECT_EQ(record.Task_Data[0].Data, first);
    EXPECT_EQ(record.Task_Data[2].Number, 2);
}

// At 50 bytes the second record (27 to 41) is whole, but the third would need bytes up to 55. At 7
// bytes only the count, the first entry and half of the second arrive, so one entry is read and no
// record data, while the count stays at the announced 3.
TEST(ListLayouts, TruncatedScheduleKeepsOnlyWhatArrived)
{
    const TAnsiCharArray whole = *BuildScheduleBlock(threeTasks());
    tag_KSMSchedule record;
    // Records cut after the second one: the third stays empty.
    ASSERT_TRUE(ParseScheduleBlock(TAnsiCharArray(whole.begin(), whole.begin() + 50), record));
    ASSERT_EQ(record.Task_Data.size(), 3u);
    EXPECT_EQ(record.Task_Data[1].Data.size(), 14u);
    EXPECT_TRUE(record.Task_Data[2].Data.empty());
    // Directory cut inside the second entry: one entry read, the count as announced.
    ASSERT_TRUE(ParseScheduleBlock(TAnsiCharArray(whole.begin(), whole.begin() + 7), record));
    EXPECT_EQ(record.Task_Count, 3);
    ASSERT_EQ(record.Task_Data.size(), 1u);
    EXPECT_TRUE(record.Task_Data[0].Data.empty());
    EXPECT_FALSE(ParseScheduleBlock({}, record));
}

// The source with an empty name is left out, so the count is 1. The block lacks the 0xAA lead
// byte, so the test adds it to get the whole table: a 4-byte header, one 6-byte entry (type,
// index, 16-bit length 6, 16-bit offset 10), the name as three UTF-16LE characters, then a
// little-endian CRC-32 of the first 16 bytes, 20 bytes in all.
TEST(ListLayouts, CustomNameTableWithOneSourceName)
{
    TKSM_para para;
    para.AddSource_Para(TKSM_Custom_Name(3, "DVI"));
    para.AddSource_Para(TKSM_Custom_Name(4, ""));
    tag_KSMCustName record;
    const auto block = BuildCustomNameBlock(para, record);
    ASSERT_TRUE(block);
    TAnsiCharArray table = *block;
    table.insert(table.begin(), Byte(0xAA));
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(TAnsiCharArray(table.begin(), table.begin() + 16),
              (TAnsiCharArray{0xAA, 32, 0, 1, 0, 3, 6, 0, 10, 0, 'D', 0, 'V', 0, 'I', 0}));
    std::uint32_t crc = 0;
    Crc32(table, 16, crc);
    EXPECT_EQ(table[16] | table[17] << 8 | table[18] << 16 | std::uint32_t(table[19]) << 24, crc);
    EXPECT_TRUE(record.CustName_Valid);
    EXPECT_EQ(record.CustName_Count, 1);

    std::vector<tag_KSMNameFile> entries;
    ASSERT_TRUE(ParseCustomNameEntries(TAnsiCharArray(table.begin() + 4, table.end()), 1, entries));
    EXPECT_EQ(CustomNameTableLength(entries), 20u);
    ASSERT_TRUE(FillCustomNames(table, entries));
    EXPECT_EQ(entries[0].File_Name, "DVI");
    EXPECT_EQ(entries[0].File_IndexNum, 3);

    table[12] ^= 1;
    EXPECT_FALSE(FillCustomNames(table, entries)) << "CRC no longer matches";
}

// Entries come as windows (type 2), sources (type 0), then user modes (type 1); the window without
// a name is skipped, so only window 1 appears. Three 6-byte entries end the directory at 4 + 18,
// and each four-character name takes 8 bytes, putting the third name 16 bytes further on.
TEST(ListLayouts, CustomNameEntriesInWindowSourceModeOrder)
{
    TKSM_para para;
    para.AddUserMode_Para(TKSM_Custom_Name(2, "Show"));
    para.AddSource_Para(TKSM_Custom_Name(1, "HDMI"));
    TKSM_para_Window window;
    window.Win_Custom_Name = "Main";
    para.ClearWindow_Paras();
    para.AddWindow_Para(TKSM_para_Window());
    para.AddWindow_Para(window);
    tag_KSMCustName record;
    const auto block = BuildCustomNameBlock(para, record);
    ASSERT_TRUE(block);
    ASSERT_EQ(record.CustName_Data.size(), 3u);
    EXPECT_EQ(record.CustName_Data[0].File_Type, 2);
    EXPECT_EQ(record.CustName_Data[0].File_IndexNum, 1);
    EXPECT_EQ(record.CustName_Data[1].File_Type, 0);
    EXPECT_EQ(record.CustName_Data[2].File_Type, 1);
    EXPECT_EQ(record.CustName_Data[0].File_Offset, 4u + 18u);
    EXPECT_EQ(record.CustName_Data[2].File_Offset, 4u + 18u + 8u + 8u);
}

// Both 6-byte entries point at the one name at offset 16 with length 2; stretching the first to 40
// bytes runs past the table, which FillCustomNames refuses even though the CRC is right.
TEST(ListLayouts, CustomNameEntryPointingOutsideIsRefused)
{
    // A CRC-correct table whose first entry claims a name past the names area.
    TAnsiCharArray table{0xAA, 32, 0, 2, 0, 0, 2, 0, 16, 0, 0, 1, 2, 0, 16, 0, 'A', 0};
    std::uint32_t crc = 0;
    Crc32(table, table.size(), crc);
    for (int s = 0; s < 32; s += 8)
        table.push_back(Byte(crc >> s));
    std::vector<tag_KSMNameFile> entries;
    ASSERT_TRUE(ParseCustomNameEntries(TAnsiCharArray(table.begin() + 4, table.end()), 2, entries));
    entries[0].File_NameDataLen = 40;
    EXPECT_FALSE(FillCustomNames(table, entries));
    // Five bytes are fewer than the 6 that one entry needs.
    EXPECT_FALSE(ParseCustomNameEntries({1, 2, 3, 4, 5}, 1, entries));
}

// Names are UTF-16LE: a lone trailing byte is dropped, so a single byte decodes to an empty
// string, and a byte pair is read low byte first.
TEST(ListLayouts, NameBytesDecode)
{
    EXPECT_EQ(DecodeNameBytes({'a', 0, 'b', 0}), "ab");
    EXPECT_EQ(DecodeNameBytes({'a', 0, 'b'}), "a");
    EXPECT_EQ(DecodeNameBytes({0x2D, 0x4E}), QString(QChar(0x4E2D)));
    EXPECT_TRUE(DecodeNameBytes({'x'}).isEmpty());
}

// A 10-byte directory entry: the low 8 bits of the index, then the type in the high nibble with
// index bits 8 to 11 below it, a little-endian 16-bit name length and 32-bit offset, and the
// reserved word 0x1234 written low byte first.
TAnsiCharArray usbEntry(Word index, Byte type, Word length, std::uint32_t offset)
{
    return {Byte(index & 0xFF), Byte((type << 4) | ((index >> 8) & 0x0F)), Byte(length), Byte(length >> 8),
            Byte(offset), Byte(offset >> 8), Byte(offset >> 16), Byte(offset >> 24), 0x34, 0x12};
}

// The header is 8 bytes, so 3 bytes are refused. With one entry the directory ends at 8 + 10 = 18,
// the first name must start right there, and the last name's end plus 2 bytes must equal the total
// length.
TEST(ListLayouts, UsbDirectoryAgainstTheTotalLength)
{
    const auto header = ParseUsbListHeader({0xAA, 0, 40, 0, 0, 0, 1, 0});
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->present);
    EXPECT_EQ(header->totalLength, 40u);
    EXPECT_EQ(header->fileCount, 1);
    EXPECT_FALSE(ParseUsbListHeader({0xAA, 0, 40}));

    // One picture, index 0x123, name of 4 bytes at 18: 18 + 4 + 2 = 24.
    std::vector<tag_KSMNameFile> entries;
    ASSERT_TRUE(ParseUsbDirectory(usbEntry(0x123, 1, 4, 18), 1, 24, entries));
    EXPECT_EQ(entries[0].File_IndexNum, 0x123);
    EXPECT_EQ(entries[0].File_Type, 1);
    EXPECT_EQ(entries[0].File_Reserved, 0x1234);
    EXPECT_FALSE(ParseUsbDirectory(usbEntry(1, 0, 4, 18), 1, 23, entries)) << "runs past the end";
    EXPECT_FALSE(ParseUsbDirectory(usbEntry(1, 0, 4, 18), 1, 30, entries)) << "ends short";
    EXPECT_FALSE(ParseUsbDirectory(usbEntry(1, 0, 4, 10), 1, 16, entries)) << "inside the directory";
    EXPECT_FALSE(ParseUsbDirectory(usbEntry(1, 0, 4, 20), 1, 26, entries)) << "a gap behind the directory";
    // Two names: the second starts where the first ended (28 + 4 + 2 = 34).
    TAnsiCharArray two = usbEntry(1, 0, 4, 28);
    const TAnsiCharArray second = usbEntry(2, 0, 6, 34);
    two.insert(two.end(), second.begin(), second.end());
    ASSERT_TRUE(ParseUsbDirectory(two, 2, 42, entries));
    EXPECT_EQ(entries.size(), 2u);
    // Moving the second name to 36 and cutting its length to 4 keeps the end at 36 + 4 + 2 = 42
    // but leaves bytes 34 and 35 unused.
    two[14] = 36; // the second name leaves a gap, the end still matching
    two[12] = 4;
    EXPECT_FALSE(ParseUsbDirectory(two, 2, 42, entries)) << "a gap between names";
    EXPECT_FALSE(ParseUsbDirectory(TAnsiCharArray(9, 0), 1, 24, entries));

    // The name bytes given start at offset 18: four name bytes and the 2 bytes after them; two
    // bytes are not enough for the entry.
    ASSERT_TRUE(ParseUsbDirectory(usbEntry(1, 0, 4, 18), 1, 24, entries));
    ASSERT_TRUE(FillUsbNames({'a', 0, 'b', 0, 0, 0}, 18, entries));
    EXPECT_EQ(entries[0].File_Name, "ab");
    EXPECT_FALSE(FillUsbNames({'a', 0}, 18, entries));
}

} // namespace
