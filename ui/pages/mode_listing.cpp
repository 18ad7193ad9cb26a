/*
 * Builds the text listing of a user-mode reply. userModeListing copies the edited set, stores each
 * reply pair into the copy through the family's numbering, then hands the copy to family0Lines or
 * family123Lines, which write the image, crop, picture and audio lines. The helpers take each
 * window's limits from the model's Range_Window by index, so a window the model does not list gets
 * a zero source mask and no rotation line. Every caption passes through the translation call, so
 * the listing is in the language in force when it is built.
 */
#include "ui/pages/mode_listing.h"

#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/param_numbering.h"
#include "model/translation.h"
#include "ui/pages/mode_send_plan.h"

namespace {

constexpr Word WindowOpenBit = 11;
constexpr Word BlackScreenBit = 8;

// The model's limits of window k (from 0); none when the model lists fewer.
const tag_KSMRangeWindow *rangeWindow(const tag_KSMRange &r, int k)
{
    // A negative index or one past the model's window list gives null, which the callers turn into
    // a zero mask or a skipped line.
    const std::vector<tag_KSMRangeWindow> &windows = r.Range_Window;
    return k >= 0 && static_cast<size_t>(k) < windows.size() ? &windows[static_cast<size_t>(k)]
                                                              : nullptr;
}

Word sourceMask(const tag_KSMRange &r, int k)
{
    const tag_KSMRangeWindow *w = rangeWindow(r, k);
    // With no limits for window k the mask is 0, and it is passed on unchanged to the name lookup.
    return w ? w->Win_Source : 0;
}

QString labelled(const QString &label, const QString &value)
{
    // The separator is translated too, e.g. "Brightness" and "50" give "Brightness: 50".
    return label + _(": ") + value;
}

QString statusLine(bool open)
{
    return labelled(_("Status"), open ? _("Open") : _("Close"));
}

void geometryLines(QStringList &lines, Word W, Word H, Word X, Word Y)
{
    lines << _("Width: ") + QString::number(W) << _("Height: ") + QString::number(H)
          << _("Horizontal start: ") + QString::number(X)
          << _("Vertical start: ") + QString::number(Y);
}

void sourceAndGeometry(const tag_KSMRange &r, QStringList &lines, const TKSM_para_Window &window, int k)
{
    // The source name is looked up against window k's own Win_Source mask, not image 1's.
    lines << _("Signal source: ") + sourceNameInMask(r, window.Win_Source, sourceMask(r, k));
    geometryLines(lines, window.Win_W, window.Win_H, window.Win_X, window.Win_Y);
}

// The crop of image k on families 1 to 3: the switch word is the image's own
// with per-image crop, else image 1's; the rectangle is listed where the
// model keeps one per source.
void cropLines(const tag_KSMRange &r, QStringList &lines, const TKSM_para &set, int k)
{
    const TKSM_para_Window &window = set.GetWindow_Paras(k);
    // Without per-image crop every image reads image 1's switch word, e.g. image 3 tests bits of
    // window 0's Win_Cut_Switch. The bit tested is the image's source id, so source 3 is bit 3.
    const Word switches = set.GetWindow_Paras(r.Range_WinCropEnable ? k : 0).Win_Cut_Switch;
    if (!BitIsSet(switches, window.Win_Source)) {
        lines << _("Crop: ") + _("Close");
        return;
    }
    lines << _("Crop: ") + _("Open");
    Word W = 0, H = 0, X = 0, Y = 0;
    // The rectangle is listed only on family 3 or with per-image crop, and only when GetCropEntry
    // finds one; otherwise just "Crop: Open" stands.
    if ((r.KSM_Protocol == 3 || r.Range_WinCropEnable)
        && GetCropEntry(r, set, k, window.Win_Source, W, H, X, Y))
        geometryLines(lines, W, H, X, Y);
}

// The lines of an open image on families 1 to 3, after its status line.
void openImageLines(const tag_KSMRange &r, QStringList &lines, const TKSM_para &set, int k, bool outputStatus)
{
    const TKSM_para_Window &window = set.GetWindow_Paras(k);
    sourceAndGeometry(r, lines, window, k);
    // Image 1 shows its output status only on models with more than one window; later images
    // always get it.
    if (outputStatus)
        lines << _("Output status: ")
                     + (BitIsSet(window.Win_Type, BlackScreenBit) ? _("Black screen")
                                                                  : _("Display signal"));
    const tag_KSMRangeWindow *limits = rangeWindow(r, k);
    // The rotation line appears only when the model's limits for this window allow rotation.
    if (limits && limits->Win_Rotation != 0)
        lines << _("Rotation type: ") + rotationName(window.Win_Type);
    const Word hotSpareMask = limits ? limits->Win_Hotspare_Source : 0;
    // Win_HotSpare holds the source id plus one, 0 meaning none; e.g. 3 names source 2, checked
    // against the window's hotspare mask.
    lines << _("Hotspare: ")
                 + (window.Win_HotSpare == 0
                        ? _("None")
                        : sourceNameInMask(r, static_cast<Word>(window.Win_HotSpare - 1), hotSpareMask));
    // A blank line sets the crop lines apart from the image lines.
    lines << QString();
    cropLines(r, lines, set, k);
}

void pictureLines(QStringList &lines, const TKSM_para &set, bool withSharpness,
                  const QStringList &colourTempItems)
{
    lines << QString() << _("Image quality");
    lines << labelled(_("Brightness"), QString::number(set.Brightness));
    // Family 0 passes false here, so only families 1 to 3 list sharpness.
    if (withSharpness)
        lines << labelled(_("Sharpness"), QString::number(set.Sharpness));
    lines << labelled(_("Contrast"), QString::number(set.Contrast))
          << labelled(_("Saturation"), QString::number(set.Saturation))
          << labelled(_("Dynamic contrast"), QString::number(set.Dycontrast));
    lines << colourTempLines(set, colourTempItems);
}

void family0Lines(const tag_KSMRange &r, QStringList &lines, const TKSM_para &set,
                  const QStringList &colourTempItems)
{
    // Image 1 is listed only when both the model and the set have a window, and it is always shown
    // open.
    if (r.Range_WinCount > 0 && set.Window_ParaCount() > 0) {
        lines << QString() << Format(_("Image %d"), {1}) << statusLine(true);
        sourceAndGeometry(r, lines, set.GetWindow_Paras(0), 0);
    }
    lines << QString();
    // Family 0 keeps one set-wide crop; only the value 1 counts as open, any other value lists
    // "Close".
    if (set.Cut_Switch == 1) {
        lines << _("Crop: ") + _("Open");
        geometryLines(lines, set.Cut_W, set.Cut_H, set.Cut_X, set.Cut_Y);
    } else {
        lines << _("Crop: ") + _("Close");
    }
    if (r.Range_WinCount > 1 && set.Window_ParaCount() > 1) {
        const TKSM_para_Window &window = set.GetWindow_Paras(1);
        lines << QString() << Format(_("Image %d"), {2});
        // Image 2 is open only when Win_Type equals 1 exactly, unlike families 1 to 3, which test
        // a single bit.
        const bool open = window.Win_Type == 1;
        lines << statusLine(open);
        if (open)
            sourceAndGeometry(r, lines, window, 1);
    }
    pictureLines(lines, set, false, colourTempItems);
}

void family123Lines(const tag_KSMRange &r, QStringList &lines, const TKSM_para &set,
                    const QStringList &colourTempItems)
{
    bool previous = false;
    if (r.Range_WinCount > 0 && set.Window_ParaCount() > 0) {
        lines << QString() << Format(_("Image %d"), {1}) << statusLine(true);
        openImageLines(r, lines, set, 0, r.Range_WinCount > 1);
        previous = true;
    }
    // Images 2 to 4 are listed in order while model and set both have them; the first missing one
    // ends the loop, and none is listed when image 1 was not.
    for (int k = 1; k < 4 && previous; ++k) {
        previous = r.Range_WinCount > k && set.Window_ParaCount() > k;
        if (!previous)
            break;
        lines << QString() << Format(_("Image %d"), {k + 1});
        // Open is bit WindowOpenBit of the window type; a closed image gets only its status line.
        const bool open = BitIsSet(set.GetWindow_Paras(k).Win_Type, WindowOpenBit);
        lines << statusLine(open);
        if (open)
            openImageLines(r, lines, set, k, true);
    }
    pictureLines(lines, set, true, colourTempItems);
    lines << QString();
    // The volume is listed only while audio is on.
    if (set.Audio_Status)
        lines << _("Audio: ") + _("Open") << labelled(_("Volume"), QString::number(set.Audio_Volume));
    else
        lines << _("Audio: ") + _("Close");
}

} // namespace

