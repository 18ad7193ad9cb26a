/*
 * Converts the device list to and from JSON device objects. One table of pointers to members
 * drives both the writing and the reading of every scalar parameter, giving each one a file name,
 * a default for absent members and a mask applied on reading. Writing puts the scalars first, then
 * the window and EDID arrays, then the task and name lists when they are not empty. Reading splits
 * the scalar table into two runs around the windows, crop and EDID entries. ReadSavedDevices
 * rebuilds the list from the array, while ImportDevices merges matching elements into the edited
 * set of each device already present.
 */
#include "model/device_records.h"

#include "model/older_layouts.h"

#include <unordered_set>
#include <variant>

namespace {

// ------------------------------------------------------------ scalar members

using WordField = Word TKSM_paraFields::*;
using FlagField = bool TKSM_paraFields::*;
using SignedField = std::int16_t TKSM_paraFields::*;
using ByteField = Byte TKSM_paraFields::*;

// One table entry. The variant holds the member pointer in its own type, so a single loop reaches
// word, flag, signed and byte members alike through std::visit.
struct ScalarMember {
    const char *name;
    std::variant<WordField, FlagField, SignedField, ByteField> field;
    int def; // when absent on reading; differs from the creation value for some
    // Applied only when reading a non-flag member; the whole value is always written. Bits clear
    // in the mask read as 0: with 0x1FF8, a stored 0xFFFF reads back as 0x1FF8.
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
// Must stay the index of Select_Window, counting LED_W as 0. Cut_Switch, the entry just before it,
// has to be read in the first run because the window readers take its value as an argument.
constexpr std::size_t kSecondRun = 28; // "Select_Window"

// Writes every entry in table order. Flags become JSON booleans and every other member is widened
// to int, so signed and byte members come out as plain numbers.
void writeScalars(TJson &Object, const TKSM_paraFields &Para)
{
    for (const ScalarMember &m : kScalars) {
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(Para.*field)>;
                // Para is const here, so a flag member's type is const bool; a test against plain
                // bool would send flags down the int branch.
                if constexpr (std::is_same_v<T, const bool>)
                    Object[m.name] = JsonBoolValue(Para.*field);
                else
                    Object[m.name] = static_cast<int>(Para.*field);
            },
            m.field);
    }
}

void readScalars(const JsonMembers &Object, TKSM_paraFields &Para, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const ScalarMember &m = kScalars[i];
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(Para.*field)>;
                if constexpr (std::is_same_v<T, bool>) {
                    Para.*field = JsonBoolDef(Object, m.name, m.def != 0);
                } else {
                    // The int passes through 32 and then 16 bits before the mask and the cast to
                    // the member's type. For example, -1 for a signed member gives 0xFFFF and then
                    // -1 again; 300 for a byte member gives 0x012C and then 44.
                    const auto low = static_cast<std::uint32_t>(JsonIntDef(Object, m.name, m.def));
                    Para.*field = static_cast<T>(static_cast<Word>(low) & m.readMask);
                }
            },
            m.field);
    }
}

// Reads the three optional lists. A list for which JsonArray gives null is left as the device
// already holds it.
void readListsOfDevice(const JsonMembers &Object, TKSM_Data &Device, TKSM_para &Para)
{
    if (const TJson *tasks = JsonArray(Object, "KSM_TaskList"))
        ProjectReadTasks(*tasks, Device.KSM_TaskList);
    if (const TJson *names = JsonArray(Object, "Source_Paras"))
        ProjectReadSourceNames(*names, Para);
    if (const TJson *names = JsonArray(Object, "UserMode_Paras"))
        ProjectReadUserModeNames(*names, Para);
}

} // namespace

// ------------------------------------------------------------ writing

