/*
 * Drives ScheduleEditor through adding, editing, cancelling and deleting schedule tasks against
 * one TKSM_TaskList, checking the list and the editor state after each step. Each flow opens the
 * editor with add or edit, builds the fields with editorForNewTask or editorFromTask, and ends
 * with confirm or close, which return the state to List. A number stored in a task starts at 0,
 * while the grid and the number box show it plus one. The last test checks the scheduleControls
 * table and scheduleRowActions without the fixture.
 */
#include "ui/pages/schedule_editor.h"

#include <gtest/gtest.h>

namespace {

// Shares one task list and one editor across the steps of a test; the helpers rebuild the list and
// read back the numbers the grid would show.
class ScheduleEditorTest : public ::testing::Test
{
protected:
    // Tasks with the given numbers; the ones in `deleted` carry state 0.
    void tasksNumbered(std::initializer_list<Byte> numbers, std::initializer_list<Byte> deleted = {})
    {
        // Clearing first lets a test call this twice, as the limit test does, without the earlier
        // tasks adding up.
        tasks.ClearKSM_Tasks();
        for (Byte n : numbers) {
            TKSM_OneTask t;
            t.Task_Number = n;
            // State 1 marks a live task; the grid hides state 0, so a deleted task keeps its slot
            // and number until it is dropped.
            t.Task_State = std::find(deleted.begin(), deleted.end(), n) != deleted.end() ? 0 : 1;
            t.Task_RepeatCycle = Cycle_PerDay;
            tasks.AddKSM_Task(t);
        }
    }

    ScheduleLists lists() const
    {
        ScheduleLists l;
        // In this order Per week sits at index 2, which the weekly test selects.
        l.cycleItems = {"Single", "Per day", "Per week", "Per month"};
        l.kindItems = {"Mode switch", "Device output control", "Source switch"};
        // Sixteen mode items, the most scheduleModeItems returns.
        l.modeItems = scheduleModeItems(16);
        return l;
    }

    std::vector<int> shownNumbers()
    {
        std::vector<int> numbers;
        // Empty output and source lists and C locales are enough because only the row numbers are
        // read; each is the stored number plus one.
        for (const ScheduleRow &row : scheduleRows(tasks, QLocale::c(), QLocale::c(), {}, {}))
            numbers.push_back(row.number);
        return numbers;
    }

