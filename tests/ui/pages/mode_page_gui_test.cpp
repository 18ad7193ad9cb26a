// The mode page: the user-mode menu's requests and edits per family, the
// menu acting on the button it opened from, the fixed-mode buttons, the
// display routines and the listing of a reply.

#include "ui/pages/mode_page.h"
#include "ui/support/widget_access.h"

#include "dialog_fixture.h"

#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/theme_colors.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The prompt text counted to see how many requests the link turned away.
const QString Busy = QStringLiteral("Is communication, please try again later!");

class ModePageTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Fixed modes are enabled so the fixed-mode sheet and its buttons take part in the tests.
        session().CurrentModelRange.Enable_Fixmode = true;
        page.resize(380, 640);
    }

    // Looks an action up by object name in the user-mode drop-down menu.
    QAction *item(const char *name)
    {
        return widgets(page).advpmn_Mode_User->findChild<QAction *>(QString::fromLatin1(name));
    }

    // The operator opens the menu of user-mode button n and picks an item.
    void choose(int button, const char *itemName)
    {
        // Opening the drop-down for a button sets the user mode the triggered item then acts on,
        // as TheMenuActsOnTheButtonItOpensFrom checks.
        page.rztb_Mode_User_DropDown(button);
        item(itemName)->trigger();
    }

    // k counts from 1, so button k of a family is element k - 1, and k = 5 reaches the hidden
    // fifth button.
    bool pressed(int family, int k) { return widgets(page).rztb_Mode_Fixed[family][k - 1]->isChecked(); }

    ModePage page{shell};
};

TEST_F(ModePageTest, MenuRequestsFollowTheFamily)
{
    const struct {
        Word family;
        int button;
        const char *item;
        TSendType kind;
        RequestForm form;
        Byte ordinal;
        Word value, sign;
        QString status;
    } cases[] = {
        {1, 12, "mni_Mode_User_Read", SendType_KSM_ReadModeUser, RequestForm::Param, 19, 0, 0,
         "Query the parameters of the user mode 12"},
        {0, 3, "mni_Mode_User_Read", SendType_KSM_ReadModeUser, RequestForm::Param, 3, 0, 0,
         "Query the parameters of the user mode 3"},
        {0, 5, "mni_Mode_User_Clear", SendType_ZRB_Clearmode, RequestForm::Param, 5, 0, 0,
         "Clear the parameters of the user mode 5"},
        {0, 2, "mni_Mode_User_Setup", SendType_ZRB_Setupmode, RequestForm::Param, 2, 0, 0,
         "Set the mode of the video processor to user mode 2"},
        {3, 9, "mni_Mode_User_Setup", SendType_ZRA_Modepara, RequestForm::ModeValue, 0, 16, 0,
         "Set the mode of the video processor to user mode 9"},
        {2, 1, "mni_Mode_User_Save", SendType_ZRA_Modepara, RequestForm::ModeValue, 0, 0, 1,
         "Save the parameters of video processor to the user mode 1"},
        {1, 16, "mni_Mode_User_Clear", SendType_ZRA_Modepara, RequestForm::ModeValue, 0, 23, 2,
         "Clear the parameters of the user mode 16"},
    };
    // Buttons 1–8 map to modes 0–7 and buttons 9–16 to modes 16–23, so button 12 is mode 19 and
    // button 9 is mode 16. Family 0 sends the mode plus one as its ordinal (button 3 → 3).
    // Families 1 to 3 read by the mode itself, and send setup, save and clear as a mode-parameter
    // value with sign 0, 1 or 2.
    for (const auto &c : cases) {
        useFamily(c.family, 2);
        requests().clear();
        choose(c.button, c.item);
        ASSERT_EQ(requests().size(), 1u) << c.button;
        const RecordedRequest &r = requests().front();
        EXPECT_EQ(r.sendType, c.kind) << c.button;
        EXPECT_EQ(r.form, c.form) << c.button;
        EXPECT_EQ(r.nksm_addr, c.ordinal) << c.button;
        EXPECT_EQ(r.nksm_data, c.value) << c.button;
        EXPECT_EQ(r.nSpecialSign, c.sign) << c.button;
        EXPECT_EQ(r.szMessagestr, c.status);
        // Every request also carries the shell's handle and the address given as useFamily's
        // second argument.
        EXPECT_EQ(r.hdl, shell.hdl());
        EXPECT_EQ(r.nksmtype, 0x1234);
        EXPECT_EQ(r.nAddress_No, 2);
    }
}

