#pragma once

// What the model's input sources and a parameter set's custom names put on
// the main window: the source buttons of the four images, the hot-spare,
// EDID-source and crop-source lists, the VGA and CV flags of the model, the
// hints of the user-mode and source buttons, and which image areas a redraw
// draws again. Plain rules, no widgets.
//
// The catalogue is outside input: the source arrays may be shorter than
// Source_ArrayCount says, Range_Window shorter than Range_WinCount. Only the
// positions every source array covers are used, and only images with an
// entry.

#include "model/types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TKSM_para;
struct tag_KSMRange;

inline constexpr int SourceButtonsPerImage = 7;
inline constexpr int UserModeButtons = 16;

// Source_ArrayCount, or fewer when a source array is shorter.
int usableSourceCount(const tag_KSMRange &range);

// The names (as the catalogue gives them) of the positions whose bit is set
// in mask, in ascending order.
QStringList sourceNamesInMask(const tag_KSMRange &range, Word mask);

// A source button: caption (the position's name, untranslated), picture
// (the image number of its source kind) and tag (its position).
struct SourceButtonLook {
    QString caption;
    Word image = 0;
    int tag = 0;
    bool operator==(const SourceButtonLook &) const = default;
};

// Init_SourceList. Without images the buttons keep their pictures and tags
// and the model's flags stay; the captions and the lists are the same.
struct SourceListPlan {
    bool changes = false; // false: the model has no source, nothing changes
    // Buttons 1 .. n of every image (n at most 7); the rest keep their look.
    std::vector<SourceButtonLook> buttons;
    // With images: Enable_VGASource and Enable_CVSource of the model.
    std::optional<bool> vgaSource;
    std::optional<bool> cvSource;
    // Translated items of image n's hot-spare list ("None" first), for the
    // images whose list is rebuilt; the others keep theirs.
    std::array<std::optional<QStringList>, 4> hotSpare{};
    // Translated items of the EDID-source and crop-source lists, when they
    // are rebuilt.
    std::optional<QStringList> edidSources;
    std::optional<QStringList> cropSources;
};
SourceListPlan sourceListPlan(const tag_KSMRange &range, bool withImages);

// Show_CustomNames: the hints of the sixteen user-mode buttons and of the
// seven source positions (the same for every image). Empty: no hint.
struct CustomNameHints {
    std::array<QString, UserModeButtons> userModes;
    std::array<QString, SourceButtonsPerImage> sources;
};
CustomNameHints customNameHints(const TKSM_para &para, const tag_KSMRange &range);

// The image areas a redraw draws again, by window index: window 1 when the
// set has one, and window n (2 to 4) while the set has n windows and window
// n of the edited set is on (none when there is no edited set or it lacks
// the window).
std::vector<Word> redrawnWindows(const TKSM_para &para, const TKSM_para *edited,
                                 const tag_KSMRange &range);
