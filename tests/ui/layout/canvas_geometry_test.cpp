/*
 * Tests the pure geometry of the layout canvas. It covers mapping LED coordinates to canvas pixels
 * at a percent scale, fitting a screen into its host, and keeping areas on the screen at a minimum
 * size. It also covers splitting the screen among outputs with their captions, and sizing handles
 * and their hit test. Finally it covers snapping edges to output edges, resizing and moving by
 * drag, and drawing a rubber band. Each test is a table of cases checked under SCOPED_TRACE.
 */
#include "ui/layout/canvas_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print TRect values in failure messages and SCOPED_TRACE; static keeps it local to
// this file.
static std::ostream &operator<<(std::ostream &os, const TRect &r)
{
    return os << '(' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom << ')';
}

// Prints a fit as scale, size and position, matching the field order left, top, width, height,
// scale of the initializers below.
static std::ostream &operator<<(std::ostream &os, const showrectinfo &s)
{
    return os << s.imgscale << "% " << s.imgwidth << 'x' << s.imgheight << " at (" << s.imgleft << ',' << s.imgtop
              << ')';
}

// lpToDp computes value * scale / 100 and dpToLp computes value * 100 / scale, both rounded half
// away from zero.
TEST(CanvasMapping, RoundsHalvesAwayFromZeroAndNeverDividesByZero)
{
    struct Case {
        int value, scale, toCanvas, toLed;
    };
    // The 65535 case checks that the product does not overflow: 65535 * 149 / 100 = 97647.15 gives
    // 97647, and 6553500 / 149 = 43983.2 gives 43983.
    const Case cases[] = {
        {150, 33, 50, 455},  // 49.5 -> 50; 454.5 -> 455
        {-150, 33, -50, -455},
        {1, 50, 1, 2},       // 0.5 -> 1
        {-1, 50, -1, -2},
        {1, 133, 1, 1},      // 1.33 -> 1; 0.75 -> 1
        {1, 200, 2, 1},      // 0.5 -> 1
        {-1, 200, -2, -1},
        {65535, 149, 97647, 43983},
        {7, 0, 0, 700},      // a scale below 1 counts as 1
        {7, -5, 0, 700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.scale << "%");
        EXPECT_EQ(lpToDp(c.value, c.scale), c.toCanvas);
        EXPECT_EQ(dpToLp(c.value, c.scale), c.toLed);
    }
    // Each corner maps by itself: 1 * 33 / 100 = 0.33 gives 0 and 3 * 33 / 100 = 0.99 gives 1.
    EXPECT_EQ(lpToDpRect(TRect{-150, 1, 150, 3}, 33), (TRect{-50, 0, 50, 1}));
}

