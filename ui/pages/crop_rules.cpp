/*
 * Holds the rules behind the crop page: fitting a committed edit into the source area, storing the
 * rectangle in the edited set, building the status and block-send requests, the enable flags and
 * what Show_CutSource must show for an image. Family 0 keeps one crop in the set's scalar
 * Cut_W/H/X/Y fields and Cut_Switch. Families 1 to 3 keep one entry per source through
 * GetCropEntry/SetCropEntry and a status word per image with one bit per source, and the scalar
 * fields mirror the rectangle shown. CutPageState carries the selected source, the area and the
 * enable flags between calls: showCutSource, cutSourceListChange and cutStateForModel set them,
 * and the commits, the status write and the block send read them. A family above 3 gets nothing
 * stored or sent.
 */
#include "ui/pages/crop_rules.h"

#include "jobs/write_job_support.h"
#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/param_number_tables.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// The name of a source the model does not name.
constexpr const char *UnknownSource = N_("Unknown");

// One direction of the rectangle: width with its horizontal start, or height
// with its vertical start.
struct Axis {
    std::int64_t size = 0;
    std::int64_t start = 0;
};

// The highest start: room for the smallest crop, never below 0 (a catalogue
// maximum below its minimum would otherwise give a negative or, unsigned, a
// huge limit).
std::int64_t startMaxOf(std::int64_t area, std::int64_t sizeMin)
{
    // Example: area 3840 with smallest width 120 gives 3720; area 100 with smallest width 120
    // gives 0, not -20.
    return std::max<std::int64_t>(0, area - sizeMin);
}

Axis finished(Axis v)
{
    // Both values are clamped to 0 or more; the caller keeps any upper bound.
    v.size = std::max<std::int64_t>(0, v.size);
    v.start = std::max<std::int64_t>(0, v.start);
    return v;
}

// The last step of both commits, on the start as stored (never below 0): a
// size past the area's edge gives way. Only a smallest crop wider than the
// area, or a start below 0, still needs it after the rules before.
Axis fittedInside(Axis v, std::int64_t area)
{
    v = finished(v);
    // Example: area 1920, start 1800, size 200 gives 1920 - 1800 = 120 < 200, so the size becomes
    // 120.
    if (area - v.start < v.size)
        v.size = area - v.start;
    return finished(v);
}

// The size commit: the size inside the area, then the start moved back so
// that size + start fits.
Axis commitSize(Axis v, std::int64_t area, std::int64_t sizeMin, std::int64_t startMin)
{
    // Example with area 3840, smallest 120, start minimum 0: size 4000 and start 500 give size
    // 3840, room 0, start 0; size 1000 and start 3000 give room 2840, so the start moves back to
    // 2840.
    if (v.size > area)
        v.size = area;
    if (v.size < sizeMin)
        v.size = sizeMin;
    std::int64_t room = area - v.size;
    // With a start minimum above the room, the start may stay up to that minimum. Example: area
    // 3840, size 3840, start minimum 8, start 20 gives start 8, and fittedInside then cuts the
    // size to 3832.
    if (room < startMin)
        room = startMin;
    // The start never passes the highest start the edit's limits allow, even when the size left
    // more room.
    room = std::min(room, startMaxOf(area, sizeMin));
    if (v.start > room)
        v.start = room;
    return fittedInside(v, area);
}

// The start commit: the start inside its range, then the size cut so that
// size + start fits.
Axis commitStart(Axis v, std::int64_t area, std::int64_t sizeMin, std::int64_t startMin)
{
    // Example with area 3840, smallest width 120: start 3800 drops to 3720, the room is 120, and a
    // size of 1000 is cut to 120.
    v.start = std::min(v.start, startMaxOf(area, sizeMin));
    if (v.start < startMin)
        v.start = startMin;
    std::int64_t room = area - v.start;
    // Room below the smallest size is raised to it, so this step never cuts the size under the
    // minimum. The check below then moves the start back when that size overflows the area.
    if (room < sizeMin)
        room = sizeMin;
    if (v.size > room)
        v.size = room;
    if (area - v.size < v.start)
        v.start = area - v.size;
    // A smallest crop wider than the area has just moved the start below 0;
    // at 0 the size must give way, as in the size commit.
    return fittedInside(v, area);
}

