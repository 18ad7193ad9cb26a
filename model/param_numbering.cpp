/*
 * Moves parameter values between a TKSM_para set and numbered wire words, using the targets that
 * LookupParamNumber gives. On receive, every SetParam entry goes through receivePair. That routine
 * dispatches on the target's kind to a scalar field, a window word, a crop or EDID entry found by
 * source id, or the family 0 source pair, applying the receive conversion on the way.
 * GetParamSendValue reads the same targets back for sending and applies the send conversions.
 * Scalar fields live in three member types: Word, bool and int16. The accessor templates map a
 * ParamField or column to a member pointer, giving nullptr when the field is of another type.
 */
#include "model/param_numbering.h"

#include "model/device_lookup.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/param_number_tables.h"

#include <cstdint>

namespace {

// Templates so that one switch serves const and mutable sets.
template <class P>
auto wordField(P &p, ParamField field) -> decltype(&p.LED_W)
{
    using F = ParamField;
    // Yields Word* for a mutable set and const Word* for a const one. Bool and signed fields, and
    // None, fall to nullptr so callers try the next accessor.
    switch (field) {
    case F::LED_W: return &p.LED_W;
    case F::LED_H: return &p.LED_H;
    case F::LED_Freq: return &p.LED_Freq;
    case F::DeviceMode: return &p.DeviceMode;
    case F::ResoOut_Ord: return &p.ResoOut_Ord;
    case F::ResoOut_L: return &p.ResoOut_L;
    case F::ResoOut_V: return &p.ResoOut_V;
    case F::ResoOut_Freq: return &p.ResoOut_Freq;
    case F::ResoIn_DVI_Ord: return &p.ResoIn_DVI_Ord;
    case F::ResoIn_HDMI_Ord: return &p.ResoIn_HDMI_Ord;
    case F::Brightness: return &p.Brightness;
    case F::Sharpness: return &p.Sharpness;
    case F::Contrast: return &p.Contrast;
    case F::Saturation: return &p.Saturation;
    case F::Dycontrast: return &p.Dycontrast;
    case F::ColorTemp_Type: return &p.ColorTemp_Type;
    case F::ColorTemp_R: return &p.ColorTemp_R;
    case F::ColorTemp_G: return &p.ColorTemp_G;
    case F::ColorTemp_B: return &p.ColorTemp_B;
    case F::Audio_Volume: return &p.Audio_Volume;
    case F::Audio_Volume_H: return &p.Audio_Volume_H;
    case F::Audio_Volume_L: return &p.Audio_Volume_L;
    case F::Usermode: return &p.Usermode;
    case F::Usermode1: return &p.Usermode1;
    case F::Cut_Switch: return &p.Cut_Switch;
    case F::Select_Window: return &p.Select_Window;
    case F::Cut_X: return &p.Cut_X;
    case F::Cut_Y: return &p.Cut_Y;
    case F::Cut_W: return &p.Cut_W;
    case F::Cut_H: return &p.Cut_H;
    case F::Graphic_Switch: return &p.Graphic_Switch;
    case F::Graphic_BackColor: return &p.Graphic_BackColor;
    case F::Static_Frame: return &p.Static_Frame;
    case F::FastCut_Source: return &p.FastCut_Source;
    case F::Language: return &p.Language;
    case F::Out1_X: return &p.Out1_X;
    case F::Out1_Y: return &p.Out1_Y;
    case F::Out1_W: return &p.Out1_W;
    case F::Out1_H: return &p.Out1_H;
    case F::Out2_X: return &p.Out2_X;
    case F::Out2_Y: return &p.Out2_Y;
    case F::Out2_W: return &p.Out2_W;
    case F::Out2_H: return &p.Out2_H;
    case F::Out3_X: return &p.Out3_X;
    case F::Out3_Y: return &p.Out3_Y;
    case F::Out3_W: return &p.Out3_W;
    case F::Out3_H: return &p.Out3_H;
    case F::Out4_X: return &p.Out4_X;
    case F::Out4_Y: return &p.Out4_Y;
    case F::Out4_W: return &p.Out4_W;
    case F::Out4_H: return &p.Out4_H;
    case F::Switch_Effect: return &p.Switch_Effect;
    case F::PreMonitor_Reso: return &p.PreMonitor_Reso;
    case F::MCURAM_ReadWrite: return &p.MCURAM_ReadWrite;
    case F::DSPRAM_ReadWrite: return &p.DSPRAM_ReadWrite;
    case F::USB_Disk: return &p.USB_Disk;
    case F::USB_PicTime: return &p.USB_PicTime;
    case F::Testpattern: return &p.Testpattern;
    default: return nullptr;
    }
}

// Covers only the four bool members; every other field gives nullptr.
template <class P>
auto boolField(P &p, ParamField field) -> decltype(&p.Out_Switch)
{
    switch (field) {
    case ParamField::Out_Switch: return &p.Out_Switch;
    case ParamField::Audio_Status: return &p.Audio_Status;
    case ParamField::FastCut_Switch: return &p.FastCut_Switch;
    case ParamField::ResoOut_Mode: return &p.ResoOut_Mode;
    default: return nullptr;
    }
}

// VGA_X and VGA_Y are signed 16-bit members and travel as their bit pattern.
template <class P>
auto signedField(P &p, ParamField field) -> decltype(&p.VGA_X)
{
    switch (field) {
    case ParamField::VGA_X: return &p.VGA_X;
    case ParamField::VGA_Y: return &p.VGA_Y;
    default: return nullptr;
    }
}

// Columns follow WindowParamColumn; column 11 or above gives nullptr, so reads give 0 and writes
// do nothing.
template <class W>
auto windowWord(W &w, unsigned column) -> decltype(&w.Win_Type)
{
    switch (column) {
    case WinCol_Type: return &w.Win_Type;
    case WinCol_Source: return &w.Win_Source;
    case WinCol_W: return &w.Win_W;
    case WinCol_H: return &w.Win_H;
    case WinCol_X: return &w.Win_X;
    case WinCol_Y: return &w.Win_Y;
    case WinCol_HotSpare: return &w.Win_HotSpare;
    case WinCol_Source_W: return &w.Win_Source_W;
    case WinCol_Source_H: return &w.Win_Source_H;
    case WinCol_Source_Freq: return &w.Win_Source_Freq;
    case WinCol_Cut_Switch: return &w.Win_Cut_Switch;
    default: return nullptr;
    }
}

template <class C>
auto cropWord(C &c, unsigned k) -> decltype(&c.Crop_X)
{
    switch (k) {
    case CropK_X: return &c.Crop_X;
    case CropK_Y: return &c.Crop_Y;
    case CropK_W: return &c.Crop_W;
    case CropK_H: return &c.Crop_H;
    default: return nullptr;
    }
}

template <class E>
auto edidWord(E &e, unsigned k) -> decltype(&e.EDID_W)
{
    switch (k) {
    case EdidK_W: return &e.EDID_W;
    case EdidK_H: return &e.EDID_H;
    case EdidK_Freq: return &e.EDID_Freq;
    default: return nullptr;
    }
}

// Asks SourceIndexInMask whether sourceId is in mask; the rank and position it fills are
// discarded.
bool sourceSelected(const tag_KSMRange &range, Word sourceId, Word mask)
{
    Word rank = 0;
    Word position = 0;
    return SourceIndexInMask(range, sourceId, mask, rank, position);
}

// Window indices at or beyond the set's Window_ParaCount have no storage, so callers skip them.
bool hasWindow(const TKSM_para &para, unsigned window)
{
    return int(window) < para.Window_ParaCount();
}

// Receive conversion of a scalar field; conversions that only matter when
// sending store the value as it came.
void receiveField(TKSM_para &para, const ParamTarget &t, Word value)
{
    // Bool fields convert per target. Bool01 leaves the field alone on 2, BoolIsOne makes 2 false,
    // and any other conversion makes 2 true.
    if (bool *b = boolField(para, t.field)) {
        switch (t.conv) {
        case ParamConv::Bool01:
            if (value == 1)
                *b = true;
            else if (value == 0)
                *b = false;
            return;
        case ParamConv::BoolIsOne:
            *b = value == 1;
            return;
        default:
            *b = value != 0;
            return;
        }
    }
    // Family 0 sends the selection inverted: 1 stores 0, 0 stores 1, and other values keep the old
    // selection.
    if (t.conv == ParamConv::SelectInverted) {
        if (value == 1)
            para.Select_Window = 0;
        else if (value == 0)
            para.Select_Window = 1;
        return;
    }
    // LowByteOnSend and UsbMaskOnSend land here and store the whole word; a None field writes
    // nothing.
    WriteParamField(para, t.field, value);
}

// Drops the value when the source is not in Range_EDID_Source or the set has no EDID entry for
// that source id.
void receiveEdid(const tag_KSMRange &range, TKSM_para &para, const ParamTarget &t, Word value)
{
    if (!sourceSelected(range, t.source, range.Range_EDID_Source))
        return;
    int index = 0;
    if (!FindEdidIndex(para, t.source, index))
        return;
    if (Word *w = edidWord(para.GetEDID_Paras(index), t.column))
        *w = value;
}

// Crops need the window to exist, the source to be in Range_Cut_Source and a crop entry for that
// source in the window.
void receiveCrop(const tag_KSMRange &range, TKSM_para &para, const ParamTarget &t, Word value)
{
    if (!hasWindow(para, t.window) || !sourceSelected(range, t.source, range.Range_Cut_Source))
        return;
    TKSM_para_Window &window = para.GetWindow_Paras(t.window);
    int index = 0;
    if (!FindCropIndex(window, t.source, index))
        return;
    if (Word *w = cropWord(window.GetCrop_Paras(index), t.column))
        *w = value;
}

// Cells with receive false, which include commands, unlisted numbers and those past the table, are
// dropped before the switch.
void receivePair(const tag_KSMRange &range, ParamFamily family, Word number, Word value, TKSM_para &para)
{
    const ParamTarget t = LookupParamNumber(family, number);
    if (!t.receive)
        return;
    switch (t.kind) {
    case ParamKind::Field:
        receiveField(para, t, value);
        return;
    case ParamKind::Window: {
        if (!hasWindow(para, t.window))
            return;
        TKSM_para_Window &window = para.GetWindow_Paras(t.window);
        Word stored = value;
        // For example, hot spare 255 stores 0 and 4 stores 5.
        if (t.conv == ParamConv::HotSpareP3)
            stored = value == 255 ? Word(0) : Word(value + 1);
        WriteWindowParam(window, t.column, stored);
        // The set's Cut_Switch takes the wire value as received.
        if (t.mirrorCutSwitch)
            para.Cut_Switch = value;
        return;
    }
    case ParamKind::Crop:
        receiveCrop(range, para, t, value);
        return;
    case ParamKind::Edid:
        receiveEdid(range, para, t, value);
        return;
    // Example: 0x0203 gives window 0 source 2 and window 1 source 3; each is written only if that
    // window exists.
    case ParamKind::SourcePair:
        if (hasWindow(para, 0))
            para.GetWindow_Paras(0).Win_Source = Word(value >> 8);
        if (hasWindow(para, 1))
            para.GetWindow_Paras(1).Win_Source = Word(value & 0xFF);
        return;
    case ParamKind::Command:
    case ParamKind::Ignored:
        return;
    }
}

} // namespace