TEST_F(ModePageTest, FamilyZeroSaveSendsACopyOfTheDeviceState)
{
    useFamily(0, 2);
    // The device state and the edited set differ here, so a sent brightness of 77 shows the copy
    // comes from the device state.
    state().Brightness = 77;
    edited().Brightness = 12;
    choose(2, "mni_Mode_User_Save");
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].sendType, SendType_ZRB_SaveMode);
    EXPECT_EQ(requests()[0].form, RequestForm::ParaSetSign);
    EXPECT_EQ(requests()[0].nSpecialSign, 2);
    ASSERT_TRUE(requests()[0].paras);
    EXPECT_EQ(requests()[0].paras->Brightness, 77);
    EXPECT_EQ(edited().Usermode, state().Usermode) << "family 0 edits nothing";
}

TEST_F(ModePageTest, GrantedRequestsEditTheEditedSetOnly)
{
    useFamily(1, 2);
    // Usermode's high byte holds the stored bits of slots 0–7 and its low byte the current mode;
    // 0x0803 is slot 3's bit with mode 3, shown as user mode 4.
    edited().Usermode = state().Usermode = 0x0803; // slot 4 stored, in user mode 4
    edited().Usermode1 = state().Usermode1 = 0x0001;
    choose(4, "mni_Mode_User_Clear");
    // Clearing the current mode drops its bit and sets the low byte to 8, while the device state
    // keeps 0x0803.
    EXPECT_EQ(edited().Usermode, 0x0008);
    EXPECT_EQ(state().Usermode, 0x0803);
    choose(9, "mni_Mode_User_Save");
    // Button 9 is mode 16, slot 8, whose bit is bit 0 of Usermode1 and was already set; the low
    // byte becomes 16.
    EXPECT_EQ(edited().Usermode1, 0x0001);
    EXPECT_EQ(edited().Usermode & 0xFF, 16);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ModePageTest, ABusyOrRefusingLinkLeavesTheSetsAsTheyWere)
{
    useFamily(2, 2);
    edited().Usermode = 0x0103;
    widgets(page).lst_Mode_User->addItem(QStringLiteral("old"));
    // A busy link turns the clear away, and the edit is only made for a granted request.
    shell.fakeWorker.linkBusy = true;
    choose(1, "mni_Mode_User_Clear");
    EXPECT_EQ(edited().Usermode, 0x0103);
    // The families 1 to 3 empty the listing before asking for the link.
    EXPECT_EQ(widgets(page).lst_Mode_User->count(), 0);

    shell.fakeWorker.linkBusy = false;
    shell.fakeWorker.refuseStaging = true;
    for (const char *name : {"mni_Mode_User_Clear", "mni_Mode_User_Save", "mni_Mode_User_Setup"})
        choose(5, name);
    widgets(page).rztb_Mode_Fixed[0][1]->click();
    EXPECT_EQ(edited().Usermode, 0x0103);
    EXPECT_TRUE(requests().empty());
    // One busy prompt for each refusal: the busy clear above, the three refused menu items and the
    // fixed-mode click.
    EXPECT_EQ(prompts.prompts.count(Busy), 5);
    // The fixed-mode button pressed by the click is released again.
    EXPECT_FALSE(pressed(0, 2));
}

TEST_F(ModePageTest, TheMenuActsOnTheButtonItOpensFrom)
{
    page.show();
    QToolButton *button = widgets(page).rztb_Mode_User[11];
    button->show();
    // The menu runs modally, so the item is triggered from inside it and the menu is closed to let
    // the click return.
    whenModal([this] {
        QMenu *menu = widgets(page).advpmn_Mode_User;
        item("mni_Mode_User_Read")->trigger();
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Button 12 (index 11) is mode 19, and the read goes out with ordinal 19.
    EXPECT_EQ(page.m_Usermodenum, 19);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].nksm_addr, 19);
    EXPECT_FALSE(button->isChecked()) << "opening the menu presses nothing";
}

