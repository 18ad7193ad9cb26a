/*
 * Turns schedule tasks into the texts of the task grid and back, and holds the rules the schedule
 * dialog applies. scheduleRows sorts the task list, skips tasks whose state is 0, and builds each
 * row from timeText, cycleText, taskStateText and contentText. The editor's lists are built from
 * the model's bit masks. An item's text is mapped back to a table index by comparing it with the
 * translated table names, so the lists and the lookups must be built under the same language.
 * editorForNewTask and editorFromTask fill the editor's fields, and taskFromEditor turns them back
 * into a task; both fill paths call refreshEditorDerived once the indexes are set.
 */
#include "ui/pages/schedule_rules.h"

#include "model/bits.h"
#include "model/day_time.h"
#include "model/format_text.h"
#include "model/ksm_data.h"
#include "model/list_decoders.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/pages/mode_rules.h"

#include <algorithm>

namespace {

// Week bit of each box, Monday to Sunday.
constexpr std::array<int, 7> WeekBitOfBox = {1, 2, 3, 4, 5, 6, 0};

// The mode list holds between 8 and 16 user modes, whatever count the device reports (see
// scheduleModeItems).
constexpr int FirstUserModes = 8;
constexpr int MaxUserModes = 16;

// The item at index, or item 0 when index names none ("none selected").
QString chosenItem(const QStringList &items, int index)
{
    // A negative index, as a combo box with no selection reports, falls back to the first item. An
    // empty list gives an empty string, and the lookups then fall back to value 0.
    if (index >= 0 && index < items.size())
        return items.at(index);
    return items.isEmpty() ? QString() : items.first();
}

int indexOrZero(const QStringList &items, const QString &text)
{
    const int index = items.indexOf(text);
    // Text the list lacks selects item 0 instead of -1, so a non-empty list always shows a
    // selection.
    return index < 0 ? 0 : index;
}

QString dayName(int box)
{
    // Box index to short day name, Monday first; any index past 5 reads as Sunday.
    switch (box) {
    case 0: return _("Mon");
    case 1: return _("Tue");
    case 2: return _("Wed");
    case 3: return _("Thu");
    case 4: return _("Fri");
    case 5: return _("Sat");
    default: return _("Sun");
    }
}

// The locale's long time format without its time-zone part: a task's time is
// wall-clock time on the device.
QString timeFormatOf(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    // Every unquoted 't' (Qt's time-zone field) is dropped, while quoted literal text and its
    // quote marks are kept so the format still parses. Example: "HH:mm:ss t" becomes "HH:mm:ss "
    // and trimming removes the trailing space.
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result.append(c);
    }
    return result.trimmed();
}

// The translated names whose bit is set in the model's mask, in table order.
template <size_t N>
QStringList offeredNames(const std::array<QString, N> &names, Word mask)
{
    // Bit i of mask selects table entry i, so an item's list position differs from its table index
    // whenever a lower bit is clear. Example: mask 0b1010 puts entries 1 and 3 at positions 0 and
    // 1. The ...OfItem lookups recover the index from the text.
    QStringList items;
    for (size_t i = 0; i < N; ++i)
        if (BitIsSet(mask, static_cast<int>(i)))
            items << _(names[i]);
    return items;
}

} // namespace

// Box 0 (Monday) drives bit 1 and box 6 (Sunday) drives bit 0. Example: Monday and Sunday ticked
// give 0x03.
Byte weekBitsOf(const WeekBoxes &boxes)
{
    Byte bits = 0;
    for (size_t box = 0; box < boxes.size(); ++box)
        SetBitByte(bits, WeekBitOfBox[box], boxes[box]);
    return bits;
}

WeekBoxes weekBoxesOf(Byte bits)
{
    // No box maps to bit 7, so it is ignored here.
    WeekBoxes boxes{};
    for (size_t box = 0; box < boxes.size(); ++box)
        boxes[box] = BitIsSetByte(bits, WeekBitOfBox[box]);
    return boxes;
}

