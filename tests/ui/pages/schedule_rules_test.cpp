/*
 * Checks the pure rules behind the schedule page: the texts and widths of the grid's columns, the
 * conversion between editor fields and a TKSM_OneTask, the lists a model offers and the device
 * requests of the page's buttons. taskOf and kindOf build tasks at one fixed date and time, so the
 * cycle and time texts can be compared with exact strings. Task_DateTime holds a day count that
 * round-trips through dateTimeToDayCount and dayCountToDateTime. Week days are a byte whose bit 0
 * is Sunday and bit 6 Saturday, while the editor's boxes run Monday first. The model tests set the
 * current model range through PagesTest's session.
 */
#include "ui/pages/schedule_rules.h"

#include "pages_fixture.h"

#include "model/day_time.h"

namespace {

// State 1 keeps the task visible; the fixed default moment makes every date and time text exact.
TKSM_OneTask taskOf(Byte cycle, Byte week, QDate date = QDate(2026, 3, 17), QTime time = QTime(9, 5, 7))
{
    TKSM_OneTask t;
    t.Task_Number = 0;
    t.Task_State = 1;
    t.Task_RepeatCycle = cycle;
    t.Task_Week = week;
    t.Task_DateTime = dateTimeToDayCount(date, time);
    return t;
}

// A per-day task carrying only the kind and first mode byte, the two values contentText reads.
TKSM_OneTask kindOf(Byte kind, Byte byte1)
{
    TKSM_OneTask t = taskOf(Cycle_PerDay, 0);
    t.Task_Mode = kind;
    t.Task_ModeByte1 = byte1;
    return t;
}

// Two source names, so source index 1 is DVI1 and any index from 2 up has no name.
const QStringList kSources = {"HDMI1", "DVI1"};

TEST(ScheduleTexts, WeekDays)
{
    // 0x0B is bits 0, 1 and 3, that is Sunday, Monday and Wednesday, listed Monday first with
    // Sunday last. 0x3E (bits 1 to 5) and 0x41 (bits 0 and 6) get group names. 0x3F adds Sunday to
    // the working days and so falls back to the list.
    const struct {
        Byte bits;
        const char *text;
    } cases[] = {
        {0x3E, "Working days"}, {0x41, "Weekends"}, {0x7F, "Every day"},
        {0x0B, "Mon, Wed, Sun"}, {0x01, "Sun"},     {0x40, "Sat"},
        {0x3F, "Mon, Tue, Wed, Thu, Fri, Sun"},      {0x00, ""},
        {0xBE, "Working days"}, // bit 7 names no day
    };
    for (const auto &c : cases)
        EXPECT_EQ(weekText(c.bits), c.text) << int(c.bits);
}

TEST(ScheduleTexts, WeekBoxesMondayFirst)
{
    // Box 0 is Monday and maps to bit 1, box 6 is Sunday and maps to bit 0, so Mon, Wed and Sun
    // give 2 + 8 + 1 = 0x0B.
    EXPECT_EQ(weekBitsOf({true, false, true, false, false, false, true}), 0x0B);
    EXPECT_EQ(weekBitsOf({false, false, false, false, false, false, true}), 0x01);
    EXPECT_EQ(weekBitsOf({true, true, true, true, true, true, true}), 0x7F);
    // Every 7-bit value survives the trip to boxes and back; bit 7 is left out because no box
    // holds it.
    for (int bits = 0; bits < 0x80; ++bits)
        EXPECT_EQ(weekBitsOf(weekBoxesOf(Byte(bits))), bits);
}

TEST(ScheduleTexts, CycleColumn)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // Weekly tasks append the week text after a colon; with no day set, the colon is dropped as
    // well.
    EXPECT_EQ(cycleText(taskOf(Cycle_PerWeek, 0x3E), en, en), "Per week: Working days");
    EXPECT_EQ(cycleText(taskOf(Cycle_PerWeek, 0x0B), en, en), "Per week: Mon, Wed, Sun");
    EXPECT_EQ(cycleText(taskOf(Cycle_PerWeek, 0), en, en), "Per week");
    // Per day ignores whatever week bits the task carries.
    EXPECT_EQ(cycleText(taskOf(Cycle_PerDay, 0x0B), en, en), "Per day");
    // Single appends the date in the system locale's short format, which en_US writes as
    // month/day/two-digit year.
    EXPECT_EQ(cycleText(taskOf(Cycle_Single, 0), en, en), "Single: 3/17/26");
    // Cycle 9 matches none of the four cycles and gives an empty cell.
    EXPECT_EQ(cycleText(taskOf(9, 0), en, en), "");
    // The day of the month, whatever the date format.
    for (const char *name : {"en_US", "de_DE", "zh_CN", "ru_RU", "C"})
        EXPECT_EQ(cycleText(taskOf(Cycle_PerMonth, 0), QLocale(name), en), "Per month: 17 Day") << name;
}

