/*
 * Turns the other-settings page's list choices and button clicks into write outcomes, and works
 * out which items, groups and controls the page shows for a model. Most list writes go through
 * fieldWrite. It packs the per-family numbers, the field, the word to store and the job text into
 * a FieldWrite, then copies writeField's outcome into the WriteOutcome base of an OtherWrite so a
 * notice can ride along. Factory reset and the wireless-screen switch use writeCommand and store
 * nothing. The test pattern and the logo send build their page requests and pass them through
 * gatedRequest. The other functions only read a parameter set or a model range, except the logo
 * type and open rules, which edit LOGO_File in the edited set.
 */
#include "ui/pages/other_settings_rules.h"

#include "jobs/write_job_support.h"
#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/common/language_rules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Shared path of the list writes: the outcome of writeField fills only the WriteOutcome part of a
// fresh OtherWrite, so notice stays null unless the caller sets it afterwards.
OtherWrite fieldWrite(const PageTarget &target, const FamilyNumbers &numbers, ParamField field, Word value,
                      const TJobText &text, const LinkGate &linkBusy)
{
    FieldWrite write;
    write.numbers = numbers;
    write.field = field;
    write.stored = value;
    write.text = text;
    OtherWrite out;
    static_cast<WriteOutcome &>(out) = writeField(target, write, linkBusy);
    return out;
}

// A negative item, such as -1 when a list has no selection, is sent as 0; item 3 stays 3.
Word itemValue(int item)
{
    return static_cast<Word>(item < 0 ? 0 : item);
}

} // namespace

// The index here is the pattern number that testPatternRequest accepts, with 0 closing the
// pattern; the entries stay untranslated keys until a job text is built.
const std::array<const char *, 9> TestPatternNames = {
    N_("Close"),     N_("Pattern 1"), N_("Pattern 2"), N_("Pattern 3"), N_("Pattern 4"),
    N_("Pattern 5"), N_("Pattern 6"), N_("Pattern 7"), N_("Pattern 8"),
};

OtherWrite outputStatusWrite(int item, const PageTarget &target, const LinkGate &linkBusy)
{
    // Only item 1 sends 1; item 0, -1 or any other index sends 0.
    return fieldWrite(target, OutputStatusNumbers, ParamField::Out_Switch, item == 1 ? 1 : 0,
                      DeviceText(N_("Modify the LED screen output state of the %s")), linkBusy);
}

OtherWrite switchEffectWrite(int item, const QString &itemText, const PageTarget &target,
                             const LinkGate &linkBusy)
{
    return fieldWrite(target, SwitchEffectNumbers, ParamField::Switch_Effect, itemValue(item),
                      DeviceText(N_("Set the switch mode of the %s to ")) + itemText, linkBusy);
}

OtherWrite preMonitorWrite(int item, const QString &itemText, const PageTarget &target,
                           const LinkGate &linkBusy)
{
    return fieldWrite(target, PreMonitorNumbers, ParamField::PreMonitor_Reso, itemValue(item),
                      DeviceText(N_("Set the monitor output resolution of the %s to ")) + itemText,
                      linkBusy);
}

OtherWrite sendCardWrite(int item, const QString &itemText, const PageTarget &target, const LinkGate &linkBusy)
{
    // Only bit 0 of MCURAM_ReadWrite follows the choice; the other bits come from the edited set,
    // so the write keeps them.
    const bool other = item == 1;
    OtherWrite out = fieldWrite(target, SendCardNumbers, ParamField::MCURAM_ReadWrite,
                                bit0Word(target.edited.MCURAM_ReadWrite, other),
                                DeviceText(N_("Set the send card type of the %s to ")) + itemText,
                                linkBusy);
    // The notice is attached only when the outcome will be sent, so any other action carries no
    // information box.
    if (other && out.action == WriteAction::Send)
        out.notice = SendCardNoticeText;
    return out;
}

