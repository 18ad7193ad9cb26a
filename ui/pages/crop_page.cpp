/*
 * Builds the crop page in a scroll box: three one-row panels for the crop image, the crop source
 * and the source list, then a parameters panel with the status list and a group box holding the
 * four crop edits and Send. The constructor wires each edit's leave and Return/Enter to its
 * Check_Crop handler, and the lists and the button to their handlers, defined in
 * crop_page_handlers.cpp. resetAtShow puts both lists back on item 0 without running their
 * handlers.
 */
#include "ui/pages/crop_page.h"

#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {
// Panels are kWidth plus a kLeft margin on each side wide, so a group box at x = kLeft with width
// kWidth leaves equal margins.
constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
// Edit rows sit kRow apart: y 24, 54, 84 and 114, with Send at 144.
constexpr int kRow = 30;
} // namespace

CropPage::CropPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Cut", "rzpnl_Cut_Title", N_("Crop setting"), "rzbtbtn_Cut_Close",
                   parent)
{
    ScrollBox *box = makeScrollBox(this, "advscrlbx_Cut");
    QWidget *c = box->content();
    // One row layout shared by the three labelled rows, so their labels and fields line up.
    const RowGeometry row{kLeft + 10, 170, kLeft + 185, 120, 26};

    // Each panel is 34 high and starts where the one above ends (y 5, 39, 73, 107);
    // configurePanels packs them again for a model.
    QFrame *window = makePanel(c, "rzpnl_Cut_Window", QRect(0, 5, kWidth + 2 * kLeft, 34));
    edt_Cut_Window = makeLabelledEdit(window, "lbl_Cut_Window", N_("Crop image"), "edt_Cut_Window", 4, row);
    QFrame *source = makePanel(c, "rzpnl_Cut_Source", QRect(0, 39, kWidth + 2 * kLeft, 34));
    edt_Cut_Source =
        makeLabelledEdit(source, "lbl_Cut_Source", N_("Crop signal source"), "edt_Cut_Source", 4, row);
    QFrame *windowSource =
        makePanel(c, "rzpnl_Cut_Window_Source", QRect(0, 73, kWidth + 2 * kLeft, 34));
    cbb_Cut_Window_Source =
        makeLabelledList(windowSource, "lbl_Cut_Window_Source", N_("Current signal source"),
                         "cbb_Cut_Window_Source", {}, 4, row);

    // 230 high: the status row above a group box at y 38 that is 186 high, ending at 224.
    QFrame *paras = makePanel(c, "rzpnl_Cut_Paras", QRect(0, 107, kWidth + 2 * kLeft, 230));
    cbb_Cut_Status = makeLabelledList(paras, "lbl_Cut_Status", N_("Crop status"), "cbb_Cut_Status",
                                      {N_("Close"), N_("Open")}, 4, row);
    QGroupBox *group = makeGroupBox(paras, "rzgrpbx_Cut_Paras", N_("Crop parameter"),
                                    QRect(kLeft, 38, kWidth, 186));
    RzSpinEditEx_Cut_Crop_W = makeLabelledSpinEdit(group, "lbl_Cut_Crop_W", N_("Crop width"),
                                                   "RzSpinEditEx_Cut_Crop_W", 24, 120, 7680);
    // 3840 by 2160 is only the starting value until a model's limits and a shown crop replace it.
    RzSpinEditEx_Cut_Crop_W->setValue(3840);
    RzSpinEditEx_Cut_Crop_H = makeLabelledSpinEdit(group, "lbl_Cut_Crop_H", N_("Crop height"),
                                                   "RzSpinEditEx_Cut_Crop_H", 24 + kRow, 68, 3840);
    RzSpinEditEx_Cut_Crop_H->setValue(2160);
    RzSpinEditEx_Cut_Crop_X = makeLabelledSpinEdit(group, "lbl_Cut_Crop_X", N_("Crop horizontal start"),
                                                   "RzSpinEditEx_Cut_Crop_X", 24 + 2 * kRow, 0, 3772);
    RzSpinEditEx_Cut_Crop_Y = makeLabelledSpinEdit(group, "lbl_Cut_Crop_Y", N_("Crop vertical start"),
                                                   "RzSpinEditEx_Cut_Crop_Y", 24 + 3 * kRow, 0, 1872);
    rzbtbtn_Cut_Crop_ParasSetup = makeButton(group, "rzbtbtn_Cut_Crop_ParasSetup", N_("Send"),
                                             QRect(185, 24 + 4 * kRow, 120, 28));
    // Height and vertical start take their value from the spin buttons only.
    RzSpinEditEx_Cut_Crop_H->setTyping(false);
    RzSpinEditEx_Cut_Crop_Y->setTyping(false);

    // Each edit commits when it is left and on Return/Enter; the spin
    // buttons alone store nothing.
    const std::pair<SpinEdit *, void (CropPage::*)()> commits[] = {
        {RzSpinEditEx_Cut_Crop_W, &CropPage::Check_CropW},
        {RzSpinEditEx_Cut_Crop_H, &CropPage::Check_CropH},
        {RzSpinEditEx_Cut_Crop_X, &CropPage::Check_CropX},
        {RzSpinEditEx_Cut_Crop_Y, &CropPage::Check_CropY},
    };
    // Both connections call the same check, so leaving an edit and pressing Return/Enter in it
    // commit the same way.
    for (const auto &[edit, check] : commits) {
        connect(edit, &SpinEdit::exited, this, check);
        // check is copied by name: clang 14 cannot capture a structured binding.
        connect(edit, &SpinEdit::keyDown, this, [this, check = check](int key) {
            // keyDown reports every key; any other key commits nothing, so typed digits wait until
            // Return/Enter or leaving.
            if (SpinEdit::isEnterKey(key))
                (this->*check)();
        });
    }
    // QComboBox::activated fires only on a user's choice, so the quiet index writes elsewhere
    // never start a write.
    connect(cbb_Cut_Status, &QComboBox::activated, this, &CropPage::cbb_Cut_StatusChange);
    connect(cbb_Cut_Window_Source, &QComboBox::activated, this, &CropPage::cbb_Cut_Window_SourceChange);
    connect(rzbtbtn_Cut_Crop_ParasSetup, &QPushButton::clicked, this,
            &CropPage::rzbtbtn_Cut_Crop_ParasSetupClick);
    // The scroll box becomes the page body below the title panel the base class builds.
    setBody(box);
}

void CropPage::resetAtShow()
{
    // Quiet writes, so a reset never sends a status or changes the crop source.
    setIndexQuietly(cbb_Cut_Window_Source, 0);
    setIndexQuietly(cbb_Cut_Status, 0);
}
