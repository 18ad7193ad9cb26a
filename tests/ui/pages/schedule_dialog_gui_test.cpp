// The schedule dialog: the grid, adding, editing, deleting, the editor's
// checks, the device buttons and the forwarded results, and the main
// window's "Timing".

#include "ui/pages/schedule_dialog.h"
#include "ui/support/theme_in_force.h"
#include "ui/support/widget_access.h"

#include "dialog_fixture.h"

#include "model/day_time.h"
#include "ui/common/dialog_status.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Prompt texts compared literally, so a reworded prompt fails the counts below.
const QString TooMany = QStringLiteral("The number of schedule tasks exceeds the limit!");
const QString CheckWeek = QStringLiteral("Please check the week!");

// Builds one task with the same fixed date and time every time; by default it repeats with cycle
// 1, mode 1 and target 1.
TKSM_OneTask task(int number, Byte state, Byte cycle = 1, Byte kind = 1, Byte target = 1)
{
    TKSM_OneTask t;
    t.Task_Number = Byte(number);
    t.Task_State = state;
    t.Task_RepeatCycle = cycle;
    t.Task_DateTime = dateTimeToDayCount(QDate(2026, 3, 14), QTime(7, 30, 0));
    t.Task_Mode = kind;
    t.Task_ModeByte1 = target;
    return t;
}

class ScheduleTest : public DialogTest
{
protected:
    // Switches schedules on in the current model range and gives it the cycle and mode masks and
    // the eight user modes these tests expect to see in the editor's lists.
    void SetUp() override
    {
        DialogTest::SetUp();
        session().CurrentModelRange.Enable_Schedule = true;
        session().CurrentModelRange.Schedule_Cycle = 0x0F;
        session().CurrentModelRange.Schedule_Mode = 0x07;
        session().CurrentModelRange.Range_User_Count = 8;
    }

    // The device copy's task list, which the dialog edits directly.
    TKSM_TaskList &tasks() { return device().KSM_TaskList; }

    // Replaces the whole list, keeping the given order.
    void setTasks(std::initializer_list<TKSM_OneTask> list)
    {
        tasks().ClearKSM_Tasks();
        for (const TKSM_OneTask &t : list)
            tasks().AddKSM_Task(t);
    }

    // The opener's handle and the apply-all flag set here are what the device requests must carry.
    void open()
    {
        dialog.m_Enabled = true;
        dialog.m_ApplyAll = true;
        dialog.m_Handle = opener.hdl();
        dialog.show();
    }

    // Starts at row 1 because row 0 holds the headers; a missing cell reads as an empty string.
    QStringList column(int c)
    {
        QStringList out;
        QTableWidget *grid = widgets(dialog).advstrngrd_Schedule_TaskList;
        for (int r = 1; r < grid->rowCount(); ++r)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return out;
    }

    // Grid rows count the header, so task n of the list is row n+1.
    void selectRow(int row) { widgets(dialog).advstrngrd_Schedule_TaskList->selectRow(row); }

    bool editorShown() { return !widgets(dialog).rzpnl_Schedule_Task->isHidden(); }

    // Built on the fixture's recording shell, so its requests and prompts are recorded there.
    TFKSM_Schedule dialog{shell};
};

