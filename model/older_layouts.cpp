/*
 * Reads device records written in earlier layouts into the current parameter set. Each reader
 * first tests for the one member that marks its layout and returns false, leaving Para untouched,
 * when that member is absent. The flat readers build member names from a prefix plus a field name
 * and fall back to a fixed default per field, so a partly written record still fills whole
 * windows, crops and EDID entries. readOldestLayout maps the oldest layout's member names onto
 * windows 1 and 2, EDID entries 0 and 1 and the device-wide fields, once oldestLayoutMatches has
 * paired an element with a device by address and type.
 */
#include "model/older_layouts.h"

#include "model/record_lists.h"

#include <array>

namespace {

// Reads one member as a Word by its built name, giving def when the member is missing.
Word wordOf(const JsonMembers &Object, const QByteArray &name, int def)
{
    return JsonWordDef(Object, name.constData(), def);
}

// Source prefixes of the flat crop members, entry i for the prefix at i; the
// flat EDID members use the first six.
constexpr std::array<const char *, 7> kFlatSources = {"DP1", "DP2", "HDMI1", "HDMI2",
                                                      "DVI1", "DVI2", "VGA"};
constexpr int kFlatEdidSources = 6;

} // namespace

bool readFlatWindows(const JsonMembers &Object, Word CutSwitch, TKSM_para &Para)
{
    // The first window's type member stands for the whole flat layout; without it no window is
    // touched.
    if (!JsonHas(Object, "Win1_Type"))
        return false;
    for (int n = 1; n <= 4; ++n) {
        // Builds the member prefix, "Win2_" for n = 2, so window 2's source width is read from
        // "Win2_Source_W".
        const QByteArray p = "Win" + QByteArray::number(n) + '_';
        // Flat window n goes to window index n - 1.
        TKSM_para_Window &window = windowAt(Para, n - 1);
        // A missing type reads as 256 and a missing size as 1920 by 1080; position, hot spare and
        // source timing default to 0.
        window.Win_Type = wordOf(Object, p + "Type", 256);
        window.Win_Source = wordOf(Object, p + "Source", 0);
        window.Win_W = wordOf(Object, p + "W", 1920);
        window.Win_H = wordOf(Object, p + "H", 1080);
        window.Win_X = wordOf(Object, p + "X", 0);
        window.Win_Y = wordOf(Object, p + "Y", 0);
        window.Win_HotSpare = wordOf(Object, p + "HotSpare", 0);
        window.Win_Source_W = wordOf(Object, p + "Source_W", 0);
        window.Win_Source_H = wordOf(Object, p + "Source_H", 0);
        window.Win_Source_Freq = wordOf(Object, p + "Source_Freq", 0);
        // Only window 1 carries the cut switch passed in; windows 2 to 4 get 0 whatever the file
        // holds.
        window.Win_Cut_Switch = n == 1 ? CutSwitch : 0;
        window.Win_Custom_Name.clear();
    }
    return true;
}

bool readOlderCrops(const JsonMembers &Object, TKSM_para &Para)
{
    // The flat crop members take precedence: when "HDMI1_Cut_W" is present the "Crop_Paras" array
    // is not read at all.
    if (JsonHas(Object, "HDMI1_Cut_W")) {
        TKSM_para_Window &window = windowAt(Para, 0);
        for (int i = 0; i < static_cast<int>(kFlatSources.size()); ++i) {
            const QByteArray p = QByteArray(kFlatSources[static_cast<std::size_t>(i)]) + "_Cut_";
            TKSM_para_Crop &crop = cropAt(window, i);
            // Source_ID is the prefix's index in kFlatSources, so the "DVI1" crop gets 4 and the
            // "VGA" crop 6.
            crop.Source_ID = static_cast<Word>(i);
            crop.Crop_W = wordOf(Object, p + "W", 0);
            crop.Crop_H = wordOf(Object, p + "H", 0);
            crop.Crop_X = wordOf(Object, p + "X", 0);
            crop.Crop_Y = wordOf(Object, p + "Y", 0);
        }
        return true;
    }
    // The array form goes to window 1 through ProjectReadCrops.
    if (const TJson *crops = JsonArray(Object, "Crop_Paras")) {
        ProjectReadCrops(*crops, windowAt(Para, 0));
        return true;
    }
    return false;
}

