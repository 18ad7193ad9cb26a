/*
 * Builds the input source settings page's widgets in code and connects their signals to the page's
 * handlers. The constructor creates one tab with a scroll box, whose content holds panels at fixed
 * positions: the EDID panel and the family 0 timing panel share the top (the timing panel starts
 * hidden), followed by the VGA adjustment, DDC and three calibration panels. Widgets are found
 * again by object name through spinEdit and button, so connectHandlers must run after every widget
 * exists. The names given here must also match those that the handlers and showPanels look up.
 * resetAtShow brings the tab and both timing lists back to their first entries.
 */
#include "ui/pages/input_source_page.h"

#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Panels are kWidth + 2 * kLeft wide, so a group box placed at kLeft with width kWidth leaves an
// equal margin on each side.
constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
// Row pitch inside a group: rows sit at 24, 54, 84 and 114, and the Send button at 144.
constexpr int kRow = 30;

// The DVI or HDMI input timing group of family 0.
QComboBox *timingGroup(QWidget *parent, int top, const char *group, const char *title,
                       const char *const names[9], const char *const captions[4])
{
    // names holds, in order, the list's label and list, three label and edit pairs, and the
    // button; captions gives one text per label. The list starts with only "Custom".
    QGroupBox *box = makeGroupBox(parent, group, title, QRect(kLeft, top, kWidth, 190));
    QComboBox *list = makeLabelledList(box, names[0], captions[0], names[1], {N_("Custom")}, 24);
    // Width here ranges from 64 to 8192 and height also goes up to 8192, whereas the EDID height
    // edit stops at 3840. The rate ranges from 24 to 120.
    makeLabelledSpinEdit(box, names[2], captions[1], names[3], 24 + kRow, 64, 8192)->setValue(1920);
    makeLabelledSpinEdit(box, names[4], captions[2], names[5], 24 + 2 * kRow, 64, 8192)
        ->setValue(1080);
    makeLabelledSpinEdit(box, names[6], captions[3], names[7], 24 + 3 * kRow, 24, 120)
        ->setValue(60);
    // The button runs from 144 to 172, which stays inside the group's 190 height.
    makeButton(box, names[8], N_("Send"), QRect(185, 24 + 4 * kRow, 120, 28));
    return list;
}

// A panel with a caption and one button.
void buttonPanel(QWidget *parent, const char *panel, int top, const char *labelName,
                 const char *caption, const char *button, const char *buttonText)
{
    // Each button panel is 38 tall, matching the 38 spacing of the panels placed at 362, 400, 438
    // and 476.
    QFrame *p = makePanel(parent, panel, QRect(0, top, kWidth + 2 * kLeft, 38));
    makeLabel(p, labelName, caption, QRect(kLeft + 10, 9, 170, 22));
    makeButton(p, button, buttonText, QRect(kLeft + 185, 5, 120, 28));
}

} // namespace

