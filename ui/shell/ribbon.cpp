/*
 * Builds the ribbon across the main window: a 64-pixel frame holding a two-page tab control, a
 * signal-source page and an option page. Each page is a horizontal row of groups, each made by
 * ribbonGroup as a styled background panel with a caption panel over a tool strip, and all widgets
 * get object names. The panels of functions a model may lack are kept as members so the window can
 * show or hide them through the show calls, and a closing stretch packs the groups to the left.
 * Tab changes reach pageChanged.
 */
#include "ui/shell/ribbon.h"

#include "ui/layout/source_bars.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/common/designed_text.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parts of a group still needed once it is made: the background to keep or hide, the bar for
// buttons, and the column for rows added under the bar.
struct Group {
    QFrame *background;
    ToolStrip *bar;
    QVBoxLayout *column;
};

// A ribbon group: background panel, title panel on top, tool bar below.
Group ribbonGroup(QWidget *page, const char *background, const char *titleName,
                  const char *title, const char *barName)
{
    Group g;
    g.background = makePanel(page, background, QRect());
    g.background->setFrameShape(QFrame::StyledPanel);
    // The column fills the background with a 1-pixel margin and no spacing, so the caption and the
    // bar sit flush.
    g.column = new QVBoxLayout(g.background);
    g.column->setContentsMargins(1, 1, 1, 1);
    g.column->setSpacing(0);
    g.column->addWidget(makeCaptionPanel(g.background, titleName, title));
    g.bar = makeToolStrip(g.background, barName);
    g.column->addWidget(g.bar);
    // The page must already have a layout: ribbonPage gives every page its row before any group is
    // added.
    page->layout()->addWidget(g.background);
    return g;
}

// Adds a tab page and gives it the horizontal row that ribbonGroup adds groups to and that the
// stretches cast back to QHBoxLayout.
QWidget *ribbonPage(QTabWidget *pages, const char *name)
{
    QWidget *page = addTabSheet(pages, name, nullptr);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    return page;
}

} // namespace

Ribbon::Ribbon(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzpnl_Ribbon"));
    // A title row and a row of buttons.
    setFixedHeight(64);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rzpgcntrl_Mmenu = makePageControl(this, "rzpgcntrl_Mmenu", false);
    column->addWidget(rzpgcntrl_Mmenu);

    // Signal source.
    rztbsht_Source = ribbonPage(rzpgcntrl_Mmenu, "rztbsht_Source");
    // The source bars come first in the row, ahead of every group.
    sourceBars = new SourceBars(rztbsht_Source);
    rztbsht_Source->layout()->addWidget(sourceBars);

    Group fast = ribbonGroup(rztbsht_Source, "rzpnl_Switch_Background", "rzpnl_Switch_Title",
                             N_("Switch setting"), "rztlbr_Switch");
    fast.bar->addButton("rztb_Switch_Fast", N_("Fast mode"));
    // Kept for showSwitchPanel, though this panel is not hidden at the start.
    rzpnl_Switch_Background = fast.background;

    Group usb = ribbonGroup(rztbsht_Source, "rzpnl_USB_Background", "rzpnl_USB_Title",
                            N_("USB setting"), "rztlbr_USB");
    setDesignedHint(usb.bar->addButton("rztb_USB_Last", N_("Last")), N_("Last song"));
    setDesignedHint(usb.bar->addButton("rztb_USB_Play", N_("Play/Pause")), N_("Play/Pause"));
    setDesignedHint(usb.bar->addButton("rztb_USB_Next", N_("Next")), N_("Next song"));
    setDesignedHint(usb.bar->addButton("rztb_USB_Stop", N_("Stop")), N_("Stop"));
    // The play-mode menu is owned by the ribbon and handed both to the loop drop-down button and
    // to the USB player bar that makeUsbPlayer makes.
    advpmn_USB_Play = makePopupMenu(this, "advpmn_USB_Play");
    auto *playModes = new QActionGroup(advpmn_USB_Play);
    // Normal and random play are built but hidden, so the menu offers only single and loop play;
    // one QActionGroup makes the items exclusive.
    addRadioItem(advpmn_USB_Play, playModes, "mni_USB_Normal", N_("Normal play"))->setVisible(false);
    addRadioItem(advpmn_USB_Play, playModes, "mni_USB_Single", N_("Single play"));
    addRadioItem(advpmn_USB_Play, playModes, "mni_USB_Full", N_("Loop play"));
    addRadioItem(advpmn_USB_Play, playModes, "mni_USB_Random", N_("Random play"))->setVisible(false);
    usb.bar->addDropDownButton("rztb_USB_Circle", N_("Loop"), advpmn_USB_Play, true);
    // A status row is appended below the USB bar in the same column: a label and a read-only edit
    // at least 120 pixels wide that takes the spare width.
    QFrame *status = makePanel(usb.background, "rzpnl_USB_Status", QRect());
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(4, 0, 4, 2);
    statusRow->addWidget(makeLabel(status, "lbl_USB_Status", N_("USB status"), QRect()));
    QLineEdit *usbStatus = makeReadOnlyEdit(status, "edt_USB_Status", QRect());
    usbStatus->setMinimumWidth(120);
    statusRow->addWidget(usbStatus, 1);
    usb.column->addWidget(status);
    rzpnl_USB_Background = usb.background;

    // A group of its own with the same title text, holding only the picture time button, so it is
    // shown and hidden apart from the player buttons.
    Group usbList = ribbonGroup(rztbsht_Source, "rzpnl_USBList_Background", "rzpnl_USBList_Title",
                                N_("USB setting"), "rztlbr_USB_ToolBar");
    usbList.bar->addButton("rztb_USB_PicTime", N_("Picture playback time"));
    rzpnl_USBList_Background = usbList.background;

    Group wireless = ribbonGroup(rztbsht_Source, "rzpnl_WIFIScreen_Background",
                                 "rzpnl_WIFIScreen_Title", N_("Wireless screen"),
                                 "rztlbr_WIFIScreen");
    wireless.bar->addButton("rztb_WIFIScreen", N_("Change"));
    rzpnl_WIFIScreen_Background = wireless.background;
    // After the last group, the stretch keeps the groups packed to the left.
    static_cast<QHBoxLayout *>(rztbsht_Source->layout())->addStretch(1);

    // The panels of functions a model may lack start hidden; the model
    // configuration and the parameter display show them.
    rzpnl_USB_Background->hide();
    rzpnl_USBList_Background->hide();
    rzpnl_WIFIScreen_Background->hide();

    // Option.
    rztbsht_Option = ribbonPage(rzpgcntrl_Mmenu, "rztbsht_Option");
    // The Setup and Config file groups are not kept as members, so no show call reaches them and
    // they stay visible.
    Group paras = ribbonGroup(rztbsht_Option, "rzpnl_Paras_Background", "rzpnl_Paras_Title",
                              N_("Setup"), "rztlbr_Paras");
    paras.bar->addButton("rztb_Paras_Send", N_("Load config parameters"));
    Group config = ribbonGroup(rztbsht_Option, "rzpnl_Config_Background", "rzpnl_Config_Title",
                               N_("Config file"), "rztlbr_Config");
    config.bar->addButton("rztb_Config_Import", N_("Import config"));
    config.bar->addButton("rztb_Config_Export", N_("Export config"));
    Group schedule = ribbonGroup(rztbsht_Option, "rzpnl_Schedule_Background",
                                 "rzpnl_Schedule_Title", N_("Schedule"), "rztlbr_Schedule");
    schedule.bar->addButton("rztb_Schedule_Timing", N_("Timing"));
    schedule.bar->addButton("rztb_Schedule_Task", N_("Schedule"));
    rzpnl_Schedule_Background = schedule.background;
    Group names = ribbonGroup(rztbsht_Option, "rzpnl_Custom_Name_Background",
                              "rzpnl_Custom_Name_Title", N_("Custom name"), "rztlbr_Custom_Name");
    names.bar->addButton("rztb_Custom_Name", N_("Custom name setting"));
    rzpnl_Custom_Name_Background = names.background;
    static_cast<QHBoxLayout *>(rztbsht_Option->layout())->addStretch(1);

    // The tab bar also reports the changes that showSourcePage, showOptionPage and resetAtShow
    // make when they switch to another page.
    connect(rzpgcntrl_Mmenu->tabBar(), &QTabBar::currentChanged, this, &Ribbon::pageChanged);
}

