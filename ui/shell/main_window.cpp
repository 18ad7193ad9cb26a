/*
 * Builds the main window and drives its life. The constructor lays out the title bar, ribbon,
 * group bar, settings pane with its eight pages, client area and status bar, wires dialogs, menus
 * and the pending close, and only then runs FormCreate to start the session core. The first show
 * of a started window activates every layout and runs FormShow, which applies language and theme,
 * resets the pages through Init_Interface, and either connects to a device or loads the demo
 * model. Most MainShell accessors forward to the SessionCore, which holds the session, link,
 * worker and requests; the window keeps ShellState and the input info the canvas is built from.
 */
#include "ui/shell/main_window.h"

#include "link/prompt_service.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "ui/layout/canvas_panel.h"
#include "ui/layout/layout_page.h"
#include "ui/common/app_icon.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/upgrade_page.h"
#include "ui/screen/led_page.h"
#include "ui/common/caption.h"
#include "ui/shell/client_area.h"
#include "ui/shell/client_area_layout.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/frame_rules.h"
#include "ui/shell/group_bar.h"
#include "ui/shell/parameter_display.h"
#include "ui/shell/parameter_files.h"
#include "ui/shell/pending_close.h"
#include "ui/common/quiet_write.h"
#include "ui/shell/ribbon.h"
#include "ui/common/shell_worker.h"
#include "ui/shell/status_bar.h"
#include "ui/common/theme_colors.h"
#include "ui/shell/title_bar.h"
#include "ui/common/widget_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFKSM_Main::TFKSM_Main(SessionServices services, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FKSM_Main"));
    SetAppIconWindow(this);
    // m_core comes first because session(), worker(), hdl() and the other accessors all
    // dereference it; FormCreate runs last, once the frame and every connection exist.
    m_core = new SessionCore(std::move(services), this);
    m_core->setWindow(this);
    buildFrame();
    buildShowParts();
    connectConnectionDialog();
    connectFunctionDialogs();
    connectLanguageMenu();
    connectThemeMenu();
    connectLaunchers();
    makePendingClose();
    connectSessionEnd();
    FormCreate();
}

TFKSM_Main::~TFKSM_Main()
{
    // A window closed without a close request (a test, the end of the
    // program) still ends the worker before the objects it uses go; nothing
    // is shown while the window is being destroyed.
    if (m_core)
        FormDestroy(TellAtClose::OnConsole);
    // The pages going with the window mark nothing any more.
    if (rzpgcntrl_Settings) {
        rzpgcntrl_Settings->removeEventFilter(this);
        disconnect(rzpgcntrl_Settings->tabBar(), nullptr, this, nullptr);
    }
    // The ribbon is a child deleted by the base destructor after this body, so its pageChanged
    // must no longer reach this half-destroyed object.
    if (m_ribbon)
        disconnect(m_ribbon, &Ribbon::pageChanged, this, nullptr);
}

void TFKSM_Main::buildFrame()
{
    resize(DesignWidth, DesignHeight);
    // A margin-free column of title bar, ribbon, body row and status bar; in the body row only the
    // client area stretches, while the settings pane keeps PaneWidth.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_title = new TitleBar(this);
    column->addWidget(m_title);
    m_ribbon = new Ribbon(this);
    column->addWidget(m_ribbon);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_groups = new GroupBar(this);
    body->addWidget(m_groups);

    rzpgcntrl_Settings = makePageControl(this, "rzpgcntrl_Settings", false);
    rzpgcntrl_Settings->setFixedWidth(SettingsPage::PaneWidth);
    m_led = new LedScreenPage(*this);
    m_layout = new LayoutPage(*this);
    m_crop = new CropPage(*this);
    m_effect = new EffectPage(*this);
    m_mode = new ModePage(*this);
    m_input = new InputSourcePage(*this);
    m_other = new OtherPage(*this);
    m_upgrade = new UpgradePage(*this);
    // The pages become tabs 0 to 7 in this order, with empty tab titles.
    for (SettingsPage *page : std::initializer_list<SettingsPage *>{
             m_led, m_layout, m_crop, m_effect, m_mode, m_input, m_other, m_upgrade})
        rzpgcntrl_Settings->addTab(page, QString());
    body->addWidget(rzpgcntrl_Settings);

    m_client = new ClientArea(this);
    body->addWidget(m_client, 1);
    column->addLayout(body, 1);

    m_status = new StatusBar(this);
    column->addWidget(m_status);
    // Image windows, page commands and navigation are connected only once every page and the
    // client area exist.
    buildImageWindows();
    connectPageCommands();
    connectNavigation();
}

