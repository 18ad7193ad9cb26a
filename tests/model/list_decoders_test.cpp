/*
 * Tests the decoders that turn device replies into model lists. DecodeSchedule fills the task
 * list, with CheckTaskList, SortTasks and FillDefaultTasks acting on task lists. DecodeCustomNames
 * names the windows, sources and modes of both parameter sets. DecodeUsbList splits files into
 * videos and pictures. DecoderFixture supplies session() and device(), the entry the decoders
 * reach as index 0, while index 1 has no device. Small helpers build replies and lists; each test
 * decodes one reply and checks what changed or stayed, and a seeded random round checks the
 * bounds.
 */
#include "model/list_decoders.h"

#include "decoder_fixture.h"
#include "model/day_time.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using ListDecodersTest = DecoderFixture;

// One task record: state 1, repeat 2, the given date and time, week 0x7F,
// repeat bytes 3 and 4, the mode, and the mode byte when asked for.
tag_KSMOneSchedule taskRecord(Byte number, int year, int month, int day, int hour = 8,
                              int minute = 30, int second = 15, Byte mode = 1, int modeByte = -1)
{
    // The record is state, repeat, year low byte then high byte, month, day, hour, minute, second,
    // week, two repeat bytes and mode: 13 bytes. For example, 2024 is 0x07E8, so it is stored as
    // 0xE8 then 0x07.
    tag_KSMOneSchedule r;
    r.Number = number;
    r.Data = {1, 2, Byte(year & 0xFF), Byte(year >> 8), Byte(month), Byte(day), Byte(hour),
              Byte(minute), Byte(second), 0x7F, 3, 4, mode};
    // A negative modeByte leaves the record at 13 bytes, and a value 0 or above adds a fourteenth
    // byte.
    if (modeByte >= 0)
        r.Data.push_back(Byte(modeByte));
    return r;
}

tag_KSMSchedule schedule(std::vector<tag_KSMOneSchedule> tasks)
{
    tag_KSMSchedule s;
    // The count is taken from the records, so it agrees with them. Tests that want a mismatch
    // overwrite it afterwards.
    s.Task_Count = Byte(tasks.size());
    s.Task_Data = std::move(tasks);
    return s;
}

// Returns the task numbers in list order, so a whole list can be compared at once.
std::vector<int> numbersOf(const TKSM_TaskList &list)
{
    std::vector<int> out;
    for (int i = 0; i < list.KSM_TaskCount(); ++i)
        out.push_back(list.GetKSM_Tasks(i).Task_Number);
    return out;
}

// Builds a list directly, without decoding, for the helper functions to work on.
TKSM_TaskList taskList(std::initializer_list<std::pair<int, int>> numberAndState)
{
    TKSM_TaskList list;
    for (auto [number, state] : numberAndState) {
        TKSM_OneTask t;
        t.Task_Number = Byte(number);
        t.Task_State = Byte(state);
        t.Task_Week = Byte(number + 100); // tells the tasks apart after sorting
        list.AddKSM_Task(t);
    }
    return list;
}

