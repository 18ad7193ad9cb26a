#include "ui/layout/layout_page.h"

#include "ui/shell/designed_text.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/spin_edit.h"
#include "ui/shell/text_marker.h"
#include "ui/shell/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kGroupLeft = 12;
constexpr int kGroupWidth = SettingsPage::GroupWidth;
constexpr int kRow = 30;

// The per-image names and captions; image n's entry is n - 1.
struct ImageNames {
    const char *sheet, *box, *caption;
    const char *paras, *parasTitle;
    const char *statusLabel, *statusLabelText, *status;
    const char *wLabel, *w, *wText, *hLabel, *h, *hText, *xLabel, *x, *xText, *yLabel, *y, *yText;
    const char *send;
    const char *output, *outputTitle, *statusPanel, *outputList;
    const char *rotationPanel, *rotationBar, *rotN, *rotH, *rotV, *rotHV;
    const char *staticPanel, *staticLabel, *staticLabelText, *staticList;
    const char *input, *inputTitle, *hotSpareLabel, *hotSpare;
};

const ImageNames kImages[4] = {
    {"rztbsht_layout_Win1", "advscrlbx_layout_Win1", N_("Image 1"), "rzgrpbx_layout_Win1_Paras",
     N_("Image 1 parameter"), "lbl_layout_Win1_Status", N_("Image 1 status"),
     "edt_layout_Win1_Status", "lbl_layout_Win1_W", "RzSpinEditEx_layout_Win1_W",
     N_("Image 1 width"), "lbl_layout_Win1_H", "RzSpinEditEx_layout_Win1_H", N_("Image 1 height"),
     "lbl_layout_Win1_X", "RzSpinEditEx_layout_Win1_X", N_("Image 1 horizontal start"),
     "lbl_layout_Win1_Y", "RzSpinEditEx_layout_Win1_Y", N_("Image 1 vertical start"),
     "rzbtbtn_layout_Win1_ParasSetup", "rzgrpbx_layout_Win1_Output", N_("Image 1 output control"),
     "rzpnl_Win1_output_status", "cbb_layout_Win1_Output", "rzpnl_Win1_Output_Rotation",
     "rztlbr_layout_Win1_rotation", "rztb_layout_Win1_rotation_N", "rztb_layout_Win1_rotation_H",
     "rztb_layout_Win1_rotation_V", "rztb_layout_Win1_rotation_HV", "rzpnl_Win1_Output_Static",
     "lbl_layout_Win1_Static", N_("Image 1 static frame"), "cbb_layout_Win1_Static",
     "rzgrpbx_layout_Win1_Input", N_("Image 1 input"), "lbl_layout_Win1_HotSpare",
     "cbb_layout_Win1_HotSpare"},
    {"rztbsht_layout_Win2", "advscrlbx_layout_Win2", N_("Image 2"), "rzgrpbx_layout_Win2_Paras",
     N_("Image 2 parameter"), "lbl_layout_Win2_Status", N_("Image 2 status"),
     "cbb_layout_Win2_Status", "lbl_layout_Win2_W", "RzSpinEditEx_layout_Win2_W",
     N_("Image 2 width"), "lbl_layout_Win2_H", "RzSpinEditEx_layout_Win2_H", N_("Image 2 height"),
     "lbl_layout_Win2_X", "RzSpinEditEx_layout_Win2_X", N_("Image 2 horizontal start"),
     "lbl_layout_Win2_Y", "RzSpinEditEx_layout_Win2_Y", N_("Image 2 vertical start"),
     "rzbtbtn_layout_Win2_ParasSetup", "rzgrpbx_layout_Win2_Output", N_("Image 2 output control"),
     "rzpnl_Win2_Output_Status", "cbb_layout_Win2_Output", "rzpnl_Win2_Output_Rotation",
     "rztlbr_layout_Win2_Rotation", "rztb_layout_Win2_Rotation_N", "rztb_layout_Win2_Rotation_H",
     "rztb_layout_Win2_Rotation_V", "rztb_layout_Win2_Rotation_HV", "rzpnl_Win2_Output_Static",
     "lbl_layout_Win2_Static", N_("Image 2 static frame"), "cbb_layout_Win2_Static",
     "rzgrpbx_layout_Win2_Input", N_("Image 2 input"), "lbl_layout_Win2_HotSpare",
     "cbb_layout_Win2_HotSpare"},
    {"rztbsht_layout_Win3", "advscrlbx_layout_Win3", N_("Image 3"), "rzgrpbx_layout_Win3_Paras",
     N_("Image 3 parameter"), "lbl_layout_Win3_Status", N_("Image 3 status"),
     "cbb_layout_Win3_Status", "lbl_layout_Win3_W", "RzSpinEditEx_layout_Win3_W",
     N_("Image 3 width"), "lbl_layout_Win3_H", "RzSpinEditEx_layout_Win3_H", N_("Image 3 height"),
     "lbl_layout_Win3_X", "RzSpinEditEx_layout_Win3_X", N_("Image 3 horizontal start"),
     "lbl_layout_Win3_Y", "RzSpinEditEx_layout_Win3_Y", N_("Image 3 vertical start"),
     "rzbtbtn_layout_Win3_ParasSetup", "rzgrpbx_layout_Win3_Output", N_("Image 3 output control"),
     "rzpnl_Win3_Output_Status", "cbb_layout_Win3_Output", "rzpnl_Win3_Output_Rotation",
     "rztlbr_layout_Win3_Rotation", "rztb_layout_Win3_Rotation_N", "rztb_layout_Win3_Rotation_H",
     "rztb_layout_Win3_Rotation_V", "rztb_layout_Win3_Rotation_HV", "rzpnl_Win3_Output_Static",
     "lbl_layout_Win3_Static", N_("Image 3 static frame"), "cbb_layout_Win3_Static",
     "rzgrpbx_layout_Win3_Input", N_("Image 3 input"), "lbl_layout_Win3_HotSpare",
     "cbb_layout_Win3_HotSpare"},
    {"rztbsht_layout_Win4", "advscrlbx_layout_Win4", N_("Image 4"), "rzgrpbx_layout_Win4_Paras",
     N_("Image 4 parameter"), "lbl_layout_Win4_Status", N_("Image 4 status"),
     "cbb_layout_Win4_status", "lbl_layout_Win4_W", "RzSpinEditEx_layout_Win4_W",
     N_("Image 4 width"), "lbl_layout_Win4_H", "RzSpinEditEx_layout_Win4_H", N_("Image 4 height"),
     "lbl_layout_Win4_X", "RzSpinEditEx_layout_Win4_X", N_("Image 4 horizontal start"),
     "lbl_layout_Win4_Y", "RzSpinEditEx_layout_Win4_Y", N_("Image 4 vertical start"),
     "rzbtbtn_layout_Win4_ParasSetup", "rzgrpbx_layout_Win4_Output", N_("Image 4 output control"),
     "rzpnl_Win4_Output_Status", "cbb_layout_Win4_Output", "rzpnl_Win4_Output_Rotation",
     "rztlbr_layout_Win4_Rotation", "rztb_layout_Win4_Rotation_N", "rztb_layout_Win4_Rotation_H",
     "rztb_layout_Win4_Rotation_V", "rztb_layout_Win4_Rotation_HV", "rzpnl_Win4_Output_Static",
     "lbl_layout_Win4_Static", N_("Image 4 static frame"), "cbb_layout_Win4_Static",
     "rzgrpbx_layout_Win4_Input", N_("Image 4 input"), "lbl_layout_Win4_HotSpare",
     "cbb_layout_Win4_HotSpare"},
};

} // namespace