OtherWrite pixelWrite(bool on, const QString &itemText, const PageTarget &target, const LinkGate &linkBusy)
{
    // Here the item text leads the job text, for example "Open" followed by " the pixel to pixel
    // output of %s", unlike the other writes that append it.
    return fieldWrite(target, PixelNumbers, ParamField::DSPRAM_ReadWrite,
                      bit0Word(target.edited.DSPRAM_ReadWrite, on),
                      itemText + DeviceText(N_(" the pixel to pixel output of %s")), linkBusy);
}

// Exact text match, first entry wins; an unknown text returns current, so the write resends the
// language the edited set already holds.
Word lcdLanguageIndex(const QString &itemText, Word current)
{
    for (std::size_t i = 0; i < LcdLanguageNames.size(); ++i)
        if (LcdLanguageNames[i] == itemText)
            return static_cast<Word>(i);
    return current;
}

OtherWrite languageWrite(const QString &itemText, const PageTarget &target, const LinkGate &linkBusy)
{
    return fieldWrite(target, LanguageNumbers, ParamField::Language,
                      lcdLanguageIndex(itemText, target.edited.Language),
                      DeviceText(N_("Modify the language of the %s")), linkBusy);
}

// Bit i of the mask offers LcdLanguageNames[i]; for example mask 5 (bits 0 and 2) gives entries 0
// and 2. The device's mask is used unless it is 0, and bits beyond the table are never read.
QStringList lcdLanguageItems(Word deviceMask, Word modelMask)
{
    const Word mask = deviceMask != 0 ? deviceMask : modelMask;
    QStringList items;
    // With no mask from either side, the first two names are the fallback, so LcdLanguageNames
    // needs at least two entries.
    if (mask == 0)
        return {LcdLanguageNames[0], LcdLanguageNames[1]};
    for (std::size_t i = 0; i < LcdLanguageNames.size(); ++i)
        if (BitIsSet(mask, static_cast<int>(i)))
            items << LcdLanguageNames[i];
    return items;
}

// Language indexes the full name table, but the list may hold only some names, so the item is
// found by text: language 2 in a list of entries 0 and 2 is item 1.
int lcdLanguageItem(Word language, const QStringList &items)
{
    // An index past the table would read outside LcdLanguageNames; such a value shows item 0.
    if (language >= LcdLanguageNames.size())
        return 0;
    const int item = static_cast<int>(items.indexOf(LcdLanguageNames[language]));
    return item < 0 ? 0 : item;
}

// Any nonzero Out_Switch selects item 1. A switch effect at or beyond switchCount selects item 0,
// so 5 with three items shows item 0.
OtherShowItems otherShowItems(const TKSM_para &shown, int switchCount, const QStringList &languageItems)
{
    OtherShowItems items;
    items.output = shown.Out_Switch ? 1 : 0;
    items.switchEffect = shown.Switch_Effect < switchCount ? shown.Switch_Effect : 0;
    items.language = lcdLanguageItem(shown.Language, languageItems);
    return items;
}

SendCardPixelItems sendCardPixelItems(const TKSM_para &edited, int sendCardCount, int pixelCount)
{
    return {onOffItem(BitIsSet(edited.MCURAM_ReadWrite, 0), sendCardCount),
            onOffItem(BitIsSet(edited.DSPRAM_ReadWrite, 0), pixelCount)};
}

// Demo returns before writeCommand, so nothing is gated or sent and the caller handles the Demo
// action. Otherwise the command word is 0 on family 0 and 1 on every other family.
OtherWrite factoryResetWrite(const PageTarget &target, const LinkGate &linkBusy)
{
    OtherWrite out;
    if (target.demo) {
        out.action = WriteAction::Demo;
        return out;
    }
    static_cast<WriteOutcome &>(out) =
        writeCommand(target, FactoryResetNumbers, target.family == 0 ? 0 : 1,
                     DeviceText(N_("Restore the %s factory Settings")), linkBusy);
    return out;
}

