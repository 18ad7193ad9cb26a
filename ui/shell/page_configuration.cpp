/*
 * Fits the main window's pages to the current model's capability record by running each page's
 * configuration steps in a fixed order and doing the work that spans pages. Refresh_ConfigData is
 * the entry point. It stores the model's limits in the shell state, resets the ribbon's optional
 * panels and the caption, and settles the source list and images. It then runs the family-specific
 * steps, followed by the steps every family gets. Init_SourceList applies a plan from
 * sourceListPlan to the record, the ribbon and the lists, and Show_CustomNames copies custom names
 * into button hints.
 */
#include "ui/shell/page_configuration.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/layout/image_config_rules.h"
#include "ui/layout/img_size_move.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/schedule_rules.h"
#include "ui/screen/led_page.h"
#include "ui/common/caption.h"
#include "ui/shell/client_area.h"
#include "ui/common/current_device.h"
#include "ui/common/list_rules.h"
#include "ui/common/main_shell.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
#include "ui/shell/ribbon.h"
#include "ui/common/source_list_rules.h"

#include <QComboBox>
#include <QListWidget>
#include <QToolButton>

PageConfiguration::PageConfiguration(MainShell &shell, ConfiguredPages pages)
    : m_shell(shell), m_pages(pages)
{
}

void PageConfiguration::Refresh_ConfigData()
{
    tag_KSMRange &range = m_shell.session().CurrentModelRange;
    ShellState &state = m_shell.state();
    // Set on every call, also when the family is above 3 and configureFamily changes nothing.
    m_configured = true;

    // The model's limits the pages keep.
    state.led.m_LED_W_Max = range.Range_LED_W_Max;
    state.led.m_LED_H_Max = range.Range_LED_H_Max;
    state.led.m_LED_W_Min = range.Range_LED_W_Min;
    state.led.m_LED_H_Min = range.Range_LED_H_Min;
    // The crop area is the model's largest crop size, and cropping starts enabled.
    state.cut.area = {range.Range_Cut_W_Max, range.Range_Cut_H_Max};
    state.cut.cutEnable = true;

    // Shown again by the client area and the parameter display when the
    // device has the function.
    Ribbon &ribbon = m_pages.ribbon;
    ribbon.showUsbPanel(false);
    ribbon.showUsbListPanel(false);
    ribbon.showWifiScreenPanel(false);

    m_shell.setCaption(BuildCaption(m_shell.session(), QString::fromLatin1(MainWindowTitle), range.KSM_Name,
                                    m_shell.session().DemoMode));
    if (TImgSizeMove *canvas = m_shell.canvas())
        canvas->Init_PopmenuVisible(0xFFFFFFFFu);

    // imageConfig takes the current window number; its image count drives the source buttons, the
    // layout and the family steps below.
    const ImageConfig images = imageConfig(range, state.m_Current_WinNum);
    ribbon.sources().configureSourceButtons(range, images.images);
    // The source list settles the VGA and CV flags the input page reads.
    Init_SourceList(true);

    m_pages.layout.configureImages(range, images.images);
    ribbon.sources().showImageItems(images.images);
    // The new-image button appears only from two images up; with one image it is hidden.
    m_pages.client.showNewImageButton(images.images >= 2);
    if (images.selectFirst)
        m_shell.Select_CurrentWindow(0, true);

    // Family steps run first, then the ones every family gets; a family above 3 gets only the
    // latter.
    configureFamily(images.images);
    configureEveryFamily();

    // The smallest image and screen of the canvas, at its next rebuild.
    tinputinfo &info = m_shell.inputInfo();
    // Only the first window's minimum size is used; with no window ranges the former minima stay.
    if (!range.Range_Window.empty()) {
        info.areaminw = range.Range_Window.front().Win_W_Min;
        info.areaminh = range.Range_Window.front().Win_H_Min;
    }
    info.backminw = int(state.led.m_LED_W_Min);
    info.backminh = int(state.led.m_LED_H_Min);
}