bool ProjectWriteDevices(TJson &Array, const Tksm &List)
{
    // An existing array is appended to, not cleared; anything else is replaced by an empty array.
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
        // The lists are written only when not empty. On reading, ReadSavedDevices then leaves a
        // fresh device's lists at their defaults, and ImportDevices leaves the device's current
        // lists untouched.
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

// ------------------------------------------------------------ devices

void readDeviceParameters(const JsonMembers &Object, TKSM_para &Para)
{
    // The first run, up to and including Cut_Switch, whose value the window readers below need.
    readScalars(Object, Para, 0, kSecondRun);
    // The flat layout is tried first; the Window_Paras array is used only when that gives false.
    // The EDID entries below follow the same order.
    if (!readFlatWindows(Object, Para.Cut_Switch, Para)) {
        if (const TJson *windows = JsonArray(Object, "Window_Paras"))
            ProjectReadWindows(*windows, Para.Cut_Switch, Para);
    }
    readOlderCrops(Object, Para);
    if (!readFlatEdids(Object, Para)) {
        if (const TJson *edids = JsonArray(Object, "EDID_Paras"))
            ProjectReadEdids(*edids, Para);
    }
    // The second run, from Select_Window to the end of the table.
    readScalars(Object, Para, kSecondRun, kScalarCount);
}

int ReadSavedDevices(const TJson *Array, Tksm &List)
{
    List.KSM_DatasClear();
    int dropped = 0;
    if (Array && Array->is_array()) {
        // A device is told apart by its model type and cascade address: a
        // second record of the same pair would be a device nothing can reach.
        std::unordered_set<std::uint32_t> seen;
        for (const TJson &element : *Array) {
            // The cap is tested before the key, so once MaxFileDevices devices are held, every
            // further element, valid or not, counts as dropped.
            if (!element.is_object() || List.KSM_DataCount() >= MaxFileDevices) {
                ++dropped;
                continue;
            }
            const JsonMembers members(element);
            // Absent members read as 65535 and 255, so two elements that both lack them share one
            // key, and the second is dropped.
            const Word type = JsonWordDef(members, "KSM_Type", 65535);
            const Byte address = JsonByteDef(members, "Address_No", 255);
            // The key puts the type above the 8-bit address: type 0x0102 with address 3 gives
            // 0x010203, so distinct pairs never collide. A failed insert means the pair was
            // already seen.
            if (!seen.insert((std::uint32_t(type) << 8) | address).second) {
                ++dropped;
                continue;
            }
            auto device = std::make_unique<TKSM_Data>();
            device->KSM_Type = type;
            device->Address_No = address;
            readDeviceParameters(members, device->KSM_Para);
            readListsOfDevice(members, *device, device->KSM_Para);
            // The edited set starts as a copy of the device-state set just read.
            device->KSM_FilePara.Assign(device->KSM_Para);
            List.AddKSM_Data(std::move(device));
        }
    }
    // The default device added here is not counted in the result.
    if (List.KSM_DataCount() == 0)
        List.AddKSM_Data(std::make_unique<TKSM_Data>());
    return dropped;
}

// For each device in the list, scans Array in order and takes the first object with that device's
// type and address; later elements with the same pair are ignored.
bool ImportDevices(const TJson *Array, Tksm &List, Word &Result, int *MergedCount)
{
    Result = 0;
    int merged = 0;
    const bool haveArray = Array && Array->is_array();
    for (int d = 0; d < List.KSM_DataCount(); ++d) {
        TKSM_Data &device = List.GetKSM_Datas(d);
        bool matched = false;
        if (haveArray) {
            for (const TJson &object : *Array) {
                if (!object.is_object())
                    continue; // no device record: it matches nothing
                const Word type = JsonWordDef(object, "KSM_Type", 65535);
                const Byte address = JsonByteDef(object, "Address_No", 255);
                // The mismatch bit is set for every element of another type that is passed over,
                // including those before the device's own element. With devices of types A and B
                // and an array holding A then B, device B passes A, so the result is false
                // although both devices merge.
                if (type != device.KSM_Type) {
                    // An element without a type may be in the oldest layout. When it fits this
                    // device, it is read into the edited set and ends the scan.
                    if (type == 65535 && oldestLayoutMatches(object, device)) {
                        readOldestLayout(object, device.KSM_FilePara);
                        matched = true;
                        break;
                    }
                    Result |= ImportTypeMismatch;
                    continue;
                }
                // Same type but another address: passed over without setting a bit.
                if (address != device.Address_No)
                    continue;
                const JsonMembers members(object);
                // Reads into the edited set only. Members absent from the element take their
                // defaults there, replacing the edited values.
                readDeviceParameters(members, device.KSM_FilePara);
                readListsOfDevice(members, device, device.KSM_FilePara);
                matched = true;
                break;
            }
        }
        // A device that no element fed keeps its edited set and sets the unmatched bit.
        if (matched)
            ++merged;
        else
            Result |= ImportDeviceUnmatched;
    }
    if (MergedCount)
        *MergedCount = merged;
    // Only the mismatch bit decides the return value; unmatched devices alone still give true.
    return (Result & ImportTypeMismatch) == 0;
}
