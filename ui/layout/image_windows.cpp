// The image windows: running an operation on the current device and carrying
// out what it decided; the current image; the areas on the canvas.

#include "ui/layout/image_windows.h"

#include "link/prompt_service.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/layout/img_size_move.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/layout/window_describe.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_worker.h"
#include "ui/common/slot_guard.h"

#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QTabWidget>

// The shell, page and bars are held by reference and must outlive this object. The controls are
// connected once, here.
ImageWindows::ImageWindows(MainShell &shell, LayoutPage &page, SourceBars &bars,
                           QToolButton *newImage, QToolButton *sendAll, QObject *parent)
    : QObject(parent), m_shell(shell), m_page(page), m_bars(bars)
{
    setObjectName(QStringLiteral("imageWindows"));
    connectControls(newImage, sendAll);
}

// Builds an operation's view of the device: the edited set (KSM_FilePara), the device set
// (KSM_Para), the shell state's current image and change flag, and the page's limits as read now.
WindowOpContext ImageWindows::context(TKSM_Data &device)
{
    ShellState &state = m_shell.state();
    return WindowOpContext{
        .range = m_shell.session().CurrentModelRange,
        .edited = device.KSM_FilePara,
        .device = device.KSM_Para,
        .demo = m_shell.session().DemoMode,
        .currentWin = state.m_Current_WinNum,
        .winChanged = state.m_Win_Changed,
        .linkBusy = [this] { return m_shell.worker().RequestLinkAccess(m_shell.link(), m_shell.hdl()); },
        .limits = m_page.readLimits(),
        .ledMaxW = state.led.m_LED_W_Max,
        .ledMaxH = state.led.m_LED_H_Max,
    };
}

// Returns false without a device, or when runGuarded catches a throw before done is set.
bool ImageWindows::run(const char *handler, Word n, const Operation &operation)
{
    bool done = false;
    runGuarded(handler, [&] {
        TKSM_Data *device = CurrentDevice(m_shell.session());
        if (!device)
            return;
        // The edited set is copied before the operation runs, because the operation may change it
        // and revert needs the earlier state.
        const TKSM_para before(device->KSM_FilePara);
        WindowOpContext ctx = context(*device);
        const WindowOpOutcome outcome = operation(ctx);
        done = apply(n, outcome, *device, before);
    });
    return done;
}