TEST_F(ScheduleTest, AddTakesTheFirstFreeNumber)
{
    // A task with state 0 counts as free, so in the first case its number is reused and the list
    // stays at 3; in the second the gap at number 1 is filled. The editor shows numbers one up, so
    // number 1 is offered as 2.
    const struct {
        std::vector<int> numbers;
        std::vector<Byte> states;
        int offered, count;
        QStringList grid;
    } cases[] = {
        {{0, 1, 2}, {1, 0, 1}, 2, 3, {"1", "2", "3"}},
        {{0, 2}, {1, 2}, 2, 3, {"1", "2", "3"}},
        {{}, {}, 1, 1, {"1"}},
    };
    for (const auto &c : cases) {
        tasks().ClearKSM_Tasks();
        for (size_t i = 0; i < c.numbers.size(); ++i)
            tasks().AddKSM_Task(task(c.numbers[i], c.states[i]));
        open();
        widgets(dialog).rztb_Task_Add->click();
        ASSERT_TRUE(editorShown());
        EXPECT_EQ(widgets(dialog).edt_Task_Num->text().toInt(), c.offered);
        EXPECT_FALSE(widgets(dialog).rzbtbtn_Task_OK->isHidden());
        EXPECT_TRUE(widgets(dialog).rzbtbtn_Task_Change->isHidden());
        // While the editor is open the grid is locked and only OK, not Change, is offered.
        EXPECT_FALSE(widgets(dialog).advstrngrd_Schedule_TaskList->isEnabled());
        widgets(dialog).rzbtbtn_Task_OK->click();
        EXPECT_FALSE(editorShown());
        EXPECT_EQ(tasks().KSM_TaskCount(), c.count);
        EXPECT_EQ(column(0), c.grid);
        // The list stays in number order, so index offered-1 is the new task even when it filled a
        // gap.
        EXPECT_EQ(tasks().GetKSM_Tasks(c.offered - 1).Task_State, 1);
        dialog.hide();
    }
    EXPECT_TRUE(prompts.prompts.asked.empty());
}

// Eight live tasks are the limit: Add asks once, with the dialog as owner, and opens no editor.
TEST_F(ScheduleTest, EightTasksInARowReachTheLimit)
{
    for (int n = 0; n < 8; ++n)
        tasks().AddKSM_Task(task(n, 1));
    open();
    widgets(dialog).rztb_Task_Add->click();
    EXPECT_EQ(prompts.prompts.count(TooMany), 1);
    EXPECT_EQ(prompts.prompts.asked.back().owner, dialog.hdl());
    EXPECT_FALSE(editorShown());
}

TEST_F(ScheduleTest, AWeeklyTaskNeedsADay)
{
    open();
    widgets(dialog).rztb_Task_Add->click();
    // Cycle index 2 turns the single date off and the weekday boxes on.
    widgets(dialog).cbb_Task_Cycle->setCurrentIndex(2);
    dialog.cbb_Task_CycleChange();
    EXPECT_FALSE(widgets(dialog).rzdtmpckr_Task_Single_Date->isEnabled());
    EXPECT_TRUE(widgets(dialog).chk_Task_Week[0]->isEnabled());
    // With no day ticked, OK only asks, keeps the editor open and stores nothing.
    widgets(dialog).rzbtbtn_Task_OK->click();
    EXPECT_EQ(prompts.prompts.count(CheckWeek), 1);
    EXPECT_TRUE(editorShown());
    EXPECT_EQ(tasks().KSM_TaskCount(), 0);
    for (int day : {0, 2, 6}) // Monday, Wednesday, Sunday
        widgets(dialog).chk_Task_Week[std::size_t(day)]->setChecked(true);
    widgets(dialog).rzbtbtn_Task_OK->click();
    ASSERT_EQ(tasks().KSM_TaskCount(), 1);
    EXPECT_EQ(tasks().GetKSM_Tasks(0).Task_Week, 0x0B);
    EXPECT_EQ(column(2), QStringList{"Per week: Mon, Wed, Sun"});
}

// Cancel stores nothing: the task keeps cycle 5 and mode 3 even though the editor showed index 0
// for both.
TEST_F(ScheduleTest, EditThenCancelLeavesTheTaskAsRead)
{
    setTasks({task(0, 1, 5, 3, 4)});
    open();
    selectRow(1);
    EXPECT_TRUE(widgets(dialog).rztb_Task_Edit->isEnabled());
    widgets(dialog).rztb_Task_Edit->click();
    ASSERT_TRUE(editorShown());
    EXPECT_FALSE(widgets(dialog).rzbtbtn_Task_Change->isHidden());
    EXPECT_EQ(widgets(dialog).cbb_Task_Cycle->currentIndex(), 0);
    EXPECT_EQ(widgets(dialog).cbb_Task_Mode->currentIndex(), 0);
    widgets(dialog).rzbtbtn_Task_Cancel->click();
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(tasks().GetKSM_Tasks(0).Task_RepeatCycle, 5);
    EXPECT_EQ(tasks().GetKSM_Tasks(0).Task_Mode, 3);
}

