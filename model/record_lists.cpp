/*
 * Converts the device's lists (windows with their crops, EDID entries, tasks, source and user-mode
 * names) to and from JSON arrays. Writers push one object per entry. Readers go through
 * readElements, which walks the array up to MaxFileListEntries. Each element is read into entry i,
 * which is reused when it exists and otherwise made by windowAt, cropAt, edidAt or an Add call.
 * The member tables pair each JSON name with a pointer to its Word field, so a single loop writes
 * a member and a single loop reads it back under the same name. A task's day count is written as
 * six date and time parts and read back from those parts, or from an older single text through
 * parseTaskDateTimeText.
 */
#include "model/record_lists.h"

#include "model/day_time.h"

#include <QLocale>

namespace {

// ------------------------------------------------------------ window members

using WinField = Word TKSM_para_WindowFields::*;

// One window member: the JSON name, the field it fills, and def, the value the reader gives when
// the member is absent; writing ignores def.
struct WindowMember {
    const char *name;
    WinField field;
    int def;
};

// An element without members reads as a window of type 256 and size 1920 by 1080, with every other
// tabled field 0.
const WindowMember kWindowMembers[] = {
    {"Win_Type", &TKSM_para_WindowFields::Win_Type, 256},
    {"Win_Source", &TKSM_para_WindowFields::Win_Source, 0},
    {"Win_W", &TKSM_para_WindowFields::Win_W, 1920},
    {"Win_H", &TKSM_para_WindowFields::Win_H, 1080},
    {"Win_X", &TKSM_para_WindowFields::Win_X, 0},
    {"Win_Y", &TKSM_para_WindowFields::Win_Y, 0},
    {"Win_HotSpare", &TKSM_para_WindowFields::Win_HotSpare, 0},
    {"Win_Source_W", &TKSM_para_WindowFields::Win_Source_W, 0},
    {"Win_Source_H", &TKSM_para_WindowFields::Win_Source_H, 0},
    {"Win_Source_Freq", &TKSM_para_WindowFields::Win_Source_Freq, 0},
};

// ------------------------------------------------------------ crop and EDID members

struct CropMember {
    // Crop members carry no default: readMembers reads each absent one as 0.
    const char *name;
    Word TKSM_para_CropFields::*field;
};

// The same table drives writeMembers and readMembers, so every name written is a name read back.
const CropMember kCropMembers[] = {
    {"Source_ID", &TKSM_para_CropFields::Source_ID},
    {"Crop_W", &TKSM_para_CropFields::Crop_W},
    {"Crop_H", &TKSM_para_CropFields::Crop_H},
    {"Crop_X", &TKSM_para_CropFields::Crop_X},
    {"Crop_Y", &TKSM_para_CropFields::Crop_Y},
};

struct EdidMember {
    const char *name;
    Word TKSM_para_EDIDFields::*field;
};

// The EDID table shares the name "Source_ID" with the crop table, but it fills the EDID entry's
// own field.
const EdidMember kEdidMembers[] = {
    {"Source_ID", &TKSM_para_EDIDFields::Source_ID},
    {"EDID_W", &TKSM_para_EDIDFields::EDID_W},
    {"EDID_H", &TKSM_para_EDIDFields::EDID_H},
    {"EDID_Freq", &TKSM_para_EDIDFields::EDID_Freq},
};

// An entry's members into a new object, or from an object (absent: 0).
template <typename Fields, typename Member, std::size_t N>
TJson writeMembers(const Fields &entry, const Member (&members)[N])
{
    // Each tabled field becomes a member holding its Word value.
    TJson object = TJson::object();
    for (const Member &m : members)
        object[m.name] = entry.*m.field;
    return object;
}

// Every tabled field is assigned, so a reused entry whose object lacks a member gets 0 there and
// does not keep its earlier value.
template <typename Fields, typename Member, std::size_t N>
void readMembers(const JsonMembers &object, Fields &entry, const Member (&members)[N])
{
    for (const Member &m : members)
        entry.*m.field = JsonWordDef(object, m.name, 0);
}

// ------------------------------------------------------------ tasks

// The six parts, with those the object lacks, or that make no valid date or
// time, taken from the current local date and time; milliseconds are 0.
TDateTime taskDateTimeFromParts(const JsonMembers &Object)
{
    // The current time is read once, so a missing date part and a missing time part both come from
    // the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const QTime clock = now.time();
    // A part that is present but out of range, such as Task_Month 2 with Task_Day 30, makes QDate
    // invalid, and then the whole date becomes today rather than only that part.
    QDate date(JsonIntDef(Object, "Task_Year", today.year()),
               JsonIntDef(Object, "Task_Month", today.month()),
               JsonIntDef(Object, "Task_Day", today.day()));
    QTime time(JsonIntDef(Object, "Task_Hour", clock.hour()),
               JsonIntDef(Object, "Task_Minute", clock.minute()),
               JsonIntDef(Object, "Task_Second", clock.second()));
    if (!date.isValid())
        date = today;
    if (!time.isValid())
        time = QTime(clock.hour(), clock.minute(), clock.second());
    return dateTimeToDayCount(date, time);
}

// When Task_DateTime is present it wins over the six parts, even if they are present too.
TDateTime taskDateTime(const JsonMembers &Object)
{
    if (JsonHas(Object, "Task_DateTime")) {
        const auto parsed = parseTaskDateTimeText(JsonStrDef(Object, "Task_DateTime", QString()));
        if (parsed) {
            const QTime t = parsed->time();
            // The seconds are kept and the milliseconds dropped, as in taskDateTimeFromParts.
            return dateTimeToDayCount(parsed->date(), QTime(t.hour(), t.minute(), t.second()));
        }
        // A text that is no date reads as if the task held no date at all.
        return taskDateTimeFromParts(TJson::object());
    }
    return taskDateTimeFromParts(Object);
}

// Every member is assigned (the absent ones as 0), so a reused task keeps nothing from before.
void readTask(const JsonMembers &Object, TKSM_OneTask &Task)
{
    Task.Task_Number = JsonByteDef(Object, "Task_Number", 0);
    Task.Task_State = JsonByteDef(Object, "Task_State", 0);
    Task.Task_RepeatCycle = JsonByteDef(Object, "Task_RepeatCycle", 0);
    Task.Task_DateTime = taskDateTime(Object);
    Task.Task_Week = JsonByteDef(Object, "Task_Week", 0);
    Task.Task_RepeatByte2 = JsonByteDef(Object, "Task_RepeatByte2", 0);
    Task.Task_RepeatByte3 = JsonByteDef(Object, "Task_RepeatByte3", 0);
    Task.Task_Mode = JsonByteDef(Object, "Task_Mode", 0);
    Task.Task_ModeByte1 = JsonByteDef(Object, "Task_ModeByte1", 0);
}

// ------------------------------------------------------------ the list walk

// Calls read(members, i) for element i of Array, up to MaxFileListEntries;
// anything but an array holds no elements, and an element that is not an
// object reads as one without members.
template <typename Read>
void readElements(const TJson &Array, Read read)
{
    if (!Array.is_array())
        return;
    int i = 0;
    for (const TJson &element : Array) {
        // With 300 elements, only elements 0 through 255 are read, and the rest are ignored.
        if (i >= MaxFileListEntries)
            break;
        // i++ passes the element's position and then advances it, also for elements that are not
        // objects.
        read(JsonMembers(JsonObjectOf(element)), i++);
    }
}

// ------------------------------------------------------------ names

template <typename Count, typename Get, typename Add>
void readNames(const TJson &Array, const char *idName, const char *textName, Count count, Get get,
               Add add)
{
    readElements(Array, [&](const JsonMembers &object, int i) {
        // An entry below count() is overwritten; otherwise add() appends one. Because i rises by
        // one and no entry is removed, the appended entry lands at position i.
        TKSM_Custom_Name &name = i < count() ? get(i) : add();
        name.CustName_ID = JsonWordDef(object, idName, 0);
        name.CustName_Str = JsonStrDef(object, textName, QString());
    });
}

void writeName(TJson &Array, const TKSM_Custom_Name &name, const char *idName, const char *textName)
{
    TJson object = TJson::object();
    object[idName] = name.CustName_ID;
    object[textName] = JsonText(name.CustName_Str);
    Array.push_back(std::move(object));
}

} // namespace

