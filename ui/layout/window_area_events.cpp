/*
 * Turns canvas reports into decisions that the caller applies. areaSelectAction and areaCommand
 * only read their arguments. areaChange writes the edited set and, in demo mode, the device-state
 * set and the change bits held in the WindowOpContext, then returns what to redraw, select and
 * send. runAreaCommand hands a decoded command to the window operations.
 */
#include "ui/layout/window_area_events.h"

#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/layout/popup_rules.h"
#include "ui/layout/window_controls.h"
#include "ui/layout/window_describe.h"

AreaSelectAction areaSelectAction(int windowId, int button)
{
    AreaSelectAction a;
    // Only button 0, the left button, pauses the delayed send. A negative id means the press hit
    // no area, so nothing is selected.
    a.stopTimer = button == 0;
    if (windowId >= 0)
        a.select = static_cast<Word>(windowId);
    return a;
}

AreaChangeOutcome areaChange(WindowOpContext &ctx, const AreaChangeInfo &info, int timerTag)
{
    AreaChangeOutcome out;
    out.timerTag = timerTag;
    // Ids come from the canvas, which has an area only for an image of the set;
    // anything else is not an image of this set and changes nothing.
    if (info.id < 0 || info.id >= ctx.edited.Window_ParaCount() || info.id >= MaxImageWindows)
        return out;
    const Word n = static_cast<Word>(info.id);
    TKSM_para_Window &w = ctx.edited.GetWindow_Paras(n);
    // A closed image must pass spliceLimitRefusal before its area is stored; an empty message
    // means it may open.
    if (!IsWindowEnabled(ctx.range, w.Win_Type)) {
        // A band drawn for a closed image opens it: the splice mode's limit
        // holds here as everywhere. Refused, the band changed nothing.
        out.message = spliceLimitRefusal(ctx.device, ctx.edited, ctx.range, n);
        if (!out.message.isEmpty()) {
            // Even when refused, a send that the press paused resumes, but only when connected and
            // with tag 1.
            out.startTimer = areaUnchangedResumesTimer(ctx.demo, timerTag);
            return out;
        }
    }
    w.Win_X = toWord(info.X);
    w.Win_Y = toWord(info.Y);
    w.Win_W = toWord(info.W);
    w.Win_H = toWord(info.H);
    // Opening the image: protocol 0 sets the whole type to 1, protocols 1 to 3 set bit 11, and
    // higher protocols leave the type as it is.
    if (!IsWindowEnabled(ctx.range, w.Win_Type)) {
        if (ctx.range.KSM_Protocol == 0)
            w.Win_Type = 1;
        else if (ctx.range.KSM_Protocol <= 3)
            SetBitWord(w.Win_Type, 11, true);
    }
    out.stored = true;
    {
        // A default-built set goes in as the second set; the result comes back as the geometry
        // edits for the caller to write.
        const TKSM_para scratch;
        out.geometry = checkWindowParas(ctx.edited, scratch, false, ctx.limits, ctx.range,
                                        ctx.ledMaxW, ctx.ledMaxH);
    }
    // An index at or past the device-state set's count means the device has no record for this
    // image.
    const bool deviceHas = n < ctx.device.Window_ParaCount();
    if (ctx.demo) {
        syncWindowGeometry(ctx.edited, ctx.device, n, true);
        const Word editedType = ctx.edited.GetWindow_Paras(n).Win_Type;
        // For example, edited type 1 against device type 0 copies the type and sets bit n of
        // winChanged; equal types clear bit n.
        if (deviceHas && ctx.device.GetWindow_Paras(n).Win_Type != editedType) {
            ctx.device.GetWindow_Paras(n).Win_Type = editedType;
            SetBitWord(ctx.winChanged, n, true);
        } else if (deviceHas) {
            SetBitWord(ctx.winChanged, n, false);
        } else {
            // Not applied: the device-state set has no such image.
            SetBitWord(ctx.winChanged, n, true);
        }
        out.refreshAfterChange = true;
        return out;
    }
    // When connected, an image that is missing or closed in the device-state set counts as closed.
    const bool deviceOpen = deviceHas && IsWindowEnabled(ctx.range, ctx.device.GetWindow_Paras(n).Win_Type);
    if (deviceOpen) {
        const TKSM_para_Window &d = ctx.device.GetWindow_Paras(n);
        // Same geometry as the device and no send waiting (tag not 1) needs nothing. With tag 1,
        // the paused send is restarted even when nothing changed.
        if (d.Win_X == info.X && d.Win_Y == info.Y && d.Win_W == info.W && d.Win_H == info.H
            && timerTag != 1)
            return out;
    }
    out.startTimer = true;
    out.timerTag = 1;
    // An image already open only needs the send; a newly opened one is also redrawn and made
    // current.
    if (deviceOpen)
        return out;
    out.redraw = {n};
    out.select = n;
    return out;
}

