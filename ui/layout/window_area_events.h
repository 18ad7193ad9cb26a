#pragma once

// The main window's side of the canvas reports: a press (select), the end of
// a drag (change) and a popup command, as decisions on the edited and
// device-state sets and on the delayed window send.

#include "ui/layout/window_operations.h"

#include <optional>

// A press on the canvas: a left press pauses the delayed send (its tag
// stays); a press on an area makes that image current.
struct AreaSelectAction {
    bool stopTimer = false;
    std::optional<Word> select; // Select_CurrentWindow(i, true)
};
AreaSelectAction areaSelectAction(int windowId, int button);

// The geometry the canvas reports for one area.
struct AreaChangeInfo {
    int id = 0;
    int X = 0, Y = 0, W = 0, H = 0;
};

struct AreaChangeOutcome {
    bool stored = false;          // the geometry went into the edited set
    std::optional<CheckWindowsResult> geometry; // write these geometry edits
    bool startTimer = false;      // (re)start the delayed send ...
    int timerTag = 0;             // ... and give its tag this value (unchanged when not started)
    std::vector<Word> redraw;     // Draw_WindowArea(edited set, i)
    std::optional<Word> select;   // Select_CurrentWindow(i, true)
    bool refreshAfterChange = false;
    QString message;              // refused: show it ("Prompt", warning) before the rest
};

// The end of a drag that changed an area (wParam 0). An area drawn anew on a
// closed image opens it, within the splice mode's limit (refused: a message,
// nothing stored, and a send the press paused goes on). Demo mode applies
// the geometry to the device-state set at once and keeps the image's change
// bit only for a changed open state; connected, the delayed send is started
// unless the device already has this geometry and nothing waits. An image
// the device-state set lacks counts as closed there.
AreaChangeOutcome areaChange(WindowOpContext &ctx, const AreaChangeInfo &info, int timerTag);

// The end of a press that changed nothing (wParam 1): a send paused by the
// press goes on. True: start the timer again.
bool areaUnchangedResumesTimer(bool demo, int timerTag);

// A popup command (tag, window id) as the operation to run.
struct AreaCommand {
    enum Kind {
        Ignore, SelectWindow, TestPattern, Close, Fullscreen, New, OutputStatus, Rotation,
        Freeze, HotSpare, GraphicStatus, TextColor, Name
    };
    Kind kind = Ignore;
    Word window = 0; // the image, 0-based
    Word value = 0;  // pattern 0..8, black screen 0/1, rotation 0..3, freeze 0/1,
                     // hot-spare choice 0..7, overlay 0/1, colour 0..2
};
AreaCommand areaCommand(int tag, int windowId);

// Runs a popup command's operation. SelectWindow and the operations of this
// module run here; TestPattern and Name are the window's own (the outcome is
// empty for them: the caller dispatches on areaCommand's kind).
WindowOpOutcome runAreaCommand(WindowOpContext &ctx, const AreaCommand &command);