// The base page gets the tab sheet name, the panel name, the title and the close button name.
InputSourcePage::InputSourcePage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_EDID", "rzpnl_EDID", N_("Input source setting"),
                   "rzbtbtn_EDID_Close", parent)
{
    rzpgcntrl_EDID = makePageControl(this, "rzpgcntrl_EDID", false);
    rztbsht_EDID_All = addTabSheet(rzpgcntrl_EDID, "rztbsht_EDID_All", nullptr);
    // With zero margins, the scroll box fills the whole tab sheet.
    auto *column = new QVBoxLayout(rztbsht_EDID_All);
    column->setContentsMargins(0, 0, 0, 0);
    ScrollBox *box = makeScrollBox(rztbsht_EDID_All, "advscrlbx_EDID_All");
    column->addWidget(box);
    // Every panel below is created inside the scroll box's content widget.
    QWidget *c = box->content();

    // EDID of the families 1 to 3.
    QFrame *edid = makePanel(c, "rzpnl_EDID_Source", QRect(0, 0, kWidth + 2 * kLeft, 196));
    // The group sits at 5 and is 186 tall, inside the panel's 196.
    QGroupBox *edidGroup = makeGroupBox(edid, "rzgrpbx_EDID_All", N_("EDID parameter"),
                                        QRect(kLeft, 5, kWidth, 186));
    // The source list starts empty; refillEdidSources fills it later.
    cbb_EDID_Source = makeLabelledList(edidGroup, "lbl_EDID_Source", N_("EDID signal source"),
                                       "cbb_EDID_Source", {}, 24);
    makeLabelledSpinEdit(edidGroup, "lbl_EDID_All_W", N_("Width"), "RzSpinEditEx_EDID_All_W",
                         24 + kRow, 64, 8192)
        ->setValue(1920);
    // These ranges are only the starting ones; Init_EDIDRange and cbb_EDID_SourceChange replace
    // them per model and source.
    makeLabelledSpinEdit(edidGroup, "lbl_EDID_All_H", N_("Height"), "RzSpinEditEx_EDID_All_H",
                         24 + 2 * kRow, 64, 3840)
        ->setValue(1080);
    SpinEdit *rate = makeLabelledSpinEdit(edidGroup, "lbl_EDID_All_Freq", N_("Frequency"),
                                          "RzSpinEditEx_EDID_All_Freq", 24 + 3 * kRow, 24, 120);
    rate->setValue(60);
    // The rate is read-only and has no handlers, so only code changes it.
    rate->setReadOnly(true);
    makeButton(edidGroup, "rzbtbtn_EDID_All_Setup", N_("Send"),
               QRect(185, 24 + 4 * kRow, 120, 28));

    // Input timings of family 0, in the same place; shown by the model
    // configuration.
    QFrame *timings = makePanel(c, "rzpnl_M_EDID_Source", QRect(0, 0, kWidth + 2 * kLeft, 390));
    static const char *const dviNames[9] = {
        "lbl_M_DVI_ResoOrd", "cbb_M_DVI_ResoOrd", "lbl_M_DVI_W", "RzSpinEditEx_M_DVI_W",
        "lbl_M_DVI_H", "RzSpinEditEx_M_DVI_H", "lbl_M_DVI_Freq", "RzSpinEditEx_M_DVI_Freq",
        "rzbtbtn_M_DVI_Setup"};
    static const char *const dviCaptions[4] = {N_("DVI resolution"), N_("DVI width"),
                                               N_("DVI height"), N_("DVI frequency")};
    static const char *const hdmiNames[9] = {
        "lbl_M_HDMI_ResoOrd", "cbb_M_HDMI_ResoOrd", "lbl_M_HDMI_W", "RzSpinEditEx_M_HDMI_W",
        "lbl_M_HDMI_H", "RzSpinEditEx_M_HDMI_H", "lbl_M_HDMI_Freq", "RzSpinEditEx_M_HDMI_Freq",
        "rzbtbtn_M_HDMI_Setup"};
    static const char *const hdmiCaptions[4] = {N_("HDMI resolution"), N_("HDMI width"),
                                                N_("HDMI height"), N_("HDMI frequency")};
    // DVI at 5 and HDMI at 200: the first group ends at 195, leaving a gap of 5, and the 390-tall
    // panel holds both groups.
    cbb_M_DVI_ResoOrd = timingGroup(timings, 5, "rzgrpbx_M_DVI", "DVI", dviNames, dviCaptions);
    cbb_M_HDMI_ResoOrd = timingGroup(timings, 200, "rzgrpbx_M_HDMI", "HDMI", hdmiNames,
                                     hdmiCaptions);
    // Starts hidden; showPanels chooses between this panel and the EDID panel.
    timings->hide();

    // VGA adjustment.
    QFrame *vga = makePanel(c, "rzpnl_VGA_Adjust", QRect(0, 196, kWidth + 2 * kLeft, 166));
    // The VGA panel starts at 196, right below the 196-tall EDID panel, and its 166 height puts
    // the DDC panel at 362.
    QGroupBox *vgaGroup = makeGroupBox(vga, "rzgrpbx_VGA_Adjust", N_("VGA adjustment"),
                                       QRect(kLeft, 5, kWidth, 156));
    // The horizontal start ranges from -255 to 255 and the vertical start from -100 to 100.
    makeLabelledSpinEdit(vgaGroup, "lbl_VGA_X", N_("VGA horizontal start"), "RzSpinEdit_VGA_X", 24,
                         -255, 255);
    makeLabelledSpinEdit(vgaGroup, "lbl_VGA_Y", N_("VGA vertical start"), "RzSpinEdit_VGA_Y",
                         24 + kRow, -100, 100);
    // The extra 5 on the label and 1 on the button line them up vertically with each other within
    // the row.
    makeLabel(vgaGroup, "lbl_VGA_Adjust", N_("VGA automatic adjustment"),
              QRect(10, 24 + 2 * kRow + 5, 170, 22));
    makeButton(vgaGroup, "rzbtbtn_VGA_Adjust", N_("Auto adjust"),
               QRect(185, 24 + 2 * kRow + 1, 120, 28));
    // The tip is 36 tall and word-wrapped, which gives it room for two lines.
    QLabel *tip = makeLabel(vgaGroup, "lbl_VGA_Tip",
                            N_("Tip: VGA adjustment is valid only for the current image!"),
                            QRect(10, 24 + 3 * kRow + 2, kWidth - 20, 36));
    tip->setWordWrap(true);

    // DDC writing and calibrations.
    QFrame *ddc = makePanel(c, "rzpnl_DDC", QRect(0, 362, kWidth + 2 * kLeft, 38));
    // Two labels share one spot. lbl_DDC_Writing starts hidden, and showPanels decides which of
    // the two is shown.
    makeLabel(ddc, "lbl_VGA_DDC", N_("VGA-DDC writing"), QRect(kLeft + 10, 9, 170, 22));
    makeLabel(ddc, "lbl_DDC_Writing", N_("DDC writing"), QRect(kLeft + 10, 9, 170, 22))->hide();
    makeButton(ddc, "rzbtbtn_VGA_DDC", N_("Writing"), QRect(kLeft + 185, 5, 120, 28));
    // These are the design's positions; showPanels moves the panels up when the ones above them
    // are hidden.
    buttonPanel(c, "rzpnl_ADC", 400, "lbl_ADC", N_("ADC calibration"), "rzbtbtn_ADC_Check",
                N_("Calibration"));
    buttonPanel(c, "rzpnl_VGA_ADC", 438, "lbl_VGA_ADC", N_("VGA ADC calibration"),
                "rzbtbtn_VGA_ADC_Check", N_("Calibration"));
    buttonPanel(c, "rzpnl_CVBS_ADC", 476, "lbl_CVBS_ADC", N_("CV ADC calibration"),
                "rzbtbtn_CVBS_ADC_Check", N_("Calibration"));

    // A header of the design for VGA alone, never shown.
    QFrame *vgaHeader = makePanel(c, "rzpnl_VGA", QRect(0, 0, kWidth + 2 * kLeft, 30));
    // The close button is created with no text.
    makeButton(vgaHeader, "rzbtbtn_VGA_Close", nullptr, QRect(kWidth, 3, 24, 24));
    vgaHeader->hide();

    // One-second delay timers for the VGA starts; their timeouts are connected in connectHandlers.
    tmr_VGA_X = makeDelayTimer(this, "tmr_VGA_X", 1000);
    tmr_VGA_Y = makeDelayTimer(this, "tmr_VGA_Y", 1000);
    setBody(rzpgcntrl_EDID);
    // Must come last, because it finds widgets by the names created above.
    connectHandlers();
}

