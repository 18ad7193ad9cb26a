// The custom-name dialog and the mode page of the main window against the
// test device, after the window's own connection: names written and read
// back through the dialog the mode page opens, a user mode saved, read and
// cleared, a fixed mode. The results reach the page and the dialog through
// the main window's own forwarding.

#include "ui_device/main_window_on_device.h"
#include "ui_device/pages/dialog_models.h"

#include "ui/pages/custom_name_dialog.h"
#include "ui/common/dialog_status.h"
#include "ui/pages/mode_page.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/widget_access.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Each test opens the connection first through connectTo; the helpers below then work on the mode
// page of the window that connection leaves open.
class NamesModesDeviceTest : public MainWindowOnDevice
{
protected:
    void connectTo(Word type)
    {
        // The catalogue and the device's answer are set before open, which makes the window's own
        // connection against them.
        useCatalogue(dialogmodels::kCatalogue);
        answerAs(type);
        open();
    }

    ModePage &modes() { return *window->modePage(); }

    // The item of the user-mode menu for the mode page's button.
    void userModeItem(int button, const char *item)
    {
        // The drop-down for the button is opened first, and only then is its menu searched for the
        // action by object name; a missing action fails the test and returns before trigger.
        modes().rztb_Mode_User_DropDown(button);
        QAction *action = widgets(modes()).advpmn_Mode_User->findChild<QAction *>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    QStringList listing()
    {
        QStringList lines;
        // The lines are read as the page's user-mode list shows them, top to bottom, so the tests
        // compare what the operator sees.
        for (int i = 0; i < widgets(modes()).lst_Mode_User->count(); ++i)
            lines << widgets(modes()).lst_Mode_User->item(i)->text();
        return lines;
    }
};

TEST_F(NamesModesDeviceTest, NamesAreWrittenAndReadBack)
{
    connectTo(dialogmodels::Family1);
    inModalDialog<TFKSM_CustomName>(
        window->FKSM_CustomName, [&] { userModeItem(3, "mni_Mode_User_Name"); },
        [&](TFKSM_CustomName &dialog) {
            // The user mode is the one the dialog selected on opening; its index is kept to check
            // the same mode in both parameter sets later.
            const Word mode = Word(widgets(dialog).cbb_UserMode_ID->currentIndex());
            QTest::keyClicks(widgets(dialog).edt_UserMode_Name, QStringLiteral("Stage"));
            QTest::keyClicks(widgets(dialog).edt_Image_Name, QStringLiteral("Lobby"));
            widgets(dialog).cbb_Source_ID->setCurrentIndex(1);
            // The change handler is called by hand after the index is set, so the name typed next
            // is taken as the name of source 1.
            dialog.cbb_Source_IDChange();
            QTest::keyClicks(widgets(dialog).edt_Source_Name, QStringLiteral("Camera"));

            // runJob returns once the job started by the click has finished, so the results below
            // are final.
            ASSERT_TRUE(runJob([&] { widgets(dialog).rzbtbtn_CustomName_Setup->click(); }));
            EXPECT_EQ(window->link().FSendResult, seOK);
            EXPECT_EQ(widgets(dialog).rzstsbr_Bottom->messagePane()->text(),
                      QStringLiteral("Set the custom name for video processor successfully!"));
            TKSM_para &state = current().KSM_Para;
            EXPECT_EQ(state.GetUserMode_Paras(mode).CustName_Str, QStringLiteral("Stage"));
            EXPECT_EQ(state.GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Lobby"));
            EXPECT_EQ(state.GetSource_Paras(1).CustName_Str, QStringLiteral("Camera"));
            EXPECT_TRUE(widgets(dialog).rzbtbtn_CustomName_Setup->isEnabled()) << "enabled again after the job";

            // The program forgets the names; the device still has them.
            for (TKSM_para *set : {&current().KSM_Para, &current().KSM_FilePara}) {
                set->GetUserMode_Paras(mode).CustName_Str.clear();
                set->GetWindow_Paras(0).Win_Custom_Name.clear();
                set->GetSource_Paras(1).CustName_Str.clear();
            }
            dialog.Show_Names();
            EXPECT_EQ(widgets(dialog).edt_Source_Name->text(), QString());
            ASSERT_TRUE(runJob([&] { widgets(dialog).rzbtbtn_CustomName_Read->click(); }));
            EXPECT_EQ(widgets(dialog).edt_Source_Name->text(), QStringLiteral("Camera"));
            EXPECT_EQ(widgets(dialog).edt_Image_Name->text(), QStringLiteral("Lobby"));
            EXPECT_EQ(widgets(dialog).edt_UserMode_Name->text(), QStringLiteral("Stage"));
            EXPECT_EQ(current().KSM_FilePara.GetUserMode_Paras(mode).CustName_Str, QStringLiteral("Stage"));
            EXPECT_EQ(state.GetSource_Paras(1).CustName_Str, QStringLiteral("Camera"));
        });
    // The main window shows the names the device holds.
    EXPECT_EQ(current().KSM_FilePara.GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Lobby"));
    // No prompt may appear on either the write or the read.
    EXPECT_TRUE(harness.prompts.asked.empty());
}

TEST_F(NamesModesDeviceTest, AUserModeIsSavedReadAndCleared)
{
    connectTo(dialogmodels::Family0);
    // The operator's brightness goes into the device first.
    ASSERT_TRUE(runJob([&] {
        // The brightness is typed and entered inside a job, so the write to the device has
        // finished before the check on the file set.
        typeAndEnter(control<SpinEdit>("RzSpinEditEx_Effect_Bright"), QStringLiteral("61"));
    }));
    ASSERT_EQ(current().KSM_FilePara.Brightness, 61);
    // Slots lie 4096 bytes apart, so slot 3 starts 3 * 4096 = 0x3000 bytes past the base, at
    // 0x9B000.
    constexpr std::uint32_t slot3 = 0x98000 + 3 * 4096;

    ASSERT_TRUE(runJob([&] { userModeItem(3, "mni_Mode_User_Save"); }));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    // The save is checked by the first byte of the slot in the device's flash.
    EXPECT_EQ(device.readFlash(slot3, 1)[0], 0xAA);

    ASSERT_TRUE(runJob([&] { userModeItem(3, "mni_Mode_User_Read"); }));
    const QStringList read = listing();
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read.front(), QStringLiteral("User mode 3"));
    EXPECT_TRUE(read.contains(QStringLiteral("Brightness: 61"))) << read.join('|').toStdString();

    const QString question = QStringLiteral("Whether to clear parameters in user mode 3?");
    // The answer is registered before the clear, so the confirmation the clear asks is met with
    // Ok; the count below proves it was asked once.
    harness.prompts.answer(question, PromptAnswer::Ok);
    ASSERT_TRUE(runJob([&] { userModeItem(3, "mni_Mode_User_Clear"); }));
    // A cleared slot reads back as 0xFF in its first four bytes.
    EXPECT_EQ(device.readFlash(slot3, 4), TAnsiCharArray(4, 0xFF));
    EXPECT_EQ(harness.prompts.count(question), 1);

    ASSERT_TRUE(runJob([&] { userModeItem(3, "mni_Mode_User_Read"); }));
    // After the clear the read lists only the heading, a blank line and the note that the mode has
    // no parameters.
    EXPECT_EQ(listing(), (QStringList{"User mode 3", "", "No parameters!"}));
}

TEST_F(NamesModesDeviceTest, AFixedModeIsWrittenToTheDevice)
{
    connectTo(dialogmodels::Family1);
    QToolButton *fixed3 = widgets(modes()).rztb_Mode_Fixed[0][2]; // field splicing, fixed mode 3
    ASSERT_TRUE(fixed3->isEnabled());
    ASSERT_TRUE(runJob([&] { fixed3->click(); }));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    const std::vector<TAnsiCharArray> writes = parameterWrites();
    ASSERT_FALSE(writes.empty());
    // The last parameter write carries 11, the value then found in the low byte of Usermode on the
    // file set.
    EXPECT_EQ(writes.back(), (TAnsiCharArray{49, 18, 11, 0}));
    EXPECT_EQ(current().KSM_FilePara.Usermode & 0xFF, 11);
    // The button stays checked after the job, showing the page took the fixed mode as current.
    EXPECT_TRUE(fixed3->isChecked());
}

} // namespace
