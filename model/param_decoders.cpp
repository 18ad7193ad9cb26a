/*
 * Turns (number, value) replies from a device into its stored parameter set, and derives the
 * splicing state from the output rectangles. Each decoder looks the device up by index in the
 * session's device list and checks the reply's protocol family and entry count. It applies the
 * entries to a local TKSM_para and assigns that back at the end, so a refused reply leaves the
 * device unchanged. Which numbers are taken depends on the family and on the session's capability
 * record. The full parameter reply filters numbers 170 and above, and the user-mode reply keeps
 * only the numbers a mode holds. The parameter decoder then runs DeriveSplicStatus and settles the
 * output rate and the USB-list flag in the capability record.
 */
#include "model/param_decoders.h"

#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"
#include "model/session.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace {

// Null when the session has no device list or the index is at or past its count; every decoder
// then returns without effect.
TKSM_Data *deviceAt(TSession &session, Byte deviceIndex)
{
    if (session.DeviceList == nullptr || deviceIndex >= session.DeviceList->KSM_DataCount())
        return nullptr;
    return &session.DeviceList->GetKSM_Datas(deviceIndex);
}

// A pair list is taken only when its count says what it carries.
template <typename Reply>
bool pairsConsistent(const Reply &reply)
{
    return reply.Paranum == reply.Para.size();
}

// True when number appears anywhere in one window's crop table, across every source and every crop
// field.
bool inRow(const std::array<std::array<Word, CropK_Count>, CropSourceCount> &row, Word number)
{
    for (const auto &source : row)
        for (Word n : source)
            if (n == number)
                return true;
    return false;
}

// Numbers 170 and above that a parameter reply may change: the crop blocks of
// the image windows 2 to 4 the model has, when it crops per window; family 3
// also keeps its EDID numbers up there.
bool storesHighNumber(const tag_KSMRange &range, Word number, bool family3)
{
    // In family 3, any number from the first entry of the first EDID source through the last entry
    // of the last source counts, taken as one span.
    if (family3 && number >= EdidParamNumbersP3[0][0]
        && number <= EdidParamNumbersP3[EdidSourceCount - 1][EdidK_Count - 1])
        return true;
    if (!range.Range_WinCropEnable)
        return false;
    const TCropParamTable &table = family3 ? CropParamNumbersP3 : CropParamNumbers;
    // Starts at the second window (index 1). A window counts only when the model has more windows
    // than its index, so index 2 needs Range_WinCount of at least 3.
    for (std::size_t w = 1; w < ParamWindowCount; ++w)
        if (range.Range_WinCount > w && inRow(table[w], number))
            return true;
    return false;
}

using Ranges = std::initializer_list<std::pair<Word, Word>>;

// Both ends are inclusive: {13, 27} takes 13 and 27.
bool inRanges(Word number, Ranges ranges)
{
    for (const auto &[low, high] : ranges)
        if (number >= low && number <= high)
            return true;
    return false;
}

// The numbers a user mode holds, by protocol family and window count.
bool userModeStores(const tag_KSMRange &range, Word family, Word number)
{
    const Word windows = range.Range_WinCount;
    // Family 0 holds a fixed set of numbers whatever the window count.
    if (family == 0)
        return inRanges(number, {{0, 8}, {13, 27}, {29, 42}, {44, 44}, {46, 47}, {52, 54}});
    if (family == 1 || family == 2) {
        if (inRanges(number, {{6, 9}, {15, 15}, {19, 42}, {47, 47}, {49, 52}, {57, 62}, {120, 147}}))
            return true;
        // Each further window adds its own numbers: a two-window model also takes 48 and 170 to
        // 197, and a three-window model adds 53 and 198 to 225 as well.
        return (windows > 1 && inRanges(number, {{48, 48}, {170, 197}}))
               || (windows > 2 && inRanges(number, {{53, 53}, {198, 225}}))
               || (windows > 3 && inRanges(number, {{54, 54}, {226, 253}}));
    }
    if (family == 3) {
        if (inRanges(number, {{6, 9}, {14, 14}, {20, 25}, {28, 33}, {36, 41}, {44, 49},
                              {55, 59}, {61, 61}, {127, 131}, {134, 137}, {140, 143},
                              {146, 149}, {152, 155}, {158, 161}, {164, 167}}))
            return true;
        // The same growth by window count as families 1 and 2, with family 3's numbering.
        return (windows > 1 && inRanges(number, {{132, 132}, {192, 219}}))
               || (windows > 2 && inRanges(number, {{133, 133}, {224, 237}, {240, 251}, {254, 255}}))
               || (windows > 3 && inRanges(number, {{138, 138}, {257, 284}}));
    }
    // Families above 3 store nothing.
    return false;
}

