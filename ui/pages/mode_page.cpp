/*
 * Builds the widgets of the mode page. A current-mode edit sits above a page control with two
 * sheets: user modes, where sixteen checkable tool buttons share one popup menu with the listing
 * beside them, and fixed modes, an inner page control with one sheet per splice family holding
 * four auto-exclusive buttons and a hidden fifth. All widgets are kept in members, and
 * connectModeHandlers runs last so every widget it reaches exists. resetAtShow returns both page
 * controls to their first sheets and forgets the menu's user mode; fitUserModePanel resizes the
 * button panel and the listing to the device's rows.
 */
#include "ui/pages/mode_page.h"

#include "ui/common/designed_text.h"
#include "ui/common/frame_rules.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
// Buttons are stacked at multiples of this row height, e.g. button 5 at y 120.
constexpr int kButtonHeight = 30;
constexpr int kButtonWidth = 130;

// One caption per user-mode button, marked for translation and set through setDesignedText so it
// can be retranslated.
const char *const kUserCaptions[16] = {
    N_("User mode 1"),  N_("User mode 2"),  N_("User mode 3"),  N_("User mode 4"),
    N_("User mode 5"),  N_("User mode 6"),  N_("User mode 7"),  N_("User mode 8"),
    N_("User mode 9"),  N_("User mode 10"), N_("User mode 11"), N_("User mode 12"),
    N_("User mode 13"), N_("User mode 14"), N_("User mode 15"), N_("User mode 16"),
};

// Adds a tab sheet whose zero-margin column is filled by a scroll box; the box comes back through
// box and the sheet as the result.
QWidget *sheetWithScrollBox(QTabWidget *pages, const char *sheetName, const char *caption,
                            const char *boxName, ScrollBox **box)
{
    QWidget *sheet = addTabSheet(pages, sheetName, caption);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    *box = makeScrollBox(sheet, boxName);
    column->addWidget(*box);
    return sheet;
}

} // namespace

