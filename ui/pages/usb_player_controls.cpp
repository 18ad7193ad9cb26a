/*
 * Player logic shared by the main window's player bar and the file-list panel. buildPictureBar
 * creates the buttons and play menu under fixed names. setUpPlayer then finds them by those names,
 * sets their icons and connects them, so it must run after the widgets exist. Buttons go through
 * playerButton and mode items through modeItem, which build a SendPlan from the protocol and the
 * device's play word. UsbButtonEffect decides whether a button only sends or also records the
 * expected word in the edited set. Each owner supplies its own playerTarget and
 * showPlayerDemoChange.
 */
#include "ui/pages/usb_player_controls.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/pages/usb_player_icons.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/page_placement.h"
#include "ui/common/request_helper.h"
#include "ui/common/slot_guard.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

UsbPlayerControls::UsbPlayerControls(MainShell &shell, UsbButtonEffect buttons)
    : m_playerShell(shell), m_buttons(buttons)
{
}

QMenu *UsbPlayerControls::buildPictureBar(ToolStrip *bar, QWidget *menuOwner)
{
    QToolButton *last = bar->addButton("rztb_USB_Last", nullptr);
    QToolButton *play = bar->addButton("rztb_USB_Play", nullptr);
    QToolButton *next = bar->addButton("rztb_USB_Next", nullptr);
    QToolButton *stop = bar->addButton("rztb_USB_Stop", nullptr);
    QMenu *playMenu = makePopupMenu(menuOwner, "advpmn_USB_Play");
    auto *modes = new QActionGroup(playMenu);
    // Normal and Random exist but are hidden, leaving Single and Loop to choose. All four items
    // share one exclusive group.
    addRadioItem(playMenu, modes, "mni_USB_Normal", N_("Normal play"))->setVisible(false);
    addRadioItem(playMenu, modes, "mni_USB_Single", N_("Single play"));
    addRadioItem(playMenu, modes, "mni_USB_Full", N_("Loop play"));
    addRadioItem(playMenu, modes, "mni_USB_Random", N_("Random play"))->setVisible(false);
    QToolButton *circle = bar->addDropDownButton("rztb_USB_Circle", nullptr, playMenu, true);
    bar->addStretch();
    setDesignedHint(last, N_("Last song"));
    setDesignedHint(play, N_("Play/Pause"));
    setDesignedHint(next, N_("Next song"));
    setDesignedHint(stop, N_("Stop"));
    setDesignedHint(circle, N_("Loop"));
    for (QToolButton *b : {last, play, next, stop, circle}) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(24, 24));
    }
    return playMenu;
}

void UsbPlayerControls::setUpPlayer(QObject *owner, QWidget *bar, QMenu *playMenu)
{
    rztb_USB_Last = namedControl<QToolButton>(bar, "rztb_USB_Last");
    rztb_USB_Play = namedControl<QToolButton>(bar, "rztb_USB_Play");
    rztb_USB_Next = namedControl<QToolButton>(bar, "rztb_USB_Next");
    rztb_USB_Stop = namedControl<QToolButton>(bar, "rztb_USB_Stop");
    rztb_USB_Circle = namedControl<QToolButton>(bar, "rztb_USB_Circle");
    mni_USB_Normal = namedControl<QAction>(playMenu, "mni_USB_Normal");
    mni_USB_Single = namedControl<QAction>(playMenu, "mni_USB_Single");
    mni_USB_Full = namedControl<QAction>(playMenu, "mni_USB_Full");
    mni_USB_Random = namedControl<QAction>(playMenu, "mni_USB_Random");
    Q_ASSERT(rztb_USB_Last && rztb_USB_Play && rztb_USB_Next && rztb_USB_Stop && rztb_USB_Circle
             && mni_USB_Normal && mni_USB_Single && mni_USB_Full && mni_USB_Random);

    rztb_USB_Last->setIcon(usbIcon(rztb_USB_Last, UsbPicture::Last));
    rztb_USB_Play->setIcon(usbIcon(rztb_USB_Play, UsbPicture::Play));
    rztb_USB_Next->setIcon(usbIcon(rztb_USB_Next, UsbPicture::Next));
    rztb_USB_Stop->setIcon(usbIcon(rztb_USB_Stop, UsbPicture::Stop));
    rztb_USB_Circle->setIcon(usbIcon(rztb_USB_Circle, UsbPicture::Loop));
    // Loop starts ticked until a shown set says otherwise.
    mni_USB_Full->setChecked(true);

    using C = UsbPlayerControls;
    // owner is the context object, so the connections end with the owner while the handlers run on
    // this object.
    QObject::connect(rztb_USB_Last, &QToolButton::clicked, owner,
                     guarded("rztb_USB_LastClick", this, &C::rztb_USB_LastClick));
    QObject::connect(rztb_USB_Play, &QToolButton::clicked, owner,
                     guarded("rztb_USB_PlayClick", this, &C::rztb_USB_PlayClick));
    QObject::connect(rztb_USB_Next, &QToolButton::clicked, owner,
                     guarded("rztb_USB_NextClick", this, &C::rztb_USB_NextClick));
    QObject::connect(rztb_USB_Stop, &QToolButton::clicked, owner,
                     guarded("rztb_USB_StopClick", this, &C::rztb_USB_StopClick));
    QObject::connect(mni_USB_Normal, &QAction::triggered, owner,
                     guarded("mni_USB_NormalClick", this, &C::mni_USB_NormalClick));
    QObject::connect(mni_USB_Single, &QAction::triggered, owner,
                     guarded("mni_USB_SingleClick", this, &C::mni_USB_SingleClick));
    QObject::connect(mni_USB_Full, &QAction::triggered, owner,
                     guarded("mni_USB_FullClick", this, &C::mni_USB_FullClick));
    QObject::connect(mni_USB_Random, &QAction::triggered, owner,
                     guarded("mni_USB_RandomClick", this, &C::mni_USB_RandomClick));
}