QString sourceNameInMask(const tag_KSMRange &range, Word sourceId, Word mask)
{
    Word rank = 0, position = 0;
    const TStringArray &names = range.Source_NameArray;
    // Only the position is used: it indexes the model's name list, and a position past the list's
    // end also gives "Unknown".
    if (SourceIndexInMask(range, sourceId, mask, rank, position) && position < names.size())
        return names[position];
    return _("Unknown");
}

QString rotationName(Word winType)
{
    // Only the low four bits count, e.g. 0x13 gives 3, "H+V Mirror"; 4 to 15 give an empty string.
    switch (winType & 0x0F) {
    case 0: return _("Normal");
    case 1: return _("H Mirror");
    case 2: return _("V Mirror");
    case 3: return _("H+V Mirror");
    default: return QString();
    }
}

QStringList colourTempLines(const TKSM_para &para, const QStringList &colourTempItems)
{
    QStringList lines;
    // A type of 4 or more, or one without an item, gives no lines at all; e.g. three items and
    // type 3 give none.
    if (para.ColorTemp_Type >= 4 || para.ColorTemp_Type >= colourTempItems.size())
        return lines;
    lines << labelled(_("Color temperature"), colourTempItems.at(para.ColorTemp_Type));
    // Only the custom type 0 lists its red, green and blue gains.
    if (para.ColorTemp_Type == 0)
        lines << labelled(_("Red"), QString::number(para.ColorTemp_R))
              << labelled(_("Green"), QString::number(para.ColorTemp_G))
              << labelled(_("Blue"), QString::number(para.ColorTemp_B));
    return lines;
}

