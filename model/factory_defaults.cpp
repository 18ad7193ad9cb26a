/*
 * Works out the factory values of the current model and writes them into a device's parameter set.
 * ReadFactoryParas takes them from the catalogue's Factory_Paras attributes under the catalogue
 * lock, falling back to built-in defaults. Protocol 0 models get fixed values. Protocols 1 to 3
 * get the catalogue values, with the splice type and output layout fitted to the model's splice
 * mask and output count. ApplyFactoryDefaults replaces the session's device list with one new
 * device and runs the full path for its family, while ApplyFactoryPartial changes a given set in
 * place through the shared settings helpers only.
 */
#include "model/factory_defaults.h"

#include "model/bits.h"
#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/session.h"

#include "model/tables.h"
#include "model/text_utils.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// Windows 2 to 4 of this size or smaller sit apart from each other so that
// the user can see and grab them; larger ones start at the corner.
constexpr Word SmallWindowW = 240;
constexpr Word SmallWindowH = 136;
constexpr Word WindowOpen = 2048; // bit 11 of Win_Type, families 1 to 3

// The model's first listed source id, or 0 when it lists none.
Word firstSourceId(const tag_KSMRange &range)
{
    const TWordArray &sources = range.Source_Array;
    return sources.empty() ? Word(0) : sources.front();
}

// The attribute's integer, truncated to 16 bits.
Word attrWord(pugi::xml_node node, const char *name, Word defaultValue)
{
    return static_cast<Word>(XmlAttrInt(node, name, defaultValue));
}

// Stores the ints truncated to Word, with no range check.
void setRect(Word &x, Word &y, Word &w, Word &h, int rx, int ry, int rw, int rh)
{
    x = Word(rx);
    y = Word(ry);
    w = Word(rw);
    h = Word(rh);
}

// Zeroes the position, hot spare and source size and rate; the type, source and size are left to
// the caller.
void clearWindowWords(TKSM_para_Window &window)
{
    window.Win_X = 0;
    window.Win_Y = 0;
    window.Win_HotSpare = 0;
    window.Win_Source_W = 0;
    window.Win_Source_H = 0;
    window.Win_Source_Freq = 0;
}

// What a factory reset and the local apply of a sent LED screen share on
// families 1 to 3: picture, sound and mode values, the windows over the LED
// size, crop and EDID entries. The LED screen and the splice layout stay.
void applyFamily123Settings(const tag_KSMRange &range, TKSM_para &p, const TFactoryParas &f)
{
    p.Brightness = f.Bright;
    p.Sharpness = f.Sharpness;
    p.Contrast = f.Contrast;
    p.Saturation = f.Saturation;
    p.Dycontrast = f.DyContrast;
    p.ColorTemp_Type = f.ColorTemp;
    p.ColorTemp_R = f.ColorTemp_R;
    p.ColorTemp_B = f.ColorTemp_B;
    p.ColorTemp_G = f.ColorTemp_G;
    p.Audio_Status = f.Audio_Status;
    p.Audio_Volume = f.Audio_Volume;
    p.Usermode = f.Mode;

    // Window 1 covers the LED size already in p, so that size must be set before this runs, as
    // applyFamily123 does.
    if (p.Window_ParaCount() > 0) {
        TKSM_para_Window &w1 = p.GetWindow_Paras(0);
        w1.Win_Type = WindowOpen;
        w1.Win_Source = f.WinSource[0];
        w1.Win_W = p.LED_W;
        w1.Win_H = p.LED_H;
        clearWindowWords(w1);
    }
    // Either side at or under its bound makes the windows small. With the default 240 x 136,
    // windows 2, 3 and 4 go to (100,100), (200,200) and (300,300); with 1920 x 1080, all three
    // start at (0,0).
    const bool small = f.WinOtherW <= SmallWindowW || f.WinOtherH <= SmallWindowH;
    for (int i = 1; i < 4; ++i) {
        // Stops at the smaller of the model's and the set's window counts, so a two-window model
        // only touches window 2.
        if (range.Range_WinCount <= i || p.Window_ParaCount() <= i)
            break;
        TKSM_para_Window &w = p.GetWindow_Paras(i);
        w.Win_Type = 0;
        w.Win_Source = f.WinSource[i];
        w.Win_W = f.WinOtherW;
        w.Win_H = f.WinOtherH;
        clearWindowWords(w);
        w.Win_X = small ? Word(100 * i) : Word(0);
        w.Win_Y = w.Win_X;
    }

    p.Static_Frame = 0;
    p.Cut_Switch = 0;
    // Crops are reset in every window the set holds, not only in the model's windows.
    for (int i = 0; i < p.Window_ParaCount(); ++i) {
        TKSM_para_Window &w = p.GetWindow_Paras(i);
        for (int c = 0; c < w.Crop_ParaCount(); ++c) {
            TKSM_para_Crop &crop = w.GetCrop_Paras(c);
            crop.Crop_X = 0;
            crop.Crop_Y = 0;
            crop.Crop_W = f.CutW;
            crop.Crop_H = f.CutH;
        }
    }

    p.Select_Window = 0;
    p.Usermode1 = 0;
    for (int i = 0; i < p.EDID_ParaCount(); ++i) {
        TKSM_para_EDID &e = p.GetEDID_Paras(i);
        // The EDID rate is 60 whatever the catalogue holds.
        e.EDID_Freq = 60;
        e.EDID_W = f.EDIDW;
        e.EDID_H = f.EDIDH;
    }

    p.FastCut_Switch = false;
    p.FastCut_Source = firstSourceId(range);
    p.VGA_X = 0;
    p.VGA_Y = 0;
}

