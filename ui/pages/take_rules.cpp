/*
 * Turns the dialog's fast-switch actions into edits of a parameter set and into device writes.
 * fastSwitchSourceItems, fastSwitchSourceOfItem and fastSwitchView map between the source list and
 * the set through the quick-cut mask, so an item index is a rank in that mask. The three edit
 * functions change only the edited set and read the device's set. In demo mode,
 * copyFastSwitchToDevice copies the same fields into the device's set. fastSwitchRequest picks the
 * parameter number by protocol family. fastSwitchEnable is a pure table of which controls are on.
 */
#include "ui/pages/take_rules.h"

#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/mode_listing.h"

#include <algorithm>

namespace {

// Parameter numbers of on/off, source and TAKE by protocol family.
struct FastSwitchNumbers {
    // Protocol parameter numbers, one per write action.
    Byte onOff, source, take;
};

std::optional<FastSwitchNumbers> numbersOf(Word family)
{
    // Families 1 and 2 share numbers, and family 3's are each one lower. Any other family gets
    // none, and then fastSwitchRequest sends nothing.
    if (family == 1 || family == 2)
        return FastSwitchNumbers{63, 64, 65};
    if (family == 3)
        return FastSwitchNumbers{62, 63, 64};
    return std::nullopt;
}

// The source and signal of one image, as TAKE moves them.
struct ImageSignal {
    // All four values move together on TAKE, so the input text shown for each image follows its
    // source.
    Word source, W, H, F;
};

ImageSignal signalOf(const TKSM_para_Window &w)
{
    return {w.Win_Source, w.Win_Source_W, w.Win_Source_H, w.Win_Source_Freq};
}

void putSignal(TKSM_para_Window &w, const ImageSignal &s)
{
    w.Win_Source = s.source;
    w.Win_Source_W = s.W;
    w.Win_Source_H = s.H;
    w.Win_Source_Freq = s.F;
}

} // namespace

std::optional<QStringList> fastSwitchSourceItems(const tag_KSMRange &r)
{
    if (r.Source_ArrayCount == 0)
        return std::nullopt;
    QStringList items;
    // The count is clamped to the name array so that an oversized Source_ArrayCount cannot index
    // past it. p stays below 16 because the mask is a 16-bit Word. Example: mask 0b0101 over four
    // sources gives two items, for positions 0 and 2.
    const size_t count = std::min<size_t>(r.Source_ArrayCount, r.Source_Array.size());
    for (size_t p = 0; p < count && p < 16; ++p) {
        if (!BitIsSet(r.Range_QuickCut_Source, static_cast<int>(p)))
            continue;
        // An item per quick-cut position, named or not, keeps item index and
        // rank in the mask the same.
        items << (p < r.Source_NameArray.size() ? _(r.Source_NameArray[p]) : QString());
    }
    return items;
}

std::optional<Word> fastSwitchSourceOfItem(const tag_KSMRange &range, int item)
{
    Word id = 0, position = 0;
    // The bound keeps the cast to Word from wrapping, and -1 (no selection) also yields none.
    if (item < 0 || item > 0xFFFF
        || !SourceByMaskIndex(range, static_cast<Word>(item), range.Range_QuickCut_Source, id, position))
        return std::nullopt;
    return id;
}

QString inputSignalText(Word W, Word H, Word F)
{
    // Example: 1920, 1080, 60 gives "1920*1080@60Hz". A 0 in any of the three gives "No signal".
    if (W == 0 || H == 0 || F == 0)
        return _("No signal");
    return QStringLiteral("%1*%2@%3Hz").arg(W).arg(H).arg(F);
}

FastSwitchView fastSwitchView(const tag_KSMRange &range, const TKSM_para &para, int itemCount)
{
    FastSwitchView view;
    const Word mask = range.Range_QuickCut_Source;
    Word rank = 0, position = 0;
    // With an empty list, selectedItem stays -1 and fastCutSource stays none. Otherwise a source
    // outside the mask, or one ranked beyond the list, falls back to item 0, and fastCutSource
    // then names item 0's source, so the set is brought into line with what the list shows.
    if (itemCount > 0) {
        view.selectedItem = 0;
        if (SourceIndexInMask(range, para.FastCut_Source, mask, rank, position) && rank < itemCount)
            view.selectedItem = rank;
        view.fastCutSource = fastSwitchSourceOfItem(range, view.selectedItem);
    }

    view.on = para.FastCut_Switch;
    // While off, the four display strings stay empty.
    if (!view.on) {
        view.status = _("Close");
        view.buttonCaption = _("ON");
        return view;
    }
    view.status = _("Open");
    view.buttonCaption = _("OFF");
    // Window 0 is image 1 and window 1 is image 2; the count checks keep a short set from being
    // indexed.
    if (para.Window_ParaCount() > 0) {
        const TKSM_para_Window &w = para.GetWindow_Paras(0);
        view.current = sourceNameInMask(range, w.Win_Source, mask);
        view.currentInput = inputSignalText(w.Win_Source_W, w.Win_Source_H, w.Win_Source_Freq);
    }
    if (para.Window_ParaCount() > 1) {
        const TKSM_para_Window &w = para.GetWindow_Paras(1);
        view.premonitor = sourceNameInMask(range, w.Win_Source, mask);
        view.premonitorInput = inputSignalText(w.Win_Source_W, w.Win_Source_H, w.Win_Source_Freq);
    }
    return view;
}

