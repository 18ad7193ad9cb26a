/*
 * A three-tab dialog (images, signal sources, user modes) for viewing and editing custom names.
 * Each tab pairs an ID list with a name edit. When shown, it builds the lists from the current
 * device and fills each edit from the device's KSM_FilePara and KSM_Para, bolding the names
 * nameView marks. Typing stores the name through storeTypedName. The Setup and Read buttons copy
 * names between the two parameter sets in demo mode, or send a request plan otherwise; returned
 * names come back through WMCommunicate and are decoded and shown again. m_Name_Type and m_Name_ID
 * pick the tab and item the dialog opens on and follow the user's choices.
 */
#include "ui/pages/custom_name_dialog.h"

#include "model/device_lookup.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/list_decoders.h"
#include "model/model_range.h"
#include "ui/common/dialog_status.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/slot_guard.h"
#include "ui/common/main_shell.h"
#include "ui/common/modal_launch.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/text_marker.h"
#include "ui/common/theme_colors.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Dialog width; the group boxes and the row fields below are sized from it.
constexpr int kWidth = 460;
// Height of the tab control, also counted in the dialog's fixed height.
constexpr int kPagesHeight = 132;

// Object names and designed captions of one tab's sheet, group box, ID label and list, and name
// label and edit.
struct NameTab {
    const char *sheet, *caption, *group, *groupTitle;
    const char *idLabel, *idLabelText, *idList;
    const char *nameLabel, *nameLabelText, *nameEdit;
};

// Tabs in their order: images, sources, user modes.
const NameTab kTabs[3] = {
    {"rztbsht_Image_Name", N_("Image name"), "rzgrpbx_Image_Name", N_("Image name setting"),
     "lbl_Image_ID", N_("Image ID"), "cbb_Image_ID", "lbl_Image_Name", N_("Image name"),
     "edt_Image_Name"},
    {"rztbsht_Source_Name", N_("Signal source name"), "rzgrpbx_Source_Name",
     N_("Signal source name setting"), "lbl_Source_ID", N_("Signal source"), "cbb_Source_ID",
     "lbl_Source_Name", N_("Signal source name"), "edt_Source_Name"},
    {"rztbsht_UserMode_Name", N_("User mode name"), "rzgrpbx_UserMode_Name",
     N_("User mode name setting"), "lbl_UserMode_ID", N_("User mode ID"), "cbb_UserMode_ID",
     "lbl_UserMode_Name", N_("User mode name"), "edt_UserMode_Name"},
};

// Replaces the items inside writeQuietly, the same way every write this dialog makes to its own
// controls is done.
void setItemsQuietly(QComboBox *list, const QStringList &items)
{
    writeQuietly(list, [&] {
        list->clear();
        list->addItems(items);
    });
}

} // namespace

