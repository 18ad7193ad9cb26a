#pragma once

// What the layout canvas shows of one image: its area (place, colour, mirror
// mode, signal) and its multi-line caption; and demo mode's copy of an
// image's geometry into the device-state set.

#include "model/types.h"

#include <QRect>
#include <QString>

class TKSM_para;
struct tag_KSMRange;

// The caption of image n + 1: number, name, source, timing, hot spare, crop,
// black screen, freeze and, on family 0, the overlaid image 2. source is the
// image's source id; extra its hot-spare field (families 1 to 3) or, on
// family 0 with the overlay on, image 2's source id. Lines are joined with
// CR LF. Empty for an image the set lacks or a family outside 0 to 3. range is
// the capability record the set is described for.
QString DescribeWindow(Word n, Word source, Word extra, const TKSM_para &para,
                       const tag_KSMRange &range);

// What to do with canvas area id for image n + 1 of a set.
struct AreaPlan {
    enum Action { Leave, Remove, Add };
    Action action = Leave;
    Word id = 0;          // the area acted on (image 2's area under a family-0 overlay)
    QRect rect;           // LED pixels: X, Y, W, H
    Word mirror = 0;      // rotation type 0 to 3 (low four bits of the window word)
    QString caption;
    bool signal = true;   // false: the area shows "no signal" colours
    TColor colour = 0;    // 0x00BBGGRR
};

// Remove an image beyond the model or the set, a closed image 2 to 4 (image 1
// is always drawn) and image 2 under a family-0 overlay; add (or update) an
// image of positive size; leave the canvas as it is for a zero size or an
// unknown family.
AreaPlan windowAreaPlan(const TKSM_para &para, Word n, const tag_KSMRange &range);

// Demo mode: the edited geometry of image n + 1 goes into the device-state
// set when both sets have the image. False when nothing was copied.
bool syncWindowGeometry(const TKSM_para &edited, TKSM_para &device, Word n, bool demo);