ModePage::ModePage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Mode", "rzpnl_Mode", N_("Mode setting"), "rzbtbtn_Mode_Close",
                   parent)
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // No geometry is given, as the column and the fixed height place the panel.
    QFrame *current = makePanel(body, "rzpnl_Mode_Current", QRect());
    current->setFixedHeight(36);
    // Label at x 22, 130 wide; edit at x 157, 160 wide; both 26 high.
    edt_Mode_Current = makeLabelledEdit(current, "lbl_Mode_Current", N_("Current mode"),
                                        "edt_Mode_Current", 5,
                                        RowGeometry{kLeft + 10, 130, kLeft + 145, 160, 26});
    column->addWidget(current);

    rzpgcntrl_Mode = makePageControl(body, "rzpgcntrl_Mode", true);
    column->addWidget(rzpgcntrl_Mode, 1);

    // User modes: the buttons in a column, the listing beside them.
    rztbsht_Mode_User = sheetWithScrollBox(rzpgcntrl_Mode, "rztbsht_Mode_User", N_("User mode"),
                                           "advscrlbx_Mode_User", &advscrlbx_Mode_User);
    // The panel starts eight rows (240 px) high for the eight buttons shown at first;
    // fitUserModePanel resizes it later.
    rzpnl_Mode_User_BackGround = makePanel(advscrlbx_Mode_User->content(),
                                           "rzpnl_Mode_User_BackGround",
                                           QRect(0, 0, kLeft + kWidth, 8 * kButtonHeight));
    // One menu serves every user-mode button; the slot it works on is m_Usermodenum, set as it
    // opens from a button.
    advpmn_Mode_User = makePopupMenu(this, "advpmn_Mode_User");
    addMenuItem(advpmn_Mode_User, "mni_Mode_User_Save", N_("Save user mode"));
    addMenuItem(advpmn_Mode_User, "mni_Mode_User_Read", N_("Read user mode"));
    addMenuItem(advpmn_Mode_User, "mni_Mode_User_Clear", N_("Clear user mode"));
    addMenuItem(advpmn_Mode_User, "mni_Mode_User_Setup", N_("Setup user mode"));
    QAction *separator = advpmn_Mode_User->addSeparator();
    // The separator gets an object name like the menu items around it, so it can be found by name.
    separator->setObjectName(QStringLiteral("mniN8"));
    addMenuItem(advpmn_Mode_User, "mni_Mode_User_Name", N_("User mode name"));
    for (int i = 0; i < 16; ++i) {
        // Object names count from 1: rztb_Mode_User_1 to rztb_Mode_User_16.
        const QByteArray name = QStringLiteral("rztb_Mode_User_%1").arg(i + 1).toLatin1();
        auto *button = new QToolButton(rzpnl_Mode_User_BackGround);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(kLeft, i * kButtonHeight, kButtonWidth, kButtonHeight);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setCheckable(true);
        // The whole button opens the shared menu; it is pressed only by the
        // display of the current mode.
        button->setMenu(advpmn_Mode_User);
        button->setPopupMode(QToolButton::InstantPopup);
        setDesignedText(button, kUserCaptions[i]);
        // Buttons 9 to 16 follow the device's user-mode count.
        if (i >= 8)
            button->hide();
        rztb_Mode_User[std::size_t(i)] = button;
    }
    // The listing starts 8 px right of the buttons (x 150), fills the rest of the group width and
    // starts eight rows high like the panel.
    lst_Mode_User = makeListBox(rzpnl_Mode_User_BackGround, "lst_Mode_User",
                                QRect(kLeft + kButtonWidth + 8, 0,
                                      kWidth - kButtonWidth - 8, 8 * kButtonHeight));

    // Fixed modes: a sheet per splice family, tabs never shown.
    QWidget *fixed = addTabSheet(rzpgcntrl_Mode, "rztbsht_Mode_Fixed", N_("Fixed mode"));
    auto *fixedColumn = new QVBoxLayout(fixed);
    fixedColumn->setContentsMargins(0, 0, 0, 0);
    rzpgcntrl_Mode_Fixed = makePageControl(fixed, "rzpgcntrl_Mode_Fixed", false);
    fixedColumn->addWidget(rzpgcntrl_Mode_Fixed);
    struct Family {
        const char *sheet, *caption, *box, *bar, *prefix;
    };
    // Sheet, caption, scroll box, tool strip and button-name prefix of the field, vertical and
    // horizontal families, in that order.
    const Family families[3] = {
        {"rztbsht_Mode_Fixed_Field", N_("Field splicing"), "advscrlbx_Mode_Fixed_Field",
         "rztlbr_Mode_Fixed_Field", "rztb_Mode_Fixed_Field_"},
        {"rztbsht_Mode_Fixed_Vertical", N_("Vertical splicing"), "advscrlbx_Mode_Fixed_Vertical",
         "rztlbr_Mode_Fixed_Vertical", "rztb_Mode_Fixed_Vertical_"},
        {"rztbsht_Mode_Fixed_Horizontal", N_("Horizontal splicing"),
         "advscrlbx_Mode_Fixed_Horizontal", "rztlbr_Mode_Fixed_Horizontal",
         "rztb_Mode_Fixed_Horizontal_"},
    };
    const char *const fixedCaptions[4] = {N_("Fixed mode 1"), N_("Fixed mode 2"),
                                          N_("Fixed mode 3"), N_("Fixed mode 4")};
    for (size_t family = 0; family < 3; ++family) {
        const Family &f = families[family];
        ScrollBox *box = nullptr;
        QWidget *sheet = sheetWithScrollBox(rzpgcntrl_Mode_Fixed, f.sheet, f.caption, f.box, &box);
        // The first sheet made, field splicing, is kept for resetAtShow.
        if (!rztbsht_Mode_Fixed_Field)
            rztbsht_Mode_Fixed_Field = sheet;
        // A column of buttons as high as the user modes' rows; hidden ones
        // close up.
        ToolStrip *bar = makeToolStrip(box->content(), f.bar);
        static_cast<QBoxLayout *>(bar->layout())->setDirection(QBoxLayout::TopToBottom);
        // Height 4 × 32 + 4 = 132 holds the four visible 30 px buttons with their spacing.
        bar->setGeometry(kLeft - 2, 0, kButtonWidth + 4, 4 * (kButtonHeight + 2) + 4);
        // The five buttons of a family form one group: the hidden fifth
        // releases the four.
        for (int k = 1; k <= 5; ++k) {
            // Buttons are named prefix1 to prefix4 and prefixOther for the fifth.
            const QByteArray name = k <= 4 ? (QByteArray(f.prefix) + QByteArray::number(k))
                                           : (QByteArray(f.prefix) + "Other");
            // The fifth button gets no caption.
            QToolButton *button = bar->addButton(name.constData(), k <= 4 ? fixedCaptions[k - 1] : nullptr);
            button->setCheckable(true);
            // Auto-exclusive buttons in one strip form a group, so checking the hidden fifth
            // unchecks the four visible ones.
            button->setAutoExclusive(true);
            button->setAutoRaise(false);
            button->setFixedSize(kButtonWidth, kButtonHeight);
            if (k == 5)
                button->hide();
            rztb_Mode_Fixed[family][std::size_t(k - 1)] = button;
        }
        // The stretch keeps the buttons at the top of the column.
        bar->addStretch();
    }
    setBody(body);
    connectModeHandlers();
}

void ModePage::resetAtShow()
{
    // Each show starts on the user-mode sheet and the field family.
    rzpgcntrl_Mode->setCurrentWidget(rztbsht_Mode_User);
    rzpgcntrl_Mode_Fixed->setCurrentWidget(rztbsht_Mode_Fixed_Field);
    // The menu's user mode goes back to the first slot.
    m_Usermodenum = 0;
}

void ModePage::fitUserModePanel(const tag_KSM_Info *device)
{
    // The height follows the row height of the first button and the device's user-mode count.
    const int height = userModePanelHeight(rztb_Mode_User[0]->height(), device);
    rzpnl_Mode_User_BackGround->resize(rzpnl_Mode_User_BackGround->width(), height);
    // The listing beside the buttons uses the panel's height.
    lst_Mode_User->resize(lst_Mode_User->width(), height);
}
