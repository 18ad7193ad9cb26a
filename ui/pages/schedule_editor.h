#pragma once

// The task editor of the schedule dialog as a plain state machine over the
// current device's task list: Add and Edit open the editor, OK, Change and
// Cancel close it, Delete marks a task deleted. Only OK and Change write a
// task; opening the editor for a task leaves the task as it is, so Cancel
// keeps the list exactly as it was read.
//
// The task list is passed to every call rather than kept, so that the dialog
// always works on the device's list as it stands.

#include "ui/pages/schedule_rules.h"

class ScheduleEditor
{
public:
    enum class State : Byte { List, Adding, Editing };

    State state() const { return m_state; }

    // Add: the number (0-based) of the new task, the first free one (a
    // deleted task's number counts as free); TooManyTasks when eight tasks
    // follow each other from number 0 or the list holds more than eight.
    struct Opened {
        ScheduleMessage message = ScheduleMessage::None;
        int number = 0;
    };
    Opened add(TKSM_TaskList &tasks);

    // Edit of the task whose number + 1 is shownNumber (column 0 of the
    // selected row): a copy of it for editorFromTask, or TaskGone (the grid
    // is to be shown again).
    struct Found {
        ScheduleMessage message = ScheduleMessage::None;
        std::optional<TKSM_OneTask> task;
    };
    Found edit(const TKSM_TaskList &tasks, int shownNumber);

    // OK (after Add) or Change (after Edit). OK replaces the task of the same
    // number or appends; Change replaces it, or answers TaskGone. CheckWeek
    // keeps the editor open and the list unchanged; otherwise the editor
    // closes and the grid row of fields.number is to be selected.
    struct Confirmed {
        ScheduleMessage message = ScheduleMessage::None;
        bool closed = false;
        int selectNumber = 0;
    };
    Confirmed confirm(TKSM_TaskList &tasks, const ScheduleEditorFields &fields);

    // Cancel, and any change of the enable state (a job starting or ending):
    // the editor closes, nothing is stored.
    void close() { m_state = State::List; }

    // Delete: the task of shownNumber is marked deleted (state 0). It stays
    // in the list outside demo mode, so that the next write tells the device;
    // in demo mode deleted tasks leave at once. TaskGone when not found.
    ScheduleMessage remove(TKSM_TaskList &tasks, int shownNumber, bool demo);

private:
    State m_state = State::List;
};

// The controls of the dialog in an editor state (Set_EditState).
struct ScheduleControls {
    bool editorVisible = false;
    bool okVisible = false;     // "OK" while adding
    bool changeVisible = false; // "Change" while editing
    bool add = false;
    bool edit = false;
    bool remove = false;
    bool grid = false;
    bool deviceButtons = false;
    bool operator==(const ScheduleControls &) const = default;
};
// rowSelected: a task row (row 1 or later) of the grid is selected.
ScheduleControls scheduleControls(bool setupEnabled, ScheduleEditor::State state, bool rowSelected,
                                  bool demo);

// Grid click: Edit and Delete follow the selected row and m_SetupEnabled.
bool scheduleRowActions(int selectedRow, bool setupEnabled);