// Width pairs with the horizontal start and height with the vertical start, as the commit
// functions build their Axis.
CropRect withWidth(CropRect r, Axis a)
{
    r.w = a.size;
    r.x = a.start;
    return r;
}

CropRect withHeight(CropRect r, Axis a)
{
    r.h = a.size;
    r.y = a.start;
    return r;
}

bool hasWindow(const TKSM_para &para, int index)
{
    // True only for an index inside the set's image list; a negative index never counts.
    return index >= 0 && index < para.Window_ParaCount();
}

std::optional<std::size_t> sourcePosition(Word source, const tag_KSMRange &range)
{
    // The first match wins, so a source listed twice always takes its first position.
    const auto it = std::find(range.Source_Array.begin(), range.Source_Array.end(), source);
    if (it == range.Source_Array.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - range.Source_Array.begin());
}

QString nameAtPosition(std::size_t position, const tag_KSMRange &range)
{
    // A position past the name list gives the translated "Unknown" instead of an out-of-range
    // read.
    if (position < range.Source_NameArray.size())
        return _(range.Source_NameArray[position]);
    return _(UnknownSource);
}

// Sets the entries of `values` that differ from `previous` (all of them when
// there is no previous entry) into `out`.
template <std::size_t N>
void setChanged(std::array<std::optional<Word>, N> &out, const std::array<Word, N> &values,
                const std::optional<std::array<Word, N>> &previous)
{
    // Entries left unset stay empty, so the page keeps what the edit shows. Example: previous
    // {1920, 1080, 0, 0} and values {1920, 1080, 10, 0} set only entry 2, to 10.
    for (std::size_t i = 0; i < N; ++i)
        if (!previous || (*previous)[i] != values[i])
            out[i] = values[i];
}

std::optional<std::array<Word, 4>> cropEntry(const tag_KSMRange &range, const TKSM_para &para, int image, Word source)
{
    Word w = 0, h = 0, x = 0, y = 0;
    // The entry's four values come back in edit order (w, h, x, y); a failed lookup gives none.
    if (!GetCropEntry(range, para, image, source, w, h, x, y))
        return std::nullopt;
    return std::array<Word, 4>{w, h, x, y};
}

std::optional<std::array<Word, 3>> edidEntry(const TKSM_para &para, Word source)
{
    Word w = 0, h = 0, rate = 0;
    if (!GetEdidEntry(para, source, w, h, rate))
        return std::nullopt;
    return std::array<Word, 3>{w, h, rate};
}

// Family 0: the crop of image 1, from the scalar fields.
void showCutSourceP0(TKSM_para &para, int image, CutSourceView &view, CutPageState &state,
                     const tag_KSMRange &range)
{
    // In family 0 only image 1 (index 0) carries the crop; any other image, or a set without
    // images, turns the crop off.
    if (image == 0 && hasWindow(para, 0)) {
        const TKSM_para_Window &window = para.GetWindow_Paras(0);
        state.selectSource = window.Win_Source;
        state.area = {window.Win_Source_W, window.Win_Source_H};
        Word rank = 0, position = 0;
        // The crop needs the image's source to be in the model's crop-source mask; its name comes
        // from its position in the model's source list.
        if (SourceIndexInMask(range, state.selectSource, range.Range_Cut_Source, rank, position)) {
            state.cutSourceStr = nameAtPosition(position, range);
            state.cutEnable = true;
        } else {
            state.cutSourceStr.clear();
            state.cutEnable = false;
        }
    } else {
        state.cutSourceStr.clear();
        state.cutEnable = false;
    }
    if (!state.cutEnable)
        return;
    // Only the value 1 counts as open; any other stored value shows item 0.
    state.cutStatus = para.Cut_Switch == 1;
    view.statusItem = state.cutStatus ? 1 : 0;
    // The measured source size becomes the area, or the catalogue maximum when it lies outside the
    // catalogue range.
    state.area = cropArea(state.area.w, state.area.h, range);
    view.limits = cropEditMax(state.area, range);
    // All four edits are set from the scalar fields, with no comparison against an earlier set.
    view.edits = {para.Cut_W, para.Cut_H, para.Cut_X, para.Cut_Y};
}

