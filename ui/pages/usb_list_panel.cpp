/*
 * Builds the USB file-list panel: a tab control with video and picture list views above a status
 * panel holding the picture player bar, plus the first read-back timer. Refresh_FaceDatas runs the
 * set and the device's file lists through usbPanelView, stores the three list enable flags,
 * redraws the player, page and rows, and sets the main window's caption. Init_Enablechange feeds
 * those stored flags to usbPanelEnable, so it gives current answers only after a refresh. A
 * double-click maps the selected row to a file number, and Play_USBFile either sends the new play
 * word or, in demo mode, stores it.
 */
#include "ui/pages/usb_list_panel.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/model_range.h"
#include "ui/pages/usb_player_icons.h"
#include "ui/common/caption.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/slot_guard.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_worker.h"
#include "ui/common/text_marker.h"
#include "ui/common/theme_colors.h"
#include "ui/common/widget_factory.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Width of the Number column. fitFileNameColumns subtracts it from the list's width.
constexpr int kNumberWidth = 100;
constexpr int kItemHeight = 24;
// The header is made 4 pixels taller than this, so it is 22 pixels high.
constexpr int kHeaderHeight = 18;
// The delay before the first read-back, and also between tries while firstReadBackStep answers
// Wait.
constexpr int kFirstReadBackMs = 3000;

QTreeWidget *makeFileList(QWidget *parent, const char *name)
{
    auto *view = new QTreeWidget(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setColumnCount(2);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    // listDoubleClick plays the first selected item, so a single selection keeps that unambiguous.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The file name takes the width the number leaves.
    view->header()->setStretchLastSection(true);
    view->header()->setFixedHeight(kHeaderHeight + 4);
    view->setColumnWidth(0, kNumberWidth);
    // Starting width of the file-name column. fitFileNameColumns replaces it once the panel is
    // shown.
    view->setColumnWidth(1, 300);
    return view;
}

} // namespace

TFKSM_USBList::TFKSM_USBList(MainShell &shell, QWidget *parent)
    : QWidget(parent), UsbPlayerControls(shell, UsbButtonEffect::RecordExpectedState), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_USBList"));
    setDesignedText(this, N_("USB setting"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    rzpgcntrl_USB = makePageControl(this, "rzpgcntrl_USB", true);
    QWidget *video = addTabSheet(rzpgcntrl_USB, "rztbsht_USB_Video", N_("Video file list"));
    QWidget *picture = addTabSheet(rzpgcntrl_USB, "rztbsht_USB_Picture", N_("Picture file list"));
    AdvListView_USB_Video = makeFileList(video, "AdvListView_USB_Video");
    AdvListView_USB_Picture = makeFileList(picture, "AdvListView_USB_Picture");
    // Each tab sheet gets a layout that fills it with its list view. The headers are set here and
    // again in retranslateComponent.
    for (auto [sheet, view] : {std::pair{video, AdvListView_USB_Video},
                               std::pair{picture, AdvListView_USB_Picture}}) {
        auto *fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
        view->setHeaderLabels({_("Number"), _("File name")});
    }
    column->addWidget(rzpgcntrl_USB, 1);

    rzpnl_USB_Status = makePanel(this, "rzpnl_USB_Status", QRect());
    auto *statusRow = new QVBoxLayout(rzpnl_USB_Status);
    statusRow->setContentsMargins(2, 2, 2, 2);
    rztlbr_USB_PlayBar = makeToolStrip(rzpnl_USB_Status, "rztlbr_USB_PlayBar");
    // buildPictureBar creates the buttons and play menu under fixed names, and setUpPlayer finds
    // them by those names, so it must come after.
    advpmn_USB_Play = buildPictureBar(rztlbr_USB_PlayBar, this);
    statusRow->addWidget(rztlbr_USB_PlayBar);
    column->addWidget(rzpnl_USB_Status);

    // The timer is not single-shot. While firstReadBackStep answers Wait it fires every 3 s, and
    // only Stop or Read stops it.
    tmr_FirstReadBack = new QTimer(this);
    tmr_FirstReadBack->setObjectName(QStringLiteral("tmr_FirstReadBack"));
    tmr_FirstReadBack->setInterval(kFirstReadBackMs);
    setUpPlayer(this, rztlbr_USB_PlayBar, advpmn_USB_Play);

    connect(AdvListView_USB_Video, &QTreeWidget::itemDoubleClicked, this,
            guarded("AdvListView_USB_VideoDblClick", this, &TFKSM_USBList::AdvListView_USB_VideoDblClick));
    connect(AdvListView_USB_Picture, &QTreeWidget::itemDoubleClicked, this,
            guarded("AdvListView_USB_PictureDblClick", this, &TFKSM_USBList::AdvListView_USB_PictureDblClick));
    connect(tmr_FirstReadBack, &QTimer::timeout, this,
            guarded("tmr_FirstReadBackTimer", this, &TFKSM_USBList::tmr_FirstReadBackTimer));
}

void TFKSM_USBList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The panel is shown once, when the main window embeds it.
    if (!m_formShown && !event->spontaneous()) {
        // Setting m_formShown keeps later hide and show cycles from reloading the panel or
        // restarting the read-back.
        m_formShown = true;
        runGuarded("FormShow", [this] { FormShow(); });
    }
}