// Each showing starts on the source page, with the source bars back in their own start state.
void Ribbon::resetAtShow()
{
    rzpgcntrl_Mmenu->setCurrentWidget(rztbsht_Source);
    sourceBars->resetAtShow();
}

bool Ribbon::showsOptionPage() const
{
    return rzpgcntrl_Mmenu->currentWidget() == rztbsht_Option;
}

void Ribbon::showSourcePage()
{
    rzpgcntrl_Mmenu->setCurrentWidget(rztbsht_Source);
}

void Ribbon::showOptionPage()
{
    rzpgcntrl_Mmenu->setCurrentWidget(rztbsht_Option);
}

// The tab control's rectangle in window coordinates: its top-left mapped into window, with its own
// size; window must be one of its ancestors for the mapping.
QRect Ribbon::pagesRectIn(const QWidget &window) const
{
    return QRect(rzpgcntrl_Mmenu->mapTo(&window, QPoint(0, 0)), rzpgcntrl_Mmenu->size());
}

void Ribbon::showSwitchPanel(bool shown)
{
    // Visibility only; the row's layout closes the gap a hidden group leaves.
    rzpnl_Switch_Background->setVisible(shown);
}

void Ribbon::showUsbPanel(bool shown)
{
    rzpnl_USB_Background->setVisible(shown);
}

void Ribbon::showUsbListPanel(bool shown)
{
    rzpnl_USBList_Background->setVisible(shown);
}

void Ribbon::showWifiScreenPanel(bool shown)
{
    rzpnl_WIFIScreen_Background->setVisible(shown);
}

void Ribbon::showSchedulePanel(bool shown)
{
    rzpnl_Schedule_Background->setVisible(shown);
}

void Ribbon::showCustomNamePanel(bool shown)
{
    rzpnl_Custom_Name_Background->setVisible(shown);
}

// Each call makes a new player bar on the USB background panel and the play-mode menu.
UsbPlayerBar *Ribbon::makeUsbPlayer(MainShell &shell)
{
    return new UsbPlayerBar(shell, rzpnl_USB_Background, advpmn_USB_Play);
}