std::optional<QDateTime> parseTaskDateTimeText(const QString &Text)
{
    // The text is trimmed first, so surrounding blanks never make a date fail; a text that is only
    // blanks gives nothing.
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The text was written in the locale of whoever saved the file, which need
    // not be ours: try our locale's forms first, then the common fixed ones.
    const QLocale locale;
    // The short form is tried before the long one, and the first valid result is returned.
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime dt = locale.toDateTime(text, format);
        if (dt.isValid())
            return dt;
    }
    // The first form that matches wins. For "2/3/2024 10:00:00", the form "M/d/yyyy H:mm:ss" gives
    // February 3. For "13/3/2024 10:00:00", there is no month 13, so that form and the AM/PM form
    // fail and "d/M/yyyy H:mm:ss" gives March 13.
    static const char *const kFormats[] = {
        "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd H:mm", "yyyy/M/d H:mm:ss", "yyyy/M/d H:mm",
        "d.M.yyyy H:mm:ss",   "d.M.yyyy H:mm",   "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP",
        "d/M/yyyy H:mm:ss",   "yyyy-MM-ddTHH:mm:ss",
    };
    const QLocale c = QLocale::c();
    for (const char *format : kFormats) {
        const QDateTime dt = c.toDateTime(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    // A date alone runs at midnight.
    for (const char *format : {"yyyy-MM-dd", "yyyy/M/d", "d.M.yyyy", "M/d/yyyy"}) {
        const QDate d = c.toDate(text, QString::fromLatin1(format));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

// ------------------------------------------------------------ entry helpers

TKSM_para_Window &windowAt(TKSM_para &Para, int Index)
{
    // Default windows are appended until Index exists. With one window and Index 3, three are
    // appended; the readers, which step i by one, append at most one per call.
    while (Para.Window_ParaCount() <= Index)
        Para.AddWindow_Para(std::make_unique<TKSM_para_Window>());
    return Para.GetWindow_Paras(Index);
}

TKSM_para_Crop &cropAt(TKSM_para_Window &Window, int Index)
{
    while (Window.Crop_ParaCount() <= Index)
        Window.AddCrop_Para(std::make_unique<TKSM_para_Crop>());
    return Window.GetCrop_Paras(Index);
}

TKSM_para_EDID &edidAt(TKSM_para &Para, int Index)
{
    while (Para.EDID_ParaCount() <= Index)
        Para.AddEDID_Para(std::make_unique<TKSM_para_EDID>());
    return Para.GetEDID_Paras(Index);
}

// ------------------------------------------------------------ writing

bool ProjectWriteCrops(TJson &Array, const TKSM_para_Window &Window)
{
    // Each crop becomes one object of the tabled members; the result is always true.
    for (int i = 0; i < Window.Crop_ParaCount(); ++i)
        Array.push_back(writeMembers(Window.GetCrop_Paras(i), kCropMembers));
    return true;
}

bool ProjectWriteWindows(TJson &Array, const TKSM_para &Para)
{
    for (int i = 0; i < Para.Window_ParaCount(); ++i) {
        const TKSM_para_Window &window = Para.GetWindow_Paras(i);
        TJson object = TJson::object();
        for (const WindowMember &m : kWindowMembers)
            object[m.name] = window.*m.field;
        // These two are written outside the table because reading gives Win_Cut_Switch a default
        // that depends on the window's position, and the name is text.
        object["Win_Cut_Switch"] = window.Win_Cut_Switch;
        object["Win_Custom_Name"] = JsonText(window.Win_Custom_Name);
        // A window without crops gets no Crop_Paras member, and then ProjectReadWindows leaves
        // that window's crops as they are.
        if (window.Crop_ParaCount() > 0) {
            TJson crops = TJson::array();
            ProjectWriteCrops(crops, window);
            object["Crop_Paras"] = std::move(crops);
        }
        Array.push_back(std::move(object));
    }
    return true;
}

bool ProjectWriteEdids(TJson &Array, const TKSM_para &Para)
{
    for (int i = 0; i < Para.EDID_ParaCount(); ++i)
        Array.push_back(writeMembers(Para.GetEDID_Paras(i), kEdidMembers));
    return true;
}

bool ProjectWriteTasks(TJson &Array, const TKSM_TaskList &Tasks)
{
    for (int i = 0; i < Tasks.KSM_TaskCount(); ++i) {
        const TKSM_OneTask &task = Tasks.GetKSM_Tasks(i);
        // A count that gives no valid QDateTime is written as midnight on dayCountEpoch() instead
        // of as invalid parts.
        QDateTime when = dayCountToDateTime(task.Task_DateTime);
        if (!when.isValid())
            when = QDateTime(dayCountEpoch(), QTime(0, 0)); // a damaged count
        TJson object = TJson::object();
        object["Task_Number"] = task.Task_Number;
        object["Task_State"] = task.Task_State;
        object["Task_RepeatCycle"] = task.Task_RepeatCycle;
        // These six parts are what taskDateTimeFromParts reads back, and no locale is involved.
        object["Task_Year"] = when.date().year();
        object["Task_Month"] = when.date().month();
        object["Task_Day"] = when.date().day();
        object["Task_Hour"] = when.time().hour();
        object["Task_Minute"] = when.time().minute();
        object["Task_Second"] = when.time().second();
        object["Task_Week"] = task.Task_Week;
        object["Task_RepeatByte2"] = task.Task_RepeatByte2;
        object["Task_RepeatByte3"] = task.Task_RepeatByte3;
        object["Task_Mode"] = task.Task_Mode;
        object["Task_ModeByte1"] = task.Task_ModeByte1;
        Array.push_back(std::move(object));
    }
    return true;
}

bool ProjectWriteSourceNames(TJson &Array, const TKSM_para &Para)
{
    for (int i = 0; i < Para.Source_ParaCount(); ++i)
        writeName(Array, Para.GetSource_Paras(i), "Source_ID", "Source_Name_Str");
    return true;
}

bool ProjectWriteUserModeNames(TJson &Array, const TKSM_para &Para)
{
    for (int i = 0; i < Para.UserMode_ParaCount(); ++i)
        writeName(Array, Para.GetUserMode_Paras(i), "UserMode_ID", "UserMode_Name_Str");
    return true;
}

// ------------------------------------------------------------ list readers

bool ProjectReadCrops(const TJson &Array, TKSM_para_Window &Window)
{
    // Crops beyond the array's length stay as they were.
    readElements(Array, [&](const JsonMembers &object, int i) { readMembers(object, cropAt(Window, i), kCropMembers); });
    return true;
}

bool ProjectReadWindows(const TJson &Array, Word CutSwitch, TKSM_para &Para)
{
    readElements(Array, [&](const JsonMembers &object, int i) {
        TKSM_para_Window &window = windowAt(Para, i);
        for (const WindowMember &m : kWindowMembers)
            window.*m.field = JsonWordDef(object, m.name, m.def);
        // Only window 0 falls back to CutSwitch; every later window without the member gets 0.
        window.Win_Cut_Switch = JsonWordDef(object, "Win_Cut_Switch", i == 0 ? CutSwitch : 0);
        window.Win_Custom_Name = JsonStrDef(object, "Win_Custom_Name", QString());
        // When JsonArray finds no Crop_Paras array, the window's existing crops are kept
        // unchanged.
        if (const TJson *crops = JsonArray(object, "Crop_Paras"))
            ProjectReadCrops(*crops, window);
    });
    return true;
}

bool ProjectReadEdids(const TJson &Array, TKSM_para &Para)
{
    readElements(Array, [&](const JsonMembers &object, int i) { readMembers(object, edidAt(Para, i), kEdidMembers); });
    return true;
}

bool ProjectReadTasks(const TJson &Array, TKSM_TaskList &Tasks)
{
    readElements(Array, [&](const JsonMembers &object, int i) {
        // Task i is overwritten when it exists; otherwise a new one is appended, which, with
        // positions rising by one, lands at position i.
        readTask(object, i < Tasks.KSM_TaskCount() ? Tasks.GetKSM_Tasks(i)
                                                   : Tasks.AddKSM_Task(std::make_unique<TKSM_OneTask>()));
    });
    return true;
}

bool ProjectReadSourceNames(const TJson &Array, TKSM_para &Para)
{
    // The three lambdas give readNames the count, the entry at i and an appended entry of the
    // source names.
    readNames(
        Array, "Source_ID", "Source_Name_Str", [&] { return Para.Source_ParaCount(); },
        [&](int i) -> TKSM_Custom_Name & { return Para.GetSource_Paras(i); },
        [&]() -> TKSM_Custom_Name & { return Para.AddSource_Para(std::make_unique<TKSM_Custom_Name>()); });
    return true;
}

bool ProjectReadUserModeNames(const TJson &Array, TKSM_para &Para)
{
    readNames(
        Array, "UserMode_ID", "UserMode_Name_Str", [&] { return Para.UserMode_ParaCount(); },
        [&](int i) -> TKSM_Custom_Name & { return Para.GetUserMode_Paras(i); },
        [&]() -> TKSM_Custom_Name & {
            return Para.AddUserMode_Para(std::make_unique<TKSM_Custom_Name>());
        });
    return true;
}
