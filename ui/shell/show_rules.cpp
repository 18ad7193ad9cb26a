/*
 * Decides, from a new parameter set, the old one and the model's range, which image controls are
 * rewritten, which image becomes current and whether the canvas is drawn again when a set is
 * shown. Every window lookup goes through windowOf, so a set with fewer windows than the model has
 * images counts as a difference rather than being read past its end. The family-0 rules and the
 * family 1 to 3 rules share only the per-image input timing test; imageAreaMissing checks
 * windowAreaPlan's plans against the canvas's AreaList.
 */
#include "ui/shell/show_rules.h"

#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/layout/area_list.h"
#include "ui/layout/window_describe.h"

#include <algorithm>

namespace {

const TKSM_para_Window *windowOf(const TKSM_para &para, int n)
{
    // Null for a negative index or one at or past the set's window count, so callers treat that
    // window as absent.
    return n >= 0 && n < para.Window_ParaCount() ? &para.GetWindow_Paras(n) : nullptr;
}

// A field of window n differs between the sets; a window either lacks differs.
bool windowDiffers(const TKSM_para &para, const TKSM_para &old, int n,
                   Word TKSM_para_WindowFields::*field)
{
    const TKSM_para_Window *a = windowOf(para, n);
    const TKSM_para_Window *b = windowOf(old, n);
    return !a || !b || a->*field != b->*field;
}

bool windowNameDiffers(const TKSM_para &para, const TKSM_para &old, int n)
{
    const TKSM_para_Window *a = windowOf(para, n);
    const TKSM_para_Window *b = windowOf(old, n);
    return !a || !b || a->Win_Custom_Name != b->Win_Custom_Name;
}

bool inputTimingDiffers(const TKSM_para &para, const TKSM_para &old, int n)
{
    // The input timing is the source width, height and frequency; a change in any one of them
    // counts.
    return windowDiffers(para, old, n, &TKSM_para_WindowFields::Win_Source_W)
           || windowDiffers(para, old, n, &TKSM_para_WindowFields::Win_Source_H)
           || windowDiffers(para, old, n, &TKSM_para_WindowFields::Win_Source_Freq);
}

} // namespace

bool windowFieldShown(const TKSM_para &para, const TKSM_para &old, bool compare, int n,
                      Word TKSM_para_WindowFields::*field)
{
    return !compare || windowDiffers(para, old, n, field);
}

int imagesShown(const tag_KSMRange &range, const TKSM_para &para)
{
    // A model reporting zero images still counts as one. A range of 3 with a set of 2 windows
    // shows 2; a range of 6 with a set of 8 shows 4.
    const int model = std::max<int>(range.Range_WinCount, 1);
    return std::min({model, para.Window_ParaCount(), 4});
}

std::optional<Word> imageToSelect(Word current, const TKSM_para &para, const tag_KSMRange &range)
{
    const TKSM_para_Window *window = windowOf(para, current);
    // Image 1 never moves. An image the set lacks, or one whose type IsWindowEnabled accepts,
    // stays current.
    if (current == 0 || !window || IsWindowEnabled(range, window->Win_Type))
        return std::nullopt;
    // The device's choice is used only for an image the model and the set have.
    const int images = std::min<int>(range.Range_WinCount, para.Window_ParaCount());
    // With a model of 4 images and a set of 2, a Select_Window of 3 falls back to image 1 (0).
    return para.Select_Window < images ? para.Select_Window : Word(0);
}

Word family0SelectWindow(const TKSM_para &para, const tag_KSMRange &range)
{
    const TKSM_para_Window *second = windowOf(para, 1);
    if (range.Range_WinCount < 2 || !second)
        return 0;
    return second->Win_Type == 1 && para.Graphic_Switch == 0 ? 1 : 0;
}

bool imagesRedrawn(bool layoutChanged, bool compare, const TKSM_para &para, const TKSM_para &old,
                   const tag_KSMRange &range)
{
    if (layoutChanged || !compare)
        return true;
    if (para.Select_Window != old.Select_Window)
        return true;
    if (range.Range_WinCount <= 1 && para.Out_Switch != old.Out_Switch)
        return true;
    for (int n = 0; n < range.Range_WinCount; ++n) {
        // Without per-image cropping, every image is checked against window 0's crop switch, so
        // with 3 images window 0's switch is tested three times.
        const int cropWindow = range.Range_WinCropEnable ? n : 0;
        if (inputTimingDiffers(para, old, n) || windowNameDiffers(para, old, n)
            || windowDiffers(para, old, cropWindow, &TKSM_para_WindowFields::Win_Cut_Switch))
            return true;
    }
    return false;
}

bool family0ImagesRedrawn(bool layoutChanged, bool compare, const TKSM_para &para,
                          const TKSM_para &old, const tag_KSMRange &range)
{
    if (layoutChanged || !compare)
        return true;
    if (para.Out_Switch != old.Out_Switch || para.Cut_Switch != old.Cut_Switch)
        return true;
    for (int n = 0; n < range.Range_WinCount; ++n) {
        if (inputTimingDiffers(para, old, n))
            return true;
    }
    return false;
}

bool imageAreaMissing(const TKSM_para &para, const tag_KSMRange &range, const AreaList &areas)
{
    for (Word n = 0; n < range.Range_WinCount; ++n) {
        // Only a plan that asks to add an area is checked; if no area with the plan's id is in the
        // list, the canvas must be drawn again.
        const AreaPlan plan = windowAreaPlan(para, n, range);
        if (plan.action == AreaPlan::Add && areas.indexOf(plan.id) < 0)
            return true;
    }
    return false;
}
