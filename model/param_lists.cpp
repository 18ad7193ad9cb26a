/*
 * Builds the byte lists sent to a device to set its parameters: either every parameter the active
 * model supports, or only the groups a mask selects, optionally limited to values that differ from
 * an older set. Each entry is three bytes made from a parameter number and its value. The value
 * comes from GetParamSendValue through sendValue, which also drops entries the set or the model
 * cannot carry. ListWriter holds the family, the sets and the output list, and the per-family
 * builders feed it numbers in the device's order, gated by the capability flags of
 * ActiveModelRange. Family 0 and unknown protocols get no list.
 */
#include "model/param_lists.h"

#include "model/job_view.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_number_map.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// The value an entry of this number carries for the set, or nothing when the
// number is not sent or the set lacks the window or entry it stands for.
// Windows 2 to 4 have crop rectangles of their own only on models that crop
// per window.
std::optional<Word> sendValue(ParamFamily family, Word number, const TKSM_para &p)
{
    const ParamTarget t = LookupParamNumber(family, number);
    // A crop number of window 2 or later is dropped outright on a model that crops only once,
    // before any value is looked up.
    if (t.kind == ParamKind::Crop && t.window > 0 && !ActiveModelRange().Range_WinCropEnable)
        return std::nullopt;
    Word value = 0;
    if (!GetParamSendValue(family, number, p, value))
        return std::nullopt;
    return value;
}

void appendEntry(TAnsiCharArray &list, Word number, Word value)
{
    // The number's low byte, then the value low byte first: number 102 with value 1080 (0x0438)
    // gives 0x66, 0x38, 0x04.
    list.push_back(Byte(number & 0xFF));
    list.push_back(Byte(value & 0xFF));
    list.push_back(Byte(value >> 8));
}

bool selected(Word sourceId, Word mask)
{
    // Only whether the source is in the mask matters; rank and position are discarded.
    Word rank = 0, position = 0;
    return SourceIndexInMask(ActiveModelRange(), sourceId, mask, rank, position);
}

int minWindows(const TKSM_para &p)
{
    // Every window loop runs to the smaller of the model's and the set's window counts, so
    // GetWindow_Paras is only asked for windows the set has.
    return std::min<int>(ActiveModelRange().Range_WinCount, p.Window_ParaCount());
}

// Appends entries, and in the changed-parameter builder also decides which
// numbers differ and records each one it appends.
class ListWriter
{
public:
    // Without compareWith the writer appends every entry that has a value and records nothing.
    ListWriter(ParamFamily family, const TKSM_para &para, TAnsiCharArray &list)
        : m_family(family), m_new(para), m_list(list)
    {
    }

    // old and record are kept by address and must stay alive as long as the writer is used.
    void compareWith(const TKSM_para &old, bool compare, tag_KSMParameters &record)
    {
        m_old = &old;
        m_compare = compare;
        m_record = &record;
    }

    void add(Word number)
    {
        const std::optional<Word> value = sendValue(m_family, number, m_new);
        if (!value)
            return;
        if (m_compare && m_old != nullptr) {
            // Fields compare through the words they travel as, so Booleans
            // compare as true or false. A window or entry the old set lacks
            // counts as changed.
            const std::optional<Word> before = sendValue(m_family, number, *m_old);
            if (before && *before == *value)
                return;
        }
        appendEntry(m_list, number, *value);
        // The record receives exactly the pairs appended through add, never the window 4 marker.
        if (m_record != nullptr)
            AddParam(number, *value, *m_record);
    }

    void add(std::initializer_list<Word> numbers)
    {
        for (Word n : numbers)
            add(n);
    }

    void addRange(Word first, Word last)
    {
        // Both ends are inclusive: addRange(6, 14) adds nine numbers.
        for (Word n = first; n <= last; ++n)
            add(n);
    }

