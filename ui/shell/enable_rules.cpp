#include "ui/shell/enable_rules.h"

#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/pages/effect_rules.h"

namespace {

constexpr Word UsbSource = 9;

bool imageExists(const TKSM_para &set, int n)
{
    return n < set.Window_ParaCount();
}

bool imageOpen(const tag_KSMRange &range, const TKSM_para &set, int n)
{
    return imageExists(set, n) && IsWindowEnabled(range, set.GetWindow_Paras(n).Win_Type);
}

bool showsUsb(const TKSM_para &set, int n)
{
    return imageExists(set, n) && set.GetWindow_Paras(n).Win_Source == UsbSource;
}

// Everything off (a job runs, no device, or only the firmware page).
void sectionsOff(SectionRules &s)
{
    s.led = SectionRules::Led{};
    s.m = false;
    s.window = false;
    s.cut = SectionRules::Cut{};
    s.effect = false;
    s.audio = false;
    s.mode = false;
    s.edid = false;
    s.vga = VgaEnables{};
}

// USB playback: the bars of the images that show the USB source (image 1
// whenever it does, the others only while open); the bars of images the
// model or the set lacks are off.
void usbSourceBars(EnablePlan &p, const tag_KSMRange &range, const TKSM_para &edited)
{
    p.sourceBars[0] = showsUsb(edited, 0);
    for (int n = 1; n < 4; ++n) {
        if (range.Range_WinCount < n + 1 || !imageExists(edited, n)) {
            for (int k = n; k < 4; ++k)
                p.sourceBars[std::size_t(k)] = false;
            break;
        }
        const bool on = showsUsb(edited, n) && imageOpen(range, edited, n);
        p.sourceBars[std::size_t(n)] = on;
        if (n == 1 && on)
            p.sections.win2Source = true;
    }
}

// The bars of the open images (image 1 always); the bars of images the set
// lacks are off.
void openSourceBars(EnablePlan &p, const tag_KSMRange &range, const TKSM_para &edited)
{
    p.sourceBars[0] = true;
    for (int n = 1; n < 4; ++n) {
        if (!imageExists(edited, n)) {
            for (int k = n; k < 4; ++k)
                p.sourceBars[std::size_t(k)] = false;
            break;
        }
        const bool on = imageOpen(range, edited, n);
        p.sourceBars[std::size_t(n)] = on;
        if (n == 1 && on)
            p.sections.win2Source = true;
    }
}

// Branches Full and Demo only: outside demo mode the device is connected.
void splicedFamily(EnablePlan &p, const EnableInputs &in, const tag_KSMRange &range,
                   const TKSM_para &edited, const TKSM_para &device, bool demo)
{
    bool normal = true;
    p.sections.m = false;
    if (range.Enable_QuickCut && edited.FastCut_Switch) {
        normal = false;
        p.sourceBars.fill(false);
    }
    if (in.usbEnabled) {
        normal = false;
        const Word disk = demo ? edited.USB_Disk : device.USB_Disk;
        p.usbBar = BitIsSet(disk, 15);
        usbSourceBars(p, range, edited);
    } else {
        p.usbBar = false;
    }
    p.normalParaEnabled = normal;
    // Sound and the output status stay usable whatever holds the screen.
    p.sections.audio = true;

    if (normal) {
        p.sections.led = SectionRules::Led{true, edited.DeviceMode, edited.Splic_Status};
        openSourceBars(p, range, edited);
        p.sections.window = true;
        const int cropImage = range.Range_WinCropEnable ? in.currentImage : 0;
        const Word cropWord =
            imageExists(edited, cropImage) ? edited.GetWindow_Paras(cropImage).Win_Cut_Switch : Word(0);
        p.sections.cut = SectionRules::Cut{true, cropWord};
        p.sections.edid = true;
    } else {
        p.sections.led = SectionRules::Led{};
        p.sections.edid = false;
        p.sections.window = false;
        p.sections.cut = SectionRules::Cut{};
    }
    p.sections.effect = effectPageEnables(!demo, demo, range.KSM_Protocol, normal).effect;
    p.sections.vga = vgaPageEnables(range, normal, demo, !demo, range.KSM_Protocol, edited);
    p.sections.mode = true;
}

// Branches Full and Demo only, as above.
void family0(EnablePlan &p, const tag_KSMRange &range, const TKSM_para &edited, bool demo)
{
    p.usbEnabled = false;
    p.usbBar = false;
    p.normalParaEnabled = true;
    // Image 2 takes the source choice while it is open or carries the
    // overlay; the device has one source choice at a time.
    const bool second = imageOpen(range, edited, 1) || edited.Graphic_Switch == 1;
    p.sourceBars = {!second, second, false, false};

    p.sections.led = SectionRules::Led{};
    p.sections.m = true;
    p.sections.window = true;
    p.sections.cut = SectionRules::Cut{true, edited.Cut_Switch};
    p.sections.effect = true;
    p.sections.audio = true;
    p.sections.mode = true;
    p.sections.edid = false;
    p.sections.vga = vgaPageEnables(range, true, demo, !demo, 0, edited);
}

} // namespace

EnablePlan enablePlan(const EnableInputs &in, const tag_KSMRange &range, const TKSM_para &edited,
                      const TKSM_para &device)
{
    EnablePlan p;
    if (in.demo)
        p.branch = EnableBranch::Demo;
    else if (!in.bEnable)
        p.branch = EnableBranch::Off;
    else if (!in.bSetupEnable)
        p.branch = EnableBranch::UpgradeOnly;
    else
        p.branch = EnableBranch::Full;
    const bool demo = p.branch == EnableBranch::Demo;
    const bool full = p.branch == EnableBranch::Full;

    p.enabled = p.branch != EnableBranch::Off;
    p.firmwareUsable = p.branch == EnableBranch::UpgradeOnly || full;
    p.other = otherPageEnables(full, demo, range.KSM_Protocol, true);
    p.otherFamilyControls = true;

    if (!full && !demo) {
        p.sourceBars.fill(false);
        p.usbBar = false;
        sectionsOff(p.sections);
        if (p.branch == EnableBranch::UpgradeOnly) {
            p.normalParaEnabled = false;
            p.showFirmwarePage = true;
        }
        return p;
    }

    p.showSourceRibbon = full && in.afterConnection;
    p.paras = full;
    p.commands = true;
    p.scheduleTiming = full;
    if (range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3) {
        splicedFamily(p, in, range, edited, device, demo);
        p.other = otherPageEnables(full, demo, range.KSM_Protocol, *p.normalParaEnabled);
    } else if (range.KSM_Protocol == 0) {
        family0(p, range, edited, demo);
    } else {
        p.otherFamilyControls = false;
    }
    return p;
}