// Tries Word, then bool, then signed members; a VGA_X of −5 reads as 65531, and a field with no
// member reads as 0.
Word ReadParamField(const TKSM_para &para, ParamField field)
{
    if (const Word *w = wordField(para, field))
        return *w;
    if (const bool *b = boolField(para, field))
        return *b ? 1 : 0;
    if (const std::int16_t *s = signedField(para, field))
        return static_cast<Word>(*s);
    return 0;
}

// Bool fields become true for any non-zero value; signed fields take the word's bit pattern.
void WriteParamField(TKSM_para &para, ParamField field, Word value)
{
    if (Word *w = wordField(para, field))
        *w = value;
    else if (bool *b = boolField(para, field))
        *b = value != 0;
    else if (std::int16_t *s = signedField(para, field))
        *s = static_cast<std::int16_t>(value);
}

Word ReadWindowParam(const TKSM_para_Window &window, unsigned column)
{
    const Word *field = windowWord(window, column);
    return field ? *field : Word(0);
}

void WriteWindowParam(TKSM_para_Window &window, unsigned column, Word value)
{
    if (Word *field = windowWord(window, column))
        *field = value;
}

// Always uses the family 1-2 numbering, whatever range.KSM_Protocol says.
void SetParamByNumber(const tag_KSMRange &range, Word number, Word value, TKSM_para &para)
{
    receivePair(range, ParamFamily::P12, number, value, para);
}

