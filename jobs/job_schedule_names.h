#pragma once

// Moving a device's task schedule and its custom-name table (names of
// sources, user modes and image windows for the device's own display)
// between the program and the device, for the schedule and custom-name
// dialogs.

#include "link/communicate_thread.h"

// SendType_KSM_WriteSchedule: writes ctx.KSM_TaskList; the window gets data
// kind 9 without a record once the device took it.
bool JobWriteSchedule(TJobContext &ctx);
// SendType_KSM_ReadSchedule: data kind 9 with the tag_KSMSchedule.
bool JobReadSchedule(TJobContext &ctx);
// SendType_KSM_WriteCustName: writes the names of ctx.ZRA_Paras; data kind 10
// with the table as written.
bool JobWriteCustName(TJobContext &ctx);
// SendType_KSM_ReadCustName: data kind 10 with the table read.
bool JobReadCustName(TJobContext &ctx);