    // Goes into the list only; the device takes it as a switch, not a value.
    void addWindow4Marker()
    {
        // The marker bypasses sendValue, the comparison and the record.
        appendEntry(m_list, Window4CropMarkerNumber, Window4CropMarkerValue);
    }

    // EDID entries of the set whose source takes an EDID on this model, in list order.
    void addEdid(const TEdidParamTable &table)
    {
        // Walks the set's EDID entries, not the table. A source id outside the table or without
        // EDID on this model is skipped, and a source listed twice sends its numbers twice.
        for (int i = 0; i < m_new.EDID_ParaCount(); ++i) {
            const Word s = m_new.GetEDID_Paras(i).Source_ID;
            if (s >= EdidSourceCount || !selected(s, ActiveModelRange().Range_EDID_Source))
                continue;
            for (Word n : table[s])
                add(n);
        }
    }

    // Crop entries of window w whose source can be cropped on this model.
    void addCrops(const TCropParamTable &table, int w)
    {
        const TKSM_para_Window &window = m_new.GetWindow_Paras(w);
        // Walks the window's crop entries in their order, with the same skipping rules as addEdid.
        for (int i = 0; i < window.Crop_ParaCount(); ++i) {
            const Word s = window.GetCrop_Paras(i).Source_ID;
            if (s >= CropSourceCount || !selected(s, ActiveModelRange().Range_Cut_Source))
                continue;
            for (Word n : table[w][s])
                add(n);
        }
    }

private:
    ParamFamily m_family;
    const TKSM_para &m_new;
    TAnsiCharArray &m_list;
    const TKSM_para *m_old = nullptr;
    bool m_compare = false;
    tag_KSMParameters *m_record = nullptr;
};

void buildAllP12(ListWriter &out, const TKSM_para &p)
{
    const tag_KSMRange &r = ActiveModelRange();
    out.add({1, 2});
    // Output rectangles only when the model splices over more than one output; each further output
    // adds four numbers, so three outputs add 102 to 105 and 108 to 111.
    if (r.Range_LED_OutCount > 1 && r.Range_Splic_Mode != 0) {
        out.add({5, 96, 97, 98, 99});
        if (r.Range_LED_OutCount >= 2)
            out.addRange(102, 105);
        if (r.Range_LED_OutCount >= 3)
            out.addRange(108, 111);
        if (r.Range_LED_OutCount >= 4)
            out.addRange(114, 117);
    }
    out.addEdid(EdidParamNumbers);
    const int windows = minWindows(p);
    // Columns WinCol_Type through WinCol_Y of each window, in the enum's order.
    for (int w = 0; w < windows; ++w)
        for (std::size_t c = WinCol_Type; c <= WinCol_Y; ++c)
            out.add(WindowParamNumbers[w][c]);
    out.add({49, 50, 51, 52, 57});
    // Hot-spare numbers only for the second window on.
    for (int w = 1; w < windows; ++w)
        out.add(WindowParamNumbers[w][WinCol_HotSpare]);
    out.addRange(6, 14);
    out.add({61, 62});
    if (r.Enable_QuickCut)
        out.add({63, 64});
    out.add({67, 68});
    if (r.Enable_Language)
        out.add(73);
    out.addRange(89, 92);
    if (r.Enable_SwitchEffect)
        out.add(166);
    if (r.Enable_PreMonitor)
        out.add(167);
    if (r.Range_DVIOutputEnable)
        out.add(169);
    // Window 1's cut switch always goes out. Crops and further windows follow only on models that
    // crop per window, so otherwise no crop entries are sent at all.
    for (int w = 0; w < windows; ++w) {
        out.add(WindowParamNumbers[w][WinCol_Cut_Switch]);
        if (!r.Range_WinCropEnable)
            break;
        out.addCrops(CropParamNumbers, w);
    }
}