// Gives null when no child of that name and type exists.
SpinEdit *InputSourcePage::spinEdit(const char *name) const
{
    return findChild<SpinEdit *>(QString::fromLatin1(name));
}

QPushButton *InputSourcePage::button(const char *name) const
{
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

void InputSourcePage::connectHandlers()
{
    using Commit = void (InputSourcePage::*)();
    // An edit that commits when it is left and on Return/Enter; its spin
    // buttons alone store nothing.
    const auto commitOn = [this](SpinEdit *edit, Commit commit) {
        // Leaving the edit commits, and the keyDown handler below also commits on Return/Enter.
        connect(edit, &SpinEdit::exited, this, commit);
        connect(edit, &SpinEdit::keyDown, this, [this, commit](int key) {
            // Calls the member function that the commit pointer points to.
            if (SpinEdit::isEnterKey(key))
                (this->*commit)();
        });
    };

    // VGA adjustment and calibration.
    RzSpinEdit_VGA_X = spinEdit("RzSpinEdit_VGA_X");
    // The constructor did not keep these pointers, so they are looked up by name here.
    RzSpinEdit_VGA_Y = spinEdit("RzSpinEdit_VGA_Y");
    connect(RzSpinEdit_VGA_X, &SpinEdit::exited, this, &InputSourcePage::RzSpinEdit_VGA_XExit);
    connect(RzSpinEdit_VGA_Y, &SpinEdit::exited, this, &InputSourcePage::RzSpinEdit_VGA_YExit);
    // A value change commits only while m_vgaCommitOnChange is set; otherwise only leaving the
    // edit commits.
    connect(RzSpinEdit_VGA_X, &SpinEdit::changed, this, [this] {
        if (m_vgaCommitOnChange)
            RzSpinEdit_VGA_XExit();
    });
    connect(RzSpinEdit_VGA_Y, &SpinEdit::changed, this, [this] {
        if (m_vgaCommitOnChange)
            RzSpinEdit_VGA_YExit();
    });
    connect(tmr_VGA_X, &QTimer::timeout, this, &InputSourcePage::tmr_VGA_XTimer);
    connect(tmr_VGA_Y, &QTimer::timeout, this, &InputSourcePage::tmr_VGA_YTimer);
    connect(button("rzbtbtn_VGA_Adjust"), &QPushButton::clicked, this, &InputSourcePage::rzbtbtn_VGA_AdjustClick);
    // Both ADC buttons run the same handler.
    connect(button("rzbtbtn_ADC_Check"), &QPushButton::clicked, this, &InputSourcePage::rzbtbtn_ADC_CheckClick);
    connect(button("rzbtbtn_VGA_ADC_Check"), &QPushButton::clicked, this,
            &InputSourcePage::rzbtbtn_ADC_CheckClick);
    connect(button("rzbtbtn_CVBS_ADC_Check"), &QPushButton::clicked, this,
            &InputSourcePage::rzbtbtn_CVBS_ADC_CheckClick);
    connect(button("rzbtbtn_VGA_DDC"), &QPushButton::clicked, this, &InputSourcePage::rzbtbtn_VGA_DDCClick);

    // EDID of the families 1 to 3; the rate edit has no handlers.
    RzSpinEditEx_EDID_All_W = spinEdit("RzSpinEditEx_EDID_All_W");
    RzSpinEditEx_EDID_All_H = spinEdit("RzSpinEditEx_EDID_All_H");
    RzSpinEditEx_EDID_All_Freq = spinEdit("RzSpinEditEx_EDID_All_Freq");
    rzbtbtn_EDID_All_Setup = button("rzbtbtn_EDID_All_Setup");
    // With typing off, the height changes only by its spin buttons, yet it still commits on exit
    // or Enter.
    RzSpinEditEx_EDID_All_H->setTyping(false);
    // QComboBox::activated fires only on a user's choice, so setIndexQuietly and refills do not
    // run the handler.
    connect(cbb_EDID_Source, &QComboBox::activated, this, &InputSourcePage::cbb_EDID_SourceChange);
    commitOn(RzSpinEditEx_EDID_All_W, &InputSourcePage::Check_EDIDW);
    commitOn(RzSpinEditEx_EDID_All_H, &InputSourcePage::Check_EDIDH);
    connect(rzbtbtn_EDID_All_Setup, &QPushButton::clicked, this, &InputSourcePage::rzbtbtn_EDID_All_SetupClick);

    // Custom input timing of family 0; the heights by spin buttons only.
    spinEdit("RzSpinEditEx_M_DVI_H")->setTyping(false);
    spinEdit("RzSpinEditEx_M_HDMI_H")->setTyping(false);
    // As with the EDID list, only a user's choice in either timing list runs its handler.
    connect(cbb_M_DVI_ResoOrd, &QComboBox::activated, this, &InputSourcePage::cbb_M_DVI_ResoOrdChange);
    connect(cbb_M_HDMI_ResoOrd, &QComboBox::activated, this, &InputSourcePage::cbb_M_HDMI_ResoOrdChange);
    commitOn(spinEdit("RzSpinEditEx_M_DVI_W"), &InputSourcePage::Check_DVIW);
    commitOn(spinEdit("RzSpinEditEx_M_DVI_H"), &InputSourcePage::Check_DVIH);
    commitOn(spinEdit("RzSpinEditEx_M_DVI_Freq"), &InputSourcePage::Check_DVIFreq);
    commitOn(spinEdit("RzSpinEditEx_M_HDMI_W"), &InputSourcePage::Check_HDMIW);
    commitOn(spinEdit("RzSpinEditEx_M_HDMI_H"), &InputSourcePage::Check_HDMIH);
    commitOn(spinEdit("RzSpinEditEx_M_HDMI_Freq"), &InputSourcePage::Check_HDMIFreq);
    connect(button("rzbtbtn_M_DVI_Setup"), &QPushButton::clicked, this, &InputSourcePage::rzbtbtn_M_DVI_SetupClick);
    connect(button("rzbtbtn_M_HDMI_Setup"), &QPushButton::clicked, this,
            &InputSourcePage::rzbtbtn_M_HDMI_SetupClick);
}

void InputSourcePage::resetAtShow()
{
    // Returns to the only tab and sets both timing lists to item 0, which is "Custom" unless the
    // lists have been refilled.
    rzpgcntrl_EDID->setCurrentWidget(rztbsht_EDID_All);
    setIndexQuietly(cbb_M_DVI_ResoOrd, 0);
    setIndexQuietly(cbb_M_HDMI_ResoOrd, 0);
}
