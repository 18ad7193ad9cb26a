#pragma once

// Rules of the task-schedule dialog: the texts of the task grid, the lists
// the editor offers for the current model, turning the editor's fields into
// a task and a task into the editor's fields, the enables that follow the
// repeat cycle, the requests and the enable table. The editor's states (list,
// adding, editing) are in schedule_editor.h.
//
// Week bits of a task: bit 0 Sunday, bits 1 to 6 Monday to Saturday. The
// editor shows the seven weekday boxes Monday first.

#include "model/ksm_data.h"
#include "ui/pages/mode_send_plan.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>
#include <vector>

struct tag_KSMRange;

inline constexpr Byte WeekWorkingDays = 0x3E; // Monday to Friday
inline constexpr Byte WeekWeekends = 0x41;    // Saturday and Sunday
inline constexpr Byte WeekEveryday = 0x7F;

// Repeat cycles and task kinds, as ScheduleRepeatNames and ScheduleTaskKinds
// number them.
enum ScheduleCycle : int { Cycle_Single = 0, Cycle_PerDay = 1, Cycle_PerWeek = 2, Cycle_PerMonth = 3 };
enum ScheduleKind : int { Kind_ModeSwitch = 0, Kind_Output = 1, Kind_Source = 2 };

// The weekday boxes, Monday to Sunday.
using WeekBoxes = std::array<bool, 7>;
Byte weekBitsOf(const WeekBoxes &boxes);
WeekBoxes weekBoxesOf(Byte bits);

// "Working days", "Weekends", "Every day", or the ticked days ("Mon, Wed,
// Sun"); empty when no day is ticked.
QString weekText(Byte bits);

// The cells of the task grid. A date and a time are written in the system's
// formats (the short date format, the time format without its zone) and in
// the words of language, the locale of the interface language: the names of
// months and days and the markers of the day's halves read as the texts
// around them.
QString cycleText(const TKSM_OneTask &task, const QLocale &system, const QLocale &language);
QString timeText(const TKSM_OneTask &task, const QLocale &system, const QLocale &language);
QString taskStateText(Byte state);
// The kind and its target ("Mode switch:User mode 1"); empty when the target
// is unknown (a mode number outside the mode table, an item the list lacks).
QString contentText(const TKSM_OneTask &task, const QStringList &outputItems,
                    const QStringList &sourceItems);

// The grid's columns: translated title and width in pixels. Row 0 of the
// grid carries the titles.
struct ScheduleColumn {
    QString title;
    int width = 0;
};
std::vector<ScheduleColumn> scheduleColumns();

// What a cell needs beside its text (the grid's margins and lines).
inline constexpr int ScheduleCellPadding = 12;

// The widths of the grid's columns from the width each column's texts need
// (its title and cells, with ScheduleCellPadding): every column at least its
// designed width and what it needs, the last also the rest of the grid's
// width (available, when it is wider than the designed columns together):
// what the columns before the last grow by comes out of the last as far as
// its own texts allow.
std::vector<int> scheduleColumnWidths(const std::vector<ScheduleColumn> &columns, const std::vector<int> &needed,
                                     int available);

// One grid row per task that is not deleted, in task-number order (the list
// is sorted as a side effect): number, E-time, cycle, status, content.
struct ScheduleRow {
    int number = 0; // as shown: task number + 1
    QStringList cells;
};
std::vector<ScheduleRow> scheduleRows(TKSM_TaskList &tasks, const QLocale &system, const QLocale &language,
                                      const QStringList &outputItems,
                                      const QStringList &sourceItems);

// What the model (range, the record in force) offers. The editor's lists hold
// the translated names whose bit is set; the mode list holds user modes 1 to 8
// and then 9 up to the device's user-mode count; the source list the sources
// image 1 may show (none: the list keeps its items).
bool scheduleOffered(const tag_KSMRange &range);
bool weekPanelVisible(const tag_KSMRange &range);
QStringList scheduleCycleItems(const tag_KSMRange &range);
QStringList scheduleKindItems(const tag_KSMRange &range);
QStringList scheduleModeItems(Word userModes);
QStringList scheduleOutputItems();
std::optional<QStringList> scheduleSourceItems(const tag_KSMRange &range);

