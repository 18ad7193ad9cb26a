#include "model/device_records.h"

#include "model/older_layouts.h"

#include <variant>

namespace {

// ------------------------------------------------------------ scalar members

using WordField = Word TKSM_paraFields::*;
using FlagField = bool TKSM_paraFields::*;
using SignedField = std::int16_t TKSM_paraFields::*;
using ByteField = Byte TKSM_paraFields::*;

struct ScalarMember {
    const char *name;
    std::variant<WordField, FlagField, SignedField, ByteField> field;
    int def; // when absent on reading; differs from the creation value for some
    Word readMask = 0xFFFF;
};

// The device object's parameter members in the order of writing. The file
// names are kept as earlier versions spelt them ("Dynamiccontrast",
// "...ReadWirte"), since files of those versions must keep loading.
const ScalarMember kScalars[] = {
    {"LED_W", &TKSM_paraFields::LED_W, 3840},
    {"LED_H", &TKSM_paraFields::LED_H, 2160},
    {"LED_Freq", &TKSM_paraFields::LED_Freq, 60},
    {"DeviceMode", &TKSM_paraFields::DeviceMode, 0},
    {"ResoOut_Mode", &TKSM_paraFields::ResoOut_Mode, 0},
    {"ResoOut_Ord", &TKSM_paraFields::ResoOut_Ord, 1},
    {"ResoOut_L", &TKSM_paraFields::ResoOut_L, 1024},
    {"ResoOut_V", &TKSM_paraFields::ResoOut_V, 768},
    {"ResoOut_Freq", &TKSM_paraFields::ResoOut_Freq, 60},
    {"ResoIn_DVI_Ord", &TKSM_paraFields::ResoIn_DVI_Ord, 1},
    {"ResoIn_HDMI_Ord", &TKSM_paraFields::ResoIn_HDMI_Ord, 1},
    {"Brightness", &TKSM_paraFields::Brightness, 50},
    {"Sharpness", &TKSM_paraFields::Sharpness, 5},
    {"Contrast", &TKSM_paraFields::Contrast, 50},
    {"Saturation", &TKSM_paraFields::Saturation, 50},
    {"Dynamiccontrast", &TKSM_paraFields::Dycontrast, 50},
    {"ColorTemp", &TKSM_paraFields::ColorTemp_Type, 1},
    {"ColorTemp_CR", &TKSM_paraFields::ColorTemp_R, 128},
    {"ColorTemp_CG", &TKSM_paraFields::ColorTemp_G, 128},
    {"ColorTemp_CB", &TKSM_paraFields::ColorTemp_B, 128},
    {"Out_Switch", &TKSM_paraFields::Out_Switch, 1},
    {"Audio_Status", &TKSM_paraFields::Audio_Status, 1},
    {"Audio_Volume", &TKSM_paraFields::Audio_Volume, 15},
    {"Audio_Volume_H", &TKSM_paraFields::Audio_Volume_H, 10},
    {"Audio_Volume_L", &TKSM_paraFields::Audio_Volume_L, 10},
    {"Usermode", &TKSM_paraFields::Usermode, 8},
    {"Usermode1", &TKSM_paraFields::Usermode1, 0},
    {"Cut_Switch", &TKSM_paraFields::Cut_Switch, 0},
    // The windows, crop and EDID entries are read here, between the two runs.
    {"Select_Window", &TKSM_paraFields::Select_Window, 0},
    {"Cut_X", &TKSM_paraFields::Cut_X, 0},
    {"Cut_Y", &TKSM_paraFields::Cut_Y, 0},
    {"Cut_W", &TKSM_paraFields::Cut_W, 640},
    {"Cut_H", &TKSM_paraFields::Cut_H, 480},
    {"Graphic_Switch", &TKSM_paraFields::Graphic_Switch, 0},
    {"Graphic_BackColor", &TKSM_paraFields::Graphic_BackColor, 0},
    {"Static_Frame", &TKSM_paraFields::Static_Frame, 0},
    {"FastCut_Switch", &TKSM_paraFields::FastCut_Switch, 0},
    {"FastCut_Source", &TKSM_paraFields::FastCut_Source, 6},
    {"VGA_X", &TKSM_paraFields::VGA_X, 0},
    {"VGA_Y", &TKSM_paraFields::VGA_Y, 0},
    {"Language", &TKSM_paraFields::Language, 0},
    // Only the play mode, file index and picture-list bits are settings; the
    // command, play-state and disk-present bits describe a moment of the device.
    {"USB_Disk", &TKSM_paraFields::USB_Disk, 0, 0x1FF8},
    {"USB_PicTime", &TKSM_paraFields::USB_PicTime, 5},
    {"Splic_Status", &TKSM_paraFields::Splic_Status, 0},
    {"Out1_W", &TKSM_paraFields::Out1_W, 2048},
    {"Out1_H", &TKSM_paraFields::Out1_H, 1080},
    {"Out1_X", &TKSM_paraFields::Out1_X, 0},
    {"Out1_Y", &TKSM_paraFields::Out1_Y, 0},
    {"Out2_W", &TKSM_paraFields::Out2_W, 2048},
    {"Out2_H", &TKSM_paraFields::Out2_H, 1080},
    {"Out2_X", &TKSM_paraFields::Out2_X, 0},
    {"Out2_Y", &TKSM_paraFields::Out2_Y, 0},
    {"Out3_W", &TKSM_paraFields::Out3_W, 2048},
    {"Out3_H", &TKSM_paraFields::Out3_H, 1080},
    {"Out3_X", &TKSM_paraFields::Out3_X, 0},
    {"Out3_Y", &TKSM_paraFields::Out3_Y, 0},
    {"Out4_W", &TKSM_paraFields::Out4_W, 2048},
    {"Out4_H", &TKSM_paraFields::Out4_H, 1080},
    {"Out4_X", &TKSM_paraFields::Out4_X, 0},
    {"Out4_Y", &TKSM_paraFields::Out4_Y, 0},
    {"Switch_Effect", &TKSM_paraFields::Switch_Effect, 0},
    {"PreMonitor_Reso", &TKSM_paraFields::PreMonitor_Reso, 0},
    {"MCURAM_ReadWirte", &TKSM_paraFields::MCURAM_ReadWrite, 0},
    {"DSPRAM_ReadWirte", &TKSM_paraFields::DSPRAM_ReadWrite, 0},
    {"LOGO_Type", &TKSM_paraFields::LOGO_Type, 0},
};

constexpr std::size_t kScalarCount = std::size(kScalars);
constexpr std::size_t kSecondRun = 28; // "Select_Window"

void writeScalars(TJson &Object, const TKSM_paraFields &Para)
{
    for (const ScalarMember &m : kScalars) {
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(Para.*field)>;
                if constexpr (std::is_same_v<T, const bool>)
                    Object[m.name] = JsonBoolValue(Para.*field);
                else
                    Object[m.name] = static_cast<int>(Para.*field);
            },
            m.field);
    }
}

