/*
 * Builds the LED screen settings page as a page control with two sheets, each filled through a
 * scroll box. The first sheet has the splice-mode list over four mode sheets with drawn diagrams,
 * the splice type radios, the LED size and refresh group, four OUT groups of W/H/X/Y edits and a
 * send panel. The second sheet has the LED size and rate edits plus the output resolution mode,
 * list and custom timing. The constructor builds both sheets, installs the page control as the
 * body and only then attaches the handlers. resetAtShow puts lists and sheets back to their first
 * state, and Show_SplicLimit fills each mode sheet's tip and range labels from the session's
 * current model range.
 */
#include "ui/screen/led_page.h"

#include "model/model_range.h"
#include "ui/common/main_shell.h"
#include "ui/common/designed_text.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/screen/splice_limit_text.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The layout grid in pixels: groups start 12 px in; inside a group, labels sit at x 10 and edits
// at x 185, and rows step down 30 px.
constexpr int kGroupLeft = 12;
constexpr int kGroupWidth = SettingsPage::GroupWidth;
constexpr int kLabelLeft = 10;
constexpr int kLabelWidth = 170;
constexpr int kEditLeft = 185;
constexpr int kEditWidth = 120;
constexpr int kRow = 30;

// A small diagram of a splice layout: the screen split into outputs. Its
// outputs are filled (not see-through), so that their numbers read in
// every theme.
enum class SpliceKind { Vertical, Horizontal, Copy };
const QColor DiagramFill(0x92, 0xBC, 0xE8);
const QColor DiagramText(Qt::black);
const QColor DiagramFrame(0x80, 0x80, 0x80);

// Splits a 95 x 53 screen into outputs with integer division. For example, Vertical with 3 outputs
// cuts at y 17 and 35, so neighbouring parts share one border line. Copy instead cascades
// full-size copies 6 px right and 4 px down, shrunk so the last one ends at the screen's right
// edge; with 4 outputs each is 77 x 41 and the fourth sits at (18, 12), drawn over the earlier
// ones.
QPixmap spliceDiagram(SpliceKind kind, int outputs)
{
    QPixmap pixmap(96, 54);
    // Pixels outside the drawn outputs stay see-through, so the sheet shows behind the diagram.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QRect screen(0, 0, 95, 53);
    for (int i = 0; i < outputs; ++i) {
        QRect r = screen;
        if (kind == SpliceKind::Vertical) {
            r.setTop(screen.height() * i / outputs);
            r.setBottom(screen.height() * (i + 1) / outputs);
        } else if (kind == SpliceKind::Horizontal) {
            r.setLeft(screen.width() * i / outputs);
            r.setRight(screen.width() * (i + 1) / outputs);
        } else {
            r = QRect(i * 6, i * 4, 95 - 6 * (outputs - 1), 53 - 4 * (outputs - 1));
        }
        // Fill, then frame, then number, so the number sits on top; the pen is switched back for
        // each output.
        p.fillRect(r, DiagramFill);
        p.setPen(DiagramFrame);
        p.drawRect(r);
        p.setPen(DiagramText);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("%1").arg(i + 1));
    }
    return pixmap;
}

// Only the picture of the model's output count shows, so all sit in one place.
QLabel *makePicture(QWidget *parent, const char *name, SpliceKind kind, int outputs)
{
    QLabel *picture = makeLabel(parent, name, nullptr, QRect(8, 8, 96, 54));
    picture->setPixmap(spliceDiagram(kind, outputs));
    return picture;
}

// Writes the designed value after the edit has been made with its min and max; the edit is
// returned so callers can set more on it, such as the Hz suffix.
SpinEdit *labelledEdit(QWidget *parent, const char *labelName, const char *label,
                       const char *editName, int top, double min, double max, int value)
{
    SpinEdit *edit = makeLabelledSpinEdit(parent, labelName, label, editName, top, min, max);
    edit->setValue(value);
    return edit;
}

} // namespace