QString weekText(Byte bits)
{
    // Bit 7 is masked off so it cannot keep the named sets from matching. Example: 0x3E reads
    // "Working days", and 0x0A (bits 1 and 3) reads "Mon, Wed".
    const Byte days = bits & WeekEveryday;
    if (days == WeekWorkingDays)
        return _("Working days");
    if (days == WeekWeekends)
        return _("Weekends");
    if (days == WeekEveryday)
        return _("Every day");
    QStringList ticked;
    const WeekBoxes boxes = weekBoxesOf(days);
    for (size_t box = 0; box < boxes.size(); ++box)
        if (boxes[box])
            ticked << dayName(static_cast<int>(box));
    return ticked.join(QStringLiteral(", "));
}

QString cycleText(const TKSM_OneTask &task, const QLocale &system, const QLocale &language)
{
    // The date part of the day count serves two cycles: the single cycle shows the whole date and
    // the monthly cycle only the day of the month. An invalid date leaves that part empty but
    // keeps the label.
    const QDate date = dayCountToDate(task.Task_DateTime);
    switch (task.Task_RepeatCycle) {
    case Cycle_Single:
        return _(ScheduleRepeatNames[Cycle_Single]) + _(": ")
               + (date.isValid() ? language.toString(date, system.dateFormat(QLocale::ShortFormat)) : QString());
    case Cycle_PerDay:
        return _(ScheduleRepeatNames[Cycle_PerDay]);
    case Cycle_PerWeek:
        // A weekly task with no day bit shows only the cycle name, without a separator followed by
        // empty text.
        if ((task.Task_Week & WeekEveryday) == 0)
            return _(ScheduleRepeatNames[Cycle_PerWeek]);
        return _(ScheduleRepeatNames[Cycle_PerWeek]) + _(": ") + weekText(task.Task_Week);
    case Cycle_PerMonth:
        return _(ScheduleRepeatNames[Cycle_PerMonth]) + _(": ")
               + (date.isValid() ? QString::number(date.day()) : QString()) + _(" Day");
    default:
        return QString();
    }
}

QString timeText(const TKSM_OneTask &task, const QLocale &system, const QLocale &language)
{
    const QTime time = dayCountToTime(task.Task_DateTime);
    // The format comes from the system locale, while month and day words and AM/PM markers come
    // from the interface language.
    return time.isValid() ? language.toString(time, timeFormatOf(system)) : QString();
}

QString taskStateText(Byte state)
{
    // State 1 is open and 2 is closed; 0 marks a deleted task and gets no text, like any other
    // value.
    switch (state) {
    case 1: return _("Open");
    case 2: return _("Close");
    default: return QString();
    }
}

QString contentText(const TKSM_OneTask &task, const QStringList &outputItems,
                    const QStringList &sourceItems)
{
    // A kind number past the kind table gives an empty cell before any target is looked up.
    if (task.Task_Mode >= ScheduleTaskKinds.size())
        return QString();
    QString target;
    switch (task.Task_Mode) {
    case Kind_ModeSwitch:
        // Mode-switch targets are named by mode number through modeName, not by a list position.
        target = modeName(task.Task_ModeByte1).value_or(QString());
        break;
    case Kind_Output:
        // Output and source targets are positions in the lists passed in, so these lists must be
        // in the order the editor offered when the task was built.
        target = task.Task_ModeByte1 < outputItems.size() ? outputItems.at(task.Task_ModeByte1)
                                                          : QString();
        break;
    default:
        target = task.Task_ModeByte1 < sourceItems.size() ? sourceItems.at(task.Task_ModeByte1)
                                                          : QString();
        break;
    }
    if (target.isEmpty())
        return QString();
    return _(ScheduleTaskKinds[task.Task_Mode]) + QStringLiteral(":") + target;
}

std::vector<ScheduleColumn> scheduleColumns()
{
    return {{_("Number"), 48}, {_("E-time"), 100}, {_("Cycle"), 160}, {_("Status"), 80},
            {_("Task content"), 276}};
}

