/*
 * Builds what the layout canvas draws for one image of a set. windowAreaPlan decides whether the
 * area is removed, added or left, and fills its rectangle, colour, mirror type, signal flag and
 * caption, the caption coming from DescribeWindow. DescribeWindow picks one of two line builders
 * by protocol family; both resolve source ids to names through the model's masks and the set's
 * custom source names. syncWindowGeometry stands apart: in demo mode it copies an image's four
 * geometry fields from the edited set into the device-state set.
 */
#include "ui/layout/window_describe.h"

#include "model/bits.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"

#include <QStringList>

namespace {

// Reads a mask field of the model's window n through a member pointer; a window past the model's
// array gives an empty mask, which offers no source.
Word rangeMask(const tag_KSMRange &range, Word n, Word tag_KSMRangeWindow::*mask)
{
    return n < range.Range_Window.size() ? range.Range_Window[n].*mask : Word(0);
}

// The name at a position of the source list; empty past its end.
QString sourceNameAt(const tag_KSMRange &range, size_t position)
{
    return position < range.Source_NameArray.size() ? range.Source_NameArray[position] : QString();
}

// The position of a source id among the masked sources, or 0 when the mask
// does not offer it.
size_t maskedPosition(const tag_KSMRange &range, Word id, Word mask)
{
    Word rank = 0;
    Word position = 0;
    // Falling back on position 0 names an unknown source after the first entry of the list rather
    // than leaving it blank.
    return SourceIndexInMask(range, id, mask, rank, position) ? position : 0;
}

QString sourceName(const tag_KSMRange &range, const TKSM_para &para, Word n, Word source,
                   bool withCustomName)
{
    const size_t i = maskedPosition(range, source, rangeMask(range, n, &tag_KSMRangeWindow::Win_Source));
    QString name = sourceNameAt(range, i);
    // The custom name sits at the same position in the set's source parameters as the name in the
    // model's list, and is appended after " - ".
    if (withCustomName && i < static_cast<size_t>(para.Source_ParaCount())) {
        const QString &custom = para.GetSource_Paras(static_cast<int>(i)).CustName_Str;
        if (!custom.isEmpty())
            name += QLatin1String(" - ") + custom;
    }
    return name;
}

QString timing(const TKSM_para_Window &w)
{
    // Any of width, height or rate at 0 means no signal. Example: 1920, 1080 and 60 give
    // "1920*1080@60Hz".
    if (w.Win_Source_W > 0 && w.Win_Source_H > 0 && w.Win_Source_Freq > 0)
        return QStringLiteral("%1*%2@%3Hz").arg(w.Win_Source_W).arg(w.Win_Source_H).arg(w.Win_Source_Freq);
    return _("No signal");
}

// A translated word, the translated ": " and a value.
QString line(const QString &word, const QString &value)
{
    return word + _(": ") + value;
}

QStringList describeFamily123(Word n, Word source, Word extra, const TKSM_para &para,
                              const tag_KSMRange &range)
{
    const TKSM_para_Window &w = para.GetWindow_Paras(n);
    QStringList lines;
    QString first = line(_("Image"), QString::number(n + 1));
    // The current-image mark appears only when the model has more than one image.
    if (para.Select_Window == n && range.Range_WinCount > 1)
        first += _(" ( Current image ) ");
    lines << first;
    if (!w.Win_Custom_Name.isEmpty())
        lines << line(_("Image name"), w.Win_Custom_Name);
    const QString name = sourceName(range, para, n, source, true);
    lines << line(_("Signal source"), name);
    // A source whose whole name is exactly "USB" gets no resolution line.
    if (name != QLatin1String("USB"))
        lines << line(_("Input resolution"), timing(w));
    if (extra > 0) {
        // extra is the hot-spare field, a source id plus one, so extra - 1 is looked up in the
        // image's hot-spare mask.
        const size_t i = maskedPosition(range, Word(extra - 1),
                                        rangeMask(range, n, &tag_KSMRangeWindow::Win_Hotspare_Source));
        lines << line(_("Hotspare"), sourceNameAt(range, i));
    }
    // When the model lacks per-image cropping, image 1's cut switch speaks for every image; the
    // bit numbered by the source id marks that source as cropped.
    const TKSM_para_Window &cropWindow = range.Range_WinCropEnable ? w : para.GetWindow_Paras(0);
    if (BitIsSet(cropWindow.Win_Cut_Switch, source))
        lines << _("Crop: ") + _("Open");
    // With several images each has its own black-screen bit 8; a single-image model uses the set's
    // Out_Switch, black when it is off.
    const bool black = range.Range_WinCount > 1 ? BitIsSet(w.Win_Type, 8) : !para.Out_Switch;
    if (black)
        lines << _("Black screen");
    if (BitIsSet(para.Static_Frame, n))
        lines << _("Freeze");
    return lines;
}

QStringList describeFamily0(Word n, Word source, Word extra, const TKSM_para &para,
                            const tag_KSMRange &range)
{
    const TKSM_para_Window &w = para.GetWindow_Paras(n);
    // The Image line on this family uses an untranslated colon, unlike line().
    const QString colon = QStringLiteral(": ");
    QStringList lines;
    lines << _("Image") + colon + QString::number(n + 1);
    lines << line(_("Signal source"), sourceName(range, para, n, source, true));
    lines << line(_("Input resolution"), timing(w));
    // The overlaid image 2 is described only when the set and the model have it.
    if (para.Graphic_Switch == 1 && n == 0 && para.Window_ParaCount() > 1
        && range.Range_Window.size() > 1) {
        lines << _("Graphic overlay: ") + _("Open");
        lines << _("Image") + colon + QString::number(n + 2);
        // Image 2's source is named without its custom name, through image 2's own source mask.
        lines << line(_("Signal source"), sourceName(range, para, 1, extra, false));
        lines << line(_("Input resolution"), timing(para.GetWindow_Paras(1)));
    }
    // Crop and black screen are set-wide on family 0, and crop is shown only under image 1.
    if (para.Cut_Switch == 1 && n == 0)
        lines << _("Crop: ") + _("Open");
    if (!para.Out_Switch)
        lines << _("Black screen");
    return lines;
}

} // namespace

