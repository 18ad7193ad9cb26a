#pragma once

// Storing the list-shaped replies of a device (task schedule, custom names,
// USB file list) into a device of the session's device list, and the rules
// that keep a task schedule in order and within its eight slots.
//
// The replies come from a device: every count is checked against the entries
// actually present, and a reply whose counts do not match what it carries is
// refused as a whole, leaving the device as it was.

#include "model/types.h"

struct TSession;
class TKSM_TaskList;

// Number of task slots a device keeps; tasks are numbered 0 to 7.
inline constexpr int MaxScheduleTasks = 8;

// Bytes of one task record the decoder needs; byte 13 is optional.
inline constexpr int ScheduleRecordMinBytes = 13;

void DecodeSchedule(TSession &session, const tag_KSMSchedule &reply, Byte deviceIndex);
void DecodeCustomNames(TSession &session, const tag_KSMCustName &reply, Byte deviceIndex);
void DecodeUsbList(TSession &session, const tag_KSMUSBList &reply, Byte deviceIndex);

// Stable ascending order by task number.
void SortTasks(TKSM_TaskList &list);

// Sorts the list, then counts the tasks numbered 0, 1, 2, ... from its start
// (with onlyEnabled, also stopping at the first disabled task). True when
// another task fits.
bool CheckTaskList(TKSM_TaskList &list, int &count, bool onlyEnabled);

// Completes the device's task list with disabled default tasks up to eight.
void FillDefaultTasks(TSession &session, Byte deviceIndex);
