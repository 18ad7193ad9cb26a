/*
 * A MainShell that records instead of drawing: each shell routine appends one entry to calls, its
 * name followed by its scalar arguments joined by blanks, so a test can compare the whole list or
 * count one routine. Parameter records are left out of the entries, except for the single fields
 * some routines log. Show_Paras also clears the change flags, ShowCustomNameDialog runs the test's
 * hook, and showStatusOf keeps a label's text.
 */
#include "ui/support/recording_shell.h"

#include "model/ksm_para.h"

#include <QLabel>

#include <sstream>

namespace {

// Folds each argument in after a blank: entry("Select_CurrentWindow", 2, 1) gives
// "Select_CurrentWindow 2 1"; with no arguments it gives the name alone.
template <class... Args>
std::string entry(const char *routine, const Args &...args)
{
    std::ostringstream s;
    s << routine;
    ((s << ' ' << args), ...);
    return s.str();
}

} // namespace

RecordingShell::RecordingShell()
{
    // As the session core does: the links wait by the session's timings.
    fakeWorker.shared.SessionTiming = sessionState.SharedTiming;
}

void RecordingShell::Refresh_ConfigData()
{
    calls.push_back("Refresh_ConfigData");
}

void RecordingShell::Show_Paras(TKSM_para &, const TKSM_para &, bool bCompare)
{
    // The contract every caller relies on: no page holds an unsent edit.
    shellState.clearChangeFlags();
    // The flag is written as "compare=1" or "compare=0" through std::to_string, unlike the bare
    // numbers of the other entries.
    calls.push_back(entry("Show_Paras", "compare=" + std::to_string(bCompare)));
}

void RecordingShell::Refresh_AfterChange()
{
    calls.push_back("Refresh_AfterChange");
}

void RecordingShell::Init_Enablechange(bool bEnable, bool bSetupEnable)
{
    // The bools are cast to int, so each reads 0 or 1 in the entry.
    calls.push_back(entry("Init_Enablechange", int(bEnable), int(bSetupEnable)));
}

void RecordingShell::Show_SendCaption()
{
    calls.push_back("Show_SendCaption");
}

void RecordingShell::Show_CustomNames(const TKSM_para &, bool redraw)
{
    calls.push_back(entry("Show_CustomNames", int(redraw)));
}

void RecordingShell::Init_DeviceOptions(Word deviceIndex)
{
    calls.push_back(entry("Init_DeviceOptions", deviceIndex));
}

void RecordingShell::Refresh_ClientArea(bool settingsVisible, bool themeChanged,
                                        bool languageChanged)
{
    calls.push_back(entry("Refresh_ClientArea", int(settingsVisible), int(themeChanged),
                          int(languageChanged)));
}

void RecordingShell::Show_ModePrompt(const TKSM_para &)
{
    calls.push_back("Show_ModePrompt");
}

void RecordingShell::Show_USBList(bool usbShown, const TKSM_para &)
{
    calls.push_back(entry("Show_USBList", int(usbShown)));
}

void RecordingShell::Init_InputInfo(TKSM_para &)
{
    calls.push_back("Init_InputInfo");
}

void RecordingShell::rebuildCanvas()
{
    calls.push_back("rebuildCanvas");
}

void RecordingShell::Select_CurrentWindow(Word index, bool refreshCrop)
{
    calls.push_back(entry("Select_CurrentWindow", index, int(refreshCrop)));
}

void RecordingShell::Draw_WindowArea(const TKSM_para &, Word index)
{
    calls.push_back(entry("Draw_WindowArea", index));
}

void RecordingShell::Show_CutSource(TKSM_para &, const TKSM_para &, bool bCompare,
                                    Word winIndex)
{
    calls.push_back(entry("Show_CutSource", int(bCompare), winIndex));
}


void RecordingShell::Init_CutEnable(bool bEnable, Word cutSwitch)
{
    calls.push_back(entry("Init_CutEnable", int(bEnable), cutSwitch));
}

void RecordingShell::Show_FixedMode(Word spliceMode, Word modeWord)
{
    calls.push_back(entry("Show_FixedMode", spliceMode, modeWord));
}

void RecordingShell::Init_LEDRange()
{
    calls.push_back("Init_LEDRange");
}

void RecordingShell::Show_UserModeInfo(const tag_UserParameters &record)
{
    // Only the record's mode number is logged.
    calls.push_back(entry("Show_UserModeInfo", int(record.Mode_Num)));
}

void RecordingShell::Show_USBStatus(const TKSM_para &para)
{
    calls.push_back(entry("Show_USBStatus", para.USB_Disk));
}

void RecordingShell::Init_LEDEnable(bool bEnable, Word deviceMode, Word splicStatus)
{
    calls.push_back(entry("Init_LEDEnable", int(bEnable), deviceMode, splicStatus));
}

void RecordingShell::Init_WindowEnable(bool bEnable)
{
    calls.push_back(entry("Init_WindowEnable", int(bEnable)));
}

void RecordingShell::Init_Win2SourceEnable(const TKSM_para &)
{
    calls.push_back("Init_Win2SourceEnable");
}

void RecordingShell::Set_CutMaxima(quint32 cutWMax, quint32 cutHMax, qint64 cropXMax,
                                   qint64 cropYMax)
{
    calls.push_back(entry("Set_CutMaxima", cutWMax, cutHMax, cropXMax, cropYMax));
}

void RecordingShell::SendSet_Testpattern(Word winIndex, Word pattern)
{
    calls.push_back(entry("SendSet_Testpattern", winIndex, pattern));
}

void RecordingShell::ShowCustomNameDialog(Word nameType, Word nameId)
{
    calls.push_back(entry("ShowCustomNameDialog", nameType, nameId));
    // The entry goes in first, so it is in calls even when the hook throws; without a hook nothing
    // else happens.
    if (customNameDialog)
        customNameDialog();
}

void RecordingShell::Init_WindowOutRange(const TKSM_para &, quint32 outW, quint32 outH)
{
    calls.push_back(entry("Init_WindowOutRange", outW, outH));
}

int RecordingShell::count(const std::string &routine) const
{
    int n = 0;
    // The name is the text before the first blank, or the whole entry when it has none (find gives
    // npos and substr keeps everything); so "Show_Paras" matches "Show_Paras compare=1" but not
    // "Show_ParasX".
    for (const std::string &c : calls)
        n += c.substr(0, c.find(' ')) == routine ? 1 : 0;
    return n;
}

void RecordingShell::showStatusOf(const QLabel *pane)
{
    // Keeps the text the label has now; later changes to the label do not show here.
    statusLine = pane->text();
}