QString DescribeWindow(Word n, Word source, Word extra, const TKSM_para &para,
                       const tag_KSMRange &range)
{
    // Families above 3 and images the set lacks give an empty caption.
    if (n >= para.Window_ParaCount() || range.KSM_Protocol > 3)
        return QString();
    const QStringList lines = range.KSM_Protocol == 0 ? describeFamily0(n, source, extra, para, range)
                                                      : describeFamily123(n, source, extra, para, range);
    return lines.join(QLatin1String("\r\n"));
}

AreaPlan windowAreaPlan(const TKSM_para &para, Word n, const tag_KSMRange &range)
{
    AreaPlan plan;
    plan.id = n;
    // An image beyond the model or the set loses its area; image 1 is exempt only from the closed
    // check below.
    if (n >= range.Range_WinCount || n >= para.Window_ParaCount()) {
        plan.action = AreaPlan::Remove;
        return plan;
    }
    const TKSM_para_Window &w = para.GetWindow_Paras(n);
    if (n > 0 && !IsWindowEnabled(range, w.Win_Type)) {
        plan.action = AreaPlan::Remove;
        return plan;
    }
    // Colours cycle, so image n + 1 takes entry n modulo the table's size.
    plan.colour = WindowAreaColors[n % WindowAreaColors.size()];
    if (range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3) {
        plan.caption = DescribeWindow(n, w.Win_Source, w.Win_HotSpare, para, range);
        // Mirror is the rotation type in the low four bits; the area shows a signal unless bit 8,
        // black screen, is set.
        plan.mirror = w.Win_Type & 0x0F;
        plan.signal = !BitIsSet(w.Win_Type, 8);
    } else if (range.KSM_Protocol == 0) {
        // With the overlay on, image 2 is described inside image 1's caption, so its own area, id
        // 1, is removed.
        if (para.Graphic_Switch == 1 && n > 0) {
            // Image 2 is shown inside image 1's caption.
            plan.action = AreaPlan::Remove;
            plan.id = 1;
            return plan;
        }
        // extra carries image 2's source only under the overlay; otherwise 0.
        const Word extra = para.Graphic_Switch == 1 && para.Window_ParaCount() > 1
                               ? para.GetWindow_Paras(1).Win_Source
                               : Word(0);
        plan.caption = DescribeWindow(n, w.Win_Source, extra, para, range);
        plan.mirror = 0;
        plan.signal = para.Out_Switch;
    } else {
        // An unknown family leaves the area untouched, with only id and colour filled.
        return plan;
    }
    // A zero width or height leaves the action at Leave even though caption and colour were
    // filled, so an area drawn earlier stays as it was.
    if (w.Win_W > 0 && w.Win_H > 0) {
        plan.action = AreaPlan::Add;
        plan.rect = QRect(w.Win_X, w.Win_Y, w.Win_W, w.Win_H);
    }
    return plan;
}

bool syncWindowGeometry(const TKSM_para &edited, TKSM_para &device, Word n, bool demo)
{
    // Outside demo mode nothing is copied; only the four geometry fields move, not sources or the
    // window type.
    if (!demo || n >= edited.Window_ParaCount() || n >= device.Window_ParaCount())
        return false;
    const TKSM_para_Window &from = edited.GetWindow_Paras(n);
    TKSM_para_Window &to = device.GetWindow_Paras(n);
    to.Win_W = from.Win_W;
    to.Win_H = from.Win_H;
    to.Win_X = from.Win_X;
    to.Win_Y = from.Win_Y;
    return true;
}
