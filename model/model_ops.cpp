/*
 * Derives a device's editing limits from the model catalogue XML and its range record: splice
 * limits, demo models, window enablement, source lists and default output rectangles. Splice
 * limits are set in two stages. Values are first read from the catalogue, with the model's own
 * Range_ fields as defaults. They are then narrowed so that each Splic_ limit stays inside its
 * Range_ counterpart and each output limit stays inside the LED limits. LoadDemoModels,
 * LoadSpliceRange and ApplySpliceLimits hold the recursive ModelCatalogMutex; ApplySpliceLimits
 * calls LoadSpliceRange while still holding it. The source helpers map between Source_Array
 * positions, 16-bit selection masks and source-type table rows.
 */
#include "model/model_ops.h"

#include "model/catalog.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/session.h"
#include "model/tables.h"

#include <algorithm>
#include <limits>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Masks are 16-bit: positions past bit 15 cannot be selected.
bool maskHasPosition(Word mask, size_t position)
{
    // Mask 0x0005 selects positions 0 and 2; testing the position first keeps the shift within the
    // 16 bits.
    return position < 16 && ((mask >> position) & 1) != 0;
}

Word readWord(pugi::xml_node node, const char *name, int defaultValue)
{
    return static_cast<Word>(XmlAttrInt(node, name, defaultValue));
}

// The value is clamped in 64 bits before narrowing: -5 gives 0 and 5000000000 gives 4294967295,
// not a wrapped value.
std::uint32_t readCardinal(pugi::xml_node node, const char *name, std::uint32_t defaultValue)
{
    const std::int64_t value = XmlAttrInt64(node, name, defaultValue);
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

// These are one-sided clamps: raiseTo(x, 10) turns 4 into 10 and leaves 12 alone, and lowerTo does
// the reverse.
template <typename T>
void raiseTo(T &value, T bound)
{
    if (value < bound)
        value = bound;
}

template <typename T>
void lowerTo(T &value, T bound)
{
    if (value > bound)
        value = bound;
}

// Reads one KSM_Splic_Range; each default is the value the field would have
// without the attribute, so a sparse range element still gives whole limits.
void readSpliceRange(tag_KSMRange &r, pugi::xml_node range)
{
    r.Splic_LED_Area_Max = readCardinal(range, "Splic_LED_Area_Max", r.Range_LED_Area_Max);
    r.Splic_LED_OutCount = readWord(range, "Splic_LED_OutCount", r.Range_LED_OutCount);
    r.Splic_LED_W_Min = readWord(range, "Splic_LED_W_Min", r.Range_LED_W_Min);
    r.Splic_LED_W_Max = readWord(range, "Splic_LED_W_Max", r.Range_LED_W_Max);
    r.Splic_LED_H_Min = readWord(range, "Splic_LED_H_Min", r.Range_LED_H_Min);
    r.Splic_LED_H_Max = readWord(range, "Splic_LED_H_Max", r.Range_LED_H_Max);
    // The output defaults are the LED limits just read, so these four lines must come after them.
    r.Splic_Out_W_Min = readWord(range, "Splic_Out_W_Min", r.Splic_LED_W_Min);
    r.Splic_Out_W_Max = readWord(range, "Splic_Out_W_Max", r.Splic_LED_W_Max);
    r.Splic_Out_H_Min = readWord(range, "Splic_Out_H_Min", r.Splic_LED_H_Min);
    r.Splic_Out_H_Max = readWord(range, "Splic_Out_H_Max", r.Splic_LED_H_Max);
    r.Splic_Out_W_Increment = readWord(range, "Splic_Out_W_Increment", 1);
    r.Splic_Out_H_Increment = readWord(range, "Splic_Out_H_Increment", 1);
    r.Splic_Out_ResoFull = readWord(range, "Splic_Out_ResoFull", r.Range_ResolutionFull);
    r.Splic_WinCount = readWord(range, "Splic_WinCount", r.Range_WinCount);
}

// The splice limits never reach past the model's own limits, and an output
// never past the screen.
void clampSpliceLimits(tag_KSMRange &r)
{
    lowerTo(r.Splic_LED_Area_Max, r.Range_LED_Area_Max);
    lowerTo(r.Splic_LED_OutCount, r.Range_LED_OutCount);
    lowerTo(r.Splic_WinCount, r.Range_WinCount);
    raiseTo(r.Splic_LED_W_Min, r.Range_LED_W_Min);
    lowerTo(r.Splic_LED_W_Max, r.Range_LED_W_Max);
    raiseTo(r.Splic_LED_H_Min, r.Range_LED_H_Min);
    lowerTo(r.Splic_LED_H_Max, r.Range_LED_H_Max);
    // The output limits are narrowed against LED limits that were already narrowed above, so this
    // order keeps outputs inside both.
    raiseTo(r.Splic_Out_W_Min, r.Splic_LED_W_Min);
    lowerTo(r.Splic_Out_W_Max, r.Splic_LED_W_Max);
    raiseTo(r.Splic_Out_H_Min, r.Splic_LED_H_Min);
    lowerTo(r.Splic_Out_H_Max, r.Splic_LED_H_Max);
}

} // namespace

