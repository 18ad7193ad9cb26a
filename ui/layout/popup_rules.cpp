/*
 * Decides the canvas popup menu in three steps. popupVisibility sets which items and sub-items a
 * model shows. popupState builds on it for the selected area when the menu opens. popupClick turns
 * a clicked tag into an action. Protocol 0 is family 0, protocols 1 to 3 share one set of rules,
 * and any field left nullopt means the menu keeps what it has.
 */
#include "ui/layout/popup_rules.h"

#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// Protocols 1 to 3.
bool family123(const tag_KSMRange &range)
{
    return range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3;
}

// Tests bit item of mask, e.g. mask 0x204 with item 9 gives true.
bool selectedBit(quint32 mask, int item)
{
    return ((mask >> item) & 1u) != 0;
}

// A position past the name array gives an empty caption.
QString translatedSourceName(const tag_KSMRange &range, size_t position)
{
    return position < range.Source_NameArray.size() ? _(range.Source_NameArray[position]) : QString();
}

// Family 0's two hot-spare pairs in sub-items 1 and 2, the rest hidden.
void family0HotSpare(std::array<std::optional<PopupSubItem>, PopupHotSpareItems> &items)
{
    items[1] = PopupSubItem{_("DVI & HDMI"), true};
    items[2] = PopupSubItem{_("CV1 & CV2"), true};
    // Sub-items 3 to 7 are hidden with empty captions, and sub-item 0 is left to the caller.
    for (int i = 3; i < PopupHotSpareItems; ++i)
        items[i] = PopupSubItem{QString(), false};
}

} // namespace

// set writes an item only when its bit is selected; every other item stays nullopt.
PopupVisibility popupVisibility(const tag_KSMRange &range, quint32 mask)
{
    PopupVisibility v;
    // New, Send back, Close and Bring to front need a model with two or more windows.
    const bool several = range.Range_WinCount >= 2;
    const auto set = [&](int item, bool visible) {
        if (selectedBit(mask, item))
            v.visible[item] = visible;
    };
    set(PopupNew, several);
    set(PopupSendBack, several);
    set(PopupClose, several);
    set(PopupBringFront, several);
    // The tag and caption of Bring to front depend on the family, and other protocols leave both
    // unset.
    if (selectedBit(mask, PopupBringFront)) {
        if (range.KSM_Protocol == 0) {
            v.bringTag = TagAreaFront;
            v.bringCaption = _("Bring to front");
        } else if (family123(range)) {
            v.bringTag = TagSelectWindow;
            v.bringCaption = _("Bring to front") + QLatin1String("(") + _("Selected image") + QLatin1String(")");
        }
    }
    set(PopupGraphic, range.KSM_Protocol == 0);
    set(PopupTextColor, range.KSM_Protocol == 0);
    // Output is hidden in family 0 and shown in families 1 to 3 when there are several windows.
    // Other protocols leave it alone.
    if (range.KSM_Protocol == 0)
        set(PopupOutput, false);
    else if (family123(range))
        set(PopupOutput, several);
    if (range.KSM_Protocol == 0) {
        set(PopupRotation, false);
    } else if (family123(range)) {
        // Only the first min(Range_WinCount, Range_Window size) windows are looked at. Rotation is
        // shown when any of them allows some rotation.
        const size_t images = std::min<size_t>(range.Range_WinCount, range.Range_Window.size());
        const bool any = std::any_of(range.Range_Window.begin(), range.Range_Window.begin() + images,
                                     [](const tag_KSMRangeWindow &w) { return w.Win_Rotation != 0; });
        set(PopupRotation, any);
    }
    set(PopupFreeze, family123(range));
    // Once selected, the hot-spare item is always visible. In families 1 to 3, sub-item j shows
    // source j-1 while j is at most Source_ArrayCount; for example, 3 sources show sub-items 1 to
    // 3 and hide 4 to 7.
    if (selectedBit(mask, PopupHotSpare)) {
        v.visible[PopupHotSpare] = true;
        v.hotSpare[0] = PopupSubItem{_("None"), true};
        if (range.KSM_Protocol == 0) {
            family0HotSpare(v.hotSpare);
        } else if (family123(range)) {
            for (int j = 1; j < PopupHotSpareItems; ++j) {
                const bool shown = j <= range.Source_ArrayCount;
                v.hotSpare[j] = PopupSubItem{shown ? translatedSourceName(range, j - 1) : QString(), shown};
            }
        }
    }
    // Sub-item 0 (Close) is always shown, and pattern i is shown while i is at most
    // Range_TestPattern; for example, 4 shows patterns 1 to 4.
    if (selectedBit(mask, PopupPattern)) {
        v.visible[PopupPattern] = true;
        v.pattern[0] = true;
        for (int i = 1; i < PopupPatternItems; ++i)
            v.pattern[i] = i <= range.Range_TestPattern;
    }
    set(PopupName, range.Range_CustNameEnable);
    set(PopupFullscreen, true);
    return v;
}