// Families 1 to 3, step 2: which source the page crops and whether it may.
void chooseCropSource(const TKSM_para_Window &window, int image, int cutListCount, CutSourceView &view,
                      CutPageState &state, const tag_KSMRange &range)
{
    // Family 3 without per-image crop takes its source from the page's list;
    // with per-image crop it follows the image as families 1 and 2 do, so
    // that the page never edits the crop of another source.
    const bool fromList = range.KSM_Protocol == 3 && !range.Range_WinCropEnable;
    const Word source = window.Win_Source;
    Word rank = 0, position = 0;
    if (SourceIndexInMask(range, source, range.Range_Cut_Source, rank, position)) {
        state.selectSource = source;
        state.cutSourceStr = nameAtPosition(position, range);
        view.sourceText = state.cutSourceStr;
        if (fromList) {
            // A rank past the list's item count selects nothing and leaves cutEnable as it was.
            if (rank < cutListCount) {
                view.sourceListItem = rank;
                state.cutEnable = true;
            }
        } else {
            // Image 1 may always crop; other images only when IsWindowEnabled accepts their window
            // type.
            state.cutEnable = image == 0 || IsWindowEnabled(range, window.Win_Type);
        }
        return;
    }
    // Family 3 without per-image crop keeps the list's choice when the image shows a source
    // outside the crop mask.
    if (fromList)
        return;
    // The crop is turned off, but the source text still names the image's source, or "Unknown", so
    // the page says which source cannot be cropped.
    state.cutEnable = false;
    state.cutSourceStr.clear();
    state.selectSource = source;
    const std::optional<std::size_t> at = sourcePosition(source, range);
    view.sourceText = at ? nameAtPosition(*at, range) : _(UnknownSource);
}

} // namespace

CropArea cropArea(std::int64_t srcW, std::int64_t srcH, const tag_KSMRange &range)
{
    CropArea a{srcW, srcH};
    // A size outside the catalogue range, such as 0 for a missing signal, falls back to the
    // catalogue maximum.
    if (a.w < range.Range_Cut_W_Min || a.w > range.Range_Cut_W_Max)
        a.w = range.Range_Cut_W_Max;
    if (a.h < range.Range_Cut_H_Min || a.h > range.Range_Cut_H_Max)
        a.h = range.Range_Cut_H_Max;
    return a;
}

CropEditLimits cropEditMax(CropArea area, const tag_KSMRange &range)
{
    // The minima come from the catalogue and the maxima from the area. Example: area 1920 by 1080
    // with smallest crop 120 by 68 gives a highest start of 1800 and 1012.
    CropEditLimits l;
    l.wMin = range.Range_Cut_W_Min;
    l.hMin = range.Range_Cut_H_Min;
    l.xMin = range.Range_Cut_X_Min;
    l.yMin = range.Range_Cut_Y_Min;
    l.wMax = area.w;
    l.hMax = area.h;
    l.xMax = startMaxOf(area.w, range.Range_Cut_W_Min);
    l.yMax = startMaxOf(area.h, range.Range_Cut_H_Min);
    return l;
}

CropRect commitCropW(CropRect edits, CropArea area, const tag_KSMRange &range)
{
    // The width and height commits keep the size the user typed and move the start; the X and Y
    // commits below keep the start and cut the size.
    return withWidth(edits, commitSize({edits.w, edits.x}, area.w, range.Range_Cut_W_Min, range.Range_Cut_X_Min));
}

CropRect commitCropH(CropRect edits, CropArea area, const tag_KSMRange &range)
{
    return withHeight(edits, commitSize({edits.h, edits.y}, area.h, range.Range_Cut_H_Min, range.Range_Cut_Y_Min));
}