// Makes the splice limits equal to the model's own: LED limits come from the Range_ fields, output
// limits from those LED limits, and both steps are 1.
void CopySpliceLimitsFromBase(tag_KSMRange &r)
{
    r.Splic_LED_Area_Max = r.Range_LED_Area_Max;
    r.Splic_LED_OutCount = r.Range_LED_OutCount;
    r.Splic_LED_W_Min = r.Range_LED_W_Min;
    r.Splic_LED_W_Max = r.Range_LED_W_Max;
    r.Splic_LED_H_Min = r.Range_LED_H_Min;
    r.Splic_LED_H_Max = r.Range_LED_H_Max;
    r.Splic_Out_W_Min = r.Splic_LED_W_Min;
    r.Splic_Out_W_Max = r.Splic_LED_W_Max;
    r.Splic_Out_H_Min = r.Splic_LED_H_Min;
    r.Splic_Out_H_Max = r.Splic_LED_H_Max;
    r.Splic_Out_W_Increment = 1;
    r.Splic_Out_H_Increment = 1;
    r.Splic_Out_ResoFull = r.Range_ResolutionFull;
    r.Splic_WinCount = r.Range_WinCount;
}

void LoadDemoModels(TSession &session, pugi::xml_node classList)
{
    // The list is cleared first, so a missing class list leaves no demo models rather than stale
    // ones.
    session.DemoModels.clear();
    if (!classList)
        return;
    Lock lock(ModelCatalogMutex());
    // Entries are kept in document order; each needs a nonzero KSM_Type, a non-empty Demo_Name and
    // Enable_Demo set.
    for (pugi::xml_node classNode : classList.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                const int type = XmlAttrInt(model, "KSM_Type", 0);
                const QString name = XmlAttrString(model, "Demo_Name", QString());
                const bool offered = XmlAttrBool(model, "Enable_Demo", false);
                if (type != 0 && !name.isEmpty() && offered)
                    session.DemoModels.push_back(tag_KSMName{static_cast<Word>(type), name});
            }
}

bool SameModelType(Word a, Word b)
{
    // The demo menu counts these type codes as the models they map to.
    if (a == 22866)
        a = 25682;
    else if (a == 23378)
        a = 25938;
    return a == b;
}

