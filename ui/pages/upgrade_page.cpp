/*
 * Builds the firmware page's widgets inside a scroll box. A "Firmware" group holds the file-name
 * edit with its "..." button, three read-only info rows, the Check version and Update buttons and
 * a hidden restore checkbox. Under the group are the version list and a word-wrapped prompt that
 * starts hidden. Rows are placed at a fixed kRow pitch from the group's top, and the list's top is
 * computed from the group's final geometry. The three buttons are connected to the handlers in
 * upgrade_page_actions.cpp.
 */
#include "ui/pages/upgrade_page.h"

#include "ui/common/caption_room.h"
#include "ui/common/designed_text.h"
#include "ui/common/page_placement.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Left margin, group width and row pitch shared by every placement below.
constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
constexpr int kRow = 30;
} // namespace

UpgradePage::UpgradePage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Upgrade", "rzpnl_Upgrade", N_("Device firmware upgrade"),
                   "rzbtbtn_Upgrade_Close", parent)
{
    // The compact layout switch of the design, never shown.
    auto *single = new QPushButton(header());
    single->setObjectName(QStringLiteral("rzbtbtn_Upgrade_Single"));
    single->hide();

    ScrollBox *box = makeScrollBox(this, "advscrlbx_Upgrade");
    QWidget *c = box->content();
    const RowGeometry row{10, 110, 125, kWidth - 135, 26};
    // Room for a 24-pixel header, five rows and a margin: 184 with kRow 30.
    QGroupBox *file = makeGroupBox(c, "rzgrpbx_Upgrade_File", N_("Firmware"),
                                   QRect(kLeft, 5, kWidth, 24 + 5 * kRow + 10));
    // Its fourth geometry value is 35 smaller than in row, which leaves room for the "..." button
    // placed at kWidth - 40.
    edt_Upgrade_FileName = makeLabelledEdit(file, "lbl_Upgrade_FileName", N_("Firmware name"),
                                            "edt_Upgrade_FileName", 24,
                                            RowGeometry{10, 110, 125, kWidth - 170, 26});
    rzbtbtn_Upgrade_Openfile = makeButton(file, "rzbtbtn_Upgrade_Openfile", nullptr,
                                          QRect(kWidth - 40, 24, 30, 26));
    rzbtbtn_Upgrade_Openfile->setText(QStringLiteral("..."));
    setDesignedHint(rzbtbtn_Upgrade_Openfile, N_("Open...")); // a file, not the state "on"
    edt_Upgrade_ControllerType = makeLabelledEdit(file, "lbl_Upgrade_ControllerType", N_("Controller type"),
                                                  "edt_Upgrade_ControllerType", 24 + kRow, row);
    edt_Upgrade_Version = makeLabelledEdit(file, "lbl_Upgrade_Version", N_("Version"), "edt_Upgrade_Version",
                                           24 + 2 * kRow, row);
    edt_Upgrade_CreateTime = makeLabelledEdit(file, "lbl_Upgrade_CreateTime", N_("Create time"),
                                              "edt_Upgrade_CreateTime", 24 + 3 * kRow, row);
    // Both buttons sit on the fifth row, Check version at the left edge and Update right-aligned
    // at kWidth - 150.
    rzbtbtn_Upgrade_CheckVersion = makeButton(file, "rzbtbtn_Upgrade_CheckVersion", N_("Check version"),
                                              QRect(10, 24 + 4 * kRow, 140, 28));
    rzbtbtn_Upgrade_Update = makeButton(file, "rzbtbtn_Upgrade_Update", N_("Update"),
                                        QRect(kWidth - 150, 24 + 4 * kRow, 140, 28));
    fitColumnToCaptions({namedControl(file, "lbl_Upgrade_FileName"), namedControl(file, "lbl_Upgrade_ControllerType"),
                         namedControl(file, "lbl_Upgrade_Version"), namedControl(file, "lbl_Upgrade_CreateTime")},
                        {edt_Upgrade_FileName, edt_Upgrade_ControllerType, edt_Upgrade_Version,
                         edt_Upgrade_CreateTime});
    // Only Check version is fitted to its caption; Update keeps its designed 140-pixel width.
    fitButtonToCaption(rzbtbtn_Upgrade_CheckVersion);
    chk_Upgrade_ResParas = makeCheckBox(file, "chk_Upgrade_ResParas",
                                        N_("Restore factory parameters on upgrade"),
                                        QRect(10, 24 + 5 * kRow, kWidth - 20, 22));
    // The checkbox exists though it is hidden, because the page's code still unchecks and enables
    // it alongside Update.
    chk_Upgrade_ResParas->hide();

    // In Qt, bottom() is top + height - 1, so adding 1 gives the lower edge, and the 5 is a gap.
    // Example: top 5 and height 184 give bottom 188 and listTop 194.
    const int listTop = file->geometry().bottom() + 1 + 5;
    lst_Upgrade_VersionList =
        makeListBox(c, "lst_Upgrade_VersionList", QRect(kLeft, listTop, kWidth, 260));
    // Placed 5 pixels under the 260-pixel list. It stays hidden until showVersions receives a
    // non-empty note.
    lbl_Upgrade_VersionPrompt = makeLabel(c, "lbl_Upgrade_VersionPrompt", nullptr,
                                          QRect(kLeft, listTop + 265, kWidth, 60));
    lbl_Upgrade_VersionPrompt->setWordWrap(true);
    lbl_Upgrade_VersionPrompt->hide();
    setBody(box);

    connect(rzbtbtn_Upgrade_CheckVersion, &QPushButton::clicked, this,
            &UpgradePage::rzbtbtn_Upgrade_CheckVersionClick);
    connect(rzbtbtn_Upgrade_Openfile, &QPushButton::clicked, this, &UpgradePage::rzbtbtn_Upgrade_OpenfileClick);
    connect(rzbtbtn_Upgrade_Update, &QPushButton::clicked, this, &UpgradePage::rzbtbtn_Upgrade_UpdateClick);
}
