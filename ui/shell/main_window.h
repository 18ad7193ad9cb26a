#pragma once

// TFKSM_Main: the main window. It is mostly wiring: it lays out the parts it
// owns (title bar, ribbon, group bar, settings pane with its pages, client
// area with the layout canvas, status bar), hands the device side to its
// SessionCore, and implements MainShell for the pages and dialogs.
//
// Life: the constructor is the create handler (FormCreate: the core's
// start-up, caption); the first show runs FormShow (language, theme, page
// reset, demo model or automatic connection); a resize runs FormResize; a
// close request runs FormCloseQuery, and an accepted close FormDestroy
// (timers stopped, settings written, worker ended, program-wide objects
// freed). A settings file that could not be used, a failed settings write
// and a model catalogue that cannot be loaded are told to the operator;
// without a catalogue the program cannot run (started() is false).
//
// Every way a close comes (the close box, a close put off until a job's end,
// a signal that asks the program to end) runs from the event loop, never
// below a dialog, a box, a menu or a wait of the link: those are closed
// first, as their own close would, and the close runs once they have gone
// (pending_close.h; main_window_close.cpp).

#include "model/translation.h"
#include "ui/layout/img_size_move.h"
#include "ui/shell/communication_dialog.h"
#include "ui/common/main_shell.h"
#include "ui/shell/page_configuration.h"
#include "ui/shell/session_core.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ClientArea;
class ClientAreaLayout;
class QAction;
class CropPage;
class EffectPage;
class GroupBar;
class ImageWindows;
class InputSourcePage;
class LayoutPage;
class LedScreenPage;
class ModePage;
class OtherPage;
class ParameterDisplay;
class ParameterFiles;
class PendingClose;
class QTabWidget;
class Ribbon;
class StatusBar;
class TFKSM_USBList;
class TitleBar;
class UpgradePage;
class TFKSM_CustomName;
class TFKSM_Schedule;
class TFKSM_TAKE;
class TFKSM_USB;
class UsbPlayerBar;