// Visibility is taken with the full mask. enable treats nullopt as visible and writes nothing for
// an item that was hidden.
PopupState popupState(const TKSM_para &para, const tag_KSMRange &range, int selected,
                      int areaCount, const QRect &selectedRect)
{
    PopupState s;
    const PopupVisibility vis = popupVisibility(range);
    const auto enable = [&](int item, bool on) {
        if (vis.visible[item].value_or(true))
            s.enabled[item] = on;
    };
    // In family 0 with the graphic on, New, Bring to front and Send back are disabled.
    const bool overlay = range.KSM_Protocol == 0 && para.Graphic_Switch == 1;
    // New is disabled once the canvas holds as many areas as the model has windows, e.g. 4 areas
    // of 4.
    enable(PopupNew, !(areaCount >= range.Range_WinCount || overlay));
    // With no selection the winId is -1 and every image item is disabled, which leaves only New to
    // its rule.
    if (selected < 0) {
        s.winId = -1;
        for (int item : {PopupBringFront, PopupSendBack, PopupGraphic, PopupTextColor, PopupOutput,
                         PopupRotation, PopupFreeze, PopupHotSpare, PopupPattern, PopupName,
                         PopupFullscreen, PopupClose})
            enable(item, false);
        return s;
    }
    const int n = selected;
    s.winId = n;
    Word type = 0, hotSpare = 0, rotation = 0, hotSpareMask = 0;
    // The type, hot spare and masks stay 0 when n is past the model or the set. A zero rotation
    // mask then shows no rotation sub-items.
    if (n < range.Range_WinCount && n < para.Window_ParaCount()
        && static_cast<size_t>(n) < range.Range_Window.size()) {
        type = para.GetWindow_Paras(n).Win_Type;
        hotSpare = para.GetWindow_Paras(n).Win_HotSpare;
        rotation = range.Range_Window[n].Win_Rotation;
        hotSpareMask = range.Range_Window[n].Win_Hotspare_Source;
    }
    const auto shown = [&](int item) { return vis.visible[item].value_or(true); };

    enable(PopupSendBack, !overlay);
    enable(PopupBringFront, !overlay);
    enable(PopupGraphic, true);
    if (shown(PopupGraphic))
        s.graphicChecked = para.Graphic_Switch == 1 ? 1 : 0;
    enable(PopupTextColor, para.Graphic_Switch == 1);
    if (shown(PopupTextColor) && para.Graphic_Switch == 1 && para.Graphic_BackColor < 3)
        s.backColorChecked = para.Graphic_BackColor;
    enable(PopupOutput, true);
    if (shown(PopupOutput) && family123(range))
        s.outputChecked = BitIsSet(type, 8) ? 1 : 0;
    enable(PopupRotation, true);
    if (shown(PopupRotation)) {
        for (int i = 0; i < PopupRotationItems; ++i)
            s.rotationVisible[i] = ((rotation >> i) & 1u) != 0;
        // The low four bits of the type give the rotation index, and only 0 to 3 is checked.
        if ((type & 0x0F) < PopupRotationItems)
            s.rotationChecked = type & 0x0F;
    }
    enable(PopupFreeze, true);
    if (shown(PopupFreeze))
        s.freezeChecked = BitIsSet(para.Static_Frame, n) ? 1 : 0;

    enable(PopupHotSpare, true);
    if (range.KSM_Protocol == 0) {
        family0HotSpare(s.hotSpare);
        if (hotSpare < PopupHotSpareItems)
            s.hotSpareChecked = hotSpare;
    } else if (family123(range)) {
        // Only the sources in the image's mask are listed, packed from sub-item 1. For example,
        // mask 0b1010 puts sources 1 and 3 (zero-based) in sub-items 1 and 2. At most 16 mask bits
        // and seven sub-items are used.
        int i = 1;
        const size_t count = std::min<size_t>(range.Source_ArrayCount, range.Source_NameArray.size());
        for (size_t j = 0; j < count && j < 16 && i < PopupHotSpareItems; ++j) {
            if ((hotSpareMask >> j) & 1u) {
                s.hotSpare[i] = PopupSubItem{_(range.Source_NameArray[j]), true};
                ++i;
            }
        }
        for (; i < PopupHotSpareItems; ++i)
            s.hotSpare[i] = PopupSubItem{QString(), false};
        // The stored hot spare is one-based, with 0 meaning none. Its rank within the mask gives
        // sub-item rank+1, and with no match it stays on "None".
        s.hotSpareChecked = 0;
        Word rank = 0, position = 0;
        if (hotSpare != 0
            && SourceIndexInMask(range, Word(hotSpare - 1), hotSpareMask, rank, position)
            && rank + 1 < PopupHotSpareItems)
            s.hotSpareChecked = rank + 1;
    }

    enable(PopupPattern, true);
    enable(PopupName, true);
    // Full screen is enabled unless the area already covers the whole LED from (0,0).
    enable(PopupFullscreen, selectedRect != QRect(0, 0, para.LED_W, para.LED_H));
    // Image 0 cannot be closed.
    enable(PopupClose, n >= 1);
    return s;
}

// With no window, only New image gives a Command, with window 0, and any other tag gives Nothing.
// With a window, the front and back tags become area actions, and every other tag is a Command
// carrying the window id.
PopupClick popupClick(int tag, int winId)
{
    PopupClick c;
    if (winId < 0) {
        if (tag == TagNewImage)
            c = {PopupClick::Command, TagNewImage, 0};
        return c;
    }
    switch (tag) {
    case TagAreaFront: return {PopupClick::AreaFront, tag, winId};
    case TagAreaBack: return {PopupClick::AreaBack, tag, winId};
    default: return {PopupClick::Command, tag, winId};
    }
}