std::optional<SendPlan> fastSwitchRequest(Word family, FastSwitchAction action, Word value,
                                          const QString &itemText)
{
    const std::optional<FastSwitchNumbers> numbers = numbersOf(family);
    if (!numbers)
        return std::nullopt;
    switch (action) {
    case FastSwitchAction::OnOff: {
        // Any nonzero value is sent as 1.
        const Word on = value != 0 ? 1 : 0;
        return writePlan(numbers->onOff, on, 0,
                         TranslatedText(on ? N_("Open") : N_("Close"))
                             + DeviceText(N_(" the fast switch mode of the %s")));
    }
    case FastSwitchAction::Source:
        return writePlan(numbers->source, value, 0,
                         DeviceText(N_("Set the fast switch source of the %s to ")) + itemText);
    case FastSwitchAction::Take:
        // TAKE always writes 1, whatever value was passed.
        return writePlan(numbers->take, 1, 0, TranslatedText(N_("Fast switching")));
    }
    // Reached only for a value outside the three enumerators.
    return std::nullopt;
}

SendPlan fastSwitchReadRequest()
{
    SendPlan plan;
    plan.kind = SendType_KSM_ReadParas;
    plan.form = SendForm::Device;
    plan.status = DeviceText(N_("Query %s parameters"));
    return plan;
}

bool hasTwoWindows(const TKSM_para &edited, const TKSM_para &device)
{
    return edited.Window_ParaCount() >= 2 && device.Window_ParaCount() >= 2;
}

std::optional<bool> fastSwitchToggle(TKSM_para &edited, const TKSM_para &device, Word &win2Source)
{
    if (!hasTwoWindows(edited, device))
        return std::nullopt;
    // The new state comes from the device's set, not the edited one. A second click before the
    // reply updates the device's set therefore computes the same state again.
    const bool on = !device.FastCut_Switch;
    edited.FastCut_Switch = on;
    TKSM_para_Window &image2 = edited.GetWindow_Paras(1);
    if (on) {
        // Image 2's source is kept in the caller's win2Source so that switching off can restore
        // it.
        win2Source = image2.Win_Source;
        image2.Win_Source = edited.FastCut_Source;
    } else {
        image2.Win_Source = win2Source;
    }
    return on;
}

void fastSwitchSourceEdit(TKSM_para &edited, Word sourceId)
{
    edited.FastCut_Source = sourceId;
    // Image 2 follows the fast-switch source only where the set has a second window.
    if (edited.Window_ParaCount() >= 2)
        edited.GetWindow_Paras(1).Win_Source = sourceId;
}

bool takeExchange(TKSM_para &edited, const TKSM_para &device)
{
    if (!hasTwoWindows(edited, device))
        return false;
    // Both images are copied out of the device's set before anything is written, so the swap
    // cannot overwrite a value it still needs. Example: device sources 3 and 5 give edited image 1
    // = 5, image 2 = 3, and FastCut_Source = 3.
    const ImageSignal image1 = signalOf(device.GetWindow_Paras(0));
    const ImageSignal image2 = signalOf(device.GetWindow_Paras(1));
    putSignal(edited.GetWindow_Paras(0), image2);
    putSignal(edited.GetWindow_Paras(1), image1);
    edited.FastCut_Source = image1.source;
    return true;
}

void copyFastSwitchToDevice(FastSwitchAction action, const TKSM_para &edited, TKSM_para &device)
{
    const bool both = hasTwoWindows(edited, device);
    switch (action) {
    case FastSwitchAction::OnOff:
        device.FastCut_Switch = edited.FastCut_Switch;
        if (both)
            device.GetWindow_Paras(1).Win_Source = edited.GetWindow_Paras(1).Win_Source;
        break;
    case FastSwitchAction::Source:
        device.FastCut_Source = edited.FastCut_Source;
        if (both)
            device.GetWindow_Paras(1).Win_Source = edited.GetWindow_Paras(1).Win_Source;
        break;
    case FastSwitchAction::Take:
        // Without two windows, TAKE copies nothing, not even FastCut_Source.
        if (!both)
            break;
        putSignal(device.GetWindow_Paras(0), signalOf(edited.GetWindow_Paras(0)));
        putSignal(device.GetWindow_Paras(1), signalOf(edited.GetWindow_Paras(1)));
        device.FastCut_Source = edited.FastCut_Source;
        break;
    }
}

// In demo mode, Check is never enabled. In both full rows, the group follows fastCutOn. With
// bEnable false, everything is off. With bSetupEnable false, only enabled is true.
FastSwitchEnable fastSwitchEnable(bool demo, bool bEnable, bool bSetupEnable, bool fastCutOn)
{
    if (demo)
        return {true, true, false, fastCutOn};
    if (!bEnable)
        return {false, false, false, false};
    if (!bSetupEnable)
        return {true, false, false, false};
    return {true, true, true, fastCutOn};
}
