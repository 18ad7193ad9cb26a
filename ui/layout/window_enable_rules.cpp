/*
 * Works out which controls of the image layout page are enabled, as plain values the page applies.
 * windowEnables gives each of four images a set of control states from the model's image count,
 * the protocol family and whether the edited set has and opens each window, plus the set-wide
 * lists; win2SourceEnables gives image 2's seven source buttons. A false state disables a control,
 * while an unset one leaves it as it is.
 */
#include "ui/layout/window_enable_rules.h"

#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"

namespace {

bool imageExists(const TKSM_para &edited, int n)
{
    return n < edited.Window_ParaCount();
}

bool imageOpen(const tag_KSMRange &range, const TKSM_para &edited, int n)
{
    return imageExists(edited, n) && IsWindowEnabled(range, edited.GetWindow_Paras(n).Win_Type);
}

// The model lets image n fall back on the source it shows.
bool hotSpareByMask(const tag_KSMRange &range, const TKSM_para &edited, int n)
{
    // Needs both the set's window and the model's window n; the list is usable only when
    // SourceIndexInMask finds the image's current source in the hot-spare mask.
    if (!imageExists(edited, n) || std::size_t(n) >= range.Range_Window.size())
        return false;
    Word rank = 0, position = 0;
    return SourceIndexInMask(range, edited.GetWindow_Paras(n).Win_Source,
                             range.Range_Window[std::size_t(n)].Win_Hotspare_Source, rank, position);
}

ImageControlEnables allOff()
{
    // Every state is set to false, so the controls are disabled rather than left as they are.
    return {false, false, false, false, false, false, false};
}

// An image with its own output controls (families 1 to 3, images 3 and 4).
ImageControlEnables byOpenState(const tag_KSMRange &range, const TKSM_para &edited, int n)
{
    const bool open = imageOpen(range, edited, n);
    // The status list stays usable so a closed image can be opened; the other controls follow the
    // open state.
    return {true, open, open, open, open, open && hotSpareByMask(range, edited, n), open};
}

} // namespace

WindowEnables windowEnables(bool bEnable, const tag_KSMRange &range, const TKSM_para &edited)
{
    WindowEnables e;
    // A disabled page turns off every image control and both overlay lists; deviceHotSpare and
    // canvas keep their false defaults.
    if (!bEnable) {
        e.images.fill(allOff());
        e.graphicSwitch = false;
        e.graphicBackColor = false;
        return e;
    }
    const int images = range.Range_WinCount;

    ImageControlEnables &first = e.images[0];
    // Image 1 has all its controls on; the false hot-spare placeholder is replaced on the next
    // line by the mask check.
    first = {true, true, true, true, true, false, true};
    first.hotSpare = images >= 1 && hotSpareByMask(range, edited, 0);
    e.deviceHotSpare = true;

    ImageControlEnables &second = e.images[1];
    // Image 2 needs both the model's count and the set's window; otherwise every control is off.
    if (images >= 2 && imageExists(edited, 1)) {
        second.status = true;
        const bool open = imageOpen(range, edited, 1);
        if (range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3) {
            // This overwrites the status set above, leaving status true again.
            second = byOpenState(range, edited, 1);
            e.graphicSwitch = false;
            e.graphicBackColor = false;
        } else if (range.KSM_Protocol == 0) {
            // Family 0: image 2's geometry and send button need the image open and the overlay
            // off, its other controls stay off, and the overlay's back colour needs both open and
            // overlay on. Other families set only the status list.
            const bool overlay = edited.Graphic_Switch != 0;
            second.geometry = open && !overlay;
            second.send = second.geometry;
            second.output = second.rotation = second.freeze = second.hotSpare = false;
            e.graphicSwitch = true;
            e.graphicBackColor = open && overlay;
        }
    } else {
        second = allOff();
        e.graphicSwitch = false;
        e.graphicBackColor = false;
    }

    // Example: Range_WinCount 3 sets image 3 by its open state and turns image 4 off.
    for (int n = 2; n < 4; ++n)
        e.images[std::size_t(n)] =
            images >= n + 1 && imageExists(edited, n) ? byOpenState(range, edited, n) : allOff();
    e.canvas = true;
    return e;
}

std::array<std::optional<bool>, 7> win2SourceEnables(const tag_KSMRange &range, const TKSM_para &para)
{
    std::array<std::optional<bool>, 7> buttons{};
    // Families other than 0 enable every button.
    if (range.KSM_Protocol != 0) {
        buttons.fill(true);
        return buttons;
    }
    // A set without windows leaves every button unset.
    if (para.Window_ParaCount() < 1)
        return buttons;
    // Buttons 1 to 6 carry the family-0 sources 0 to 5: DVI, HDMI, VGA, CV1,
    // CV2, EXT. Image 2 cannot take the partner input of image 1's source.
    int partnerButton = -1;
    // Image 1's source 0, 1, 3 or 4 names one button to turn off, every other button going on;
    // example: source 3 turns button 4 off. Any other source leaves all buttons unset.
    switch (para.GetWindow_Paras(0).Win_Source) {
    case 0: partnerButton = 1; break;
    case 1: partnerButton = 0; break;
    case 3: partnerButton = 4; break;
    case 4: partnerButton = 3; break;
    default: return buttons;
    }
    for (int k = 0; k < 7; ++k)
        buttons[std::size_t(k)] = k != partnerButton;
    return buttons;
}
