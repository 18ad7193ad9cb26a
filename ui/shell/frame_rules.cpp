/*
 * Decides what a close request does while a job runs, and sizes the user-mode panel from the
 * device's user count.
 */
#include "ui/shell/frame_rules.h"

#include <algorithm>

CloseDecision closeDecision(bool communicating, TSendType runningJob)
{
    if (!communicating)
        return CloseDecision::Close;
    if (runningJob == SendType_KSM_UpdateFirmware || runningJob == SendType_KSM_SetupParas)
        return CloseDecision::Refuse;
    if (runningJob == SendType_KSM_ReadBack)
        return CloseDecision::StopReadBack;
    return CloseDecision::Defer;
}

int userModePanelHeight(int buttonHeight, const tag_KSM_Info *info, int scrollBoxHeight)
{
    // No info or a zero count falls back to 8 rows: buttons 30 high need 240, unless the scroll
    // box is taller.
    const int rows = info && info->User_Count > 0 ? info->User_Count : 8;
    const Word needed = Word(buttonHeight * rows);
    return std::max(int(needed), scrollBoxHeight);
}
