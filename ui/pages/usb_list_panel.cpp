#include "ui/pages/usb_list_panel.h"

#include "ui/shell/designed_text.h"
#include "ui/shell/text_marker.h"
#include "ui/shell/widget_factory.h"

#include <QHeaderView>
#include <QFrame>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QTreeWidget *fileList(QTabWidget *pages, const char *sheet, const char *caption, const char *name)
{
    QWidget *page = addTabSheet(pages, sheet, caption);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *list = new QTreeWidget(page);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({_("Number"), _("File name")});
    list->header()->resizeSection(0, 80);
    column->addWidget(list);
    return list;
}

} // namespace

TFKSM_USBList::TFKSM_USBList(MainShell &, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FKSM_USBList"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QTabWidget *pages = makePageControl(this, "rzpgcntrl_USB", true);
    AdvListView_USB_Video = fileList(pages, "rztbsht_USB_Video", N_("Video"), "AdvListView_USB_Video");
    AdvListView_USB_Picture =
        fileList(pages, "rztbsht_USB_Picture", N_("Picture"), "AdvListView_USB_Picture");
    column->addWidget(pages, 1);

    rzpnl_USB_Status = makePanel(this, "rzpnl_USB_Status", QRect());
    rzpnl_USB_Status->setFixedHeight(40);
    auto *row = new QVBoxLayout(rzpnl_USB_Status);
    row->setContentsMargins(8, 2, 8, 2);
    rztlbr_USB_PlayBar = makeToolStrip(rzpnl_USB_Status, "rztlbr_USB_PlayBar");
    row->addWidget(rztlbr_USB_PlayBar);
    column->addWidget(rzpnl_USB_Status);
}

void TFKSM_USBList::Refresh_FaceDatas(const TKSM_para &, const TKSM_USBList &)
{
    calls.emplace_back("Refresh_FaceDatas");
}

void TFKSM_USBList::Init_Enablechange(bool, Word, bool)
{
    calls.emplace_back("Init_Enablechange");
}

void TFKSM_USBList::Init_InterfaceColor(bool bAllChange)
{
    calls.emplace_back(bAllChange ? "Init_InterfaceColor all" : "Init_InterfaceColor");
}

void TFKSM_USBList::fitFileNameColumns(int margin)
{
    const QTreeWidget *picture = AdvListView_USB_Picture;
    const int width = picture->width() - picture->header()->sectionSize(0) - margin;
    for (QTreeWidget *list : {AdvListView_USB_Picture, AdvListView_USB_Video})
        list->header()->resizeSection(1, std::max(width, 0));
}

void TFKSM_USBList::retranslateComponent()
{
    calls.emplace_back("retranslateComponent");
    retranslateDesignedTexts(this);
}
