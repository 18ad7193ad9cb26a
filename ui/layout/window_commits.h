#pragma once

// Taking a typed width, height, horizontal or vertical start of an image into
// the edited parameter set, and making one image the current image of the
// layout and source pages.

#include "ui/layout/window_limits.h"

#include <QString>

#include <optional>

// One axis of a commit: the size and the position of the image on it.
struct AxisCommit {
    qint64 size = 0;
    qint64 position = 0;
    bool operator==(const AxisCommit &) const = default;
};

// A typed size with its partner position. The size is cut to the limit L and
// raised to its minimum; the position is then kept inside the room the size
// leaves (within the position edit's limits), and the size cut to what the
// position leaves. Rooms are signed and never below 0.
AxisCommit commitWindowSize(qint64 size, qint64 position, const EditLimits &positionLimits,
                            qint64 L, qint64 sizeMin);

// A typed position with its partner size: the position is kept where a window
// of minimum size still fits and at least its minimum; the size then fits the
// room the position leaves (within the size edit's limits).
AxisCommit commitWindowPos(qint64 position, qint64 size, const EditLimits &sizeLimits, qint64 L,
                           qint64 sizeMin, qint64 positionMin);

enum class GeometryField { W, H, X, Y };

// What a geometry edit's handler read from the page.
struct GeometryCommitInput {
    int image = 0;           // 0 .. 3
    GeometryField field = GeometryField::W;
    qint64 value = 0;        // the edit left or confirmed with Enter
    qint64 partner = 0;      // the other edit of the axis (X for W, W for X, ...)
    WindowLimitsTable limits{}; // the geometry edits' current limits
    quint32 ledMaxW = 0;     // m_LED_W_Max, m_LED_H_Max
    quint32 ledMaxH = 0;
};

struct GeometryCommitResult {
    bool run = false;          // false: the model or the set lacks the image; nothing to do
    WindowRangeFollow follow;  // written first: LED maxima and, with rewrite, the edit limits
    qint64 value = 0;          // written back quietly into the edit and its partner
    qint64 partner = 0;
    bool stored = false;       // the edited window changed: redraw its area
};

// The whole commit of one geometry edit: the edit limits follow the LED size
// of the edited set, the value and its partner are fitted and stored
// (position first) when they differ, and the image's bit of winChanged is set
// when something was stored.
GeometryCommitResult commitWindowGeometry(TKSM_para &edited, const tag_KSMRange &range,
                                          const GeometryCommitInput &in, Word &winChanged);

// What the shell passes of its enable state.
struct PageEnableState {
    bool demo = false;
    bool enabled = false;           // m_Enabled
    bool normalParaEnabled = false; // m_NormalParaEnabled
};

struct CurrentWindowSelection {
    Word image = 0;           // the new m_Current_WinNum; its tabs are shown
    bool changed = false;     // bring its area to the front
    QString caption;          // the image drop-down button's caption
    bool refreshCrop = false; // show the crop section for the image (scratch previous, no compare)
    bool callCutEnable = false; // then Init_CutEnable(cutEnable, cutSwitch)
    bool cutEnable = false;
    Word cutSwitch = 0;
};

// The image selector's caption for image n + 1 ("Image %d", translated).
QString imageSelectorCaption(Word n);

// Makes image n + 1 current (n outside 1..3 is image 1). The crop section is
// refreshed only when the image changed and refresh is set.
CurrentWindowSelection selectCurrentWindow(Word n, Word current, bool refresh,
                                           const TKSM_para &edited, const tag_KSMRange &range,
                                           const PageEnableState &state);
