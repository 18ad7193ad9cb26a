/*
 * Decides what the image controls of the layout and source pages show and what a choice in them
 * leads to. spliceLimitRefusal counts open images across the device-state and edited sets, and
 * windowStatusChoice turns its refusal into an action for the status list. imageListIndex maps a
 * set's fields to list items, and hotSpareShown uses it to pick the hot-spare item and the value
 * the set keeps. The source and hot-spare helpers read the model's capability record, while
 * rotationButtonIndex reads a window word alone.
 */
#include "ui/layout/window_controls.h"

#include "model/bits.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/text_utils.h"
#include "model/translation.h"

namespace {

// True when image n + 1 is open in either set; a set without that window counts it as closed
// rather than being read past its end.
bool openInEitherSet(const TKSM_para &deviceSet, const TKSM_para &edited, const tag_KSMRange &range,
                     int n)
{
    const auto open = [&](const TKSM_para &set) {
        return n < set.Window_ParaCount() && IsWindowEnabled(range, set.GetWindow_Paras(n).Win_Type);
    };
    return open(deviceSet) || open(edited);
}

} // namespace

QString spliceLimitRefusal(const TKSM_para &deviceSet, const TKSM_para &edited,
                           const tag_KSMRange &range, Word n)
{
    // Only families 1 to 3 have the splice limit; any other family gets an empty refusal.
    if (range.KSM_Protocol < 1 || range.KSM_Protocol > 3)
        return {};
    // An image opened on the canvas is in the edited set only until the
    // delayed send has gone: it takes a place of the mode all the same.
    Word open = 0;
    // Every image the model offers is counted, so the image being opened counts too when it is
    // open already; that case is let through below.
    for (int i = 0; i < range.Range_WinCount; ++i)
        if (openInEitherSet(deviceSet, edited, range, i))
            ++open;
    // Example: Splic_WinCount 2 with images 1 and 3 open refuses image 2 but allows image 3 again.
    if (open < range.Splic_WinCount || openInEitherSet(deviceSet, edited, range, n))
        return {};
    return JoinSentences(
        Format(_("In the current splicing mode, only %d images are supported."), {range.Splic_WinCount}),
        _("If you need to open the image, please switch the splicing mode or close the other one."));
}

StatusChoice windowStatusChoice(int itemIndex, Word n, const TKSM_para &deviceSet,
                                const TKSM_para &edited, const tag_KSMRange &range)
{
    StatusChoice c;
    // Item 0 always closes; items other than 0 and 1 leave the action at Nothing.
    if (itemIndex == 0) {
        c.action = StatusChoice::Close;
    } else if (itemIndex == 1) {
        // Other families than 1 to 3 open image 2 only, without a limit.
        if (range.KSM_Protocol < 1 || range.KSM_Protocol > 3) {
            // Here any image other than n == 1 gets Nothing, without a message.
            if (n == 1)
                c.action = StatusChoice::Open;
            return c;
        }
        c.message = spliceLimitRefusal(deviceSet, edited, range, n);
        if (c.message.isEmpty()) {
            c.action = StatusChoice::Open;
        } else {
            c.action = StatusChoice::Refuse;
            // The image stays closed, so its list must say so.
            c.resetIndex = 0;
        }
    }
    return c;
}

std::optional<int> sourceButtonIndex(Word n, Word sourceId, const tag_KSMRange &range)
{
    // Both the model's count and the size of its window array bound n, since either may be the
    // smaller.
    if (n >= range.Range_WinCount || n >= range.Range_Window.size())
        return std::nullopt;
    Word rank = 0;
    Word position = 0;
    if (!SourceIndexInMask(range, sourceId, range.Range_Window[n].Win_Source, rank, position))
        return std::nullopt;
    // Only seven buttons exist, so a rank of 7 or more shows none pressed.
    if (rank > 6)
        return std::nullopt;
    return rank;
}

std::optional<int> rotationButtonIndex(Word windowType)
{
    // The rotation type lives in the low four bits; example: 0x0102 gives 2 (V), while a low
    // nibble of 5 gives none.
    const int r = windowType & 0x0F;
    if (r > 3)
        return std::nullopt;
    return r;
}

QStringList hotSpareSourceNames(Word n, const tag_KSMRange &range)
{
    // Family 0 ignores the model's masks and offers its two fixed pairs.
    if (range.KSM_Protocol == 0)
        return {QStringLiteral("DVI & HDMI"), QStringLiteral("CV1 & CV2")};
    QStringList names;
    if (n >= range.Range_Window.size())
        return names;
    const Word mask = range.Range_Window[n].Win_Hotspare_Source;
    // Bit j of the mask names source j; the loop stops at the shortest of the declared count, the
    // name array and 16 mask bits.
    const size_t count = std::min<size_t>(range.Source_ArrayCount, range.Source_NameArray.size());
    for (size_t j = 0; j < count && j < 16; ++j)
        if ((mask >> j) & 1u)
            names << range.Source_NameArray[j];
    return names;
}

std::optional<int> imageListIndex(ImageList list, Word n, const TKSM_para &para,
                                  const tag_KSMRange &range)
{
    const auto onOff = [](bool on) { return on ? 1 : 0; };
    switch (list) {
    // These three lists read set-wide fields and need no window, so they answer even for an image
    // the set lacks.
    case ImageList::GraphicSwitch:
        return onOff(para.Graphic_Switch == 1);
    case ImageList::GraphicBackColor:
        return para.Graphic_BackColor <= 2 ? int(para.Graphic_BackColor) : 0;
    case ImageList::Static:
        return onOff(BitIsSet(para.Static_Frame, n));
    default:
        break;
    }
    // The device hot-spare list always shows image 1's field, whatever n is.
    const Word image = list == ImageList::DeviceHotSpare ? Word(0) : n;
    if (image >= para.Window_ParaCount())
        return std::nullopt;
    const TKSM_para_Window &w = para.GetWindow_Paras(image);
    switch (list) {
    case ImageList::Status:
        return onOff(IsWindowEnabled(range, w.Win_Type));
    case ImageList::Output:
        return onOff(BitIsSet(w.Win_Type, 8));
    case ImageList::DeviceHotSpare:
        // Values above 2 have no item and show item 0.
        return w.Win_HotSpare <= 2 ? int(w.Win_HotSpare) : 0;
    case ImageList::HotSpare: {
        Word rank = 0, position = 0;
        // Win_HotSpare holds a source id plus one, 0 meaning none, and item 0 is "None", so the
        // rank moves up by one. Example: Win_HotSpare 4 is source id 3; if SourceIndexInMask gives
        // rank 1, the list shows item 2. A source outside the mask shows "None".
        if (w.Win_HotSpare == 0 || image >= range.Range_Window.size()
            || !SourceIndexInMask(range, Word(w.Win_HotSpare - 1),
                                  range.Range_Window[image].Win_Hotspare_Source, rank, position))
            return 0;
        return rank + 1;
    }
    default:
        return std::nullopt;
    }
}

HotSpareShown hotSpareShown(Word n, const TKSM_para &para, int itemCount, const tag_KSMRange &range)
{
    const std::optional<int> item = imageListIndex(ImageList::HotSpare, n, para, range);
    // An item the list does not hold, or "None", yields {0, 0}, so the caller stores 0 in the set;
    // otherwise the set keeps its value.
    if (!item || *item <= 0 || *item >= itemCount)
        return {};
    return {*item, para.GetWindow_Paras(n).Win_HotSpare};
}