    TKSM_TaskList tasks;
    ScheduleEditor editor;
};

TEST_F(ScheduleEditorTest, AddReusesTheNumberOfADeletedTask)
{
    // Number 1 is deleted, so add reuses it rather than taking 3.
    tasksNumbered({0, 1, 2}, {1});
    const ScheduleEditor::Opened opened = editor.add(tasks);
    ASSERT_EQ(opened.message, ScheduleMessage::None);
    EXPECT_EQ(opened.number, 1);
    EXPECT_EQ(editor.state(), ScheduleEditor::State::Adding);

    const QDateTime now(QDate(2026, 5, 1), QTime(8, 0));
    // Stored number 1 shows as 2 in the number box.
    ScheduleEditorFields f = editorForNewTask(opened.number, now, lists());
    EXPECT_EQ(f.number, 2) << "the number box shows 2";
    const ScheduleEditor::Confirmed done = editor.confirm(tasks, f);
    EXPECT_TRUE(done.closed);
    EXPECT_EQ(done.selectNumber, 2);
    // The count stays 3 because confirm overwrites the deleted slot instead of appending.
    EXPECT_EQ(tasks.KSM_TaskCount(), 3) << "the deleted task was replaced";
    // Stored 0, 1 and 2 are all live again, shown as 1, 2 and 3.
    EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(editor.state(), ScheduleEditor::State::List);
}

TEST_F(ScheduleEditorTest, AddFillsTheFirstGap)
{
    // With 0 and 2 present the first free number is 1; nothing is deleted, so confirm appends.
    tasksNumbered({0, 2});
    const ScheduleEditor::Opened opened = editor.add(tasks);
    EXPECT_EQ(opened.number, 1);
    editor.confirm(tasks, editorForNewTask(opened.number, QDateTime::currentDateTime(), lists()));
    EXPECT_EQ(tasks.KSM_TaskCount(), 3) << "appended";
    EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ScheduleEditorTest, EightTasksReachTheLimit)
{
    // Eight live tasks, numbers 0 to 7, leave no free number.
    tasksNumbered({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(editor.add(tasks).message, ScheduleMessage::TooManyTasks);
    EXPECT_EQ(editor.state(), ScheduleEditor::State::List);
    EXPECT_EQ(scheduleMessageText(ScheduleMessage::TooManyTasks),
              "The number of schedule tasks exceeds the limit!");
    // Eight slots with one deleted still take a task.
    tasksNumbered({0, 1, 2, 3, 4, 5, 6, 7}, {6});
    // The deleted slot's number 6 is reused although the list still holds eight entries.
    EXPECT_EQ(editor.add(tasks).number, 6);
}

TEST_F(ScheduleEditorTest, EditThenCancelLeavesTheTaskAsRead)
{
    tasksNumbered({0});
    TKSM_OneTask &task = tasks.GetKSM_Tasks(0);
    // Cycle 5 and kind 4 lie outside the editor's lists, so the editor falls back to item 0 of
    // each.
    task.Task_RepeatCycle = 5;
    task.Task_Mode = 4;
    // Copied before editing so the cancel can be checked by equality.
    const TKSM_TaskList read = tasks;

    const ScheduleEditor::Found found = editor.edit(tasks, 1);
    ASSERT_TRUE(found.task);
    EXPECT_EQ(editor.state(), ScheduleEditor::State::Editing);
    const ScheduleEditorFields f = editorFromTask(*found.task, lists());
    EXPECT_EQ(f.cycleIndex, 0);
    editor.close();
    EXPECT_EQ(tasks, read);
    EXPECT_EQ(editor.state(), ScheduleEditor::State::List);

    // Change stores what the editor shows.
    editor.edit(tasks, 1);
    // Confirming the unchanged fields writes item 0's values, so the out-of-range cycle and kind
    // become Single and mode switch.
    EXPECT_TRUE(editor.confirm(tasks, f).closed);
    EXPECT_EQ(tasks.GetKSM_Tasks(0).Task_RepeatCycle, Cycle_Single);
    EXPECT_EQ(tasks.GetKSM_Tasks(0).Task_Mode, Kind_ModeSwitch);
}

TEST_F(ScheduleEditorTest, WeeklyWithoutDayKeepsTheEditorOpen)
{
    tasksNumbered({0});
    const TKSM_TaskList before = tasks;
    editor.add(tasks);
    ScheduleEditorFields f = editorForNewTask(1, QDateTime::currentDateTime(), lists());
    // Index 2 is Per week in lists(), and no week box is ticked.
    f.cycleIndex = 2;
    const ScheduleEditor::Confirmed done = editor.confirm(tasks, f);
    EXPECT_EQ(done.message, ScheduleMessage::CheckWeek);
    EXPECT_FALSE(done.closed);
    EXPECT_EQ(editor.state(), ScheduleEditor::State::Adding);
    // A refused confirm stores nothing and keeps the editor in Adding so the user can tick a day.
    EXPECT_EQ(tasks, before);
}

TEST_F(ScheduleEditorTest, TasksThatVanished)
{
    tasksNumbered({0, 1});
    // Shown number 5 means stored number 4, which the list lacks.
    EXPECT_EQ(editor.edit(tasks, 5).message, ScheduleMessage::TaskGone);
    EXPECT_EQ(editor.state(), ScheduleEditor::State::List);
    EXPECT_EQ(editor.remove(tasks, 5, false), ScheduleMessage::TaskGone);

    // Change on a task that left the list meanwhile stores nothing.
    const ScheduleEditor::Found found = editor.edit(tasks, 2);
    const ScheduleEditorFields f = editorFromTask(*found.task, lists());
    // DeleteKSM_Tasks takes index 1, the task just opened, so confirm can no longer find its
    // number.
    tasks.DeleteKSM_Tasks(1);
    const TKSM_TaskList before = tasks;
    const ScheduleEditor::Confirmed done = editor.confirm(tasks, f);
    EXPECT_EQ(done.message, ScheduleMessage::TaskGone);
    // A vanished task still closes the editor, unlike the missing-week case.
    EXPECT_TRUE(done.closed);
    EXPECT_EQ(tasks, before);

    // Without an open editor nothing is confirmed.
    EXPECT_FALSE(editor.confirm(tasks, f).closed);
}

TEST_F(ScheduleEditorTest, DeleteKeepsTheTaskUntilAWriteSucceeds)
{
    tasksNumbered({0, 1, 2});
    // Outside demo mode remove only marks the task with state 0, so it stays in the list until a
    // write to the device succeeds.
    EXPECT_EQ(editor.remove(tasks, 2, false), ScheduleMessage::None);
    EXPECT_EQ(tasks.KSM_TaskCount(), 3);
    EXPECT_EQ(tasks.GetKSM_Tasks(1).Task_State, 0);
    EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 3}));
    // Runs the step taken after a successful write, which drops the state-0 entry.
    removeDeletedTasks(tasks); // the write's success
    EXPECT_EQ(tasks.KSM_TaskCount(), 2);

    // Demo mode drops it at once.
    EXPECT_EQ(editor.remove(tasks, 1, true), ScheduleMessage::None);
    // In demo mode shown number 1, stored 0, leaves the list at once, so stored number 2 moves to
    // index 0.
    EXPECT_EQ(tasks.KSM_TaskCount(), 1);
    EXPECT_EQ(tasks.GetKSM_Tasks(0).Task_Number, 2);
}

TEST(ScheduleControlsTable, EditStates)
{
    using S = ScheduleEditor::State;
    // Each row holds the arguments setup, state, row and demo, then the eight flags
    // scheduleControls must return.
    const struct {
        bool setup;
        S state;
        bool row, demo;
        ScheduleControls c;
    } cases[] = {
        {false, S::List, true, false, {false, false, false, false, false, false, true, false}},
        {true, S::Adding, true, false, {true, true, false, false, false, false, false, false}},
        {true, S::Editing, true, false, {true, false, true, false, false, false, false, false}},
        {true, S::List, true, false, {false, false, false, true, true, true, true, true}},
        {true, S::List, false, false, {false, false, false, true, false, false, true, true}},
        // Demo mode: editing works, the device buttons stay disabled.
        {true, S::List, true, true, {false, false, false, true, true, true, true, false}},
    };
    // While adding or editing, only the first flag and the one for that mode are set. In List with
    // setup, the fifth and sixth flags need a selected row, and demo clears only the last.
    for (const auto &c : cases)
        EXPECT_EQ(scheduleControls(c.setup, c.state, c.row, c.demo), c.c)
            << c.setup << int(c.state) << c.row << c.demo;
    EXPECT_TRUE(scheduleRowActions(1, true));
    EXPECT_FALSE(scheduleRowActions(0, true));
    EXPECT_FALSE(scheduleRowActions(2, false));
}

} // namespace