LedScreenPage::LedScreenPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_LEDscreen", "rzpnl_LEDscreen", N_("LED screen parameter"),
                   "rzbtbtn_LEDScreen_Close", parent)
{
    rzpgcntrl_LED = makePageControl(this, "rzpgcntrl_LED", false);
    rztbsht_LED_H = addTabSheet(rzpgcntrl_LED, "rztbsht_LED_H", nullptr);
    rztbsht_LED_M = addTabSheet(rzpgcntrl_LED, "rztbsht_LED_M", nullptr);
    // A zero-margin column on each sheet lets the scroll box added next fill the whole sheet.
    for (QWidget *sheet : {rztbsht_LED_H, rztbsht_LED_M}) {
        auto *column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
    }
    ScrollBox *boxH = makeScrollBox(rztbsht_LED_H, "advscrlbx_LEDscreen");
    rztbsht_LED_H->layout()->addWidget(boxH);
    ScrollBox *boxM = makeScrollBox(rztbsht_LED_M, "advscrlbx_LED_M");
    rztbsht_LED_M->layout()->addWidget(boxM);
    buildSplicedSheet(boxH);
    buildFamily0Sheet(boxM);
    setBody(rzpgcntrl_LED);

    // Handlers are attached only after both sheets and the body are built.
    wireLedSheet();
    wireOutputResolutionSheet();
}