void TFKSM_USBList::FormShow()
{
    rzpgcntrl_USB->show();
    // For example, a picture list 600 wide gives a file-name width of 600 - 100 - 48 = 452. Any
    // list narrower than 448 gets the 300 floor.
    fitFileNameColumns(48);
    writeQuietly(rzpgcntrl_USB, [&] { rzpgcntrl_USB->setCurrentIndex(0); });
    // The first read-back is armed only when the model reports a connection. Refresh_FaceDatas
    // below can stop it again through stopFirstReadBack.
    if (m_shell.session().CurrentModelRange.KSM_Connected)
        tmr_FirstReadBack->start();
    if (const TKSM_Data *device = CurrentDevice(m_shell.session())) {
        // The refresh must come first, because Init_Enablechange reads the m_USB*Enabled flags
        // that Refresh_FaceDatas stores.
        Refresh_FaceDatas(device->KSM_Para, device->KSM_USBList);
        Init_Enablechange(m_Enabled, device->KSM_Para.USB_Disk, m_shell.session().CurrentModelRange.Setup_Enable);
    }
    Init_InterfaceColor(true);
}

void TFKSM_USBList::retranslateComponent()
{
    retranslateDesignedTexts(this);
    // The column headers are set with _() directly, so they are redone here. The refresh then
    // rebuilds the rows and the caption in the new language.
    for (QTreeWidget *view : {AdvListView_USB_Video, AdvListView_USB_Picture})
        view->setHeaderLabels({_("Number"), _("File name")});
    if (const TKSM_Data *device = CurrentDevice(m_shell.session()))
        Refresh_FaceDatas(device->KSM_Para, device->KSM_USBList);
}

void TFKSM_USBList::fitFileNameColumns(int margin)
{
    const int width = std::max(300, AdvListView_USB_Picture->width() - kNumberWidth - margin);
    AdvListView_USB_Picture->setColumnWidth(1, width);
    AdvListView_USB_Video->setColumnWidth(1, width);
}

void TFKSM_USBList::Init_InterfaceColor(bool bAllChange)
{
    // With bAllChange false the panel's own palette stays; only the two lists and their headers
    // are redone.
    if (bAllChange)
        setPalette(themedPalette(palette()));
    for (QTreeWidget *view : {AdvListView_USB_Video, AdvListView_USB_Picture}) {
        const QPalette p = fileListPalette(view->palette());
        view->setPalette(p);
        view->header()->setPalette(p);
    }
}

void TFKSM_USBList::fillList(QTreeWidget *view, const std::vector<UsbRow> &rows, int current,
                             bool picture)
{
    writeQuietly(view, [&] {
        view->clear();
        const QIcon rowIcon = usbIcon(this, picture ? UsbPicture::Picture : UsbPicture::Video);
        // The loop uses an int index so it can be compared with current. A current outside
        // 0..rows-1 marks no row with the indicator.
        for (int r = 0; r < int(rows.size()); ++r) {
            auto *item = new QTreeWidgetItem(view, {rows[std::size_t(r)].number, rows[std::size_t(r)].name});
            item->setSizeHint(0, QSize(kNumberWidth, kItemHeight));
            // The current file carries the indicator, whatever the play state.
            item->setIcon(0, r == current ? usbIcon(this, UsbPicture::Current) : rowIcon);
        }
        // The same bounds check means an out-of-range current selects nothing, and the view's
        // selection stays cleared.
        if (current >= 0 && current < view->topLevelItemCount()) {
            QTreeWidgetItem *item = view->topLevelItem(current);
            view->setCurrentItem(item);
            item->setSelected(true);
        }
    });
}

void TFKSM_USBList::Refresh_FaceDatas(const TKSM_para &para, const TKSM_USBList &list)
{
    const UsbPanelView view = usbPanelView(m_shell.session().CurrentModelRange, para, list);
    m_USBEnabled = view.usbEnabled;
    m_USBVideoEnabled = view.videoEnabled;
    m_USBPictureEnabled = view.pictureEnabled;
    // Without the player flag the lists, player pictures and page keep their contents. The enable
    // flags and the caption still update.
    if (view.player) {
        if (view.stopFirstReadBack)
            tmr_FirstReadBack->stop();
        showPlayState(view.pausePicture, view.singleTicked);
        // The page is optional. Without it, the tab the user picked stays current.
        if (view.page)
            writeQuietly(rzpgcntrl_USB, [&] { rzpgcntrl_USB->setCurrentIndex(*view.page); });
        fillList(AdvListView_USB_Video, view.videoRows, view.videoCurrent, false);
        fillList(AdvListView_USB_Picture, view.pictureRows, view.pictureCurrent, true);
    }
    m_shell.setCaption(BuildCaptionWithFile(m_shell.session(), QString::fromLatin1(MainWindowTitle),
                                            m_shell.session().CurrentModelRange.KSM_Name, view.statusText,
                                            m_shell.session().DemoMode));
}