// Both sizes must stay below the host. The scale ranges from 5 to 149 and the image is centred
// with truncation: at 32 %, 1920 becomes 614 and (633 - 614) / 2 = 9.5 gives left 9.
TEST(CanvasFit, FindsTheLargestScaleBelowTheHostAndCentres)
{
    struct Case {
        int srcw, srch, conw, conh;
        showrectinfo expected;
    };
    const Case cases[] = {
        // At 33 % the width is 634, reaching 633: 32 % fits.
        {1920, 1080, 633, 386, {9, 20, 614, 346, 32}},
        // Reaching the host already at 6 %.
        {1920, 1080, 115, 500, {9, 223, 96, 54, 5}},
        // The height decides.
        {1000, 1000, 2000, 300, {855, 5, 290, 290, 29}},
        // Never reaching the host.
        {10, 10, 800, 600, {392, 292, 15, 15, 149}},
        // Larger than the host even at 5 %: pinned to the left edge.
        {20000, 100, 500, 500, {0, 247, 1000, 5, 5}},
        // A host without size (not yet laid out).
        {1920, 1080, 0, 0, {0, 0, 96, 54, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcw << 'x' << c.srch << " in " << c.conw << 'x' << c.conh);
        EXPECT_EQ(fitScale(c.srcw, c.srch, c.conw, c.conh), c.expected);
    }
    // At a fixed scale that does not fit, the image is placed at 0, 0 rather than centred.
    EXPECT_EQ(placeAtScale(1920, 1080, 633, 386, 100), (showrectinfo{0, 0, 1920, 1080, 100}));
}

// The area is clipped to the screen, then widened or heightened to the minimum; the first case has
// width 100 < 128, so it spans 1920 - 128 = 1792 to 1920.
TEST(CanvasClip, KeepsAreasOnTheScreenAtTheMinimumSize)
{
    struct Case {
        TRect in, expected;
    };
    // Screen 1920 x 1080, smallest area 128 x 64.
    const Case cases[] = {
        {{0, 0, 100, 200}, {1792, 0, 1920, 200}},          // too narrow: against the right edge
        {{10, 1050, 400, 1100}, {10, 1016, 400, 1080}},    // too low after clipping: against the bottom
        {{1800, 1000, 2000, 1200}, {1792, 1000, 1920, 1080}},
        {{2000, 0, 2100, 100}, {1792, 1016, 1920, 1080}},  // off the screen entirely
        {{-50, -50, 300, 300}, {0, 0, 300, 300}},
        {{100, 100, 500, 400}, {100, 100, 500, 400}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        EXPECT_EQ(clipArea(c.in, 1920, 1080, 128, 64), c.expected);
    }
}

// Mode 0 gives one full rect and 1 a 2 x 2 cross, but only with four outputs. Modes 2 and 3 give
// equal bands, and mode 4 copies the full screen to n outputs. A cross without four outputs and
// any unknown mode return previous unchanged.
TEST(CanvasOutputs, SplitsEachModeAndKeepsWhatHasNoRule)
{
    const OutputRects previous = {TRect{1, 2, 3, 4}, TRect{5, 6, 7, 8}, TRect{9, 10, 11, 12}, TRect{13, 14, 15, 16}};
    const TRect none{};
    struct Case {
        const char *name;
        int w, h, mode, n;
        OutputRects expected;
    };
    // Band sizes truncate and the last used band takes the remainder: 1000 / 3 = 333 gives 0-333,
    // 333-666, 666-1000. Unused outputs get empty rects at the far edge, and n = 0 is handled as
    // 1.
    const Case cases[] = {
        {"single", 1920, 1080, 0, 4, {TRect{0, 0, 1920, 1080}, none, none, none}},
        {"cross, odd size", 1921, 1081, 1, 4,
         {TRect{0, 0, 960, 540}, TRect{960, 0, 1921, 540}, TRect{0, 540, 960, 1081}, TRect{960, 540, 1921, 1081}}},
        {"cross without four outputs", 1920, 1080, 1, 2, previous},
        {"vertical 2", 1920, 1080, 2, 2,
         {TRect{0, 0, 1920, 540}, TRect{0, 540, 1920, 1080}, TRect{0, 1080, 1920, 1080}, TRect{0, 1080, 1920, 1080}}},
        {"vertical 3", 100, 1000, 2, 3,
         {TRect{0, 0, 100, 333}, TRect{0, 333, 100, 666}, TRect{0, 666, 100, 1000}, TRect{0, 1000, 100, 1000}}},
        {"vertical 4", 100, 1000, 2, 4,
         {TRect{0, 0, 100, 250}, TRect{0, 250, 100, 500}, TRect{0, 500, 100, 750}, TRect{0, 750, 100, 1000}}},
        {"vertical 1", 100, 1000, 2, 1,
         {TRect{0, 0, 100, 1000}, TRect{0, 1000, 100, 1000}, TRect{0, 1000, 100, 1000}, TRect{0, 1000, 100, 1000}}},
        {"vertical without outputs counts one", 100, 1000, 2, 0,
         {TRect{0, 0, 100, 1000}, TRect{0, 1000, 100, 1000}, TRect{0, 1000, 100, 1000}, TRect{0, 1000, 100, 1000}}},
        {"horizontal 4", 1030, 500, 3, 4,
         {TRect{0, 0, 257, 500}, TRect{257, 0, 514, 500}, TRect{514, 0, 771, 500}, TRect{771, 0, 1030, 500}}},
        {"horizontal 2", 1030, 500, 3, 2,
         {TRect{0, 0, 515, 500}, TRect{515, 0, 1030, 500}, TRect{1030, 0, 1030, 500}, TRect{1030, 0, 1030, 500}}},
        {"horizontal without outputs counts one", 1030, 500, 3, 0,
         {TRect{0, 0, 1030, 500}, TRect{1030, 0, 1030, 500}, TRect{1030, 0, 1030, 500}, TRect{1030, 0, 1030, 500}}},
        {"copy 2", 800, 600, 4, 2, {TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}, none, none}},
        {"copy 4", 800, 600, 4, 4,
         {TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}}},
        {"unknown mode", 800, 600, 7, 4, previous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutputRects got = equalOutputRects(c.w, c.h, c.mode, c.n, previous);
        // Checking each of the four rects by itself labels a failure with its output name OUT1 to
        // OUT4.
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(got[k], c.expected[k]) << "OUT" << k + 1;
    }
}

// Split modes name each output "OUT" with its number, and the single mode uses plain "OUT". In
// copy mode only output n gets "OUT1-n", or "OUT1" when n is 1; the others and any k above n get
// an empty caption.
TEST(CanvasOutputs, CaptionsByMode)
{
    struct Case {
        int mode, n, k;
        const char *caption;
    };
    const Case cases[] = {
        {0, 1, 1, "OUT"},   {1, 4, 3, "OUT3"}, {2, 2, 2, "OUT2"}, {4, 4, 4, "OUT1-4"},
        {4, 4, 1, ""},      {4, 2, 2, "OUT1-2"}, {4, 1, 1, "OUT1"}, {4, 2, 3, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outputCaption(c.mode, c.n, c.k), QString::fromLatin1(c.caption))
            << c.mode << ' ' << c.n << ' ' << c.k;
}

// The handles are 6 x 6 with exclusive right and bottom edges, inset one pixel from the area's
// exclusive edges: the bottom centre is at x (10 + 110) / 2 = 60 giving 57-63, y 80 - 7 = 73
// giving 73-79.
TEST(CanvasHandles, HitTestFindsTheHandleUnderThePoint)
{
    const TRect area{10, 20, 110, 80};
    const HandleRects rects = handleRects(area);
    EXPECT_EQ(rects[0], (TRect{10, 20, 16, 26}));
    EXPECT_EQ(rects[3], (TRect{57, 73, 63, 79}));
    EXPECT_EQ(rects[5], (TRect{103, 47, 109, 53}));
    struct Case {
        int x, y;
        TSizingBorder border;
    };
    const Case cases[] = {
        {10, 20, sbTopLeft},     {15, 25, sbTopLeft}, {16, 20, sbNone}, {10, 47, sbLeft},
        {12, 75, sbBottomLeft},  {57, 74, sbBottom},  {108, 78, sbBottomRight}, {109, 78, sbNone},
        {103, 47, sbRight},      {105, 22, sbTopRight}, {58, 21, sbTop}, {60, 50, sbNone},
    };
    // Points just past a handle, such as 16,20 and 109,78, and the area's middle give sbNone.
    for (const Case &c : cases)
        EXPECT_EQ(borderAt(rects, c.x, c.y), c.border) << c.x << ',' << c.y;
}

// snapDistance is three canvas pixels in LED pixels, 300 / scale: 3 at 100 %, 12 at 25 %, 2.25 at
// 133 %, where 2 sticks and 3 does not. An edge already on the target (d = 0) reports no snap.
TEST(CanvasSnap, DistanceIsThreeCanvasPixels)
{
    // A left edge moving right that passed the target by d.
    struct Case {
        int scale, d;
        bool sticks;
    };
    const Case cases[] = {
        {100, 3, true}, {100, 4, false}, {50, 6, true},   {50, 7, false},  {25, 12, true},
        {25, 13, false}, {133, 1, true}, {133, 2, true},  {133, 3, false}, {100, 0, false},
    };
    for (const Case &c : cases) {
        int edge = 960 + c.d;
        EXPECT_EQ(snapEdge(edge, {0, 960, 0, 960}, +1, true, snapDistance(c.scale)), c.sticks)
            << c.d << " at " << c.scale << '%';
        // snapEdge writes the target into edge only when it snaps and leaves it as it was
        // otherwise.
        EXPECT_EQ(edge, c.sticks ? 960 : 960 + c.d);
    }
}

// A leading edge snaps once it has passed a target behind it in the direction of motion. A
// trailing edge snaps while the target is ahead of it. Neither snaps with direction 0.
TEST(CanvasSnap, SidesAndDirections)
{
    struct Case {
        const char *name;
        int edge, direction;
        bool leading;
        int result;
    };
    const Case cases[] = {
        {"leading edge passed the target moving left", 958, -1, true, 960},
        {"leading edge short of the target moving right", 958, +1, true, 958},
        {"trailing edge short of the target moving right", 958, +1, false, 960},
        {"trailing edge passed the target moving left", 962, -1, false, 960},
        {"trailing edge passed the target moving right", 962, +1, false, 962},
        {"no movement on the axis", 962, 0, true, 962},
    };
    for (const Case &c : cases) {
        int edge = c.edge;
        snapEdge(edge, {100, 960, 100, 960}, c.direction, c.leading, 3.0);
        EXPECT_EQ(edge, c.result) << c.name;
    }
    // The first output that catches the edge wins.
    int edge = 502;
    // 502 is within 3 of both 500 and 501 and takes the first target.
    EXPECT_TRUE(snapEdge(edge, {500, 501, 0, 0}, +1, true, 3.0));
    EXPECT_EQ(edge, 500);
}

namespace {

// A cross split 1920 x 1080 at 100 %, smallest area 64 x 64.
DragLimits crossAt(int scale)
{
    // Screen size, smallest area, scale and the cross outputs, whose inner edges are at x 960 and
    // y 540.
    return {1920, 1080, 64, 64, scale, equalOutputRects(1920, 1080, 1, 4, {})};
}

} // namespace

// The pointer's move from the anchor is turned into LED pixels at the scale and applied to the
// dragged edges only. The edges are snapped to output edges, kept to the minimum size and clamped
// to the screen. For example, the 25 % case moves by (-11, -16) canvas pixels, i.e. -44 and -64,
// reaching 956 and 536, and both snap within 12 onto 960 and 540.
TEST(CanvasDrag, ResizeSticksToOutputEdgesAndKeepsTheMinimum)
{
    struct Case {
        const char *name;
        TRect area;
        TSizingBorder border;
        TPoint anchor, pointer;
        int scale;
        TRect expected;
    };
    const Case cases[] = {
        {"left edge 2 past OUT2's left", {900, 100, 1500, 500}, sbLeft, {900, 300}, {962, 300}, 100,
         {960, 100, 1500, 500}},
        {"left edge 4 past OUT2's left", {900, 100, 1500, 500}, sbLeft, {900, 300}, {964, 300}, 100,
         {964, 100, 1500, 500}},
        {"resting left edge, 3 to the right", {960, 100, 1500, 500}, sbLeft, {960, 300}, {963, 300}, 100,
         {960, 100, 1500, 500}},
        {"resting left edge, 3 to the left", {960, 100, 1500, 500}, sbLeft, {960, 300}, {957, 300}, 100,
         {960, 100, 1500, 500}},
        {"right edge past the left edge", {100, 100, 300, 300}, sbRight, {300, 200}, {50, 200}, 100,
         {100, 100, 164, 300}},
        {"left edge past the screen", {100, 100, 300, 300}, sbLeft, {100, 200}, {-40, 200}, 100,
         {0, 100, 300, 300}},
        {"bottom edge past the screen", {100, 100, 300, 300}, sbBottom, {200, 300}, {200, 1200}, 100,
         {100, 100, 300, 1080}},
        {"top edge past the bottom", {100, 100, 300, 300}, sbTop, {200, 100}, {200, 400}, 100,
         {100, 236, 300, 300}},
        {"bottom-right corner at 50 %", {100, 100, 300, 300}, sbBottomRight, {150, 150}, {160, 175}, 50,
         {100, 100, 320, 350}},
        {"top-left corner at 25 % onto OUT4", {1000, 600, 1500, 900}, sbTopLeft, {250, 150}, {239, 134}, 25,
         {960, 540, 1500, 900}},
        {"a side handle ignores the other axis", {100, 100, 300, 300}, sbRight, {300, 200}, {310, 260}, 100,
         {100, 100, 310, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DragStep step = dragResize(c.area, c.border, c.pointer, c.anchor, crossAt(c.scale));
        EXPECT_EQ(step.area, c.expected);
        // A resize always takes the pointer as its next anchor.
        EXPECT_EQ(step.anchor, c.pointer);
    }
}

// A move keeps the size and snaps the edges. At a screen edge the area stops and the anchor stays
// at the last position before the edge, so the pointer must come back past it before the area
// moves again.
TEST(CanvasDrag, MoveSticksKeepsTheSizeAndHoldsAtScreenEdges)
{
    const DragLimits limits = crossAt(100);
    // A right edge 2 short of OUT1's right, moving right, is pulled onto it.
    DragStep step = dragMove(TRect{100, 100, 950, 500}, {508, 300}, {500, 300}, limits);
    // The pointer moves 8 to the right, taking Right to 958, 2 short of 960, so the whole area
    // shifts 10.
    EXPECT_EQ(step.area, (TRect{110, 100, 960, 500}));
    // Once on it, any further step leaves it.
    step = dragMove(step.area, {509, 300}, step.anchor, limits);
    EXPECT_EQ(step.area, (TRect{111, 100, 961, 500}));
    step = dragMove(step.area, {505, 300}, step.anchor, limits);
    EXPECT_EQ(step.area, (TRect{107, 100, 957, 500}));

    // Against the left screen edge: Left stays 0, the width stays, and the
    // anchor keeps the last position before the edge.
    step = dragMove(TRect{10, 100, 210, 300}, {480, 300}, {500, 300}, limits);
    EXPECT_EQ(step.area, (TRect{0, 100, 200, 300}));
    EXPECT_EQ(step.anchor, (TPoint{500, 300}));
    step = dragMove(step.area, {490, 300}, step.anchor, limits);
    EXPECT_EQ(step.area, (TRect{0, 100, 200, 300}));
    EXPECT_EQ(step.anchor, (TPoint{500, 300}));
    step = dragMove(step.area, {505, 300}, step.anchor, limits);
    EXPECT_EQ(step.area, (TRect{5, 100, 205, 300}));
    EXPECT_EQ(step.anchor, (TPoint{505, 300}));

    // Against the bottom edge at 50 %: each canvas pixel is two LED pixels.
    step = dragMove(TRect{100, 900, 300, 1060}, {100, 120}, {100, 100}, crossAt(50));
    // 20 canvas pixels are 40 LED pixels, which would take Bottom to 1100; it stops at 1080 and
    // the height of 160 is kept.
    EXPECT_EQ(step.area, (TRect{100, 920, 300, 1080}));
    EXPECT_EQ(step.anchor, (TPoint{100, 100}));
}

TEST(CanvasBand, SizeTestStopLimitsAndLedRectangle)
{
    struct Case {
        TPoint start, stop;
        int scale;
        bool large;
    };
    // The test runs on scaled integers, canvas size * 100 against minimum * scale, strictly
    // greater on both axes; drawing direction does not matter.
    const Case cases[] = {
        {{10, 10}, {110, 110}, 25, true},  // 10000 > 1600 on both axes
        {{10, 10}, {26, 110}, 25, false},  // 1600 is not more than 1600
        {{110, 110}, {10, 10}, 25, true},  // drawn up and left
        {{10, 10}, {110, 26}, 25, false},
        {{0, 0}, {64, 64}, 100, false},
        {{0, 0}, {65, 65}, 100, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bandLargeEnough(c.start, c.stop, 64, 64, c.scale), c.large)
            << c.stop.X << ',' << c.stop.Y << " at " << c.scale;

    // bandRect orders the two corners into left-top and right-bottom.
    EXPECT_EQ(bandRect({110, 10}, {10, 110}), (TRect{10, 10, 110, 110}));
    // Each coordinate becomes value * 100 / scale: 10 gives 40; unlike dpToLp, which rounds, this
    // truncates 1 * 100 / 33 = 3.03 to 3.
    EXPECT_EQ(bandToLed(TRect{10, 10, 110, 110}, 25), (TRect{40, 40, 440, 440}));
    EXPECT_EQ(bandToLed(TRect{1, 1, 2, 2}, 33), (TRect{3, 3, 6, 6})); // truncating
    // The canvas of a 1920-pixel screen at 25 % is 480 pixels wide.
    EXPECT_EQ(clampBandStop(-5, 1920, 25), 0);
    EXPECT_EQ(clampBandStop(479, 1920, 25), 479);
    EXPECT_EQ(clampBandStop(480, 1920, 25), 480);
    // The stop is clamped to 0..480, and 480, one past the last canvas pixel, is allowed.
    EXPECT_EQ(clampBandStop(600, 1920, 25), 480);
}