void readScalars(const TJson &Object, TKSM_paraFields &Para, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const ScalarMember &m = kScalars[i];
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(Para.*field)>;
                if constexpr (std::is_same_v<T, bool>) {
                    Para.*field = JsonBoolDef(Object, m.name, m.def != 0);
                } else {
                    const auto low = static_cast<std::uint32_t>(JsonIntDef(Object, m.name, m.def));
                    Para.*field = static_cast<T>(static_cast<Word>(low) & m.readMask);
                }
            },
            m.field);
    }
}

// ------------------------------------------------------------ window members

using WinField = Word TKSM_para_WindowFields::*;

struct WindowMember {
    const char *name;
    WinField field;
    int def;
};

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

Word wordOf(const TJson &Object, const char *name, int def)
{
    return static_cast<Word>(static_cast<std::uint32_t>(JsonIntDef(Object, name, def)));
}

Byte byteOf(const TJson &Object, const char *name, int def)
{
    return static_cast<Byte>(static_cast<std::uint32_t>(JsonIntDef(Object, name, def)));
}

// An element that is not an object reads as one without members.
const TJson &asObject(const TJson &Element)
{
    static const TJson empty = TJson::object();
    return Element.is_object() ? Element : empty;
}

// ------------------------------------------------------------ tasks