void TFKSM_Main::placeOnScreen(const QRect &available)
{
    // The desktop's frame is known only once the window is shown: a title
    // bar and thin borders are allowed for.
    constexpr QMargins Frame(4, 30, 4, 4);
    // Activating the layout first makes minimumSizeHint count every part before
    // firstWindowGeometry fits the window to the available area.
    if (layout())
        layout()->activate();
    setGeometry(firstWindowGeometry(QSize(DesignWidth, DesignHeight), minimumSizeHint(), available, Frame));
}

TSession &TFKSM_Main::session()
{
    return m_core->session();
}

TWindowHandle TFKSM_Main::hdl() const
{
    return m_core->hdl();
}

TCommunication &TFKSM_Main::link()
{
    return *m_core->linkSettings();
}

RequestHelper &TFKSM_Main::requests()
{
    return m_core->requests();
}

ShellWorker &TFKSM_Main::worker()
{
    return m_core->worker();
}

ShellEnvironment &TFKSM_Main::environment()
{
    return m_core->environment();
}

void TFKSM_Main::setCaption(const QString &caption)
{
    // True whenever the caption differs from the plain title with no model name, for example once
    // FormShow adds the demo model's KSM_Name.
    m_captionNamesModel =
        caption != BuildCaption(session(), QString::fromLatin1(MainWindowTitle), QString(), session().DemoMode);
    setWindowTitle(caption);
}

void TFKSM_Main::clearPromptMessage()
{
    m_client->clearPrompt();
}

// --- Start-up and shut-down -------------------------------------------------

void TFKSM_Main::FormCreate()
{
    const StartResult result = m_core->start(); // Init_GlobalData
    // On a failed start the box has no owner window and m_started stays false, so showEvent never
    // runs FormShow.
    if (!result.ok) {
        ShowPrompt(TWindowHandle{}, result.fatalText, _("Prompt"), PromptIcon::Error, PromptButtons::Ok);
        return;
    }
    m_started = true;
    // The settings report is kept until FormShow, when the chosen language is in force.
    m_startReport = result.settings;

    session().VersionText = ProgramVersionText();
    setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle), QString(), session().DemoMode));
}

void TFKSM_Main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show of a started window runs FormShow; later shows just pass to QWidget.
    if (m_shown || !m_started)
        return;
    m_shown = true;
    // The parts take their final sizes before the canvas is fitted: nested
    // layouts would otherwise place their widgets only later.
    if (layout())
        layout()->activate();
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->layout())
            w->layout()->activate();
    }
    FormShow();
}

void TFKSM_Main::FormShow()
{
    // FormShow begins with no communication and no deferred close, so a close from here on is
    // decided as for an idle device.
    worker().linkShared().Communicating = false;
    m_core->setCloseState(false);
    Select_Language(session().SystemSettings);
    Show_Language(session().SystemSettings);
    ApplyTheme(session(), session().SystemSettings, true);
    Init_ChangeDataTime();
    Init_InterfaceColor();
    Init_DemoMenu();
    m_state.m_LED_Changed = false;

    if (!session().DemoMode) {
        ResetModelRange(session());
        Init_Interface();
        // Init_Enablechange(false, true) takes the Off branch outside demo mode, so every governed
        // control starts disabled before the connection attempt.
        Init_Enablechange(false, true);
        Init_ConnectDevice();
    } else {
        // Demo mode loads the range of the selected model and takes the transfer sizes from it
        // before Init_Interface resets the pages.
        LoadModelRange(session(), session().SelectedModelType, 255, true);
        TakeTransferSizes(worker().linkShared(), session().CurrentModelRange);
        Init_Interface();
        if (session().DemoMode) {
            Init_DeviceOptions(Word(session().CurrentDeviceIndex));
            Refresh_ConfigData();
            setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle),
                                    session().CurrentModelRange.KSM_Name, session().DemoMode));
            if (TKSM_Data *device = CurrentDevice(session())) {
                const TKSM_para blank;
                // The demo device's parameters are shown against a blank set with comparison off,
                // then copied into KSM_FilePara so the file copy equals what is shown.
                Show_Paras(device->KSM_Para, blank, false);
                device->KSM_FilePara.Assign(device->KSM_Para);
            }
            // With DemoMode set, enablePlan takes the Demo branch whatever these arguments say.
            Init_Enablechange(true, true);
        }
    }
    Show_SendCaption();

    // A settings file that could not be used is told once the window shows,
    // in the language the settings chose (composed only now, after it).
    // Sealed passwords that did not open end in a question: only the
    // operator knows whether their key is gone for good.
    if (!m_startReport.empty()) {
        const QString notice = settingsStartNotice(m_startReport);
        const QString question = settingsStartQuestion(m_startReport);
        // The report is cleared once composed; notice and question are captured by value, and the
        // zero-delay timer shows the box from the event loop after the show has finished.
        m_startReport = SettingsStartReport();
        QTimer::singleShot(0, this, [this, notice, question] {
            if (question.isEmpty()) {
                ShowPrompt(hdl(), notice, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
                return;
            }
            if (ShowPrompt(hdl(), notice + QStringLiteral("\n\n") + question, _("Prompt"), PromptIcon::Warning,
                           PromptButtons::YesNo)
                == PromptAnswer::Yes)
                ForgetUnopenedPasswords(session());
        });
    }
}

