#include "model/param_decoders.h"

#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

TKSM_Data *deviceAt(Byte deviceIndex)
{
    if (DeviceList == nullptr || deviceIndex >= DeviceList->KSM_DataCount())
        return nullptr;
    return &DeviceList->GetKSM_Datas(deviceIndex);
}

// A pair list is taken only when its count says what it carries.
template <typename Reply>
bool pairsConsistent(const Reply &reply)
{
    return reply.Paranum == reply.Para.size();
}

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
bool storesHighNumber(Word number, bool family3)
{
    if (family3 && number >= EdidParamNumbersP3[0][0]
        && number <= EdidParamNumbersP3[EdidSourceCount - 1][EdidK_Count - 1])
        return true;
    if (!CurrentModelRange.Range_WinCropEnable)
        return false;
    const TCropParamTable &table = family3 ? CropParamNumbersP3 : CropParamNumbers;
    for (std::size_t w = 1; w < ParamWindowCount; ++w)
        if (CurrentModelRange.Range_WinCount > w && inRow(table[w], number))
            return true;
    return false;
}

using Ranges = std::initializer_list<std::pair<Word, Word>>;

bool inRanges(Word number, Ranges ranges)
{
    for (const auto &[low, high] : ranges)
        if (number >= low && number <= high)
            return true;
    return false;
}

// The numbers a user mode holds, by protocol family and window count.
bool userModeStores(Word family, Word number)
{
    const Word windows = CurrentModelRange.Range_WinCount;
    if (family == 0)
        return inRanges(number, {{0, 8}, {13, 27}, {29, 42}, {44, 44}, {46, 47}, {52, 54}});
    if (family == 1 || family == 2) {
        if (inRanges(number, {{6, 9}, {15, 15}, {19, 42}, {47, 47}, {49, 52}, {57, 62}, {120, 147}}))
            return true;
        return (windows > 1 && inRanges(number, {{48, 48}, {170, 197}}))
               || (windows > 2 && inRanges(number, {{53, 53}, {198, 225}}))
               || (windows > 3 && inRanges(number, {{54, 54}, {226, 253}}));
    }
    if (family == 3) {
        if (inRanges(number, {{6, 9}, {14, 14}, {20, 25}, {28, 33}, {36, 41}, {44, 49},
                              {55, 59}, {61, 61}, {127, 131}, {134, 137}, {140, 143},
                              {146, 149}, {152, 155}, {158, 161}, {164, 167}}))
            return true;
        return (windows > 1 && inRanges(number, {{132, 132}, {192, 219}}))
               || (windows > 2 && inRanges(number, {{133, 133}, {224, 237}, {240, 251}, {254, 255}}))
               || (windows > 3 && inRanges(number, {{138, 138}, {257, 284}}));
    }
    return false;
}

void storePair(Word family, Word number, Word value, TKSM_para &para)
{
    if (family == 0)
        SetParamByNumberP0(number, value, para);
    else if (family == 3)
        SetParamByNumberP3(number, value, para);
    else
        SetParamByNumber(number, value, para);
}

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

void AddParam(Word number, Word value, tag_KSMParameters &record)
{
    record.Para.push_back(tag_KSMonePara{number, value});
    record.Paranum = Word(record.Paranum + 1);
}

