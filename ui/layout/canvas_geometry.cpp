/*
 * Converts between LED pixels and canvas pixels at a percentage scale, places the LED screen in
 * the canvas, lays out output rectangles and captions, and computes drag steps. A drag step builds
 * one Axis per direction, whose lead and trail refer to the edges of a copy of the area. It moves
 * or resizes that copy by the pointer's travel, snaps its edges to output edges within a
 * scale-dependent distance, then holds it inside the screen and above the minimum size. Products
 * are taken in 64 bits.
 */
#include "ui/layout/canvas_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using Long = std::int64_t;

int usableScale(int scale)
{
    // A scale below 1 is taken as 1, so no division by scale divides by zero.
    return std::max(scale, 1);
}

// numerator / denominator rounded to nearest, halves away from zero;
// denominator > 0.
int roundedDiv(Long numerator, Long denominator)
{
    // Example: 7/2 gives (14+2)/4 = 4, -7/2 gives -4, and 5/3 gives 13/6 = 2.
    const Long magnitude = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -magnitude : magnitude);
}

int direction(int pointer, int anchor)
{
    return pointer > anchor ? 1 : (pointer < anchor ? -1 : 0);
}

std::array<int, 4> edges(const OutputRects &outputs, int TRect::*edge)
{
    return {outputs[0].*edge, outputs[1].*edge, outputs[2].*edge, outputs[3].*edge};
}

// Equal strips stacked along one axis: extent is the height of a vertical
// split or the width of a horizontal one; strip(a, b) builds the rectangle
// between a and b along that axis.
template <typename Strip>
OutputRects stripRects(int extent, int count, Strip strip)
{
    // Example: extent 10 and count 3 give q 3, r 1 and strips [0,3), [3,6), [6,10), so the last
    // strip takes the remainder. Unused outputs get an empty strip at the far end, and a count of
    // 1 or below gives the whole extent.
    const int n = std::max(count, 1);
    const int q = extent / n;
    const int r = extent % n;
    switch (n) {
    case 2:
        return {strip(0, q), strip(q, extent), strip(extent, extent), strip(extent, extent)};
    case 3:
        return {strip(0, q), strip(q, 2 * q), strip(2 * q, extent), strip(extent, extent)};
    case 4:
        return {strip(0, q), strip(q, 2 * q), strip(2 * q, 3 * q), strip(3 * q, extent)};
    default:
        return {strip(0, q + r), strip(q + r, q + r), strip(q + r, q + r), strip(q + r, q + r)};
    }
}

} // namespace

int lpToDp(int value, int scale)
{
    // Scale is a percentage: 1920 at 25 gives 480, and 333 at 10 gives 33.
    return roundedDiv(Long(value) * usableScale(scale), 100);
}

int dpToLp(int value, int scale)
{
    return roundedDiv(Long(value) * 100, usableScale(scale));
}

TRect lpToDpRect(const TRect &rect, int scale)
{
    // Each edge is rounded on its own, so the width may differ by one from the rounded width.
    return {lpToDp(rect.Left, scale), lpToDp(rect.Top, scale), lpToDp(rect.Right, scale),
            lpToDp(rect.Bottom, scale)};
}

showrectinfo placeAtScale(int srcw, int srch, int conw, int conh, int scale)
{
    showrectinfo info;
    info.imgscale = scale;
    info.imgwidth = lpToDp(srcw, scale);
    info.imgheight = lpToDp(srch, scale);
    // Centred, with left and top held at 0 when the image is larger than the container.
    info.imgleft = std::max((conw - info.imgwidth) / 2, 0);
    info.imgtop = std::max((conh - info.imgheight) / 2, 0);
    return info;
}

showrectinfo fitScale(int srcw, int srch, int conw, int conh)
{
    // Tries scales upward and uses the one below the first that reaches the container in either
    // dimension, capped at MaxFitScale. With conw 500, 1920 gives 499 at 26 and 518 at 27, so 26
    // is used if the height fits.
    int n = MinFitScale + 1;
    for (; n <= MaxFitScale + 1; ++n) {
        if (lpToDp(srcw, n) >= conw || lpToDp(srch, n) >= conh)
            break;
    }
    n = std::min(n, MaxFitScale + 1);
    return placeAtScale(srcw, srch, conw, conh, n - 1);
}

TRect clipArea(const TRect &area, int screenW, int screenH, int minW, int minH)
{
    // A clip with no width or height becomes a default TRect. A result narrower than minW (or
    // lower than minH) moves to the right (bottom) edge at that size: with screen width 100 and
    // minW 10, area 95..120 clips to 95..100 and becomes 90..100.
    TRect clipped{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, screenW),
                  std::min(area.Bottom, screenH)};
    if (clipped.width() <= 0 || clipped.height() <= 0)
        clipped = TRect{};
    TRect result = clipped;
    if (clipped.width() < minW) {
        result.Left = screenW - minW;
        result.Right = screenW;
    }
    if (clipped.height() < minH) {
        result.Top = screenH - minH;
        result.Bottom = screenH;
    }
    return result;
}