bool readFlatEdids(const JsonMembers &Object, TKSM_para &Para)
{
    if (!JsonHas(Object, "HDMI1_EDID_W"))
        return false;
    // Only the first six prefixes have EDID members, so VGA gets no EDID entry; Source_ID again
    // equals the prefix's index.
    for (int i = 0; i < kFlatEdidSources; ++i) {
        const QByteArray p = QByteArray(kFlatSources[static_cast<std::size_t>(i)]) + "_EDID_";
        TKSM_para_EDID &edid = edidAt(Para, i);
        edid.Source_ID = static_cast<Word>(i);
        edid.EDID_W = wordOf(Object, p + "W", 0);
        edid.EDID_H = wordOf(Object, p + "H", 0);
        edid.EDID_Freq = wordOf(Object, p + "Freq", 0);
    }
    return true;
}

bool ProjectReadTaskLists(const TJson *Array, Tksm &List)
{
    // A missing or non-array member still succeeds and leaves every task list as it was.
    if (!Array || !Array->is_array())
        return true;
    int k = 0;
    for (const TJson &element : *Array) {
        // Elements past the device count are ignored, and devices past the element count keep
        // their task lists.
        if (k >= List.KSM_DataCount())
            break;
        // An element without a "KSM_TaskList" array leaves device k's list unchanged, and k still
        // moves on to the next device.
        if (const TJson *tasks = JsonArray(element, "KSM_TaskList"))
            ProjectReadTasks(*tasks, List.GetKSM_Datas(k).KSM_TaskList);
        ++k;
    }
    return true;
}

bool oldestLayoutMatches(const TJson &Element, const TKSM_Data &Device)
{
    // The address member is required; a missing "ksmtype" alone reads as 65535 and then matches
    // only a device of that type.
    if (!JsonHas(Element, "Address_No"))
        return false;
    // The int from JSON goes through uint32 before narrowing, so it is cut to the field's width by
    // unsigned conversion.
    const auto address = static_cast<Byte>(static_cast<std::uint32_t>(JsonIntDef(Element, "Address_No", 255)));
    const auto type = static_cast<Word>(static_cast<std::uint32_t>(JsonIntDef(Element, "ksmtype", 65535)));
    return address == Device.Address_No && type == Device.KSM_Type;
}