CropRect commitCropX(CropRect edits, CropArea area, const tag_KSMRange &range)
{
    return withWidth(edits, commitStart({edits.w, edits.x}, area.w, range.Range_Cut_W_Min, range.Range_Cut_X_Min));
}

CropRect commitCropY(CropRect edits, CropArea area, const tag_KSMRange &range)
{
    return withHeight(edits,
                      commitStart({edits.h, edits.y}, area.h, range.Range_Cut_H_Min, range.Range_Cut_Y_Min));
}

int cropImageIndex(int image, const tag_KSMRange &range)
{
    // Without per-image crop, every image shares image 1's status word and crop entries.
    return range.Range_WinCropEnable ? image : 0;
}

void saveCutParas(TKSM_para &para, Word family, int image, Word source, const CropRect &edits, Word &cutChanged,
                  const tag_KSMRange &range)
{
    // The int64 edit values are turned into Words by saturatedWord before anything is compared or
    // stored.
    const Word w = saturatedWord(edits.w), h = saturatedWord(edits.h);
    const Word x = saturatedWord(edits.x), y = saturatedWord(edits.y);
    // Family 0 compares each scalar field and sets cutChanged to 1 when any of them differs;
    // storing the same rectangle again leaves the flag as it was.
    if (family == 0) {
        bool changed = false;
        for (auto [field, value] : {std::pair{&para.Cut_W, w}, std::pair{&para.Cut_H, h},
                                    std::pair{&para.Cut_X, x}, std::pair{&para.Cut_Y, y}}) {
            if (*field != value) {
                *field = value;
                changed = true;
            }
        }
        if (changed)
            cutChanged = 1;
        return;
    }
    if (family > 3)
        return;
    bool changed = false;
    // When SetCropEntry fails, nothing is stored, not even the scalar mirror, and cutChanged is
    // left as it was.
    if (!SetCropEntry(range, para, image, source, w, h, x, y, changed))
        return;
    para.Cut_W = w;
    para.Cut_H = h;
    para.Cut_X = x;
    para.Cut_Y = y;
    // Families 1 to 3 flag the changed source by its bit in cutChanged, so other sources' flags
    // stay.
    if (changed)
        SetBitWord(cutChanged, source, true);
}

CropRect checkCrop(CropEdit edit, const CropRect &edits, const CutPageState &state, int currentImage,
                   Word family, TKSM_para &edited, Word &cutChanged, const tag_KSMRange &range)
{
    // The chosen commit fits the rectangle into state.area with the catalogue minima, then the
    // result is stored for the selected source and returned for the edits to show.
    CropRect r = edits;
    switch (edit) {
    case CropEdit::W: r = commitCropW(edits, state.area, range); break;
    case CropEdit::H: r = commitCropH(edits, state.area, range); break;
    case CropEdit::X: r = commitCropX(edits, state.area, range); break;
    case CropEdit::Y: r = commitCropY(edits, state.area, range); break;
    }
    saveCutParas(edited, family, currentImage, state.selectSource, r, cutChanged, range);
    return r;
}

Word cropStatusWord(Word word, Word source, bool open)
{
    // Only the source's bit changes, so the crop status of the other sources in the same word is
    // kept.
    SetBitWord(word, source, open);
    return word;
}

std::optional<Byte> cropStatusNumber(Word family, int image)
{
    // Family 0 always uses parameter 23, whatever the image.
    if (family == 0)
        return 23;
    // Families 1 to 3 take the number from a per-image table, so an image outside ParamWindowCount
    // has no number.
    if (image < 0 || image >= static_cast<int>(ParamWindowCount))
        return std::nullopt;
    const std::size_t w = static_cast<std::size_t>(image);
    if (family == 1 || family == 2)
        return static_cast<Byte>(WindowParamNumbers[w][WinCol_Cut_Switch]);
    if (family == 3)
        return static_cast<Byte>(WindowParamNumbersP3[w][WinCol_Cut_Switch]);
    return std::nullopt;
}

Word cropBlockSign(int image, Word source)
{
    // The image goes in the high byte and the source in the low byte, each cut to 8 bits. Example:
    // image 1 with source 3 gives 0x0103.
    return static_cast<Word>(((image & 0xFF) << 8) | (source & 0xFF));
}