TFKSM_CustomName::TFKSM_CustomName(MainShell &shell, QWidget *parent)
    : QDialog(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_CustomName"));
    setDesignedText(this, N_("Custom name setting"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);

    // Fixed to kPagesHeight so that the dialog's fixed height below adds up.
    rzpgcntrl_CustomName = makePageControl(this, "rzpgcntrl_CustomName", true);
    rzpgcntrl_CustomName->setFixedHeight(kPagesHeight);
    QComboBox **lists[3] = {&cbb_Image_ID, &cbb_Source_ID, &cbb_UserMode_ID};
    QLineEdit **edits[3] = {&edt_Image_Name, &edt_Source_Name, &edt_UserMode_Name};
    // Tabs are built in kTabs order, so page i holds lists[i] and edits[i]; retranslateComponent
    // indexes its saved selections by pageOfNameType on the same order.
    for (int i = 0; i < 3; ++i) {
        const NameTab &t = kTabs[i];
        QWidget *sheet = addTabSheet(rzpgcntrl_CustomName, t.sheet, t.caption);
        QGroupBox *group = makeGroupBox(sheet, t.group, t.groupTitle, QRect(8, 4, kWidth - 28, 90));
        // The fourth value, 460 - 28 - 168 - 14 = 250, keeps the row inside the group box, which
        // is kWidth - 28 = 432 wide.
        const RowGeometry row{12, 150, 168, kWidth - 28 - 168 - 14, 26};
        *lists[i] = makeLabelledList(group, t.idLabel, t.idLabelText, t.idList, {}, 22, row);
        *edits[i] = makeLabelledEdit(group, t.nameLabel, t.nameLabelText, t.nameEdit, 54, row);
        (*edits[i])->setReadOnly(false);
        (*edits[i])->setMaxLength(CustomNameMaxLength);
    }
    auto *pagesRow = new QHBoxLayout;
    pagesRow->setContentsMargins(8, 0, 8, 0);
    pagesRow->addWidget(rzpgcntrl_CustomName);
    column->addLayout(pagesRow);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    rzbtbtn_CustomName_Read =
        makeButton(this, "rzbtbtn_CustomName_Read", N_("Readback custom name"), QRect());
    rzbtbtn_CustomName_Setup =
        makeButton(this, "rzbtbtn_CustomName_Setup", N_("Setup custom name"), QRect());
    for (QPushButton *b : {rzbtbtn_CustomName_Read, rzbtbtn_CustomName_Setup}) {
        b->setMinimumSize(170, 30);
        // Without autoDefault, pressing Enter in a name edit does not press either button and
        // start a send.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    column->addStretch(1);
    rzstsbr_Bottom = new DialogStatusBar(this, true);
    column->addWidget(rzstsbr_Bottom);
    // 8 + 132 + 6 + 30 + 12 = 188, plus the status bar's height; the sum matches the column's
    // margin, tab height, spacing and button height.
    setFixedSize(kWidth, 8 + kPagesHeight + 6 + 30 + 12 + rzstsbr_Bottom->height());

    // activated fires only on a user's choice, not on setCurrentIndex, so the dialog's own
    // selections never run idChange.
    connect(cbb_Image_ID, &QComboBox::activated, this,
            guarded("cbb_Image_IDChange", this, &TFKSM_CustomName::cbb_Image_IDChange));
    connect(cbb_Source_ID, &QComboBox::activated, this,
            guarded("cbb_Source_IDChange", this, &TFKSM_CustomName::cbb_Source_IDChange));
    connect(cbb_UserMode_ID, &QComboBox::activated, this,
            guarded("cbb_UserMode_IDChange", this, &TFKSM_CustomName::cbb_UserMode_IDChange));
    // textChanged also fires on setText, which is why the dialog writes names through
    // writeQuietly.
    connect(edt_Image_Name, &QLineEdit::textChanged, this,
            guarded("edt_Image_NameChange", this, &TFKSM_CustomName::edt_Image_NameChange));
    connect(edt_Source_Name, &QLineEdit::textChanged, this,
            guarded("edt_Source_NameChange", this, &TFKSM_CustomName::edt_Source_NameChange));
    connect(edt_UserMode_Name, &QLineEdit::textChanged, this,
            guarded("edt_UserMode_NameChange", this, &TFKSM_CustomName::edt_UserMode_NameChange));
    connect(rzbtbtn_CustomName_Read, &QPushButton::clicked, this,
            guarded("rzbtbtn_CustomName_ReadClick", this, &TFKSM_CustomName::rzbtbtn_CustomName_ReadClick));
    connect(rzbtbtn_CustomName_Setup, &QPushButton::clicked, this,
            guarded("rzbtbtn_CustomName_SetupClick", this, &TFKSM_CustomName::rzbtbtn_CustomName_SetupClick));
    // A click on a tab, and a switch by keyboard, which clicks nothing.
    connect(rzpgcntrl_CustomName, &QTabWidget::tabBarClicked, this,
            [this](int page) {
                runGuarded("rzpgcntrl_CustomNameClick", [&] { rzpgcntrl_CustomNameClick(page); });
            });
    // A mouse click can emit both signals; the handler then repeats the same assignments.
    connect(rzpgcntrl_CustomName, &QTabWidget::currentChanged, this,
            [this](int page) {
                runGuarded("rzpgcntrl_CustomNameClick", [&] { rzpgcntrl_CustomNameClick(page); });
            });
}

// Only shows the program asks for run FormShow; spontaneous shows from the window system, such as
// restoring a minimised window, leave the controls as they are.
void TFKSM_CustomName::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded("FormShow", [this] { FormShow(); });
}

// m_formShown stays false during the rebuild, so a retranslation triggered by SwitchLanguage does
// not build the lists a second time. Init_IDList must come before Show_Names, which reads the
// lists' selections.
void TFKSM_CustomName::FormShow()
{
    m_formShown = false;
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    Init_IDList();
    Init_ButtonText();
    Show_Names();
    Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
    m_formShown = true;
}

// Saves each list's selection, rebuilds the lists in the new language and selects the same index
// again. An index past the new count selects nothing (-1).
void TFKSM_CustomName::retranslateComponent()
{
    retranslateDesignedTexts(this);
    // The lists and button captions are the code's: rebuilt in the language
    // (the show itself builds them afterwards).
    if (m_formShown) {
        const int selected[3] = {cbb_Image_ID->currentIndex(), cbb_Source_ID->currentIndex(),
                                 cbb_UserMode_ID->currentIndex()};
        Init_IDList();
        for (Word type : {Word(NameType_Source), Word(NameType_UserMode), Word(NameType_Image)}) {
            QComboBox *list = listOf(type);
            // selected is in page order, so pageOfNameType maps each type back to its own list's
            // saved index.
            const int index = selected[pageOfNameType(type)];
            setIndexQuietly(list, index < list->count() ? index : -1);
        }
        Init_ButtonText();
        Show_Names();
    }
}

void TFKSM_CustomName::Init_InterfaceColor()
{
    setPalette(themedPalette(palette()));
}

// Any type that normalises to neither source nor user mode gets the image list; editOf follows the
// same rule.
QComboBox *TFKSM_CustomName::listOf(Word nameType) const
{
    switch (normalisedNameType(nameType)) {
    case NameType_Source: return cbb_Source_ID;
    case NameType_UserMode: return cbb_UserMode_ID;
    default: return cbb_Image_ID;
    }
}

QLineEdit *TFKSM_CustomName::editOf(Word nameType) const
{
    switch (normalisedNameType(nameType)) {
    case NameType_Source: return edt_Source_Name;
    case NameType_UserMode: return edt_UserMode_Name;
    default: return edt_Image_Name;
    }
}

// With no current device, the items come from a default TKSM_para. All edits are emptied and
// unbolded here, so a name that showName cannot show stays empty.
void TFKSM_CustomName::Init_IDList()
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    const TKSM_para none;
    const TKSM_para &state = device ? device->KSM_Para : none;
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    setItemsQuietly(cbb_Image_ID, imageIdItems(range, state));
    setItemsQuietly(cbb_Source_ID, sourceIdItems(range, state));
    setItemsQuietly(cbb_UserMode_ID,
                    userModeIdItems(state, userModeCount(m_shell.session(), m_shell.session().CurrentDeviceIndex)));
    // Each list starts on its first item, or on none (-1) when it is empty.
    for (QComboBox *list : {cbb_Image_ID, cbb_Source_ID, cbb_UserMode_ID})
        setIndexQuietly(list, list->count() > 0 ? 0 : -1);
    for (QLineEdit *edit : {edt_Image_Name, edt_Source_Name, edt_UserMode_Name}) {
        writeQuietly(edit, [&] { edit->clear(); });
        setHighlight(edit, false);
    }

    // Normalised in place, so pageOfNameType and listOf agree on the same tab from here on.
    m_Name_Type = normalisedNameType(m_Name_Type);
    writeQuietly(rzpgcntrl_CustomName,
                 [&] { rzpgcntrl_CustomName->setCurrentIndex(pageOfNameType(m_Name_Type)); });
    // An item the list does not have selects nothing (and names nothing).
    QComboBox *list = listOf(m_Name_Type);
    setIndexQuietly(list, openingSelection(m_Name_ID, list->count()));
}

