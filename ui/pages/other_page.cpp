/*
 * Builds the other-settings page once: a scroll box whose content holds a column of group boxes,
 * each placed 5 pixels below the one before, with their lists, the test-pattern menu button, the
 * factory reset button and the boot-logo group. Every list is connected through
 * QComboBox::activated, which Qt emits only for a user's choice, so the quiet index changes made
 * by resetAtShow and the show routines send nothing. The boot-logo group holds two panels at the
 * same top. resetAtShow and showLogoPanel either hide the picture panel or move the send panel
 * below it, and then resize the group to fit.
 */
#include "ui/pages/other_page.h"

#include "ui/common/caption_room.h"
#include "ui/common/quiet_write.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Left edge of the column, group width taken from SettingsPage, gap between groups and height of
// each one-list group, all in pixels.
constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
constexpr int kGap = 5;
constexpr int kListGroupHeight = 60;

} // namespace

OtherPage::OtherPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Other", "rzpnl_Other", N_("Other setting"),
                   "rzbtbtn_Other_Close", parent)
{
    ScrollBox *box = makeScrollBox(this, "advscrlbx_Other");
    QWidget *c = box->content();
    // Running top of the next group, starting 5 pixels into the content.
    int top = 5;
    // Moves top to one pixel past the group's bottom edge, plus the gap. The output group at top 5
    // with height 94 has its bottom at 98, so the next group starts at 104.
    const auto nextTop = [&top](QWidget *group) {
        top = group->geometry().bottom() + 1 + kGap;
    };

    QGroupBox *output = makeGroupBox(c, "rzgrpbx_Other_Output", N_("Device output control"),
                                     QRect(kLeft, top, kWidth, 94));
    cbb_Other_Output_Status = makeLabelledList(output, "lbl_Other_Output_Status",
                                               N_("Output status"), "cbb_Other_Output_Status",
                                               {N_("Close"), N_("Open")}, 24);
    // As wide as the list above it: room for the caption and the menu arrow.
    auto *pattern = makeButton(output, "btn_Other_Testpattern", N_("Test pattern"),
                               QRect(185, 56, RowGeometry().controlWidth, 28));
    // The menu gets nine actions: Close first, then the eight patterns. Their order is the pattern
    // number each one later sends.
    advpmn_Other_Testpattern = makePopupMenu(this, "advpmn_Other_Testpattern");
    addMenuItem(advpmn_Other_Testpattern, "mni_Testpattern_Close", N_("Close"));
    const char *const patterns[8] = {N_("Pattern 1"), N_("Pattern 2"), N_("Pattern 3"),
                                     N_("Pattern 4"), N_("Pattern 5"), N_("Pattern 6"),
                                     N_("Pattern 7"), N_("Pattern 8")};
    for (int i = 0; i < 8; ++i) {
        // Object names run from mni_Testpattern_1 to mni_Testpattern_8, matching the numbers in
        // the captions.
        const QByteArray name = "mni_Testpattern_" + QByteArray::number(i + 1);
        addMenuItem(advpmn_Other_Testpattern, name.constData(), patterns[i]);
    }
    pattern->setMenu(advpmn_Other_Testpattern);
    fitButtonToCaption(pattern);
    nextTop(output);

    // One row per single-list group. target points at the member that receives the list the loop
    // creates.
    struct ListGroup {
        const char *group, *title, *label, *labelText, *list;
        std::initializer_list<const char *> items;
        QComboBox **target;
    };
    const ListGroup groups[] = {
        {"rzgrpbx_Other_SwitchEffect", N_("Switch mode"), "lbl_Other_SwitchEffect",
         N_("Switch mode"), "cbb_Other_SwitchEffect", {N_("Seamless"), N_("Fade")},
         &cbb_Other_SwitchEffect},
        {"rzgrpbx_Other_PreMonitor", N_("Monitor output"), "lbl_Other_PreMonitor",
         N_("Monitor output"), "cbb_Other_PreMonitor", {"1920*1080@60Hz", "1024*768@60Hz"},
         &cbb_Other_PreMonitor},
        {"rzgrpbx_Other_DVIOutput", N_("Send card type"), "lbl_Other_DVIOutput",
         N_("Send card type"), "cbb_Other_DVIOutput", {N_("Default"), N_("Other")},
         &cbb_Other_DVIOutput},
        {"rzgrpbx_Other_Pixel", N_("Pixel to pixel output"), "lbl_Other_Pixel",
         N_("Pixel to pixel output"), "cbb_Other_Pixel", {N_("Close"), N_("Open")},
         &cbb_Other_Pixel},
        {"rzgrpbx_Other_Language", N_("Language"), "lbl_Other_Language", N_("Language"),
         "cbb_Other_Language", {}, &cbb_Other_Language},
    };
    // Each group is 60 high and starts at the running top. With the output group ending at 98, the
    // five groups start at 104, 169, 234, 299 and 364, and the factory group at 429.
    for (const ListGroup &g : groups) {
        QGroupBox *group = makeGroupBox(c, g.group, g.title,
                                        QRect(kLeft, top, kWidth, kListGroupHeight));
        *g.target = makeLabelledList(group, g.label, g.labelText, g.list, g.items, 24);
        nextTop(group);
    }
    // The device's LCD menu languages are shown by their own names.
    cbb_Other_Language->addItems({QStringLiteral("English"), QStringLiteral("中文")});

    // The factory group has the same height as the list groups. Its button is connected below to
    // rzbtbtn_Other_FactoryClick.
    QGroupBox *factory = makeGroupBox(c, "rzgrpbx_Other_Factory", N_("Factory reset"),
                                      QRect(kLeft, top, kWidth, kListGroupHeight));
    makeLabel(factory, "lbl_Other_Factory", N_("Restore factory settings"),
              QRect(10, 27, 170, 22));
    auto *factoryButton =
        makeButton(factory, "rzbtbtn_Other_Factory", N_("Reset"), QRect(185, 23, 120, 28));
    nextTop(factory);

    // Boot logo: type, then send; for "Custom" the picture panel (file,
    // Open, preview and prompt) shows between them (showLogoPanel).
    rzgrpbx_Other_LOGO = makeGroupBox(c, "rzgrpbx_Other_LOGO", N_("Boot LOGO"),
                                      QRect(kLeft, top, kWidth, 336));
    cbb_Other_LOGOType = makeLabelledList(rzgrpbx_Other_LOGO, "lbl_Other_LOGOType",
                                          N_("LOGO type"), "cbb_Other_LOGOType",
                                          {N_("Default"), N_("Custom"), N_("No LOGO")}, 24);
    rzpnl_Other_LOGO_Send = makePanel(rzgrpbx_Other_LOGO, "rzpnl_Other_LOGO_Send",
                                      QRect(2, 54, kWidth - 4, 36));
    auto *send = makeButton(rzpnl_Other_LOGO_Send, "rzbtbtn_Other_LOGO_Send", N_("Send"),
                            QRect(183, 4, 120, 28));
    // The file panel has the same top (54) as the send panel, so the two overlap until resetAtShow
    // or showLogoPanel moves the send panel.
    rzpnl_Other_LOGO_File = makePanel(rzgrpbx_Other_LOGO, "rzpnl_Other_LOGO_File",
                                      QRect(2, 54, kWidth - 4, 208));
    edt_Other_LOGO_File = makeReadOnlyEdit(rzpnl_Other_LOGO_File, "edt_Other_LOGO_File",
                                           QRect(8, 4, 170, 26));
    // "Open..." opens a file; "Open" alone is the state "on" of the lists.
    rzbtbtn_Other_LOGO_Open = makeButton(rzgrpbx_Other_LOGO, "rzbtbtn_Other_LOGO_Open", N_("Open..."),
                                         QRect(185, 56, 120, 28));
    QWidget *preview = makeScrollBox(rzpnl_Other_LOGO_File, "scrlbx_Other_LOGO");
    // High enough for the 256 x 128 logo of most models.
    preview->setGeometry(8, 36, kWidth - 20, 140);
    // The label is 128 x 64 until configureBootLogo gives it the model's preview size. The cast
    // relies on preview having come from makeScrollBox.
    img_Other_LOGO_Custom = makeLabel(static_cast<ScrollBox *>(preview)->content(),
                                      "img_Other_LOGO_Custom", nullptr, QRect(0, 0, 128, 64));
    // The pixmap is stretched to the label's size.
    img_Other_LOGO_Custom->setScaledContents(true);
    // The prompt starts without text; configureBootLogo composes it.
    lbl_Other_LOGO_Prompt = makeLabel(rzpnl_Other_LOGO_File, "lbl_Other_LOGO_Prompt", nullptr,
                                      QRect(8, 180, kWidth - 20, 22));

    // The writes.
    btn_Other_Testpattern = pattern;
    // Connected on activated, so only a user's pick writes, and picking the item already shown
    // writes again.
    connect(cbb_Other_Output_Status, &QComboBox::activated, this,
            &OtherPage::cbb_Other_Output_StatusChange);
    connect(cbb_Other_SwitchEffect, &QComboBox::activated, this,
            &OtherPage::cbb_Other_SwitchEffectChange);
    connect(cbb_Other_PreMonitor, &QComboBox::activated, this, &OtherPage::cbb_Other_PreMonitorChange);
    connect(cbb_Other_DVIOutput, &QComboBox::activated, this, &OtherPage::cbb_Other_DVIOutputChange);
    connect(cbb_Other_Pixel, &QComboBox::activated, this, &OtherPage::cbb_Other_PixelChange);
    connect(cbb_Other_Language, &QComboBox::activated, this, &OtherPage::cbb_Other_LanguageChange);
    connect(cbb_Other_LOGOType, &QComboBox::activated, this, &OtherPage::cbb_Other_LOGOTypeChange);
    connect(factoryButton, &QPushButton::clicked, this, &OtherPage::rzbtbtn_Other_FactoryClick);
    connect(rzbtbtn_Other_LOGO_Open, &QPushButton::clicked, this,
            &OtherPage::rzbtbtn_Other_LOGO_OpenClick);
    connect(send, &QPushButton::clicked, this, &OtherPage::rzbtbtn_Other_LOGO_SendClick);
    // The menu's items: "Close" (0) and the patterns 1 to 8, on image 1.
    const QList<QAction *> items = advpmn_Other_Testpattern->actions();
    // i runs from 0 to 8 and is captured by value for each action. Close sends pattern 0 and
    // Pattern k sends k, always for window 0.
    for (int i = 0; i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this, [this, i] { SendSet_Testpattern(0, Word(i)); });
    setBody(box);
}