// The first task (mode 0, target 10) is listed as fixed mode 2; the second, with state 2, shows
// Close and no content. Editing still offers the user-mode list, and saving with mode index 1 and
// output index 1 rewrites the first task as output control.
TEST_F(ScheduleTest, AFixedModeTaskIsNamedButEditsAsAUserMode)
{
    setTasks({task(0, 1, 3, 0, 10), task(1, 2, 1, 0, 30)});
    open();
    EXPECT_EQ(column(4), (QStringList{"Mode switch:Fixed mode 2", ""}));
    EXPECT_EQ(column(3), (QStringList{"Open", "Close"}));
    EXPECT_EQ(column(2), (QStringList{"Per month: 14 Day", "Per day"}));
    EXPECT_EQ(widgets(dialog).advstrngrd_Schedule_TaskList->item(0, 4)->text(), QStringLiteral("Task content"));
    selectRow(1);
    widgets(dialog).rztb_Task_Edit->click();
    EXPECT_EQ(widgets(dialog).cbb_Task_Mode_ModeSwitch->currentText(), QStringLiteral("User mode 1"));
    EXPECT_EQ(widgets(dialog).rzdtmpckr_Task_Single_Date->date(), QDate(2026, 3, 14));
    EXPECT_EQ(widgets(dialog).rzdtmpckr_Task_Single_Time->time(), QTime(7, 30, 0));
    widgets(dialog).cbb_Task_Mode->setCurrentIndex(1);
    dialog.cbb_Task_ModeChange();
    widgets(dialog).cbb_Task_Mode_Output->setCurrentIndex(1);
    widgets(dialog).rzbtbtn_Task_Change->click();
    EXPECT_EQ(tasks().GetKSM_Tasks(0).Task_Mode, 1);
    EXPECT_EQ(column(4)[0], QStringLiteral("Device output control:Open"));
}

// Outside demo mode a deleted task only gets state 0 and leaves the grid; it stays in the list so
// the write still sends all three.
TEST_F(ScheduleTest, ADeletedTaskIsWrittenOnceThenDropped)
{
    setTasks({task(0, 1), task(1, 1), task(2, 1)});
    open();
    selectRow(2);
    widgets(dialog).rztb_Task_Delete->click();
    EXPECT_EQ(column(0), (QStringList{"1", "3"}));
    ASSERT_EQ(tasks().KSM_TaskCount(), 3);
    EXPECT_EQ(tasks().GetKSM_Tasks(1).Task_State, 0);

    widgets(dialog).rzbtbtn_Schedule_Setup->click();
    ASSERT_EQ(requests().size(), 1u);
    const RecordedRequest &r = requests()[0];
    EXPECT_EQ(r.sendType, SendType_KSM_WriteSchedule);
    EXPECT_EQ(r.form, RequestForm::TaskList);
    ASSERT_TRUE(r.tasks);
    EXPECT_EQ(r.tasks->KSM_TaskCount(), 3);

    // The write's success item carries no record; a read's final result
    // changes nothing.
    shell.linkSettings.FSendType = SendType_KSM_ReadSchedule;
    // The same message is given twice; only the link's send type differs, and only the write's
    // type drops the deleted task.
    const ResultMessage other = ResultMessage::item(TScheduleWritten{});
    dialog.WMCommunicate(other.status, other.record);
    EXPECT_EQ(tasks().KSM_TaskCount(), 3);
    shell.linkSettings.FSendType = SendType_KSM_WriteSchedule;
    dialog.WMCommunicate(other.status, other.record);
    EXPECT_EQ(tasks().KSM_TaskCount(), 2);

    // In demo mode nothing is written, so delete removes the task from the list at once.
    shell.sessionState.DemoMode = true;
    selectRow(1);
    widgets(dialog).rztb_Task_Delete->click();
    EXPECT_EQ(tasks().KSM_TaskCount(), 1) << "demo mode drops it at once";
}

