// The schedule dialog and the USB controls against the test device: a
// schedule written and read back, the clock set, a USB file played and the
// picture time set.

#include "dialog_device_fixture.h"

#include "device/list_commands.h"
#include "model/param_decoders.h"
#include "ui/pages/dialog_status.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/usb_dialog.h"
#include "ui/pages/usb_list_panel.h"
#include "ui/shell/spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr std::uint32_t ParamRam = 0x10000000;

class ScheduleUsbDeviceTest : public DialogDeviceTest
{
protected:
    // A parameter write's number and value (LE16).
    static TAnsiCharArray tail(const TAnsiCharArray &write)
    {
        return write.size() < 3 ? write : TAnsiCharArray(write.end() - 3, write.end());
    }

    QStringList gridRow(const TFKSM_Schedule &dialog, int row)
    {
        QStringList cells;
        for (int c = 0; c < dialog.advstrngrd_Schedule_TaskList->columnCount(); ++c)
            cells << dialog.advstrngrd_Schedule_TaskList->item(row, c)->text();
        return cells;
    }
};

TEST_F(ScheduleUsbDeviceTest, AScheduleIsWrittenAndReadBackAndTheClockSet)
{
    useModel(e2emodels::Family1);
    TFKSM_Schedule dialog(*shell);
    enabler.enable = [&](bool e, bool s) { dialog.Init_Enablechange(e, s); };
    mainWindow = [&](const tag_SendStatus &status, const TReadDataMsg *data) {
        const TSendType kind = workerLink.FSendType;
        if (kind == SendType_KSM_Timing || kind == SendType_KSM_WriteSchedule
            || kind == SendType_KSM_ReadSchedule)
            dialog.WMCommunicate(status, data);
    };
    dialog.m_Enabled = true;
    dialog.m_Handle = sink.hdl();
    dialog.show();

    // Working days at the time shown, switching the output on.
    dialog.rztb_Task_Add->click();
    dialog.cbb_Task_Cycle->setCurrentIndex(2);
    dialog.cbb_Task_CycleChange();
    for (int day = 0; day < 5; ++day)
        dialog.chk_Task_Week[std::size_t(day)]->setChecked(true);
    dialog.rzdtmpckr_Task_Single_Time->setTime(QTime(6, 45, 0));
    dialog.cbb_Task_Mode->setCurrentIndex(1);
    dialog.cbb_Task_ModeChange();
    dialog.cbb_Task_Mode_Output->setCurrentIndex(1);
    dialog.rzbtbtn_Task_OK->click();
    // A second task, deleted again before the write.
    dialog.rztb_Task_Add->click();
    dialog.rzbtbtn_Task_OK->click();
    dialog.advstrngrd_Schedule_TaskList->selectRow(2);
    dialog.rztb_Task_Delete->click();
    ASSERT_EQ(current().KSM_TaskList.KSM_TaskCount(), 2);
    const QStringList shown = gridRow(dialog, 1);

    dialog.rzbtbtn_Schedule_Setup->click();
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_FALSE(testdevice::storedBytes(device, testdevice::ScheduleStore).empty());
    EXPECT_EQ(current().KSM_TaskList.KSM_TaskCount(), 1) << "the written deletion leaves the list";
    EXPECT_EQ(dialog.rzstsbr_Bottom->rzstspn_CommunicationInfo->text(),
              QStringLiteral("Set the schedule tasks for video processor successfully!"));

    current().KSM_TaskList.ClearKSM_Tasks();
    dialog.Show_TaskList(current().KSM_TaskList);
    dialog.rzbtbtn_Schedule_Read->click();
    ASSERT_TRUE(finished(2));
    ASSERT_EQ(current().KSM_TaskList.KSM_TaskCount(), 1);
    const TKSM_OneTask &task = current().KSM_TaskList.GetKSM_Tasks(0);
    EXPECT_EQ(task.Task_RepeatCycle, 2);
    EXPECT_EQ(task.Task_Week, 0x3E);
    EXPECT_EQ(task.Task_Mode, 1);
    EXPECT_EQ(task.Task_ModeByte1, 1);
    EXPECT_EQ(dialog.advstrngrd_Schedule_TaskList->rowCount(), 2);
    EXPECT_EQ(gridRow(dialog, 1), shown);
    EXPECT_EQ(shown[2], QStringLiteral("Per week: Working days"));

    dialog.rzbtbtn_Schedule_Timing->click();
    ASSERT_TRUE(finished(3));
    EXPECT_EQ(payloads(0x87).size(), 1u);
    EXPECT_EQ(dialog.rzstsbr_Bottom->rzstspn_CommunicationInfo->text(),
              QStringLiteral("Send video processor timing command successfully!"));
    EXPECT_TRUE(dialog.rzbtbtn_Schedule_Timing->isEnabled());
}