QString cropSourceName(Word source, const tag_KSMRange &range)
{
    return _(cropSourceOriginalName(source, range));
}

QString cropSourceOriginalName(Word source, const tag_KSMRange &range)
{
    // The name is returned untranslated, so callers can translate it again after each language
    // switch.
    const std::optional<std::size_t> at = sourcePosition(source, range);
    if (at && *at < range.Source_NameArray.size())
        return range.Source_NameArray[*at];
    return QString::fromLatin1(UnknownSource);
}

QString cropImageText(int image)
{
    // The 0-based image index is shown 1-based: index 0 reads as "Image 1".
    return Format(_("Image %d"), {image + 1});
}

CropStatusWrite cropStatusWrite(int item, const QString &itemText, const CutPageState &state, int currentImage,
                                const PageTarget &target, const tag_KSMRange &range, const LinkGate &linkBusy)
{
    CropStatusWrite out;
    // Item 1 opens; any other item, including -1, closes.
    const bool open = item == 1;
    const Word source = state.selectSource;
    const int cropImage = cropImageIndex(currentImage, range);
    Word value = 0;
    std::optional<Byte> number;
    Word sign = 0;
    TJobText text;
    if (target.family == 0) {
        // Family 0 sends the item itself as the value, with -1 sent as 0.
        value = static_cast<Word>(item < 0 ? 0 : item);
        number = 23;
        text = itemText + DeviceText(N_(" the crop status of the %s"));
    } else if (target.family <= 3) {
        if (!hasWindow(target.edited, cropImage))
            return out;
        // The new word starts from the edited image's word, so only the selected source's bit
        // changes; the sign names that source.
        value = cropStatusWord(target.edited.GetWindow_Paras(cropImage).Win_Cut_Switch, source, open);
        number = cropStatusNumber(target.family, cropImage);
        sign = source;
        const QString name = cropSourceOriginalName(source, range);
        if (range.Range_WinCropEnable)
            text = itemText + TJobText([name, n = cropImage + 1] {
                return formatSD(N_(" the crop status of the %s signal source of image %d"), _(name), n);
            });
        else
            text = itemText
                   + TJobText([name] { return Format(_(" the crop status of the %s signal source"), {_(name)}); });
    }
    // No number (image outside the tables, or family above 3) returns an outcome with nothing to
    // do and nothing to redraw.
    if (!number)
        return out;

    // Images to redraw: the crop image with per-image crop, otherwise every
    // image showing the crop source.
    if (target.family != 0 && range.Range_WinCropEnable) {
        out.redraw.push_back(cropImage);
    } else {
        // Family 0, or a crop shared by all images, redraws every image whose source is the crop
        // source.
        for (int i = 0; i < target.edited.Window_ParaCount(); ++i)
            if (target.edited.GetWindow_Paras(i).Win_Source == source)
                out.redraw.push_back(i);
    }
    // The enable word is the value about to be written, so the edits follow the new status before
    // any reply.
    out.enableWord = value;

    // Family 0 stores the value in Cut_Switch; families 1 to 3 store it in the crop image's word,
    // when that image exists.
    const auto store = [&](TKSM_para &para) {
        if (target.family == 0)
            para.Cut_Switch = value;
        else if (hasWindow(para, cropImage))
            para.GetWindow_Paras(cropImage).Win_Cut_Switch = value;
    };
    // In demo mode nothing is sent, so both the edited and the device sets take the value at once.
    if (target.demo) {
        store(target.edited);
        store(target.device);
        out.action = WriteAction::Demo;
        return out;
    }
    static_cast<WriteOutcome &>(out) = gatedRequest(linkBusy, paramRequest(*number, value, sign, text));
    // A busy link or a refused request clears the redraw list, so the handler draws nothing and
    // the edited set keeps its value.
    if (out.action != WriteAction::Send) {
        out.redraw.clear();
        return out;
    }
    // The old value is taken before store() overwrites it, so a staging that fails can put it
    // back; storing first would save the new value twice.
    out.stored = target.family == 0
                     ? StoredField{ParamField::Cut_Switch, -1, target.edited.Cut_Switch}
                     : StoredField{ParamField::None, cropImage,
                                   target.edited.GetWindow_Paras(cropImage).Win_Cut_Switch};
    store(target.edited);
    return out;
}

