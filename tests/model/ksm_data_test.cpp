/*
 * Tests the device model. A Tksm list holds TKSM_Data devices, each owning two parameter sets, a
 * task list and a USB file list. Assign and copy assignment are checked as deep copies that keep
 * each part's address. Out-of-range indexes must raise ListIndexError, and Assign between
 * different classes must raise AssignError. The file ends with the once-only timing defaults on
 * TSession. filledDevice is the fixed reference: a copy is compared with a fresh call after
 * changes, to show that nothing is shared.
 */
#include "model/timing.h"
#include "model/ksm_data.h"
#include "model/session.h"
#include "model/model_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The mode is fixed at 2, and the number is repeated in Task_ModeByte1, so a task can still be
// identified after copying.
TKSM_OneTask task(Byte number, Byte state, double when)
{
    TKSM_OneTask t;
    t.Task_Number = number;
    t.Task_State = state;
    t.Task_DateTime = when;
    t.Task_Mode = 2;
    t.Task_ModeByte1 = number;
    return t;
}

// The result differs from a new device in every part. The file set has its own LED_W of 2048 and
// one EDID entry. There are two tasks, plus one video and two pictures, with USBList_FileCount set
// to 3 to match them.
TKSM_Data filledDevice()
{
    TKSM_Data d;
    d.KSM_Type = 0x1234;
    d.Address_No = 3;
    d.KSM_Para.LED_W = 1024;
    d.KSM_FilePara.LED_W = 2048;
    d.KSM_FilePara.AddEDID_Para(TKSM_para_EDID());
    d.KSM_TaskList.AddKSM_Task(task(0, 1, 45000.5));
    d.KSM_TaskList.AddKSM_Task(task(1, 2, 45001.25));
    d.KSM_USBList.USBList_Valid = true;
    d.KSM_USBList.USBList_Error = false;
    d.KSM_USBList.USBList_FileCount = 3;
    d.KSM_USBList.AddUSB_VideoFile(TKSM_USBFile(0, QStringLiteral("intro.mp4")));
    d.KSM_USBList.AddUSB_PictureFile(TKSM_USBFile(1, QStringLiteral("a.jpg")));
    d.KSM_USBList.AddUSB_PictureFile(TKSM_USBFile(2, QStringLiteral("b.jpg")));
    return d;
}

TEST(DeviceList, NewListHoldsOneDefaultDevice)
{
    // A new list is not empty: it holds one device at address 1, type 0, with default parameter
    // sets and no tasks.
    const Tksm list;
    EXPECT_EQ(list.KSM_Comm_Mode, Serial_connect);
    ASSERT_EQ(list.KSM_DataCount(), 1);
    const TKSM_Data &d = list.GetKSM_Datas(0);
    EXPECT_EQ(d.KSM_Type, 0);
    EXPECT_EQ(d.Address_No, 1);
    EXPECT_EQ(d.KSM_Para, TKSM_para());
    EXPECT_EQ(d.KSM_FilePara, TKSM_para());
    EXPECT_EQ(d.KSM_TaskList.KSM_TaskCount(), 0);
    // Nothing read from the USB disk yet.
    EXPECT_FALSE(d.KSM_USBList.USBList_Valid);
    // USBList_Error starts true, alongside USBList_Valid false.
    EXPECT_TRUE(d.KSM_USBList.USBList_Error);
    EXPECT_EQ(d.KSM_USBList.USB_VideoFileCount(), 0);
    EXPECT_EQ(d.KSM_USBList.USB_PictureFileCount(), 0);
}

TEST(DeviceList, DeletingTheOnlyDeviceLeavesAnEmptyListThatRaises)
{
    Tksm list;
    list.DeleteKSM_Datas(0);
    EXPECT_EQ(list.KSM_DataCount(), 0);
    // Once the list is empty, index 0 is out of range for both reading and deleting.
    EXPECT_THROW(list.GetKSM_Datas(0), ListIndexError);
    EXPECT_THROW(list.DeleteKSM_Datas(0), ListIndexError);

    // AddKSM_Data returns a reference to the stored entry itself, so the entry at index 0 has the
    // same address.
    TKSM_Data &added = list.AddKSM_Data(filledDevice());
    EXPECT_EQ(&list.GetKSM_Datas(0), &added);
    EXPECT_EQ(added, filledDevice());
    list.KSM_DatasClear();
    EXPECT_EQ(list.KSM_DataCount(), 0);
}

