#include "model/list_decoders.h"

#include "model/day_time.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/session.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace {

TKSM_Data *deviceAt(TSession &session, Byte deviceIndex)
{
    if (session.DeviceList == nullptr || deviceIndex >= session.DeviceList->KSM_DataCount())
        return nullptr;
    return &session.DeviceList->GetKSM_Datas(deviceIndex);
}

// One task record as the device stores it; nothing when the record is too
// short, disabled, or does not hold a real calendar date and time.
std::optional<TKSM_OneTask> taskFromRecord(const tag_KSMOneSchedule &record)
{
    const TAnsiCharArray &d = record.Data;
    if (d.size() < std::size_t(ScheduleRecordMinBytes) || d[0] == 0)
        return std::nullopt;

    const int year = d[2] | (d[3] << 8);
    const int month = d[4], day = d[5], hour = d[6], minute = d[7], second = d[8];
    // Years outside 1..9999 have no day count in the stored date-time form.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)
        || !QTime::isValid(hour, minute, second))
        return std::nullopt;

    TKSM_OneTask task;
    task.Task_Number = record.Number;
    task.Task_State = d[0];
    task.Task_RepeatCycle = d[1];
    task.Task_DateTime = dateTimeToDayCount(QDate(year, month, day), QTime(hour, minute, second));
    task.Task_Week = d[9];
    task.Task_RepeatByte2 = d[10];
    task.Task_RepeatByte3 = d[11];
    task.Task_Mode = d[12];
    // Only the first three task kinds carry an argument byte.
    task.Task_ModeByte1 = d.size() > 13 && d[12] < 3 ? d[13] : 0;
    return task;
}

// Name of the first entry of that type and index; empty when there is none.
QString nameOf(const tag_KSMCustName &reply, Word type, Word index)
{
    for (const tag_KSMNameFile &entry : reply.CustName_Data)
        if (entry.File_Type == type && entry.File_IndexNum == index)
            return entry.File_Name;
    return QString();
}

bool taskNumberExists(const TKSM_TaskList &list, int number)
{
    for (int i = 0; i < list.KSM_TaskCount(); ++i)
        if (list.GetKSM_Tasks(i).Task_Number == number)
            return true;
    return false;
}

} // namespace

void DecodeSchedule(TSession &session, const tag_KSMSchedule &reply, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(session, deviceIndex);
    if (device == nullptr)
        return;
    // A count that disagrees with the records carried is a damaged reply.
    if (reply.Task_Count != reply.Task_Data.size())
        return;

    TKSM_TaskList &list = device->KSM_TaskList;
    list.ClearKSM_Tasks();
    if (reply.Task_Count < 1 || reply.Task_Count > MaxScheduleTasks)
        return;
    for (int i = 0; i < reply.Task_Count; ++i) {
        if (std::optional<TKSM_OneTask> task = taskFromRecord(reply.Task_Data[i]))
            list.AddKSM_Task(*task);
    }
}

void DecodeCustomNames(TSession &session, const tag_KSMCustName &reply, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(session, deviceIndex);
    if (device == nullptr)
        return;
    if (device->KSM_Type != reply.KSM_Type || device->Address_No != reply.Address_No)
        return;

    TKSM_para &state = device->KSM_Para;
    TKSM_para &edited = device->KSM_FilePara;

    if (!reply.CustName_Valid) {
        // The device has no usable table: the device state holds no names,
        // while the user's edits keep theirs until they are sent or dropped.
        for (int i = 0; i < state.Window_ParaCount(); ++i)
            state.GetWindow_Paras(i).Win_Custom_Name = QString();
        for (int i = 0; i < state.Source_ParaCount(); ++i)
            state.GetSource_Paras(i).CustName_Str = QString();
        for (int i = 0; i < state.UserMode_ParaCount(); ++i)
            state.GetUserMode_Paras(i).CustName_Str = QString();
        return;
    }

    for (int i = 0; i < state.Window_ParaCount(); ++i) {
        const QString name = nameOf(reply, 2, Word(i));
        state.GetWindow_Paras(i).Win_Custom_Name = name;
        if (i < edited.Window_ParaCount())
            edited.GetWindow_Paras(i).Win_Custom_Name = name;
    }
    for (int i = 0; i < state.Source_ParaCount(); ++i) {
        TKSM_Custom_Name &entry = state.GetSource_Paras(i);
        entry.CustName_Str = nameOf(reply, 0, entry.CustName_ID);
        if (i < edited.Source_ParaCount())
            edited.GetSource_Paras(i).Assign(entry);
    }
    for (int i = 0; i < state.UserMode_ParaCount(); ++i) {
        TKSM_Custom_Name &entry = state.GetUserMode_Paras(i);
        entry.CustName_Str = nameOf(reply, 1, entry.CustName_ID);
        if (i < edited.UserMode_ParaCount())
            edited.GetUserMode_Paras(i).Assign(entry);
    }
}