void TFKSM_CustomName::Init_ButtonText()
{
    const NameButtonTexts texts = nameButtonTexts(m_shell.session().DemoMode);
    rzbtbtn_CustomName_Setup->setText(texts.setup);
    rzbtbtn_CustomName_Setup->setToolTip(texts.setup);
    rzbtbtn_CustomName_Read->setText(texts.read);
    rzbtbtn_CustomName_Read->setToolTip(texts.read);
}

// Highlighted names are drawn bold in ThemeInfoTextColor, and plain ones in ThemeTextColor.
// readableShade adjusts either colour against ThemeEditColor.
void TFKSM_CustomName::setHighlight(QLineEdit *edit, bool highlighted)
{
    // The highlight colour is the desktop's: drawn in a shade of it that
    // reads on the edit in every theme.
    const TColor colour = highlighted ? ThemeInfoTextColor : ThemeTextColor;
    setFontColor(edit, colour, readableShade(toQColor(colour), {toQColor(ThemeEditColor)}));
    QFont font = edit->font();
    font.setBold(highlighted);
    edit->setFont(font);
}

// Returns false, leaving the edit untouched, when there is no device or nameIndexValid rejects the
// list's selection against KSM_FilePara. The caller decides whether to clear the edit.
bool TFKSM_CustomName::showName(Word nameType)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    QComboBox *list = listOf(nameType);
    if (!device
        || !nameIndexValid(list->currentIndex(), list->count(), device->KSM_FilePara, nameType))
        return false;
    const NameView view =
        nameView(device->KSM_FilePara, device->KSM_Para, nameType, list->currentIndex());
    QLineEdit *edit = editOf(nameType);
    writeQuietly(edit, [&] { edit->setText(view.text); });
    setHighlight(edit, view.highlighted);
    return true;
}