LayoutPage::LayoutPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Winlayout", "rzpnl_Winlayout", N_("Image layout"),
                   "rzbtbtn_Winlayout_Close", parent)
{
    rzpgcntrl_Winlayout = makePageControl(this, "rzpgcntrl_Winlayout", true);
    for (int n = 1; n <= 4; ++n) {
        const ImageNames &names = kImages[n - 1];
        QWidget *sheet = addTabSheet(rzpgcntrl_Winlayout, names.sheet, names.caption);
        rztbsht_layout_Win[std::size_t(n - 1)] = sheet;
        auto *column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        ScrollBox *box = makeScrollBox(sheet, names.box);
        column->addWidget(box);
        buildImage(n, box->content());
    }
    setBody(rzpgcntrl_Winlayout);
    tmr_WindowSend = makeDelayTimer(this, "tmr_WindowSend", 1000);
}

void LayoutPage::buildImage(int n, QWidget *c)
{
    const ImageNames &k = kImages[n - 1];
    const std::size_t i = std::size_t(n - 1);

    QGroupBox *paras = makeGroupBox(c, k.paras, k.parasTitle,
                                    QRect(kGroupLeft, 5, kGroupWidth, 212));
    if (n == 1) {
        QLineEdit *open =
            makeLabelledEdit(paras, k.statusLabel, k.statusLabelText, k.status, 24);
        setDesignedText(open, N_("Open"));
    } else {
        statusLists[i - 1] = makeLabelledList(paras, k.statusLabel, k.statusLabelText, k.status,
                                              {N_("Close"), N_("Open")}, 24);
    }
    makeLabelledSpinEdit(paras, k.wLabel, k.wText, k.w, 24 + kRow, 64, 3840)->setValue(1920);
    makeLabelledSpinEdit(paras, k.hLabel, k.hText, k.h, 24 + 2 * kRow, 64, 2160)->setValue(1080);
    makeLabelledSpinEdit(paras, k.xLabel, k.xText, k.x, 24 + 3 * kRow, 0, 3776);
    makeLabelledSpinEdit(paras, k.yLabel, k.yText, k.y, 24 + 4 * kRow, 0, 2096);
    makeButton(paras, k.send, N_("Send"), QRect(185, 24 + 5 * kRow, 120, 28));

    QGroupBox *output = makeGroupBox(c, k.output, k.outputTitle,
                                     QRect(kGroupLeft, 222, kGroupWidth, 150));
    QFrame *statusPanel = makePanel(output, k.statusPanel, QRect(2, 20, kGroupWidth - 4, 34));
    const RowGeometry panelRow{8, 170, 183, 120, 26};
    const QByteArray outputLabel = QStringLiteral("lbl_layout_Win%1_Output").arg(n).toLatin1();
    outputLists[i] = makeLabelledList(statusPanel, outputLabel.constData(), N_("Output status"),
                                      k.outputList, {N_("Display signal"), N_("Black screen")}, 4,
                                      panelRow);
    QFrame *rotationPanel = makePanel(output, k.rotationPanel, QRect(2, 54, kGroupWidth - 4, 54));
    ToolStrip *rotation = makeToolStrip(rotationPanel, k.rotationBar);
    rotation->setGeometry(4, 2, kGroupWidth - 12, 50);
    const char *rotationNames[4] = {k.rotN, k.rotH, k.rotV, k.rotHV};
    const char *rotationTexts[4] = {N_("Normal"), N_("H Mirror"), N_("V Mirror"), N_("H+V Mirror")};
    const char *rotationHints[4] = {N_("Normal display"), N_("Mirror Horizontally"),
                                    N_("Mirror Vertically"), N_("Horizontal and vertical image")};
    for (int r = 0; r < 4; ++r) {
        QToolButton *button = rotation->addButton(rotationNames[r], rotationTexts[r]);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        setDesignedHint(button, rotationHints[r]);
    }
    rotation->addStretch();
    QFrame *staticPanel = makePanel(output, k.staticPanel, QRect(2, 108, kGroupWidth - 4, 34));
    staticLists[i] = makeLabelledList(staticPanel, k.staticLabel, k.staticLabelText, k.staticList,
                                      {N_("Close"), N_("Open")}, 4, panelRow);

    QGroupBox *input = makeGroupBox(c, k.input, k.inputTitle,
                                    QRect(kGroupLeft, 377, kGroupWidth, 60));
    hotSpareLists[i] = makeLabelledList(input, k.hotSpareLabel, N_("Hotspare"), k.hotSpare,
                                        {N_("None")}, 24);

    if (n != 1)
        return;
    // Protocol family 0: device-wide hot spare and graphic overlay, in the
    // place of the per-image groups; shown by the model configuration.
    QGroupBox *hotspare = makeGroupBox(c, "rzgrpbx_layout_hotspare", N_("Hotspare"),
                                       QRect(kGroupLeft, 222, kGroupWidth, 60));
    cbb_layout_Hotspare = makeLabelledList(hotspare, "lbl_layout_Hotspare", N_("Hotspare"),
                                           "cbb_layout_Hotspare",
                                           {N_("None"), N_("DVI & HDMI"), N_("CV1 & CV2")}, 24);
    QGroupBox *graphic = makeGroupBox(c, "rzgrpbx_layout_Graphic", N_("Graphic overlay"),
                                      QRect(kGroupLeft, 287, kGroupWidth, 90));
    cbb_layout_Graphic_Switch =
        makeLabelledList(graphic, "lbl_layout_Graphic_Switch", N_("Graphic overlay status"),
                         "cbb_layout_Graphic_Switch", {N_("Close"), N_("Open")}, 24);
    cbb_layout_Graphic_BackColor = makeLabelledList(
        graphic, "lbl_layout_Graphic_BackColor", N_("Text background color"),
        "cbb_layout_Graphic_BackColor", {N_("Blue"), N_("White"), N_("Black")}, 24 + kRow);
    hotspare->hide();
    graphic->hide();
}

void LayoutPage::resetAtShow()
{
    rzpgcntrl_Winlayout->setCurrentWidget(rztbsht_layout_Win[0]);
    for (QComboBox *list : statusLists)
        setIndexQuietly(list, 0);
    setIndexQuietly(cbb_layout_Graphic_Switch, 0);
    setIndexQuietly(cbb_layout_Graphic_BackColor, 0);
    for (QComboBox *list : outputLists)
        setIndexQuietly(list, 0);
    setIndexQuietly(hotSpareLists[0], 0);
    setIndexQuietly(cbb_layout_Hotspare, 0);
    for (std::size_t i = 1; i < hotSpareLists.size(); ++i)
        setIndexQuietly(hotSpareLists[i], 0);
    for (QComboBox *list : staticLists)
        setIndexQuietly(list, 0);
}