bool LoadSpliceRange(tag_KSMRange &r, Word modelType, Word spliceType)
{
    Lock lock(ModelCatalogMutex());
    bool result = false;
    // Without a splice mode, the earlier Splic_ values are kept and only narrowed below.
    if (r.Range_Splic_Mode == 0) {
        r.Splic_Node = pugi::xml_node();
    } else {
        Byte ksmClass = 0;
        r.Splic_Node = FindSpliceNode(ModelCatalogNode, modelType, spliceType, ksmClass);
        // This is the node the LED steps are read from: the splice node when one was found,
        // otherwise the model's own node.
        const pugi::xml_node limits = r.Splic_Node ? r.Splic_Node : r.KSM_Node;
        if (r.Splic_Node) {
            r.Splic_LED_Area_Max = readCardinal(r.Splic_Node, "Range_LED_Area_Max", r.Range_LED_Area_Max);
            r.Splic_LED_W_Min = readWord(r.Splic_Node, "Range_LED_W_Min", r.Range_LED_W_Min);
            r.Splic_LED_W_Max = readWord(r.Splic_Node, "Range_LED_W_Max", r.Range_LED_W_Max);
            r.Splic_LED_H_Min = readWord(r.Splic_Node, "Range_LED_H_Min", r.Range_LED_H_Min);
            r.Splic_LED_H_Max = readWord(r.Splic_Node, "Range_LED_H_Max", r.Range_LED_H_Max);
            result = true;
        } else {
            r.Splic_LED_Area_Max = r.Range_LED_Area_Max;
            r.Splic_LED_W_Min = r.Range_LED_W_Min;
            r.Splic_LED_W_Max = r.Range_LED_W_Max;
            r.Splic_LED_H_Min = r.Range_LED_H_Min;
            r.Splic_LED_H_Max = r.Range_LED_H_Max;
        }
        // The LED steps belong to the splice mode, or to the model without one.
        r.Range_LED_W_Increment = readWord(limits, "Range_LED_W_Increment", 2);
        r.Range_LED_H_Increment = readWord(limits, "Range_LED_H_Increment", 2);
    }
    // Both branches end here: area and LED limits are narrowed to the model's, the counts are
    // taken from the model, and the output limits are reset to the LED limits.
    lowerTo(r.Splic_LED_Area_Max, r.Range_LED_Area_Max);
    r.Splic_LED_OutCount = r.Range_LED_OutCount;
    r.Splic_WinCount = r.Range_WinCount;
    raiseTo(r.Splic_LED_W_Min, r.Range_LED_W_Min);
    lowerTo(r.Splic_LED_W_Max, r.Range_LED_W_Max);
    raiseTo(r.Splic_LED_H_Min, r.Range_LED_H_Min);
    lowerTo(r.Splic_LED_H_Max, r.Range_LED_H_Max);
    r.Splic_Out_W_Min = r.Splic_LED_W_Min;
    r.Splic_Out_W_Max = r.Splic_LED_W_Max;
    r.Splic_Out_H_Min = r.Splic_LED_H_Min;
    r.Splic_Out_H_Max = r.Splic_LED_H_Max;
    r.Splic_Out_ResoFull = r.Range_ResolutionFull;
    // True only when there is a splice mode and the catalogue has a node for this model and splice
    // type.
    return result;
}

// Picks the splice range that fits size along one axis (1 for width, 2 for height) and leaves its
// limits in r, narrowed by clampSpliceLimits. It returns true only when a splice node exists and a
// range was read; with several ranges, one of them must also hold size.
bool ApplySpliceLimits(tag_KSMRange &r, Word modelType, Word spliceType, Word size, Word axis)
{
    Lock lock(ModelCatalogMutex());
    bool result = false;
    if (r.Range_Splic_Mode != 0) {
        result = LoadSpliceRange(r, modelType, spliceType);
        if (!result || !r.Splic_Node) {
            CopySpliceLimitsFromBase(r);
            result = false;
        } else {
            std::vector<pugi::xml_node> ranges;
            for (pugi::xml_node range : r.Splic_Node.children("KSM_Splic_Range"))
                ranges.push_back(range);
            if (ranges.empty()) {
                CopySpliceLimitsFromBase(r);
                result = false;
            } else if (ranges.size() == 1) {
                readSpliceRange(r, ranges.front());
            } else {
                result = false;
                // With width ranges 100..2000 and 2001..4000 and size 3000 on axis 1, the second
                // range holds, giving true. When no range holds, the last range read stays in r
                // and the result is false. A size below the model minimum ends the search after
                // the first range that misses it.
                for (pugi::xml_node range : ranges) {
                    readSpliceRange(r, range);
                    if (axis == 1) {
                        if (r.Splic_LED_W_Min <= size && size <= r.Splic_LED_W_Max) {
                            result = true;
                            break;
                        }
                        if (size < r.Range_LED_W_Min)
                            break;
                    } else if (axis == 2) {
                        if (r.Splic_LED_H_Min <= size && size <= r.Splic_LED_H_Max) {
                            result = true;
                            break;
                        }
                        if (size < r.Range_LED_H_Min)
                            break;
                    }
                }
            }
        }
    }
    // Narrowing runs on every path, including no splice mode and each fallback.
    clampSpliceLimits(r);
    return result;
}