// The system gives the pattern of a date, the interface language its words:
// a Russian or Chinese interface on a system whose short date names the
// month names it in Russian or Chinese, the digits and their order staying
// the system's.
TEST(ScheduleTexts, ASingleTasksDateIsInTheSystemsFormatAndTheInterfacesWords)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // With the C system locale, the pattern is day, abbreviated month, year, and the month word
    // comes from the interface language. A system whose short date is all digits shows only
    // digits, so the interface language changes nothing.
    const struct {
        QLocale system, language;
        const char *date;
    } cases[] = {
        {QLocale::c(), english, "17 Mar 2026"},
        {QLocale::c(), russian, "17 мар. 2026"},
        {QLocale::c(), chinese, "17 3月 2026"},
        {english, russian, "3/17/26"},
        {russian, english, "17.03.2026"},
        {chinese, russian, "2026/3/17"},
    };
    for (const auto &c : cases) {
        // fromUtf8 is needed because the Cyrillic and Chinese expectations are UTF-8 literals.
        EXPECT_EQ(cycleText(taskOf(Cycle_Single, 0), c.system, c.language),
                  QStringLiteral("Single: ") + QString::fromUtf8(c.date))
            << c.system.name().toStdString() << ' ' << c.language.name().toStdString();
    }
}

TEST(ScheduleTexts, TimeColumnIsWallClockWithoutZone)
{
    const TKSM_OneTask t = taskOf(Cycle_PerDay, 0);
    const QLocale en("en_US");
    // German and Chinese system formats give a 24-hour time with a leading zero, and the stored
    // time is shown without any zone shift.
    EXPECT_EQ(timeText(t, QLocale("de_DE"), en), "09:05:07");
    EXPECT_EQ(timeText(t, QLocale("zh_CN"), en), "09:05:07");
    const QString english = timeText(t, en, en);
    // The English format is 12-hour; only the start and the end are compared, which leaves the
    // separator before AM unchecked.
    EXPECT_TRUE(english.startsWith("9:05:07") && english.endsWith("AM")) << english.toStdString();
    // The half of the day in the interface's words.
    EXPECT_EQ(timeText(t, en, QLocale("zh_CN")), QString::fromUtf8("9:05:07 上午"));
}