class TFKSM_Main : public QWidget,
                   public MainShell,
                   public SessionWindow,
                   public TranslatableComponent
{
    Q_OBJECT

public:
    // The window's designed size.
    static constexpr int DesignWidth = 1280;
    static constexpr int DesignHeight = 800;

    explicit TFKSM_Main(SessionServices services, QWidget *parent = nullptr);
    ~TFKSM_Main() override;

    // False when start-up failed (the operator has been told why).
    bool started() const { return m_started; }
    // The first size and place on a screen whose free area is available:
    // the designed size where it fits, smaller where it does not.
    void placeOnScreen(const QRect &available);
    SessionCore &core() { return *m_core; }
    // A close waits for the running job's final result.
    bool closeDeferred() const { return m_core->closeState(); }

    // MainShell
    ShellState &state() override { return m_state; }
    TSession &session() override;
    TWindowHandle hdl() const override;
    TCommunication &link() override;
    RequestHelper &requests() override;
    ShellWorker &worker() override;
    ShellEnvironment &environment() override;
    void setCaption(const QString &caption) override;
    void clearPromptMessage() override;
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
    TImgSizeMove *canvas() override;
    tinputinfo &inputInfo() override { return finputinfo; }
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
    DialogSlots &dialogs() override;
    void Init_LEDRange() override;

    // MainShell: image windows (main_window_images.cpp)
    void Init_WindowEnable(bool bEnable) override;
    void Init_Win2SourceEnable(const TKSM_para &para) override;
    void Set_CutMaxima(quint32 cutWMax, quint32 cutHMax, qint64 cropXMax, qint64 cropYMax) override;
    void SendSet_Testpattern(Word winIndex, Word pattern) override;
    void ShowCustomNameDialog(Word nameType, Word nameId) override;
    void Init_WindowOutRange(const TKSM_para &para, quint32 outW, quint32 outH) override;
    // The canvas's reports (main_window_images.cpp).
    void WMAreaSelect(int id, int button);
    void WMAreaChange(int status, const TAreaChangeInfo &info);
    void WMAreaCommand(int tag, int winId);
    ImageWindows &imageWindows() { return *m_windows; }

    // --- Modes, custom names, schedule and USB (main_window_dialogs.cpp) ---
    void Show_UserMode(Word mode, bool show);
    void Reset_UserModeColor();
    void Reset_FixedModeColor(Word family);
    // A user-mode reply listed on the mode page.
    void Show_UserModeInfo(const tag_UserParameters &reply) override;
    void rztb_USB_PicTimeClick();
    void rztb_Schedule_TimingClick();
    ModePage *modePage() const { return m_mode; }
    UsbPlayerBar *usbPlayerBar() const { return m_usbPlayer; }
    // The dialogs while they are open (their form variables).
    QPointer<TFKSM_CustomName> FKSM_CustomName;
    QPointer<TFKSM_USB> FKSM_USB;

    // --- Dialog launchers (main_window_launchers.cpp) ---
    void mni_Source_NameClick();
    void rztb_Custom_NameClick();
    void rztb_Switch_FastClick();
    void rztb_Schedule_TaskClick();
    // The custom-name dialog the program makes at its start, hidden; the
    // first custom-name launcher shows and frees it.
    void createStartupCustomName();
    QPointer<TFKSM_TAKE> FKSM_TAKE;
    QPointer<TFKSM_Schedule> FKSM_Schedule;

    // SessionWindow
    MainShell &shell() override { return *this; }
    void setTitleToolsEnabled(bool enabled) override;
    void showStatus(const StatusView &view) override;
    void showStatusText(const QString &text) override;
    void showVersionBlock(const VersionBlock &block) override;
    void closeAfterJob() override;

    // SIGTERM, SIGHUP or SIGINT asked the program to end (termination_signals.h):
    // the window closes as at the end of the program, neither refused nor put
    // off by a running job, which is stopped as the close stops it - but a
    // write of the device's flash that it has begun is let end first (told in
    // the status line and on the standard error output). The settings are
    // written at once, before anything waits, and again by the close; a
    // failed settings write is told on the standard error output, so that
    // nothing waits for an operator. Open dialogs are closed first. Once the close
    // has run (its box tells that the settings could not be saved) or where
    // the window did not start, only what is open is closed, a box with the
    // answer its close box gives.
    void closeOnSignal();

    // The display has gone (display_loss.h): the window can neither be shown
    // nor closed any more, and the event loop does not run again. The close
    // runs without them, as a signal's does (SessionCore::closeWithoutWindow);
    // what its shut-down tells goes to the standard error output. Returns once
    // it is over; the program then ends.
    void closeWithoutDisplay();

    // "Connect device" and "Communication setting": the connection dialog,
    // then the pages of the device it left connected.
    void rztb_DeviceClick();
    void mni_CommunicationClick();
    // How the launcher makes the connection dialog.
    void setCommunicationDialogFactory(CommunicationDialogFactory factory);

    // TranslatableComponent
    void retranslateComponent() override;

    // --- Routines the function pages carry out (main_window_pages.cpp) ---
    // The 14 delay timers of the pages take ParamSetInterval; called once,
    // when the window is first shown.
    void Init_ChangeDataTime();
    // The picture controls, and the other page's test-pattern button.
    void Init_EffectEnable(bool flag);

    // The window's own routines.
    void Init_Interface();
    void Reset_GroupItemColor();

    // --- Colour theme (main_window_theme.cpp) ---
    // Every themed control from the palette, the layout corrections and the
    // canvas colours (taken by the canvas when it is next built).
    void Init_InterfaceColor();
    // Before the Theme menu opens: the current theme ticked.
    void rztb_MTools_UIColorDropDown();
    void mni_UIColor_ClassicalClick();
    void mni_UIColor_DarkClick();
    void mni_UIColor_GrayClick();

    // The model's sources on the source buttons and lists (main_window_config.cpp).
    void Init_SourceList(bool withImages);

    // The USB file-list panel embedded in the client area, or null
    // (main_window_show.cpp).
    TFKSM_USBList *usbListForm() const;

    // --- Enable rules (main_window_enable.cpp); Init_Enablechange,
    // Init_LEDEnable, Init_WindowEnable and Init_Win2SourceEnable above.
    // The output resolution sheet and the input timing groups of family 0.
    void Init_MEnable(bool bEnable);

    // --- Navigation (main_window_navigation.cpp)
    // The two ribbon buttons: the ribbon page and the button's highlight.
    void rztb_SourceClick();
    void rztb_OptionClick();
    // The items of the function group: the settings pane opened when it is
    // closed (the client area laid out again), the item's page shown and
    // highlighted.
    void rzgrp_FuncSetItems0Click();
    void rzgrp_FuncSetItems1Click();
    void rzgrp_FuncsetItems2Click();
    void rzgrp_FuncSetItems3Click();
    void rzgrp_FuncSetItems4Click();
    void rzgrp_FuncSetItems5Click();
    void rzgrp_FuncSetItems7Click();
    void rzgrp_FuncSetItems9Click();
    // Every page's close button: no item selected, the pane hidden.
    void rzbtbtn_LEDScreen_CloseClick();
    // A tab click of the layout, LED, splicing or mode pages: the image of
    // the layout page's tab becomes current.
    void rzpgcntrl_WinlayoutClick();
    void Reset_ToolbarColor();
    void Show_GroupItemColor();
    // "Check parameters": reads the current device (in demo mode shows the
    // committed values again).
    void rzgrp_ParasSetItems0Click();

    // --- Demo mode (main_window_demo.cpp): the Demo menu from the demo
    // models (the button hidden without any), and its items' handler, by
    // model type.
    void Init_DemoMenu();
    void DemoItemClick(int modelType);

    // --- Interface language (main_window_language.cpp) ---
    // The repair after a switch: caption, lists, composed texts.
    void Refresh_LanguageText();
    void mni_AutomaticClick();
    void mni_EnglishClick();
    void mni_SigleChineseClick();
    void mni_ComplexChineseClick();
    void mni_RussianClick();
    // Before the language menu opens: the current language ticked.
    void rztb_LanguageDropDown();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void FormCreate();
    void FormShow();
    void FormResize();
    // How the close tells what the settings write met.
    enum class TellAtClose { InBox, OnConsole };
    void FormDestroy(TellAtClose tell);
    // Interface language (main_window_language.cpp).
    void Select_Language(tag_SysParameter &settings);
    void Show_Language(tag_SysParameter settings);
    void connectLanguageMenu();
    // Colour theme (main_window_theme.cpp).
    void connectThemeMenu();
    void chooseTheme(int colorId);
    void fitGroupBoxes();
    // Dialog launchers (main_window_launchers.cpp).
    void connectLaunchers();
    void makePendingClose();
    // A desktop's logout that asks first (X session management) gets the
    // answer the window's close would give: refused while the close would
    // be, or while the device's flash is written.
    void connectSessionEnd();
    void launchCustomNames(Word nameType, Word nameId);
    void chooseLanguage(int languageIndex);
    void tickLanguageItem();
    void Init_ConnectDevice();
    void stopDelayTimers();
    // The connection dialog's launcher and the dialog slots
    // (main_window_results.cpp).
    void connectConnectionDialog();

    void buildImageWindows();
    void connectNavigation();
    void showFunctionPage(int item, QWidget *page);
    // The group bar's selected item and the ribbon button marked are those
    // of the pages in view, whichever path turned the pages.
    void markShownPages();
    void stopBackgroundReadBack();
    void keepDeviceInDemo();
    void loadDemoModel(Word modelType);
    void themeImageWindows();
    void retranslateImageWindows();
    void connectFunctionDialogs();
    void connectPageCommands();

    SessionCore *m_core = nullptr;
    ShellState m_state;
    tinputinfo finputinfo;

    TitleBar *m_title = nullptr;
    Ribbon *m_ribbon = nullptr;
    GroupBar *m_groups = nullptr;
    QTabWidget *rzpgcntrl_Settings = nullptr;
    ClientArea *m_client = nullptr;
    StatusBar *m_status = nullptr;
    LedScreenPage *m_led = nullptr;
    LayoutPage *m_layout = nullptr;
    CropPage *m_crop = nullptr;
    EffectPage *m_effect = nullptr;
    ModePage *m_mode = nullptr;
    InputSourcePage *m_input = nullptr;
    OtherPage *m_other = nullptr;
    UpgradePage *m_upgrade = nullptr;
    ImageWindows *m_windows = nullptr;
    UsbPlayerBar *m_usbPlayer = nullptr;

    // Fits the pages to the model (main_window_config.cpp).
    PageConfiguration &configuration();
    std::unique_ptr<PageConfiguration> m_configuration;

    // Shows parameter sets, places the client area and handles the
    // parameter files (main_window_show.cpp).
    void buildShowParts();
    std::unique_ptr<ParameterDisplay> m_display;
    std::unique_ptr<ClientAreaLayout> m_clientLayout;
    std::unique_ptr<ParameterFiles> m_parameterFiles;

    // The language item the last drop-down ticked: a click ticks nothing by
    // itself.
    QPointer<QAction> m_languageTick;
    // The caption names a model (or a file) beside the title and version.
    bool m_captionNamesModel = false;

    bool m_started = false;
    bool m_shown = false;

    // The close (main_window_close.cpp). The ways, in the order one outranks
    // another when several are waiting: the operator's close box (asked as
    // FormCloseQuery asks), a close put off while a job ran (it goes ahead
    // without asking again), a signal.
    enum class CloseWay { None, AsAsked, AfterJob, Signal };
    void requestClose(CloseWay way);
    void runRequestedClose();
    std::unique_ptr<PendingClose> m_pendingClose;
    CloseWay m_requestedClose = CloseWay::None; // waits for what is open to close
    CloseWay m_closing = CloseWay::None;        // the way of the close() running now
    bool m_inCloseEvent = false;
    SettingsStartReport m_startReport; // told once the window shows, in its language
    CommunicationDialogFactory m_communicationDialogs;
};