void DecodeParameters(const tag_KSMParameters &reply, Byte deviceIndex, bool fresh)
{
    TKSM_Data *device = deviceAt(deviceIndex);
    if (device == nullptr || !pairsConsistent(reply))
        return;
    const Word family = CurrentModelRange.KSM_Protocol;
    if (family > 3)
        return;

    TKSM_para work;
    if (fresh) {
        ShapeParaToModel(work);
    } else {
        work.Assign(device->KSM_Para);
        if (family == 0) {
            work.DeviceMode = 0;
            if (work.Window_ParaCount() > 0)
                work.GetWindow_Paras(0).Win_Type = 1;
        } else {
            work.Graphic_Switch = 0;
        }
    }

    if (family == 0) {
        for (const tag_KSMonePara &pair : reply.Para)
            SetParamByNumberP0(pair.ord, pair.data, work);
        device->KSM_Para.Assign(work);
        CurrentModelRange.Status_ReadUSBList = false;
        return;
    }

    const bool family3 = family == 3;
    for (const tag_KSMonePara &pair : reply.Para)
        if (pair.ord < 170 || storesHighNumber(pair.ord, family3))
            storePair(family, pair.ord, pair.data, work);

    if (CurrentModelRange.Range_Splic_Mode != 0)
        DeriveSplicStatus(work);
    else
        clearOutputs(work);

    // Models without a settable output rate always run at their own rate.
    if (!CurrentModelRange.Enable_OutFreq || work.LED_Freq == 0)
        work.LED_Freq = CurrentModelRange.Range_LED_Freq;

    if (family3)
        CurrentModelRange.Status_ReadUSBList = CurrentModelRange.Range_USBListEnable
                                               && HasWindowForSource(work, 9)
                                               && BitIsSet(work.USB_Disk, 15);
    device->KSM_Para.Assign(work);
    if (!family3)
        CurrentModelRange.Status_ReadUSBList = false;
}

bool DecodeUserParameters(const tag_UserParameters &reply, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(deviceIndex);
    const Word family = CurrentModelRange.KSM_Protocol;
    if (device == nullptr || family > 3 || !pairsConsistent(reply))
        return false;
    if (family != 0 && !reply.Mode_Status)
        return false;

    TKSM_para work;
    work.Assign(device->KSM_Para);
    for (const tag_KSMonePara &pair : reply.Para)
        if (userModeStores(family, pair.ord))
            storePair(family, pair.ord, pair.data, work);
    if (family != 0)
        work.Usermode = Word((work.Usermode & 0xFF00) | reply.Mode_Num);
    device->KSM_Para.Assign(work);
    return true;
}

void DecodeEdidParas(const tag_KSMEDIDParas &reply, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(deviceIndex);
    const Word family = CurrentModelRange.KSM_Protocol;
    if (device == nullptr || (family != 1 && family != 2) || !pairsConsistent(reply))
        return;
    TKSM_para work;
    work.Assign(device->KSM_Para);
    for (const tag_KSMonePara &pair : reply.Para)
        SetEdidParamByNumber(pair.ord, pair.data, work);
    device->KSM_Para.Assign(work);
}

void DecodeCropParas(const tag_KSMCropParas &reply, Byte deviceIndex)
{
    TKSM_Data *device = deviceAt(deviceIndex);
    const Word family = CurrentModelRange.KSM_Protocol;
    if (device == nullptr || (family != 1 && family != 2) || reply.Cropnum != reply.Crop.size())
        return;
    TKSM_para work;
    work.Assign(device->KSM_Para);
    for (const tag_KSMCropPara &record : reply.Crop)
        SetCropFromReply(record, work);
    device->KSM_Para.Assign(work);
}