TEST(DeviceList, DeviceAssignKeepsItsOwnPartsAndReplacesTheirContent)
{
    TKSM_Data target;
    TKSM_para *para = &target.KSM_Para;
    TKSM_para *filePara = &target.KSM_FilePara;
    TKSM_TaskList *tasks = &target.KSM_TaskList;
    TKSM_USBList *usb = &target.KSM_USBList;

    const TKSM_Data source = filledDevice();
    // Assign copies into the target's existing members instead of replacing them. The addresses
    // taken before must match afterwards, so references held to a device's parts keep pointing at
    // the live data.
    target.Assign(source);
    EXPECT_EQ(target, source);
    EXPECT_EQ(&target.KSM_Para, para);
    EXPECT_EQ(&target.KSM_FilePara, filePara);
    EXPECT_EQ(&target.KSM_TaskList, tasks);
    EXPECT_EQ(&target.KSM_USBList, usb);
    EXPECT_EQ(filePara->LED_W, 2048);

    // Copy assignment is the same deep copy.
    TKSM_Data other;
    other = source;
    // Changing the copy at three depths (a task field, the picture list and the EDID list) must
    // not reach the source. The target is checked again too, which shows the earlier Assign shares
    // nothing either.
    other.KSM_TaskList.GetKSM_Tasks(0).Task_State = 0;
    other.KSM_USBList.ClearUSB_PictureFiles();
    other.KSM_FilePara.ClearEDID_Paras();
    EXPECT_EQ(source, filledDevice());
    EXPECT_EQ(target, filledDevice());
}

TEST(TaskList, NewTaskRunsNowWithEverythingElseZero)
{
    // The default constructor stamps Task_DateTime with the current day count, so it must fall
    // between the two readings taken around it.
    const double before = nowDayCount();
    const TKSM_OneTask t;
    const double after = nowDayCount();
    EXPECT_GE(t.Task_DateTime, before);
    EXPECT_LE(t.Task_DateTime, after);
    EXPECT_EQ(t.Task_Number, 0);
    EXPECT_EQ(t.Task_State, 0);
    EXPECT_EQ(t.Task_RepeatCycle, 0);
    EXPECT_EQ(t.Task_Week, 0);
    EXPECT_EQ(t.Task_RepeatByte2, 0);
    EXPECT_EQ(t.Task_RepeatByte3, 0);
    EXPECT_EQ(t.Task_Mode, 0);
    EXPECT_EQ(t.Task_ModeByte1, 0);
}

TEST(TaskList, AssignCopiesTasksInOrderAndIndependently)
{
    TKSM_TaskList source;
    for (Byte n : {5, 2, 7})
        source.AddKSM_Task(task(n, 1, 45000.0 + n));
    TKSM_TaskList target;
    target.AddKSM_Task(task(0, 1, 1.0));
    // The target's own task is dropped, so only the three source tasks remain.
    target.Assign(source);
    ASSERT_EQ(target.KSM_TaskCount(), 3);
    EXPECT_EQ(target.GetKSM_Tasks(0).Task_Number, 5);
    EXPECT_EQ(target.GetKSM_Tasks(2).Task_Number, 7);
    EXPECT_EQ(target.GetKSM_Tasks(1).Task_DateTime, 45002.0);

    // Editing and deleting in the target must leave the source with its three tasks and their
    // values.
    target.GetKSM_Tasks(0).Task_Week = 0x7F;
    target.DeleteKSM_Tasks(1);
    EXPECT_EQ(source.KSM_TaskCount(), 3);
    EXPECT_EQ(source.GetKSM_Tasks(0).Task_Week, 0);
    EXPECT_EQ(source.GetKSM_Tasks(1).Task_Number, 2);
}