// The order of steps matters: the LED size comes from the factory values, the splice layout is cut
// from that size, and only then are the windows spread over it.
void applyFamily123(const TSession &session, TKSM_para &p, bool full)
{
    const tag_KSMRange &range = session.CurrentModelRange;
    const TFactoryParas f = ReadFactoryParas(session);

    p.DeviceMode = f.DeviceMode;
    p.LED_W = f.LEDW;
    p.LED_H = f.LEDH;
    p.LED_Freq = 60;
    p.Splic_Status = 0;

    // A zero mask means the model has no splice types. DeviceMode then stays as the catalogue
    // gives it, and the outputs are not laid out.
    if (range.Range_Splic_Mode != 0) {
        p.DeviceMode = FactorySpliceType(p.DeviceMode, range.Range_Splic_Mode);
        LayoutOutputsForSpliceMode(p, range.Range_LED_OutCount);
    }

    applyFamily123Settings(range, p, f);

    if (full) {
        p.Out_Switch = true;
        p.Switch_Effect = 0;
        p.PreMonitor_Reso = 0;
        p.MCURAM_ReadWrite = 0;
        p.LOGO_Type = 0;
        p.Language = 1;
        p.USB_Disk = 0;
        p.USB_PicTime = 5;
        p.Testpattern = 0;
    }
}

