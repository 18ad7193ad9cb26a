/*
 * Fills the session's capability record from a model's element in the catalogue. LoadModelRange
 * reads each attribute with a default and works out which features the device's function byte
 * allows. It then reads the windows, splice modes, EDID entries and sources, and builds the
 * derived source list. When the catalogue lacks the type, or there is no model, ResetModelRange
 * supplies the "Unconnected" record and keeps the transfer sizes. Once a device reports,
 * ApplyDeviceLedLimits overrides the LED limits. InitDeviceInfo prepares each report entry with
 * zeroed LED fields, and those zeros mean "not reported".
 */
#include "model/model_range.h"

#include "model/catalog.h"
#include "model/model_ops.h"
#include "model/session.h"
#include "model/translation.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Reads an int attribute and narrows it to Word with a plain static_cast, so no range check is
// made here.
Word readWord(pugi::xml_node node, const char *name, int defaultValue)
{
    return static_cast<Word>(XmlAttrInt(node, name, defaultValue));
}

// Reads the attribute as 64-bit and clamps it before narrowing: -5 gives 0 and 5,000,000,000 gives
// 4294967295, so a bad value never wraps.
std::uint32_t readCardinal(pugi::xml_node node, const char *name, std::int64_t defaultValue)
{
    const std::int64_t value = XmlAttrInt64(node, name, defaultValue);
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Gives the window limits of the "Unconnected" record. The maxima of X and Y leave room for a
// minimum-size window: 3840 - 120 = 3720 and 1920 - 68 = 1852. These match readWindow's defaults,
// except the rotation, which is 0 here and 127 there.
tag_KSMRangeWindow unconnectedWindow()
{
    tag_KSMRangeWindow w;
    w.Win_W_Max = 3840;
    w.Win_W_Min = 120;
    w.Win_H_Max = 1920;
    w.Win_H_Min = 68;
    w.Win_X_Max = 3720;
    w.Win_X_Min = 0;
    w.Win_Y_Max = 1852;
    w.Win_Y_Min = 0;
    w.Win_Source = 127;
    w.Win_Hotspare_Source = 127;
    w.Win_Rotation = 0;
    return w;
}

// Builds attribute names from the window number: n = 2 reads "Range_Win2_W_Max" and so on. The hot
// spare name has another pattern ("Range_Hotspare2_Source"), so it is read apart from the lambda.
tag_KSMRangeWindow readWindow(pugi::xml_node model, int n)
{
    const std::string win = "Range_Win" + std::to_string(n);
    const std::string hot = "Range_Hotspare" + std::to_string(n) + "_Source";
    const auto read = [&](const char *suffix, int defaultValue) {
        return readWord(model, (win + suffix).c_str(), defaultValue);
    };
    tag_KSMRangeWindow w;
    w.Win_W_Max = read("_W_Max", 3840);
    w.Win_W_Min = read("_W_Min", 120);
    w.Win_H_Max = read("_H_Max", 1920);
    w.Win_H_Min = read("_H_Min", 68);
    w.Win_X_Max = read("_X_Max", 3720);
    w.Win_X_Min = read("_X_Min", 0);
    w.Win_Y_Max = read("_Y_Max", 1852);
    w.Win_Y_Min = read("_Y_Min", 0);
    w.Win_Source = read("_Source", 127);
    w.Win_Hotspare_Source = readWord(model, hot.c_str(), 127);
    w.Win_Rotation = read("_Rotation", 127);
    return w;
}

// Gives the single EDID entry used when a model lists none, and by the "Unconnected" record.
// EDID_Type is 255 here, while readEdid falls back to 0, and the entry has no level entries.
tag_KSMRangeEDID defaultEdid()
{
    tag_KSMRangeEDID e;
    e.EDID_Type = 255;
    e.EDID_W_Max = 1920;
    e.EDID_W_Min = 640;
    e.EDID_H_Max = 1080;
    e.EDID_H_Min = 480;
    e.EDID_Freq_Max = 60;
    e.EDID_Freq_Min = 24;
    e.EDID_ResoFull = 165;
    e.EDID_HTotal = 0;
    e.EDID_VTotal = 0;
    return e;
}

// Reads one KSM_EDID element. Any number of KSM_EDID_Range children, zero included, are appended
// to EDID_RangeLevel in document order.
tag_KSMRangeEDID readEdid(pugi::xml_node node)
{
    tag_KSMRangeEDID e;
    e.EDID_Type = readWord(node, "EDID_Type", 0);
    e.EDID_W_Max = readWord(node, "EDID_W_Max", 1920);
    e.EDID_W_Min = readWord(node, "EDID_W_Min", 640);
    e.EDID_H_Max = readWord(node, "EDID_H_Max", 1080);
    e.EDID_H_Min = readWord(node, "EDID_H_Min", 480);
    e.EDID_Freq_Max = readWord(node, "EDID_Freq_Max", 60);
    e.EDID_Freq_Min = readWord(node, "EDID_Freq_Min", 24);
    e.EDID_ResoFull = readWord(node, "EDID_ResoFull", 165);
    e.EDID_HTotal = readWord(node, "EDID_HTotal", 0);
    e.EDID_VTotal = readWord(node, "EDID_VTotal", 0);
    for (pugi::xml_node levelNode : node.children("KSM_EDID_Range")) {
        tag_RangeEDIDLevel level;
        level.EDID_Level_W_Max = readWord(levelNode, "EDID_Level_W_Max", 1920);
        level.EDID_Level_W_Min = readWord(levelNode, "EDID_Level_W_Min", 640);
        level.EDID_Level_H_Max = readWord(levelNode, "EDID_Level_H_Max", 1080);
        level.EDID_Level_H_Min = readWord(levelNode, "EDID_Level_H_Min", 480);
        level.EDID_Level_Freq = readWord(levelNode, "EDID_Level_Freq", 60);
        e.EDID_RangeLevel.push_back(level);
    }
    return e;
}

// Resets the area limits first, so a model with Range_Splic_Mode 0 or without a KSM_Splic_List
// keeps the reset values. Range_Splic_Mode must already be read before this is called, as
// LoadModelRange does.
void readSpliceModes(tag_KSMRange &r, pugi::xml_node model)
{
    ResetSpliceAreaLimits(r);
    if (r.Range_Splic_Mode == 0)
        return;
    pugi::xml_node list = model.child("KSM_Splic_List");
    if (!list)
        return;
    // Each KSM_Splic element adds exactly one entry to Splic_DeviceMode_Array, so positions in the
    // array match the elements. With two elements of the same type, the later one's limits win.
    for (pugi::xml_node splice : list.children("KSM_Splic")) {
        const Word type = readWord(splice, "Splic_Type", 0);
        std::uint32_t *width = nullptr;
        std::uint32_t *height = nullptr;
        std::uint32_t *area = nullptr;
        int defaultW = 0, defaultH = 0;
        std::int64_t defaultArea = 0;
        // Types 1 to 4 each pick one set of width, height and area fields and their defaults. The
        // reads after the switch write through these pointers.
        switch (type) {
        case 1:
            width = &r.Splic_Field_W_Max, height = &r.Splic_Field_H_Max, area = &r.Splic_Field_Area_Max;
            defaultW = 8000, defaultH = 3840, defaultArea = 8850000;
            break;
        case 2:
            width = &r.Splic_Vertical_W_Max, height = &r.Splic_Vertical_H_Max, area = &r.Splic_Vertical_Area_Max;
            defaultW = 4000, defaultH = 3840, defaultArea = 8850000;
            break;
        case 3:
            width = &r.Splic_Horizontal_W_Max, height = &r.Splic_Horizontal_H_Max;
            area = &r.Splic_Horizontal_Area_Max;
            defaultW = 16000, defaultH = 2000, defaultArea = 8850000;
            break;
        case 4:
            width = &r.Splic_Copy_W_Max, height = &r.Splic_Copy_H_Max, area = &r.Splic_Copy_Area_Max;
            defaultW = 4000, defaultH = 2000, defaultArea = 2600000;
            break;
        default:
            // An unknown type still takes a slot, as 0, to keep the positions aligned; continue
            // skips the reads, since no fields were picked.
            r.Splic_DeviceMode_Array.push_back(0);
            continue;
        }
        // The limits come from the element's Range_LED_* attributes. For example, a type 4 element
        // without Range_LED_Area_Max stores 2600000 / 10000 = 260.
        r.Splic_DeviceMode_Array.push_back(type);
        *width = readCardinal(splice, "Range_LED_W_Max", defaultW);
        *height = readCardinal(splice, "Range_LED_H_Max", defaultH);
        // The pages show areas in units of 10,000 dots.
        *area = readCardinal(splice, "Range_LED_Area_Max", defaultArea) / 10000;
    }
}

} // namespace

