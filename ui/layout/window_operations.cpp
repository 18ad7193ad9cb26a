#include "ui/layout/window_operations.h"

#include "jobs/job_common.h"
#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/layout/window_controls.h"
#include "ui/layout/window_describe.h"

namespace {

bool family123(const tag_KSMRange &range)
{
    return range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3;
}

// An image the model and the edited set have.
bool validImage(const WindowOpContext &ctx, Word n)
{
    return n < MaxImageWindows && n < ctx.range.Range_WinCount && n < ctx.edited.Window_ParaCount();
}

bool deviceHas(const WindowOpContext &ctx, Word n)
{
    return n < ctx.device.Window_ParaCount();
}

// Connected: asks for the link. True when the operation must stop.
bool linkRefused(const WindowOpContext &ctx)
{
    return !ctx.demo && ctx.linkBusy && ctx.linkBusy();
}

TKSM_para_Window &editedWindow(WindowOpContext &ctx, Word n)
{
    return ctx.edited.GetWindow_Paras(n);
}

// Copies a window's type word into the device-state set when it has the image.
void copyTypeToDevice(WindowOpContext &ctx, Word n)
{
    if (deviceHas(ctx, n) && n < ctx.edited.Window_ParaCount())
        ctx.device.GetWindow_Paras(n).Win_Type = ctx.edited.GetWindow_Paras(n).Win_Type;
}

// The clamp of every image after the geometry was set by the program.
CheckWindowsResult checkEdited(WindowOpContext &ctx)
{
    const TKSM_para scratch;
    return checkWindowParas(ctx.edited, scratch, false, ctx.limits, ctx.range, ctx.ledMaxW,
                            ctx.ledMaxH);
}

// The value an open or close writes into the window word.
Word openStateWord(const tag_KSMRange &range, Word type, bool open)
{
    if (range.KSM_Protocol == 0)
        return open ? 1 : 0;
    SetBitWord(type, 11, open);
    return type;
}

// Guards shared by open and close: image 2 to 4 of both sets, family 0 only
// image 2, no family beyond 3, and the device's state the opposite of the goal.
bool openCloseAllowed(const WindowOpContext &ctx, Word n, bool open)
{
    if (!validImage(ctx, n) || n < 1 || !deviceHas(ctx, n) || ctx.range.KSM_Protocol > 3)
        return false;
    if (ctx.range.KSM_Protocol == 0 && n != 1)
        return false;
    return IsWindowEnabled(ctx.range, ctx.device.GetWindow_Paras(n).Win_Type) != open;
}

std::optional<WindowRequest> request(const WindowOpContext &ctx, WindowOp op, Word n, Word value)
{
    return windowWriteRequest(op, n, value, ctx.edited, ctx.range);
}

} // namespace