// What a family-0 factory reset and the local apply of a sent output shape
// share: image 1 open over the screen (at most 1024 x 768), image 2 closed,
// overlay and crop off, picture and sound values, EDID and input resolutions.
void applyFamily0Settings(const tag_KSMRange &range, TKSM_para &p)
{
    if (p.Window_ParaCount() > 0) {
        TKSM_para_Window &w1 = p.GetWindow_Paras(0);
        w1.Win_Type = 1;
        w1.Win_Source = 1;
        // Capped at 1024 x 768: an LED screen of 1920 x 1080 gives 1024 x 768, while one of 800 x
        // 600 keeps 800 x 600.
        w1.Win_W = std::min<Word>(p.LED_W, 1024);
        w1.Win_H = std::min<Word>(p.LED_H, 768);
        clearWindowWords(w1);
    }
    // Window 2 is set only when both the model and the set have it.
    if (range.Range_WinCount > 1 && p.Window_ParaCount() > 1) {
        TKSM_para_Window &w2 = p.GetWindow_Paras(1);
        w2.Win_Type = 0;
        w2.Win_Source = 0;
        w2.Win_W = 320;
        w2.Win_H = 240;
        clearWindowWords(w2);
    }

    p.Graphic_Switch = 0;
    p.Graphic_BackColor = 0;
    p.Cut_Switch = 0;
    setRect(p.Cut_X, p.Cut_Y, p.Cut_W, p.Cut_H, 0, 0, 1024, 768);
    p.Brightness = 50;
    p.Contrast = 50;
    p.Saturation = 48;
    p.Dycontrast = 1;
    p.ColorTemp_Type = 2;
    p.ColorTemp_R = 36;
    p.ColorTemp_G = 36;
    p.ColorTemp_B = 36;
    p.Audio_Status = true;
    p.Audio_Volume = 15;
    p.Audio_Volume_H = 10;
    p.Audio_Volume_L = 10;
    for (int i = 0; i < p.EDID_ParaCount(); ++i) {
        TKSM_para_EDID &e = p.GetEDID_Paras(i);
        e.EDID_W = 1024;
        e.EDID_H = 768;
        e.EDID_Freq = 60;
    }
    p.ResoIn_DVI_Ord = 8;
    p.ResoIn_HDMI_Ord = 8;
}

// Fixes the output and the screen at 1920 x 1080 at 60 before the settings run, so window 1 always
// ends at 1024 x 768 on this path.
void applyFamily0(const tag_KSMRange &range, TKSM_para &p, bool full)
{
    p.DeviceMode = 0;
    p.ResoOut_Mode = false;
    p.ResoOut_Ord = 8;
    p.ResoOut_L = 1920;
    p.ResoOut_V = 1080;
    p.ResoOut_Freq = 60;
    p.LED_W = 1920;
    p.LED_H = 1080;
    p.LED_Freq = 60;

    applyFamily0Settings(range, p);

    // Unlike families 1 to 3, a full reset here leaves the RAM access and USB fields alone.
    if (full) {
        p.Out_Switch = true;
        p.Switch_Effect = 0;
        p.PreMonitor_Reso = 0;
        p.LOGO_Type = 0;
        p.Language = 1;
        p.Testpattern = 0;
    }
}

} // namespace

// Starts from the struct's defaults, with every window source set to the first source id before
// the lock is taken.
TFactoryParas ReadFactoryParas(const TSession &session)
{
    TFactoryParas f;
    const Word first = firstSourceId(session.CurrentModelRange);
    for (Word &source : f.WinSource)
        source = first;

    // Held until return, across every attribute read below.
    std::lock_guard lock(ModelCatalogMutex());
    const pugi::xml_node node = session.CurrentModelRange.KSM_Node.child("Factory_Paras");
    // Without the element, every value keeps its default.
    if (!node)
        return f;
    // Read in the catalogue's order, the window sources last: each read of an
    // absent attribute adds it to the document.
    f.DeviceMode = attrWord(node, "Factory_DeviceMode", f.DeviceMode);
    f.LEDW = attrWord(node, "Factory_LEDW", f.LEDW);
    f.LEDH = attrWord(node, "Factory_LEDH", f.LEDH);
    f.WinOtherW = attrWord(node, "Factory_WinOtherW", f.WinOtherW);
    f.WinOtherH = attrWord(node, "Factory_WinOtherH", f.WinOtherH);
    f.CutW = attrWord(node, "Factory_CutW", f.CutW);
    f.CutH = attrWord(node, "Factory_CutH", f.CutH);
    f.EDIDW = attrWord(node, "Factory_EDIDW", f.EDIDW);
    f.EDIDH = attrWord(node, "Factory_EDIDH", f.EDIDH);
    f.Bright = attrWord(node, "Factory_Bright", f.Bright);
    f.Sharpness = attrWord(node, "Factory_Sharpness", f.Sharpness);
    f.Contrast = attrWord(node, "Factory_Contrast", f.Contrast);
    f.Saturation = attrWord(node, "Factory_Saturation", f.Saturation);
    f.DyContrast = attrWord(node, "Factory_DyContrast", f.DyContrast);
    f.ColorTemp = attrWord(node, "Factory_ColorTemp", f.ColorTemp);
    f.ColorTemp_R = attrWord(node, "Factory_ColorTemp_R", f.ColorTemp_R);
    f.ColorTemp_B = attrWord(node, "Factory_ColorTemp_B", f.ColorTemp_B);
    f.ColorTemp_G = attrWord(node, "Factory_ColorTemp_G", f.ColorTemp_G);
    // The only flag, so it is read as a boolean rather than a word.
    f.Audio_Status = XmlAttrBool(node, "Factory_Audio_Status", f.Audio_Status);
    f.Audio_Volume = attrWord(node, "Factory_Audio_Volume", f.Audio_Volume);
    f.Mode = attrWord(node, "Factory_Mode", f.Mode);
    const char *sourceNames[4] = {"Factory_Win1Source", "Factory_Win2Source", "Factory_Win3Source",
                                  "Factory_Win4Source"};
    for (int i = 0; i < 4; ++i)
        f.WinSource[i] = attrWord(node, sourceNames[i], f.WinSource[i]);
    return f;
}