void SetParamByNumberP0(const tag_KSMRange &range, Word number, Word value, TKSM_para &para)
{
    receivePair(range, ParamFamily::P0, number, value, para);
}

void SetParamByNumberP3(const tag_KSMRange &range, Word number, Word value, TKSM_para &para)
{
    receivePair(range, ParamFamily::P3, number, value, para);
}

// Picks the numbering from range.KSM_Protocol; an unknown protocol stores nothing.
void SetParamByProtocol(const tag_KSMRange &range, Word number, Word value, TKSM_para &para)
{
    if (const auto family = ParamFamilyOfProtocol(range.KSM_Protocol))
        receivePair(range, *family, number, value, para);
}

// Reply numbers are 4 + 3 × source + field, so 10 sets source 2's width; numbers outside 4..21 are
// ignored.
void SetEdidParamByNumber(const tag_KSMRange &range, Word number, Word value, TKSM_para &para)
{
    const ParamTarget t = LookupEdidReplyNumber(number);
    if (t.kind == ParamKind::Edid)
        receiveEdid(range, para, t, value);
}

// A crop reply always goes to window 0, under the same source-mask and entry checks as numbered
// crops.
void SetCropFromReply(const tag_KSMRange &range, tag_KSMCropPara crop, TKSM_para &para)
{
    if (!hasWindow(para, 0) || !sourceSelected(range, crop.Source, range.Range_Cut_Source))
        return;
    TKSM_para_Window &window = para.GetWindow_Paras(0);
    int index = 0;
    if (!FindCropIndex(window, crop.Source, index))
        return;
    TKSM_para_Crop &entry = window.GetCrop_Paras(index);
    entry.Crop_W = crop.Crop_W;
    entry.Crop_H = crop.Crop_H;
    entry.Crop_X = crop.Crop_X;
    entry.Crop_Y = crop.Crop_Y;
}

