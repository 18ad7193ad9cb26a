#pragma once

// The description a host hands the layout canvas (screen size, outputs,
// splice mode, colours, smallest area), how the main window fills it from a
// parameter set, and the record of a changed area that the canvas reports.

#include "model/types.h"
#include "ui/layout/canvas_geometry.h"
#include "ui/common/led_limits.h"

struct tag_KSMRange;
class TKSM_para;

struct tinputinfo {
    // Kept so the record stays whole; the canvas reports through its
    // signals, not to a window handle.
    int parenthandle = 0;
    int basicwidth = 0;  // LED screen, LED pixels
    int basicheight = 0;
    OutputRects inputrect{}; // OUT1 to OUT4, LED pixels
    int inputmode = 0;       // splice mode 0 single, 1 cross, 2 vertical, 3 horizontal, 4 copy
    TColor backcolor = 0;    // the LED screen
    TColor framecolor = 0;   // output frames
    // Non-zero: inputrect holds the outputs the host set (unequal splicing);
    // zero: the canvas lays them out evenly.
    Word manualrect = 0;
    Word outcount = 0;
    int areaminw = 0; // smallest image area, LED pixels
    int areaminh = 0;
    TColor fareaframecolor = 0; // outlines while dragging, handles
    TColor fareafontcolor = 0;  // output captions, coordinates, captions with a signal
    TColor fareafontnosignalcolor = 0;
    // Written by the main window, not used by the canvas.
    int backminw = 0;
    int backminh = 0;
    TColor fareabackcolor = 0;
    bool operator==(const tinputinfo &) const = default;
};

// A dragged or newly drawn area, LED pixels.
struct TAreaChangeInfo {
    int id = 0; // window id, 0 to 3
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    bool operator==(const TAreaChangeInfo &) const = default;
};

// Fills info from a parameter set: the screen size (a size of 0 takes the
// minimum of limits), the outputs the set gives in unequal splicing, the
// splice mode, output count and smallest area of the model range. On
// protocol family 0, and any family above 3, the set itself is put to a
// single equal screen (DeviceMode and Splic_Status 0). Colours are left as
// they are.
void Init_InputInfo(tinputinfo &info, TKSM_para &para, const tag_KSMRange &range, const LedLimits &limits);

// The colours of the current colour theme into info; the canvas takes them at
// its next creation or rebuild.
void SetInputInfoColors(tinputinfo &info);