bool areaUnchangedResumesTimer(bool demo, int timerTag)
{
    // Demo mode has no delayed send to resume.
    return !demo && timerTag == 1;
}

AreaCommand areaCommand(int tag, int windowId)
{
    AreaCommand c;
    c.window = static_cast<Word>(windowId); // the window id travels as a 16-bit number
    // as fills kind and value on c and returns it, so each branch below both decides and returns
    // in one line.
    const auto as = [&c](AreaCommand::Kind kind, int value) {
        c.kind = kind;
        c.value = static_cast<Word>(value);
        return c;
    };
    if (tag == TagSelectWindow)
        return as(AreaCommand::SelectWindow, 0);
    // Tag runs map to a 0-based value. For example, TagPatternOff + 3 gives TestPattern with value
    // 3.
    if (tag >= TagPatternOff && tag <= TagPatternOff + 8)
        return as(AreaCommand::TestPattern, tag - TagPatternOff);
    if (tag == TagCloseImage)
        return as(AreaCommand::Close, 0);
    if (tag == TagFullscreen)
        return as(AreaCommand::Fullscreen, 0);
    if (tag == TagNewImage)
        return as(AreaCommand::New, 0);
    // Signal and black share one kind; the value is the offset from TagSignal, 0 for TagSignal
    // itself.
    if (tag == TagSignal || tag == TagBlack)
        return as(AreaCommand::OutputStatus, tag - TagSignal);
    if (tag >= TagRotationNormal && tag <= TagRotationNormal + 3)
        return as(AreaCommand::Rotation, tag - TagRotationNormal);
    if (tag == TagFreezeOff || tag == TagFreezeOn)
        return as(AreaCommand::Freeze, tag - TagFreezeOff);
    if (tag >= TagHotSpareNone && tag <= TagHotSpareNone + 7)
        return as(AreaCommand::HotSpare, tag - TagHotSpareNone);
    if (tag == TagGraphicOff || tag == TagGraphicOn)
        return as(AreaCommand::GraphicStatus, tag - TagGraphicOff);
    if (tag >= TagBackBlue && tag <= TagBackBlue + 2)
        return as(AreaCommand::TextColor, tag - TagBackBlue);
    // Name carries no value. Like TestPattern, it gets an empty outcome from runAreaCommand and is
    // handled by the caller.
    if (tag == TagImageName)
        return as(AreaCommand::Name, 0);
    return c; // tags 0 and 1 stay on the canvas; others are not commands

}

WindowOpOutcome runAreaCommand(WindowOpContext &ctx, const AreaCommand &command)
{
    const Word n = command.window;
    switch (command.kind) {
    // Each kind calls its window operation with the image; GraphicStatus and TextColor act on the
    // whole set and take no image.
    case AreaCommand::SelectWindow: return sendSelectedWindow(ctx, n);
    case AreaCommand::Close: return windowClose(ctx, n);
    case AreaCommand::Fullscreen: return windowFullscreen(ctx, n);
    case AreaCommand::New: return windowNew(ctx);
    case AreaCommand::OutputStatus: return windowOutputStatus(ctx, n, command.value != 0);
    case AreaCommand::Rotation: return windowRotation(ctx, n, command.value);
    case AreaCommand::Freeze: return windowFreezeStatus(ctx, n, command.value != 0);
    case AreaCommand::HotSpare: return windowHotspareSource(ctx, n, command.value);
    case AreaCommand::GraphicStatus: return windowGraphicStatus(ctx, command.value);
    case AreaCommand::TextColor: return windowTextColor(ctx, command.value);
    // Ignore, TestPattern and Name land here and return an empty outcome.
    default: return {};
    }
}
