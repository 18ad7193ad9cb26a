/*
 * Builds the image layout page: four tabs, each holding a scroll box with one image's parameter,
 * output-control and input groups. The design names come from patterns via nameOf, and the texts
 * come from kTexts. Image 1's tab also holds the hidden device-wide hot-spare and overlay groups.
 * The constructor fills the control arrays before connectControls reads them. connectControls
 * turns list activations and button clicks into the page's signals, tagged with the image index.
 * resetAtShow puts the tab and lists back on their first item without running handlers.
 */
#include "ui/layout/layout_page.h"

#include "ui/common/designed_text.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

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
// Vertical pitch of the parameter rows: width at 54, height at 84, left at 114, top at 144 and the
// send button at 174.
constexpr int kRow = 30;

// The designed texts of image n, entry n - 1 (each a text of its own in the
// catalogues).
struct ImageTexts {
    const char *tab, *paras, *status, *width, *height, *left, *top, *output, *freeze, *input;
};

// Indexed by image number minus one.
const ImageTexts kTexts[4] = {
    {N_("Image 1"), N_("Image 1 parameter"), N_("Image 1 status"), N_("Image 1 width"),
     N_("Image 1 height"), N_("Image 1 horizontal start"), N_("Image 1 vertical start"),
     N_("Image 1 output control"), N_("Image 1 static frame"), N_("Image 1 input")},
    {N_("Image 2"), N_("Image 2 parameter"), N_("Image 2 status"), N_("Image 2 width"),
     N_("Image 2 height"), N_("Image 2 horizontal start"), N_("Image 2 vertical start"),
     N_("Image 2 output control"), N_("Image 2 static frame"), N_("Image 2 input")},
    {N_("Image 3"), N_("Image 3 parameter"), N_("Image 3 status"), N_("Image 3 width"),
     N_("Image 3 height"), N_("Image 3 horizontal start"), N_("Image 3 vertical start"),
     N_("Image 3 output control"), N_("Image 3 static frame"), N_("Image 3 input")},
    {N_("Image 4"), N_("Image 4 parameter"), N_("Image 4 status"), N_("Image 4 width"),
     N_("Image 4 height"), N_("Image 4 horizontal start"), N_("Image 4 vertical start"),
     N_("Image 4 output control"), N_("Image 4 static frame"), N_("Image 4 input")},
};

// The design's name of a control of image n: pattern with %1 for n. The
// design spells a few of them differently for image 1 or image 4.
QByteArray nameOf(const char *pattern, int n)
{
    // For example, nameOf("rztbsht_layout_Win%1", 3) gives "rztbsht_layout_Win3".
    return QString::fromLatin1(pattern).arg(n).toLatin1();
}

QByteArray statusName(int n)
{
    // Image 1's status is an edit (edt_) rather than a list, and image 4's name is spelled with a
    // small s.
    if (n == 1)
        return "edt_layout_Win1_Status";
    return n == 4 ? QByteArray("cbb_layout_Win4_status") : nameOf("cbb_layout_Win%1_Status", n);
}

QByteArray rotationName(const char *suffix, int n)
{
    // Image 1's rotation bar and buttons are written with a small r.
    return n == 1 ? QByteArray("rztb_layout_Win1_rotation_") + suffix
                  : nameOf("rztb_layout_Win%1_Rotation_", n) + suffix;
}

} // namespace

LayoutPage::LayoutPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Winlayout", "rzpnl_Winlayout", N_("Image layout"),
                   "rzbtbtn_Winlayout_Close", parent)
{
    rzpgcntrl_Winlayout = makePageControl(this, "rzpgcntrl_Winlayout", true);
    for (int n = 1; n <= 4; ++n) {
        QWidget *sheet = addTabSheet(rzpgcntrl_Winlayout, nameOf("rztbsht_layout_Win%1", n),
                                     kTexts[n - 1].tab);
        rztbsht_layout_Win[std::size_t(n - 1)] = sheet;
        auto *column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        ScrollBox *box = makeScrollBox(sheet, nameOf("advscrlbx_layout_Win%1", n));
        column->addWidget(box);
        // The groups are built into the scroll box's content widget, not the sheet itself, so they
        // scroll together.
        buildImage(n, box->content());
    }
    setBody(rzpgcntrl_Winlayout);
    tmr_WindowSend = makeDelayTimer(this, "tmr_WindowSend", 1000);
    // Connections come last because they read statusLists, outputLists and the other arrays that
    // buildImage fills.
    connectControls();
}