QStringList userModeListing(const tag_KSMRange &range, const tag_UserParameters &reply, const TKSM_para &edited,
                            const QStringList &colourTempItems)
{
    QStringList lines;
    // The head counts from 1, so slot 0 is "User mode 1".
    const QString head = Format(_("User mode %d"), {reply.Mode_Num + 1});
    const int slot = reply.Mode_Num;
    // The name comes from the edited set, not the reply, and only for a slot it holds with a
    // non-empty name; the name then follows on its own line.
    if (slot < edited.UserMode_ParaCount() && !edited.GetUserMode_Paras(slot).CustName_Str.isEmpty())
        lines << head + _(": ") << edited.GetUserMode_Paras(slot).CustName_Str;
    else
        lines << head;
    // An empty slot lists its head and "No parameters!" and nothing else.
    if (!reply.Mode_Status) {
        lines << QString() << _("No parameters!");
        return lines;
    }

    const Word family = range.KSM_Protocol;
    // Working on a copy leaves the edited set untouched; parameters the reply lacks keep the
    // edited values.
    TKSM_para work(edited);
    for (const tag_KSMonePara &pair : reply.Para) {
        // Families 1 and 2 share one numbering, family 0 has its own, and family 3 and any other
        // value use the P3 numbering.
        if (family == 1 || family == 2)
            SetParamByNumber(range, pair.ord, pair.data, work);
        else if (family == 0)
            SetParamByNumberP0(range, pair.ord, pair.data, work);
        else
            SetParamByNumberP3(range, pair.ord, pair.data, work);
    }
    // Any family other than 0, including values outside 0 to 3, uses the families 1 to 3 layout.
    if (family == 0)
        family0Lines(range, lines, work, colourTempItems);
    else
        family123Lines(range, lines, work, colourTempItems);
    return lines;
}
