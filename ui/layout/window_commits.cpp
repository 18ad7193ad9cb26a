/*
 * Holds the rules for committing one edited image geometry and for choosing the current image.
 * commitWindowGeometry checks the image index and takes the range-following limits. It then fits
 * one axis with commitWindowSize or commitWindowPos, which both clamp a size and position pair
 * into the LED length L. It writes the pair into the edited set and sets the image's change bit
 * only when a stored value differs. selectCurrentWindow turns a requested image into the selector
 * caption and, on a change with refresh, into the crop-switch state for the protocol.
 */
#include "ui/layout/window_commits.h"

#include "model/bits.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// The room for the partner, fitted into the partner edit's limits: above its
// maximum -> maximum, else below its minimum -> minimum.
qint64 fitRoom(qint64 room, const EditLimits &partner)
{
    // Maximum is checked first. For example, with limits 0 to 100, room 150 gives 100 and room -5
    // gives 0.
    if (partner.max < room)
        return partner.max;
    if (partner.min > room)
        return partner.min;
    return room;
}

} // namespace

AxisCommit commitWindowSize(qint64 size, qint64 position, const EditLimits &positionLimits,
                            qint64 L, qint64 sizeMin)
{
    qint64 S = size;
    qint64 P = position;
    // Size is clamped to L, then raised to sizeMin, so sizeMin wins if it exceeds L. For example,
    // L 1920, size 2000 and position 1000 with limits 0 to 4096 give S 1920, room 0, P 0, and the
    // result is {1920, 0}.
    if (S > L)
        S = L;
    if (S < sizeMin)
        S = sizeMin;
    const qint64 R = fitRoom(std::max<qint64>(L - S, 0), positionLimits);
    if (P > R)
        P = R;
    // A position minimum can push P past the room; the size then shrinks to L - P, but not below
    // 0.
    if (S > L - P)
        S = std::max<qint64>(L - P, 0);
    return {S, P};
}

AxisCommit commitWindowPos(qint64 position, qint64 size, const EditLimits &sizeLimits, qint64 L,
                           qint64 sizeMin, qint64 positionMin)
{
    qint64 P = position;
    qint64 S = size;
    // For example, L 1920, sizeMin 64, position 1900 and size 500 with size limits 0 to 4096 give
    // P 1856, room 64 and S 64, so the result is {64, 1856}.
    if (P > L - sizeMin)
        P = L - sizeMin;
    if (P < positionMin)
        P = positionMin;
    const qint64 R = fitRoom(std::max<qint64>(L - P, 0), sizeLimits);
    if (S > R)
        S = R;
    // The same guard as for sizes: a size minimum above the room pulls the position back to L - S,
    // but not below 0.
    if (P > L - S)
        P = std::max<qint64>(L - S, 0);
    return {S, P};
}

GeometryCommitResult commitWindowGeometry(TKSM_para &edited, const tag_KSMRange &range,
                                          const GeometryCommitInput &in, Word &winChanged)
{
    GeometryCommitResult r;
    const int n = in.image;
    // Images at or past Range_WinCount are refused, except image 0, which passes even when the
    // count is 0.
    if (n < 0 || n >= MaxImageWindows || n >= edited.Window_ParaCount()
        || n >= static_cast<int>(range.Range_Window.size()) || (n > 0 && n >= range.Range_WinCount))
        return r;
    r.run = true;
    r.follow = windowRangeFollow(edited, range, in.ledMaxW, in.ledMaxH);
    // When the follow step rewrote the limits for this image, those replace the caller's limits.
    const WindowEditLimits limits = r.follow.rewrite && n < r.follow.images
                                        ? r.follow.limits[n]
                                        : in.limits[n];
    const tag_KSMRangeWindow &rw = range.Range_Window[n];
    const bool horizontal = in.field == GeometryField::W || in.field == GeometryField::X;
    // W and X are fitted against the LED width; H and Y against the height.
    const qint64 L = horizontal ? r.follow.ledMaxW : r.follow.ledMaxH;
    const qint64 sizeMin = horizontal ? rw.Win_W_Min : rw.Win_H_Min;
    AxisCommit axis;
    switch (in.field) {
    case GeometryField::W:
        axis = commitWindowSize(in.value, in.partner, limits.X, L, sizeMin);
        break;
    case GeometryField::H:
        axis = commitWindowSize(in.value, in.partner, limits.Y, L, sizeMin);
        break;
    case GeometryField::X:
        axis = commitWindowPos(in.value, in.partner, limits.W, L, sizeMin, rw.Win_X_Min);
        break;
    case GeometryField::Y:
        axis = commitWindowPos(in.value, in.partner, limits.H, L, sizeMin, rw.Win_Y_Min);
        break;
    }
    const bool sizeEdit = in.field == GeometryField::W || in.field == GeometryField::H;
    // value answers the edited field and partner the other member of the pair, so the caller can
    // write both edits back.
    r.value = sizeEdit ? axis.size : axis.position;
    r.partner = sizeEdit ? axis.position : axis.size;

    TKSM_para_Window &w = edited.GetWindow_Paras(n);
    Word &position = horizontal ? w.Win_X : w.Win_Y;
    Word &size = horizontal ? w.Win_W : w.Win_H;
    const Word newPosition = toWord(axis.position);
    const Word newSize = toWord(axis.size);
    // Only differing values are stored, so a commit that changes nothing leaves winChanged
    // untouched.
    if (position != newPosition) {
        position = newPosition;
        r.stored = true;
    }
    if (size != newSize) {
        size = newSize;
        r.stored = true;
    }
    if (r.stored)
        SetBitWord(winChanged, n, true);
    return r;
}

QString imageSelectorCaption(Word n)
{
    // Shown 1-based: n 0 gives "Image 1".
    return Format(_("Image %d"), {int(n) + 1});
}

CurrentWindowSelection selectCurrentWindow(Word n, Word current, bool refresh,
                                           const TKSM_para &edited, const tag_KSMRange &range,
                                           const PageEnableState &state)
{
    CurrentWindowSelection s;
    // Anything outside 1 to 3 falls back to image 0.
    s.image = (n >= 1 && n <= 3) ? n : 0;
    s.changed = current != s.image;
    s.caption = imageSelectorCaption(s.image);
    if (!s.changed || !refresh)
        return s;
    s.refreshCrop = true;
    // Demo mode needs only normal parameters enabled. When connected, the page must also be
    // enabled and the range's Setup_Enable set.
    s.cutEnable = state.demo ? state.normalParaEnabled
                             : state.enabled && range.Setup_Enable && state.normalParaEnabled;
    // Protocol 0 uses the set-wide Cut_Switch. Protocols 1 to 3 use the image's own switch, or
    // image 0's switch when Range_WinCropEnable is off. Higher protocols leave callCutEnable
    // false.
    if (range.KSM_Protocol == 0) {
        s.callCutEnable = true;
        s.cutSwitch = edited.Cut_Switch;
    } else if (range.KSM_Protocol <= 3) {
        s.callCutEnable = true;
        const int image = range.Range_WinCropEnable ? s.image : 0;
        // A set without that image has no crop switched on.
        s.cutSwitch = image < edited.Window_ParaCount()
                          ? edited.GetWindow_Paras(image).Win_Cut_Switch
                          : Word(0);
    }
    return s;
}
