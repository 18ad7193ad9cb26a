#include "ui/pages/crop_page.h"

#include "ui/shell/quiet_write.h"
#include "ui/shell/spin_edit.h"
#include "ui/shell/text_marker.h"
#include "ui/shell/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace {
constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
constexpr int kRow = 30;
} // namespace

CropPage::CropPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Cut", "rzpnl_Cut_Title", N_("Crop setting"), "rzbtbtn_Cut_Close",
                   parent)
{
    ScrollBox *box = makeScrollBox(this, "advscrlbx_Cut");
    QWidget *c = box->content();
    const RowGeometry row{kLeft + 10, 170, kLeft + 185, 120, 26};

    QFrame *window = makePanel(c, "rzpnl_Cut_Window", QRect(0, 5, kWidth + 2 * kLeft, 34));
    makeLabelledEdit(window, "lbl_Cut_Window", N_("Crop image"), "edt_Cut_Window", 4, row);
    QFrame *source = makePanel(c, "rzpnl_Cut_Source", QRect(0, 39, kWidth + 2 * kLeft, 34));
    makeLabelledEdit(source, "lbl_Cut_Source", N_("Crop signal source"), "edt_Cut_Source", 4, row);
    QFrame *windowSource =
        makePanel(c, "rzpnl_Cut_Window_Source", QRect(0, 73, kWidth + 2 * kLeft, 34));
    cbb_Cut_Window_Source =
        makeLabelledList(windowSource, "lbl_Cut_Window_Source", N_("Current signal source"),
                         "cbb_Cut_Window_Source", {}, 4, row);

    QFrame *paras = makePanel(c, "rzpnl_Cut_Paras", QRect(0, 107, kWidth + 2 * kLeft, 230));
    cbb_Cut_Status = makeLabelledList(paras, "lbl_Cut_Status", N_("Crop status"), "cbb_Cut_Status",
                                      {N_("Close"), N_("Open")}, 4, row);
    QGroupBox *group = makeGroupBox(paras, "rzgrpbx_Cut_Paras", N_("Crop parameter"),
                                    QRect(kLeft, 38, kWidth, 186));
    makeLabelledSpinEdit(group, "lbl_Cut_Crop_W", N_("Crop width"), "RzSpinEditEx_Cut_Crop_W", 24,
                         120, 7680)
        ->setValue(3840);
    makeLabelledSpinEdit(group, "lbl_Cut_Crop_H", N_("Crop height"), "RzSpinEditEx_Cut_Crop_H",
                         24 + kRow, 68, 3840)
        ->setValue(2160);
    makeLabelledSpinEdit(group, "lbl_Cut_Crop_X", N_("Crop horizontal start"),
                         "RzSpinEditEx_Cut_Crop_X", 24 + 2 * kRow, 0, 3772);
    makeLabelledSpinEdit(group, "lbl_Cut_Crop_Y", N_("Crop vertical start"),
                         "RzSpinEditEx_Cut_Crop_Y", 24 + 3 * kRow, 0, 1872);
    makeButton(group, "rzbtbtn_Cut_Crop_ParasSetup", N_("Send"),
               QRect(185, 24 + 4 * kRow, 120, 28));
    setBody(box);
}

void CropPage::resetAtShow()
{
    setIndexQuietly(cbb_Cut_Window_Source, 0);
    setIndexQuietly(cbb_Cut_Status, 0);
}