// Mode m (1 to 15) is kept when bit m-1 of the mask is set. With mask 0x0006 (types 2 and 3): mode
// 3 finds bit 2 set and stays 3. Mode 1 finds bit 0 clear, and mode 0 fails the range test, so
// both become 1 + 1 = 2.
Word FactorySpliceType(Word deviceMode, Word spliceMask)
{
    if (deviceMode >= 1 && deviceMode <= 15 && BitIsSet(spliceMask, deviceMode - 1))
        return deviceMode;
    return Word(1 + LowestSetBit(spliceMask));
}

void LayoutOutputsForSpliceMode(TKSM_para &p, Word outputCount)
{
    const int W = p.LED_W;
    const int H = p.LED_H;
    // Zero outputs count as one, which keeps the divisions below defined.
    const int n = outputCount < 1 ? 1 : outputCount;

    switch (p.DeviceMode) {
    case 1: // cross: four quarters, the odd dot going to the right and bottom ones
        // For example, W 1921 gives the left quarters a width of 960 and the right ones 961.
        setRect(p.Out1_X, p.Out1_Y, p.Out1_W, p.Out1_H, 0, 0, W / 2, H / 2);
        setRect(p.Out2_X, p.Out2_Y, p.Out2_W, p.Out2_H, W / 2, 0, W - W / 2, H / 2);
        setRect(p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H, 0, H / 2, W / 2, H - H / 2);
        setRect(p.Out4_X, p.Out4_Y, p.Out4_W, p.Out4_H, W / 2, H / 2, W - W / 2, H - H / 2);
        break;
    case 2: // vertical: stacked bands, the last one taking the remainder
        // With H 1081 and n 3: bands of 360 at 0 and at 360, and the last 1081 - 720 = 361 at 720.
        // With n above 4, each of the four bands gets H / n, and the bottom of the screen falls to
        // no output.
        setRect(p.Out1_X, p.Out1_Y, p.Out1_W, p.Out1_H, 0, 0, W, H / n);
        if (n >= 2)
            setRect(p.Out2_X, p.Out2_Y, p.Out2_W, p.Out2_H, 0, p.Out1_H, W,
                    n == 2 ? H - p.Out1_H : H / n);
        if (n >= 3)
            setRect(p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H, 0, p.Out2_Y + p.Out2_H, W,
                    n == 3 ? H - 2 * p.Out1_H : H / n);
        if (n >= 4)
            setRect(p.Out4_X, p.Out4_Y, p.Out4_W, p.Out4_H, 0, p.Out3_Y + p.Out3_H, W,
                    n == 4 ? H - 3 * p.Out1_H : H / n);
        break;
    case 3: // horizontal: side by side, the last one taking the remainder
        // The same rule across the screen: W 1920 and n 2 give two outputs of 960, the second at x
        // 960.
        setRect(p.Out1_X, p.Out1_Y, p.Out1_W, p.Out1_H, 0, 0, W / n, H);
        if (n >= 2)
            setRect(p.Out2_X, p.Out2_Y, p.Out2_W, p.Out2_H, p.Out1_W, 0,
                    n == 2 ? W - p.Out1_W : W / n, H);
        if (n >= 3)
            setRect(p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H, p.Out2_X + p.Out2_W, 0,
                    n == 3 ? W - 2 * p.Out1_W : W / n, H);
        if (n >= 4)
            setRect(p.Out4_X, p.Out4_Y, p.Out4_W, p.Out4_H, p.Out3_X + p.Out3_W, 0,
                    n == 4 ? W - 3 * p.Out1_W : W / n, H);
        break;
    case 4: // copy: every output shows the whole screen
        setRect(p.Out1_X, p.Out1_Y, p.Out1_W, p.Out1_H, 0, 0, W, H);
        setRect(p.Out2_X, p.Out2_Y, p.Out2_W, p.Out2_H, 0, 0, W, H);
        setRect(p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H, 0, 0, W, H);
        setRect(p.Out4_X, p.Out4_Y, p.Out4_W, p.Out4_H, 0, 0, W, H);
        break;
    // Other modes, 0 among them, leave every output as it was.
    default:
        break;
    }
}