// Read and Timing each send one request carrying the opener's handle and apply-all.
TEST_F(ScheduleTest, DeviceButtonsSendTheirRequestsOutsideDemoMode)
{
    open();
    widgets(dialog).rzbtbtn_Schedule_Read->click();
    widgets(dialog).rzbtbtn_Schedule_Timing->click();
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_ReadSchedule);
    EXPECT_EQ(requests()[0].form, RequestForm::Device);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Read the scheduled tasks from video processor"));
    EXPECT_EQ(requests()[1].sendType, SendType_KSM_Timing);
    EXPECT_EQ(requests()[1].szMessagestr, QStringLiteral("Send video processor timing command"));
    for (const RecordedRequest &r : requests()) {
        EXPECT_EQ(r.hdl, opener.hdl());
        EXPECT_TRUE(r.bApplyAll);
    }

    // The read's reply replaces the list.
    tag_KSMSchedule reply;
    reply.Task_Count = 1;
    reply.Task_Data.push_back({4, TAnsiCharArray{2, 0, 0xEA, 0x07, 6, 1, 8, 0, 0, 0, 0, 0, 1, 1}});
    shell.linkSettings.FSendType = SendType_KSM_ReadSchedule;
    const ResultMessage item = ResultMessage::item(reply);
    // With the read's send type in force, the reply replaces the list instead of adding to it.
    dialog.WMCommunicate(item.status, item.record);
    ASSERT_EQ(tasks().KSM_TaskCount(), 1);
    EXPECT_EQ(column(0), QStringList{"5"});
    EXPECT_EQ(column(3), QStringList{"Close"});

    // Demo mode: the device buttons are off while editing works.
    shell.sessionState.DemoMode = true;
    // Demo mode turns off only the three device buttons; calling the read slot directly must still
    // send nothing, so the count stays at 2.
    dialog.Init_Enablechange(false, false);
    EXPECT_FALSE(widgets(dialog).rzbtbtn_Schedule_Read->isEnabled());
    EXPECT_FALSE(widgets(dialog).rzbtbtn_Schedule_Setup->isEnabled());
    EXPECT_FALSE(widgets(dialog).rzbtbtn_Schedule_Timing->isEnabled());
    EXPECT_TRUE(widgets(dialog).rztb_Task_Add->isEnabled());
    dialog.rzbtbtn_Schedule_ReadClick();
    EXPECT_EQ(requests().size(), 2u);
}

// Init_Enablechange(false, true) drops the open editor without storing and locks editing; (true,
// true) gives Add and Setup back.
TEST_F(ScheduleTest, AJobStartingClosesTheEditorWithoutStoring)
{
    open();
    widgets(dialog).rztb_Task_Add->click();
    ASSERT_TRUE(editorShown());
    dialog.Init_Enablechange(false, true);
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(dialog.m_Enabled);
    EXPECT_FALSE(widgets(dialog).rztb_Task_Add->isEnabled());
    EXPECT_EQ(tasks().KSM_TaskCount(), 0);
    dialog.Init_Enablechange(true, true);
    EXPECT_TRUE(widgets(dialog).rztb_Task_Add->isEnabled());
    EXPECT_TRUE(widgets(dialog).rzbtbtn_Schedule_Setup->isEnabled());
}

// The main window's timing goes out under the shell's own handle, and demo mode sends nothing.
TEST_F(ScheduleTest, TheMainWindowsTimingSetsTheClock)
{
    SendScheduleTiming(shell);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_Timing);
    EXPECT_EQ(requests()[0].hdl, shell.hdl());
    shell.sessionState.DemoMode = true;
    SendScheduleTiming(shell);
    EXPECT_EQ(requests().size(), 1u);
}

