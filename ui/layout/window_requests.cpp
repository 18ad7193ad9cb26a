/*
 * Builds the write requests staged by the layout page's window operations: either one parameter
 * write (parameter number, value, sign, text) or a whole-set write that carries a copy of the
 * parameter set. windowWriteRequest handles the set-level operations itself and passes per-image
 * ones to imageRequest, but only after checking the image index against MaxImageWindows and the
 * set's window count. jobRequest turns a WindowRequest into a job for one device. changedWindows
 * returns one image's index, or AllImagesSign when two or more images differ; DelayedSend maps
 * that back to SendImage or SendAll. The remaining functions resolve a position among the sources
 * an image's capability mask allows.
 */
#include "ui/layout/window_requests.h"

#include "jobs/job_common.h"
#include "model/bits.h"
#include "model/format_text.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/param_number_tables.h"
#include "model/translation.h"
#include "ui/layout/window_limits.h"

#include <array>

namespace {

// Status texts that name an image; each image has its own text to translate.
// Images 2 to 4 (image 1 is never opened or closed).
constexpr std::array<const char *, 3> OpenCloseTexts = {
    N_(" the image 2 of the %s"), N_(" the image 3 of the %s"), N_(" the image 4 of the %s")};
// These tables are indexed by n directly, 0 to 3; windowWriteRequest has already refused n at or
// past MaxImageWindows.
constexpr std::array<const char *, 4> OutputStatusTexts = {
    N_("Set the image 1 output status of the %s to "), N_("Set the image 2 output status of the %s to "),
    N_("Set the image 3 output status of the %s to "), N_("Set the image 4 output status of the %s to ")};
constexpr std::array<const char *, 4> RotationTexts = {
    N_("Set the image 1 rotation type of the %s to "), N_("Set the image 2 rotation type of the %s to "),
    N_("Set the image 3 rotation type of the %s to "), N_("Set the image 4 rotation type of the %s to ")};
constexpr std::array<const char *, 4> FreezeTexts = {
    N_(" the image 1 static frame of the %s"), N_(" the image 2 static frame of the %s"),
    N_(" the image 3 static frame of the %s"), N_(" the image 4 static frame of the %s")};
constexpr std::array<const char *, 4> HotSpareTexts = {
    N_("Set the image 1 hotspare of the %s to "), N_("Set the image 2 hotspare of the %s to "),
    N_("Set the image 3 hotspare of the %s to "), N_("Set the image 4 hotspare of the %s to ")};
constexpr std::array<const char *, 4> SourceTexts = {
    N_("Set the image 1 signal source of the %s to "), N_("Set the image 2 signal source of the %s to "),
    N_("Set the image 3 signal source of the %s to "), N_("Set the image 4 signal source of the %s to ")};
constexpr std::array<const char *, 4> ImageParameterTexts = {
    N_("Modify the image 1 parameter of the %s"), N_("Modify the image 2 parameter of the %s"),
    N_("Modify the image 3 parameter of the %s"), N_("Modify the image 4 parameter of the %s")};
constexpr std::array<const char *, 4> ImageLabels = {N_("Image 1"), N_("Image 2"), N_("Image 3"), N_("Image 4")};
constexpr std::array<const char *, 4> RotationNames = {
    N_("Normal display"), N_("Mirror Horizontally"), N_("Mirror Vertically"), N_("Horizontal and vertical image")};
constexpr std::array<const char *, 3> Family0HotSpareNames = {N_("None"), N_("DVI & HDMI"), N_("CV1 & CV2")};

bool family123(const tag_KSMRange &range)
{
    return range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3;
}

// The parameter number of a column of image n's row, for families 1 to 3.
Byte windowParam(const tag_KSMRange &range, Word n, WindowParamColumn column)
{
    // Family 3 has its own table of parameter numbers, and families 1 and 2 share the common one.
    // Only the low byte of the entry is used.
    const TWindowParamTable &table = range.KSM_Protocol == 3 ? WindowParamNumbersP3 : WindowParamNumbers;
    return static_cast<Byte>(table[n][column] & 0xFF);
}

WindowRequest oneParameter(Byte parameter, Word value, Word sign, TJobText text)
{
    WindowRequest r;
    r.kind = SendType_KSM_WriteComPara;
    r.parameter = parameter;
    r.value = value;
    r.sign = sign;
    r.text = std::move(text);
    return r;
}

// A whole-set write of the windows: family 0 by groups, families 1 to 3 by
// image (or all of them).
std::optional<WindowRequest> wholeSet(const TKSM_para &para, const tag_KSMRange &range,
                                      Word family0Sign, Word sign, TJobText text)
{
    // Family 0 sends the setup parameters with its group sign, and families 1 to 3 send the window
    // parameters with the image sign. Any other family gets no request.
    WindowRequest r;
    if (range.KSM_Protocol == 0) {
        r.kind = SendType_KSM_SetupParas;
        r.sign = family0Sign;
    } else if (family123(range)) {
        r.kind = SendType_ZRA_Windowparas;
        r.sign = sign;
    } else {
        return std::nullopt;
    }
    r.text = std::move(text);
    // The set is copied when the request is made, so edits made after staging do not change what
    // is sent.
    r.set = std::make_shared<const TKSM_para>(para);
    return r;
}

// Family 0 writes image geometry in groups: image 1, image 2, or both.
Word family0ImageSign(Word n)
{
    // Image 1 is group 16 and image 2 is group 512, so both together give 16 + 512 = 528, which is
    // Family0AllImagesSign. Images 3 and 4 have no group and give 0.
    switch (n) {
    case 0: return 16;
    case 1: return 512;
    default: return 0;
    }
}

constexpr Word Family0AllImagesSign = 528;

std::optional<WindowRequest> imageRequest(WindowOp op, Word n, Word value, const TKSM_para &para,
                                          const tag_KSMRange &range)
{
    // The caller has checked that n is inside the set, so the window exists.
    const Word type = para.GetWindow_Paras(n).Win_Type;
    switch (op) {
    case WindowOp::Open:
    case WindowOp::Close: {
        // Image 1 is never opened or closed, which is why the texts start at image 2 and are
        // indexed n - 1.
        if (n < 1)
            return std::nullopt;
        const bool open = op == WindowOp::Open;
        const TJobText text = TranslatedText(open ? N_("Open") : N_("Close")) + DeviceText(OpenCloseTexts[n - 1]);
        // Family 0 has a single open flag, parameter 18, and only for image 2. The value is 1 or 0
        // and the sign is 0.
        if (range.KSM_Protocol == 0)
            return n == 1 ? std::optional(oneParameter(18, open ? 1 : 0, 0, text)) : std::nullopt;
        if (!family123(range))
            return std::nullopt;
        // Families 1 to 3 write the window's whole type word with bit 11 set or cleared, sent with
        // sign 11.
        Word v = type;
        SetBitWord(v, 11, open);
        return oneParameter(windowParam(range, n, WinCol_Type), v, 11, text);
    }
    case WindowOp::OutputStatus: {
        if (!family123(range))
            return std::nullopt;
        Word v = type;
        SetBitWord(v, 8, value != 0);
        const TJobText text = DeviceText(OutputStatusTexts[n])
                              + TranslatedText(value != 0 ? N_("Black screen") : N_("Display signal"));
        return oneParameter(windowParam(range, n, WinCol_Type), v, 8, text);
    }
    case WindowOp::Rotation: {
        if (!family123(range))
            return std::nullopt;
        TJobText text = DeviceText(RotationTexts[n]);
        // A rotation value past the four names gives the text without a name, but the request is
        // still built.
        if (value < RotationNames.size())
            text = text + TranslatedText(RotationNames[value]);
        // Only the rotation bits change; a type beyond them cannot reach the
        // open or black-screen bits.
        const Word v = static_cast<Word>((type & 0xFFF0) | (value & 0x000F));
        // For example, type 0x0905 with rotation 2 gives 0x0902. Only the low four bits change.
        return oneParameter(windowParam(range, n, WinCol_Type), v, 1, text);
    }
    case WindowOp::Freeze: {
        if (!family123(range))
            return std::nullopt;
        Word v = para.Static_Frame;
        SetBitWord(v, n, value != 0);
        const TJobText text = TranslatedText(value != 0 ? N_("Open") : N_("Close")) + DeviceText(FreezeTexts[n]);
        // Static_Frame holds one bit per image. The whole word is sent with bit n set or cleared,
        // the sign is n, and the parameter is 59 on family 3 or 61 otherwise.
        return oneParameter(range.KSM_Protocol == 3 ? 59 : 61, v, n, text);
    }
    case WindowOp::HotSpare: {
        // Family 0 sends the raw choice as parameter 42 under image 1's text. A choice past the
        // three names gets no label.
        if (range.KSM_Protocol == 0) {
            const TJobText label =
                value < Family0HotSpareNames.size() ? TranslatedText(Family0HotSpareNames[value]) : TJobText();
            return oneParameter(42, value, 0, DeviceText(HotSpareTexts[0]) + label);
        }
        if (!family123(range))
            return std::nullopt;
        Word v = 0;
        TJobText label = TranslatedText(N_("None"));
        // A choice of 1 or more is the position, offset by one, among the hot-spare sources the
        // image's mask allows. For example, choice 2 is mask position 1; if its source id is 5,
        // family 3 sends 5 and families 1 and 2 send 6. "None" is 0 on families 1 and 2 and 255 on
        // family 3.
        if (value >= 1) {
            const std::optional<MaskedSource> s = imageHotSpareSource(n, Word(value - 1), range);
            if (!s)
                return std::nullopt;
            const QString name = s->position < range.Source_NameArray.size() ? range.Source_NameArray[s->position]
                                                                              : QString();
            // The name is captured by value, so the text does not depend on the range after this
            // call.
            label = name.isEmpty() ? TJobText() : TJobText([name] { return _(name); });
            v = range.KSM_Protocol == 3 ? s->id : Word(s->id + 1);
        } else if (range.KSM_Protocol == 3) {
            v = 255; // "none" on family 3
        }
        return oneParameter(windowParam(range, n, WinCol_HotSpare), v, 0,
                            DeviceText(HotSpareTexts[n]) + label);
    }
    case WindowOp::Source: {
        // Family 0 writes parameter 53 with sign n. Families 1 to 3 write the image's source
        // column with sign 0. The source name is appended to the text as it stands.
        const std::optional<MaskedSource> s = imageSource(n, value, range);
        if (!s || range.KSM_Protocol > 3)
            return std::nullopt;
        const QString name =
            s->position < range.Source_NameArray.size() ? range.Source_NameArray[s->position] : QString();
        const TJobText text = DeviceText(SourceTexts[n]) + name;
        if (range.KSM_Protocol == 0)
            return oneParameter(53, s->id, n, text);
        return oneParameter(windowParam(range, n, WinCol_Source), s->id, 0, text);
    }
    case WindowOp::SelectWindow: {
        if (!family123(range))
            return std::nullopt;
        const TJobText text = [n] { return Format(_("Switch to %s"), {_(ImageLabels[n])}); };
        // The value is the image index n, written to parameter 61 on family 3 or 62 otherwise.
        return oneParameter(range.KSM_Protocol == 3 ? 61 : 62, n, 0, text);
    }
    case WindowOp::Fullscreen:
        return wholeSet(para, range, family0ImageSign(n), n, DeviceText(ImageParameterTexts[n]));
    case WindowOp::SendImage:
        // Family 0 has geometry groups for images 1 and 2 only, so a send of image 3 or 4 is
        // refused.
        if (range.KSM_Protocol == 0 && n > 1)
            return std::nullopt;
        return wholeSet(para, range, family0ImageSign(n), n, DeviceText(ImageParameterTexts[n]));
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<TJobRequest> jobRequest(const WindowRequest &request, TWindowHandle hdl, const TKSM_Data &device,
                                      bool applyAll)
{
    // A single write fills the address, data and sign. A whole-set write without a set gives no
    // job; with one, the set is copied into the job.
    if (!request.wholeSet()) {
        TJobRequest r = RequestForDevice(RequestForm::ParamValueSign, request.text, hdl, device, applyAll);
        r.nksm_addr = request.parameter;
        r.nksm_data = request.value;
        r.nSpecialSign = request.sign;
        return r;
    }
    if (!request.set)
        return std::nullopt;
    TJobRequest r = RequestForDevice(RequestForm::ParaSetSign, request.text, hdl, device, applyAll);
    r.ZRA_Paras = CopyParaSet(*request.set);
    r.nSpecialSign = request.sign;
    return r;
}

std::optional<WindowRequest> windowWriteRequest(WindowOp op, Word n, Word value,
                                                const TKSM_para &para, const tag_KSMRange &range)
{
    switch (op) {
    // The graphic overlay status (parameter 33) and its text colour (parameter 34) exist on family
    // 0 only.
    case WindowOp::GraphicStatus:
        if (range.KSM_Protocol != 0)
            return std::nullopt;
        return oneParameter(33, value, 0, DeviceText(N_("Modify the graphic overlay status of the %s")));
    case WindowOp::TextColor:
        if (range.KSM_Protocol != 0)
            return std::nullopt;
        return oneParameter(34, value, 0,
                            TranslatedText(N_("Modify the text background color of the graphic overlay")));
    case WindowOp::SendAll:
        // Family 0 sends all of its geometry groups (528), and families 1 to 3 send AllImagesSign.
        return wholeSet(para, range, Family0AllImagesSign, AllImagesSign,
                        DeviceText(N_("Modify the parameters of all images of the %s")));
    case WindowOp::DelayedSend:
        // n here is the result of changedWindows: AllImagesSign or one image's index.
        if (n == AllImagesSign)
            return windowWriteRequest(WindowOp::SendAll, 0, 0, para, range);
        return windowWriteRequest(WindowOp::SendImage, n, 0, para, range);
    default:
        break;
    }
    // Everything else names an image the set must have.
    if (n >= MaxImageWindows || n >= para.Window_ParaCount())
        return std::nullopt;
    return imageRequest(op, n, value, para, range);
}

std::optional<Word> changedWindows(const TKSM_para &edited, const TKSM_para &device,
                                   const tag_KSMRange &range)
{
    std::optional<Word> sign;
    // An image missing from either set is skipped. An image from 2 on that is closed on the device
    // counts as changed only when it is open in the edited set; every other image counts as
    // changed when X, Y, W or H differs. The second changed image returns AllImagesSign at once.
    // For example, if images 1 and 3 differ, sign becomes 0 at image 1 and AllImagesSign at image
    // 3. With no change the result is nullopt.
    for (int i = 0; i < range.Range_WinCount; ++i) {
        if (i >= edited.Window_ParaCount() || i >= device.Window_ParaCount())
            continue;
        const TKSM_para_Window &e = edited.GetWindow_Paras(i);
        const TKSM_para_Window &d = device.GetWindow_Paras(i);
        bool changed = false;
        if (i >= 1 && !IsWindowEnabled(range, d.Win_Type))
            changed = IsWindowEnabled(range, e.Win_Type);
        else
            changed = e.Win_X != d.Win_X || e.Win_Y != d.Win_Y || e.Win_W != d.Win_W || e.Win_H != d.Win_H;
        if (!changed)
            continue;
        if (sign)
            return AllImagesSign;
        sign = static_cast<Word>(i);
    }
    return sign;
}

std::optional<MaskedSource> imageSource(Word n, Word k, const tag_KSMRange &range)
{
    // An image past the model's capability entries has no sources. k counts only the sources the
    // image's mask allows, and SourceByMaskIndex gives both the source id and its position in the
    // name list.
    if (n >= range.Range_Window.size())
        return std::nullopt;
    MaskedSource s;
    if (!SourceByMaskIndex(range, k, range.Range_Window[n].Win_Source, s.id, s.position))
        return std::nullopt;
    return s;
}

std::optional<MaskedSource> imageHotSpareSource(Word n, Word k, const tag_KSMRange &range)
{
    if (n >= range.Range_Window.size())
        return std::nullopt;
    MaskedSource s;
    if (!SourceByMaskIndex(range, k, range.Range_Window[n].Win_Hotspare_Source, s.id, s.position))
        return std::nullopt;
    return s;
}

std::optional<Word> hotSpareStoredValue(Word n, Word choice, const tag_KSMRange &range)
{
    // Family 0 and choice 0 store the choice unchanged. Otherwise the stored value is the resolved
    // source id plus one, and an unresolvable choice stores nothing.
    if (range.KSM_Protocol == 0 || choice == 0)
        return choice;
    const std::optional<MaskedSource> s = imageHotSpareSource(n, Word(choice - 1), range);
    if (!s)
        return std::nullopt;
    return Word(s->id + 1);
}