CutEnables cutControlsEnabled(bool enable, const CutPageState &state, Word family, Word statusWord)
{
    CutEnables e;
    // Disabled controls get every flag false, including the source controls.
    if (!enable)
        return e;
    e.sourceControls = true;
    e.statusList = state.cutEnable;
    // Family 0 reads bit 0 of its status value; families 1 to 3 read the selected source's bit.
    // The crop edits open only when the status is open and cropping is allowed.
    const bool open = family == 0 ? BitIsSet(statusWord, 0) : BitIsSet(statusWord, state.selectSource);
    e.cropEdits = state.cutEnable && open;
    return e;
}

void cutStateForModel(CutPageState &state, int sourceListItem, const tag_KSMRange &range)
{
    // Every family is enabled with the catalogue's largest area; only family 3 without per-image
    // crop goes on to check the source list.
    state.cutEnable = true;
    state.area = {range.Range_Cut_W_Max, range.Range_Cut_H_Max};
    if (range.KSM_Protocol != 3 || range.Range_WinCropEnable)
        return;
    Word source = 0, position = 0;
    // Item -1, or an item that names no source in the crop mask, disables the crop and keeps the
    // earlier selectSource.
    state.cutEnable =
        sourceListItem >= 0
        && SourceByMaskIndex(range, static_cast<Word>(sourceListItem), range.Range_Cut_Source, source, position);
    if (state.cutEnable)
        state.selectSource = source;
}

CutSourceListChange cutSourceListChange(int item, int currentImage, const TKSM_para &device,
                                        const TKSM_para &edited, CutPageState &state, const tag_KSMRange &range)
{
    CutSourceListChange out;
    Word source = 0, position = 0;
    // An unknown item disables the crop and returns found false, so the handler changes no
    // control.
    if (item < 0 || !SourceByMaskIndex(range, static_cast<Word>(item), range.Range_Cut_Source, source, position)) {
        state.cutEnable = false;
        return out;
    }
    out.found = true;
    state.selectSource = source;
    state.cutEnable = true;
    const int cropImage = cropImageIndex(currentImage, range);
    // The status comes from the device set, not the edited one; a missing image leaves the word 0,
    // and so the status closed.
    if (hasWindow(device, cropImage))
        out.statusWord = device.GetWindow_Paras(cropImage).Win_Cut_Switch;
    state.cutStatus = BitIsSet(out.statusWord, source);
    out.statusItem = state.cutStatus ? 1 : 0;
    Word w = 0, h = 0, rate = 0;
    // The area is the device's measured signal for the source, falling back to the catalogue
    // maximum, then fitted by cropArea.
    if (GetSourceSignal(range, device, source, w, h, rate))
        state.area = {w, h};
    else
        state.area = {range.Range_Cut_W_Max, range.Range_Cut_H_Max};
    state.area = cropArea(state.area.w, state.area.h, range);
    out.limits = cropEditMax(state.area, range);
    // The edits come from the edited set's entry; with no entry the handler keeps the values
    // already shown.
    if (const auto entry = cropEntry(range, edited, currentImage, source))
        out.edits = CropRect{(*entry)[0], (*entry)[1], (*entry)[2], (*entry)[3]};
    return out;
}