OutputRects equalOutputRects(int w, int h, int mode, int outCount, const OutputRects &current)
{
    const TRect whole{0, 0, w, h};
    const TRect none{};
    switch (mode) {
    case 0:
        return {whole, none, none, none};
    case 1: {
        // The 2×2 grid needs exactly four outputs; otherwise the layout is kept.
        if (outCount != 4)
            return current;
        const int hw = w / 2;
        const int hh = h / 2;
        return {TRect{0, 0, hw, hh}, TRect{hw, 0, w, hh}, TRect{0, hh, hw, h}, TRect{hw, hh, w, h}};
    }
    // Mode 2 stacks rows along the height and mode 3 places columns along the width. Mode 4 gives
    // every used output the whole screen, and any other mode keeps the current layout.
    case 2:
        return stripRects(h, outCount, [w](int a, int b) { return TRect{0, a, w, b}; });
    case 3:
        return stripRects(w, outCount, [h](int a, int b) { return TRect{a, 0, b, h}; });
    case 4:
        return {whole, outCount >= 2 ? whole : none, outCount >= 3 ? whole : none, outCount >= 4 ? whole : none};
    default:
        return current;
    }
}

QString outputCaption(int mode, int outCount, int k)
{
    switch (mode) {
    case 0:
        return QStringLiteral("OUT");
    case 4:
        // Only the last output gets a caption, "OUT1-4" for four or "OUT1" for one, so the
        // identical whole-screen rectangles show one label between them.
        if (k != outCount)
            return {};
        return k == 1 ? QStringLiteral("OUT1") : QStringLiteral("OUT1-%1").arg(outCount);
    default:
        return QStringLiteral("OUT%1").arg(k);
    }
}

std::array<TPoint, 8> handleCorners(const TRect &rect)
{
    // Handles run TL, L, BL, B, BR, R, TR, T, the order borderAt maps to borders. The right and
    // bottom ones start HandleSize + 1 in, so the square and its outline stay inside the
    // rectangle.
    const int side = HandleSize + 1; // a square and its outline
    const int mx = rect.Left + rect.width() / 2 - HandleSize / 2;
    const int my = rect.Top + rect.height() / 2 - HandleSize / 2;
    const int right = rect.Right - side;
    const int bottom = rect.Bottom - side;
    return {TPoint{rect.Left, rect.Top}, TPoint{rect.Left, my}, TPoint{rect.Left, bottom}, TPoint{mx, bottom},
            TPoint{right, bottom},       TPoint{right, my},     TPoint{right, rect.Top},   TPoint{mx, rect.Top}};
}

HandleRects handleRects(const TRect &rect)
{
    HandleRects rects;
    const auto corners = handleCorners(rect);
    for (size_t i = 0; i < corners.size(); ++i)
        rects[i] = TRect{corners[i].X, corners[i].Y, corners[i].X + HandleSize, corners[i].Y + HandleSize};
    return rects;
}

TSizingBorder borderAt(const HandleRects &handles, int x, int y)
{
    static constexpr std::array<TSizingBorder, 8> ByHandle = {sbTopLeft,     sbLeft,  sbBottomLeft, sbBottom,
                                                              sbBottomRight, sbRight, sbTopRight,   sbTop};
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].contains(x, y))
            return ByHandle[i];
    return sbNone;
}

double snapDistance(int scale)
{
    // In LED pixels: 3 at scale 100 and 12 at 25, so about 3 canvas pixels at every scale.
    return 300.0 / usableScale(scale);
}

bool snapEdge(int &edge, const std::array<int, 4> &targets, int direction, bool leading, double threshold)
{
    if (direction == 0)
        return false;
    // A leading edge moving forward, or a trailing edge moving back, is
    // measured past the target; the others short of it.
    const bool pastTarget = leading == (direction > 0);
    for (int target : targets) {
        const int d = pastTarget ? edge - target : target - edge;
        if (d > 0 && d <= threshold) {
            edge = target;
            return true;
        }
    }
    return false;
}