// Sets fixed maxima for the field, vertical, horizontal and copy layouts; it reads nothing from
// the catalogue and takes no lock.
void ResetSpliceAreaLimits(tag_KSMRange &r)
{
    r.Splic_Field_W_Max = 8000;
    r.Splic_Field_H_Max = 3840;
    r.Splic_Field_Area_Max = 885;
    r.Splic_Vertical_W_Max = 4000;
    r.Splic_Vertical_H_Max = 3840;
    r.Splic_Vertical_Area_Max = 885;
    r.Splic_Horizontal_W_Max = 16000;
    r.Splic_Horizontal_H_Max = 2000;
    r.Splic_Horizontal_Area_Max = 885;
    r.Splic_Copy_W_Max = 4000;
    r.Splic_Copy_H_Max = 2000;
    r.Splic_Copy_Area_Max = 260;
}

bool IsWindowEnabled(const tag_KSMRange &range, Word Win_Type)
{
    // Protocol 0 counts a window as enabled only when Win_Type is exactly 1, protocols 1 to 3 when
    // bit 0x0800 is set, and other protocols enable none.
    switch (range.KSM_Protocol) {
    case 0: return Win_Type == 1;
    case 1:
    case 2:
    case 3: return (Win_Type & 0x0800) != 0;
    default: return false;
    }
}

bool CountEnabledWindows(const tag_KSMRange &range, const TKSM_para &para, Word &count)
{
    // Only windows within both the model's window count and the parameter list are counted.
    const int limit = std::min<int>(range.Range_WinCount, para.Window_ParaCount());
    count = 0;
    for (int i = 0; i < limit; ++i)
        if (IsWindowEnabled(range, para.GetWindow_Paras(i).Win_Type))
            ++count;
    // True while there is room for another window; for example, Range_WinCount 4 with 3 enabled
    // gives count 3 and true.
    return count < range.Range_WinCount;
}

bool FindDisabledWindow(const tag_KSMRange &range, const TKSM_para &para, Word &index)
{
    index = 0xFFFF;
    const int limit = std::min<int>(range.Range_WinCount, para.Window_ParaCount());
    // Window 1 is the main picture and is never offered as a free window.
    for (int i = 1; i < limit; ++i) {
        if (!IsWindowEnabled(range, para.GetWindow_Paras(i).Win_Type)) {
            index = static_cast<Word>(i);
            return true;
        }
    }
    return false;
}

// Fills image and names for each Source_Array position from the source-type table chosen by
// Source_List. It sets or clears bit p of edidMask from each row's EDID flag; other bits are kept,
// so edidMask is both input and output.
bool BuildSourceList(const tag_KSMRange &r, TWordArray &image, TStringArray &names, Word &count, Word &edidMask)
{
    // Copy first: the callers pass the record's own lists.
    const TWordArray sources = r.Source_Array;
    const Word sourceList = r.Source_List;
    count = static_cast<Word>(std::min<size_t>(sources.size(), std::numeric_limits<Word>::max()));
    if (count == 0)
        return false;
    // The arrays are sized before the table lookup, so after a later false return they hold count
    // entries, with the unfilled ones zero or empty.
    image.assign(count, 0);
    names.assign(count, QString());
    const std::vector<tag_SourceType> *table = sourceTypeTable(sourceList);
    if (!table)
        return false;
    for (size_t p = 0; p < count; ++p) {
        const Word id = sources[p];
        if (id >= table->size())
            return false;
        const tag_SourceType &row = (*table)[id];
        image[p] = row.sourceImagenum;
        names[p] = row.sourcename;
        if (p < 16) {
            const Word bit = static_cast<Word>(1u << p);
            edidMask = row.sourceEDID ? Word(edidMask | bit) : Word(edidMask & ~bit);
        }
    }
    if (sourceList != 0)
        ShortenSourceNames(names);
    return true;
}

