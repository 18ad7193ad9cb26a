#include "ui/layout/window_operations.h"

#include "jobs/job_common.h"
#include "model/bits.h"
#include "model/format_text.h"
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

// Open or close in the edited set: the window word, image n's status list
// (0 "Close", 1 "Open") and its redraw.
void editOpenState(WindowOpContext &ctx, WindowOpOutcome &out, Word n, bool open)
{
    TKSM_para_Window &w = editedWindow(ctx, n);
    w.Win_Type = openStateWord(ctx.range, w.Win_Type, open);
    out.statusIndex = open ? 1 : 0;
    out.redraw = {n};
}

std::optional<WindowRequest> request(const WindowOpContext &ctx, WindowOp op, Word n, Word value)
{
    return windowWriteRequest(op, n, value, ctx.edited, ctx.range);
}

// What an operation sends and where its run departs from the common one.
struct WindowOpRun {
    // None: the change makes its own request (and stages it when connected).
    std::optional<WindowOp> op;
    Word n = 0;
    Word value = 0;
    // Connected, an operation the family has no request for changes nothing.
    bool needsRequest = false;
    // Demo mode's last step; an operation that takes the device-state set as
    // the edited set re-enables the controls itself instead.
    bool refreshAfterChange = true;
};

using WindowOpStep = std::function<void(WindowOpOutcome &)>;

// The common run of an operation once its own guards have passed, in this
// order: the request, from the edited set as it stands before the change; the
// stop without a request (connected, where the operation needs one); the link
// gate (connected; busy: nothing changes); then edit changes the edited set and
// names what the window shows; in demo mode mirror carries the change into the
// device-state set and the window refreshes after change, connected the
// request is staged.
WindowOpOutcome applyWindowOp(WindowOpContext &ctx, const WindowOpRun &run, const WindowOpStep &edit,
                              const WindowOpStep &mirror)
{
    WindowOpOutcome out;
    std::optional<WindowRequest> req;
    if (run.op)
        req = request(ctx, *run.op, run.n, run.value);
    if (run.needsRequest && !ctx.demo && !req)
        return out;
    if (linkRefused(ctx))
        return out;
    out.changed = true;
    edit(out);
    if (ctx.demo) {
        mirror(out);
        out.refreshAfterChange = run.refreshAfterChange;
    } else if (run.op) {
        out.request = std::move(req);
    }
    return out;
}

} // namespace

WindowOpOutcome windowOpen(WindowOpContext &ctx, Word n)
{
    if (!openCloseAllowed(ctx, n, true))
        return {};
    return applyWindowOp(
        ctx, {.op = WindowOp::Open, .n = n},
        [&](WindowOpOutcome &out) {
            editOpenState(ctx, out, n, true);
            out.select = n;
        },
        [&](WindowOpOutcome &out) {
            out.sourceBarEnabled = true;
            out.win2SourceEnable = n == 1;
            copyTypeToDevice(ctx, n);
            out.windowEnable = true;
        });
}

WindowOpOutcome windowClose(WindowOpContext &ctx, Word n)
{
    if (!openCloseAllowed(ctx, n, false))
        return {};
    bool wasSelected = false;
    bool wasCurrent = false;
    return applyWindowOp(
        ctx, {.op = WindowOp::Close, .n = n},
        [&](WindowOpOutcome &out) {
            editOpenState(ctx, out, n, false);
            // A closed image cannot stay the selected one: image 1 takes its place.
            wasSelected = ctx.edited.Select_Window == n;
            if (wasSelected)
                ctx.edited.Select_Window = 0;
            wasCurrent = ctx.currentWin == n;
            if (wasCurrent)
                out.select = ctx.edited.Select_Window;
        },
        [&](WindowOpOutcome &out) {
            if (wasSelected)
                ctx.device.Select_Window = 0;
            copyTypeToDevice(ctx, n);
            if (wasSelected || wasCurrent)
                out.redraw.push_back(ctx.edited.Select_Window);
            out.sourceBarEnabled = false;
            out.windowEnable = true;
            SetBitWord(ctx.winChanged, n, false);
        });
}

WindowOpOutcome windowNew(WindowOpContext &ctx)
{
    Word index = 0;
    WindowOpOutcome out;
    if (FindDisabledWindow(ctx.range, ctx.device, index)) {
        out.message = spliceLimitRefusal(ctx.device, ctx.edited, ctx.range, index);
        return out.message.isEmpty() ? windowOpen(ctx, index) : out;
    }
    out.message =
        Format(_("Exceeding the maximum number of images supported by the current %s!"), {_("video processor")});
    return out;
}

WindowOpOutcome windowFullscreen(WindowOpContext &ctx, Word n)
{
    if (!validImage(ctx, n))
        return {};
    const TKSM_para_Window &current = editedWindow(ctx, n);
    if (current.Win_X == 0 && current.Win_Y == 0 && current.Win_W == ctx.edited.LED_W
        && current.Win_H == ctx.edited.LED_H)
        return {};
    if (!ctx.demo && ctx.range.KSM_Protocol > 3)
        return {};
    // The request carries the full-screen geometry as set, before the clamp:
    // the change makes it between the two, not the run before the change.
    return applyWindowOp(
        ctx, {},
        [&](WindowOpOutcome &out) {
            TKSM_para_Window &w = editedWindow(ctx, n);
            w.Win_X = 0;
            w.Win_Y = 0;
            w.Win_W = ctx.edited.LED_W;
            w.Win_H = ctx.edited.LED_H;
            if (!ctx.demo)
                out.request = request(ctx, WindowOp::Fullscreen, n, 0);
            out.geometry = checkEdited(ctx);
            out.redraw = {n};
        },
        [&](WindowOpOutcome &) {
            syncWindowGeometry(ctx.edited, ctx.device, n, true);
            SetBitWord(ctx.winChanged, n, false);
        });
}