void buildAllP3(ListWriter &out, const TKSM_para &p)
{
    const tag_KSMRange &r = ActiveModelRange();
    const bool spliced = r.Range_Splic_Mode != 0 && r.Range_LED_OutCount > 1;
    if (spliced)
        out.add(100);
    out.add({101, 102});
    if (r.Enable_OutFreq)
        out.add(107);
    if (spliced) {
        out.addRange(103, 106);
        if (r.Range_LED_OutCount >= 2)
            out.addRange(109, 112);
        if (r.Range_LED_OutCount >= 3)
            out.addRange(115, 118);
        if (r.Range_LED_OutCount >= 4)
            out.addRange(121, 124);
    }
    out.addEdid(EdidParamNumbersP3);
    const int windows = minWindows(p);
    for (int w = 0; w < windows; ++w)
        for (std::size_t c = WinCol_Type; c <= WinCol_HotSpare; ++c)
            out.add(WindowParamNumbersP3[w][c]);
    out.add({1, 2});
    out.addRange(4, 14);
    out.add({59, 60});
    if (r.Range_WinCount > 1)
        out.add(61);
    if (r.Enable_QuickCut)
        out.add({62, 63});
    if (r.Enable_LCD)
        out.add(66);
    if (r.Range_USBListEnable)
        out.add(69);
    out.add({93, 94});
    // Window 1's crop entries come before the per-window check, so they are sent even on models
    // that crop only once; the marker goes between window 4's cut switch and its crops.
    for (int w = 0; w < windows; ++w) {
        out.add(WindowParamNumbersP3[w][WinCol_Cut_Switch]);
        if (w == 3)
            out.addWindow4Marker();
        out.addCrops(CropParamNumbersP3, w);
        if (!r.Range_WinCropEnable)
            break;
    }
}

// The groups in the order the device takes them; each bit of mask selects one
// or more groups, and the same bit means different groups in the two families.
void buildChangedP12(ListWriter &out, const TKSM_para &p, Word mask)
{
    const tag_KSMRange &r = ActiveModelRange();
    const int windows = minWindows(p);
    // Mask bits in families 1 and 2: 0x0040 EDID plus 67 and 68, 0x0200 window type, source and
    // hot spare plus 61, 0x0002 window geometry, 0x0008 numbers 6 to 13, and 0x0080 number 14 with
    // the optional 73, 166, 167 and 169. Then 0x0020 quick cut, 0x0010 numbers 89 to 92, 0x0400
    // cut switches and 0x0004 crops.
    if (mask & 0x0040)
        out.addEdid(EdidParamNumbers);
    if (mask & (0x0200 | 0x0002)) {
        for (int w = 0; w < windows; ++w) {
            const auto &row = WindowParamNumbers[w];
            if (mask & 0x0200)
                out.add({row[WinCol_Type], row[WinCol_Source], row[WinCol_HotSpare]});
            if (mask & 0x0002)
                out.add({row[WinCol_W], row[WinCol_H], row[WinCol_X], row[WinCol_Y]});
        }
    }
    if (mask & 0x0008)
        out.addRange(6, 13);
    if (mask & 0x0080)
        out.add(14);
    if (mask & 0x0200)
        out.add(61);
    if ((mask & 0x0020) && r.Enable_QuickCut)
        out.add({63, 64});
    if (mask & 0x0040)
        out.add({67, 68});
    if ((mask & 0x0080) && r.Enable_Language)
        out.add(73);
    if (mask & 0x0010)
        out.addRange(89, 92);
    if (mask & 0x0080) {
        if (r.Enable_SwitchEffect)
            out.add(166);
        if (r.Enable_PreMonitor)
            out.add(167);
        if (r.Range_DVIOutputEnable)
            out.add(169);
    }
    if (mask & (0x0400 | 0x0004)) {
        for (int w = 0; w < windows; ++w) {
            if (mask & 0x0400)
                out.add(WindowParamNumbers[w][WinCol_Cut_Switch]);
            // Without per-window cropping the loop stops after window 1's cut switch, so 0x0004
            // alone adds nothing.
            if (!r.Range_WinCropEnable)
                break;
            if (mask & 0x0004)
                out.addCrops(CropParamNumbers, w);
        }
    }
}