void UsbPlayerControls::showPlayState(bool pausePicture, bool singleTicked)
{
    rztb_USB_Play->setIcon(usbIcon(rztb_USB_Play, pausePicture ? UsbPicture::Pause : UsbPicture::Play));
    tickMode(singleTicked);
}

void UsbPlayerControls::tickMode(bool single)
{
    (single ? mni_USB_Single : mni_USB_Full)->setChecked(true);
    rztb_USB_Circle->setIcon(usbIcon(rztb_USB_Circle, single ? UsbPicture::Single : UsbPicture::Loop));
}

bool UsbPlayerControls::sendStoringWord(const SendPlan &plan, TKSM_Data &device,
                                        const std::function<Word()> &word)
{
    const UsbPlayerTarget target = playerTarget();
    TKSM_para &edited = device.KSM_FilePara;
    Word before = 0;
    bool stored = false;
    // word() runs inside the staging callback, so it sees the edited set as it is at that moment.
    // The stored flag limits the put-back to sends where the callback ran.
    const bool sent = m_playerShell.requests().sendPlan(plan, device, target.applyAll, target.resultWindow,
                                                        target.promptOwner, [&] {
                                                            before = edited.USB_Disk;
                                                            edited.USB_Disk = word();
                                                            stored = true;
                                                        });
    if (!sent && stored)
        edited.USB_Disk = before;
    return sent;
}

void UsbPlayerControls::playerButton(UsbButton button)
{
    TKSM_Data *device = CurrentDevice(m_playerShell.session());
    // In demo mode the main window's player sends nothing and changes
    // nothing.
    if (!device || (m_playerShell.session().DemoMode && m_buttons == UsbButtonEffect::SendOnly))
        return;
    // When there is no plan for this protocol and button, nothing happens.
    const std::optional<SendPlan> plan =
        usbButtonRequest(m_playerShell.session().CurrentModelRange.KSM_Protocol, button, device->KSM_Para.USB_Disk);
    if (!plan)
        return;
    // SendOnly sends the plan and leaves both sets unchanged.
    if (m_buttons == UsbButtonEffect::SendOnly) {
        const UsbPlayerTarget target = playerTarget();
        m_playerShell.requests().sendPlan(*plan, *device, target.applyAll, target.resultWindow,
                                          target.promptOwner);
        return;
    }
    TKSM_para &edited = device->KSM_FilePara;
    // The expected word comes from the button, the edited word and the device's word. It is stored
    // in the edited set while the request is staged.
    const auto expected = [&] { return usbExpectedWord(button, edited.USB_Disk, device->KSM_Para.USB_Disk); };
    // Demo mode writes the expected word into both sets and lets the owner show it.
    if (m_playerShell.session().DemoMode) {
        edited.USB_Disk = expected();
        device->KSM_Para.USB_Disk = edited.USB_Disk;
        showPlayerDemoChange(*device);
        return;
    }
    sendStoringWord(*plan, *device, expected);
}

void UsbPlayerControls::rztb_USB_LastClick()
{
    playerButton(UsbButton::Last);
}

void UsbPlayerControls::rztb_USB_PlayClick()
{
    playerButton(UsbButton::Play);
}

void UsbPlayerControls::rztb_USB_NextClick()
{
    playerButton(UsbButton::Next);
}

void UsbPlayerControls::rztb_USB_StopClick()
{
    playerButton(UsbButton::Stop);
}

void UsbPlayerControls::modeItem(UsbMode mode, QAction *item)
{
    TKSM_Data *device = CurrentDevice(m_playerShell.session());
    // usbModeRequest also takes the item's current text.
    const std::optional<SendPlan> plan =
        usbModeRequest(m_playerShell.session().CurrentModelRange.KSM_Protocol, mode, item->text());
    // applied stays false without a device or plan, so the tick goes back to the device's mode.
    bool applied = false;
    if (device && plan) {
        TKSM_para &edited = device->KSM_FilePara;
        // Demo mode returns before the tick reset, because showPlayerDemoChange shows the new
        // mode.
        if (m_playerShell.session().DemoMode) {
            edited.USB_Disk = usbModeWord(edited.USB_Disk, mode);
            device->KSM_Para.USB_Disk = edited.USB_Disk;
            showPlayerDemoChange(*device);
            return;
        }
        applied = sendStoringWord(*plan, *device, [&] { return usbModeWord(edited.USB_Disk, mode); });
    }
    // A choice that went nowhere leaves the tick where the device's word
    // has it.
    if (!applied && device)
        tickMode(usbStatus(device->KSM_Para.USB_Disk).singleTicked);
}

void UsbPlayerControls::mni_USB_NormalClick()
{
    modeItem(UsbMode::Normal, mni_USB_Normal);
}

void UsbPlayerControls::mni_USB_SingleClick()
{
    modeItem(UsbMode::Single, mni_USB_Single);
}

void UsbPlayerControls::mni_USB_FullClick()
{
    modeItem(UsbMode::Loop, mni_USB_Full);
}

void UsbPlayerControls::mni_USB_RandomClick()
{
    modeItem(UsbMode::Random, mni_USB_Random);
}