void TFKSM_Main::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFKSM_Main::FormResize()
{
    // The client area is laid out again only while the USB list panel is embedded; the user-mode
    // panel is refitted on every resize.
    if (usbListForm())
        Refresh_ClientArea(!rzpgcntrl_Settings->isHidden(), false, false);
    m_mode->fitUserModePanel(CurrentDeviceInfo(session()));
}

// --- Show-time reset (Init_Interface) ---------------------------------------

void TFKSM_Main::Init_Interface()
{
    setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle), QString(), session().DemoMode));
    m_state.m_USBEnabled = false;
    // Everything returns to its start: no USB, image 1 current, the LED page in front with its
    // group item in the accent colour.
    m_ribbon->resetAtShow(); // the signal-source page, image 1's bar, "Image 1"
    m_state.m_Current_WinNum = 0;

    m_led->resetAtShow();
    m_layout->resetAtShow();
    m_mode->resetAtShow(); // also m_Usermodenum
    m_input->resetAtShow();

    rzpgcntrl_Settings->setCurrentWidget(m_led);
    Reset_GroupItemColor();
    setFontColor(m_groups->funcItem(0), ThemeAccentColor);
    // Called after the LED page is made current, so the group bar's selection and the marked
    // ribbon button match the pane.
    markShownPages();

    m_other->resetAtShow();
    m_effect->resetAtShow();
    m_crop->resetAtShow();
    m_status->hideProgressBar();

    // Splice limits come from the current model range before the LED page shows them.
    ResetSpliceAreaLimits(session().CurrentModelRange);
    m_led->Show_SplicLimit();

    // The LED size limits are reset to 1024..3840 wide and 320..1920 high before Init_InputInfo
    // reads them into finputinfo.
    m_state.led.m_LED_W_Max = 3840;
    m_state.led.m_LED_W_Min = 1024;
    m_state.led.m_LED_H_Max = 1920;
    m_state.led.m_LED_H_Min = 320;

    // The input info comes from the first device in the list; with no device, the canvas is built
    // from finputinfo as it already stands.
    if (session().DeviceList && session().DeviceList->KSM_DataCount() > 0)
        Init_InputInfo(session().DeviceList->GetKSM_Datas(0).KSM_Para);
    m_client->canvasHost().createCanvas(finputinfo);
}

TImgSizeMove *TFKSM_Main::canvas()
{
    return m_client->canvasHost().fImgSizeMove();
}

void TFKSM_Main::rebuildCanvas()
{
    // Nothing is rebuilt while canvas() is null, that is before the canvas host has a canvas.
    if (canvas())
        m_client->canvasHost().rebuildCanvas(finputinfo);
}

void TFKSM_Main::Reset_GroupItemColor()
{
    m_groups->Reset_GroupItemColor();
}

// --- Routines built by later work ----------------------------------------------

void TFKSM_Main::Init_ConnectDevice()
{
    m_core->Init_ConnectDevice();
}

void TFKSM_Main::Init_InputInfo(TKSM_para &para)
{
    ::Init_InputInfo(finputinfo, para, session().CurrentModelRange, m_state.led);
}

void TFKSM_Main::Init_LEDRange()
{
    m_led->Init_LEDRange();
}

void TFKSM_Main::setTitleToolsEnabled(bool enabled)
{
    m_title->setToolsEnabled(enabled);
}