// The word starts at zero and gets only bit 0, whatever the device currently holds.
OtherWrite wifiScreenWrite(const PageTarget &target, const LinkGate &linkBusy)
{
    OtherWrite out;
    Word word = 0;
    SetBitWord(word, 0, true);
    static_cast<WriteOutcome &>(out) = writeCommand(
        target, WifiScreenNumbers, word, DeviceText(N_("Switch the wireless screen equipment of the %s")),
        linkBusy);
    return out;
}

// Inputs are checked before the family is looked at: the pattern must index TestPatternNames and
// the image must fit a 16-bit word. By default the image becomes the sign and the pattern the
// value, with the generic argument; each family then overrides part of that.
std::optional<TestPatternRequest> testPatternRequest(Word family, int image, int pattern)
{
    if (pattern < 0 || pattern >= static_cast<int>(TestPatternNames.size()) || image < 0 || image > 0xFFFF)
        return std::nullopt;
    TestPatternRequest r;
    r.sign = static_cast<Word>(image);
    r.value = static_cast<Word>(pattern);
    r.argument = _("video processor");
    switch (family) {
    // Family 0 keeps the pattern as value but always sends sign 0.
    case 0:
        r.number = 43;
        r.sign = 0;
        break;
    case 1:
    case 2:
        r.kind = SendType_ZRA_Testpattern;
        r.number = 62;
        // Families 1 and 2 carry the pattern in the high byte, so pattern 3 is sent as 768.
        r.value = static_cast<Word>(pattern * 256);
        // The image is named one-based, so image 0 reads "Image 1".
        r.argument = Format(_("Image %d"), {image + 1});
        break;
    case 3: r.number = 68; break;
    // Any family above 3 gets no request, and testPatternWrite then returns an empty outcome.
    default: return std::nullopt;
    }
    return r;
}

WriteOutcome testPatternWrite(int image, int pattern, const PageTarget &target, const LinkGate &linkBusy)
{
    if (target.demo)
        return {};
    const std::optional<TestPatternRequest> r = testPatternRequest(target.family, image, pattern);
    if (!r)
        return {};
    // The lambda captures the inputs rather than the request, so each time the text is built the
    // request is made again.
    const TJobText text = [family = target.family, image, pattern] {
        // The same request again, for its argument in the language in force.
        const QString argument = testPatternRequest(family, image, pattern).value_or(TestPatternRequest{}).argument;
        // Pattern 0 is the "Close" item, so it gets a closing sentence instead of a pattern name.
        if (pattern == 0)
            return Format(_("Close the test pattern of %s"), {argument});
        return Format(_("Set the test pattern of %s to "), {argument})
               + _(TestPatternNames[static_cast<std::size_t>(pattern)]);
    };
    PageRequest request = paramRequest(r->number, r->value, r->sign, text);
    // Set after paramRequest, so families 1 and 2 replace the default job kind with their own.
    request.sendType = r->kind;
    return gatedRequest(linkBusy, std::move(request));
}

// A negative item is stored as type 0. Every type other than Custom (1) empties LOGO_File, so the
// file name is only kept with the Custom type.
bool logoTypeChange(int item, TKSM_para &edited)
{
    edited.LOGO_Type = static_cast<Byte>(item < 0 ? 0 : item);
    const bool custom = item == 1;
    if (!custom)
        edited.LOGO_File.clear();
    return custom;
}

// Order matters. A missing file returns at once with its own warning and changed false. Any other
// failed read builds a warning naming the file and its problem. A non-regular or too-large file
// stops there and leaves LOGO_File as it was.
LogoOpen logoOpenResult(const QString &file, const FileReadResult &read, bool loaded, TKSM_para &edited)
{
    LogoOpen out;
    if (read.problem == FileProblem::Missing) {
        out.warning = _("Unable to open an invalid file, please try again!");
        return out;
    }
    if (!read.ok())
        out.warning = _("The picture %1 cannot be opened.").arg(QDir::toNativeSeparators(file)) + QLatin1Char('\n')
                      + fileProblemText(read);
    if (read.problem == FileProblem::NotRegular || read.problem == FileProblem::TooLarge)
        return out;
    out.changed = true;
    // LOGO_File takes the file only when the loader accepted it and the read reported no problem;
    // every other case that reaches here empties it.
    if (loaded && read.ok())
        edited.LOGO_File = file;
    else
        edited.LOGO_File.clear();
    return out;
}