// Families 1 and 2 share the default setter; families 0 and 3 have their own numbering.
void storePair(const tag_KSMRange &range, Word family, Word number, Word value, TKSM_para &para)
{
    if (family == 0)
        SetParamByNumberP0(range, number, value, para);
    else if (family == 3)
        SetParamByNumberP3(range, number, value, para);
    else
        SetParamByNumber(range, number, value, para);
}

// Used when the model has no splicing mode: device mode, splicing state and all four output
// rectangles go to 0.
void clearOutputs(TKSM_para &p)
{
    p.DeviceMode = 0;
    p.Splic_Status = 0;
    p.Out1_W = 0; p.Out1_H = 0; p.Out1_X = 0; p.Out1_Y = 0;
    p.Out2_W = 0; p.Out2_H = 0; p.Out2_X = 0; p.Out2_Y = 0;
    p.Out3_W = 0; p.Out3_H = 0; p.Out3_X = 0; p.Out3_Y = 0;
    p.Out4_W = 0; p.Out4_H = 0; p.Out4_X = 0; p.Out4_Y = 0;
}

} // namespace

// Keeps Paranum in step with Para, which is the count check the decoders apply to replies.
void AddParam(Word number, Word value, tag_KSMParameters &record)
{
    record.Para.push_back(tag_KSMonePara{number, value});
    record.Paranum = Word(record.Paranum + 1);
}

void DecodeParameters(TSession &session, const tag_KSMParameters &reply, Byte deviceIndex, bool fresh)
{
    tag_KSMRange &range = session.CurrentModelRange;
    TKSM_Data *device = deviceAt(session, deviceIndex);
    // Checked before anything is copied, so a bad device index or count changes neither the device
    // nor the capability record.
    if (device == nullptr || !pairsConsistent(reply))
        return;
    const Word family = range.KSM_Protocol;
    if (family > 3)
        return;

    TKSM_para work;
    if (fresh) {
        // A fresh read starts from the set shaped to the model, so fields the reply omits take
        // that shape rather than what the device held before.
        ShapeParaToModel(range, work);
    } else {
        work.Assign(device->KSM_Para);
        // A repeated read resets some fields before the pairs are applied: family 0 drops the
        // device mode to 0 and gives window 1 type 1, and later families switch graphics off.
        if (family == 0) {
            work.DeviceMode = 0;
            if (work.Window_ParaCount() > 0)
                work.GetWindow_Paras(0).Win_Type = 1;
        } else {
            work.Graphic_Switch = 0;
        }
    }

    // Family 0 stores every pair with no number filter and then clears the USB-list flag; it skips
    // the splicing and rate steps.
    if (family == 0) {
        for (const tag_KSMonePara &pair : reply.Para)
            SetParamByNumberP0(range, pair.ord, pair.data, work);
        device->KSM_Para.Assign(work);
        range.Status_ReadUSBList = false;
        return;
    }

    const bool family3 = family == 3;
    // Numbers below 170 always pass; higher ones pass only when storesHighNumber allows them for
    // this model, so crop numbers of windows the model lacks are dropped.
    for (const tag_KSMonePara &pair : reply.Para)
        if (pair.ord < 170 || storesHighNumber(range, pair.ord, family3))
            storePair(range, family, pair.ord, pair.data, work);

    // A splicing model derives Splic_Status from the stored outputs; any other model has its
    // outputs cleared.
    if (range.Range_Splic_Mode != 0)
        DeriveSplicStatus(range, work);
    else
        clearOutputs(work);

    // Models without a settable output rate always run at their own rate.
    if (!range.Enable_OutFreq || work.LED_Freq == 0)
        work.LED_Freq = range.Range_LED_Freq;

    // Only family 3 can ask for the USB list: the model must list USB, some window must show
    // source 9, and bit 15 of USB_Disk must be set. Other families always clear the flag after
    // storing.
    if (family3)
        range.Status_ReadUSBList = range.Range_USBListEnable && HasWindowForSource(range, work, 9)
                                   && BitIsSet(work.USB_Disk, 15);
    device->KSM_Para.Assign(work);
    if (!family3)
        range.Status_ReadUSBList = false;
}