// The results are ignored; edits that cannot be shown keep whatever Init_IDList left in them.
void TFKSM_CustomName::Show_Names()
{
    for (Word type : {Word(NameType_Image), Word(NameType_Source), Word(NameType_UserMode)})
        showName(type);
}

// m_Name_ID keeps the last valid selection when the list has none. A name that cannot be shown
// empties and unbolds the edit instead of leaving the previous item's name.
void TFKSM_CustomName::idChange(Word nameType)
{
    QComboBox *list = listOf(nameType);
    if (list->currentIndex() >= 0)
        m_Name_ID = Word(list->currentIndex());
    if (!showName(nameType)) {
        QLineEdit *edit = editOf(nameType);
        writeQuietly(edit, [&] { edit->clear(); });
        setHighlight(edit, false);
    }
}

// storeTypedName decides whether the typed text is stored. When it returns no value, the edit's
// highlight stays as it is.
void TFKSM_CustomName::nameChange(Word nameType)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    // The edit's own list says which name it shows, whichever tab a click
    // or a key made current.
    QComboBox *list = listOf(nameType);
    QLineEdit *edit = editOf(nameType);
    const std::optional<bool> highlighted =
        storeTypedName(device->KSM_FilePara, device->KSM_Para, nameType, list->currentIndex(),
                       list->count(), edit->text());
    if (highlighted)
        setHighlight(edit, *highlighted);
}

void TFKSM_CustomName::cbb_Image_IDChange()
{
    idChange(NameType_Image);
}

void TFKSM_CustomName::cbb_Source_IDChange()
{
    idChange(NameType_Source);
}

void TFKSM_CustomName::cbb_UserMode_IDChange()
{
    idChange(NameType_UserMode);
}