void LedScreenPage::buildSplicedSheet(ScrollBox *box)
{
    QWidget *c = box->content();
    // Panels span the group width plus a 12 px margin on each side.
    const int width = kGroupWidth + 2 * kGroupLeft;

    // Splice mode: the list and one sheet per mode with its picture and limits.
    rzpnl_LED_Splic_Mode = makePanel(c, "rzpnl_LED_Splic_Mode", QRect(0, 0, width, 176));
    // The label is 185 - 40 - 10 - 4 = 131 px wide, so it ends 4 px before the list, which starts
    // at x 157.
    makeLabel(rzpnl_LED_Splic_Mode, "lbl_Splic_mode", N_("Splicing mode"),
              QRect(kGroupLeft + kLabelLeft, 11, kEditLeft - 40 - kLabelLeft - 4, 22));
    // Wide enough for the longest mode name in every language.
    cbb_Splic_mode = makeList(rzpnl_LED_Splic_Mode, "cbb_Splic_mode",
                              {N_("Cross splicing"), N_("Vertical splicing"),
                               N_("Horizontal splicing")},
                              QRect(kGroupLeft + kEditLeft - 40, 8, kEditWidth + 62, 26));
    rzpgcntrl_Splicing = makePageControl(rzpnl_LED_Splic_Mode, "rzpgcntrl_Splicing", false);
    // Below the mode list, which ends at y 34.
    rzpgcntrl_Splicing->setGeometry(kGroupLeft, 40, kGroupWidth, 130);
    struct SheetSpec {
        const char *sheet;
        const char *caption;
        const char *tip;
        const char *range;
    };
    // Tab order is cross, vertical, horizontal, copy; the index i also picks the slot in
    // spliceTips and spliceRanges, which Show_SplicLimit fills in the same order.
    const SheetSpec sheets[4] = {
        {"rztbsht_Splic_Field", N_("Field character splicing"), "lbl_Splic_Out_Field_Tip",
         "lbl_Splic_Out_Field_Range"},
        {"rztbsht_Splic_Vertical", N_("Vertical splicing"), "lbl_Splic_Out_Vertical_Tip",
         "lbl_Splic_Out_Vertical_Range"},
        {"rztbsht_Splic_Horizontal", N_("Horizontal splicing"), "lbl_Splic_Out_Horizontal_Tip",
         "lbl_Splic_Out_Horizontal_Range"},
        {"rztbsht_Splic_Copy", N_("Copy output"), "lbl_Splic_Out_Copy_Tip",
         "lbl_Splic_Out_Copy_Range"},
    };
    for (int i = 0; i < 4; ++i) {
        QWidget *sheet = addTabSheet(rzpgcntrl_Splicing, sheets[i].sheet, sheets[i].caption);
        // The tip (y 70) and range (y 92) labels sit under the 54 px pictures drawn at y 8.
        spliceTips[std::size_t(i)] =
            makeLabel(sheet, sheets[i].tip, nullptr, QRect(8, 70, kGroupWidth - 16, 20));
        spliceRanges[std::size_t(i)] =
            makeLabel(sheet, sheets[i].range, nullptr, QRect(8, 92, kGroupWidth - 16, 20));
        if (i == 0) {
            // Kept so that resetAtShow can return to this sheet.
            rztbsht_Splic_Field = sheet;
            QLabel *cross = makeLabel(sheet, "img_Splic_Field", nullptr, QRect(8, 8, 96, 54));
            QPixmap pixmap(96, 54);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            for (int k = 0; k < 4; ++k) {
                // Two by two cells: k % 2 gives the column and k / 2 the row, so k 3 lands at (48,
                // 27). Cells of 47 x 26 leave a 1 px gap between them.
                const QRect r((k % 2) * 48, (k / 2) * 27, 47, 26);
                p.fillRect(r, DiagramFill);
                p.setPen(DiagramFrame);
                p.drawRect(r);
                p.setPen(DiagramText);
                p.drawText(r, Qt::AlignCenter, QString::number(k + 1));
            }
            cross->setPixmap(pixmap);
        } else if (i == 1) {
            makePicture(sheet, "img_Splic_Vertical_2", SpliceKind::Vertical, 2);
            makePicture(sheet, "img_Splic_Vertical_3", SpliceKind::Vertical, 3);
            makePicture(sheet, "img_Splic_Vertical_4", SpliceKind::Vertical, 4);
        } else if (i == 2) {
            makePicture(sheet, "img_Splic_Horizontal_2", SpliceKind::Horizontal, 2);
            makePicture(sheet, "img_Splic_Horizontal_3", SpliceKind::Horizontal, 3);
            makePicture(sheet, "img_Splic_Horizontal_4", SpliceKind::Horizontal, 4);
        } else {
            // Copy has pictures for 1 to 4 outputs, while the vertical and horizontal sheets start
            // at 2.
            makePicture(sheet, "img_Splic_Out_Copy1", SpliceKind::Copy, 1);
            makePicture(sheet, "img_Splic_Out_Copy2", SpliceKind::Copy, 2);
            makePicture(sheet, "img_Splic_Out_Copy3", SpliceKind::Copy, 3);
            makePicture(sheet, "img_Splic_Out_Copy4", SpliceKind::Copy, 4);
        }
    }

    // Splice type.
    rzpnl_LED_Splic_Type = makePanel(c, "rzpnl_LED_Splic_Type", QRect(0, 176, width, 36));
    auto *equal = makeRadioButton(rzpnl_LED_Splic_Type, "rzrdbtn_Splic_Equal",
                                  N_("Equal splicing"), QRect(kGroupLeft + 10, 6, 150, 24));
    // Equal splicing is the designed choice; both radios share this panel, so they form one
    // exclusive choice.
    equal->setChecked(true);
    makeRadioButton(rzpnl_LED_Splic_Type, "rzrdbtn_Splic_Unequal", N_("Unequal splicing"),
                    QRect(kGroupLeft + 170, 6, 160, 24));

    // The screen and its outputs.
    rzpnl_LED_Screen = makePanel(c, "rzpnl_LED_Screen", QRect(0, 212, width, 700));
    rzgrpbx_LEDscreen = makeGroupBox(rzpnl_LED_Screen, "rzgrpbx_LEDscreen",
                                     N_("LED screen parameter"),
                                     QRect(kGroupLeft, 5, kGroupWidth, 140));
    // Width 64 to 16384 and height 64 to 8192, designed at 1920 x 1080.
    RzSpinEditEx_LED_W = labelledEdit(rzgrpbx_LEDscreen, "lbl_LED_W", N_("LED screen width"),
                                      "RzSpinEditEx_LED_W", 24, 64, 16384, 1920);
    RzSpinEditEx_LED_H = labelledEdit(rzgrpbx_LEDscreen, "lbl_LED_H", N_("LED screen height"),
                                      "RzSpinEditEx_LED_H", 24 + kRow, 64, 8192, 1080);
    // The refresh row is the third row; the label is 3 px lower so its text lines up with the
    // list. resetAtShow hides this row and the send button below it.
    lbl_LED_Freq = makeLabel(rzgrpbx_LEDscreen, "lbl_LED_Freq", N_("LED screen refresh rate"),
                             QRect(kLabelLeft, 24 + 2 * kRow + 3, kLabelWidth, 22));
    cbb_LED_Freq = makeList(rzgrpbx_LEDscreen, "cbb_LED_Freq", {"30", "50", "60"},
                            QRect(kEditLeft, 24 + 2 * kRow, kEditWidth, 26));
    rzbtbtn_LED_Setup = makeButton(rzgrpbx_LEDscreen, "rzbtbtn_LED_Setup", N_("Send"),
                                   QRect(kEditLeft, 24 + 3 * kRow, kEditWidth, 28));

    // The OUT groups start at y 150, just under the LED group (y 5, 140 tall, ending at 145).
    int top = 150;
    const char *labels[4] = {N_("W"), N_("H"), N_("X"), N_("Y")};
    const char *fields[4] = {"W", "H", "X", "Y"};
    for (int k = 0; k < 4; ++k) {
        const QString out = QStringLiteral("OUT%1").arg(k + 1);
        QGroupBox *group =
            makeGroupBox(rzpnl_LED_Screen, QStringLiteral("rzgrpbx_LED_Output%1").arg(k + 1).toLatin1(),
                         nullptr, QRect(kGroupLeft, top, kGroupWidth, 90));
        group->setTitle(out);
        rzgrpbx_LED_Output[std::size_t(k)] = group;
        // W and H on the first row, X and Y on the second.
        for (int f = 0; f < 4; ++f) {
            // f 0 to 3 is W, H, X, Y; col is f % 2 and row is f / 2. For example, Y (f 3) puts its
            // label at x 170, y 57 and its edit at x 196, y 54.
            const int col = f % 2;
            const int row = f / 2;
            // For example, k 1 and f 2 gives LED_Out2_X, which becomes lbl_LED_Out2_X and
            // RzSpinEditEx_LED_Out2_X; these edits are found by name, not stored here.
            const QString suffix = QStringLiteral("LED_Out%1_%2").arg(k + 1).arg(QLatin1String(fields[f]));
            QLabel *label = makeLabel(group, (QStringLiteral("lbl_") + suffix).toLatin1(), labels[f],
                                      QRect(10 + col * 160, 27 + row * kRow, 20, 22));
            // Right-aligned so that the one-letter caption sits against its edit.
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            makeSpinEdit(group, (QStringLiteral("RzSpinEditEx_") + suffix).toLatin1(), 0, 16384,
                         QRect(36 + col * 160, 24 + row * kRow, 110, 26));
        }
        // A 90 px group plus a 5 px gap; OUT4 lands at y 435.
        top += 95;
    }

    // y 912 is 212 + 700, the screen panel's designed bottom.
    rzpnl_LED_Setup = makePanel(c, "rzpnl_LED_Setup", QRect(0, 912, width, 44));
    rzbtbtn_LEDscreen = makeButton(rzpnl_LED_Setup, "rzbtbtn_LEDscreen", N_("Send"),
                                   QRect(kGroupLeft + kEditLeft, 8, kEditWidth, 28));

    // A panel of the design that is never shown.
    QFrame *unseen = makePanel(c, "rzpnl_LED_Unvisible", QRect(0, 0, width, 10));
    // Made and at once hidden, at the top of the content with a 10 px height.
    unseen->hide();
}

