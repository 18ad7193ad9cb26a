#pragma once

// A MainShell for page and dialog tests: the state, a recording worker, a
// link settings object of its own, prompts and a desktop from the test, and
// a log of every shell routine a page calls ("Show_Paras compare=1",
// "Refresh_AfterChange", ...). Hand it to a page instead of the main window.
//
//   RecordingShell shell;
//   EffectPage page(shell);
//   ... drive the page ...
//   EXPECT_EQ(shell.calls, (std::vector<std::string>{"Refresh_AfterChange"}));
//   EXPECT_TRUE(shell.fakeWorker.requests.empty());

#include "link/link_settings.h"
#include "ui/layout/img_size_move.h"
#include "ui/common/dialog_slots.h"
#include "ui/common/main_shell.h"
#include "ui/common/request_helper.h"
#include "ui/support/fake_environment.h"
#include "ui/support/fake_worker.h"
#include "ui/support/silent_window.h"

#include <functional>
#include <string>
#include <vector>

class RecordingShell : public MainShell
{
public:
    RecordingShell();

    ShellState shellState;
    TSession sessionState;
    FakeWorker fakeWorker;
    TCommunication linkSettings{fakeWorker.linkShared()};
    RequestHelper helper{fakeWorker, linkSettings};
    FakeEnvironment desktop;
    tinputinfo description;
    TImgSizeMove *canvasWidget = nullptr; // none unless a test sets one
    QString caption;
    SilentWindow window; // stands in for the main window as the receiver of results
    TWindowHandle handle = window.hdl();
    std::vector<std::string> calls;

    ShellState &state() override { return shellState; }
    TSession &session() override { return sessionState; }
    TWindowHandle hdl() const override { return handle; }
    TCommunication &link() override { return linkSettings; }
    RequestHelper &requests() override { return helper; }
    ShellWorker &worker() override { return fakeWorker; }
    ShellEnvironment &environment() override { return desktop; }
    void setCaption(const QString &text) override { caption = text; }
    void clearPromptMessage() override { calls.push_back("clearPromptMessage"); }
    // The status line a dialog handed on, as the window's status bar shows it.
    QString statusLine;
    void showStatusOf(const QLabel *pane) override;

    void Refresh_ConfigData() override;
    void Show_Paras(TKSM_para &ksm_para, const TKSM_para &old_para, bool bCompare) override;
    void Refresh_AfterChange() override;
    void Init_Enablechange(bool bEnable, bool bSetupEnable) override;
    void Show_SendCaption() override;
    void Show_CustomNames(const TKSM_para &para, bool redraw) override;
    void Init_DeviceOptions(Word deviceIndex) override;
    void Refresh_ClientArea(bool settingsVisible, bool themeChanged, bool languageChanged) override;
    void Show_ModePrompt(const TKSM_para &para) override;
    void Show_USBList(bool usbShown, const TKSM_para &para) override;
    TImgSizeMove *canvas() override { return canvasWidget; }
    tinputinfo &inputInfo() override { return description; }
    void Init_InputInfo(TKSM_para &para) override;
    void rebuildCanvas() override;
    void Select_CurrentWindow(Word index, bool refreshCrop) override;
    void Draw_WindowArea(const TKSM_para &para, Word index) override;
    void Show_CutSource(TKSM_para &para, const TKSM_para &old_para, bool bCompare,
                        Word winIndex) override;
    void Init_CutEnable(bool bEnable, Word cutSwitch) override;
    void Show_FixedMode(Word spliceMode, Word modeWord) override;
    void Init_LEDEnable(bool bEnable, Word deviceMode, Word splicStatus) override;
    void Show_USBStatus(const TKSM_para &para) override;
    DialogSlots &dialogs() override { return dialogSlots; }
    void Init_LEDRange() override;
    void Show_UserModeInfo(const tag_UserParameters &record) override;

    DialogSlots dialogSlots;

    // Image windows.
    void Init_WindowEnable(bool bEnable) override;
    void Init_Win2SourceEnable(const TKSM_para &para) override;
    void Set_CutMaxima(quint32 cutWMax, quint32 cutHMax, qint64 cropXMax, qint64 cropYMax) override;
    void SendSet_Testpattern(Word winIndex, Word pattern) override;
    void ShowCustomNameDialog(Word nameType, Word nameId) override;
    void Init_WindowOutRange(const TKSM_para &para, quint32 outW, quint32 outH) override;
    // What the custom-name dialog does while it is open (a test may throw).
    std::function<void()> customNameDialog;

    // How often a routine was called (by the name before the first blank).
    int count(const std::string &routine) const;
};