// The six parts, with those the object lacks, or that make no valid date or
// time, taken from the current local date and time; milliseconds are 0.
TDateTime taskDateTimeFromParts(const TJson &Object)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const QTime clock = now.time();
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

TDateTime taskDateTime(const TJson &Object)
{
    if (JsonHas(Object, "Task_DateTime")) {
        const auto parsed = parseTaskDateTimeText(JsonStrDef(Object, "Task_DateTime", QString()));
        if (parsed) {
            const QTime t = parsed->time();
            return dateTimeToDayCount(parsed->date(), QTime(t.hour(), t.minute(), t.second()));
        }
        // A text that is no date reads as if the task held no date at all.
        return taskDateTimeFromParts(TJson::object());
    }
    return taskDateTimeFromParts(Object);
}

void readTask(const TJson &Object, TKSM_OneTask &Task)
{
    Task.Task_Number = byteOf(Object, "Task_Number", 0);
    Task.Task_State = byteOf(Object, "Task_State", 0);
    Task.Task_RepeatCycle = byteOf(Object, "Task_RepeatCycle", 0);
    Task.Task_DateTime = taskDateTime(Object);
    Task.Task_Week = byteOf(Object, "Task_Week", 0);
    Task.Task_RepeatByte2 = byteOf(Object, "Task_RepeatByte2", 0);
    Task.Task_RepeatByte3 = byteOf(Object, "Task_RepeatByte3", 0);
    Task.Task_Mode = byteOf(Object, "Task_Mode", 0);
    Task.Task_ModeByte1 = byteOf(Object, "Task_ModeByte1", 0);
}

// ------------------------------------------------------------ names

template <typename Count, typename Get, typename Add>
void readNames(const TJson &Array, const char *idName, const char *textName, Count count, Get get,
               Add add)
{
    if (!Array.is_array())
        return;
    int i = 0;
    for (const TJson &element : Array) {
        if (i >= MaxFileListEntries)
            break;
        const TJson &object = asObject(element);
        TKSM_Custom_Name &name = i < count() ? get(i) : add();
        name.CustName_ID = wordOf(object, idName, 0);
        name.CustName_Str = JsonStrDef(object, textName, QString());
        ++i;
    }
}

void writeName(TJson &Array, const TKSM_Custom_Name &name, const char *idName, const char *textName)
{
    TJson object = TJson::object();
    object[idName] = name.CustName_ID;
    object[textName] = JsonText(name.CustName_Str);
    Array.push_back(std::move(object));
}

void readListsOfDevice(const TJson &Object, TKSM_Data &Device, TKSM_para &Para)
{
    if (const TJson *tasks = JsonArray(Object, "KSM_TaskList"))
        ProjectReadTasks(*tasks, Device.KSM_TaskList);
    if (const TJson *names = JsonArray(Object, "Source_Paras"))
        ProjectReadSourceNames(*names, Para);
    if (const TJson *names = JsonArray(Object, "UserMode_Paras"))
        ProjectReadUserModeNames(*names, Para);
}

} // namespace

// ------------------------------------------------------------ entry helpers

TKSM_para_Window &windowAt(TKSM_para &Para, int Index)
{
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
    for (int i = 0; i < Window.Crop_ParaCount(); ++i) {
        const TKSM_para_Crop &crop = Window.GetCrop_Paras(i);
        TJson object = TJson::object();
        object["Source_ID"] = crop.Source_ID;
        object["Crop_W"] = crop.Crop_W;
        object["Crop_H"] = crop.Crop_H;
        object["Crop_X"] = crop.Crop_X;
        object["Crop_Y"] = crop.Crop_Y;
        Array.push_back(std::move(object));
    }
    return true;
}

