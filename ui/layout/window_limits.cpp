/*
 * Computes the limits of the image geometry and crop edits, and clamps a set's window geometry to
 * them. windowRangeFollow and windowOutRange fill a per-image limit table from the model's windows
 * and an LED or output size; checkWindow clamps one window to a table entry and the LED edges, and
 * checkWindowParas applies it to each image of a set, writes the results back and reports which
 * edits must be rewritten. checkWindowParas reads the table entry of each image it visits.
 */
#include "ui/layout/window_limits.h"

#include "model/ksm_para.h"
#include "model/model_range.h"

#include <algorithm>

Word toWord(qint64 value)
{
    // Clamps into 0 to 0xFFFF before narrowing, so -5 stores 0 and 70000 stores 65535 instead of
    // wrapping.
    return static_cast<Word>(std::clamp<qint64>(value, 0, 0xFFFF));
}

// Example: limW 1920 with Win_W_Min 64 allows W from 64 to 1920 and X up to 1856.
WindowEditLimits windowEditLimits(const tag_KSMRangeWindow &rangeWindow, qint64 limW, qint64 limH)
{
    WindowEditLimits l;
    l.W = {rangeWindow.Win_W_Min, limW};
    l.H = {rangeWindow.Win_H_Min, limH};
    // Room at the right and bottom edge for a window of minimum size; an LED
    // size below that minimum leaves no room rather than a wrapped maximum.
    l.X = {rangeWindow.Win_X_Min, std::max<qint64>(limW - rangeWindow.Win_W_Min, 0)};
    l.Y = {rangeWindow.Win_Y_Min, std::max<qint64>(limH - rangeWindow.Win_H_Min, 0)};
    return l;
}

WindowEditLimits modelWindowLimits(const tag_KSMRangeWindow &rangeWindow)
{
    WindowEditLimits l;
    // Plain model ranges, not bounded by any LED size.
    l.W = {rangeWindow.Win_W_Min, rangeWindow.Win_W_Max};
    l.H = {rangeWindow.Win_H_Min, rangeWindow.Win_H_Max};
    l.X = {rangeWindow.Win_X_Min, rangeWindow.Win_X_Max};
    l.Y = {rangeWindow.Win_Y_Min, rangeWindow.Win_Y_Max};
    return l;
}

int windowLimitImages(const tag_KSMRange &range)
{
    // At least one and at most MaxImageWindows images, then no more than the model's window array
    // holds; example: Range_WinCount 0 with a four-entry array gives 1.
    const int images = std::clamp<int>(range.Range_WinCount, 1, MaxImageWindows);
    return std::min<int>(images, static_cast<int>(range.Range_Window.size()));
}

namespace {

bool protocolHasLedWindows(const tag_KSMRange &range)
{
    return range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3;
}

void fillLimits(const tag_KSMRange &range, qint64 limW, qint64 limH, int &images,
                WindowLimitsTable &limits)
{
    images = windowLimitImages(range);
    // Only the first images entries are written; the rest of the table keeps what it held.
    for (int k = 0; k < images; ++k)
        limits[k] = windowEditLimits(range.Range_Window[k], limW, limH);
}

// Step 2 of the clamp: below the minimum -> minimum, else above the maximum ->
// maximum.
qint64 clampEdit(qint64 value, const EditLimits &limits, bool &valid)
{
    // valid is only ever cleared here, so a caller's flag gathers every clamp of a window.
    if (value < limits.min) {
        valid = false;
        return limits.min;
    }
    if (value > limits.max) {
        valid = false;
        return limits.max;
    }
    return value;
}

} // namespace

WindowRangeFollow windowRangeFollow(const TKSM_para &para, const tag_KSMRange &range,
                                    quint32 ledMaxW, quint32 ledMaxH)
{
    WindowRangeFollow f;
    f.ledMaxW = ledMaxW;
    f.ledMaxH = ledMaxH;
    // Only families 1 to 3 follow the set's LED size; others get the passed maxima back without
    // rewrite being set.
    if (!protocolHasLedWindows(range))
        return f;
    bool taken = false;
    // A set's LED size is taken only when it differs from the current maximum and lies in the
    // model's LED range. Example: maximum 1920 and LED_W 3840 within range give 3840 and a rewrite
    // of the limits.
    if (para.LED_W != ledMaxW && para.LED_W >= range.Range_LED_W_Min
        && para.LED_W <= range.Range_LED_W_Max) {
        f.ledMaxW = para.LED_W;
        taken = true;
    }
    if (para.LED_H != ledMaxH && para.LED_H >= range.Range_LED_H_Min
        && para.LED_H <= range.Range_LED_H_Max) {
        f.ledMaxH = para.LED_H;
        taken = true;
    }
    // When neither size was taken, the table is left unfilled and the edit limits stay as they
    // are.
    if (!taken)
        return f;
    f.rewrite = true;
    fillLimits(range, f.ledMaxW, f.ledMaxH, f.images, f.limits);
    return f;
}

