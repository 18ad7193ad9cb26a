// The custom-name dialog: the lists it opens on, typing with the highlight,
// the demo buttons, the requests, the name replies and the opener.

#include "ui/pages/custom_name_dialog.h"
#include "ui/support/widget_access.h"

#include "dialog_fixture.h"

#include "model/theme_palette.h"
#include "ui/common/dialog_status.h"
#include "ui/common/control_colors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The exact busy notice text; the busy-link case counts prompts by this string.
const QString Busy = QStringLiteral("Is communication, please try again later!");

class CustomNameTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Sixteen user modes; image 1 and source 2 get names that the tests read back.
        session().CurrentModelRange.Range_User_Count = 16;
        state().GetWindow_Paras(0).Win_Custom_Name = QStringLiteral("Lobby");
        state().GetSource_Paras(1).CustName_Str = QStringLiteral("Camera");
        // edited starts equal to the device set, so no name is highlighted until the user types
        // something different.
        edited() = state();
    }

    // The dialog opened on a name type and item, as an opener does.
    void open(Word type, Word id)
    {
        // These members are set directly, as an opener sets them, before show() builds the lists.
        dialog.m_Enabled = true;
        dialog.m_ApplyAll = true;
        dialog.m_Handle = opener.hdl();
        dialog.m_Name_Type = type;
        dialog.m_Name_ID = id;
        dialog.show();
    }

    bool highlighted(QLineEdit *edit)
    {
        // Both the info text colour and bold are required; either alone does not count as
        // highlighted.
        return fontColorOf(edit) == ThemeInfoTextColor && edit->font().bold();
    }

    static QStringList items(const QComboBox *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }

    TFKSM_CustomName dialog{shell};
};