std::vector<int> scheduleColumnWidths(const std::vector<ScheduleColumn> &columns, const std::vector<int> &needed,
                                     int available)
{
    // A column without an entry in needed needs nothing beyond its designed width.
    const auto need = [&needed](std::size_t c) { return c < needed.size() ? needed[c] : 0; };
    std::vector<int> widths(columns.size());
    // Returning early here keeps columns.size() - 1 from wrapping around on an empty list.
    if (columns.empty())
        return widths;
    const std::size_t last = columns.size() - 1;
    int designed = 0;
    int before = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        designed += columns[c].width;
        if (c < last) {
            widths[c] = std::max(columns[c].width, need(c));
            before += widths[c];
        }
    }
    // The last column gets what is left of the larger of the designed total and the available
    // width. Example: designed 48+100+160+80+276 = 664, first four grown to 48,130,160,80 = 418,
    // available 700: the last gets max(700-418, its need).
    widths[last] = std::max(std::max(designed, available) - before, need(last));
    return widths;
}

std::vector<ScheduleRow> scheduleRows(TKSM_TaskList &tasks, const QLocale &system, const QLocale &language,
                                      const QStringList &outputItems,
                                      const QStringList &sourceItems)
{
    // Sorting reorders the caller's list, so rows come out in task-number order.
    SortTasks(tasks);
    std::vector<ScheduleRow> rows;
    for (int i = 0; i < tasks.KSM_TaskCount(); ++i) {
        const TKSM_OneTask &task = tasks.GetKSM_Tasks(i);
        // Tasks with state 0 stay in the list until removeDeletedTasks drops them, but get no row.
        if (task.Task_State == 0)
            continue;
        ScheduleRow row;
        row.number = task.Task_Number + 1;
        row.cells << QString::number(row.number) << timeText(task, system, language)
                  << cycleText(task, system, language)
                  << taskStateText(task.Task_State)
                  << contentText(task, outputItems, sourceItems);
        rows.push_back(row);
    }
    return rows;
}

bool scheduleOffered(const tag_KSMRange &r)
{
    // Offered only when the model enables it and offers at least one cycle and one kind; otherwise
    // the editor's cycle or kind list would be empty.
    return r.Enable_Schedule && r.Schedule_Cycle != 0 && r.Schedule_Mode != 0;
}

bool weekPanelVisible(const tag_KSMRange &range)
{
    return BitIsSet(range.Schedule_Cycle, Cycle_PerWeek);
}

QStringList scheduleCycleItems(const tag_KSMRange &range)
{
    return offeredNames(ScheduleRepeatNames, range.Schedule_Cycle);
}

QStringList scheduleKindItems(const tag_KSMRange &range)
{
    return offeredNames(ScheduleTaskKinds, range.Schedule_Mode);
}

QStringList scheduleModeItems(Word userModes)
{
    QStringList items;
    // Example: a device reporting 4 user modes gets 8 items, 12 gets 12, and 20 gets 16.
    const int count = std::clamp<int>(userModes, FirstUserModes, MaxUserModes);
    for (int n = 1; n <= count; ++n)
        items << Format(_("User mode %d"), {n});
    return items;
}

QStringList scheduleOutputItems()
{
    return {_("Close"), _("Open")};
}

std::optional<QStringList> scheduleSourceItems(const tag_KSMRange &r)
{
    // No list when the model has no window, schedules are off, or source tasks are not offered;
    // the caller then keeps the items it has.
    if (r.Range_WinCount == 0 || r.Range_Window.empty() || !r.Enable_Schedule
        || !BitIsSet(r.Schedule_Mode, Kind_Source))
        return std::nullopt;
    QStringList items;
    // Only the first window's source mask counts, and only sources that exist in both the count
    // and the name array, up to 16.
    const Word mask = r.Range_Window.front().Win_Source;
    const size_t count = std::min<size_t>(r.Source_ArrayCount, r.Source_NameArray.size());
    for (size_t i = 0; i < count && i < 16; ++i)
        if (BitIsSet(mask, static_cast<int>(i)))
            items << _(r.Source_NameArray[i]);
    return items;
}