LogoSend logoSendWrite(int typeItem, const TKSM_para &edited, bool demo, const LinkGate &linkBusy)
{
    LogoSend out;
    if (demo)
        return out;
    // Only the Custom type needs a file; other types send the logo request without looking at
    // LOGO_File.
    if (typeItem == 1) {
        const QString file = edited.LOGO_File.trimmed();
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            // Kept as a translation key; the outcome carries no request in this case.
            out.warning = N_("Please select a valid LOGO picture file.");
            return out;
        }
    }
    static_cast<WriteOutcome &>(out) = gatedRequest(
        linkBusy,
        pageRequest(SendType_KSM_LOGO, RequestPayload::ParaSet, TranslatedText(N_("Setting boot LOGO command"))));
    return out;
}

QSize logoPreviewSize(std::uint32_t width, std::uint32_t height, double multiple)
{
    // Zero, negative, NaN and infinite multiples all fall back to 1; the negated comparison also
    // catches NaN, which compares false.
    if (!(multiple > 0) || std::isinf(multiple))
        multiple = 1;
    // The nearest whole pixel, a half going to the even neighbour.
    const auto side = [multiple](std::uint32_t v) {
        const double s = std::nearbyint(v / multiple);
        // Each side is capped at 16384. For example width 1920 with multiple 3 gives 640, and 5
        // with multiple 2 gives 2.5, which becomes 2.
        return s > 16384 ? 16384 : static_cast<int>(s);
    };
    return QSize(side(width), side(height));
}

// Drawn from the top-left corner and clipped to the smaller size on each axis: a 640x360 preview
// and an 800x200 picture give 640x200.
QRect logoDrawRect(QSize preview, QSize picture)
{
    return QRect(0, 0, std::min(preview.width(), picture.width()), std::min(preview.height(), picture.height()));
}

// grayType 1 reads as monochrome; every other value, 0 included, reads as colour.
QString logoPromptText(std::uint32_t grayType, std::uint32_t width, std::uint32_t height)
{
    const QString size = Format(_("%d x %d"), {width, height});
    return (grayType == 1 ? _("Monochrome picture") : _("Colour picture")) + _(": ") + size;
}

// Family 0 always shows the switch mode and never the monitor or pixel groups; other families take
// those three from the range's enable flags. Send card, language and logo follow their flags on
// every family.
OtherGroups otherGroupsFor(const tag_KSMRange &range)
{
    OtherGroups g;
    if (range.KSM_Protocol == 0) {
        g.switchEffect = true;
    } else {
        g.switchEffect = range.Enable_SwitchEffect;
        g.preMonitor = range.Enable_PreMonitor;
        g.pixel = range.Range_PointEnable;
    }
    g.sendCard = range.Range_DVIOutputEnable;
    g.language = range.Enable_Language;
    g.logo = range.Enable_LOGO;
    return g;
}

// Shown only on families 2 and 3 with the wireless-screen flag set, and only when
// HasWindowForSource finds a window for source 5 in the shown set.
bool wirelessPanelShown(const tag_KSMRange &range, const TKSM_para &shown)
{
    return range.Range_WifiScreenEnable && (range.KSM_Protocol == 2 || range.KSM_Protocol == 3)
           && HasWindowForSource(range, shown, 5);
}

OtherEnables otherPageEnables(bool usable, bool demo, Word family, bool normalParaEnabled)
{
    OtherEnables e;
    // With no usable device and no demo, every control stays disabled.
    if (!usable && !demo)
        return e;
    e.logoTypeOpen = true;
    // Demo enables everything except the logo send.
    e.logoSend = !demo;
    e.outputStatus = true;
    // The normal group is always open on family 0; other families need normalParaEnabled.
    e.normal = family == 0 || normalParaEnabled;
    return e;
}