WindowOpOutcome windowOutputStatus(WindowOpContext &ctx, Word n, bool blackScreen)
{
    if (!validImage(ctx, n) || !family123(ctx.range))
        return {};
    return applyWindowOp(
        ctx, {.op = WindowOp::OutputStatus, .n = n, .value = blackScreen},
        [&](WindowOpOutcome &out) {
            SetBitWord(editedWindow(ctx, n).Win_Type, 8, blackScreen);
            out.redraw = {n};
        },
        [&](WindowOpOutcome &) { copyTypeToDevice(ctx, n); });
}

WindowOpOutcome windowRotation(WindowOpContext &ctx, Word n, Word rotation)
{
    // The rotation bits exist on families 1 to 3 only; elsewhere the window
    // word is the open state and must not change, in demo mode neither.
    if (!validImage(ctx, n) || !family123(ctx.range))
        return {};
    return applyWindowOp(
        ctx, {.op = WindowOp::Rotation, .n = n, .value = rotation},
        [&](WindowOpOutcome &out) {
            Word &type = editedWindow(ctx, n).Win_Type;
            type = static_cast<Word>((type & 0xFFF0) | (rotation & 0x000F));
            out.showRotation = true;
            out.redraw = {n};
        },
        [&](WindowOpOutcome &) { copyTypeToDevice(ctx, n); });
}

WindowOpOutcome windowFreezeStatus(WindowOpContext &ctx, Word n, bool frozen)
{
    if (!validImage(ctx, n))
        return {};
    return applyWindowOp(
        ctx, {.op = WindowOp::Freeze, .n = n, .value = frozen, .needsRequest = true},
        [&](WindowOpOutcome &out) {
            SetBitWord(ctx.edited.Static_Frame, n, frozen);
            out.redraw = {n};
        },
        [&](WindowOpOutcome &) { ctx.device.Static_Frame = ctx.edited.Static_Frame; });
}

WindowOpOutcome windowHotspareSource(WindowOpContext &ctx, Word n, Word choice)
{
    if (ctx.range.KSM_Protocol == 0) {
        // Family 0 keeps the one hot-spare setting in image 1.
        n = 0;
        if (ctx.edited.Window_ParaCount() < 1)
            return {};
    } else if (!family123(ctx.range) || !validImage(ctx, n)) {
        return {};
    }
    const std::optional<Word> stored = hotSpareStoredValue(n, choice, ctx.range);
    if (!stored)
        return {};
    return applyWindowOp(
        ctx, {.op = WindowOp::HotSpare, .n = n, .value = choice},
        [&](WindowOpOutcome &out) {
            editedWindow(ctx, n).Win_HotSpare = *stored;
            if (ctx.range.KSM_Protocol != 0)
                out.redraw = {n};
        },
        [&](WindowOpOutcome &) {
            if (deviceHas(ctx, n))
                ctx.device.GetWindow_Paras(n).Win_HotSpare = *stored;
        });
}

WindowOpOutcome windowGraphicStatus(WindowOpContext &ctx, Word status)
{
    return applyWindowOp(
        ctx, {.op = WindowOp::GraphicStatus, .value = status, .needsRequest = true},
        [&](WindowOpOutcome &out) {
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
        },
        [&](WindowOpOutcome &out) {
            out.windowEnable = true;
            copyTypeToDevice(ctx, 1);
            ctx.device.Graphic_Switch = ctx.edited.Graphic_Switch;
        });
}

WindowOpOutcome windowTextColor(WindowOpContext &ctx, Word colour)
{
    return applyWindowOp(
        ctx, {.op = WindowOp::TextColor, .value = colour, .needsRequest = true},
        [&](WindowOpOutcome &) { ctx.edited.Graphic_BackColor = colour; },
        [&](WindowOpOutcome &out) {
            out.redraw = {0};
            ctx.device.Graphic_BackColor = colour;
        });
}

WindowOpOutcome windowSource(WindowOpContext &ctx, Word n, Word position)
{
    if (!validImage(ctx, n))
        return {};
    const std::optional<MaskedSource> source = imageSource(n, position, ctx.range);
    if (!source || editedWindow(ctx, n).Win_Source == source->id)
        return {};
    return applyWindowOp(
        ctx,
        {.op = WindowOp::Source, .n = n, .value = position, .needsRequest = true,
         .refreshAfterChange = false},
        [&](WindowOpOutcome &out) {
            editedWindow(ctx, n).Win_Source = source->id;
            out.redraw = {n};
            out.showSource = source->id;
            out.showCutSource = true;
        },
        [&](WindowOpOutcome &out) {
            if (deviceHas(ctx, n))
                ctx.device.GetWindow_Paras(n).Win_Source = source->id;
            // The device-state set is the truth in demo mode: other unsent edits go.
            ctx.edited.Assign(ctx.device);
            out.enableChange = true;
        });
}

WindowOpOutcome sendSelectedWindow(WindowOpContext &ctx, Word n)
{
    if (!family123(ctx.range) || !validImage(ctx, n) || !deviceHas(ctx, n))
        return {};
    if (n >= 1 && !IsWindowEnabled(ctx.range, ctx.device.GetWindow_Paras(n).Win_Type))
        return {};
    return applyWindowOp(
        ctx, {.op = WindowOp::SelectWindow, .n = n},
        [&](WindowOpOutcome &out) {
            const Word old = ctx.edited.Select_Window;
            ctx.edited.Select_Window = n;
            out.redraw = {old, n};
            out.select = n;
        },
        [&](WindowOpOutcome &) { ctx.device.Select_Window = n; });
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