TEST_F(ModePageTest, DemoEditsBothSetsAndSendsNothing)
{
    shell.sessionState.DemoMode = true;
    useFamily(0, 2);
    // In demo mode family 0 setup leaves both sets alone, while save and clear for button 4, mode
    // 3, move Usermode between 0x0008 and 0x0803 in both sets.
    edited().Usermode = state().Usermode = 0x0008;
    choose(2, "mni_Mode_User_Setup");
    EXPECT_EQ(edited().Usermode, 0x0008) << "family 0 setup changes no field";
    choose(4, "mni_Mode_User_Save");
    EXPECT_EQ(edited().Usermode, 0x0803);
    EXPECT_EQ(state().Usermode, 0x0803);
    choose(4, "mni_Mode_User_Clear");
    EXPECT_EQ(edited().Usermode, 0x0008);
    EXPECT_EQ(state().Usermode, 0x0008);
    // A fixed mode in demo mode: pressed, coloured and stored on any family.
    widgets(page).rztb_Mode_Fixed[2][2]->click();
    // Fixed mode 3 is mode number 11, written into the low byte of the device state.
    EXPECT_EQ(state().Usermode & 0xFF, 11);
    EXPECT_TRUE(pressed(2, 3));
    EXPECT_EQ(fontColorOf(widgets(page).rztb_Mode_Fixed[2][2]), ThemeAccentColor);
    EXPECT_TRUE(requests().empty());
    // One refresh for each of the four actions: setup, save, clear and the fixed-mode click.
    EXPECT_EQ(shell.count("Refresh_AfterChange"), 4);
}

TEST_F(ModePageTest, FixedModesSendTheFamilysParameter)
{
    const struct {
        Word family;
        std::optional<Byte> number;
    } cases[] = {{1, 18}, {2, 18}, {3, 54}, {0, std::nullopt}};
    for (const auto &c : cases) {
        useFamily(c.family, 2);
        requests().clear();
        edited().Usermode = 0x0100;
        // Device mode 1 selects the field-splicing sheet, whose second button is fixed mode 2,
        // mode number 10.
        page.Show_FixedMode(1, edited().Usermode);
        widgets(page).rztb_Mode_Fixed[0][1]->click(); // field splicing, fixed mode 2
        if (!c.number) {
            EXPECT_TRUE(requests().empty());
            EXPECT_EQ(edited().Usermode, 0x0100);
            EXPECT_FALSE(pressed(0, 2));
            continue;
        }
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(requests()[0].form, RequestForm::ParamValueSign);
        EXPECT_EQ(requests()[0].nksm_addr, *c.number);
        EXPECT_EQ(requests()[0].nksm_data, 10);
        EXPECT_EQ(requests()[0].nSpecialSign, 0);
        EXPECT_EQ(requests()[0].szMessagestr,
                  QStringLiteral("Set the mode of the video processor to Fixed mode 2"));
        // Only the low byte takes 10; the high byte 0x01 is kept.
        EXPECT_EQ(edited().Usermode, 0x010A);
        EXPECT_TRUE(pressed(0, 2));
    }
}

TEST_F(ModePageTest, ShowFixedModePressesOneButtonOfTheSpliceFamily)
{
    const struct {
        Word deviceMode, usermode;
        int family, pressedButton;
    } cases[] = {
        {4, 0x000A, 0, 2}, {1, 0x000C, 0, 4}, {3, 0x0009, 2, 1}, {2, 0x000B, 1, 3},
        {7, 0x0009, 1, 1}, {1, 0x0008, 0, 0}, {3, 0x0103, 2, 0},
    };
    // Device modes 1 and 4 select sheet 0, 2 and 7 select sheet 1, and 3 selects sheet 2; low
    // bytes 9 to 12 press buttons 1 to 4, and any other low byte presses none of them.
    for (const auto &c : cases) {
        page.Show_FixedMode(c.deviceMode, c.usermode);
        EXPECT_EQ(widgets(page).rzpgcntrl_Mode_Fixed->currentIndex(), c.family) << c.deviceMode;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(pressed(c.family, k), k == c.pressedButton) << c.deviceMode << ' ' << k;
            EXPECT_EQ(fontColorOf(widgets(page).rztb_Mode_Fixed[c.family][k - 1]),
                      k == c.pressedButton ? ThemeAccentColor : ThemeTextColor);
        }
        // The hidden fifth takes the pressed place when no fixed mode runs.
        EXPECT_EQ(pressed(c.family, 5), c.pressedButton == 0);
    }
}