void ApplyFactoryDefaults(TSession &session, bool full)
{
    if (!session.CurrentModelRange.KSM_Node)
        return;

    // The list is created when missing and then emptied, so it ends with exactly one device.
    if (!session.DeviceList)
        session.DeviceList = std::make_unique<Tksm>();
    session.DeviceList->KSM_DatasClear();
    auto device = std::make_unique<TKSM_Data>();
    InitDeviceData(session, session.SelectedModelType, 1, *device);
    // AddKSM_Data gives back the added device, so p refers to the device the list now owns.
    TKSM_para &p = session.DeviceList->AddKSM_Data(std::move(device)).KSM_Para;
    session.CurrentDeviceIndex = 0;

    // Protocols outside 0 to 3 keep only what InitDeviceData set.
    switch (session.CurrentModelRange.KSM_Protocol) {
    case 0:
        applyFamily0(session.CurrentModelRange, p, full);
        break;
    case 1:
    case 2:
    case 3:
        applyFamily123(session, p, full);
        break;
    default:
        break;
    }
}

void ApplyFactoryPartial(const TSession &session, TKSM_para &para)
{
    switch (session.CurrentModelRange.KSM_Protocol) {
    case 0:
        // Family 0 is single-screen, so DeviceMode becomes 0 whatever the set held. In automatic
        // output mode nothing else changes.
        para.DeviceMode = 0;
        if (!para.ResoOut_Mode)
            return;
        // Manual output: the screen becomes the output resolution.
        if (para.ResoOut_Ord == 1) {
            // Ord 1 copies the entered width, height and rate.
            para.LED_W = para.ResoOut_L;
            para.LED_H = para.ResoOut_V;
            para.LED_Freq = para.ResoOut_Freq;
        } else {
            // A number without a row has no name, which parses as 1920 x 1080 at 60.
            ParseResolutionText(resolutionName(para.ResoOut_Ord), para.LED_W, para.LED_H, para.LED_Freq);
        }
        applyFamily0Settings(session.CurrentModelRange, para);
        break;
    case 1:
    case 2:
    case 3:
        // The catalogue is read again on each call.
        applyFamily123Settings(session.CurrentModelRange, para, ReadFactoryParas(session));
        break;
    default:
        break;
    }
}
