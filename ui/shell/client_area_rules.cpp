/*
 * Plain rules with no widgets: filling unreported device info from the model range, placing the
 * embedded USB list, and choosing the prompt text.
 */
#include "ui/shell/client_area_rules.h"

#include "model/format_text.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>

void completeDeviceInfo(tag_KSM_Info &entry, const tag_KSMRange &range)
{
    // A value of 0 means the device did not report the field, so the model's value takes its
    // place.
    if (entry.LCD_LanType == 0)
        entry.LCD_LanType = range.Range_LCD_LanType;
    if (entry.User_Count == 0)
        entry.User_Count = range.Range_User_Count;
}

QRect embeddedListRect(const QRect &anchor, const QRect &ribbon)
{
    const int left = anchor.x() + anchor.width();
    const int width = ribbon.x() + ribbon.width() - left;
    // An anchor at x 0 and width 200 with a ribbon ending at 1000 gives left 200 and width 800. A
    // ribbon edge left of the anchor's edge clamps the width to 0.
    return QRect(left, anchor.y(), std::max(width, 0), anchor.height());
}

QString modePromptText(const tag_KSMRange &range, const TKSM_para &para, bool usbEnabled)
{
    // Fast mode is tested first, so it takes precedence over USB mode.
    if (range.Enable_QuickCut && para.FastCut_Switch)
        return _("Fast mode has been turned on and the screen parameters cannot be manipulated "
                 "at this time. To modify other parameters, please turn off the fast mode first!");
    if (usbEnabled) {
        const QString usb = QStringLiteral("USB");
        return Format(_("%s mode has been turned on and the screen parameters cannot be "
                        "manipulated at this time. To modify other parameters, please turn off "
                        "the %s mode first!"),
                      {usb, usb});
    }
    return QString();
}