// A message ends everything at once: the prompt is shown and nothing is written. Otherwise every
// display is updated first and the request is staged last. A refused request is then undone by
// revert, and Refresh_AfterChange runs only once staging succeeded.
bool ImageWindows::apply(Word n, const WindowOpOutcome &out, TKSM_Data &device,
                         const TKSM_para &before)
{
    if (!out.message.isEmpty()) {
        ShowPrompt(m_shell.hdl(), out.message, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        return false;
    }
    if (!out.changed)
        return false;
    const TKSM_para &edited = device.KSM_FilePara;
    if (out.statusIndex) {
        if (QComboBox *list = m_page.imageList(ImageList::Status, n))
            setIndexQuietly(list, *out.statusIndex);
    }
    // Only images the source bars have are touched; n at or past SourceBars::ImageCount is
    // skipped.
    if (out.sourceBarEnabled && n < SourceBars::ImageCount)
        m_bars.setSourceBarEnabled(n, *out.sourceBarEnabled);
    if (out.win2SourceEnable)
        m_shell.Init_Win2SourceEnable(edited);
    // Clearing comes before the redraw loop, so the images listed in redraw are added again to an
    // empty canvas.
    if (out.clearAreas) {
        if (TImgSizeMove *canvas = m_shell.canvas())
            canvas->deleteAllarea();
    }
    // Each id is redrawn from the edited set through the shell, which decides whether the area is
    // added, removed or left.
    for (Word i : out.redraw)
        m_shell.Draw_WindowArea(edited, i);
    if (out.select)
        m_shell.Select_CurrentWindow(*out.select, true);
    if (out.showRotation && n < edited.Window_ParaCount())
        Show_WindowRotation(n, edited.GetWindow_Paras(n).Win_Type);
    if (out.showSource)
        Show_WindowSource(n, *out.showSource);
    if (out.showCutSource) {
        // The crop section rewrites the edited set's mirror of the crop.
        const TKSM_para scratch;
        m_shell.Show_CutSource(device.KSM_FilePara, scratch, false, n);
    }
    if (out.geometry)
        m_page.writeGeometryEdits(edited, *out.geometry);
    if (out.windowEnable)
        m_shell.Init_WindowEnable(true);
    if (out.enableChange)
        m_shell.Init_Enablechange(true, true);
    // Staging comes after all the displays, so a refusal can put both the set and those displays
    // back in revert.
    if (out.request && !stage(*out.request, device)) {
        revert(n, out, device, before);
        return false;
    }
    if (out.refreshAfterChange)
        m_shell.Refresh_AfterChange();
    return true;
}

// No job means there was nothing to send, which counts as a refusal. Otherwise the request helper
// decides whether the worker takes the job.
bool ImageWindows::stage(const WindowRequest &request, TKSM_Data &device)
{
    std::optional<TJobRequest> job = jobRequest(request, m_shell.hdl(), device, m_shell.state().m_ApplyAll);
    return job && m_shell.requests().stageGranted(request.kind, m_shell.hdl(), std::move(*job));
}

void ImageWindows::revert(Word n, const WindowOpOutcome &out, TKSM_Data &device,
                          const TKSM_para &before)
{
    // The worker took nothing: the edited set and what shows it go back to
    // where they were, as after a busy link.
    device.KSM_FilePara.Assign(before);
    // Every later display reads the restored set, not the outcome's values.
    const TKSM_para &edited = device.KSM_FilePara;
    for (Word i : out.redraw)
        m_shell.Draw_WindowArea(edited, i);
    if (out.statusIndex)
        m_page.showImageList(ImageList::Status, n, edited);
    // Rotation and source are shown again only when image n exists in the restored set.
    const bool has = n < edited.Window_ParaCount();
    if (out.showRotation && has)
        Show_WindowRotation(n, edited.GetWindow_Paras(n).Win_Type);
    if (out.showSource && has)
        Show_WindowSource(n, edited.GetWindow_Paras(n).Win_Source);
    if (out.geometry) {
        // Every write flag is set, so each geometry field shows the restored value. For example,
        // an outcome that wrote only one field still has all four rewritten.
        CheckWindowsResult all = *out.geometry;
        for (WindowEditWrites &w : all.writes)
            w = {true, true, true, true};
        m_page.writeGeometryEdits(edited, all);
    }
}

void ImageWindows::showListAgain(ImageList list, Word n)
{
    if (const TKSM_Data *device = CurrentDevice(m_shell.session()))
        m_page.showImageList(list, n, device->KSM_FilePara);
}

// --- The current image and the areas -------------------------------------------

void ImageWindows::Select_CurrentWindow(Word n, bool refresh)
{
    // Without a device an empty set stands in, so the bars and tab still follow the chosen image.
    // The crop and cut steps need the device and are skipped.
    runGuarded("Select_CurrentWindow", [&] {
        ShellState &state = m_shell.state();
        TKSM_Data *device = CurrentDevice(m_shell.session());
        const TKSM_para blank;
        const TKSM_para &edited = device ? device->KSM_FilePara : blank;
        const CurrentWindowSelection s =
            selectCurrentWindow(n, state.m_Current_WinNum, refresh, edited, m_shell.session().CurrentModelRange,
                                {m_shell.session().DemoMode, state.m_Enabled, state.m_NormalParaEnabled});
        // The result becomes the current image before anything is shown, because the displays
        // below follow s.image.
        state.m_Current_WinNum = s.image;
        if (s.changed) {
            // The canvas raises the area only when the selection changed.
            if (TImgSizeMove *canvas = m_shell.canvas())
                canvas->seteareafront(s.image);
        }
        m_bars.showImage(s.image, s.caption);
        m_page.showImageTab(s.image);
        if (!device)
            return;
        if (s.refreshCrop) {
            const TKSM_para scratch;
            m_shell.Show_CutSource(device->KSM_FilePara, scratch, false, s.image);
        }
        if (s.callCutEnable)
            m_shell.Init_CutEnable(s.cutEnable, s.cutSwitch);
    });
}

void ImageWindows::Draw_WindowArea(const TKSM_para &para, Word n)
{
    // The plan is computed before the canvas is checked; without a canvas nothing is drawn. Adding
    // an id the canvas already has updates that area's place, mirror mode, caption and signal.
    runGuarded("Draw_WindowArea", [&] {
        const AreaPlan plan = windowAreaPlan(para, n, m_shell.session().CurrentModelRange);
        TImgSizeMove *canvas = m_shell.canvas();
        if (!canvas)
            return;
        switch (plan.action) {
        case AreaPlan::Remove:
            canvas->deletearea(plan.id);
            break;
        case AreaPlan::Add:
            canvas->addarea(plan.id, plan.rect.x(), plan.rect.y(), plan.rect.width(),
                            plan.rect.height(), plan.mirror, plan.caption, plan.signal,
                            plan.colour);
            break;
        case AreaPlan::Leave:
            break;
        }
    });
}

void ImageWindows::Show_WindowSource(Word n, Word sourceId)
{
    m_bars.Show_WindowSource(m_shell.session().CurrentModelRange, n, sourceId);
}

void ImageWindows::Show_WindowRotation(Word n, Word windowType)
{
    m_page.Show_WindowRotation(n, windowType);
}

// Loops over MaxImageWindows, so every image's source and rotation buttons are reset, not just the
// ones shown.
void ImageWindows::resetButtonColors()
{
    for (Word n = 0; n < MaxImageWindows; ++n) {
        m_bars.Reset_SourceColor(n);
        m_page.Reset_RotationColor(n);
    }
}

// Only the current image's caption is rebuilt, from imageSelectorCaption in the new language.
void ImageWindows::retranslate()
{
    const Word n = m_shell.state().m_Current_WinNum;
    m_bars.showImage(n, imageSelectorCaption(n));
}
