/*
 * Turns the model catalogue and a parameter set into plain plans for the main window's source
 * controls. Each walk over source positions is bounded by the lengths of the arrays it reads.
 * Masks are also bounded by 16 bits, and image walks by four and by Range_Window's length. Button
 * captions keep the catalogue's names, while list items are translated.
 */
#include "ui/common/source_list_rules.h"

#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// Source kinds of the model's source table.
constexpr Word VgaKind = 3;
constexpr Word CvKind = 4;

// A mask walks at most the 16 bits of a Word.
constexpr int MaskBits = 16;

QStringList translated(const QStringList &names)
{
    QStringList items;
    items.reserve(names.size());
    for (const QString &name : names)
        items << _(name);
    return items;
}

} // namespace

int usableSourceCount(const tag_KSMRange &range)
{
    // For example, a declared count of 9 with a seven-entry name array gives 7, and a count of 0
    // gives 0.
    const size_t shortest = std::min({size_t(range.Source_ArrayCount), range.Source_Array.size(),
                                      range.Source_ImageArray.size(),
                                      range.Source_NameArray.size()});
    return static_cast<int>(shortest);
}

QStringList sourceNamesInMask(const tag_KSMRange &range, Word mask)
{
    QStringList names;
    // Bits above the usable count or above bit 15 are ignored: mask 0b101 with three usable
    // sources yields positions 0 and 2.
    const int count = std::min(usableSourceCount(range), MaskBits);
    for (int position = 0; position < count; ++position)
        if (BitIsSet(mask, position))
            names << range.Source_NameArray[size_t(position)];
    return names;
}

SourceListPlan sourceListPlan(const tag_KSMRange &range, bool withImages)
{
    SourceListPlan plan;
    // The returned plan has changes false and leaves its buttons, flags and lists empty, so the
    // window keeps what it shows.
    if (range.Source_ArrayCount == 0)
        return plan;
    plan.changes = true;
    const int count = usableSourceCount(range);

    const int buttons = std::min(count, SourceButtonsPerImage);
    for (int position = 0; position < buttons; ++position) {
        const size_t p = size_t(position);
        plan.buttons.push_back({range.Source_NameArray[p], range.Source_ImageArray[p], position});
    }
    if (withImages) {
        bool vga = false;
        bool cv = false;
        // The VGA and CV flags look at every usable source, not only the seven that get buttons.
        for (int position = 0; position < count; ++position) {
            vga = vga || range.Source_ImageArray[size_t(position)] == VgaKind;
            cv = cv || range.Source_ImageArray[size_t(position)] == CvKind;
        }
        plan.vgaSource = vga;
        plan.cvSource = cv;
    }

    // Image 1, then images 2 to 4 while the model has them.
    const size_t images = std::min<size_t>(std::max<Word>(range.Range_WinCount, 1), 4);
    for (size_t n = 0; n < images && n < range.Range_Window.size(); ++n) {
        const Word mask = range.Range_Window[n].Win_Hotspare_Source;
        // A zero mask leaves that image's hot-spare list as it is.
        if (mask != 0)
            plan.hotSpare[n] = QStringList{_("None")} + translated(sourceNamesInMask(range, mask));
    }

    if (range.Range_EDID_Source != 0)
        plan.edidSources = translated(sourceNamesInMask(range, range.Range_EDID_Source));
    if (range.KSM_Protocol >= 3 && range.Range_Cut_Source != 0 && !range.Range_WinCropEnable)
        plan.cropSources = translated(sourceNamesInMask(range, range.Range_Cut_Source));
    return plan;
}

CustomNameHints customNameHints(const TKSM_para &para, const tag_KSMRange &range)
{
    CustomNameHints hints;
    const int userNames = std::min(para.UserMode_ParaCount(), UserModeButtons);
    for (int m = 0; m < userNames; ++m)
        hints.userModes[size_t(m)] = para.GetUserMode_Paras(m).CustName_Str;

    const int sourceNames = para.Source_ParaCount();
    const int positions = std::min({int(range.Source_ArrayCount), int(range.Source_Array.size()),
                                    SourceButtonsPerImage});
    // Position k gets a hint only when the set's k-th name carries that position's source ID;
    // otherwise the hint stays empty.
    for (int k = 0; k < positions && k < sourceNames; ++k) {
        const TKSM_Custom_Name &name = para.GetSource_Paras(k);
        // A name belongs to the position whose source it names.
        if (name.CustName_ID == range.Source_Array[size_t(k)])
            hints.sources[size_t(k)] = name.CustName_Str;
    }
    return hints;
}

std::vector<Word> redrawnWindows(const TKSM_para &para, const TKSM_para *edited,
                                 const tag_KSMRange &range)
{
    std::vector<Word> windows;
    const int count = std::min(para.Window_ParaCount(), 4);
    if (count < 1)
        return windows;
    // Window 0 is redrawn whenever the set has one; the others only with an edited set that has
    // and enables them.
    windows.push_back(0);
    for (int n = 1; n < count; ++n) {
        if (edited && n < edited->Window_ParaCount()
            && IsWindowEnabled(range, edited->GetWindow_Paras(n).Win_Type))
            windows.push_back(Word(n));
    }
    return windows;
}