void readOldestLayout(const JsonMembers &Element, TKSM_para &Para)
{
    const JsonMembers &e = Element;
    // Reads a member as a Word the same way oldestLayoutMatches does; b reads a Boolean with its
    // default.
    auto w = [&](const char *name, int def) {
        return static_cast<Word>(static_cast<std::uint32_t>(JsonIntDef(e, name, def)));
    };
    auto b = [&](const char *name, bool def) { return JsonBoolDef(e, name, def); };

    TKSM_para_Window &main = windowAt(Para, 0);
    // The oldest layout stores no type for the main window, so window 1 always gets type 1; window
    // 2's type comes from "PIPSwitch".
    main.Win_Type = 1;
    main.Win_Source = w("MainSource", 0);
    main.Win_W = w("Output_W", 1024);
    main.Win_H = w("Output_H", 768);
    main.Win_X = w("Output_X", 0);
    main.Win_Y = w("Output_Y", 0);
    main.Win_HotSpare = w("Hotspare", 0);
    main.Win_Source_W = w("MainIn_ResoL", 0);
    main.Win_Source_H = w("MainIn_ResoV", 0);
    main.Win_Source_Freq = w("MainIn_ResoFreq", 0);

    TKSM_para_Window &pip = windowAt(Para, 1);
    pip.Win_Type = w("PIPSwitch", 0);
    pip.Win_Source = w("PIPSource", 3);
    pip.Win_W = w("PIP_W", 1920);
    pip.Win_H = w("PIP_H", 1080);
    pip.Win_X = w("PIP_X", 0);
    pip.Win_Y = w("PIP_Y", 0);
    // The picture-in-picture window has no hot-spare member and is set to 0.
    pip.Win_HotSpare = 0;
    pip.Win_Source_W = w("PIPIn_ResoL", 0);
    pip.Win_Source_H = w("PIPIn_ResoV", 0);
    pip.Win_Source_Freq = w("PIPIn_ResoFreq", 0);

    // EDID entry 0 takes source 0 from the "Reso_In" members and entry 1 takes source 1 from the
    // "Reso_HMDI" members, spelled as the stored records spell them.
    TKSM_para_EDID &dvi = edidAt(Para, 0);
    dvi.Source_ID = 0;
    dvi.EDID_W = w("Reso_InL", 1024);
    dvi.EDID_H = w("Reso_InV", 768);
    dvi.EDID_Freq = w("Reso_InFreq", 60);
    TKSM_para_EDID &hdmi = edidAt(Para, 1);
    hdmi.Source_ID = 1;
    hdmi.EDID_W = w("Reso_HMDIL", 1024);
    hdmi.EDID_H = w("Reso_HMDIV", 768);
    hdmi.EDID_Freq = w("Reso_HMDIFreq", 60);

    Para.Out_Switch = b("Output_Control", true);
    Para.LED_W = w("LED_L", 1024);
    Para.LED_H = w("LED_V", 768);
    Para.LED_Freq = w("LED_Freq", 60);
    Para.ResoOut_Mode = b("Resolution_Mode", false);
    // A custom output resolution stores order 0; otherwise the stored order moves up by one, so a
    // "ResolutionOrd_Out" of 3 becomes 4.
    Para.ResoOut_Ord = b("Resolution_Custom", false) ? 0 : static_cast<Word>(w("ResolutionOrd_Out", 0) + 1);
    Para.ResoOut_L = w("ResolutionL_Out", 1920);
    Para.ResoOut_V = w("ResolutionV_Out", 1080);
    Para.ResoOut_Freq = w("ResolutionFreq_Out", 50);
    Para.Brightness = w("Brightness", 50);
    Para.Contrast = w("Contrast", 50);
    Para.Saturation = w("Saturation", 50);
    Para.Dycontrast = w("Dynamiccontrast", 1);
    Para.Cut_Switch = w("InterceptSwitch", 0);
    Para.Cut_X = w("Intercept_X", 0);
    Para.Cut_Y = w("Intercept_Y", 0);
    Para.Cut_W = w("Intercept_W", 320);
    Para.Cut_H = w("Intercept_H", 240);
    Para.Audio_Status = b("Audioswitch", false);
    Para.Audio_Volume = w("Volume", 50);
    Para.Audio_Volume_H = w("Volume_H", 10);
    Para.Audio_Volume_L = w("Volume_L", 10);
    Para.ColorTemp_Type = w("ColorTemp_Type", 1);
    Para.ColorTemp_R = w("ColorTemp_Red", 1);
    Para.ColorTemp_B = w("ColorTemp_Blue", 1);
    Para.ColorTemp_G = w("ColorTemp_Green", 1);
    Para.Switch_Effect = w("Transeffect", 0);
    // Read as a Word and then taken as signed, so a stored -1 comes back as -1 rather than 65535.
    Para.VGA_X = static_cast<std::int16_t>(w("VGA_X", 0));
    Para.VGA_Y = static_cast<std::int16_t>(w("VGA_Y", 0));
    Para.Testpattern = w("Testpattern", 0);
    Para.Graphic_Switch = w("GraphicSwitch", 0);
    Para.Graphic_BackColor = w("Background", 0);
    Para.Language = w("Language", 0);
    // Input orders move up by two, which leaves 1 for a custom input resolution: a "Reso_InOrd" of
    // 0 becomes 2.
    Para.ResoIn_DVI_Ord = b("Reso_InCustom", false) ? 1 : static_cast<Word>(w("Reso_InOrd", 0) + 2);
    Para.ResoIn_HDMI_Ord = b("Reso_HMDICustom", false) ? 1 : static_cast<Word>(w("Reso_HMDIOrd", 0) + 2);
    Para.LOGO_Type = static_cast<Byte>(w("Logo_Type", 0));
}