// A column grows to its widest text, and the last fills the grid and gives
// up what the others took while its own texts still fit.
TEST(ScheduleTexts, ColumnWidthsFollowTheirTexts)
{
    // Five columns whose designed widths 48, 100, 160, 80 and 276 add up to 664.
    const std::vector<ScheduleColumn> columns = scheduleColumns();
    ASSERT_EQ(columns.size(), 5u); // 664 px designed
    // Long cycle: the third column grows from 160 to 230, and the last gives up those 70 px (276
    // to 206), which still holds its 200. If it needs 250 it keeps 250 and the row passes 664.
    // Three grown: 60+100+200+100 = 460 leaves 204. A 700 grid leaves 700-458 = 242. A narrower
    // grid or no measurements keep the design.
    const struct {
        const char *what;
        std::vector<int> needed;
        int available;
        std::vector<int> widths;
    } cases[] = {
        {"short texts: as designed", {20, 60, 120, 50, 200}, 664, {48, 100, 160, 80, 276}},
        {"a long cycle taken from the content", {20, 60, 230, 50, 200}, 664, {48, 100, 230, 80, 206}},
        {"the content still whole", {20, 60, 230, 50, 250}, 664, {48, 100, 230, 80, 250}},
        {"three grown", {60, 60, 200, 100, 100}, 664, {60, 100, 200, 100, 204}},
        {"a wider grid: the content fills it", {20, 60, 230, 50, 200}, 700, {48, 100, 230, 80, 242}},
        {"a narrower grid: as designed", {20, 60, 120, 50, 200}, 300, {48, 100, 160, 80, 276}},
        {"nothing measured", {}, 0, {48, 100, 160, 80, 276}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scheduleColumnWidths(columns, c.needed, c.available), c.widths) << c.what;
}

TEST(ScheduleTexts, ContentColumn)
{
    const QStringList outputs = scheduleOutputItems();
    // The cell joins the kind's item and the mode byte's item with a colon and no space; mode byte
    // 10 shows as Fixed mode 2 and 0 as User mode 1.
    EXPECT_EQ(contentText(kindOf(Kind_ModeSwitch, 10), outputs, kSources), "Mode switch:Fixed mode 2");
    EXPECT_EQ(contentText(kindOf(Kind_ModeSwitch, 0), outputs, kSources), "Mode switch:User mode 1");
    // Mode byte 13, source 5 and kind 3 have no item, and the whole cell is then empty rather than
    // showing the kind alone.
    EXPECT_EQ(contentText(kindOf(Kind_ModeSwitch, 13), outputs, kSources), "");
    EXPECT_EQ(contentText(kindOf(Kind_Output, 1), outputs, kSources), "Device output control:Open");
    EXPECT_EQ(contentText(kindOf(Kind_Source, 1), outputs, kSources), "Source switch:DVI1");
    EXPECT_EQ(contentText(kindOf(Kind_Source, 5), outputs, kSources), "");
    EXPECT_EQ(contentText(kindOf(3, 0), outputs, kSources), "");
}

TEST(ScheduleTexts, GridShowsTasksThatAreNotDeletedInNumberOrder)
{
    TKSM_TaskList tasks;
    // Inserted out of order with number 1 deleted; state 2 counts as live, like state 1.
    for (Byte n : {2, 0, 1}) {
        TKSM_OneTask t = kindOf(Kind_Output, 0);
        t.Task_Number = n;
        t.Task_State = n == 1 ? 0 : 2;
        tasks.AddKSM_Task(t);
    }
    const std::vector<ScheduleRow> rows =
        scheduleRows(tasks, QLocale("de_DE"), QLocale("de_DE"), scheduleOutputItems(), kSources);
    ASSERT_EQ(rows.size(), 2u);
    // Output byte 0 reads Close, stored number 0 shows as 1, and de_DE gives a 24-hour time.
    EXPECT_EQ(rows[0].cells,
              QStringList({"1", "09:05:07", "Per day", "Close", "Device output control:Close"}));
    EXPECT_EQ(rows[1].number, 3);
    // scheduleRows sorts the list itself by number, not only the rows it returns.
    EXPECT_EQ(tasks.GetKSM_Tasks(0).Task_Number, 0) << "the list is sorted";
}

TEST(ScheduleEditorFields, WeeklyTaskNeedsADay)
{
    // The fields use two-item lists, so index 1 means Per week and Source switch here, not
    // whatever sits at position 1 of the full lists.
    ScheduleEditorFields f;
    f.number = 3;
    f.date = QDate(2026, 1, 2);
    f.time = QTime(23, 59, 58);
    f.statusIndex = 1;
    f.cycleItems = {"Single", "Per week"};
    f.cycleIndex = 1;
    f.kindItems = {"Mode switch", "Source switch"};
    f.kindIndex = 0;
    f.modeItems = scheduleModeItems(8);
    f.modeIndex = 2;

    // Per week with no box ticked builds no task and reports CheckWeek.
    EditorTask built = taskFromEditor(f);
    EXPECT_FALSE(built.task);
    EXPECT_EQ(built.message, ScheduleMessage::CheckWeek);
    EXPECT_EQ(scheduleMessageText(built.message), "Please check the week!");

    f.week = {true, false, true, false, false, false, true};
    built = taskFromEditor(f);
    ASSERT_TRUE(built.task);
    const TKSM_OneTask &t = *built.task;
    // The number box's 3 is stored as 2, status index 1 as state 2, and mode index 2 as mode byte
    // 2.
    EXPECT_EQ(t.Task_Number, 2);
    EXPECT_EQ(t.Task_State, 2);
    EXPECT_EQ(t.Task_RepeatCycle, Cycle_PerWeek);
    EXPECT_EQ(t.Task_Week, 0x0B);
    EXPECT_EQ(t.Task_Mode, Kind_ModeSwitch);
    EXPECT_EQ(t.Task_ModeByte1, 2);
    // The two repeat bytes are written as zero.
    EXPECT_EQ(t.Task_RepeatByte2, 0);
    EXPECT_EQ(t.Task_RepeatByte3, 0);
    EXPECT_EQ(dayCountToDateTime(t.Task_DateTime), QDateTime(f.date, f.time));

    // Another cycle drops the ticked days; the source kind takes the source item.
    f.cycleIndex = 0;
    // Single ignores the ticked boxes, so Task_Week becomes 0.
    f.kindIndex = 1;
    // The source kind stores the source index itself as its first mode byte.
    f.sourceIndex = 4;
    built = taskFromEditor(f);
    ASSERT_TRUE(built.task);
    EXPECT_EQ(built.task->Task_Week, 0);
    EXPECT_EQ(built.task->Task_Mode, Kind_Source);
    EXPECT_EQ(built.task->Task_ModeByte1, 4);

    // No selection takes item 0.
    f.cycleIndex = -1;
    // An index of -1, nothing selected, takes item 0 of each list: Single and Mode switch here.
    f.kindIndex = -1;
    built = taskFromEditor(f);
    EXPECT_EQ(built.task->Task_RepeatCycle, Cycle_Single);
    EXPECT_EQ(built.task->Task_Mode, Kind_ModeSwitch);
}

TEST(ScheduleEditorFields, EditorFromATaskItsListsDoNotHold)
{
    ScheduleLists lists;
    lists.cycleItems = {"Single", "Per day", "Per week"};
    lists.kindItems = {"Mode switch", "Device output control"};
    lists.modeItems = scheduleModeItems(16);
    lists.sourceCount = 2;

    // Fixed mode 2: the editor offers user modes only and selects item 0.
    TKSM_OneTask t = kindOf(Kind_ModeSwitch, 10);
    // Mode byte 10 is a fixed mode, which the user-mode list cannot show, so the index falls back
    // to 0.
    ScheduleEditorFields f = editorFromTask(t, lists);
    EXPECT_EQ(f.modeIndex, 0);
    EXPECT_EQ(f.modeItems.at(f.modeIndex), "User mode 1");
    EXPECT_EQ(f.kindPage, Kind_ModeSwitch);

    t.Task_ModeByte1 = 17; // user mode 10
    // Mode byte 17 is user mode 10, item 9 of the sixteen.
    EXPECT_EQ(editorFromTask(t, lists).modeIndex, 9);

    // A cycle above 3 and a kind above 2 select item 0.
    t.Task_RepeatCycle = 5;
    t.Task_Mode = 4;
    const TKSM_OneTask read = t;
    // Cycle 5 and kind 4 select item 0, and the enables then follow that item, Single, not the
    // stored cycle.
    f = editorFromTask(t, lists);
    EXPECT_EQ(f.cycleIndex, 0);
    EXPECT_EQ(f.kindIndex, 0);
    EXPECT_EQ(f.enables, (CycleEnables{true, true, false}));
    EXPECT_EQ(t, read) << "filling the editor changes no task";

    // Weekly: the boxes and the enables of the cycle.
    t = taskOf(Cycle_PerWeek, 0x41);
    t.Task_Mode = Kind_Output;
    t.Task_ModeByte1 = 1;
    t.Task_State = 2;
    f = editorFromTask(t, lists);
    // Per week is item 2 of these lists; 0x41 is bits 0 and 6, Sunday and Saturday, the last two
    // Monday-first boxes.
    EXPECT_EQ(f.cycleIndex, 2);
    EXPECT_EQ(f.week, (WeekBoxes{false, false, false, false, false, true, true}));
    EXPECT_EQ(f.enables, (CycleEnables{false, true, true}));
    EXPECT_EQ(f.kindPage, Kind_Output);
    EXPECT_EQ(f.outputIndex, 1);
    // State 2 maps back to status item 1, and stored number 0 maps to shown number 1.
    EXPECT_EQ(f.statusIndex, 1);
    EXPECT_EQ(f.number, 1);
    EXPECT_EQ(f.time, QTime(9, 5, 7));
}

TEST(ScheduleEditorFields, CycleEnables)
{
    // The third flag is set only for Per week, the second for all four cycles, and the first for
    // Single and Per month.
    EXPECT_EQ(cycleEnables(Cycle_Single), (CycleEnables{true, true, false}));
    EXPECT_EQ(cycleEnables(Cycle_PerDay), (CycleEnables{false, true, false}));
    EXPECT_EQ(cycleEnables(Cycle_PerWeek), (CycleEnables{false, true, true}));
    EXPECT_EQ(cycleEnables(Cycle_PerMonth), (CycleEnables{true, true, false}));
}

using ScheduleModel = PagesTest;

TEST_F(ScheduleModel, ListsOfferWhatTheModelHas)
{
    useNamedModel(3, 2);
    session().CurrentModelRange.Enable_Schedule = true;
    // 0x0D sets bits 0, 2 and 3, offering Single, Per week and Per month but not Per day; because
    // Per week is offered, the week panel is visible.
    session().CurrentModelRange.Schedule_Cycle = 0x0D;
    // 0x05 sets bits 0 and 2, Mode switch and Source switch.
    session().CurrentModelRange.Schedule_Mode = 0x05;
    // Bits 2 and 4 of window 0's value give the two source names HDMI1 and DVI1.
    session().CurrentModelRange.Range_Window[0].Win_Source = 0x14;
    EXPECT_TRUE(scheduleOffered(session().CurrentModelRange));
    EXPECT_EQ(scheduleCycleItems(session().CurrentModelRange), QStringList({"Single", "Per week", "Per month"}));
    EXPECT_TRUE(weekPanelVisible(session().CurrentModelRange));
    EXPECT_EQ(scheduleKindItems(session().CurrentModelRange), QStringList({"Mode switch", "Source switch"}));
    EXPECT_EQ(scheduleSourceItems(session().CurrentModelRange), QStringList({"HDMI1", "DVI1"}));
    EXPECT_EQ(scheduleModeItems(12).size(), 12);
    EXPECT_EQ(scheduleModeItems(12).last(), "User mode 12");
    // The number of mode items is held between 8 and 16.
    EXPECT_EQ(scheduleModeItems(4).size(), 8);
    EXPECT_EQ(scheduleModeItems(40).size(), 16);
    // User mode 12 maps to mode byte 19; User mode 17 lies past the sixteen items and maps to
    // nothing.
    EXPECT_EQ(modeOfItem("User mode 12"), 19);
    EXPECT_FALSE(modeOfItem("User mode 17"));

    session().CurrentModelRange.Schedule_Mode = 0x03;
    // Without bit 2 in Schedule_Mode there is no source list to replace the shown one.
    EXPECT_FALSE(scheduleSourceItems(session().CurrentModelRange))
        << "without source switching the list keeps its items";
    session().CurrentModelRange.Schedule_Mode = 0x04;
    // With no windows the source list is absent too.
    session().CurrentModelRange.Range_Window.clear();
    EXPECT_FALSE(scheduleSourceItems(session().CurrentModelRange));
    session().CurrentModelRange.Schedule_Cycle = 0;
    // With no cycle bit set the schedule is not offered at all.
    EXPECT_FALSE(scheduleOffered(session().CurrentModelRange));
}

TEST(ScheduleRequests, DeviceButtonsSendNothingInDemoMode)
{
    // In demo mode no button yields a send plan.
    for (ScheduleButton b : {ScheduleButton::Read, ScheduleButton::Setup, ScheduleButton::Timing})
        EXPECT_FALSE(scheduleRequest(b, true));
    const SendPlan read = *scheduleRequest(ScheduleButton::Read, false);
    EXPECT_EQ(read.kind, SendType_KSM_ReadSchedule);
    EXPECT_EQ(read.form, SendForm::Device);
    EXPECT_EQ(read.status, "Read the scheduled tasks from video processor");
    const SendPlan write = *scheduleRequest(ScheduleButton::Setup, false);
    EXPECT_EQ(write.kind, SendType_KSM_WriteSchedule);
    EXPECT_EQ(write.form, SendForm::TaskList);
    EXPECT_EQ(write.status, "Set the schedule tasks for video processor");
    const SendPlan timing = *scheduleRequest(ScheduleButton::Timing, false);
    EXPECT_EQ(timing.kind, SendType_KSM_Timing);
    EXPECT_EQ(timing.status, "Send video processor timing command");

    // Per these cases, the first argument alone sets the first two flags, the second and third
    // together set all three, the second alone sets only the first, and the third alone sets none.
    EXPECT_EQ(scheduleEnable(true, false, false), (ScheduleEnable{true, true, false}));
    EXPECT_EQ(scheduleEnable(false, true, true), (ScheduleEnable{true, true, true}));
    EXPECT_EQ(scheduleEnable(false, true, false), (ScheduleEnable{true, false, false}));
    EXPECT_EQ(scheduleEnable(false, false, true), (ScheduleEnable{false, false, false}));

    // A successful write leads to RemoveDeleted; a read is decoded only with 9 as the third
    // argument, and timing results need no action.
    EXPECT_EQ(scheduleResultAction(SendType_KSM_WriteSchedule, true, 9), ScheduleResult::RemoveDeleted);
    EXPECT_EQ(scheduleResultAction(SendType_KSM_ReadSchedule, true, 9), ScheduleResult::DecodeAndShow);
    EXPECT_EQ(scheduleResultAction(SendType_KSM_ReadSchedule, true, 11), ScheduleResult::None);
    EXPECT_EQ(scheduleResultAction(SendType_KSM_Timing, true, 9), ScheduleResult::None);
}

} // namespace