bool ProjectWriteWindows(TJson &Array, const TKSM_para &Para)
{
    for (int i = 0; i < Para.Window_ParaCount(); ++i) {
        const TKSM_para_Window &window = Para.GetWindow_Paras(i);
        TJson object = TJson::object();
        for (const WindowMember &m : kWindowMembers)
            object[m.name] = window.*m.field;
        object["Win_Cut_Switch"] = window.Win_Cut_Switch;
        object["Win_Custom_Name"] = JsonText(window.Win_Custom_Name);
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
    for (int i = 0; i < Para.EDID_ParaCount(); ++i) {
        const TKSM_para_EDID &edid = Para.GetEDID_Paras(i);
        TJson object = TJson::object();
        object["Source_ID"] = edid.Source_ID;
        object["EDID_W"] = edid.EDID_W;
        object["EDID_H"] = edid.EDID_H;
        object["EDID_Freq"] = edid.EDID_Freq;
        Array.push_back(std::move(object));
    }
    return true;
}

bool ProjectWriteTasks(TJson &Array, const TKSM_TaskList &Tasks)
{
    for (int i = 0; i < Tasks.KSM_TaskCount(); ++i) {
        const TKSM_OneTask &task = Tasks.GetKSM_Tasks(i);
        QDateTime when = dayCountToDateTime(task.Task_DateTime);
        if (!when.isValid())
            when = QDateTime(dayCountEpoch(), QTime(0, 0)); // a damaged count
        TJson object = TJson::object();
        object["Task_Number"] = task.Task_Number;
        object["Task_State"] = task.Task_State;
        object["Task_RepeatCycle"] = task.Task_RepeatCycle;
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

bool ProjectWriteDevices(TJson &Array, const Tksm &List)
{
    if (!Array.is_array())
        Array = TJson::array();
    for (int d = 0; d < List.KSM_DataCount(); ++d) {
        const TKSM_Data &device = List.GetKSM_Datas(d);
        const TKSM_para &para = device.KSM_Para;
        TJson object = TJson::object();
        object["KSM_Type"] = device.KSM_Type;
        object["Address_No"] = device.Address_No;
        writeScalars(object, para);

        TJson windows = TJson::array();
        ProjectWriteWindows(windows, para);
        object["Window_Paras"] = std::move(windows);
        TJson edids = TJson::array();
        ProjectWriteEdids(edids, para);
        object["EDID_Paras"] = std::move(edids);
        if (device.KSM_TaskList.KSM_TaskCount() > 0) {
            TJson tasks = TJson::array();
            ProjectWriteTasks(tasks, device.KSM_TaskList);
            object["KSM_TaskList"] = std::move(tasks);
        }
        if (para.Source_ParaCount() > 0) {
            TJson names = TJson::array();
            ProjectWriteSourceNames(names, para);
            object["Source_Paras"] = std::move(names);
        }
        if (para.UserMode_ParaCount() > 0) {
            TJson names = TJson::array();
            ProjectWriteUserModeNames(names, para);
            object["UserMode_Paras"] = std::move(names);
        }
        Array.push_back(std::move(object));
    }
    return true;
}

// ------------------------------------------------------------ list readers

bool ProjectReadCrops(const TJson &Array, TKSM_para_Window &Window)
{
    if (!Array.is_array())
        return true;
    int i = 0;
    for (const TJson &element : Array) {
        if (i >= MaxFileListEntries)
            break;
        const TJson &object = asObject(element);
        TKSM_para_Crop &crop = cropAt(Window, i++);
        crop.Source_ID = wordOf(object, "Source_ID", 0);
        crop.Crop_W = wordOf(object, "Crop_W", 0);
        crop.Crop_H = wordOf(object, "Crop_H", 0);
        crop.Crop_X = wordOf(object, "Crop_X", 0);
        crop.Crop_Y = wordOf(object, "Crop_Y", 0);
    }
    return true;
}

bool ProjectReadWindows(const TJson &Array, Word CutSwitch, TKSM_para &Para)
{
    if (!Array.is_array())
        return true;
    int i = 0;
    for (const TJson &element : Array) {
        if (i >= MaxFileListEntries)
            break;
        const TJson &object = asObject(element);
        TKSM_para_Window &window = windowAt(Para, i);
        for (const WindowMember &m : kWindowMembers)
            window.*m.field = wordOf(object, m.name, m.def);
        window.Win_Cut_Switch = wordOf(object, "Win_Cut_Switch", i == 0 ? CutSwitch : 0);
        window.Win_Custom_Name = JsonStrDef(object, "Win_Custom_Name", QString());
        if (const TJson *crops = JsonArray(object, "Crop_Paras"))
            ProjectReadCrops(*crops, window);
        ++i;
    }
    return true;
}

bool ProjectReadEdids(const TJson &Array, TKSM_para &Para)
{
    if (!Array.is_array())
        return true;
    int i = 0;
    for (const TJson &element : Array) {
        if (i >= MaxFileListEntries)
            break;
        const TJson &object = asObject(element);
        TKSM_para_EDID &edid = edidAt(Para, i++);
        edid.Source_ID = wordOf(object, "Source_ID", 0);
        edid.EDID_W = wordOf(object, "EDID_W", 0);
        edid.EDID_H = wordOf(object, "EDID_H", 0);
        edid.EDID_Freq = wordOf(object, "EDID_Freq", 0);
    }
    return true;
}

bool ProjectReadTasks(const TJson &Array, TKSM_TaskList &Tasks)
{
    if (!Array.is_array())
        return true;
    int i = 0;
    for (const TJson &element : Array) {
        if (i >= MaxFileListEntries)
            break;
        TKSM_OneTask &task = i < Tasks.KSM_TaskCount()
                                 ? Tasks.GetKSM_Tasks(i)
                                 : Tasks.AddKSM_Task(std::make_unique<TKSM_OneTask>());
        readTask(asObject(element), task);
        ++i;
    }
    return true;
}

bool ProjectReadSourceNames(const TJson &Array, TKSM_para &Para)
{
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

// ------------------------------------------------------------ devices

void readDeviceParameters(const TJson &Object, TKSM_para &Para)
{
    readScalars(Object, Para, 0, kSecondRun);
    if (!readFlatWindows(Object, Para.Cut_Switch, Para)) {
        if (const TJson *windows = JsonArray(Object, "Window_Paras"))
            ProjectReadWindows(*windows, Para.Cut_Switch, Para);
    }
    readOlderCrops(Object, Para);
    if (!readFlatEdids(Object, Para)) {
        if (const TJson *edids = JsonArray(Object, "EDID_Paras"))
            ProjectReadEdids(*edids, Para);
    }
    readScalars(Object, Para, kSecondRun, kScalarCount);
}

void ReadSavedDevices(const TJson *Array, Tksm &List)
{
    List.KSM_DatasClear();
    if (Array && Array->is_array()) {
        for (const TJson &element : *Array) {
            if (List.KSM_DataCount() >= MaxFileDevices)
                break;
            const TJson &object = asObject(element);
            auto device = std::make_unique<TKSM_Data>();
            device->KSM_Type = wordOf(object, "KSM_Type", 65535);
            device->Address_No = byteOf(object, "Address_No", 255);
            readDeviceParameters(object, device->KSM_Para);
            readListsOfDevice(object, *device, device->KSM_Para);
            device->KSM_FilePara.Assign(device->KSM_Para);
            List.AddKSM_Data(std::move(device));
        }
    }
    if (List.KSM_DataCount() == 0)
        List.AddKSM_Data(std::make_unique<TKSM_Data>());
}

bool ImportDevices(const TJson *Array, Tksm &List, Word &Result, int *MergedCount)
{
    Result = 0;
    int merged = 0;
    const bool haveArray = Array && Array->is_array();
    for (int d = 0; d < List.KSM_DataCount(); ++d) {
        TKSM_Data &device = List.GetKSM_Datas(d);
        bool matched = false;
        if (haveArray) {
            for (const TJson &element : *Array) {
                const TJson &object = asObject(element);
                const Word type = wordOf(object, "KSM_Type", 65535);
                const Byte address = byteOf(object, "Address_No", 255);
                if (type != device.KSM_Type) {
                    if (type == 65535 && oldestLayoutMatches(object, device)) {
                        readOldestLayout(object, device.KSM_FilePara);
                        matched = true;
                        break;
                    }
                    Result |= ImportTypeMismatch;
                    continue;
                }
                if (address != device.Address_No)
                    continue;
                readDeviceParameters(object, device.KSM_FilePara);
                readListsOfDevice(object, device, device.KSM_FilePara);
                matched = true;
                break;
            }
        }
        if (matched)
            ++merged;
        else
            Result |= ImportDeviceUnmatched;
    }
    if (MergedCount)
        *MergedCount = merged;
    return (Result & ImportTypeMismatch) == 0;
}