void TFKSM_USBList::Init_Enablechange(bool bEnable, Word nUSB_Disk, bool bSetupEnable)
{
    // Only the three enable flags are filled in, from the last refresh. The other fields keep
    // their defaults.
    UsbPanelView lists;
    lists.usbEnabled = m_USBEnabled;
    lists.videoEnabled = m_USBVideoEnabled;
    lists.pictureEnabled = m_USBPictureEnabled;
    const UsbPanelEnable e = usbPanelEnable(m_shell.session().DemoMode, bEnable, nUSB_Disk, bSetupEnable, lists);
    m_Enabled = e.enabled;
    rztlbr_USB_PlayBar->setEnabled(e.playBar);
    // Last and Next share one rule, apart from the play bar's own.
    rztb_USB_Last->setEnabled(e.lastNext);
    rztb_USB_Next->setEnabled(e.lastNext);
    m_videoPlays = e.videoPlays;
    m_picturePlays = e.picturePlays;
}

void TFKSM_USBList::listDoubleClick(bool picture)
{
    // m_picturePlays and m_videoPlays come from the last Init_Enablechange. A list that cannot
    // play ignores the double-click.
    if (!(picture ? m_picturePlays : m_videoPlays))
        return;
    QTreeWidget *view = picture ? AdvListView_USB_Picture : AdvListView_USB_Video;
    const QList<QTreeWidgetItem *> selected = view->selectedItems();
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (selected.isEmpty() || !device)
        return;
    // usbFileAtRow maps the row index to the device's file number. When it gives no number,
    // nothing plays.
    const std::optional<Word> number =
        usbFileAtRow(device->KSM_USBList, picture, view->indexOfTopLevelItem(selected.first()));
    if (number)
        Play_USBFile(picture, *number);
}

void TFKSM_USBList::AdvListView_USB_VideoDblClick()
{
    listDoubleClick(false);
}

void TFKSM_USBList::AdvListView_USB_PictureDblClick()
{
    listDoubleClick(true);
}

void TFKSM_USBList::Play_USBFile(bool bPicture, Word nIndex)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    // A number the play word cannot carry is refused here: it would play
    // another file.
    const std::optional<UsbPlayFile> play =
        usbPlayFile(m_shell.session().CurrentModelRange.KSM_Protocol, device->KSM_Para.USB_Disk, device->KSM_USBList,
                    bPicture, nIndex);
    if (!play)
        return;
    // Demo mode stores the new play word in both sets and redraws the panel, with no request.
    if (m_shell.session().DemoMode) {
        device->KSM_FilePara.USB_Disk = play->editedWord;
        device->KSM_Para.USB_Disk = play->editedWord;
        Refresh_FaceDatas(device->KSM_Para, device->KSM_USBList);
        return;
    }
    // The edited set holds editedWord only while the request is staged. It gets its old value back
    // if nothing went out.
    sendStoringWord(play->request, *device, [&] { return play->editedWord; });
}

UsbPlayerTarget TFKSM_USBList::playerTarget() const
{
    return {m_ApplyAll, m_Handle, hdl()};
}

void TFKSM_USBList::showPlayerDemoChange(TKSM_Data &device)
{
    Refresh_FaceDatas(device.KSM_Para, device.KSM_USBList);
}

void TFKSM_USBList::tmr_FirstReadBackTimer()
{
    const TSession &session = m_shell.session();
    // Each tick asks firstReadBackStep, given demo mode and the link's abort request, whether to
    // stop, wait or read.
    switch (firstReadBackStep(session.DemoMode, m_shell.worker().linkShared().LinkAbortRequest)) {
    case FirstReadBackStep::Stop:
        tmr_FirstReadBack->stop();
        return;
    case FirstReadBackStep::Wait:
        // The timer keeps running, so the next tick 3 s later asks again.
        return;
    case FirstReadBackStep::Read:
        break;
    }
    // The timer is stopped before the device check, so a tick with no current device also ends the
    // first read-back.
    tmr_FirstReadBack->stop();
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    // One try: a busy link ends it.
    m_shell.requests().sendReadBack(
        usbFirstReadBack(device->KSM_Type, device->Address_No, m_ApplyAll,
                         m_shell.session().Timing.IdlePollIntervalSpecial), m_Handle, hdl());
}