bool DecodeUserParameters(TSession &session, const tag_UserParameters &reply, Byte deviceIndex)
{
    const tag_KSMRange &range = session.CurrentModelRange;
    TKSM_Data *device = deviceAt(session, deviceIndex);
    const Word family = range.KSM_Protocol;
    if (device == nullptr || family > 3 || !pairsConsistent(reply))
        return false;
    // Family 0 replies are taken without a mode status; later families refuse a reply whose
    // Mode_Status is false and return false with nothing changed.
    if (family != 0 && !reply.Mode_Status)
        return false;

    TKSM_para work;
    work.Assign(device->KSM_Para);
    for (const tag_KSMonePara &pair : reply.Para)
        if (userModeStores(range, family, pair.ord))
            storePair(range, family, pair.ord, pair.data, work);
    // Only the low byte of Usermode takes the mode number and the high byte is kept, so 0x0203
    // with Mode_Num 5 becomes 0x0205.
    if (family != 0)
        work.Usermode = Word((work.Usermode & 0xFF00) | reply.Mode_Num);
    device->KSM_Para.Assign(work);
    return true;
}

void DecodeEdidParas(TSession &session, const tag_KSMEDIDParas &reply, Byte deviceIndex)
{
    const tag_KSMRange &range = session.CurrentModelRange;
    TKSM_Data *device = deviceAt(session, deviceIndex);
    const Word family = range.KSM_Protocol;
    // Only families 1 and 2 take separate EDID replies; any other family returns with the device
    // as it was.
    if (device == nullptr || (family != 1 && family != 2) || !pairsConsistent(reply))
        return;
    TKSM_para work;
    work.Assign(device->KSM_Para);
    for (const tag_KSMonePara &pair : reply.Para)
        SetEdidParamByNumber(range, pair.ord, pair.data, work);
    device->KSM_Para.Assign(work);
}

void DecodeCropParas(TSession &session, const tag_KSMCropParas &reply, Byte deviceIndex)
{
    const tag_KSMRange &range = session.CurrentModelRange;
    TKSM_Data *device = deviceAt(session, deviceIndex);
    const Word family = range.KSM_Protocol;
    // Cropnum must equal the number of crop records carried, as the pair count must for the other
    // replies.
    if (device == nullptr || (family != 1 && family != 2) || reply.Cropnum != reply.Crop.size())
        return;
    TKSM_para work;
    work.Assign(device->KSM_Para);
    for (const tag_KSMCropPara &record : reply.Crop)
        SetCropFromReply(range, record, work);
    device->KSM_Para.Assign(work);
}

