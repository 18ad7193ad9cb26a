#pragma once

// Room for captions in every language. A window is designed around its
// English texts, and a translation may be longer: these fits place controls
// from the width their captions have in the language shown. Each fit runs
// when it is set and again after every retranslation of the window
// (retranslateDesignedTexts), always from the geometry designed, so that a
// switch of language gives what a start in that language gives; where the
// design leaves room enough, nothing moves.
//
// A fitted control never gets narrower than it was designed, and never
// reaches over a control beside it: it takes only the room its row leaves
// free, up to CaptionGap before the next control to its right (less, where
// the design left less) or its parent's edge. Where that room is not
// enough, the caption is what runs short, which the window tests show.

#include <vector>

class QPushButton;
class QWidget;

// What a caption keeps free: between a row's caption and the control beside
// it, and inside each edge of a push button around its caption.
inline constexpr int CaptionGap = 6;
inline constexpr int CaptionPadding = 12;

// The controls of a column start at least CaptionGap after the end of the
// widest caption text beside them (a label's text as it is aligned and
// wrapped; any other caption, a button say, by its right edge), or where
// they were designed when that leaves more. Each keeps its designed width
// and moves right as far as its row leaves room; a caption that is a button
// fitted to its own caption grows no further than the controls making way
// for it can move.
void fitColumnToCaptions(const std::vector<QWidget *> &captions, const std::vector<QWidget *> &controls);
inline void fitRowToCaption(QWidget *caption, QWidget *control)
{
    fitColumnToCaptions({caption}, {control});
}

// A push button at least as wide as its own size hint, and wide enough that
// its caption (and menu arrow) lies inside its contents as its style lays
// them out, CaptionPadding clear of either edge; never narrower than
// designed. A button in a layout (designed without a geometry) gets that as
// its minimum width and the layout places it; a placed one grows by its
// right edge into the room its row leaves.
void fitButtonToCaption(QPushButton *button);

// The least width the fits keep for a control: its designed width; 0 for a
// control no fit places.
int fittedLeastWidth(const QWidget *control);