void LedScreenPage::buildFamily0Sheet(ScrollBox *box)
{
    QWidget *c = box->content();
    // Unlike the list on the other sheet, the rate here is an edit from 24 to 120 Hz.
    QGroupBox *led = makeGroupBox(c, "rzgrpbx_M_LED", N_("LED screen parameter"),
                                  QRect(kGroupLeft, 5, kGroupWidth, 150));
    labelledEdit(led, "lbl_M_LED_W", N_("LED screen level width"), "RzSpinEditEx_M_LED_W", 24, 64,
                 16384, 1920);
    labelledEdit(led, "lbl_M_LED_H", N_("LED screen vertical height"), "RzSpinEditEx_M_LED_H",
                 24 + kRow, 64, 8192, 1080);
    labelledEdit(led, "lbl_M_LED_Freq", N_("LED screen refresh rate"), "RzSpinEditEx_M_LED_Freq",
                 24 + 2 * kRow, 24, 120, 60)
        ->setSuffix(QStringLiteral(" Hz"));
    makeButton(led, "rzbtbtn_M_LED_Setup", N_("Send"),
               QRect(kEditLeft, 24 + 3 * kRow, kEditWidth, 28));

    // Starts at y 160, under the LED group that ends at 155.
    QGroupBox *reso = makeGroupBox(c, "rzgrpbx_M_Out_Reso", N_("Output resolution"),
                                   QRect(kGroupLeft, 160, kGroupWidth, 330));
    QLabel *prompt = makeLabel(reso, "lbl_M_Out_Reso_Prompt",
                               N_("Note: Manually set the output resolution to be greater than or "
                                  "equal to the LED screen width and height."),
                               QRect(kLabelLeft, 22, kGroupWidth - 20, 48));
    prompt->setWordWrap(true);
    // Both radios have this panel as parent, so Qt's auto-exclusivity makes them one choice; Auto
    // is checked as designed.
    QFrame *mode = makePanel(reso, "rzpnl_ResoOut_Mode", QRect(2, 72, kGroupWidth - 4, 60));
    auto *autoMatch = makeRadioButton(mode, "rzrdbtn_M_Reso_Auto", N_("Auto system match"),
                                      QRect(8, 4, kGroupWidth - 20, 24));
    autoMatch->setChecked(true);
    makeRadioButton(mode, "rzrdbtn_M_Reso_User", N_("User manual settings"),
                    QRect(8, 30, kGroupWidth - 20, 24));
    makeLabel(reso, "lbl_M_Out_ResoOrd", N_("Output resolution"),
              QRect(kLabelLeft, 141, kLabelWidth, 22));
    // Item 0 is Custom and the rest are fixed timings; resetAtShow selects item 0.
    cbb_M_Out_ResoOrd = makeList(
        reso, "cbb_M_Out_ResoOrd",
        {N_("Custom"), "800*600@60Hz", "1024*768@60Hz", "1280*1024@60Hz", "1366*768@60Hz",
         "1440*900@60Hz", "1600*1200@60Hz", "1920*1080@60Hz", "1920*1200@60Hz", "2048*1152@60Hz",
         "2304*1024@60Hz", "2560*816@60Hz", "3840*630@60Hz", "1080*1920@60Hz", "1200*1600@60Hz",
         "1536*1536@60Hz"},
        // In the edits' column, wider to their right for the longest name.
        QRect(kEditLeft, 138, kEditWidth + 25, 26));
    // The custom timing's edits in the column of the list above them.
    QFrame *custom = makePanel(reso, "rzpnl_ResoOut_Custom", QRect(0, 168, kGroupWidth - 2, 120));
    labelledEdit(custom, "lbl_M_Out_ResoL", N_("Custom level width"), "RzSpinEditEx_M_Out_ResoL",
                 4, 64, 16384, 1920);
    labelledEdit(custom, "lbl_M_Out_ResoV", N_("Custom vertical height"),
                 "RzSpinEditEx_M_Out_ResoV", 4 + kRow, 64, 8192, 1080);
    labelledEdit(custom, "lbl_M_Out_ResoFreq", N_("Custom refresh rate"),
                 "RzSpinEditEx_M_Out_ResoFreq", 4 + 2 * kRow, 24, 120, 60)
        ->setSuffix(QStringLiteral(" Hz"));
    makeButton(reso, "rzbtbtn_M_Out_ResoSet", N_("Send"),
               QRect(kEditLeft, 292, kEditWidth, 28));
}