// Returns the page to its built state before it is shown. The send panel moves up to the file
// panel's top (54), and the group shrinks to the send panel's bottom plus 3: 54 + 36 - 1 = 89,
// then 89 + 1 + 2 = 92.
void OtherPage::resetAtShow()
{
    // The boot logo group starts with the designed logo: no file, no Open.
    rzpnl_Other_LOGO_File->hide();
    // Found by object name under the group; it is the same button as rzbtbtn_Other_LOGO_Open.
    rzgrpbx_Other_LOGO->findChild<QPushButton *>(QStringLiteral("rzbtbtn_Other_LOGO_Open"))
        ->hide();
    rzpnl_Other_LOGO_Send->move(rzpnl_Other_LOGO_Send->x(), rzpnl_Other_LOGO_File->y());
    rzgrpbx_Other_LOGO->resize(rzgrpbx_Other_LOGO->width(),
                               rzpnl_Other_LOGO_Send->geometry().bottom() + 1 + 2);

    // All seven lists go back to item 0 without firing a write.
    for (QComboBox *list : {cbb_Other_SwitchEffect, cbb_Other_PreMonitor, cbb_Other_DVIOutput,
                            cbb_Other_Pixel, cbb_Other_Language, cbb_Other_Output_Status,
                            cbb_Other_LOGOType})
        setIndexQuietly(list, 0);
}
