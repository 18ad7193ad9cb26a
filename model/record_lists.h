#pragma once

// The lists inside a device object of the settings and parameter files:
// image windows with their crop entries, EDID entries, scheduled tasks, and
// source and user-mode names. Readers work position by position: element i
// overwrites entry i or is appended as a new entry, and no entry is ever
// removed. The device objects themselves are device_records.h; the older
// forms of these lists are older_layouts.h.

#include "model/json_values.h"
#include "model/ksm_data.h"

#include <QDateTime>

#include <optional>

// Files come from other people too: a list never grows past this, so a
// crafted file cannot make the program take all memory. Real files hold a
// few dozen entries per list.
inline constexpr int MaxFileListEntries = 256;

bool ProjectWriteWindows(TJson &Array, const TKSM_para &Para);
bool ProjectWriteCrops(TJson &Array, const TKSM_para_Window &Window);
bool ProjectWriteEdids(TJson &Array, const TKSM_para &Para);
bool ProjectWriteTasks(TJson &Array, const TKSM_TaskList &Tasks);
bool ProjectWriteSourceNames(TJson &Array, const TKSM_para &Para);
bool ProjectWriteUserModeNames(TJson &Array, const TKSM_para &Para);

// The first window without "Win_Cut_Switch" takes CutSwitch.
bool ProjectReadWindows(const TJson &Array, Word CutSwitch, TKSM_para &Para);
bool ProjectReadCrops(const TJson &Array, TKSM_para_Window &Window);
bool ProjectReadEdids(const TJson &Array, TKSM_para &Para);
bool ProjectReadTasks(const TJson &Array, TKSM_TaskList &Tasks);
bool ProjectReadSourceNames(const TJson &Array, TKSM_para &Para);
bool ProjectReadUserModeNames(const TJson &Array, TKSM_para &Para);

// A task date and time written as one text in the user's locale format (or
// one of the usual fixed forms), as earlier versions stored it; nothing when
// the text is no date and time.
std::optional<QDateTime> parseTaskDateTimeText(const QString &Text);

// The window at Index, with default windows appended up to it when missing.
TKSM_para_Window &windowAt(TKSM_para &Para, int Index);
TKSM_para_Crop &cropAt(TKSM_para_Window &Window, int Index);
TKSM_para_EDID &edidAt(TKSM_para &Para, int Index);
