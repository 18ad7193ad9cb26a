#pragma once

// Room for captions in every language. A window is designed around its
// English texts, and a translation may be longer: these fits place controls
// from the width their captions have in the language shown. Each fit runs
// when it is set and again after every retranslation of the window
// (retranslateDesignedTexts), always from the geometry designed, so that a
// switch of language gives what a start in that language gives; where the
// design leaves room enough, nothing moves.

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
// they were designed when that leaves more; each keeps its right edge.
void fitColumnToCaptions(const std::vector<QWidget *> &captions, const std::vector<QWidget *> &controls);
inline void fitRowToCaption(QWidget *caption, QWidget *control)
{
    fitColumnToCaptions({caption}, {control});
}

// A push button at least as wide as its caption with CaptionPadding on
// either side (and its menu arrow), or as designed when that is wider: a
// button in a layout gets that as its minimum width, a placed one grows by
// its right edge.
void fitButtonToCaption(QPushButton *button);