std::optional<int> cycleOfItem(const QString &text)
{
    // Returns the first table entry whose translated name equals the text.
    for (size_t i = 0; i < ScheduleRepeatNames.size(); ++i)
        if (_(ScheduleRepeatNames[i]) == text)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> kindOfItem(const QString &text)
{
    for (size_t i = 0; i < ScheduleTaskKinds.size(); ++i)
        if (_(ScheduleTaskKinds[i]) == text)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<Word> modeOfItem(const QString &text)
{
    for (const tag_ModeType &row : ModeTypes)
        if (modeName(row.ModeNum) == text)
            return row.ModeNum;
    return std::nullopt;
}

CycleEnables cycleEnables(int cycle)
{
    // Daily tasks use only the time, and weekly tasks use the time and weekday boxes. Single,
    // monthly and any other cycle use date and time.
    switch (cycle) {
    case Cycle_PerDay: return {false, true, false};
    case Cycle_PerWeek: return {false, true, true};
    default: return {true, true, false};
    }
}

QString scheduleMessageText(ScheduleMessage message)
{
    switch (message) {
    case ScheduleMessage::TooManyTasks: return _("The number of schedule tasks exceeds the limit!");
    case ScheduleMessage::CheckWeek: return _("Please check the week!");
    case ScheduleMessage::TaskGone:
        return _("The current task no longer exists. Please re-select!");
    case ScheduleMessage::None: break;
    }
    return QString();
}

EditorTask taskFromEditor(const ScheduleEditorFields &fields)
{
    TKSM_OneTask task;
    task.Task_DateTime = dateTimeToDayCount(fields.date, fields.time);
    // The shown number is 1-based and is stored 0-based, clamped to a byte: shown 1 becomes 0, and
    // anything above 256 becomes 255.
    task.Task_Number = static_cast<Byte>(std::clamp(fields.number - 1, 0, 255));
    // Status index 0 stores state 1 (open) and 1 stores state 2 (closed). The clamp keeps a built
    // task from ever carrying the deleted state 0.
    task.Task_State = static_cast<Byte>(std::clamp(fields.statusIndex, 0, 1) + 1);
    // A cycle text that matches no table name falls back to cycle 0, a single run.
    task.Task_RepeatCycle =
        static_cast<Byte>(cycleOfItem(chosenItem(fields.cycleItems, fields.cycleIndex)).value_or(0));
    task.Task_Week = 0;
    if (task.Task_RepeatCycle == Cycle_PerWeek) {
        task.Task_Week = weekBitsOf(fields.week);
        // A weekly task with no day ticked builds no task, only the CheckWeek message.
        if (task.Task_Week == 0)
            return {std::nullopt, ScheduleMessage::CheckWeek};
    }
    task.Task_RepeatByte2 = 0;
    task.Task_RepeatByte3 = 0;
    task.Task_Mode =
        static_cast<Byte>(kindOfItem(chosenItem(fields.kindItems, fields.kindIndex)).value_or(0));
    switch (task.Task_Mode) {
    case Kind_ModeSwitch:
        task.Task_ModeByte1 = static_cast<Byte>(
            modeOfItem(chosenItem(fields.modeItems, fields.modeIndex)).value_or(0));
        break;
    case Kind_Output:
        // The output index is stored as is: 0 is "Close" and 1 is "Open", in the order of
        // scheduleOutputItems.
        task.Task_ModeByte1 = static_cast<Byte>(std::clamp(fields.outputIndex, 0, 255));
        break;
    default:
        // The source index is the position in the source list, which contentText reads back
        // through the same list.
        task.Task_ModeByte1 = static_cast<Byte>(std::clamp(fields.sourceIndex, 0, 255));
        break;
    }
    return {task, ScheduleMessage::None};
}

void refreshEditorDerived(ScheduleEditorFields &fields)
{
    // Both values come from the item texts, so they stay right when list positions differ from
    // table indexes.
    fields.enables =
        cycleEnables(cycleOfItem(chosenItem(fields.cycleItems, fields.cycleIndex)).value_or(0));
    fields.kindPage = kindOfItem(chosenItem(fields.kindItems, fields.kindIndex)).value_or(0);
}

ScheduleEditorFields editorForNewTask(int number, const QDateTime &now, const ScheduleLists &lists)
{
    ScheduleEditorFields fields;
    // Other indexes keep their defaults, so every list starts on item 0 and no weekday is ticked.
    fields.number = number + 1;
    fields.date = now.date();
    fields.time = now.time();
    fields.cycleItems = lists.cycleItems;
    fields.kindItems = lists.kindItems;
    fields.modeItems = lists.modeItems;
    refreshEditorDerived(fields);
    return fields;
}

ScheduleEditorFields editorFromTask(const TKSM_OneTask &task, const ScheduleLists &lists)
{
    ScheduleEditorFields fields;
    fields.number = task.Task_Number + 1;
    fields.date = dayCountToDate(task.Task_DateTime);
    fields.time = dayCountToTime(task.Task_DateTime);
    // Only state 2 selects "Close"; any other state opens the editor on "Open".
    fields.statusIndex = task.Task_State == 2 ? 1 : 0;
    fields.cycleItems = lists.cycleItems;
    fields.kindItems = lists.kindItems;
    fields.modeItems = lists.modeItems;
    if (task.Task_RepeatCycle < ScheduleRepeatNames.size())
        fields.cycleIndex =
            indexOrZero(lists.cycleItems, _(ScheduleRepeatNames[task.Task_RepeatCycle]));
    // The weekday boxes are filled only when the cycle actually selected is weekly. A weekly task
    // whose cycle the list lacks lands on item 0 with no day ticked.
    if (cycleOfItem(chosenItem(fields.cycleItems, fields.cycleIndex)) == Cycle_PerWeek)
        fields.week = weekBoxesOf(task.Task_Week);
    if (task.Task_Mode < ScheduleTaskKinds.size())
        fields.kindIndex = indexOrZero(lists.kindItems, _(ScheduleTaskKinds[task.Task_Mode]));
    // Must run before the switch, because kindPage decides which target field gets filled.
    refreshEditorDerived(fields);
    switch (fields.kindPage) {
    case Kind_ModeSwitch:
        if (std::optional<QString> name = modeName(task.Task_ModeByte1))
            fields.modeIndex = indexOrZero(lists.modeItems, *name);
        break;
    case Kind_Output:
        // A target beyond the list's size selects item 0.
        fields.outputIndex = task.Task_ModeByte1 < lists.outputCount ? task.Task_ModeByte1 : 0;
        break;
    default:
        fields.sourceIndex = task.Task_ModeByte1 < lists.sourceCount ? task.Task_ModeByte1 : 0;
        break;
    }
    return fields;
}

ScheduleEnable scheduleEnable(bool demo, bool bEnable, bool bSetupEnable)
{
    // In demo mode the dialog is usable but the device buttons stay off. Otherwise editing and the
    // device buttons need both flags.
    if (demo)
        return {true, true, false};
    const bool setup = bEnable && bSetupEnable;
    return {bEnable, setup, setup};
}

std::optional<SendPlan> scheduleRequest(ScheduleButton button, bool demo)
{
    if (demo)
        return std::nullopt;
    SendPlan plan;
    // Every request goes to the device form except Setup, which sends the task list.
    plan.form = SendForm::Device;
    switch (button) {
    case ScheduleButton::Read:
        plan.kind = SendType_KSM_ReadSchedule;
        plan.status = DeviceText(N_("Read the scheduled tasks from %s"));
        break;
    case ScheduleButton::Setup:
        plan.kind = SendType_KSM_WriteSchedule;
        plan.form = SendForm::TaskList;
        plan.status = DeviceText(N_("Set the schedule tasks for %s"));
        break;
    case ScheduleButton::Timing:
        plan.kind = SendType_KSM_Timing;
        plan.status = DeviceText(N_("Send %s timing command"));
        break;
    }
    return plan;
}

ScheduleResult scheduleResultAction(TSendType sendType, bool hasData, Byte dataKind)
{
    // Only a reply carrying data of kind 9 is acted on. A write reply leads to dropping deleted
    // tasks, and a read reply leads to decoding and showing the list.
    if (!hasData || dataKind != 9)
        return ScheduleResult::None;
    if (sendType == SendType_KSM_WriteSchedule)
        return ScheduleResult::RemoveDeleted;
    if (sendType == SendType_KSM_ReadSchedule)
        return ScheduleResult::DecodeAndShow;
    return ScheduleResult::None;
}

void removeDeletedTasks(TKSM_TaskList &tasks)
{
    // Walking backwards keeps each deletion from shifting the indexes still to be visited.
    for (int i = tasks.KSM_TaskCount() - 1; i >= 0; --i)
        if (tasks.GetKSM_Tasks(i).Task_State == 0)
            tasks.DeleteKSM_Tasks(i);
}