// Returns false and leaves value unchanged for receive-only numbers, unlisted ones, missing
// windows and missing crop or EDID entries.
bool GetParamSendValue(ParamFamily family, Word number, const TKSM_para &para, Word &value)
{
    const ParamTarget t = LookupParamNumber(family, number);
    if (!t.send)
        return false;
    switch (t.kind) {
    case ParamKind::Command:
        value = 1;
        return true;
    case ParamKind::Field: {
        Word v = ReadParamField(para, t.field);
        // For example, Usermode 0x0123 goes out as 0x23, and USB_Disk 0xE005 goes out as 0x0005.
        if (t.conv == ParamConv::LowByteOnSend)
            v &= 0x00FF;
        else if (t.conv == ParamConv::UsbMaskOnSend)
            v &= 0x1FFF;
        value = v;
        return true;
    }
    case ParamKind::Window: {
        if (!hasWindow(para, t.window))
            return false;
        Word v = ReadWindowParam(para.GetWindow_Paras(t.window), t.column);
        // Hot spare 0 goes out as 255 and 3 as 2, the inverse of the receive shift.
        if (t.conv == ParamConv::HotSpareP3)
            v = v == 0 ? Word(255) : Word(v - 1);
        value = v;
        return true;
    }
    // Unlike on receive, crop and EDID sends do not check the range's source masks, only that the
    // entry exists.
    case ParamKind::Crop: {
        if (!hasWindow(para, t.window))
            return false;
        const TKSM_para_Window &window = para.GetWindow_Paras(t.window);
        int index = 0;
        if (!FindCropIndex(window, t.source, index))
            return false;
        const Word *field = cropWord(window.GetCrop_Paras(index), t.column);
        if (!field)
            return false;
        value = *field;
        return true;
    }
    case ParamKind::Edid: {
        int index = 0;
        if (!FindEdidIndex(para, t.source, index))
            return false;
        const Word *field = edidWord(para.GetEDID_Paras(index), t.column);
        if (!field)
            return false;
        value = *field;
        return true;
    }
    case ParamKind::SourcePair:
    case ParamKind::Ignored:
        return false;
    }
    return false;
}