TEST_F(ScheduleUsbDeviceTest, AUsbFileIsPlayedAndThePictureTimeSet)
{
    useModel(e2emodels::Family3);
    for (TKSM_para *set : {&current().KSM_Para, &current().KSM_FilePara}) {
        set->USB_Disk = 0x8008;
        set->GetWindow_Paras(0).Win_Source = 9;
    }
    device.writeRam(ParamRam + 2 * 67, TAnsiCharArray{0x08, 0x80});
    TKSM_USBList &files = current().KSM_USBList;
    files.USBList_Valid = true;
    files.USBList_Error = false;
    files.USBList_FileCount = 1;
    files.AddUSB_PictureFile(TKSM_USBFile(5, QStringLiteral("photo5.jpg")));
    mainWindow = [&](const tag_SendStatus &, const TReadDataMsg *data) {
        if (data && data->data && data->kind == ReadData_Parameters)
            DecodeParameters(*static_cast<const tag_KSMParameters *>(data->data), 0, false);
    };

    TFKSM_USBList panel(*shell);
    panel.m_Enabled = true;
    panel.m_Handle = sink.hdl();
    panel.Refresh_FaceDatas(current().KSM_Para, files);
    panel.Init_Enablechange(true, current().KSM_Para.USB_Disk, true);
    QTreeWidget *pictures = panel.AdvListView_USB_Picture;
    pictures->setCurrentItem(pictures->topLevelItem(0));
    panel.AdvListView_USB_PictureDblClick();
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(sink.finalResult(), seOK);
    std::vector<TAnsiCharArray> writes = parameterWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(tail(writes.back()), (TAnsiCharArray{67, 0xAA, 0x90}));
    EXPECT_EQ(current().KSM_FilePara.USB_Disk, 0xB0AA);

    TFKSM_USB dialog(*shell);
    enabler.enable = [&](bool e, bool s) { dialog.Init_Enablechange(e, s); };
    mainWindow = [&](const tag_SendStatus &status, const TReadDataMsg *data) {
        const TSendType kind = workerLink.FSendType;
        if (kind == SendType_KSM_WriteComPara || kind == SendType_KSM_ReadParas)
            dialog.WMCommunicate(status, data);
        if (data && data->data && data->kind == ReadData_Parameters)
            DecodeParameters(*static_cast<const tag_KSMParameters *>(data->data), 0, false);
    };
    dialog.m_Enabled = true;
    dialog.m_Handle = sink.hdl();
    dialog.show();
    dialog.advtrckbr_USB_PicTime->setValue(30);
    dialog.tmr_USB_PicTimeTimer();
    ASSERT_TRUE(finished(2));
    writes = parameterWrites();
    EXPECT_EQ(tail(writes.back()), (TAnsiCharArray{69, 30, 0}));
    EXPECT_EQ(current().KSM_FilePara.USB_PicTime, 30);
    EXPECT_EQ(dialog.RzSpinEditEx_USB_PicTime->Value(), 30);
    EXPECT_EQ(dialog.rzstsbr_Bottom->rzstspn_CommunicationInfo->text(),
              QStringLiteral("Modify the picture playback time of the video processor successfully!"));
    EXPECT_TRUE(dialog.RzSpinEditEx_USB_PicTime->isEnabled());
}

} // namespace