CutSourceView showCutSource(TKSM_para &para, const TKSM_para *prevPara, bool compare, int image,
                            const CropRect &currentEdits, int cutListCount, int edidListCount, CutPageState &state,
                            const tag_KSMRange &range)
{
    CutSourceView view;
    if (range.KSM_Protocol == 0) {
        showCutSourceP0(para, image, view, state, range);
        return view;
    }
    if (range.KSM_Protocol > 3 || !hasWindow(para, image))
        return view;

    // Step 1: the image's source and its measured size.
    const TKSM_para_Window &window = para.GetWindow_Paras(image);
    const Word imageSource = window.Win_Source;
    state.area = {window.Win_Source_W, window.Win_Source_H};
    view.windowText = cropImageText(image);

    // Step 2: the crop source.
    if (!compare)
        chooseCropSource(window, image, cutListCount, view, state, range);

    // Step 3: status, limits and the crop entry.
    if (state.cutEnable) {
        const int cropImage = cropImageIndex(image, range);
        // A missing crop image keeps the earlier cutStatus, and the status item shows it.
        if (hasWindow(para, cropImage))
            state.cutStatus = BitIsSet(para.GetWindow_Paras(cropImage).Win_Cut_Switch, state.selectSource);
        view.statusItem = state.cutStatus ? 1 : 0;
        state.area = cropArea(state.area.w, state.area.h, range);
        view.limits = cropEditMax(state.area, range);
        if (const auto entry = cropEntry(range, para, image, state.selectSource)) {
            std::optional<std::array<Word, 4>> previous;
            if (compare && prevPara)
                previous = cropEntry(range, *prevPara, image, state.selectSource);
            setChanged(view.edits, *entry, previous);
        }
        const std::array<std::int64_t, 4> current{currentEdits.w, currentEdits.h, currentEdits.x, currentEdits.y};
        std::array<Word, 4> shown{};
        for (std::size_t i = 0; i < 4; ++i)
            shown[i] = view.edits[i] ? *view.edits[i] : saturatedWord(current[i]);
        para.Cut_W = shown[0];
        para.Cut_H = shown[1];
        para.Cut_X = shown[2];
        para.Cut_Y = shown[3];
    }

    // Step 4: the EDID list follows the image's source.
    Word rank = 0, position = 0;
    // The EDID source follows the image only outside compare and only for a source in the EDID
    // mask; otherwise the earlier edidSource is used for the values.
    if (!compare && SourceIndexInMask(range, imageSource, range.Range_EDID_Source, rank, position)) {
        state.edidSource = imageSource;
        if (rank < edidListCount)
            view.edidListItem = rank;
    }
    if (const auto entry = edidEntry(para, state.edidSource)) {
        std::optional<std::array<Word, 3>> previous;
        if (compare && prevPara)
            previous = edidEntry(*prevPara, state.edidSource);
        setChanged(view.edidEdits, *entry, previous);
    }
    return view;
}

WriteOutcome cropBlockSend(int currentImage, const CutPageState &state, const CropRect &edits,
                           const PageTarget &target, Word &cutChanged, const tag_KSMRange &range,
                           const LinkGate &linkBusy)
{
    WriteOutcome out;
    const Word source = state.selectSource;
    if (target.demo) {
        // Demo mode stores the rectangle in the device set and clears the change flag, for family
        // 0 the whole flag and otherwise the source's bit, since nothing waits to be sent.
        saveCutParas(target.device, target.family, currentImage, source, edits, cutChanged, range);
        if (target.family == 0)
            cutChanged = 0;
        else
            SetBitWord(cutChanged, source, false);
        out.action = WriteAction::Demo;
        return out;
    }
    if (target.family > 3)
        return out;
    const TJobText text = DeviceText(N_("Modify the crop parameter of the %s"));
    // Family 0 writes the whole set with sign 256; families 1 to 3 send a crop write signed with
    // the image and the source.
    out = gatedRequest(linkBusy, target.family == 0
                                     ? pageRequest(SendType_KSM_SetupParas, RequestPayload::ParaSetSigned, text, 256)
                                     : pageRequest(SendType_ZRA_Cropparas, RequestPayload::ParaSetSigned, text,
                                                   cropBlockSign(currentImage, source)));
    // After a sent request, families 1 and 2 also make the current image the selected window, with
    // the old value kept in stored so it can be put back.
    if (out.action == WriteAction::Send && (target.family == 1 || target.family == 2)) {
        out.stored = StoredField{ParamField::Select_Window, -1, target.edited.Select_Window};
        target.edited.Select_Window = static_cast<Word>(currentImage < 0 ? 0 : currentImage);
    }
    return out;
}