void DecodeUsbList(TSession &session, const tag_KSMUSBList &reply, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(session, deviceIndex);
    if (device == nullptr)
        return;

    const bool readFiles = reply.USBList_Valid && !reply.USBList_Error
                           && reply.USBList_Version == 0 && reply.USBList_FileCount > 0;
    // A list that announces more or fewer files than it carries is damaged.
    if (readFiles && reply.USBList_File.size() != reply.USBList_FileCount)
        return;

    TKSM_USBList &list = device->KSM_USBList;
    list.ClearUSB_VideoFiles();
    list.ClearUSB_PictureFiles();
    list.USBList_Valid = reply.USBList_Valid;
    list.USBList_Error = reply.USBList_Error;
    list.USBList_Version = reply.USBList_Version;
    list.USBList_FileCount = reply.USBList_FileCount;
    if (!readFiles)
        return;

    for (const tag_KSMNameFile &entry : reply.USBList_File) {
        if (entry.File_Type != 0 && entry.File_Type != 1)
            continue;
        TKSM_USBFile file;
        file.File_IndexNum = entry.File_IndexNum;
        file.File_Name = entry.File_Name;
        if (entry.File_Type == 0)
            list.AddUSB_VideoFile(file);
        else
            list.AddUSB_PictureFile(file);
    }
}

void SortTasks(TKSM_TaskList &list)
{
    const int n = list.KSM_TaskCount();
    if (n < 2)
        return;
    // Swap contents, not objects: views that hold a task keep their object.
    TKSM_OneTask scratch;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            TKSM_OneTask &a = list.GetKSM_Tasks(i);
            TKSM_OneTask &b = list.GetKSM_Tasks(i + 1);
            if (b.Task_Number < a.Task_Number) {
                scratch.Assign(a);
                a.Assign(b);
                b.Assign(scratch);
                swapped = true;
            }
        }
    }
}

bool CheckTaskList(TKSM_TaskList &list, int &count, bool onlyEnabled)
{
    count = 0;
    if (list.KSM_TaskCount() == 0)
        return true;
    if (list.KSM_TaskCount() > MaxScheduleTasks)
        return false;
    SortTasks(list);
    for (int i = 0; i < list.KSM_TaskCount(); ++i) {
        const TKSM_OneTask &task = list.GetKSM_Tasks(i);
        if (task.Task_Number != count || (onlyEnabled && task.Task_State == 0))
            break;
        ++count;
    }
    return count < MaxScheduleTasks;
}

void FillDefaultTasks(TSession &session, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(session, deviceIndex);
    if (device == nullptr)
        return;
    TKSM_TaskList &list = device->KSM_TaskList;

    int next = 0;
    // Each pass appends the first missing number. A list with two tasks of one
    // number before its first gap, or with numbers beyond the last slot, would
    // find no such number or outgrow the device: the fill stops there rather
    // than overwrite a task the user made.
    while (list.KSM_TaskCount() < MaxScheduleTasks && CheckTaskList(list, next, false)) {
        if (taskNumberExists(list, next))
            break;
        TKSM_OneTask task;
        task.Task_Number = Byte(next);
        task.Task_State = 0;
        task.Task_DateTime = nowDayCount();
        task.Task_RepeatCycle = 0;
        task.Task_Week = 0;
        task.Task_Mode = 0;
        task.Task_ModeByte1 = 0;
        list.AddKSM_Task(task);
    }
}