void TFKSM_CustomName::edt_Image_NameChange()
{
    nameChange(NameType_Image);
}

void TFKSM_CustomName::edt_Source_NameChange()
{
    nameChange(NameType_Source);
}

void TFKSM_CustomName::edt_UserMode_NameChange()
{
    nameChange(NameType_UserMode);
}

// tabBarClicked gives -1 for a click outside any tab, and that is ignored. m_Name_ID changes only
// when the new tab's list has a selection.
void TFKSM_CustomName::rzpgcntrl_CustomNameClick(int page)
{
    if (page < 0 || page > 2)
        return;
    m_Name_Type = nameTypeOfPage(page);
    const int index = listOf(m_Name_Type)->currentIndex();
    if (index >= 0)
        m_Name_ID = Word(index);
}

// In demo mode no request is sent: setup and read copy the custom names between KSM_Para and
// KSM_FilePara in opposite directions, then show them again. Otherwise the request plan is sent
// with this dialog's apply-all flag and handles, and its results arrive through WMCommunicate.
void TFKSM_CustomName::sendNames(bool write)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    if (m_shell.session().DemoMode) {
        if (write)
            CopyCustomNames(device->KSM_Para, device->KSM_FilePara);
        else
            CopyCustomNames(device->KSM_FilePara, device->KSM_Para);
        Show_Names();
        return;
    }
    m_shell.requests().sendPlan(customNameRequest(write), *device, m_ApplyAll, m_Handle, hdl());
}

void TFKSM_CustomName::rzbtbtn_CustomName_SetupClick()
{
    sendNames(true);
}

void TFKSM_CustomName::rzbtbtn_CustomName_ReadClick()
{
    sendNames(false);
}

// m_Enabled keeps the computed state; FormShow passes it back in on the next show. Both buttons
// are always enabled or disabled together.
void TFKSM_CustomName::Init_Enablechange(bool bEnable, bool bSetupEnable)
{
    const NameEnable e = nameEnable(m_shell.session().DemoMode, bEnable, bSetupEnable);
    m_Enabled = e.enabled;
    rzbtbtn_CustomName_Setup->setEnabled(e.buttons);
    rzbtbtn_CustomName_Read->setEnabled(e.buttons);
}

// Wrapped in runGuarded like every handler here; the status and record go to RouteResult together
// with this dialog.
void TFKSM_CustomName::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    runGuarded("WMCommunicate", [&] { RouteResult(status, record, *this); });
}

void TFKSM_CustomName::showStatus(const tag_SendStatus &status)
{
    rzstsbr_Bottom->showStatus(status, m_shell.link());
}

// Names are decoded only when the current send type carries them and a device is current. They are
// stored in the session under the current device index, narrowed to a byte, and then shown.
void TFKSM_CustomName::onCustomNames(const tag_KSMCustName &names)
{
    const TSendType kind = m_shell.link().FSendType;
    if (!nameResultCarriesNames(kind, true, ReadData_CustName) || !CurrentDevice(m_shell.session()))
        return;
    DecodeCustomNames(m_shell.session(), names, Byte(m_shell.session().CurrentDeviceIndex));
    Show_Names();
}

// The second callback hands over the shell state and sets the tab and item to open on; Init_IDList
// reads them when the dialog is shown. followUp is called only when it is non-empty.
void RunCustomNameDialog(MainShell &shell, QPointer<TFKSM_CustomName> &slot, Word nameType,
                         Word nameId, QWidget *owner, const std::function<void()> &followUp)
{
    LaunchModalDialog(
        "TFKSM_CustomName", slot, [&] { return new TFKSM_CustomName(shell, owner); },
        [&](TFKSM_CustomName &dialog) {
            HandOverShellState(dialog, shell, owner);
            dialog.m_Name_Type = nameType;
            dialog.m_Name_ID = nameId;
        },
        [&] {
            if (followUp)
                followUp();
        });
}
