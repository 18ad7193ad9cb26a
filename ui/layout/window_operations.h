#pragma once

// The image-window operations of the current device (open, close, new, full
// screen, output status, rotation, freeze, hot spare, graphic overlay and its
// text colour, source, selected image) and the sends of the layout page, as
// decisions on the two parameter sets.
//
// Each function checks its guards, asks the link gate when connected (busy:
// nothing changes), changes the edited set (and in demo mode the device-state
// set as well) and returns what the window must still do, in this order:
// status list, source tool bar, image-2 sources, clear the canvas, redraw the
// areas listed, select the image, show rotation / source / crop section /
// geometry edits, enable rules, stage the request, and last the refresh after
// change. A message, when there is one, is shown instead of all that.

#include "ui/layout/window_limits.h"
#include "ui/layout/window_requests.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TKSM_para;
struct tag_KSMRange;

// What the operations work on: the current device's two sets and the main
// window's state they read or change.
struct WindowOpContext {
    const tag_KSMRange &range;
    TKSM_para &edited; // KSM_FilePara
    TKSM_para &device; // KSM_Para
    bool demo = false;
    Word currentWin = 0;  // m_Current_WinNum
    Word &winChanged;     // m_Win_Changed
    // RequestLinkAccess: true when the link is busy (it has told the user).
    std::function<bool()> linkBusy;
    // The geometry edits' limits and the LED maxima, for the clamp after
    // full screen and canvas changes.
    WindowLimitsTable limits{};
    quint32 ledMaxW = 0;
    quint32 ledMaxH = 0;
};

struct WindowOpOutcome {
    bool changed = false;                 // false: nothing happened; nothing else to do
    std::optional<int> statusIndex;       // image n's status list (0 "Close", 1 "Open"), quietly
    std::optional<bool> sourceBarEnabled; // image n's source tool bar
    bool win2SourceEnable = false;        // Init_Win2SourceEnable(edited set)
    bool clearAreas = false;              // remove every area of the canvas first
    std::vector<Word> redraw;             // Draw_WindowArea(edited set, i), in order
    std::optional<Word> select;           // Select_CurrentWindow(i, true)
    bool showRotation = false;            // Show_WindowRotation(n, edited Win_Type)
    std::optional<Word> showSource;       // Show_WindowSource(n, id)
    bool showCutSource = false;           // Show_CutSource for image n, scratch previous
    std::optional<CheckWindowsResult> geometry; // write the geometry edits these name
    bool windowEnable = false;            // Init_WindowEnable(true)
    bool enableChange = false;            // Init_Enablechange(true, true)
    std::optional<WindowRequest> request; // stage it (connected only)
    bool refreshAfterChange = false;      // Refresh_AfterChange, last
    QString message;                      // show it ("Prompt", warning) and do nothing else
};

WindowOpOutcome windowOpen(WindowOpContext &ctx, Word n);
WindowOpOutcome windowClose(WindowOpContext &ctx, Word n);
// Opens the first image closed on the device; with none, or with the splice
// mode's images all open (spliceLimitRefusal), a message.
WindowOpOutcome windowNew(WindowOpContext &ctx);
WindowOpOutcome windowFullscreen(WindowOpContext &ctx, Word n);
WindowOpOutcome windowOutputStatus(WindowOpContext &ctx, Word n, bool blackScreen);
WindowOpOutcome windowRotation(WindowOpContext &ctx, Word n, Word rotation);
WindowOpOutcome windowFreezeStatus(WindowOpContext &ctx, Word n, bool frozen);
WindowOpOutcome windowHotspareSource(WindowOpContext &ctx, Word n, Word choice);
WindowOpOutcome windowGraphicStatus(WindowOpContext &ctx, Word status);
WindowOpOutcome windowTextColor(WindowOpContext &ctx, Word colour);
WindowOpOutcome windowSource(WindowOpContext &ctx, Word n, Word position);
WindowOpOutcome sendSelectedWindow(WindowOpContext &ctx, Word n);

// An image's "Send" button: demo mode applies its geometry to the device-state
// set; connected it sends the image.
WindowOpOutcome sendImage(WindowOpContext &ctx, Word n);
// The title-bar "Send": connected all images are sent; in demo mode the
// geometry of every image is applied, as the images' own buttons do.
WindowOpOutcome sendAllImages(WindowOpContext &ctx);

// The delayed send when its timer fires (the window has already stopped the
// timer and cleared its tag): the images that differ from the device.
WindowOpOutcome delayedWindowSend(WindowOpContext &ctx);