void DeriveSplicStatus(TKSM_para &p)
{
    // Sums are compared in int, as the device computes them, never wrapped to 16 bits.
    const int W1 = p.Out1_W, W2 = p.Out2_W, W3 = p.Out3_W, W4 = p.Out4_W;
    const int H1 = p.Out1_H, H2 = p.Out2_H, H3 = p.Out3_H, H4 = p.Out4_H;
    const int X1 = p.Out1_X, X2 = p.Out2_X, X3 = p.Out3_X, X4 = p.Out4_X;
    const int Y1 = p.Out1_Y, Y2 = p.Out2_Y, Y3 = p.Out3_Y, Y4 = p.Out4_Y;
    const int ledW = p.LED_W, ledH = p.LED_H;
    const tag_KSMRange &range = CurrentModelRange;

    if (W1 == 0 && H1 == 0 && W2 == 0 && H2 == 0 && W3 == 0 && H3 == 0 && W4 == 0 && H4 == 0) {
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

    auto status = [&p](bool even, bool regular) {
        p.Splic_Status = even ? 0 : regular ? 1 : 2;
    };
    auto otherMode = [&]() {
        p.DeviceMode = range.Default_DeviceMode;
        p.Splic_Status = 0;
    };
    const int mode = p.DeviceMode;

    switch (range.Range_LED_OutCount) {
    case 4:
        if (mode == 1) {
            const bool even = X1 == 0 && Y1 == 0 && X3 == 0 && Y2 == 0 && Y3 == H1 && X2 == W1
                              && X4 == W1 && Y4 == H1 && W2 == W1 && W3 == W1 && W4 == W1
                              && H2 == H1 && H3 == H1 && H4 == H1 && W1 == ledW / 2
                              && H1 == ledH / 2;
            const bool regular = X1 == 0 && Y1 == 0 && X3 == 0 && Y2 == 0 && Y3 == Y1 + H1
                                 && X2 == X1 + W1 && X4 == X1 + W1 && Y4 == Y1 + H1 && W3 == W1
                                 && W4 == W2 && H2 == H1 && H4 == H3;
            status(even, regular);
        } else if (mode == 2) {
            const bool positions = X1 == 0 && Y1 == 0 && X2 == 0 && X3 == 0 && X4 == 0
                                   && Y2 == H1 && Y3 == Y2 + H2 && Y4 == Y3 + H3;
            const bool widths = W2 == W1 && W3 == W1 && W4 == W1;
            const bool even = positions && widths && H2 == H1 && H3 == H1 && H4 == H1
                              && H1 == ledH / 4 && W1 == ledW;
            status(even, positions && widths);
        } else if (mode == 3) {
            const bool positions = X1 == 0 && Y1 == 0 && Y2 == 0 && Y3 == 0 && Y4 == 0
                                   && X2 == W1 && X3 == X2 + W2 && X4 == X3 + W3;
            const bool heights = H2 == H1 && H3 == H1 && H4 == H1;
            const bool even = positions && heights && W2 == W1 && W3 == W1 && W4 == W1
                              && W1 == ledW / 4 && H1 == ledH;
            status(even, positions && heights);
            if (!even && positions && heights) {
                p.LED_W = Word(X4 + W4);
                p.LED_H = Word(H1);
            }
        } else if (mode == 4) {
            p.Splic_Status = 0;
        } else {
            otherMode();
        }
        break;
    case 3:
        if (mode == 2) {
            const bool positions = X1 == 0 && Y1 == 0 && X2 == 0 && X3 == 0 && Y2 == H1
                                   && Y3 == Y2 + H2;
            const bool widths = W2 == W1 && W3 == W1;
            const bool even = positions && widths && H2 == H1 && H3 == H1 && H1 == ledH / 3
                              && W1 == ledW;
            status(even, positions && widths);
        } else if (mode == 3) {
            const bool positions = X1 == 0 && Y1 == 0 && Y2 == 0 && Y3 == 0 && X2 == W1
                                   && X3 == X2 + W2;
            const bool heights = H2 == H1 && H3 == H1;
            const bool even = positions && heights && W2 == W1 && W3 == W1 && W1 == ledW / 3
                              && H1 == ledH;
            status(even, positions && heights);
            if (!even && positions && heights) {
                p.LED_W = Word(X3 + W3);
                p.LED_H = Word(H1);
            }
        } else if (mode == 4) {
            p.Splic_Status = 0;
        } else {
            otherMode();
        }
        break;
    case 2:
        if (mode == 2) {
            const bool regular = X1 == 0 && Y1 == 0 && X2 == 0 && Y2 == H1 && W2 == W1;
            const bool even = regular && H2 == H1 && H1 == ledH / 2 && W1 == ledW;
            status(even, regular);
        } else if (mode == 3) {
            const bool regular = X1 == 0 && Y1 == 0 && Y2 == 0 && X2 == W1 && H2 == H1;
            const bool even = regular && W2 == W1 && W1 == ledW / 2 && H1 == ledH;
            status(even, regular);
            if (!even && regular) {
                p.LED_W = Word(X2 + W2);
                p.LED_H = Word(H1);
            }
        } else if (mode == 4) {
            p.Splic_Status = 0;
        } else {
            otherMode();
        }
        break;
    default:
        break;
    }
}