// The cycle column shows a single task's whole date, in the system's
// pattern and the words of the interface language, on systems whose short
// date names the month (the "C" locale's "d MMM yyyy") or writes digits only.
TEST_F(ScheduleTest, TheCycleColumnShowsWholeDatesInTheInterfaceLanguage)
{
    // A one-off task at the end of a day, plus a weekly one with days ticked, so both cycle texts
    // are laid out.
    TKSM_OneTask single = task(0, 1, 0, 1, 1);
    single.Task_DateTime = dateTimeToDayCount(QDate(2026, 9, 30), QTime(23, 58, 58));
    setTasks({single, task(1, 2, 2, 1, 1)});
    tasks().GetKSM_Tasks(1).Task_Week = 0x0B;
    const struct {
        QLocale system;
        int language;
        const char *cycle;
    } cases[] = {
        {QLocale::c(), 1, "Single: 30 Sep 2026"},
        {QLocale::c(), 2, "单次: 30 9月 2026"},
        {QLocale::c(), 7, "Однократно: 30 сент. 2026"},
        {QLocale(QLocale::Russian, QLocale::Russia), 7, "Однократно: 30.09.2026"},
        {QLocale(QLocale::Russian, QLocale::Russia), 1, "Single: 30.09.2026"},
    };
    // Each case sets the language and system locale first, then builds a fresh dialog to show
    // them.
    for (const auto &c : cases) {
        useLanguage(c.language);
        shell.desktop.locale = c.system;
        TFKSM_Schedule shown(shell);
        shown.m_Enabled = true;
        shown.show();
        QApplication::processEvents();
        const std::string where = c.system.name().toStdString() + ' ' + std::to_string(c.language);
        QTableWidget *grid = widgets(shown).advstrngrd_Schedule_TaskList;
        ASSERT_EQ(grid->rowCount(), 3) << where;
        EXPECT_EQ(grid->item(1, 2)->text(), QString::fromUtf8(c.cycle)) << where;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int col = 0; col < grid->columnCount(); ++col) {
                const QTableWidgetItem *item = grid->item(r, col);
                // A cell's text plus 6 pixels must fit its column, or the text counts as cut.
                const int needed = QFontMetrics(item->font()).horizontalAdvance(item->text());
                EXPECT_LE(needed + 6, grid->columnWidth(col)) << where << " \"" << item->text().toStdString()
                                                              << "\" is cut";
            }
        }
        // The grid needs no scrolling to the side.
        int total = 0;
        for (int col = 0; col < grid->columnCount(); ++col)
            total += grid->columnWidth(col);
        EXPECT_LE(total, grid->viewport()->width()) << where;
        // Snapshots are kept only for the Russian cases.
        if (c.language == 7)
            snapshot(&shown, QStringLiteral("schedule_list_ru_") + c.system.name());
    }
}

// Three tasks with different cycles, states and modes are shown in every checked theme and
// language; row 1 is selected so Edit opens that task, and both the list and editor views must
// show every control whole.
TEST_F(ScheduleTest, SnapshotsInBothLanguages)
{
    setTasks({task(0, 1, 2, 0, 3), task(1, 2, 0, 1, 1), task(2, 1, 3, 2, 4)});
    tasks().GetKSM_Tasks(0).Task_Week = 0x3E;
    for (const CheckedTheme &theme : CheckedThemes) {
        const ThemeInForce inForce(theme.id);
        for (const CheckedLanguage &language : CheckedLanguages) {
            useLanguage(language.index);
            TFKSM_Schedule shown(shell);
            shown.m_Enabled = true;
            shown.show();
            QApplication::processEvents();
            const QString suffix = QString::fromLatin1(language.code) + QLatin1Char('_') + QLatin1String(theme.name);
            widgets(shown).advstrngrd_Schedule_TaskList->selectRow(1);
            expectShownControlsWhole(&shown, suffix);
            snapshot(&shown, QStringLiteral("schedule_list_") + suffix);
            widgets(shown).rztb_Task_Edit->click();
            QApplication::processEvents();
            expectShownControlsWhole(&shown, suffix);
            snapshot(&shown, QStringLiteral("schedule_edit_") + suffix);
        }
    }
}

} // namespace