TEST_F(ModePageTest, TheCurrentUserModeShowsPressedOnFamiliesOneToThree)
{
    TKSM_para set = setWith(2);
    set.Usermode = 0x0011; // user mode 10
    page.showModeParas(set);
    // Mode 17 is slot 9, so button index 9, the tenth, is pressed and accented.
    EXPECT_TRUE(widgets(page).rztb_Mode_User[9]->isChecked());
    EXPECT_EQ(fontColorOf(widgets(page).rztb_Mode_User[9]), ThemeAccentColor);
    EXPECT_EQ(widgets(page).edt_Mode_Current->text(), QStringLiteral("User mode 10"));

    set.Usermode = 0x040E; // a number no mode has
    page.showModeParas(set);
    EXPECT_EQ(widgets(page).edt_Mode_Current->text(), QStringLiteral("Current mode"));
    // showModeParas rewrites the set it is given: the unknown low byte 0x0E becomes 8 and the high
    // byte is kept.
    EXPECT_EQ(set.Usermode, 0x0408);
    for (QToolButton *b : widgets(page).rztb_Mode_User) {
        EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(fontColorOf(b), ThemeTextColor);
    }

    useFamily(0, 2);
    set.Usermode = 0x0002;
    page.showModeParas(set);
    EXPECT_FALSE(widgets(page).rztb_Mode_User[2]->isChecked()) << "family 0 presses no user mode";
}

TEST_F(ModePageTest, ARepliedUserModeIsListedAfterAReadEmptiedTheList)
{
    useFamily(1, 2);
    widgets(page).lst_Mode_User->addItem(QStringLiteral("earlier"));
    // On families 1 to 3 a read empties the listing first.
    choose(12, "mni_Mode_User_Read");
    EXPECT_EQ(widgets(page).lst_Mode_User->count(), 0);
    edited().GetUserMode_Paras(11).CustName_Str = QStringLiteral("Stage");
    tag_UserParameters reply;
    reply.Mode_Num = 11;
    reply.Mode_Status = false;
    page.Show_UserModeInfo(reply, {"Custom", "Warm", "Nature", "Cool"});
    // Each reply appends its lines without clearing, and the empty colour list changes nothing
    // because a slot with no parameters has no temperature line.
    page.Show_UserModeInfo(reply, {});
    QStringList lines;
    for (int i = 0; i < widgets(page).lst_Mode_User->count(); ++i)
        lines << widgets(page).lst_Mode_User->item(i)->text();
    const QStringList one = {"User mode 12: ", "Stage", "", "No parameters!"};
    EXPECT_EQ(lines, one + one);
}

TEST_F(ModePageTest, TheNameItemOpensTheNamesOfTheSlot)
{
    // A name typed but not written, and a dialog that fails: the device's
    // names come back all the same.
    state().GetUserMode_Paras(10).CustName_Str = QStringLiteral("Show");
    // The dialog types into the edited set and then throws, and the page is expected to put the
    // device state's names back even so.
    shell.customNameDialog = [this] {
        edited().GetUserMode_Paras(10).CustName_Str = QStringLiteral("typed");
        throw std::runtime_error("dialog failed");
    };
    choose(11, "mni_Mode_User_Name");
    EXPECT_EQ(edited().GetUserMode_Paras(10).CustName_Str, QStringLiteral("Show"));
    shell.customNameDialog = nullptr;
    choose(3, "mni_Mode_User_Name");
    // Button 11 opens slot 10 and button 3 opens slot 2, and each dialog is followed by
    // Show_CustomNames whether it threw or not.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"ShowCustomNameDialog 1 10", "Show_CustomNames 1",
                                                     "ShowCustomNameDialog 1 2", "Show_CustomNames 1"}));
}

TEST_F(ModePageTest, SnapshotsInBothLanguages)
{
    for (const CheckedLanguage &language : CheckedLanguages) {
        useLanguage(language.index);
        ModePage shown(shell);
        shown.resize(380, 640);
        // As in the main window, whose palette follows the theme.
        shown.setPalette(themedPalette(shown.palette()));
        TKSM_para set = setWith(2);
        // Slot 1's bit is stored and mode 3, user mode 4, is current; the reply lists slot 3, user
        // mode 4, as stored.
        set.Usermode = 0x0203;
        shown.showModeParas(set);
        tag_UserParameters reply;
        reply.Mode_Num = 3;
        reply.Mode_Status = true;
        shown.Show_UserModeInfo(reply, {"Custom", "Warm", "Nature", "Cool"});
        shown.show();
        QApplication::processEvents();
        shown.fitUserModePanel(nullptr);
        const QString suffix = QString::fromLatin1(language.code);
        // Each sheet is checked for whole controls before its snapshot, once for each checked
        // language.
        expectShownControlsWhole(&shown, suffix);
        snapshot(&shown, QStringLiteral("mode_page_user_") + suffix);
        // Index 1 is the fixed-mode sheet, snapped under a name that carries the language code.
        widgets(shown).rzpgcntrl_Mode->setCurrentIndex(1);
        QApplication::processEvents();
        expectShownControlsWhole(&shown, suffix);
        snapshot(&shown, QStringLiteral("mode_page_fixed_") + suffix);
    }
}

} // namespace