TEST_F(CustomNameTest, OpensOnTheItemItWasOpenedFor)
{
    // User mode id 10 opens page 2 on "User mode 11": ids count from 0 and names from 1, and the
    // list has Range_User_Count entries.
    open(NameType_UserMode, 10);
    EXPECT_EQ(widgets(dialog).rzpgcntrl_CustomName->currentIndex(), 2);
    EXPECT_EQ(widgets(dialog).cbb_UserMode_ID->currentText(), QStringLiteral("User mode 11"));
    EXPECT_EQ(widgets(dialog).cbb_UserMode_ID->count(), 16);
    // Two windows on the model and the set: two images.
    EXPECT_EQ(items(widgets(dialog).cbb_Image_ID), (QStringList{"Image 1", "Image 2"}));
    EXPECT_EQ(widgets(dialog).edt_Image_Name->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(widgets(dialog).edt_Image_Name->maxLength(), 128);
}

TEST_F(CustomNameTest, TheModelLimitsTheImagesTheSetHas)
{
    for (TKSM_para *set : {&state(), &edited()}) {
        // Both sets grow to four windows, yet the list stays at the two images the model has.
        set->AddWindow_Para(TKSM_para_Window());
        set->AddWindow_Para(TKSM_para_Window());
    }
    open(NameType_Image, 3);
    EXPECT_EQ(items(widgets(dialog).cbb_Image_ID), (QStringList{"Image 1", "Image 2"}));
    // Image 4 is not offered: nothing is selected, and typing stores nothing.
    EXPECT_EQ(widgets(dialog).cbb_Image_ID->currentIndex(), -1);
    QTest::keyClicks(widgets(dialog).edt_Image_Name, QStringLiteral("Hall"));
    EXPECT_EQ(edited().GetWindow_Paras(3).Win_Custom_Name, QString());
    EXPECT_EQ(edited().GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Lobby"));
}

TEST_F(CustomNameTest, ANameThatDiffersFromTheDevicesIsHighlighted)
{
    open(NameType_Source, 1);
    QLineEdit *edit = widgets(dialog).edt_Source_Name;
    EXPECT_EQ(edit->text(), QStringLiteral("Camera"));
    EXPECT_FALSE(highlighted(edit));
    edit->selectAll();
    // "Camer" differs from the device's "Camera", so it is highlighted and stored in edited;
    // typing the last "a" matches again and the highlight goes, while the device set never
    // changes.
    QTest::keyClicks(edit, QStringLiteral("Camer"));
    EXPECT_TRUE(highlighted(edit));
    EXPECT_EQ(edited().GetSource_Paras(1).CustName_Str, QStringLiteral("Camer"));
    QTest::keyClicks(edit, QStringLiteral("a"));
    EXPECT_FALSE(highlighted(edit));
    EXPECT_EQ(state().GetSource_Paras(1).CustName_Str, QStringLiteral("Camera"));
    edit->selectAll();
    // 140 characters are typed, but the edit's maximum length of 128 caps what is stored.
    QTest::keyClicks(edit, QString(140, QLatin1Char('x')));
    EXPECT_EQ(edited().GetSource_Paras(1).CustName_Str.size(), 128);

    // Another item shows its own name.
    widgets(dialog).cbb_Source_ID->setCurrentIndex(0);
    dialog.cbb_Source_IDChange();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(dialog.m_Name_ID, 0);
}

TEST_F(CustomNameTest, TypingAfterAKeyboardTabSwitchNamesTheShownItem)
{
    open(NameType_UserMode, 4);
    // The image page brought forward by keyboard: no tab was clicked.
    widgets(dialog).rzpgcntrl_CustomName->setCurrentIndex(0);
    widgets(dialog).edt_Image_Name->selectAll();
    QTest::keyClicks(widgets(dialog).edt_Image_Name, QStringLiteral("Hall"));
    EXPECT_EQ(edited().GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Hall"));
    EXPECT_EQ(edited().GetUserMode_Paras(4).CustName_Str, QString());
    EXPECT_EQ(dialog.m_Name_Type, NameType_Image);
}

TEST_F(CustomNameTest, DemoButtonsSaveAndCancelLocally)
{
    // In demo mode the buttons act locally: Cancel copies the device names back, and Save copies
    // the edited names into the device set.
    shell.sessionState.DemoMode = true;
    open(NameType_Image, 0);
    EXPECT_EQ(widgets(dialog).rzbtbtn_CustomName_Setup->text(), QStringLiteral("Save"));
    EXPECT_EQ(widgets(dialog).rzbtbtn_CustomName_Read->text(), QStringLiteral("Cancel"));
    widgets(dialog).edt_Image_Name->selectAll();
    QTest::keyClicks(widgets(dialog).edt_Image_Name, QStringLiteral("Hall"));
    widgets(dialog).rzbtbtn_CustomName_Read->click();
    EXPECT_EQ(widgets(dialog).edt_Image_Name->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(edited().GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Lobby"));
    QTest::keyClicks(widgets(dialog).edt_Image_Name, QStringLiteral("!"));
    widgets(dialog).rzbtbtn_CustomName_Setup->click();
    EXPECT_EQ(state().GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Lobby!"));
    // After Save both sets hold "Lobby!", so nothing differs and the highlight is off; no request
    // goes out.
    EXPECT_FALSE(highlighted(widgets(dialog).edt_Image_Name));
    EXPECT_TRUE(requests().empty());
}

TEST_F(CustomNameTest, TheButtonsSendTheEditedSetWithTheMainWindowsHandle)
{
    open(NameType_Image, 1);
    // Setup then Read each queue one request; both carry the opener's handle, apply-to-all, and
    // address 2.
    QTest::keyClicks(widgets(dialog).edt_Image_Name, QStringLiteral("Stage"));
    widgets(dialog).rzbtbtn_CustomName_Setup->click();
    widgets(dialog).rzbtbtn_CustomName_Read->click();
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].sendType, SendType_KSM_WriteCustName);
    EXPECT_EQ(requests()[0].form, RequestForm::ParaSet);
    EXPECT_EQ(requests()[0].szMessagestr, QStringLiteral("Set the custom name for video processor"));
    ASSERT_TRUE(requests()[0].paras);
    EXPECT_EQ(requests()[0].paras->GetWindow_Paras(1).Win_Custom_Name, QStringLiteral("Stage"));
    EXPECT_EQ(requests()[1].sendType, SendType_KSM_ReadCustName);
    EXPECT_EQ(requests()[1].szMessagestr, QStringLiteral("Read the custom name from video processor"));
    for (const RecordedRequest &r : requests()) {
        EXPECT_EQ(r.hdl, opener.hdl());
        EXPECT_TRUE(r.bApplyAll);
        EXPECT_EQ(r.nAddress_No, 2);
    }
    // A busy link: the dialog itself owns the notice.
    shell.fakeWorker.linkBusy = true;
    widgets(dialog).rzbtbtn_CustomName_Setup->click();
    EXPECT_EQ(requests().size(), 2u);
    ASSERT_EQ(prompts.prompts.count(Busy), 1);
    EXPECT_EQ(prompts.prompts.asked.back().owner, dialog.hdl());
}

TEST_F(CustomNameTest, ANameReplyFillsBothSetsAndDropsMissingNames)
{
    open(NameType_Source, 1);
    tag_KSMCustName reply;
    reply.KSM_Type = device().KSM_Type;
    reply.Address_No = device().Address_No;
    reply.CustName_Valid = true;
    tag_KSMNameFile image;
    // One reply record, file type 2 at index 0, names image 1 "Hall"; source 2's name is absent
    // from the reply and is cleared in both sets and in its edit.
    image.File_Type = 2;
    image.File_IndexNum = 0;
    image.File_Name = QStringLiteral("Hall");
    reply.CustName_Data.push_back(image);
    // The reply counts only while the current job is a custom-name read; a text message comes
    // first, as in a real job.
    shell.linkSettings.FSendType = SendType_KSM_ReadCustName;
    dialog.WMCommunicate(ResultMessage::text("Reading").status, {});
    const ResultMessage item = ResultMessage::item(reply);
    dialog.WMCommunicate(item.status, item.record);
    EXPECT_EQ(state().GetSource_Paras(1).CustName_Str, QString());
    EXPECT_EQ(edited().GetSource_Paras(1).CustName_Str, QString());
    EXPECT_EQ(edited().GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Hall"));
    EXPECT_EQ(widgets(dialog).edt_Source_Name->text(), QString());
    EXPECT_EQ(widgets(dialog).edt_Image_Name->text(), QStringLiteral("Hall"));
    // The same record of another job kind is not the dialog's.
    shell.linkSettings.FSendType = SendType_KSM_ReadParas;
    reply.CustName_Data.clear();
    dialog.WMCommunicate(item.status, item.record);
    EXPECT_EQ(state().GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Hall"));
}

TEST_F(CustomNameTest, TheStatusPaneFollowsTheJob)
{
    open(NameType_Image, 0);
    const struct {
        TSendResult result;
        bool busy;
        TColor colour;
        bool progress;
    } cases[] = {
        {seOK, true, ThemeTextColor, true},
        {seKSMSetupErr, true, AlertTextColor, true},
        {seKSMSetupErr, false, AlertTextColor, false}, // the job ended in a failure
        {seOK, false, ThemeTextColor, false},
        {seKSMReadErr, true, AlertTextColor, false},
        {seKSMBusyErr, true, AlertTextColor, false}, // left as it was
        {seKSMBusyErr, false, AlertTextColor, false},
    };
    // Each row sets the job's result and busy flag, then sends a message: an error result turns
    // the pane to the alert colour, and the bar's visibility follows the message's progress flag.
    for (const auto &c : cases) {
        shell.linkSettings.FSendResult = c.result;
        shell.linkSettings.FbBusy = c.busy;
        ResultMessage m = ResultMessage::text(QStringLiteral("Writing"));
        m.status.bShowProgress = c.progress;
        m.status.nPercentValue = 40;
        dialog.WMCommunicate(m.status, {});
        EXPECT_EQ(fontColorOf(widgets(dialog).rzstsbr_Bottom->messagePane()), c.colour) << c.result;
        EXPECT_EQ(widgets(dialog).rzstsbr_Bottom->messagePane()->text(), QStringLiteral("Writing"));
        EXPECT_EQ(!widgets(dialog).rzstsbr_Bottom->progressBar()->isHidden(), c.progress);
    }
    // The last shown percent, 40, stays on the bar.
    EXPECT_EQ(widgets(dialog).rzstsbr_Bottom->progressBar()->value(), 40);
}

TEST_F(CustomNameTest, TheButtonsFollowTheEnableTable)
{
    open(NameType_Image, 0);
    const struct {
        bool demo, enable, setup, enabled, buttons;
    } cases[] = {
        {false, false, true, false, false}, {false, true, true, true, true},
        {false, true, false, true, false},  {true, true, false, true, true},
        {true, false, true, false, false},
    };
    // m_Enabled follows the enable flag, and the buttons are enabled only when enable is set and
    // either setup is allowed or demo mode is on; the lists and edits stay enabled in every row.
    for (const auto &c : cases) {
        shell.sessionState.DemoMode = c.demo;
        dialog.Init_Enablechange(c.enable, c.setup);
        EXPECT_EQ(dialog.m_Enabled, c.enabled);
        EXPECT_EQ(widgets(dialog).rzbtbtn_CustomName_Setup->isEnabled(), c.buttons);
        EXPECT_EQ(widgets(dialog).rzbtbtn_CustomName_Read->isEnabled(), c.buttons);
        EXPECT_TRUE(widgets(dialog).cbb_Source_ID->isEnabled());
        EXPECT_TRUE(widgets(dialog).edt_UserMode_Name->isEnabled());
    }
}

TEST_F(CustomNameTest, TheDialogIsShownWithTheWindowsStateAndFreed)
{
    QPointer<TFKSM_CustomName> slot;
    // The opener's enabled state is what the shown dialog must take over.
    shell.shellState.m_Enabled = true;
    TFKSM_CustomName *shown = nullptr;
    // Runs while the dialog is modal: it checks the opening type, item, enable and handle, types
    // into the source name, then rejects.
    whenModal([&] {
        shown = slot;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->m_Name_Type, NameType_Source);
        EXPECT_EQ(widgets(shown).cbb_Source_ID->currentIndex(), 1);
        EXPECT_TRUE(shown->m_Enabled);
        EXPECT_EQ(shown->m_Handle, shell.hdl());
        QTest::keyClicks(widgets(shown).edt_Source_Name, QStringLiteral("X"));
        EXPECT_EQ(edited().GetSource_Paras(1).CustName_Str, QStringLiteral("CameraX"));
        shown->reject();
    });
    RunCustomNameDialog(shell, slot, NameType_Source, 1, nullptr);
    EXPECT_TRUE(shown);
    // After the modal run the dialog is freed, so the guarded slot is empty again.
    EXPECT_FALSE(slot);
    // Putting the device's names back is the opener's.
    EXPECT_EQ(edited().GetSource_Paras(1).CustName_Str, QStringLiteral("CameraX"));
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(CustomNameTest, SnapshotsInBothLanguages)
{
    for (const CheckedLanguage &language : CheckedLanguages) {
        useLanguage(language.index);
        TFKSM_CustomName shown(shell);
        shown.m_Enabled = true;
        shown.m_Name_Type = NameType_Source;
        shown.m_Name_ID = 1;
        shown.show();
        // Events are processed so the layout settles before the controls are checked and captured.
        QApplication::processEvents();
        widgets(shown).edt_Source_Name->setText(QStringLiteral("Camera 2"));
        const QString suffix = QString::fromLatin1(language.code);
        // Each of the three pages is checked and captured per language, under a name carrying the
        // language code and page index.
        for (int page = 0; page < 3; ++page) {
            widgets(shown).rzpgcntrl_CustomName->setCurrentIndex(page);
            QApplication::processEvents();
            expectShownControlsWhole(&shown, suffix);
            snapshot(&shown, QStringLiteral("custom_name_%1_%2").arg(suffix).arg(page));
        }
    }
}

} // namespace