void LedScreenPage::resetAtShow()
{
    // Lists are set back quietly, as the page's writes are.
    setIndexQuietly(cbb_M_Out_ResoOrd, 0);
    rzpgcntrl_Splicing->setCurrentWidget(rztbsht_Splic_Field);

    // The refresh row and the plain send button stay hidden until a model
    // offers them; the group ends 11 px below the height edit.
    lbl_LED_Freq->hide();
    cbb_LED_Freq->hide();
    rzbtbtn_LED_Setup->hide();
    // QRect::bottom() is top + height - 1, so + 1 gives the edit's lower edge and the group ends
    // 11 px below it. For example, a bottom of 79 makes the group 91 tall.
    rzgrpbx_LEDscreen->resize(rzgrpbx_LEDscreen->width(),
                              RzSpinEditEx_LED_H->geometry().bottom() + 1 + 11);
    QGroupBox *out4 = rzgrpbx_LED_Output[3];
    // Shrinks the panel from its designed 700 px to end 5 px under OUT4; with OUT4 at y 435 and 90
    // tall, that is 530. The OUT groups keep their own positions, so shrinking the LED group above
    // does not move them.
    rzpnl_LED_Screen->resize(rzpnl_LED_Screen->width(), out4->geometry().bottom() + 1 + 5);
    rzpnl_LED_Setup->show();
    // The page opens on the families 1 to 3 sheet.
    rzpgcntrl_LED->setCurrentWidget(rztbsht_LED_H);

    // Runs after the sheet is chosen, so the refresh and mode lists start at item 0.
    setIndexQuietly(cbb_LED_Freq, 0);
    setIndexQuietly(cbb_Splic_mode, 0);
}

void LedScreenPage::Show_SplicLimit()
{
    // Slot i of the texts matches the sheet order of the table in buildSplicedSheet: cross,
    // vertical, horizontal, copy.
    const SpliceLimitTexts texts = spliceLimitTexts(m_shell.session().CurrentModelRange);
    for (std::size_t i = 0; i < 4; ++i) {
        spliceTips[i]->setText(texts.tip[i]);
        spliceRanges[i]->setText(texts.range[i]);
    }
}