namespace {

// One axis of a drag step: the area's span [lead, trail) along it, the step
// in LED pixels, the pointer's direction, the output edges the two ends
// stick to, the screen's extent and the smallest size.
struct Axis {
    // References into the caller's copy of the area, so the helpers change it.
    int &lead;
    int &trail;
    int delta;
    int direction;
    std::array<int, 4> leadTargets;
    std::array<int, 4> trailTargets;
    int extent;
    int minSize;
    double threshold;
};

Axis axisX(TRect &a, TPoint pointer, TPoint anchor, const DragLimits &l)
{
    return {a.Left,   a.Right,  dpToLp(pointer.X - anchor.X, l.scale), direction(pointer.X, anchor.X),
            edges(l.outputs, &TRect::Left), edges(l.outputs, &TRect::Right), l.screenW, l.minW,
            snapDistance(l.scale)};
}

Axis axisY(TRect &a, TPoint pointer, TPoint anchor, const DragLimits &l)
{
    return {a.Top,    a.Bottom, dpToLp(pointer.Y - anchor.Y, l.scale), direction(pointer.Y, anchor.Y),
            edges(l.outputs, &TRect::Top), edges(l.outputs, &TRect::Bottom), l.screenH, l.minH,
            snapDistance(l.scale)};
}

// Moves the span keeping its size; false while it is held against an end of
// the screen.
bool moveAlong(const Axis &ax)
{
    // A snapped lead carries the trail with it; otherwise the trail may snap, and the screen clamp
    // comes last. Example: with extent 1920, span 1800..1900 moved by 50 clamps to 1820..1920 and
    // returns false.
    const int size = ax.trail - ax.lead;
    ax.lead += ax.delta;
    ax.trail += ax.delta;
    if (snapEdge(ax.lead, ax.leadTargets, ax.direction, true, ax.threshold))
        ax.trail = ax.lead + size;
    else if (snapEdge(ax.trail, ax.trailTargets, ax.direction, false, ax.threshold))
        ax.lead = ax.trail - size;
    if (ax.lead < 0) {
        ax.lead = 0;
        ax.trail = size;
        return false;
    }
    if (ax.trail > ax.extent) {
        ax.lead = ax.extent - size;
        ax.trail = ax.extent;
        return false;
    }
    return true;
}

void resizeLead(const Axis &ax)
{
    ax.lead += ax.delta;
    snapEdge(ax.lead, ax.leadTargets, ax.direction, true, ax.threshold);
    ax.lead = std::max(ax.lead, 0);
    // The minimum size is applied after the clamp at 0 and wins over it.
    if (ax.trail - ax.lead < ax.minSize)
        ax.lead = ax.trail - ax.minSize;
}

void resizeTrail(const Axis &ax)
{
    ax.trail += ax.delta;
    snapEdge(ax.trail, ax.trailTargets, ax.direction, false, ax.threshold);
    ax.trail = std::min(ax.trail, ax.extent);
    if (ax.trail - ax.lead < ax.minSize)
        ax.trail = ax.lead + ax.minSize;
}

} // namespace

DragStep dragMove(const TRect &area, TPoint pointer, TPoint anchor, const DragLimits &limits)
{
    TRect a = area;
    TPoint next = anchor;
    // The anchor moves only on an axis that moved freely. On a held axis the travel keeps counting
    // from the old anchor, so the area stays at the end until the pointer comes back past it.
    if (moveAlong(axisX(a, pointer, anchor, limits)))
        next.X = pointer.X;
    if (moveAlong(axisY(a, pointer, anchor, limits)))
        next.Y = pointer.Y;
    return {a, next};
}

DragStep dragResize(const TRect &area, TSizingBorder border, TPoint pointer, TPoint anchor, const DragLimits &limits)
{
    TRect a = area;
    // Corners change the horizontal edge first, then the vertical one.
    if (border == sbLeft || border == sbTopLeft || border == sbBottomLeft)
        resizeLead(axisX(a, pointer, anchor, limits));
    if (border == sbRight || border == sbTopRight || border == sbBottomRight)
        resizeTrail(axisX(a, pointer, anchor, limits));
    if (border == sbTop || border == sbTopLeft || border == sbTopRight)
        resizeLead(axisY(a, pointer, anchor, limits));
    if (border == sbBottom || border == sbBottomLeft || border == sbBottomRight)
        resizeTrail(axisY(a, pointer, anchor, limits));
    return {a, pointer};
}

int clampBandStop(int value, int extent, int scale)
{
    // Held between 0 and the scaled extent: 1920 at 25 gives 480, so 500 becomes 480. The test
    // compares exact products, while the limit is truncated.
    const Long limit = Long(extent) * usableScale(scale) / 100;
    if (value < 0)
        return 0;
    if (Long(value) * 100 > Long(extent) * usableScale(scale))
        return static_cast<int>(limit);
    return value;
}

TRect bandRect(TPoint start, TPoint stop)
{
    return {std::min(start.X, stop.X), std::min(start.Y, stop.Y), std::max(start.X, stop.X),
            std::max(start.Y, stop.Y)};
}

TRect bandToLed(const TRect &band, int scale)
{
    const int s = usableScale(scale);
    // Truncates toward zero, unlike lpToDp's rounding: 5 at scale 30 gives 16.
    auto led = [s](int v) { return static_cast<int>(Long(v) * 100 / s); };
    return {led(band.Left), led(band.Top), led(band.Right), led(band.Bottom)};
}

bool bandLargeEnough(TPoint start, TPoint stop, int minW, int minH, int scale)
{
    const Long s = usableScale(scale);
    // Strictly larger than the minimum on both axes, compared as canvas × 100 against LED × scale
    // so nothing is rounded: minW 10 at scale 25 needs more than 2.5, so 3 canvas pixels.
    return Long(std::abs(stop.X - start.X)) * 100 > Long(minW) * s &&
           Long(std::abs(stop.Y - start.Y)) * 100 > Long(minH) * s;
}
