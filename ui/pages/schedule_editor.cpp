/*
 * Implements the schedule editor's state machine and the dialog's control rules. Tasks are always
 * found by shown number (task number + 1) through findShown, never by grid row, so a list changed
 * since the grid was drawn yields TaskGone instead of the wrong task. Each call closes or opens
 * the editor only after its checks pass.
 */
#include "ui/pages/schedule_editor.h"

#include "model/ksm_data.h"
#include "model/list_decoders.h"

namespace {

// Index of the task whose number + 1 is shownNumber; -1 when there is none.
int findShown(const TKSM_TaskList &tasks, int shownNumber)
{
    for (int i = 0; i < tasks.KSM_TaskCount(); ++i)
        if (tasks.GetKSM_Tasks(i).Task_Number + 1 == shownNumber)
            return i;
    return -1;
}

} // namespace

ScheduleEditor::Opened ScheduleEditor::add(TKSM_TaskList &tasks)
{
    // CheckTaskList fills count with the new task's number; the state stays List when the check
    // fails.
    int count = 0;
    if (!CheckTaskList(tasks, count, true))
        return {ScheduleMessage::TooManyTasks, 0};
    m_state = State::Adding;
    return {ScheduleMessage::None, count};
}

ScheduleEditor::Found ScheduleEditor::edit(const TKSM_TaskList &tasks, int shownNumber)
{
    const int index = findShown(tasks, shownNumber);
    if (index < 0)
        return {ScheduleMessage::TaskGone, std::nullopt};
    m_state = State::Editing;
    return {ScheduleMessage::None, tasks.GetKSM_Tasks(index)};
}

ScheduleEditor::Confirmed ScheduleEditor::confirm(TKSM_TaskList &tasks,
                                                  const ScheduleEditorFields &fields)
{
    // Without a preceding Add or Edit, nothing is stored and closed stays false.
    if (m_state == State::List)
        return {};
    const EditorTask built = taskFromEditor(fields);
    // A failed build leaves the state unchanged, so the editor stays open with the user's fields.
    if (!built.task)
        return {built.message, false, 0};

    Confirmed result{ScheduleMessage::None, true, fields.number};
    const int index = findShown(tasks, built.task->Task_Number + 1);
    // A task of the same number is replaced whether adding or editing; Change on a vanished task
    // still closes the editor.
    if (index >= 0)
        tasks.GetKSM_Tasks(index).Assign(*built.task);
    else if (m_state == State::Adding)
        tasks.AddKSM_Task(*built.task);
    else
        result.message = ScheduleMessage::TaskGone;
    m_state = State::List;
    return result;
}

ScheduleMessage ScheduleEditor::remove(TKSM_TaskList &tasks, int shownNumber, bool demo)
{
    const int index = findShown(tasks, shownNumber);
    if (index < 0)
        return ScheduleMessage::TaskGone;
    // Marked with state 0 rather than erased, so the next write tells the device.
    tasks.GetKSM_Tasks(index).Task_State = 0;
    if (demo)
        removeDeletedTasks(tasks);
    return ScheduleMessage::None;
}

ScheduleControls scheduleControls(bool setupEnabled, ScheduleEditor::State state, bool rowSelected,
                                  bool demo)
{
    ScheduleControls c;
    // Without setup rights only the grid responds, whatever the editor state.
    if (!setupEnabled) {
        c.grid = true;
        return c;
    }
    if (state != ScheduleEditor::State::List) {
        c.editorVisible = true;
        c.okVisible = state == ScheduleEditor::State::Adding;
        c.changeVisible = state == ScheduleEditor::State::Editing;
        return c;
    }
    c.add = true;
    c.grid = true;
    c.edit = rowSelected;
    c.remove = rowSelected;
    c.deviceButtons = !demo;
    return c;
}

bool scheduleRowActions(int selectedRow, bool setupEnabled)
{
    // Row 0 holds the titles, so it never enables Edit or Delete.
    return selectedRow >= 1 && setupEnabled;
}