WindowOutRange windowOutRange(const TKSM_para &para, const tag_KSMRange &range, quint32 outW,
                              quint32 outH)
{
    WindowOutRange o;
    fillLimits(range, outW, outH, o.images, o.limits);
    o.cutWMax = range.Range_Cut_W_Max;
    o.cutHMax = range.Range_Cut_H_Max;
    // Crop maxima follow image 1's input resolution when both sides are known and each side lies
    // in the model's crop range; otherwise the model's maximum stays.
    if (para.Window_ParaCount() > 0) {
        const TKSM_para_Window &w = para.GetWindow_Paras(0);
        if (w.Win_Source_W > 0 && w.Win_Source_H > 0) {
            if (w.Win_Source_W >= range.Range_Cut_W_Min && w.Win_Source_W <= range.Range_Cut_W_Max)
                o.cutWMax = w.Win_Source_W;
            if (w.Win_Source_H >= range.Range_Cut_H_Min && w.Win_Source_H <= range.Range_Cut_H_Max)
                o.cutHMax = w.Win_Source_H;
        }
    }
    // The crop start leaves room for the minimum crop; example: cutWMax 1920 with Range_Cut_W_Min
    // 16 gives 1904, never below 0.
    o.cropXMax = std::max<qint64>(qint64(o.cutWMax) - range.Range_Cut_W_Min, 0);
    o.cropYMax = std::max<qint64>(qint64(o.cutHMax) - range.Range_Cut_H_Min, 0);
    return o;
}

CheckedWindow checkWindow(const WindowGeometry &geometry, const WindowEditLimits &limits,
                          qint64 ledMaxW, qint64 ledMaxH)
{
    CheckedWindow c{geometry, true};
    WindowGeometry &g = c.geometry;
    // Starts are clamped first, so width and height are then fitted to the room the clamped start
    // leaves.
    g.X = clampEdit(g.X, limits.X, c.valid);
    g.Y = clampEdit(g.Y, limits.Y, c.valid);
    // A start already beyond the LED edge (its maximum may still be the
    // model's) leaves no width; the clamp below then raises it to its minimum.
    if (g.X + g.W > ledMaxW) {
        // Example: LED width 1920, X 1800 and W 300 give W 120 and mark the window invalid.
        g.W = std::max<qint64>(ledMaxW - g.X, 0);
        c.valid = false;
    }
    g.W = clampEdit(g.W, limits.W, c.valid);
    if (g.Y + g.H > ledMaxH) {
        g.H = std::max<qint64>(ledMaxH - g.Y, 0);
        c.valid = false;
    }
    g.H = clampEdit(g.H, limits.H, c.valid);
    return c;
}

CheckWindowsResult checkWindowParas(TKSM_para &para, const TKSM_para &previous, bool compare,
                                    const WindowLimitsTable &limits, const tag_KSMRange &range,
                                    quint32 ledMaxW, quint32 ledMaxH)
{
    CheckWindowsResult r;
    for (int k = 0; k < MaxImageWindows; ++k) {
        // Image 1 is always checked when the set has it; later images stop at the model's count,
        // and the loop ends at the first window the set lacks.
        if (k >= para.Window_ParaCount() || (k > 0 && k >= range.Range_WinCount))
            break;
        TKSM_para_Window &w = para.GetWindow_Paras(k);
        const CheckedWindow c = checkWindow({w.Win_W, w.Win_H, w.Win_X, w.Win_Y}, limits[k],
                                            ledMaxW, ledMaxH);
        r.valid = r.valid && c.valid;
        // The fitted values go back into the set through toWord.
        w.Win_X = toWord(c.geometry.X);
        w.Win_Y = toWord(c.geometry.Y);
        w.Win_W = toWord(c.geometry.W);
        w.Win_H = toWord(c.geometry.H);
        WindowEditWrites &out = r.writes[k];
        // Without compare, or with no previous window, every edit is rewritten and changed is left
        // alone; with compare, only fields that differ from the previous set are rewritten.
        if (!compare || k >= previous.Window_ParaCount()) {
            out = {true, true, true, true};
        } else {
            const TKSM_para_Window &p = previous.GetWindow_Paras(k);
            out = {w.Win_X != p.Win_X, w.Win_Y != p.Win_Y, w.Win_W != p.Win_W, w.Win_H != p.Win_H};
            r.changed = r.changed || out.any();
        }
        // images ends as the number of windows checked.
        r.images = k + 1;
    }
    return r;
}
