/*
 * Shows a device parameter set on the main window's pages, splitting the work by the model's
 * protocol family. Show_Paras clears the change flags, runs the family-0 or family-1-to-3 path,
 * then the parts every family shares. The family paths pass a changed flag through the page steps;
 * that flag and areasLost decide whether drawImages redraws every image area. Show_USBList reads
 * the USB enable state that the family path writes, so it has to run after that path.
 */
#include "ui/shell/parameter_display.h"

#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/layout/img_size_move.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/usb_rules.h"
#include "ui/screen/led_page.h"
#include "ui/common/current_device.h"
#include "ui/common/list_rules.h"
#include "ui/common/main_shell.h"
#include "ui/shell/ribbon.h"
#include "ui/common/show_controls.h"
#include "ui/shell/show_rules.h"

#include <QComboBox>

ParameterDisplay::ParameterDisplay(MainShell &shell, ConfiguredPages pages)
    : m_shell(shell), m_pages(pages)
{
}

void ParameterDisplay::Show_Paras(TKSM_para &ksm_para, const TKSM_para &old_para, bool bCompare)
{
    ShellState &state = m_shell.state();
    // Cleared before any page is written, so no change flag from before this set remains.
    state.clearChangeFlags();
    bool layoutChanged = false;

    // A family above 3 skips both family paths but still gets the shared steps below.
    const Word family = m_shell.session().CurrentModelRange.KSM_Protocol;
    if (family == 0)
        showFamily0(ksm_para, old_para, bCompare, layoutChanged);
    else if (family <= 3)
        showFamilies1to3(ksm_para, old_para, bCompare, layoutChanged);

    m_shell.Show_CutSource(ksm_para, old_para, bCompare, state.m_Current_WinNum);
    m_pages.effect.showParas(ksm_para, old_para, !bCompare);
    m_pages.input.showVga(ksm_para, old_para, !bCompare);
    m_pages.other.showParas(ksm_para);

    // m_USBEnabled was just set by the family path: false for family 0, from usbAllowed for
    // families 1 to 3, and left as before for a family above 3.
    m_shell.Show_USBList(state.m_USBEnabled, ksm_para);
    m_shell.Show_ModePrompt(ksm_para);
}

void ParameterDisplay::showFamilies1to3(TKSM_para &para, const TKSM_para &old, bool compare,
                                        bool &changed)
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    ShellState &state = m_shell.state();

    m_pages.led.showRefreshRate(para, old, compare);
    m_pages.led.showSpliceScreen(para, old, compare, changed);
    // The window range is taken from this set before the window parameters are checked against it.
    m_pages.layout.Init_WindowRange(para);
    m_pages.layout.Check_WindowParas(para, old, compare, changed);
    showImagesFamilies1to3(para, old, compare, changed);

    // A value means the current image must change; the new choice counts as a change, so the
    // images are drawn again below.
    if (const std::optional<Word> image = imageToSelect(state.m_Current_WinNum, para, range)) {
        m_shell.Select_CurrentWindow(*image, false);
        changed = true;
    }
    // The images are drawn again on a reported change, or when the canvas lacks an image area the
    // set shows.
    if (imagesRedrawn(changed, compare, para, old, range) || areasLost(para))
        drawImages(para);

    state.m_USBEnabled = usbAllowed(range, para);
    if (state.m_USBEnabled)
        m_shell.Show_USBStatus(para);
    m_pages.ribbon.showWifiScreenPanel(wirelessPanelShown(range, para));

    m_pages.mode.showModeParas(para);
    m_pages.input.Show_EDIDParas();
    m_pages.other.showMonitorOutput(para, old, compare);
    // The edited set holds the sending-card type and pixel-to-pixel output
    // the operator chose last, also before the device's state has caught up.
    if (const TKSM_Data *device = CurrentDevice(m_shell.session()))
        m_pages.other.showSendCardAndPixel(device->KSM_FilePara);
}