// Worked cases: code 0x83 with function byte 0x08 tests bit 3 and gives true, while byte 0x04
// gives false. Code 0x03 gives true whatever the byte is. A disabled feature is false before the
// code is looked at.
bool FeatureFromFunctionByte(bool enabled, Word funCode, Byte functionByte)
{
    if (!enabled)
        return false;
    if ((funCode & 0x80) == 0)
        return true;
    return (functionByte >> (funCode & 7)) & 1;
}

// The first two branches are the inverse of rule A. Enable_LEDW false gives true, so
// LoadModelRange skips the 1920 cap. Enable_LEDW true with code 0x05 gives false, so the cap
// applies. With bit 7 set in the code, the bit test decides, as in rule A.
bool LedWidthFromFunctionByte(bool enabled, Word funCode, Byte functionByte)
{
    if (!enabled)
        return true;
    if ((funCode & 0x80) == 0)
        return false;
    return (functionByte >> (funCode & 7)) & 1;
}

// Holds the catalogue mutex for the whole load. The record is cleared first, so every field this
// function does not read keeps its declared default.
void LoadModelRange(TSession &session, Word type, Byte functionByte, bool demo)
{
    Lock lock(ModelCatalogMutex());
    tag_KSMRange &r = session.CurrentModelRange;
    r = tag_KSMRange{};

    Byte ksmClass = 0;
    const pugi::xml_node m = FindModelNode(ModelCatalogNode, type, ksmClass);
    // A type the catalogue lacks leaves the "Unconnected" record with transfer sizes 512 and 256,
    // no selected model, and demo mode off.
    if (!m) {
        ResetModelRange(session);
        ResetSpliceAreaLimits(r);
        r.Package_Data_Len = 512;
        r.SendUnit_Len = 256;
        session.SelectedModelType = 0;
        session.DemoMode = false;
        return;
    }

    // A demo load marks the record as not connected. Setup_Enable is forced true only here; this
    // function never reads it from the catalogue.
    r.KSM_Connected = !demo;
    session.DemoMode = demo;
    session.SelectedModelType = type;
    if (demo)
        r.Setup_Enable = true;

    r.KSM_Name = XmlAttrString(m, "KSM_Name", QStringLiteral("Unknown"));
    r.Demo_Name = XmlAttrString(m, "Demo_Name", QStringLiteral("Unknown"));
    r.KSM_Protocol = readWord(m, "KSM_Protocol", 1);
    r.Source_List = readWord(m, "Source_List", 1);
    r.Cascade_Enable = XmlAttrBool(m, "Cascade_Enable", false);
    r.Cascade_MaxNum = static_cast<Byte>(XmlAttrInt(m, "Cascade_MaxNum", 1));
    r.Enable_LCD = XmlAttrBool(m, "Enable_LCD", false);
    r.Enable_DSP2 = XmlAttrBool(m, "Enable_DSP2", false);
    r.Enable_FPGA1 = XmlAttrBool(m, "Enable_FPGA1", false);
    r.Enable_FPGA2 = XmlAttrBool(m, "Enable_FPGA2", false);
    r.Enable_FPGA3 = XmlAttrBool(m, "Enable_FPGA3", false);
    r.Enable_Txc1 = XmlAttrBool(m, "Enable_TXC1", false);
    r.Enable_Txc2 = XmlAttrBool(m, "Enable_TXC2", false);
    // The catalogue spells this flag Enable_WIFI; this reading keeps the
    // record's long-standing value (false) and nothing uses it.
    r.Enable_Wifi = XmlAttrBool(m, "Enable_Wifi", false);
    r.Enable_BarCode = XmlAttrBool(m, "Enable_BarCode", false);
    r.Range_LCD_LanType = readWord(m, "Range_LCD_LanType", 0);
    r.Range_User_Count = readWord(m, "Range_User_Count", 0);
    r.Enable_USB = XmlAttrBool(m, "Enable_USB", false);
    r.Enable_Fixmode = XmlAttrBool(m, "Enable_Fixmode", false);
    r.Enable_VGADDC = XmlAttrBool(m, "Enable_VGADDC", false);
    r.Enable_DDC = XmlAttrBool(m, "Enable_DDC", false);
    r.Enable_CVBSADC = XmlAttrBool(m, "Enable_CVBSADC", false);
    r.Enable_Language = XmlAttrBool(m, "Enable_Language", false);
    r.Enable_PreMonitor = XmlAttrBool(m, "Enable_PreMonitor", false);
    r.Enable_SwitchEffect = XmlAttrBool(m, "Enable_SwitchEffect", false);
    r.Enable_Schedule = XmlAttrBool(m, "Enable_Schedule", false);
    r.Enable_QuickCut = XmlAttrBool(m, "Enable_QuickCut", false);
    r.Enable_LOGO = XmlAttrBool(m, "Enable_LOGO", false);
    r.Enable_WiFiScreen = XmlAttrBool(m, "Enable_WiFiScreen", false);
    r.Enable_DVIOutput = XmlAttrBool(m, "Enable_DVIOutput", false);
    r.Enable_IPConfig = XmlAttrBool(m, "Enable_IPConfig", true);
    r.Enable_OutFreq = XmlAttrBool(m, "Enable_OutFreq", false);
    r.Enable_LEDW = XmlAttrBool(m, "Enable_LEDW", false);
    r.Enable_Point = XmlAttrBool(m, "Enable_Point", false);
    r.Enable_FunRAM = XmlAttrBool(m, "Enable_FunRAM", false);
    r.Enable_DSPRAM = XmlAttrBool(m, "Enable_DSPRAM", false);
    r.Enable_WinCrop = XmlAttrBool(m, "Enable_WinCrop", false);
    r.Enable_CustName = XmlAttrBool(m, "Enable_CustName", false);
    r.FunCode_Setup = readWord(m, "FunCode_Setup", 0);
    r.FunCode_IPConfig = readWord(m, "FunCode_IPConfig", 0);
    r.FunCode_WiFiScreen = readWord(m, "FunCode_WiFiScreen", 0);
    r.FunCode_DVIOutput = readWord(m, "FunCode_DVIOutput", 0);
    r.FunCode_LEDW = readWord(m, "Funcode_LEDW", 0);
    r.FunCode_Point = readWord(m, "FunCode_Point", 0);
    r.FunCode_USBList = readWord(m, "FunCode_USBList", 0);
    r.FunCode_FunRAM = readWord(m, "FunCode_FunRAM", 0);
    r.FunCode_DSPRAM = readWord(m, "FunCode_DSPRAM", 0);
    r.FunCode_WinCrop = readWord(m, "FunCode_WinCrop", 0);
    r.FunCode_CustName = readWord(m, "FunCode_CustName", 0);

    // Without a device the model's own function byte stands in.
    if (demo)
        functionByte = static_cast<Byte>(XmlAttrInt(m, "FunCode_MCU", 0));

    // The function byte must be settled before these calls, because the demo case replaces it just
    // above. Every feature except the LED width uses rule A.
    r.Range_WifiScreenEnable = FeatureFromFunctionByte(r.Enable_WiFiScreen, r.FunCode_WiFiScreen, functionByte);
    r.Range_DVIOutputEnable = FeatureFromFunctionByte(r.Enable_DVIOutput, r.FunCode_DVIOutput, functionByte);
    r.Range_LEDWEnable = LedWidthFromFunctionByte(r.Enable_LEDW, r.FunCode_LEDW, functionByte);
    r.Range_PointEnable = FeatureFromFunctionByte(r.Enable_Point, r.FunCode_Point, functionByte);
    r.Range_USBListEnable = FeatureFromFunctionByte(r.Enable_USB, r.FunCode_USBList, functionByte);
    r.Range_FunRAMEnable = FeatureFromFunctionByte(r.Enable_FunRAM, r.FunCode_FunRAM, functionByte);
    r.Range_DSPRAMEnable = FeatureFromFunctionByte(r.Enable_DSPRAM, r.FunCode_DSPRAM, functionByte);
    r.Range_CustNameEnable = FeatureFromFunctionByte(r.Enable_CustName, r.FunCode_CustName, functionByte);

    r.Reso_StandNum = readWord(m, "Reso_StandNum", 7);
    r.Range_WinCount = readWord(m, "Range_WinCount", 1);
    // The vector has Range_WinCount entries, but only the first four are read from attributes
    // numbered 1 to 4. With a count of 6, windows 5 and 6 keep default-constructed values; a count
    // of 0 leaves the vector empty.
    r.Range_Window.assign(r.Range_WinCount, tag_KSMRangeWindow{});
    for (int i = 0; i < std::min<int>(r.Range_WinCount, 4); ++i)
        r.Range_Window[static_cast<size_t>(i)] = readWindow(m, i + 1);
    // Window crop is offered only when there is more than one window, whatever the function byte
    // says.
    r.Range_WinCropEnable = r.Range_WinCount > 1
        && FeatureFromFunctionByte(r.Enable_WinCrop, r.FunCode_WinCrop, functionByte);

    // The cut and quick-cut sources are masks over Source_Array positions: the default 3 selects
    // the first two positions, and 127 selects the first seven.
    r.Range_Cut_Source = readWord(m, "Range_Cut_Source", 3);
    r.Range_QuickCut_Source = readWord(m, "Range_QuickCut_Source", 127);
    r.Range_Cut_W_Max = readWord(m, "Range_Cut_W_Max", 3840);
    r.Range_Cut_W_Min = readWord(m, "Range_Cut_W_Min", 120);
    r.Range_Cut_H_Max = readWord(m, "Range_Cut_H_Max", 1920);
    r.Range_Cut_H_Min = readWord(m, "Range_Cut_H_Min", 68);
    r.Range_Cut_X_Max = readWord(m, "Range_Cut_X_Max", 3720);
    r.Range_Cut_X_Min = readWord(m, "Range_Cut_X_Min", 0);
    r.Range_Cut_Y_Max = readWord(m, "Range_Cut_Y_Max", 1852);
    r.Range_Cut_Y_Min = readWord(m, "Range_Cut_Y_Min", 0);
    r.Range_Bright_Max = readWord(m, "Range_Bright_Max", 100);
    r.Range_Sharpness_Max = readWord(m, "Range_Sharpness_Max", 10);
    r.Range_Contrast_Max = readWord(m, "Range_Contrast_Max", 100);
    r.Range_Saturation_Max = readWord(m, "Range_Saturation_Max", 100);
    r.Range_DyContrast_Max = readWord(m, "Range_DyContrast_Max", 4);
    r.Range_ColorTemp_R_Max = readWord(m, "Range_ColorTemp_R_Max", 100);
    r.Range_ColorTemp_G_Max = readWord(m, "Range_ColorTemp_G_Max", 100);
    r.Range_ColorTemp_B_Max = readWord(m, "Range_ColorTemp_B_Max", 100);
    r.Range_VGA_X_Max = static_cast<std::int16_t>(XmlAttrInt(m, "Range_VGA_X_Max", 300));
    r.Range_VGA_X_Min = static_cast<std::int16_t>(XmlAttrInt(m, "Range_VGA_X_Min", 0));
    r.Range_VGA_Y_Max = static_cast<std::int16_t>(XmlAttrInt(m, "Range_VGA_Y_Max", 300));
    r.Range_VGA_Y_Min = static_cast<std::int16_t>(XmlAttrInt(m, "Range_VGA_Y_Min", 0));
    r.Range_Audio_Volume_Max = readWord(m, "Range_Audio_Volume_Max", 100);
    r.Range_Audio_Volume_H_Max = readWord(m, "Range_Audio_Volume_H_Max", 20);
    r.Range_Audio_Volume_L_Max = readWord(m, "Range_Audio_Volume_L_Max", 20);
    r.Range_LED_W_Max = readWord(m, "Range_LED_W_Max", 3840);
    r.Range_LED_W_Min = readWord(m, "Range_LED_W_Min", 120);
    r.Range_LED_H_Max = readWord(m, "Range_LED_H_Max", 1920);
    r.Range_LED_H_Min = readWord(m, "Range_LED_H_Min", 68);
    r.Range_ResolutionFull = readWord(m, "Range_ResolutionFull", 165);
    r.Range_LED_Area_Max = readCardinal(m, "Range_LED_Area_Max", 2420000);
    r.Range_LED_W_Increment = readWord(m, "Range_LED_W_Increment", 2);
    r.Range_LED_H_Increment = readWord(m, "Range_LED_H_Increment", 2);
    r.Range_LED_HTotal = readWord(m, "Range_LED_HTotal", 56);
    r.Range_LED_VTotal = readWord(m, "Range_LED_VTotal", 16);
    r.Range_LED_Freq = readWord(m, "Range_LED_Freq", 60);
    r.Range_LED_Freq_Max = readWord(m, "Range_LED_Freq_Max", 60);
    r.Range_LED_Freq_Min = readWord(m, "Range_LED_Freq_Min", 24);
    r.Range_LED_OutCount = readWord(m, "Range_LED_OutCount", 1);
    r.Default_DeviceMode = readWord(m, "Default_DeviceMode", 0);
    r.Range_Splic_Mode = readWord(m, "Range_Splic_Mode", 0);
    r.Range_TestPattern = readWord(m, "Range_Testpattern", 6);
    r.Range_USB_PicTimeMax = readWord(m, "Range_USB_PicTimeMax", 100);
    // The minimum picture time is fixed at 1; the catalogue has no attribute for it here.
    r.Range_USB_PicTimeMin = 1;
    r.Schedule_Cycle = readWord(m, "Schedule_Cycle", 0);
    r.Schedule_Mode = readWord(m, "Schedule_Mode", 0);
    r.RAM_DSP_USBListAddr = readCardinal(m, "RAM_DSP_USBListAddr", 0);

    // These three models without the LED width function drive at most 1920 dots.
    if ((type == 23634 || type == 23890 || type == 24146) && !r.Range_LEDWEnable) {
        r.Range_LED_W_Max = 1920;
        for (tag_KSMRangeWindow &w : r.Range_Window) {
            w.Win_W_Max = 1920;
            // This runs after the windows are read and after Range_LEDWEnable is known. The X
            // maximum keeps a minimum-width window inside 1920 dots: a Win_W_Min of 120 gives
            // 1800.
            w.Win_X_Max = static_cast<Word>(1920 - w.Win_W_Min);
        }
    }

    // Runs after Range_Splic_Mode and the LED limits are final, the 1920 cap included.
    // CopySpliceLimitsFromBase then copies these capped limits.
    readSpliceModes(r, m);
    CopySpliceLimitsFromBase(r);

    // A missing KSM_EDID_List gives an empty pugixml node, and its children range is empty. The
    // default EDID is then pushed, so Range_EDID is never left empty.
    pugi::xml_node edidList = m.child("KSM_EDID_List");
    for (pugi::xml_node edid : edidList.children("KSM_EDID"))
        r.Range_EDID.push_back(readEdid(edid));
    if (r.Range_EDID.empty())
        r.Range_EDID.push_back(defaultEdid());

    // Logo fields are read only when Enable_LOGO is set; otherwise they stay zero from the clear.
    if (r.Enable_LOGO) {
        r.LOGO_GrayType = readCardinal(m, "LOGO_GrayType", 1);
        r.LOGO_Image_W = readCardinal(m, "LOGO_Image_W", 128);
        r.LOGO_Image_H = readCardinal(m, "LOGO_Image_H", 64);
        r.LOGO_Multiple = XmlAttrFloat(m, "LOGO_Multiple", 1.0);
        r.LOGO_Firmware_Signal = readCardinal(m, "LOGO_Firmware_Signal", 684032);
        r.LOGO_Firmware_Addr = readCardinal(m, "LOGO_Firmware_Addr", 684036);
        r.LOGO_Firmware_Sector = readWord(m, "LOGO_Firmware_Sector", 1);
    }
    // Only protocol 0 reads the mode firmware fields. Other protocols keep zero here, while
    // ResetModelRange sets them to 622592, 622593 and 244.
    if (r.KSM_Protocol == 0) {
        r.Mode_Firmware_Signal = readCardinal(m, "Mode_Firmware_Signal", 622592);
        r.Mode_Firmware_Addr = readCardinal(m, "Mode_Firmware_Addr", 622593);
        r.Mode_Firmware_Length = readCardinal(m, "Mode_Firmware_Length", 244);
    }

    // The default source list depends on Source_List, which is read earlier in this function.
    const char *sourceDefault = "";
    switch (r.Source_List) {
    case 0: sourceDefault = "{0,1,2,3,4,5}"; break;
    case 1:
    case 2: sourceDefault = "{0,1,2,3,4,5,6}"; break;
    case 3: sourceDefault = "{2,3,4,5,6,7,9}"; break;
    default: break;
    }
    // The brace lists were checked when the catalogue was loaded.
    ReadBraceList(m, "Source_Array", r.Source_Array, sourceDefault);
    // BuildSourceList derives the images, names, count and EDID source mask from Source_Array, so
    // it must follow the read just above.
    BuildSourceList(r, r.Source_ImageArray, r.Source_NameArray, r.Source_ArrayCount, r.Range_EDID_Source);
    ReadBraceList(m, "Reso_Out", r.Reso_Array, "{1,3,4,5,6,7,8}");
    ReadBraceList(m, "Reso_In_DVI", r.Reso_In_DVI_Array, "{1,3,4,5,6,7,8}");
    ReadBraceList(m, "Reso_In_HDMI", r.Reso_In_HDMI_Array, "{1,3,4,5,6,7,8}");
    // Controller types are listed only when at least one sending card flag is set.
    if (r.Enable_Txc1 || r.Enable_Txc2)
        ListTxControllerTypes(m, r.TXC_Type_Array);

    r.Package_Data_Len = readWord(m, "Package_Data_Len", 512);
    r.SendUnit_Len = readWord(m, "SendUnit_Len", 256);
    // pugi::xml_node is a handle into the catalogue document, not a copy of the element.
    r.KSM_Node = m;
}