void LayoutPage::connectControls()
{
    connect(rzpgcntrl_Winlayout, &QTabWidget::tabBarClicked, this, &LayoutPage::imageTabClicked);
    for (Word n = 0; n < MaxImageWindows; ++n) {
        // statusLists holds images 2 to 4 only, so image n uses entry n - 1 and image 0 has no
        // status signal.
        if (n >= 1) {
            connect(statusLists[n - 1], &QComboBox::activated, this,
                    [this, n](int index) { emit imageListChosen(ImageList::Status, n, index); });
        }
        connect(outputLists[n], &QComboBox::activated, this,
                [this, n](int index) { emit imageListChosen(ImageList::Output, n, index); });
        connect(staticLists[n], &QComboBox::activated, this,
                [this, n](int index) { emit imageListChosen(ImageList::Static, n, index); });
        connect(hotSpareLists[n], &QComboBox::activated, this,
                [this, n](int index) { emit imageListChosen(ImageList::HotSpare, n, index); });
        // r follows the button order N, H, V, HV built in buildImage, so the rotation signal
        // carries that index.
        for (Word r = 0; r < 4; ++r)
            connect(rotationButtons[n][r], &QToolButton::clicked, this, [this, n, r] { emit rotationClicked(n, r); });
        connect(sendButtons[n], &QPushButton::clicked, this, [this, n] { emit sendClicked(n); });
    }
    // The device-wide lists exist only because buildImage(1) created them; they report image 0.
    connect(cbb_layout_Hotspare, &QComboBox::activated, this,
            [this](int index) { emit imageListChosen(ImageList::DeviceHotSpare, 0, index); });
    connect(cbb_layout_Graphic_Switch, &QComboBox::activated, this,
            [this](int index) { emit imageListChosen(ImageList::GraphicSwitch, 0, index); });
    connect(cbb_layout_Graphic_BackColor, &QComboBox::activated, this,
            [this](int index) { emit imageListChosen(ImageList::GraphicBackColor, 0, index); });
}