// Drops the digits from a name that has a nonzero digit, unless another name would look the same
// without digits. {HDMI1, DVI1} becomes {HDMI, DVI}, {HDMI1, HDMI2} stays as it is, and SDI0 is
// never changed.
void ShortenSourceNames(TStringArray &names)
{
    const auto withoutDigits = [](const QString &name) {
        QString stripped;
        for (QChar c : name)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                stripped.append(c);
        return stripped;
    };
    const auto digitsNonZero = [](const QString &name) {
        for (QChar c : name)
            if (c > QLatin1Char('0') && c <= QLatin1Char('9'))
                return true;
        return false;
    };
    for (size_t i = 0; i < names.size(); ++i) {
        if (!digitsNonZero(names[i]))
            continue;
        const QString shortened = withoutDigits(names[i]);
        bool clash = false;
        for (size_t j = 0; j < names.size() && !clash; ++j)
            clash = j != i && withoutDigits(names[j]) == shortened;
        if (!clash)
            names[i] = shortened;
    }
}

// Finds the n-th selected position, counting from 0. With Source_Array {5, 6, 7, 8} and mask
// 0b1010, n 0 gives id 6 at position 1 and n 1 gives id 8 at position 3.
bool SourceByMaskIndex(const tag_KSMRange &range, Word n, Word mask, Word &sourceId,
                       Word &position)
{
    if (mask == 0)
        return false;
    const TWordArray &sources = range.Source_Array;
    Word seen = 0;
    for (size_t p = 0; p < sources.size(); ++p) {
        if (!maskHasPosition(mask, p))
            continue;
        if (seen == n) {
            sourceId = sources[p];
            position = static_cast<Word>(p);
            return true;
        }
        ++seen;
    }
    return false;
}

// Gives the rank of sourceId among the selected positions. With Source_Array {5, 6, 7, 6}, mask
// 0b1000 and id 6, position 1 is skipped as unselected and position 3 gives rank 0.
bool SourceIndexInMask(const tag_KSMRange &range, Word sourceId, Word mask, Word &rank,
                       Word &position)
{
    const TWordArray &sources = range.Source_Array;
    // If the id is absent this stays the array size; otherwise it becomes the last position of the
    // id reached.
    position = static_cast<Word>(std::min<size_t>(sources.size(), std::numeric_limits<Word>::max()));
    if (mask == 0)
        return false;
    Word selected = 0;
    for (size_t p = 0; p < sources.size(); ++p) {
        const bool same = sources[p] == sourceId;
        if (same)
            position = static_cast<Word>(p);
        if (!maskHasPosition(mask, p))
            continue;
        if (same) {
            rank = selected;
            return true;
        }
        ++selected;
    }
    return false;
}

// Puts every output at the origin. Output 1 always covers the whole screen; outputs 2 to 4 cover
// it only when the model has that many outputs, and otherwise get zero size.
void DefaultOutputRects(const tag_KSMRange &range, TKSM_para &para)
{
    const Word outputs = range.Range_LED_OutCount;
    const auto place = [&para](Word &w, Word &h, Word &x, Word &y, bool used) {
        x = 0;
        y = 0;
        w = used ? para.LED_W : 0;
        h = used ? para.LED_H : 0;
    };
    place(para.Out1_W, para.Out1_H, para.Out1_X, para.Out1_Y, true);
    place(para.Out2_W, para.Out2_H, para.Out2_X, para.Out2_Y, outputs >= 2);
    place(para.Out3_W, para.Out3_H, para.Out3_X, para.Out3_Y, outputs >= 3);
    place(para.Out4_W, para.Out4_H, para.Out4_X, para.Out4_Y, outputs >= 4);
}
