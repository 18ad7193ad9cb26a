#pragma once

// Rules of the crop page: the crop area of a source and the limits of the
// four edits, the width, height and start commits that keep the rectangle
// inside the area, storing a crop, the crop status word and its parameter
// number, the crop block request, and what the page shows for an image.
//
// Sizes are signed 64-bit here: a catalogue maximum below its minimum or a
// start beyond the area gives a negative room that is then limited, never a
// wrapped one. Values stored into a parameter set are kept in 0..65535.

#include "ui/common/cut_page_state.h"
#include "ui/common/param_writes.h"

#include <array>
#include <optional>
#include <vector>

class TKSM_para;

// A source size outside the model's crop bounds (a source without a signal
// measures 0 x 0) gives the largest crop area.
CropArea cropArea(std::int64_t srcW, std::int64_t srcH, const tag_KSMRange &range);

// Limits of RzSpinEditEx_Cut_Crop_W, _H, _X, _Y for an area: maxima from the
// area (the starts leave room for the smallest crop, never below 0), minima
// as configured from the model.
struct CropEditLimits {
    std::int64_t wMin = 0, wMax = 0, hMin = 0, hMax = 0;
    std::int64_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool operator==(const CropEditLimits &) const = default;
};
CropEditLimits cropEditMax(CropArea area, const tag_KSMRange &range);

// The four edits.
struct CropRect {
    std::int64_t w = 0, h = 0, x = 0, y = 0;
    bool operator==(const CropRect &) const = default;
};

// Check_CropW, Check_CropH, Check_CropX, Check_CropY without the store: the
// edited value and the other value of its direction after the commit.
CropRect commitCropW(CropRect edits, CropArea area, const tag_KSMRange &range);
CropRect commitCropH(CropRect edits, CropArea area, const tag_KSMRange &range);
CropRect commitCropX(CropRect edits, CropArea area, const tag_KSMRange &range);
CropRect commitCropY(CropRect edits, CropArea area, const tag_KSMRange &range);

// The image whose lists hold the crop data: the image itself with per-image
// crop, image 1 (index 0) otherwise.
int cropImageIndex(int image, const tag_KSMRange &range);

// Save_CutParas: family 0 stores the changed fields of the set's crop and sets
// cutChanged to 1 when one changed; families 1 to 3 write the crop entry of
// the source in the crop image of `image` (an absent entry changes nothing),
// rewrite the set's Cut_ fields and set bit source of cutChanged when the
// entry changed (ids above 15 set none); other families change nothing.
void saveCutParas(TKSM_para &para, Word family, int image, Word source, const CropRect &edits, Word &cutChanged,
                  const tag_KSMRange &range);

enum class CropEdit : Byte { W, H, X, Y };

// A whole commit: the arithmetic of the edit, then Save_CutParas into the
// edited set. The handler writes the returned edits back.
CropRect checkCrop(CropEdit edit, const CropRect &edits, const CutPageState &state, int currentImage,
                   Word family, TKSM_para &edited, Word &cutChanged, const tag_KSMRange &range);

// The crop status word: word with bit source set (open) or cleared, the
// other sources' bits kept.
Word cropStatusWord(Word word, Word source, bool open);
// The crop status number: 23 on family 0; the crop-switch column of the
// window numbers for images 0 to 3 on families 1 and 2 (47, 48, 53, 54) and
// 3 (127, 132, 133, 138); none otherwise.
std::optional<Byte> cropStatusNumber(Word family, int image);
// The crop block's special sign: image x 256 + the source's low byte.
Word cropBlockSign(int image, Word source);

// The translated display name of a source id; "Unknown" when the model has
// no name for it.
QString cropSourceName(Word source, const tag_KSMRange &range);
// The same name as the model gives it, before translation.
QString cropSourceOriginalName(Word source, const tag_KSMRange &range);
// The crop page's image field: "Image %d" for image + 1, translated.
QString cropImageText(int image);

// cbb_Cut_StatusChange. After Demo the handler runs
// Init_CutEnable(DemoMode, enableWord), redraws the images of `redraw` on the
// canvas and refreshes; after Send it redraws them and stages the request.
struct CropStatusWrite : WriteOutcome {
    std::vector<int> redraw;
    Word enableWord = 0;
};
CropStatusWrite cropStatusWrite(int item, const QString &itemText, const CutPageState &state, int currentImage,
                                const PageTarget &target, const tag_KSMRange &range, const LinkGate &linkBusy);

// Init_CutEnable(bEnable, status word).
struct CutEnables {
    bool sourceControls = false; // crop source edit, crop image edit, source list
    bool statusList = false;
    bool cropEdits = false;      // the four edits and Send
    bool operator==(const CutEnables &) const = default;
};
CutEnables cutControlsEnabled(bool enable, const CutPageState &state, Word family, Word statusWord);

// When a model is loaded: the crop enabled, the largest area, and on family 3
// without per-image crop the crop source of the source list's item (not
// found: the crop disabled, the source kept).
void cutStateForModel(CutPageState &state, int sourceListItem, const tag_KSMRange &range);

// cbb_Cut_Window_SourceChange (family 3 without per-image crop). Not found:
// the crop is disabled and nothing else changes. Found: the handler shows the
// status item, sets the limits and the edits, then runs
// Init_CutEnable(m_Enabled, statusWord).
struct CutSourceListChange {
    bool found = false;
    Word statusWord = 0;
    int statusItem = 0;
    CropEditLimits limits;
    std::optional<CropRect> edits;
};
CutSourceListChange cutSourceListChange(int item, int currentImage, const TKSM_para &device,
                                        const TKSM_para &edited, CutPageState &state, const tag_KSMRange &range);

// Show_CutSource(para, prevPara, status, EDID source, crop source, compare,
// image): what to put into the crop page's controls (and the EDID follow-up);
// unset members leave their control alone. The outputs go into state, and
// para's Cut_ fields take the four edits (families 1 to 3, crop enabled).
struct CutSourceView {
    std::optional<QString> windowText; // edt_Cut_Window
    std::optional<QString> sourceText; // edt_Cut_Source
    std::optional<int> sourceListItem; // cbb_Cut_Window_Source
    std::optional<int> statusItem;     // cbb_Cut_Status
    std::optional<CropEditLimits> limits;
    std::array<std::optional<Word>, 4> edits; // W, H, X, Y
    std::optional<int> edidListItem;          // cbb_EDID_Source
    std::array<std::optional<Word>, 3> edidEdits; // W, H, rate
};
CutSourceView showCutSource(TKSM_para &para, const TKSM_para *prevPara, bool compare, int image,
                            const CropRect &currentEdits, int cutListCount, int edidListCount, CutPageState &state,
                            const tag_KSMRange &range);

// rzbtbtn_Cut_Crop_ParasSetupClick. Demo: the device copy takes the edits,
// the pending flag of the crop is cleared, action Demo (the handler
// refreshes). Otherwise: family 0 the parameter-block request (sign 256),
// families 1 to 3 the crop request with cropBlockSign(current image, crop
// source); families 1 and 2 first set the edited set's Select_Window.
WriteOutcome cropBlockSend(int currentImage, const CutPageState &state, const CropRect &edits,
                           const PageTarget &target, Word &cutChanged, const tag_KSMRange &range,
                           const LinkGate &linkBusy);
