/*
 * Pure functions the main window applies to each result message: a status view built from the
 * message, the open dialogs to forward it to, the group a job kind falls into, and the results
 * that leave the pages unchanged. None of them touches a widget or keeps state.
 */
#include "ui/common/result_rules.h"

#include <algorithm>

StatusView statusViewFor(const tag_SendStatus &status, TSendResult result, bool busy)
{
    StatusView view;
    view.text = status.szMessagestr;
    view.colour = statusColourFor(result, busy);
    view.percentShown = status.bPercentEnable;
    if (view.percentShown)
        view.percentText = status.szPercentstr;
    view.progressShown = status.bShowProgress;
    // Only the low 16 bits carry the percentage; anything beyond a whole
    // shows as a full bar.
    view.progress = std::min(100, int(status.nPercentValue & 0xFFFFu));
    return view;
}

std::vector<DialogSlotId> forwardTargetsFor(TSendType job)
{
    std::vector<DialogSlotId> targets;
    // The tests are independent, so one kind can gain several targets: ReadParas and WriteComPara
    // get TAKE and then USB, in push order.
    if (job == SendType_KSM_Connecting)
        targets.push_back(DialogSlotId::Communication);
    if (job == SendType_KSM_ReadParas || job == SendType_KSM_WriteComPara)
        targets.push_back(DialogSlotId::TAKE);
    if (job == SendType_KSM_Timing || job == SendType_KSM_WriteSchedule
        || job == SendType_KSM_ReadSchedule)
        targets.push_back(DialogSlotId::Schedule);
    if (job == SendType_KSM_WriteCustName || job == SendType_KSM_ReadCustName)
        targets.push_back(DialogSlotId::CustomName);
    if (job == SendType_KSM_IPConfig || job == SendType_KSM_Netsearch)
        targets.push_back(DialogSlotId::NetConfig);
    if (job == SendType_KSM_ReadParas || job == SendType_KSM_WriteComPara)
        targets.push_back(DialogSlotId::USB);
    return targets;
}

JobGroup jobGroupOf(TSendType job)
{
    // SendType_KSM_SetupParas groups with the parameter read, not with the writes.
    switch (job) {
    case SendType_KSM_Connecting:
        return JobGroup::Connection;
    case SendType_KSM_ReadParas:
    case SendType_KSM_SetupParas:
        return JobGroup::ReadAll;
    case SendType_KSM_WriteComPara:
    case SendType_ZRA_LEDscreen:
    case SendType_ZRA_Windowparas:
    case SendType_ZRA_Cropparas:
    case SendType_ZRA_EDIDparas:
    case SendType_ZRA_Modepara:
    case SendType_ZRB_Setupmode:
        return JobGroup::Write;
    case SendType_KSM_ReadModeUser:
    case SendType_ZRB_SaveMode:
    case SendType_ZRB_Clearmode:
        return JobGroup::UserModes;
    case SendType_KSM_ReadBack:
        return JobGroup::ReadBack;
    case SendType_KSM_IPConfig:
        return JobGroup::IPConfig;
    case SendType_KSM_Netsearch:
        return JobGroup::NetSearch;
    case SendType_KSM_UpdateFirmware:
        return JobGroup::Firmware;
    case SendType_KSM_ReadVersion:
        return JobGroup::Version;
    // Every kind not listed here falls to Other, the schedule and custom-name jobs among them.
    default:
        return JobGroup::Other;
    }
}

bool leavesPagesAlone(TSendResult result)
{
    // Exactly these five results answer true; every other result, other errors included, answers
    // false.
    return result == seOpenCommError || result == seSocketError || result == seNoneSerialProt
           || result == seUnableSetup || result == seKSMTypeErr;
}