void buildChangedP3(ListWriter &out, const TKSM_para &p, Word mask)
{
    const tag_KSMRange &r = ActiveModelRange();
    const int windows = minWindows(p);
    // Mask bits in family 3: 0x0100 EDID, 0x0002 window rows with 59 and 61, 0x0200 the optional
    // 1, 2, 4, 5 and 66 plus 60, 0x0010 numbers 6 to 14, 0x0080 quick cut, 0x0008 the USB list 69,
    // 0x0020 93 and 94, and 0x0004 cut switches, marker and crops.
    if (mask & 0x0100)
        out.addEdid(EdidParamNumbersP3);
    if (mask & 0x0002) {
        for (int w = 0; w < windows; ++w)
            for (std::size_t c = WinCol_Type; c <= WinCol_HotSpare; ++c)
                out.add(WindowParamNumbersP3[w][c]);
        out.add(59);
    }
    if (mask & 0x0200) {
        if (r.Enable_SwitchEffect)
            out.add(1);
        if (r.Enable_PreMonitor)
            out.add(2);
        if (r.Range_DVIOutputEnable)
            out.add(4);
        if (r.Range_PointEnable)
            out.add(5);
    }
    if (mask & 0x0010)
        out.addRange(6, 14);
    if (mask & 0x0200)
        out.add(60);
    if ((mask & 0x0002) && r.Range_WinCount > 1)
        out.add(61);
    if ((mask & 0x0080) && r.Enable_QuickCut)
        out.add({62, 63});
    if ((mask & 0x0200) && r.Enable_LCD)
        out.add(66);
    if ((mask & 0x0008) && r.Range_USBListEnable)
        out.add(69);
    if (mask & 0x0020)
        out.add({93, 94});
    if (mask & 0x0004) {
        for (int w = 0; w < windows; ++w) {
            out.add(WindowParamNumbersP3[w][WinCol_Cut_Switch]);
            if (w == 3)
                out.addWindow4Marker();
            out.addCrops(CropParamNumbersP3, w);
            if (!r.Range_WinCropEnable)
                break;
        }
    }
}

} // namespace

void GetParamList(Word number, const TKSM_para &para, TAnsiCharArray &list)
{
    // Appends one entry without clearing the list, or nothing when the number has no value for the
    // set.
    if (const std::optional<Word> value = sendValue(ParamFamily::P12, number, para))
        appendEntry(list, number, *value);
}

void GetParamListP3(Word number, const TKSM_para &para, TAnsiCharArray &list)
{
    if (const std::optional<Word> value = sendValue(ParamFamily::P3, number, para))
        appendEntry(list, number, *value);
}

void BuildAllParams(const TKSM_para &para, TAnsiCharArray &list)
{
    const std::optional<ParamFamily> family = ParamFamilyOfProtocol(ActiveModelRange().KSM_Protocol);
    // Family 0 and unknown protocols return before the clear, leaving list as it was.
    if (!family || *family == ParamFamily::P0)
        return;
    list.clear();
    ListWriter out(*family, para, list);
    if (*family == ParamFamily::P3)
        buildAllP3(out, para);
    else
        buildAllP12(out, para);
}

void BuildChangedParams(const TKSM_para &newPara, const TKSM_para &oldPara, Word mask,
                        bool compare, TAnsiCharArray &list, tag_KSMParameters &record)
{
    const std::optional<ParamFamily> family = ParamFamilyOfProtocol(ActiveModelRange().KSM_Protocol);
    if (!family || *family == ParamFamily::P0)
        return;
    list.clear();
    ListWriter out(*family, newPara, list);
    // The record is appended to here, not cleared.
    out.compareWith(oldPara, compare, record);
    if (*family == ParamFamily::P3)
        buildChangedP3(out, newPara, mask);
    else
        buildChangedP12(out, newPara, mask);
}