void PageConfiguration::configureFamily(int images)
{
    tag_KSMRange &range = m_shell.session().CurrentModelRange;
    const Word family = range.KSM_Protocol;
    if (family > 3)
        return; // the family's controls keep the former model's state
    // Family 0 gets its own LED sheet and layout groups; families 1 to 3 share the splice sheet
    // and output groups, which also take the image count.
    if (family == 0) {
        m_pages.led.configureFamily0(range);
        m_pages.layout.configureFamily0Groups();
    } else {
        m_pages.led.configureSpliceSheet(range);
        m_pages.layout.configureOutputGroups(range, images);
    }
    m_pages.crop.configurePanels(range, m_shell.state().cut);
    m_pages.effect.configureRows(family);
    m_pages.mode.configureModes(range);
    m_pages.input.configurePanels(range);
    m_pages.other.configureGroups(range);
}

void PageConfiguration::configureEveryFamily()
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    m_pages.effect.configureRowPositions();
    m_pages.led.configureLedSizeLimits(range);
    m_pages.crop.configureCropLimits(range);
    m_pages.effect.configureRanges(range);
    m_pages.input.configureVgaLimits(range);

    m_pages.other.configureTestPatterns(range.Range_TestPattern);
    Ribbon &ribbon = m_pages.ribbon;
    ribbon.showSchedulePanel(scheduleOffered(range));
    ribbon.showSwitchPanel(range.Enable_QuickCut);
    m_pages.other.configureBootLogo(range);

    // One flag shows or hides the three custom-name controls together.
    const bool names = range.Range_CustNameEnable;
    ribbon.sources().showSourceNameItem(names);
    m_pages.mode.showUserModeNameItem(names);
    ribbon.showCustomNamePanel(names);

    // It lists a user mode again when one is read.
    m_pages.mode.clearUserModeListing();
}

void PageConfiguration::Init_SourceList(bool withImages)
{
    tag_KSMRange &range = m_shell.session().CurrentModelRange;
    const SourceListPlan plan = sourceListPlan(range, withImages);
    // A plan without changes leaves the record, the buttons and every list untouched.
    if (!plan.changes)
        return;
    // The model's VGA and CV flags are overwritten only when the plan carries a value for them.
    if (plan.vgaSource)
        range.Enable_VGASource = *plan.vgaSource;
    if (plan.cvSource)
        range.Enable_CVSource = *plan.cvSource;
    m_pages.ribbon.sources().applySourceLooks(plan.buttons, withImages);

    // Each hot-spare list is refilled only where the plan has an entry for its index.
    for (size_t n = 0; n < plan.hotSpare.size(); ++n) {
        if (plan.hotSpare[n])
            m_pages.layout.fillHotSpareList(n, *plan.hotSpare[n]);
    }
    CutPageState &cut = m_shell.state().cut;
    // Each refill returns the item now chosen; the EDID list also sets the EDID limits, the crop
    // list does not.
    if (plan.edidSources)
        refillSourceList(m_pages.input.refillEdidSources(*plan.edidSources), range.Range_EDID_Source,
                         cut.edidSource, true);
    if (plan.cropSources)
        refillSourceList(m_pages.crop.refillWindowSources(*plan.cropSources), range.Range_Cut_Source,
                         cut.selectSource, false);
}

void PageConfiguration::refillSourceList(int item, Word mask, Word &sourceId, bool initEdidRange)
{
    Word id = 0;
    Word position = 0;
    // A negative item, or a failed lookup of the item among the masked sources, leaves sourceId as
    // it was.
    if (item < 0 || !SourceByMaskIndex(m_shell.session().CurrentModelRange, Word(item), mask, id, position))
        return;
    sourceId = id;
    if (initEdidRange)
        m_pages.input.Init_EDIDRange(position);
}

void PageConfiguration::Show_CustomNames(const TKSM_para &para, bool redraw)
{
    const CustomNameHints hints = customNameHints(para, m_shell.session().CurrentModelRange);
    for (size_t m = 0; m < hints.userModes.size(); ++m)
        m_pages.mode.setUserModeHint(m, hints.userModes[m]);
    m_pages.ribbon.sources().setSourceHints(hints.sources);
    if (!redraw)
        return;
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    // redrawnWindows compares the set with the current device's stored set, or with nothing when
    // there is no device, and each window it names is drawn again.
    for (const Word window :
         redrawnWindows(para, device ? &device->KSM_FilePara : nullptr, m_shell.session().CurrentModelRange))
        m_shell.Draw_WindowArea(para, window);
}
