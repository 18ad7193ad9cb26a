#pragma once

// Limits of the image-window geometry edits of the layout page and the clamp
// that brings a parameter set's windows inside them.
//
// All arithmetic is signed 64-bit: the window fields are 16-bit, the LED
// maxima 32-bit, and differences such as "LED width - minimum width" must
// never wrap into huge maxima. The widgets keep the limits in their spin
// edits; these functions get them as numbers and give numbers back.

#include "model/types.h"

#include <QtGlobal>

#include <array>

class TKSM_para;
struct tag_KSMRange;
struct tag_KSMRangeWindow;

inline constexpr int MaxImageWindows = 4;

// Whole-number limits of one spin edit.
struct EditLimits {
    qint64 min = 0;
    qint64 max = 0;
    bool operator==(const EditLimits &) const = default;
};

// The four edits of one image.
struct WindowEditLimits {
    EditLimits W, H, X, Y;
    bool operator==(const WindowEditLimits &) const = default;
};

using WindowLimitsTable = std::array<WindowEditLimits, MaxImageWindows>;

// One image's geometry, as the edits hold it (possibly out of range).
struct WindowGeometry {
    qint64 W = 0, H = 0, X = 0, Y = 0;
    bool operator==(const WindowGeometry &) const = default;
};

// A value clamped into 0..65535 for a 16-bit field.
Word toWord(qint64 value);

// The limits that follow a limiting width and height: minima from the image's
// capability entry, maxima limW and limH, and for X and Y the room left for a
// window of minimum size (never below 0).
WindowEditLimits windowEditLimits(const tag_KSMRangeWindow &rangeWindow, qint64 limW, qint64 limH);

// The limits a model gives before any LED size is known: its own maxima.
WindowEditLimits modelWindowLimits(const tag_KSMRangeWindow &rangeWindow);

// How many images have edits to follow the model: image 1, then images 2 to 4
// while the model has them, never past the capability entries.
int windowLimitImages(const tag_KSMRange &range);

// The edit limits to follow the LED size of a shown or edited set (protocol
// families 1 to 3). rewrite is false when neither LED size is taken (family 0,
// same size, size outside the model's range): the edits keep their limits.
struct WindowRangeFollow {
    bool rewrite = false;
    quint32 ledMaxW = 0; // the new m_LED_W_Max / m_LED_H_Max (unchanged when not taken)
    quint32 ledMaxH = 0;
    int images = 0;      // limits[0 .. images-1] are to be written
    WindowLimitsTable limits{};
};
WindowRangeFollow windowRangeFollow(const TKSM_para &para, const tag_KSMRange &range,
                                    quint32 ledMaxW, quint32 ledMaxH);

// The edit limits that follow the output size, and the crop maxima from the
// input timing of image 1.
struct WindowOutRange {
    int images = 0;
    WindowLimitsTable limits{};
    quint32 cutWMax = 0; // m_Cut_W_Max, m_Cut_H_Max: also the crop W and H edits' maxima
    quint32 cutHMax = 0;
    qint64 cropXMax = 0; // the crop X and Y edits' maxima (at least 0)
    qint64 cropYMax = 0;
};
WindowOutRange windowOutRange(const TKSM_para &para, const tag_KSMRange &range, quint32 outW,
                              quint32 outH);

// One image brought inside its edit limits and the LED maxima: X and Y
// clamped, W and H cut to the LED edge (at least 0) and then clamped, once and
// in that order. valid is false when anything was corrected.
struct CheckedWindow {
    WindowGeometry geometry;
    bool valid = true;
};
CheckedWindow checkWindow(const WindowGeometry &geometry, const WindowEditLimits &limits,
                          qint64 ledMaxW, qint64 ledMaxH);

// Which edits of an image are to be written after a set was checked.
struct WindowEditWrites {
    bool X = false, Y = false, W = false, H = false;
    bool any() const { return X || Y || W || H; }
    bool operator==(const WindowEditWrites &) const = default;
};

struct CheckWindowsResult {
    bool valid = true;    // nothing had to be corrected
    bool changed = false; // an edit was written while comparing (the caller ORs it in)
    int images = 0;       // images processed: 0 .. images-1
    std::array<WindowEditWrites, MaxImageWindows> writes{};
};

// Clamps the geometry of every image of para in place: image 1, then images
// 2 to 4 while the model and the set have them (the first missing one ends
// the walk). With compare false, or when previous lacks the image, all four
// edits of an image are to be written; otherwise only those that differ from
// previous, and each sets changed. limits are the edits' current limits.
CheckWindowsResult checkWindowParas(TKSM_para &para, const TKSM_para &previous, bool compare,
                                    const WindowLimitsTable &limits, const tag_KSMRange &range,
                                    quint32 ledMaxW, quint32 ledMaxH);