void ParameterDisplay::showImagesFamilies1to3(TKSM_para &para, const TKSM_para &old, bool compare,
                                              bool &changed)
{
    const int images = imagesShown(m_shell.session().CurrentModelRange, para);
    // Only the images this model and set show are visited; a field is rewritten when
    // windowFieldShown says so, and every rewrite marks the layout changed.
    for (int n = 0; n < images; ++n) {
        const Word image = Word(n);
        if (windowFieldShown(para, old, compare, n, &TKSM_para_WindowFields::Win_Source)) {
            m_pages.ribbon.sources().Show_WindowSource(m_shell.session().CurrentModelRange, image,
                                                       para.GetWindow_Paras(n).Win_Source);
            changed = true;
        }
        if (windowFieldShown(para, old, compare, n, &TKSM_para_WindowFields::Win_Type)) {
            m_pages.layout.showImageType(image, para);
            changed = true;
        }
        if (windowFieldShown(para, old, compare, n, &TKSM_para_WindowFields::Win_HotSpare)) {
            m_pages.layout.showImageHotSpare(image, para);
            changed = true;
        }
    }
    // Families 1 to 3 have no overlay switch and no group hot spare.
    m_pages.layout.showDeviceGroupsOff(images >= 2);
    // Freeze is rewritten when compare is off or when Static_Frame differs, e.g. old 0 and new 1.
    if (!compare || para.Static_Frame != old.Static_Frame) {
        m_pages.layout.showFreeze(para);
        changed = true;
    }
}

void ParameterDisplay::showFamily0(TKSM_para &para, const TKSM_para &old, bool compare,
                                   bool &changed)
{
    m_pages.led.showOutputResolution(para, old, compare, changed);
    m_pages.input.showTimings(para, old, compare);
    // At this point changed reflects only the output resolution step, since Show_Paras passes it
    // in false. A new resolution rebuilds the input info and the canvas before the window range is
    // set, and areasLost below catches the areas the rebuild dropped.
    if (changed) {
        m_shell.Init_InputInfo(para);
        m_shell.rebuildCanvas();
    }
    m_pages.layout.Init_WindowRange(para);
    m_pages.layout.Check_WindowParas(para, old, compare, changed);
    showImagesFamily0(para, old, compare, changed);

    if (family0ImagesRedrawn(changed, compare, para, old, m_shell.session().CurrentModelRange)
        || areasLost(para))
        drawImages(para);

    m_shell.state().m_USBEnabled = false;
    m_pages.crop.showCutSwitch(para.Cut_Switch);
    m_pages.mode.showModeParas(para);
}

void ParameterDisplay::showImagesFamily0(TKSM_para &para, const TKSM_para &old, bool compare,
                                         bool &changed)
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    // Window 0 is read only when the set has at least one window.
    if (para.Window_ParaCount() > 0
        && windowFieldShown(para, old, compare, 0, &TKSM_para_WindowFields::Win_Source)) {
        m_pages.ribbon.sources().Show_WindowSource(range, 0, para.GetWindow_Paras(0).Win_Source);
        changed = true;
    }
    m_pages.layout.showFamily0Image1(para);

    // Image 2 is handled only when both the model and the set have two windows.
    if (range.Range_WinCount >= 2 && para.Window_ParaCount() >= 2) {
        if (windowFieldShown(para, old, compare, 1, &TKSM_para_WindowFields::Win_Source)) {
            m_pages.ribbon.sources().Show_WindowSource(range, 1, para.GetWindow_Paras(1).Win_Source);
            changed = true;
        }
        const bool statusShown =
            windowFieldShown(para, old, compare, 1, &TKSM_para_WindowFields::Win_Type);
        m_pages.layout.showFamily0Image2(para, statusShown);
        // The image-2 status counts as a change only when it was rewritten.
        changed |= statusShown;
        if (!compare || para.Graphic_Switch != old.Graphic_Switch) {
            m_pages.layout.showImageList(ImageList::GraphicSwitch, 0, para);
            changed = true;
        }
    }
    // Image 2 with the overlay off is the device's selection; otherwise
    // image 1, made current when that is news.
    para.Select_Window = family0SelectWindow(para, range);
    // With compare, image 1 is selected again only when the former set selected another image.
    if (para.Select_Window == 0 && (!compare || old.Select_Window != 0)) {
        m_shell.Select_CurrentWindow(0, false);
        changed = true;
    }
}

bool ParameterDisplay::areasLost(const TKSM_para &para)
{
    const TImgSizeMove *canvas = m_shell.canvas();
    // With no canvas nothing is lost, so no redraw is forced.
    return canvas && imageAreaMissing(para, m_shell.session().CurrentModelRange, canvas->areas());
}

void ParameterDisplay::drawImages(const TKSM_para &para)
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    // Every window the model has is drawn, not only the ones the set shows; the current one is
    // brought to the front last.
    for (Word n = 0; n < range.Range_WinCount; ++n)
        m_shell.Draw_WindowArea(para, n);
    if (TImgSizeMove *canvas = m_shell.canvas())
        canvas->seteareafront(m_shell.state().m_Current_WinNum);
}