TEST(UsbList, AssignRebuildsBothListsAndCopiesTheHeader)
{
    const TKSM_USBList source = filledDevice().KSM_USBList;
    TKSM_USBList target;
    target.AddUSB_VideoFile(TKSM_USBFile(9, QStringLiteral("old.mp4")));
    target.AddUSB_VideoFile(TKSM_USBFile(8, QStringLiteral("older.mp4")));
    // The target's two old videos are replaced, not appended to: the video count afterwards is 1.
    target.Assign(source);
    EXPECT_EQ(target, source);
    EXPECT_TRUE(target.USBList_Valid);
    EXPECT_FALSE(target.USBList_Error);
    EXPECT_EQ(target.USBList_FileCount, 3);
    ASSERT_EQ(target.USB_VideoFileCount(), 1);
    EXPECT_EQ(target.GetUSB_VideoFiles(0).File_Name, QStringLiteral("intro.mp4"));
    ASSERT_EQ(target.USB_PictureFileCount(), 2);
    EXPECT_EQ(target.GetUSB_PictureFiles(1).File_IndexNum, 2);

    target.GetUSB_PictureFiles(0).File_Name = QStringLiteral("changed");
    EXPECT_EQ(source.GetUSB_PictureFiles(0).File_Name, QStringLiteral("a.jpg"));
}

TEST(DeviceLists, RaiseOnAnIndexOutsideThem)
{
    TKSM_Data d = filledDevice(); // 2 tasks, 1 video, 2 pictures
    Tksm list;                    // 1 device
    struct Case
    {
        const char *what;
        std::function<void(int)> op;
        int count;
    };
    // Each case pairs an operation with the size of its list. Both -1 and the size itself, the
    // first index past the end, must raise.
    const Case cases[] = {
        {"task read", [&](int i) { d.KSM_TaskList.GetKSM_Tasks(i); }, 2},
        {"task delete", [&](int i) { d.KSM_TaskList.DeleteKSM_Tasks(i); }, 2},
        {"video read", [&](int i) { d.KSM_USBList.GetUSB_VideoFiles(i); }, 1},
        {"video delete", [&](int i) { d.KSM_USBList.DeleteUSB_VideoFiles(i); }, 1},
        {"picture read", [&](int i) { d.KSM_USBList.GetUSB_PictureFiles(i); }, 2},
        {"picture delete", [&](int i) { d.KSM_USBList.DeleteUSB_PictureFiles(i); }, 2},
        {"device read", [&](int i) { list.GetKSM_Datas(i); }, 1},
    };
    for (const auto &c : cases) {
        for (int bad : {-1, c.count}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(bad));
            EXPECT_THROW(c.op(bad), ListIndexError);
        }
    }
    // The refused deletes removed nothing from the device.
    EXPECT_EQ(d, filledDevice());
}

TEST(DeviceLists, AssignFromAnotherClassRaisesAndChangesNothing)
{
    TKSM_Data d = filledDevice();
    TKSM_TaskList tasks;
    TKSM_USBList usb;
    TKSM_OneTask t;
    TKSM_USBFile f;
    // Each pair has different classes and is used through TPersistent pointers, so the refusal has
    // to come from the runtime class, not the static type.
    const std::pair<TPersistent *, const TPersistent *> cases[] = {
        {&d, &tasks}, {&tasks, &usb}, {&usb, &f}, {&f, &t}, {&t, &d.KSM_Para},
    };
    for (const auto &[target, source] : cases) {
        SCOPED_TRACE(std::string(target->ClassName()) + " <- " + source->ClassName());
        EXPECT_THROW(target->Assign(*source), AssignError);
    }
    EXPECT_EQ(d, filledDevice());
}

TEST(Globals, TimingDefaultsAreGivenOnceAndLaterSettingsStay)
{
    TSession session;
    session.Timing.FrameWaitTimeout = 1;
    // The earlier value 1 is overwritten by the default, and TimingDefaultsSet becomes true.
    ApplyTimingDefaults(session);
    EXPECT_TRUE(session.TimingDefaultsSet);
    EXPECT_EQ(session.Timing.FrameWaitTimeout.load(), TimingDefaults.FrameWaitTimeout);

    // A test (or anything else) that shortens a delay afterwards keeps it.
    session.Timing.FrameWaitTimeout = 20;
    // TimingDefaultsSet is already true, so the second call leaves the value 20 alone.
    ApplyTimingDefaults(session);
    EXPECT_EQ(session.Timing.FrameWaitTimeout.load(), 20);
}

} // namespace