// Builds the "Unconnected" record, keeping the two transfer sizes across the clear.
void ResetModelRange(TSession &session)
{
    tag_KSMRange &r = session.CurrentModelRange;
    const Word packageDataLen = r.Package_Data_Len;
    const Word sendUnitLen = r.SendUnit_Len;
    r = tag_KSMRange{};
    r.Package_Data_Len = packageDataLen;
    r.SendUnit_Len = sendUnitLen;
    r.KSM_Name = QString::fromUtf8(N_("Unconnected")); // shown through _() in the caption
    r.Demo_Name = r.KSM_Name;
    r.KSM_Protocol = 1;
    r.Enable_Language = true;
    r.Enable_VGASource = true;
    r.Enable_CVSource = true;
    r.Enable_SwitchEffect = true;
    r.Enable_IPConfig = true;
    r.Reso_StandNum = 7;
    // Two windows, each with the unconnectedWindow limits.
    r.Range_WinCount = 2;
    r.Range_Window.assign(2, unconnectedWindow());
    r.Range_Cut_W_Max = 3840;
    r.Range_Cut_W_Min = 120;
    r.Range_Cut_H_Max = 1920;
    r.Range_Cut_H_Min = 68;
    r.Range_Cut_X_Max = 3720;
    r.Range_Cut_Y_Max = 1852;
    r.Range_LED_W_Max = 3840;
    // Several values here differ from LoadModelRange's catalogue defaults: a width minimum of 1024
    // against 120, a height minimum of 320 against 68, a height increment of 1 against 2, a full
    // resolution of 162 against 165, and later a picture-time maximum of 99 against 100.
    r.Range_LED_W_Min = 1024;
    r.Range_LED_H_Max = 1920;
    r.Range_LED_H_Min = 320;
    r.Range_ResolutionFull = 162;
    r.Range_LED_Area_Max = 2420000;
    r.Range_LED_W_Increment = 2;
    r.Range_LED_H_Increment = 1;
    r.Range_LED_HTotal = 56;
    r.Range_LED_VTotal = 16;
    r.Range_LED_Freq = 60;
    r.Range_LED_Freq_Max = 60;
    r.Range_LED_Freq_Min = 24;
    r.Range_LED_OutCount = 1;
    // Must follow the LED limits above, since the current mode's limits are copied from them.
    CopySpliceLimitsFromBase(r);
    r.Range_Bright_Max = 100;
    r.Range_Sharpness_Max = 10;
    r.Range_Contrast_Max = 100;
    r.Range_Saturation_Max = 100;
    r.Range_DyContrast_Max = 4;
    r.Range_ColorTemp_R_Max = 100;
    r.Range_ColorTemp_G_Max = 100;
    r.Range_ColorTemp_B_Max = 100;
    r.Range_VGA_X_Max = 300;
    r.Range_VGA_Y_Max = 300;
    r.Range_Audio_Volume_Max = 100;
    r.Range_Audio_Volume_H_Max = 20;
    r.Range_Audio_Volume_L_Max = 20;
    r.Range_TestPattern = 6;
    r.Range_USB_PicTimeMax = 99;
    r.Range_USB_PicTimeMin = 1;
    r.Range_EDID.assign(1, defaultEdid());
    r.Mode_Firmware_Signal = 622592;
    r.Mode_Firmware_Addr = 622593;
    r.Mode_Firmware_Length = 244;
    r.Source_List = 1;
    r.Range_QuickCut_Source = 127;
    r.Range_Cut_Source = 3;
    // The same ids that LoadModelRange uses by default for Source_List 1; the derived arrays are
    // then rebuilt from them.
    r.Source_Array = {0, 1, 2, 3, 4, 5, 6};
    BuildSourceList(r, r.Source_ImageArray, r.Source_NameArray, r.Source_ArrayCount, r.Range_EDID_Source);
    r.Reso_Array = ParseBraceList(QStringLiteral("1,3,4,5,6,7,8"));
    r.Reso_In_DVI_Array = r.Reso_Array;
    r.Reso_In_HDMI_Array = r.Reso_Array;
}