WindowOpOutcome windowOpen(WindowOpContext &ctx, Word n)
{
    WindowOpOutcome out;
    if (!openCloseAllowed(ctx, n, true))
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::Open, n, 0);
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    TKSM_para_Window &w = editedWindow(ctx, n);
    w.Win_Type = openStateWord(ctx.range, w.Win_Type, true);
    out.statusIndex = 1;
    out.redraw = {n};
    out.select = n;
    if (ctx.demo) {
        out.sourceBarEnabled = true;
        out.win2SourceEnable = n == 1;
        copyTypeToDevice(ctx, n);
        out.windowEnable = true;
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowClose(WindowOpContext &ctx, Word n)
{
    WindowOpOutcome out;
    if (!openCloseAllowed(ctx, n, false))
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::Close, n, 0);
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    TKSM_para_Window &w = editedWindow(ctx, n);
    w.Win_Type = openStateWord(ctx.range, w.Win_Type, false);
    out.statusIndex = 0;
    out.redraw = {n};
    // A closed image cannot stay the selected one: image 1 takes its place.
    const bool wasSelected = ctx.edited.Select_Window == n;
    if (wasSelected) {
        ctx.edited.Select_Window = 0;
        if (ctx.demo)
            ctx.device.Select_Window = 0;
    }
    const bool wasCurrent = ctx.currentWin == n;
    if (wasCurrent)
        out.select = ctx.edited.Select_Window;
    if (ctx.demo) {
        copyTypeToDevice(ctx, n);
        if (wasSelected || wasCurrent)
            out.redraw.push_back(ctx.edited.Select_Window);
        out.sourceBarEnabled = false;
        out.windowEnable = true;
        SetBitWord(ctx.winChanged, n, false);
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowNew(WindowOpContext &ctx)
{
    Word index = 0;
    WindowOpOutcome out;
    if (FindDisabledWindow(ctx.range, ctx.device, index)) {
        out.message = spliceLimitRefusal(ctx.device, ctx.edited, ctx.range, index);
        return out.message.isEmpty() ? windowOpen(ctx, index) : out;
    }
    out.message = FormatText(N_("Exceeding the maximum number of images supported by the current %s!"),
                             _("video processor"));
    return out;
}

WindowOpOutcome windowFullscreen(WindowOpContext &ctx, Word n)
{
    WindowOpOutcome out;
    if (!validImage(ctx, n))
        return out;
    const TKSM_para_Window &current = editedWindow(ctx, n);
    if (current.Win_X == 0 && current.Win_Y == 0 && current.Win_W == ctx.edited.LED_W
        && current.Win_H == ctx.edited.LED_H)
        return out;
    if (!ctx.demo && ctx.range.KSM_Protocol > 3)
        return out;
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    TKSM_para_Window &w = editedWindow(ctx, n);
    w.Win_X = 0;
    w.Win_Y = 0;
    w.Win_W = ctx.edited.LED_W;
    w.Win_H = ctx.edited.LED_H;
    // The request carries the full-screen geometry as set, before the clamp.
    if (!ctx.demo)
        out.request = request(ctx, WindowOp::Fullscreen, n, 0);
    out.geometry = checkEdited(ctx);
    out.redraw = {n};
    if (ctx.demo) {
        syncWindowGeometry(ctx.edited, ctx.device, n, true);
        SetBitWord(ctx.winChanged, n, false);
        out.refreshAfterChange = true;
    }
    return out;
}

WindowOpOutcome windowOutputStatus(WindowOpContext &ctx, Word n, bool blackScreen)
{
    WindowOpOutcome out;
    if (!validImage(ctx, n) || !family123(ctx.range))
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::OutputStatus, n, blackScreen);
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    SetBitWord(editedWindow(ctx, n).Win_Type, 8, blackScreen);
    out.redraw = {n};
    if (ctx.demo) {
        copyTypeToDevice(ctx, n);
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowRotation(WindowOpContext &ctx, Word n, Word rotation)
{
    WindowOpOutcome out;
    // The rotation bits exist on families 1 to 3 only; elsewhere the window
    // word is the open state and must not change, in demo mode neither.
    if (!validImage(ctx, n) || !family123(ctx.range))
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::Rotation, n, rotation);
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    Word &type = editedWindow(ctx, n).Win_Type;
    type = static_cast<Word>((type & 0xFFF0) | (rotation & 0x000F));
    out.showRotation = true;
    out.redraw = {n};
    if (ctx.demo) {
        copyTypeToDevice(ctx, n);
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowFreezeStatus(WindowOpContext &ctx, Word n, bool frozen)
{
    WindowOpOutcome out;
    if (!validImage(ctx, n))
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::Freeze, n, frozen);
    if (!ctx.demo && !req)
        return out;
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    SetBitWord(ctx.edited.Static_Frame, n, frozen);
    out.redraw = {n};
    if (ctx.demo) {
        ctx.device.Static_Frame = ctx.edited.Static_Frame;
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowHotspareSource(WindowOpContext &ctx, Word n, Word choice)
{
    WindowOpOutcome out;
    if (ctx.range.KSM_Protocol == 0) {
        // Family 0 keeps the one hot-spare setting in image 1.
        n = 0;
        if (ctx.edited.Window_ParaCount() < 1)
            return out;
    } else if (!family123(ctx.range) || !validImage(ctx, n)) {
        return out;
    }
    const std::optional<Word> stored = hotSpareStoredValue(n, choice, ctx.range);
    if (!stored)
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::HotSpare, n, choice);
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    editedWindow(ctx, n).Win_HotSpare = *stored;
    if (ctx.range.KSM_Protocol != 0)
        out.redraw = {n};
    if (ctx.demo) {
        if (deviceHas(ctx, n))
            ctx.device.GetWindow_Paras(n).Win_HotSpare = *stored;
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowGraphicStatus(WindowOpContext &ctx, Word status)
{
    WindowOpOutcome out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::GraphicStatus, 0, status);
    if (!ctx.demo && !req)
        return out;
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    ctx.edited.Graphic_Switch = status;
    // The overlay shows image 2; a set without it gets only the switch.
    if (ctx.edited.Window_ParaCount() > 1) {
        Word &type = ctx.edited.GetWindow_Paras(1).Win_Type;
        if (status != 0 && type == 0)
            type = 1;
        else if (status == 0 && type == 1)
            type = 0;
    }
    out.clearAreas = true;
    out.redraw = {0, 1};
    if (ctx.demo) {
        out.windowEnable = true;
        copyTypeToDevice(ctx, 1);
        ctx.device.Graphic_Switch = ctx.edited.Graphic_Switch;
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowTextColor(WindowOpContext &ctx, Word colour)
{
    WindowOpOutcome out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::TextColor, 0, colour);
    if (!ctx.demo && !req)
        return out;
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    ctx.edited.Graphic_BackColor = colour;
    if (ctx.demo) {
        out.redraw = {0};
        ctx.device.Graphic_BackColor = colour;
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome windowSource(WindowOpContext &ctx, Word n, Word position)
{
    WindowOpOutcome out;
    if (!validImage(ctx, n))
        return out;
    const std::optional<MaskedSource> source = imageSource(n, position, ctx.range);
    if (!source || editedWindow(ctx, n).Win_Source == source->id)
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::Source, n, position);
    if (!ctx.demo && !req)
        return out;
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    editedWindow(ctx, n).Win_Source = source->id;
    out.redraw = {n};
    out.showSource = source->id;
    out.showCutSource = true;
    if (ctx.demo) {
        if (deviceHas(ctx, n))
            ctx.device.GetWindow_Paras(n).Win_Source = source->id;
        // The device-state set is the truth in demo mode: other unsent edits go.
        ctx.edited.Assign(ctx.device);
        out.enableChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

WindowOpOutcome sendSelectedWindow(WindowOpContext &ctx, Word n)
{
    WindowOpOutcome out;
    if (!family123(ctx.range) || !validImage(ctx, n) || !deviceHas(ctx, n))
        return out;
    if (n >= 1 && !IsWindowEnabled(ctx.range, ctx.device.GetWindow_Paras(n).Win_Type))
        return out;
    std::optional<WindowRequest> req = request(ctx, WindowOp::SelectWindow, n, 0);
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    const Word old = ctx.edited.Select_Window;
    ctx.edited.Select_Window = n;
    out.redraw = {old, n};
    out.select = n;
    if (ctx.demo) {
        ctx.device.Select_Window = n;
        out.refreshAfterChange = true;
    } else {
        out.request = std::move(req);
    }
    return out;
}

namespace {

// Demo mode's "Save" of images: their geometry goes into the device-state set
// and their change bits are cleared.
WindowOpOutcome saveImagesLocally(WindowOpContext &ctx, Word first, Word last)
{
    WindowOpOutcome out;
    out.changed = true;
    for (Word n = first; n <= last; ++n) {
        syncWindowGeometry(ctx.edited, ctx.device, n, true);
        SetBitWord(ctx.winChanged, n, false);
    }
    out.refreshAfterChange = true;
    return out;
}

WindowOpOutcome stageOnFreeLink(WindowOpContext &ctx, std::optional<WindowRequest> req)
{
    WindowOpOutcome out;
    if (!req || linkRefused(ctx))
        return out;
    out.changed = true;
    out.request = std::move(req);
    return out;
}

} // namespace

WindowOpOutcome sendImage(WindowOpContext &ctx, Word n)
{
    if (n >= MaxImageWindows)
        return {};
    if (ctx.demo)
        return saveImagesLocally(ctx, n, n);
    return stageOnFreeLink(ctx, request(ctx, WindowOp::SendImage, n, 0));
}

WindowOpOutcome sendAllImages(WindowOpContext &ctx)
{
    if (ctx.demo) {
        const int images = std::min<int>(ctx.range.Range_WinCount, MaxImageWindows);
        if (images < 1)
            return {};
        return saveImagesLocally(ctx, 0, static_cast<Word>(images - 1));
    }
    return stageOnFreeLink(ctx, request(ctx, WindowOp::SendAll, 0, 0));
}

WindowOpOutcome delayedWindowSend(WindowOpContext &ctx)
{
    if (ctx.demo)
        return {};
    const std::optional<Word> sign = changedWindows(ctx.edited, ctx.device, ctx.range);
    if (!sign)
        return {};
    return stageOnFreeLink(ctx, request(ctx, WindowOp::DelayedSend, *sign, 0));
}