TEST_F(ListDecodersTest, ScheduleRecordLayout)
{
    // A leap day and the last seconds of the day check the date fields. The day count converts
    // back to exactly the same date and time.
    DecodeSchedule(session(), schedule({taskRecord(3, 2024, 2, 29, 23, 59, 58, 1, 0x44)}), 0);
    const TKSM_TaskList &list = device().KSM_TaskList;
    ASSERT_EQ(list.KSM_TaskCount(), 1);
    const TKSM_OneTask &t = list.GetKSM_Tasks(0);
    EXPECT_EQ(t.Task_Number, 3);
    EXPECT_EQ(t.Task_State, 1);
    EXPECT_EQ(t.Task_RepeatCycle, 2);
    EXPECT_EQ(dayCountToDateTime(t.Task_DateTime),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(t.Task_Week, 0x7F);
    EXPECT_EQ(t.Task_RepeatByte2, 3);
    EXPECT_EQ(t.Task_RepeatByte3, 4);
    EXPECT_EQ(t.Task_Mode, 1);
    EXPECT_EQ(t.Task_ModeByte1, 0x44);
}

TEST_F(ListDecodersTest, ModeByteOnlyFromFourteenByteRecordsOfTheFirstThreeKinds)
{
    // The records are mode 1 at 13 bytes, mode 1 at 14 bytes and mode 3 at 14 bytes. Only the
    // second yields its extra byte; the other two read 0.
    DecodeSchedule(session(), schedule({taskRecord(0, 2025, 1, 1, 0, 0, 0, 1),
                             taskRecord(1, 2025, 1, 1, 0, 0, 0, 1, 9),
                             taskRecord(2, 2025, 1, 1, 0, 0, 0, 3, 9)}),
                   0);
    const TKSM_TaskList &list = device().KSM_TaskList;
    ASSERT_EQ(list.KSM_TaskCount(), 3);
    EXPECT_EQ(list.GetKSM_Tasks(0).Task_ModeByte1, 0);
    EXPECT_EQ(list.GetKSM_Tasks(1).Task_ModeByte1, 9);
    EXPECT_EQ(list.GetKSM_Tasks(2).Task_ModeByte1, 0);
}

TEST_F(ListDecodersTest, InvalidShortAndDisabledRecordsAreSkipped)
{
    // At 12 bytes this record is one short of the 13-byte layout.
    tag_KSMOneSchedule shortRecord = taskRecord(5, 2025, 1, 1);
    shortRecord.Data.resize(12);
    tag_KSMOneSchedule disabled = taskRecord(6, 2025, 1, 1);
    // A state byte of 0 marks the task disabled.
    disabled.Data[0] = 0;
    // Refused in turn are month 13, February 30 of a common year, hour 24, minute 60, year 0, the
    // short record and the disabled record. Only task 7, on the last second of the year, is kept.
    DecodeSchedule(session(), schedule({taskRecord(0, 2025, 13, 1), taskRecord(1, 2025, 2, 30),
                             taskRecord(2, 2025, 3, 1, 24), taskRecord(3, 2025, 3, 1, 1, 60),
                             taskRecord(4, 0, 3, 1), shortRecord, disabled,
                             taskRecord(7, 2025, 12, 31, 23, 59, 59)}),
                   0);
    EXPECT_EQ(numbersOf(device().KSM_TaskList), (std::vector<int>{7}));
}

TEST_F(ListDecodersTest, CountsOutsideOneToEightLeaveNoTasks)
{
    // Counts of 0 and 9 bracket the allowed 1 to 8. In both cases the earlier single task is
    // cleared rather than kept.
    for (int count : {0, 9}) {
        device().KSM_TaskList = taskList({{0, 1}});
        std::vector<tag_KSMOneSchedule> tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back(taskRecord(Byte(i), 2025, 1, 1));
        DecodeSchedule(session(), schedule(tasks), 0);
        EXPECT_EQ(device().KSM_TaskList.KSM_TaskCount(), 0) << count;
    }
}

TEST_F(ListDecodersTest, ScheduleWhoseCountDisagreesWithItsRecordsChangesNothing)
{
    device().KSM_TaskList = taskList({{0, 1}, {1, 1}});
    tag_KSMSchedule reply = schedule({taskRecord(4, 2025, 1, 1)});
    // The count says 3 but there is one record, so the whole reply is refused and the two existing
    // tasks stay.
    reply.Task_Count = 3;
    DecodeSchedule(session(), reply, 0);
    EXPECT_EQ(numbersOf(device().KSM_TaskList), (std::vector<int>{0, 1}));

    // Index 1 names no device, so this call must change nothing.
    DecodeSchedule(session(), schedule({taskRecord(4, 2025, 1, 1)}), 1); // no such device
    EXPECT_EQ(numbersOf(device().KSM_TaskList), (std::vector<int>{0, 1}));
}

TEST_F(ListDecodersTest, CheckTaskListCountsFromZeroWithoutGap)
{
    // The list is sorted, then numbers are counted from 0 while they run without a gap. Here 0, 1,
    // 2 are followed by 5, so the count is 3 and the result is true.
    TKSM_TaskList list = taskList({{2, 1}, {0, 1}, {1, 1}, {5, 1}});
    int count = -1;
    EXPECT_TRUE(CheckTaskList(list, count, false));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(numbersOf(list), (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(list.GetKSM_Tasks(0).Task_Week, 100); // contents moved with their number

    TKSM_TaskList full = taskList({{7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}});
    // Eight consecutive numbers give a count of 8 and a false result.
    EXPECT_FALSE(CheckTaskList(full, count, false));
    EXPECT_EQ(count, 8);

    TKSM_TaskList gaps = taskList({{0, 1}, {1, 0}, {2, 1}});
    // With true as the last argument, the disabled task 1 ends the run at 1. With false, state is
    // ignored and the count reaches 3.
    EXPECT_TRUE(CheckTaskList(gaps, count, true));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(CheckTaskList(gaps, count, false));
    EXPECT_EQ(count, 3);

    TKSM_TaskList empty;
    EXPECT_TRUE(CheckTaskList(empty, count, true));
    EXPECT_EQ(count, 0);

    TKSM_TaskList nine = taskList({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}});
    // Nine tasks return false with a count of 0, even though their numbers run without a gap.
    EXPECT_FALSE(CheckTaskList(nine, count, false));
    EXPECT_EQ(count, 0);
}

TEST_F(ListDecodersTest, SortTasksIsStable)
{
    // The two tasks numbered 3, with states 1 and 2, keep their input order after sorting.
    TKSM_TaskList list = taskList({{3, 1}, {1, 1}, {3, 2}, {0, 1}});
    SortTasks(list);
    EXPECT_EQ(numbersOf(list), (std::vector<int>{0, 1, 3, 3}));
    EXPECT_EQ(list.GetKSM_Tasks(2).Task_State, 1);
    EXPECT_EQ(list.GetKSM_Tasks(3).Task_State, 2);
}

TEST_F(ListDecodersTest, FillDefaultTasksAddsMissingNumbersInOrder)
{
    device().KSM_TaskList = taskList({{2, 1}, {0, 1}, {1, 1}, {5, 1}});
    FillDefaultTasks(session(), 0);
    const TKSM_TaskList &list = device().KSM_TaskList;
    // Sorted while filling; the added ones are 3, 4, 6, 7 and disabled.
    EXPECT_EQ(numbersOf(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Index 3 is an added task with state 0, and index 5 is the original task 5, still in state 1.
    EXPECT_EQ(list.GetKSM_Tasks(3).Task_State, 0);
    EXPECT_EQ(list.GetKSM_Tasks(7).Task_Mode, 0);
    EXPECT_EQ(list.GetKSM_Tasks(5).Task_State, 1);

    device().KSM_TaskList.ClearKSM_Tasks();
    // An empty list is filled with all eight numbers.
    FillDefaultTasks(session(), 0);
    EXPECT_EQ(numbersOf(device().KSM_TaskList), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ListDecodersTest, FillDefaultTasksEndsOnDuplicateNumbersAndKeepsTheLimit)
{
    // Two tasks numbered 1: the next missing number is 2, then the walk stops
    // at the second 1 again and again.
    device().KSM_TaskList = taskList({{0, 1}, {1, 1}, {1, 2}});
    FillDefaultTasks(session(), 0);
    EXPECT_EQ(numbersOf(device().KSM_TaskList), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(device().KSM_TaskList.GetKSM_Tasks(2).Task_State, 2); // nothing overwritten

    // Numbers beyond the last slot never let the list grow past eight.
    device().KSM_TaskList = taskList({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}});
    // Eight tasks, all numbered 0, already fill the list, so none is added.
    FillDefaultTasks(session(), 0);
    EXPECT_EQ(device().KSM_TaskList.KSM_TaskCount(), 8);
    // From 0, 9 and 12, only 1 to 5 are added: three tasks plus five makes eight, and 6 and 7 find
    // no room.
    device().KSM_TaskList = taskList({{0, 1}, {9, 1}, {12, 1}});
    FillDefaultTasks(session(), 0);
    SortTasks(device().KSM_TaskList);
    EXPECT_EQ(numbersOf(device().KSM_TaskList), (std::vector<int>{0, 1, 2, 3, 4, 5, 9, 12}));
}

// The device gets a fixed type and address 2, with names already present in both parameter sets.
// Decoding then shows which names are replaced, emptied or kept.
class CustomNamesTest : public DecoderFixture
{
protected:
    void SetUp() override
    {
        DecoderFixture::SetUp();
        TKSM_Data &d = device();
        d.KSM_Type = 0x5A52;
        d.Address_No = 2;
        // Each set gets a second window, source names with IDs 2 and 4, and one mode name with ID
        // 1.
        for (TKSM_para *p : {&d.KSM_Para, &d.KSM_FilePara}) {
            p->AddWindow_Para(TKSM_para_Window());
            for (int w = 0; w < p->Window_ParaCount(); ++w)
                p->GetWindow_Paras(w).Win_Custom_Name = "old window";
            p->AddSource_Para(TKSM_Custom_Name(2, "old source 2"));
            p->AddSource_Para(TKSM_Custom_Name(4, "old source 4"));
            p->AddUserMode_Para(TKSM_Custom_Name(1, "old mode"));
        }
        d.KSM_FilePara.DeleteSource_Paras(1); // the edited copy is shorter
    }

    tag_KSMCustName reply(bool valid) const
    {
        tag_KSMCustName r;
        r.KSM_Type = 0x5A52;
        r.Address_No = 2;
        r.CustName_Valid = valid;
        auto entry = [](Word type, Word index, const char *name) {
            tag_KSMNameFile f;
            f.File_Type = type;
            f.File_IndexNum = index;
            f.File_Name = name;
            return f;
        };
        // The tests show File_Type 2 naming a window by index, 0 a source by ID and 1 a mode by
        // ID. Source ID 4 appears twice, and the entries are not in order.
        r.CustName_Data = {entry(2, 1, "Side"), entry(0, 4, "Camera"), entry(0, 4, "Second"),
                           entry(1, 1, "Show"), entry(2, 0, "Main")};
        r.CustName_Count = Byte(r.CustName_Data.size());
        return r;
    }
};

TEST_F(CustomNamesTest, ValidTableNamesBothCopies)
{
    // Source 2 has no entry, so its name is emptied. Of the two entries for source 4, the first
    // one, Camera, is what remains. The file set's one source, ID 2, is emptied as well.
    DecodeCustomNames(session(), reply(true), 0);
    const TKSM_Data &d = device();
    EXPECT_EQ(d.KSM_Para.GetWindow_Paras(0).Win_Custom_Name, "Main");
    EXPECT_EQ(d.KSM_Para.GetWindow_Paras(1).Win_Custom_Name, "Side");
    EXPECT_EQ(d.KSM_Para.GetSource_Paras(0).CustName_Str, "");
    EXPECT_EQ(d.KSM_Para.GetSource_Paras(1).CustName_Str, "Camera");
    EXPECT_EQ(d.KSM_Para.GetUserMode_Paras(0).CustName_Str, "Show");
    EXPECT_EQ(d.KSM_FilePara.GetWindow_Paras(1).Win_Custom_Name, "Side");
    EXPECT_EQ(d.KSM_FilePara.GetSource_Paras(0).CustName_Str, "");
    EXPECT_EQ(d.KSM_FilePara.Source_ParaCount(), 1);
    EXPECT_EQ(d.KSM_FilePara.GetUserMode_Paras(0).CustName_Str, "Show");
}

TEST_F(CustomNamesTest, InvalidTableEmptiesOnlyTheDeviceState)
{
    // An invalid table empties the names of KSM_Para only; KSM_FilePara keeps its old names.
    DecodeCustomNames(session(), reply(false), 0);
    const TKSM_Data &d = device();
    EXPECT_EQ(d.KSM_Para.GetWindow_Paras(1).Win_Custom_Name, "");
    EXPECT_EQ(d.KSM_Para.GetSource_Paras(1).CustName_Str, "");
    EXPECT_EQ(d.KSM_Para.GetUserMode_Paras(0).CustName_Str, "");
    EXPECT_EQ(d.KSM_FilePara.GetWindow_Paras(1).Win_Custom_Name, "old window");
    EXPECT_EQ(d.KSM_FilePara.GetUserMode_Paras(0).CustName_Str, "old mode");
}

TEST_F(CustomNamesTest, ReplyOfAnotherDeviceChangesNothing)
{
    // A reply with another address, another type, or aimed at index 1 must each be ignored.
    const TKSM_Data before(device());
    tag_KSMCustName other = reply(true);
    other.Address_No = 3;
    DecodeCustomNames(session(), other, 0);
    other = reply(true);
    other.KSM_Type = 1;
    DecodeCustomNames(session(), other, 0);
    DecodeCustomNames(session(), reply(true), 1);
    EXPECT_TRUE(device() == before);
}

// File indexes run from 10 in list order, so the fourth file gets 13. The header count matches the
// file list.
tag_KSMUSBList usbList(Byte version, std::vector<std::pair<Word, const char *>> files)
{
    tag_KSMUSBList r;
    r.USBList_Valid = true;
    r.USBList_Error = false;
    r.USBList_Version = version;
    for (auto [type, name] : files) {
        tag_KSMNameFile f;
        f.File_Type = type;
        f.File_IndexNum = Word(r.USBList_File.size() + 10);
        f.File_Name = name;
        r.USBList_File.push_back(f);
    }
    r.USBList_FileCount = Word(r.USBList_File.size());
    return r;
}

TEST_F(ListDecodersTest, UsbListSortsFilesByType)
{
    // Type 0 goes to videos and type 1 to pictures. The type 7 file lands in neither, yet
    // USBList_FileCount stays 4.
    DecodeUsbList(session(), usbList(0, {{0, "a.mp4"}, {1, "b.jpg"}, {7, "c.bin"}, {0, "d.avi"}}), 0);
    const TKSM_USBList &list = device().KSM_USBList;
    EXPECT_TRUE(list.USBList_Valid);
    EXPECT_FALSE(list.USBList_Error);
    EXPECT_EQ(list.USBList_FileCount, 4);
    ASSERT_EQ(list.USB_VideoFileCount(), 2);
    ASSERT_EQ(list.USB_PictureFileCount(), 1);
    EXPECT_EQ(list.GetUSB_VideoFiles(1).File_Name, "d.avi");
    EXPECT_EQ(list.GetUSB_VideoFiles(1).File_IndexNum, 13);
    EXPECT_EQ(list.GetUSB_PictureFiles(0).File_Name, "b.jpg");
}

TEST_F(ListDecodersTest, UsbListOfAnotherVersionKeepsItsHeaderOnly)
{
    DecodeUsbList(session(), usbList(0, {{0, "a.mp4"}}), 0);
    // A reply of another version still sets the header fields, but its files are not stored, and
    // the earlier video is gone.
    DecodeUsbList(session(), usbList(1, {{0, "x.mp4"}, {1, "y.jpg"}}), 0);
    const TKSM_USBList &list = device().KSM_USBList;
    EXPECT_EQ(list.USBList_Version, 1);
    EXPECT_EQ(list.USBList_FileCount, 2);
    EXPECT_EQ(list.USB_VideoFileCount(), 0);
    EXPECT_EQ(list.USB_PictureFileCount(), 0);
}

TEST_F(ListDecodersTest, UsbListWhoseCountDisagreesWithItsFilesChangesNothing)
{
    DecodeUsbList(session(), usbList(0, {{0, "a.mp4"}}), 0);
    tag_KSMUSBList damaged = usbList(0, {{1, "b.jpg"}, {1, "c.jpg"}});
    damaged.USBList_FileCount = 5;
    // Header counts of 5 and then 1, against two files, are both refused, so the earlier list with
    // a.mp4 stays.
    DecodeUsbList(session(), damaged, 0);
    damaged.USBList_FileCount = 1;
    DecodeUsbList(session(), damaged, 0);
    const TKSM_USBList &list = device().KSM_USBList;
    EXPECT_EQ(list.USBList_FileCount, 1);
    ASSERT_EQ(list.USB_VideoFileCount(), 1);
    EXPECT_EQ(list.GetUSB_VideoFiles(0).File_Name, "a.mp4");
    EXPECT_EQ(list.USB_PictureFileCount(), 0);
}

// Replies of every shape a damaged link can produce: records of any length,
// counts that match or not. The decoders may refuse them, but never read
// outside what they were given (the sanitizer build watches this).
TEST_F(ListDecodersTest, ArbitraryRepliesStayWithinTheirRecords)
{
    // The fixed seed makes every run produce the same 300 replies.
    std::mt19937 random(5);
    auto byte = [&random] { return Byte(random() & 0xFF); };
    for (int round = 0; round < 300; ++round) {
        tag_KSMSchedule s;
        const int records = int(random() % 11);
        for (int i = 0; i < records; ++i) {
            tag_KSMOneSchedule r;
            r.Number = byte();
            r.Data.resize(random() % 16);
            for (Byte &b : r.Data)
                b = byte();
            s.Task_Data.push_back(r);
        }
        // Half the time the count matches the records; otherwise it is a random byte.
        s.Task_Count = random() % 2 ? Byte(records) : byte();
        DecodeSchedule(session(), s, 0);
        // Whatever the reply, the task list never grows past MaxScheduleTasks.
        EXPECT_LE(device().KSM_TaskList.KSM_TaskCount(), MaxScheduleTasks);

        tag_KSMUSBList u = usbList(Byte(random() % 2), {{0, "a"}, {1, "b"}, {Word(random() % 3), "c"}});
        // Cutting the list to between 0 and 3 files often breaks its match with the header count.
        u.USBList_File.resize(random() % 4);
        if (random() % 2)
            u.USBList_FileCount = Word(random() % 6);
        DecodeUsbList(session(), u, 0);
        const TKSM_USBList &list = device().KSM_USBList;
        // The stored videos plus pictures never exceed the header's file count.
        EXPECT_LE(list.USB_VideoFileCount() + list.USB_PictureFileCount(), int(list.USBList_FileCount));
    }
}

} // namespace
