// The custom-name dialog and the mode page against the test device: names
// written and read back, a user mode saved, read and cleared, a fixed mode.

#include "dialog_device_fixture.h"

#include "model/param_decoders.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/mode_page.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "ui/pages/dialog_status.h"

namespace {

class NamesModesDeviceTest : public DialogDeviceTest
{
};

TEST_F(NamesModesDeviceTest, NamesAreWrittenAndReadBack)
{
    useModel(e2emodels::Family1);
    TFKSM_CustomName dialog(*shell);
    enabler.enable = [&](bool e, bool s) { dialog.Init_Enablechange(e, s); };
    mainWindow = [&](const tag_SendStatus &status, const TReadDataMsg *data) {
        const TSendType kind = workerLink.FSendType;
        if (kind == SendType_KSM_WriteCustName || kind == SendType_KSM_ReadCustName)
            dialog.WMCommunicate(status, data);
    };
    dialog.m_Enabled = true;
    dialog.m_Handle = sink.hdl();
    dialog.m_Name_Type = NameType_UserMode;
    dialog.m_Name_ID = 3;
    dialog.show();
    QTest::keyClicks(dialog.edt_UserMode_Name, QStringLiteral("Stage"));
    QTest::keyClicks(dialog.edt_Image_Name, QStringLiteral("Lobby"));
    dialog.cbb_Source_ID->setCurrentIndex(1);
    dialog.cbb_Source_IDChange();
    QTest::keyClicks(dialog.edt_Source_Name, QStringLiteral("Camera"));

    dialog.rzbtbtn_CustomName_Setup->click();
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_EQ(dialog.rzstsbr_Bottom->rzstspn_CommunicationInfo->text(),
              QStringLiteral("Set the custom name for video processor successfully!"));
    TKSM_para &state = current().KSM_Para;
    EXPECT_EQ(state.GetUserMode_Paras(3).CustName_Str, QStringLiteral("Stage"));
    EXPECT_EQ(state.GetWindow_Paras(0).Win_Custom_Name, QStringLiteral("Lobby"));
    EXPECT_EQ(state.GetSource_Paras(1).CustName_Str, QStringLiteral("Camera"));
    EXPECT_TRUE(dialog.rzbtbtn_CustomName_Setup->isEnabled()) << "enabled again after the job";

    // The program forgets the names; the device still has them.
    for (TKSM_para *set : {&current().KSM_Para, &current().KSM_FilePara}) {
        set->GetUserMode_Paras(3).CustName_Str.clear();
        set->GetWindow_Paras(0).Win_Custom_Name.clear();
        set->GetSource_Paras(1).CustName_Str.clear();
    }
    dialog.Show_Names();
    EXPECT_EQ(dialog.edt_Source_Name->text(), QString());
    dialog.rzbtbtn_CustomName_Read->click();
    ASSERT_TRUE(finished(2));
    EXPECT_EQ(dialog.edt_Source_Name->text(), QStringLiteral("Camera"));
    EXPECT_EQ(dialog.edt_Image_Name->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(current().KSM_FilePara.GetUserMode_Paras(3).CustName_Str, QStringLiteral("Stage"));
    EXPECT_EQ(state.GetSource_Paras(1).CustName_Str, QStringLiteral("Camera"));
}

TEST_F(NamesModesDeviceTest, AUserModeIsSavedReadAndCleared)
{
    useModel(e2emodels::Family0);
    current().KSM_Para.Brightness = 61;
    current().KSM_FilePara.Brightness = 61;
    ModePage page(*shell);
    mainWindow = [&](const tag_SendStatus &, const TReadDataMsg *data) {
        // What the main window does with the user-mode jobs' records.
        if (!data || !data->data)
            return;
        if (data->kind == ReadData_UserParameters)
            page.Show_UserModeInfo(*static_cast<const tag_UserParameters *>(data->data),
                                   {"Custom", "Warm", "Nature", "Cool"});
        if (data->kind == ReadData_Parameters)
            DecodeParameters(*static_cast<const tag_KSMParameters *>(data->data), 0, false);
    };
    const auto choose = [&](const char *item) {
        page.rztb_Mode_User_DropDown(3);
        page.advpmn_Mode_User->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    };
    const auto listing = [&] {
        QStringList lines;
        for (int i = 0; i < page.lst_Mode_User->count(); ++i)
            lines << page.lst_Mode_User->item(i)->text();
        return lines;
    };
    constexpr std::uint32_t slot3 = 0x98000 + 3 * 4096;

    choose("mni_Mode_User_Save");
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_EQ(device.readFlash(slot3, 1)[0], 0xAA);

    choose("mni_Mode_User_Read");
    ASSERT_TRUE(finished(2));
    const QStringList read = listing();
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read.front(), QStringLiteral("User mode 3"));
    EXPECT_TRUE(read.contains(QStringLiteral("Brightness: 61"))) << read.join('|').toStdString();

    prompts.prompts.answer(QStringLiteral("Whether to clear parameters in user mode 3?"), PromptAnswer::Ok);
    choose("mni_Mode_User_Clear");
    ASSERT_TRUE(finished(3));
    EXPECT_EQ(device.readFlash(slot3, 4), TAnsiCharArray(4, 0xFF));
    EXPECT_EQ(prompts.prompts.count(QStringLiteral("Whether to clear parameters in user mode 3?")), 1);

    choose("mni_Mode_User_Read");
    ASSERT_TRUE(finished(4));
    EXPECT_EQ(listing(), (QStringList{"User mode 3", "", "No parameters!"}));
}

TEST_F(NamesModesDeviceTest, AFixedModeIsWrittenToTheDevice)
{
    useModel(e2emodels::Family1);
    ModePage page(*shell);
    page.rztb_Mode_Fixed[0][2]->click(); // field splicing, fixed mode 3
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(sink.finalResult(), seOK);
    const std::vector<TAnsiCharArray> writes = parameterWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), (TAnsiCharArray{49, 18, 11, 0}));
    EXPECT_EQ(current().KSM_FilePara.Usermode & 0xFF, 11);
    EXPECT_TRUE(page.rztb_Mode_Fixed[0][2]->isChecked());
}

} // namespace
