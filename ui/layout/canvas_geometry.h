#pragma once

// Geometry of the layout canvas, as plain values: the mapping between LED
// pixels (the screen's own) and canvas pixels at a whole-percent scale, the
// fit of a screen into its host, the output rectangles of a split screen, the
// handles of a selected area, and the rules of dragging (edges that stick to
// output edges, the minimum area size, the screen's bounds) and of drawing a
// new area. The canvas widget only wires mouse events and painting to these.

#include <QString>

#include <array>

// A rectangle with Right and Bottom exclusive, as the canvas has always held
// its areas and outputs.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int width() const { return Right - Left; }
    constexpr int height() const { return Bottom - Top; }
    constexpr bool contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
    bool operator==(const TRect &) const = default;
};

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint &) const = default;
};

// Where the canvas sits in its host and at which scale (canvas pixels, percent).
struct showrectinfo {
    int imgleft = 0;
    int imgtop = 0;
    int imgwidth = 0;
    int imgheight = 0;
    int imgscale = 0;
    bool operator==(const showrectinfo &) const = default;
};

// What a drag changes: the whole area, or one edge or corner.
enum TSizingBorder {
    sbNone,
    sbLeft,
    sbTopLeft,
    sbTop,
    sbTopRight,
    sbRight,
    sbBottomRight,
    sbBottom,
    sbBottomLeft,
};

// OUT1 to OUT4, LED pixels.
using OutputRects = std::array<TRect, 4>;
// The eight handle squares of a selected area, in drawing and hit-test order.
using HandleRects = std::array<TRect, 8>;

// The side of the square handles and of their hit rectangles, canvas pixels.
inline constexpr int HandleSize = 6;

// The fit never goes below or above these scales.
inline constexpr int MinFitScale = 5;
inline constexpr int MaxFitScale = 149;

// LED pixels to canvas pixels and back, rounded to the nearest whole pixel,
// halves away from zero. A scale below 1 counts as 1, so nothing divides by
// zero.
int lpToDp(int value, int scale);
int dpToLp(int value, int scale);
TRect lpToDpRect(const TRect &rect, int scale);

// The largest scale (5 to 149 %) at which a srcw x srch screen stays below the
// conw x conh host in both directions, and the centred place of the canvas.
showrectinfo fitScale(int srcw, int srch, int conw, int conh);

// The canvas of a srcw x srch screen at scale percent, centred in the host
// (pinned to the top or left edge when larger than the host).
showrectinfo placeAtScale(int srcw, int srch, int conw, int conh, int scale);

// An area clipped to the screen; an area narrower or lower than the minimum
// after clipping is put against the right or bottom edge at the minimum size.
TRect clipArea(const TRect &area, int screenW, int screenH, int minW, int minH);

// The output rectangles of an equal split of a w x h screen in splice mode
// mode (0 single, 1 cross, 2 vertical, 3 horizontal, 4 copy) with outCount
// outputs. Modes and counts without a rule keep the rectangles of current.
// A strip split with no outputs counts as one output.
OutputRects equalOutputRects(int w, int h, int mode, int outCount, const OutputRects &current);

// The caption of output k (1 to 4) in a splice mode: "OUT" on a single screen,
// "OUT1" or "OUT1-n" once on the last copied output, "OUTk" otherwise; empty
// where no caption belongs.
QString outputCaption(int mode, int outCount, int k);

// Top-left corners of the eight handle squares of a rectangle, and their hit
// rectangles (HandleSize on each side), in the order top left, left middle,
// bottom left, bottom middle, bottom right, right middle, top right, top middle.
std::array<TPoint, 8> handleCorners(const TRect &rect);
HandleRects handleRects(const TRect &rect);

// The part of an area a press at (x, y) drags, by the handles it hits.
TSizingBorder borderAt(const HandleRects &handles, int x, int y);

// How near, in LED pixels, an edge must come to an output edge to stick to
// it: three canvas pixels at the scale.
double snapDistance(int scale);

// Sticks an edge to the first of the targets (OUT1 to OUT4) it has come
// within threshold of while the pointer moved in direction (+1 right or down,
// -1 left or up, 0 not at all). A leading edge (left, top) that has just
// passed a target is put back on it; a trailing edge (right, bottom) that
// comes short of one is pulled onto it. Returns whether the edge stuck.
bool snapEdge(int &edge, const std::array<int, 4> &targets, int direction, bool leading, double threshold);

// What a drag of an area is bounded by.
struct DragLimits {
    int screenW = 0;
    int screenH = 0;
    int minW = 0;
    int minH = 0;
    int scale = 100;
    OutputRects outputs{};
};

// The area after one pointer step, and the pointer position the next step is
// measured from.
struct DragStep {
    TRect area;
    TPoint anchor;
    bool operator==(const DragStep &) const = default;
};

// One step of moving area (size kept) with the pointer at pointer, measured
// from anchor. While the area is held against a screen edge the anchor stays
// where it was on that axis, so the area leaves the edge only once the
// pointer is back beyond that point.
DragStep dragMove(const TRect &area, TPoint pointer, TPoint anchor, const DragLimits &limits);

// One step of resizing area by the edge or corner border; the anchor always
// follows the pointer.
DragStep dragResize(const TRect &area, TSizingBorder border, TPoint pointer, TPoint anchor, const DragLimits &limits);

// A pointer coordinate of a new-area band, limited to the canvas of a screen
// extent LED pixels long at scale.
int clampBandStop(int value, int extent, int scale);

// The band spanned by two corners, smaller coordinates first.
TRect bandRect(TPoint start, TPoint stop);

// The band in LED pixels: each coordinate x 100 div scale (truncating).
TRect bandToLed(const TRect &band, int scale);

// Whether a band is larger than the minimum area on both axes (strictly).
bool bandLargeEnough(TPoint start, TPoint stop, int minW, int minH, int scale);