void DeriveSplicStatus(const tag_KSMRange &range, TKSM_para &p)
{
    // Sums are compared in int, as the device computes them, never wrapped to 16 bits.
    struct Rect {
        int w, h, x, y;
    };
    const std::array<Rect, 4> out = {{{p.Out1_W, p.Out1_H, p.Out1_X, p.Out1_Y},
                                      {p.Out2_W, p.Out2_H, p.Out2_X, p.Out2_Y},
                                      {p.Out3_W, p.Out3_H, p.Out3_X, p.Out3_Y},
                                      {p.Out4_W, p.Out4_H, p.Out4_X, p.Out4_Y}}};
    const int ledW = p.LED_W, ledH = p.LED_H;

    // When all four outputs have no size there is no splicing, and the state is 0. The device mode
    // is kept only when it is one of the model's splicing modes, otherwise it becomes the default;
    // a model without splicing modes gets mode 0.
    if (std::all_of(out.begin(), out.end(), [](const Rect &o) { return o.w == 0 && o.h == 0; })) {
        p.Splic_Status = 0;
        const TWordArray &modes = range.Splic_DeviceMode_Array;
        if (range.Range_Splic_Mode != 0 && !modes.empty()) {
            if (std::find(modes.begin(), modes.end(), p.DeviceMode) == modes.end())
                p.DeviceMode = range.Default_DeviceMode;
        } else {
            p.DeviceMode = 0;
        }
        return;
    }

    const int n = range.Range_LED_OutCount;
    // On a model with fewer than two or more than four outputs nothing is changed, not even
    // Splic_Status.
    if (n < 2 || n > 4)
        return;
    // even gives 0, regular but not even gives 1, and neither gives 2.
    const auto status = [&p](bool even, bool regular) { p.Splic_Status = even ? 0 : regular ? 1 : 2; };
    const int mode = p.DeviceMode;
    // Mode 4 always counts as even.
    if (mode == 4) {
        p.Splic_Status = 0;
        return;
    }
    if (mode == 1 && n == 4) {
        // A cross: two by two.
        const Rect &o1 = out[0], &o2 = out[1], &o3 = out[2], &o4 = out[3];
        // Output 1 at the origin, output 2 on the top edge, output 3 on the left edge.
        const bool corners = o1.x == 0 && o1.y == 0 && o3.x == 0 && o2.y == 0;
        // Outputs 2, 3 and 4 sit right of and below output 1 and share its size, which is half the
        // screen each way: on a 1920 by 1080 screen, four 960 by 540 outputs at (0,0), (960,0),
        // (0,540) and (960,540).
        const bool even = corners && o3.y == o1.h && o2.x == o1.w && o4.x == o1.w && o4.y == o1.h
                          && o2.w == o1.w && o3.w == o1.w && o4.w == o1.w && o2.h == o1.h && o3.h == o1.h
                          && o4.h == o1.h && o1.w == ledW / 2 && o1.h == ledH / 2;
        // The columns and rows only have to line up. For example 1200 by 600 at (0,0), 720 by 600
        // at (1200,0), 1200 by 480 at (0,600) and 720 by 480 at (1200,600) give state 1.
        const bool regular = corners && o3.y == o1.y + o1.h && o2.x == o1.x + o1.w && o4.x == o1.x + o1.w
                             && o4.y == o1.y + o1.h && o3.w == o1.w && o4.w == o2.w && o2.h == o1.h
                             && o4.h == o3.h;
        status(even, regular);
        return;
    }
    // Any mode other than 1 (with four outputs), 2, 3 or 4 is replaced by the model's default
    // mode, and the state is set to even.
    if (mode != 2 && mode != 3) {
        p.DeviceMode = range.Default_DeviceMode;
        p.Splic_Status = 0;
        return;
    }

    // A stack of the first n outputs: under each other (vertical, mode 2) or
    // side by side (horizontal, mode 3), each starting where the one before
    // ends. Regular when they are as wide (tall) as the first; even when they
    // also split the screen into equal parts.
    const bool vertical = mode == 2;
    // These map each rectangle onto the stacking axis, so one loop serves both directions.
    const auto along = [vertical](const Rect &o) { return vertical ? o.y : o.x; };
    const auto across = [vertical](const Rect &o) { return vertical ? o.x : o.y; };
    const auto length = [vertical](const Rect &o) { return vertical ? o.h : o.w; };
    const auto breadth = [vertical](const Rect &o) { return vertical ? o.w : o.h; };
    bool positions = true, sameBreadth = true, sameLength = true;
    int end = 0;
    // Each output must start at 0 across the stack and where the one before ended along it;
    // breadth and length are compared with the first output's.
    for (int i = 0; i < n; ++i) {
        const Rect &o = out[std::size_t(i)];
        positions = positions && across(o) == 0 && along(o) == end;
        end = along(o) + length(o);
        sameBreadth = sameBreadth && breadth(o) == breadth(out[0]);
        sameLength = sameLength && length(o) == length(out[0]);
    }
    const int screenLength = vertical ? ledH : ledW;
    const int screenBreadth = vertical ? ledW : ledH;
    const bool regular = positions && sameBreadth;
    // Even needs n equal lengths of the screen length divided by n, rounded down, each spanning
    // the full screen breadth. In mode 3 on 1920 by 1080, two 960 by 1080 outputs at x 0 and 960
    // give 0.
    const bool even = regular && sameLength && length(out[0]) == screenLength / n
                      && breadth(out[0]) == screenBreadth;
    status(even, regular);
    // A regular horizontal split sets the screen to the outputs' extent.
    if (!vertical && !even && regular) {
        p.LED_W = Word(end);
        p.LED_H = Word(out[0].h);
    }
}
