/*
 * Widget-free decisions and texts for the main window's frame: close and logout handling by the
 * running job, flash-write notices built through _(), the user-mode panel height, and the first
 * window geometry from the screen area and frame margins.
 */
#include "ui/common/frame_rules.h"

#include "model/format_text.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <algorithm>

CloseDecision closeDecision(bool communicating, TSendType runningJob)
{
    // An idle link always closes. Otherwise firmware update and full parameter write refuse,
    // read-back is stopped, and any other job waits.
    if (!communicating)
        return CloseDecision::Close;
    if (runningJob == SendType_KSM_UpdateFirmware || runningJob == SendType_KSM_SetupParas)
        return CloseDecision::Refuse;
    if (runningJob == SendType_KSM_ReadBack)
        return CloseDecision::StopReadBack;
    return CloseDecision::Defer;
}

bool logoutRefused(bool communicating, TSendType runningJob, bool flashWriteRunning)
{
    // A running flash write refuses even when the window itself could close.
    return flashWriteRunning || closeDecision(communicating, runningJob) == CloseDecision::Refuse;
}

QString endAfterFlashWriteText(const char *part)
{
    // The scope object lives until return, so it covers both _() calls and the Format.
    const TLanguageScope oneLanguage;
    return JoinSentences(
        Format(_("The program was asked to end: it ends once the write to the %s flash is done."), {_(part)}),
        _("Ctrl+C or SIGTERM again, one second or more after the first signal, ends it at once and leaves "
          "that flash half-written."));
}

QString displayGoneFlashWriteText(const char *part)
{
    const TLanguageScope oneLanguage;
    return JoinSentences(
        Format(_("The display has gone: the program ends once the write to the %s flash is done."), {_(part)}),
        _("Ctrl+C or SIGTERM twice, one second or more apart, ends it at once and leaves that flash "
          "half-written."));
}

int userModePanelHeight(int buttonHeight, const tag_KSM_Info *info)
{
    // A null entry, or a count of 0 or below, falls back to 8 rows: button height 40 gives 320, or
    // 640 with 16 user modes.
    const int rows = info && info->User_Count > 0 ? info->User_Count : 8;
    return Word(buttonHeight * rows);
}

QRect firstWindowGeometry(QSize designed, QSize minimum, const QRect &available, const QMargins &frame)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    // expandedTo comes after boundedTo, so the minimum wins over the room. Example: designed
    // 1200x800, area 0,0 1920x1040, frame 1,30,1,1: room 1918x1009, outer 1202x831, x = 359+1 =
    // 360, y = 104+30 = 134.
    const QSize size = designed.boundedTo(room).expandedTo(minimum);
    // Centred with its frame; a window larger than the area starts at the
    // area's top left, where its title bar can still be taken.
    const int outerW = size.width() + frame.left() + frame.right();
    const int outerH = size.height() + frame.top() + frame.bottom();
    const int x = available.left() + std::max(0, (available.width() - outerW) / 2) + frame.left();
    const int y = available.top() + std::max(0, (available.height() - outerH) / 2) + frame.top();
    return QRect(QPoint(x, y), size);
}