void LayoutPage::buildImage(int n, QWidget *c)
{
    const ImageTexts &t = kTexts[n - 1];
    const std::size_t i = std::size_t(n - 1);
    const auto name = [n](const char *pattern) { return nameOf(pattern, n); };

    QGroupBox *paras = makeGroupBox(c, name("rzgrpbx_layout_Win%1_Paras"), t.paras,
                                    QRect(kGroupLeft, 5, kGroupWidth, 212));
    // Image 1 is always open, so it gets a fixed "Open" edit instead of a status list.
    if (n == 1) {
        QLineEdit *open = makeLabelledEdit(paras, name("lbl_layout_Win%1_Status"), t.status,
                                           statusName(n), 24);
        setDesignedText(open, N_("Open"));
    } else {
        // For n = 2, i is 1 and the list goes to statusLists[0].
        statusLists[i - 1] = makeLabelledList(paras, name("lbl_layout_Win%1_Status"), t.status,
                                              statusName(n), {N_("Close"), N_("Open")}, 24);
    }
    std::array<SpinEdit *, 4> &edits = geometryEdits[i];
    // Sizes start at 1920 x 1080. The start maxima are each size maximum minus 64: 3840 - 64 =
    // 3776 and 2160 - 64 = 2096.
    edits[0] = makeLabelledSpinEdit(paras, name("lbl_layout_Win%1_W"), t.width,
                                    name("RzSpinEditEx_layout_Win%1_W"), 24 + kRow, 64, 3840);
    edits[0]->setValue(1920);
    edits[1] = makeLabelledSpinEdit(paras, name("lbl_layout_Win%1_H"), t.height,
                                    name("RzSpinEditEx_layout_Win%1_H"), 24 + 2 * kRow, 64, 2160);
    edits[1]->setValue(1080);
    edits[2] = makeLabelledSpinEdit(paras, name("lbl_layout_Win%1_X"), t.left,
                                    name("RzSpinEditEx_layout_Win%1_X"), 24 + 3 * kRow, 0, 3776);
    edits[3] = makeLabelledSpinEdit(paras, name("lbl_layout_Win%1_Y"), t.top,
                                    name("RzSpinEditEx_layout_Win%1_Y"), 24 + 4 * kRow, 0, 2096);
    sendButtons[i] = makeButton(paras, name("rzbtbtn_layout_Win%1_ParasSetup"), N_("Send"),
                                QRect(185, 24 + 5 * kRow, 140, 28));
    // Connected only after all four edits of this image exist.
    connectGeometryEdits(n - 1);

    QGroupBox *output = makeGroupBox(c, name("rzgrpbx_layout_Win%1_Output"), t.output,
                                     QRect(kGroupLeft, 222, kGroupWidth, 150));
    const RowGeometry panelRow{8, 170, 183, 140, 26};
    QFrame *statusPanel = makePanel(output,
                                    n == 1 ? QByteArray("rzpnl_Win1_output_status")
                                           : name("rzpnl_Win%1_Output_Status"),
                                    QRect(2, 20, kGroupWidth - 4, 34));
    outputLists[i] = makeLabelledList(statusPanel, name("lbl_layout_Win%1_Output"),
                                      N_("Output status"), name("cbb_layout_Win%1_Output"),
                                      {N_("Display signal"), N_("Black screen")}, 4, panelRow);
    QFrame *rotationPanel = makePanel(output, name("rzpnl_Win%1_Output_Rotation"),
                                      QRect(2, 54, kGroupWidth - 4, 54));
    ToolStrip *rotation = makeToolStrip(rotationPanel, n == 1
                                                           ? QByteArray("rztlbr_layout_Win1_rotation")
                                                           : name("rztlbr_layout_Win%1_Rotation"));
    rotation->setGeometry(4, 2, kGroupWidth - 12, 50);
    const char *rotationSuffixes[4] = {"N", "H", "V", "HV"};
    const char *rotationTexts[4] = {N_("Normal"), N_("H Mirror"), N_("V Mirror"), N_("H+V Mirror")};
    const char *rotationHints[4] = {N_("Normal display"), N_("Mirror Horizontally"),
                                    N_("Mirror Vertically"), N_("Horizontal and vertical image")};
    for (int r = 0; r < 4; ++r) {
        QToolButton *button =
            rotation->addButton(rotationName(rotationSuffixes[r], n), rotationTexts[r]);
        rotationButtons[i][std::size_t(r)] = button;
        button->setCheckable(true);
        // Auto-exclusive buttons share one parent strip per image, so at most one rotation of that
        // image is checked.
        button->setAutoExclusive(true);
        setDesignedHint(button, rotationHints[r]);
    }
    rotation->addStretch();
    QFrame *staticPanel = makePanel(output, name("rzpnl_Win%1_Output_Static"),
                                    QRect(2, 108, kGroupWidth - 4, 34));
    staticLists[i] = makeLabelledList(staticPanel, name("lbl_layout_Win%1_Static"), t.freeze,
                                      name("cbb_layout_Win%1_Static"), {N_("Close"), N_("Open")},
                                      4, panelRow);

    QGroupBox *input = makeGroupBox(c, name("rzgrpbx_layout_Win%1_Input"), t.input,
                                    QRect(kGroupLeft, 377, kGroupWidth, 60));
    // The list starts with "None" only; fillHotSpareList replaces its items per model.
    hotSpareLists[i] = makeLabelledList(input, name("lbl_layout_Win%1_HotSpare"), N_("Hotspare"),
                                        name("cbb_layout_Win%1_HotSpare"), {N_("None")}, 24);

    // Only image 1's tab gets the device-wide groups.
    if (n != 1)
        return;
    // Protocol family 0: device-wide hot spare and graphic overlay, in the
    // place of the per-image groups; shown by the model configuration.
    QGroupBox *hotspare = makeGroupBox(c, "rzgrpbx_layout_hotspare", N_("Hotspare"),
                                       QRect(kGroupLeft, 222, kGroupWidth, 60));
    cbb_layout_Hotspare = makeLabelledList(hotspare, "lbl_layout_Hotspare", N_("Hotspare"),
                                           "cbb_layout_Hotspare",
                                           {N_("None"), N_("DVI & HDMI"), N_("CV1 & CV2")}, 24);
    // Placed at the same heights as the per-image output and input groups (222 onward), so the two
    // sets share one area.
    QGroupBox *graphic = makeGroupBox(c, "rzgrpbx_layout_Graphic", N_("Graphic overlay"),
                                      QRect(kGroupLeft, 287, kGroupWidth, 90));
    cbb_layout_Graphic_Switch =
        makeLabelledList(graphic, "lbl_layout_Graphic_Switch", N_("Graphic overlay status"),
                         "cbb_layout_Graphic_Switch", {N_("Close"), N_("Open")}, 24);
    cbb_layout_Graphic_BackColor = makeLabelledList(
        graphic, "lbl_layout_Graphic_BackColor", N_("Text background color"),
        "cbb_layout_Graphic_BackColor", {N_("Blue"), N_("White"), N_("Black")}, 24 + kRow);
    // Built hidden; configureFamily0Groups shows them for family 0.
    hotspare->hide();
    graphic->hide();
}

void LayoutPage::resetAtShow()
{
    // Tab 0 comes back into view. Every list below goes to item 0 quietly, while the geometry
    // edits and rotation buttons keep their values.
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