// An index past the end of DeviceInfoList leaves the record untouched and changed false. A zero
// field means the device reported nothing for it, which matches the zeros InitDeviceInfo writes.
void ApplyDeviceLedLimits(TSession &session, Word index, bool &changed)
{
    changed = false;
    if (index >= session.DeviceInfoList.size())
        return;
    const tag_KSM_Info &info = session.DeviceInfoList[index];
    tag_KSMRange &r = session.CurrentModelRange;
    // Sets changed only when a value actually differs. Applying the same report twice therefore
    // gives false the second time.
    const auto store = [&changed](Word &field, Word value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    // Without a reported width, models 25938 and 26194 get 4000 and 8000, and other models keep
    // their width. For example, 26194 with a width of 3840 becomes 8000 and changed is set.
    if (info.LED_W_Max != 0)
        store(r.Range_LED_W_Max, info.LED_W_Max);
    else if (session.SelectedModelType == 25938)
        store(r.Range_LED_W_Max, 4000);
    else if (session.SelectedModelType == 26194)
        store(r.Range_LED_W_Max, 8000);
    if (info.LED_H_Max != 0)
        store(r.Range_LED_H_Max, info.LED_H_Max);
    // The minima and the area do not change what the LED page shows.
    if (info.LED_W_Min != 0)
        r.Range_LED_W_Min = info.LED_W_Min;
    if (info.LED_H_Min != 0)
        r.Range_LED_H_Min = info.LED_H_Min;
    if (info.LED_Area_Max != 0)
        r.Range_LED_Area_Max = info.LED_Area_Max;
}

// Copies the language mask and user count from the record in force, so it should run after the
// model is loaded. Zeroed LED fields count as "not reported" in ApplyDeviceLedLimits.
void InitDeviceInfo(const TSession &session, tag_KSM_Info &entry)
{
    entry.LCD_LanType = session.CurrentModelRange.Range_LCD_LanType;
    entry.User_Count = session.CurrentModelRange.Range_User_Count;
    entry.LED_W_Max = 0;
    entry.LED_H_Max = 0;
    entry.LED_W_Min = 0;
    entry.LED_H_Min = 0;
    entry.LED_Area_Max = 0;
}