// Values found by an item's text, as the lists hold only what the model
// offers: none when no table name matches.
std::optional<int> cycleOfItem(const QString &text);
std::optional<int> kindOfItem(const QString &text);
std::optional<Word> modeOfItem(const QString &text);

// Which date and time controls a cycle uses.
struct CycleEnables {
    bool date = false;
    bool time = false;
    bool week = false;
    bool operator==(const CycleEnables &) const = default;
};
CycleEnables cycleEnables(int cycle);

// The editor's controls, as the handlers read and fill them.
struct ScheduleEditorFields {
    int number = 1; // edt_Task_Num: task number + 1
    QDate date;
    QTime time;
    int statusIndex = 0; // 0 "Open", 1 "Close"
    QStringList cycleItems;
    int cycleIndex = 0;
    WeekBoxes week{};
    QStringList kindItems;
    int kindIndex = 0;
    QStringList modeItems;
    int modeIndex = 0;
    int outputIndex = 0;
    int sourceIndex = 0;
    // Derived for the widget: the enables of the chosen cycle and the page of
    // the chosen kind (0 mode switch, 1 output, 2 source).
    CycleEnables enables;
    int kindPage = 0;
};

// The editor's lists as the dialog holds them; filled into the fields.
struct ScheduleLists {
    QStringList cycleItems;
    QStringList kindItems;
    QStringList modeItems;
    int outputCount = 2;
    int sourceCount = 0;
};

// Messages of the editor, each a warning box titled "Prompt".
enum class ScheduleMessage : Byte { None, TooManyTasks, CheckWeek, TaskGone };
QString scheduleMessageText(ScheduleMessage message);

// The task the editor describes; CheckWeek (and no task) for a weekly task
// without a day. The pass-through bytes are 0 in a task built here.
struct EditorTask {
    std::optional<TKSM_OneTask> task;
    ScheduleMessage message = ScheduleMessage::None;
};
EditorTask taskFromEditor(const ScheduleEditorFields &fields);

// The editor for a new task numbered `number` (0-based) at `now`: every list
// on item 0, no weekday ticked.
ScheduleEditorFields editorForNewTask(int number, const QDateTime &now, const ScheduleLists &lists);

// The editor for an existing task. A cycle, kind or mode the lists do not
// hold selects item 0; the task itself is not changed.
ScheduleEditorFields editorFromTask(const TKSM_OneTask &task, const ScheduleLists &lists);

// The enables and page of the fields' chosen cycle and kind, as the change
// handlers of the two lists apply them.
void refreshEditorDerived(ScheduleEditorFields &fields);

// Enable table of the dialog.
struct ScheduleEnable {
    bool enabled = false;       // m_Enabled
    bool setupEnabled = false;  // m_SetupEnabled: editing allowed
    bool deviceButtons = false; // "Timing", "Readback schedule", "Setup schedule"
    bool operator==(const ScheduleEnable &) const = default;
};
ScheduleEnable scheduleEnable(bool demo, bool bEnable, bool bSetupEnable);

// The three device buttons; nothing in demo mode.
enum class ScheduleButton : Byte { Read, Setup, Timing };
std::optional<SendPlan> scheduleRequest(ScheduleButton button, bool demo);

// What a forwarded result message asks of the dialog.
enum class ScheduleResult : Byte { None, RemoveDeleted, DecodeAndShow };
ScheduleResult scheduleResultAction(TSendType sendType, bool hasData, Byte dataKind);

// Tasks marked deleted leave the list.
void removeDeletedTasks(TKSM_TaskList &tasks);
