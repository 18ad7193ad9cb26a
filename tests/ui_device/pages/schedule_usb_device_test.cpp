// The schedule dialog and the USB controls of the main window against the
// test device, after the window's own connection: a schedule written and
// read back and the clock set in the dialog the ribbon opens; the device's
// USB file list read by "Check parameters" into the panel that takes the
// canvas's place, a file played from it, and the picture time set in its
// dialog. The results reach the dialogs through the main window's own
// forwarding.

#include "ui_device/main_window_on_device.h"
#include "ui_device/pages/dialog_models.h"

#include "device/list_commands.h"
#include "ui/common/dialog_status.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/usb_dialog.h"
#include "ui/pages/usb_list_panel.h"
#include "ui/common/spin_edit.h"
#include "ui/support/widget_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// One picture file, number 5, as the device keeps its USB list: header
// (marker, version, total length, count), the directory entry, the name in
// UTF-16 and two bytes behind it.
TAnsiCharArray onePictureUsbList()
{
    const QString name = QStringLiteral("photo5.jpg");
    const Byte nameBytes = Byte(2 * name.size());
    const Byte total = Byte(8 + 10 + nameBytes + 2);
    TAnsiCharArray list{0xAA, 0, total, 0, 0, 0, 1, 0};
    const TAnsiCharArray entry{5, 0x10, nameBytes, 0, 18, 0, 0, 0, 0, 0};
    list.insert(list.end(), entry.begin(), entry.end());
    for (QChar c : name) {
        list.push_back(Byte(c.unicode() & 0xFF));
        list.push_back(Byte(c.unicode() >> 8));
    }
    list.push_back(0);
    list.push_back(0);
    return list;
}

class ScheduleUsbDeviceTest : public MainWindowOnDevice
{
protected:
    // A parameter write's number and value (LE16).
    static TAnsiCharArray tail(const TAnsiCharArray &write)
    {
        return write.size() < 3 ? write : TAnsiCharArray(write.end() - 3, write.end());
    }

    static QStringList gridRow(const TFKSM_Schedule &dialog, int row)
    {
        QStringList cells;
        for (int c = 0; c < widgets(dialog).advstrngrd_Schedule_TaskList->columnCount(); ++c)
            cells << widgets(dialog).advstrngrd_Schedule_TaskList->item(row, c)->text();
        return cells;
    }
};

TEST_F(ScheduleUsbDeviceTest, AScheduleIsWrittenAndReadBackAndTheClockSet)
{
    useCatalogue(dialogmodels::kCatalogue);
    answerAs(dialogmodels::Family1);
    open();
    inModalDialog<TFKSM_Schedule>(
        window->FKSM_Schedule, [&] { control<QToolButton>("rztb_Schedule_Task")->click(); },
        [&](TFKSM_Schedule &dialog) {
            // Working days at the time shown, switching the output on.
            widgets(dialog).rztb_Task_Add->click();
            widgets(dialog).cbb_Task_Cycle->setCurrentIndex(2);
            dialog.cbb_Task_CycleChange();
            for (int day = 0; day < 5; ++day)
                widgets(dialog).chk_Task_Week[std::size_t(day)]->setChecked(true);
            widgets(dialog).rzdtmpckr_Task_Single_Time->setTime(QTime(6, 45, 0));
            widgets(dialog).cbb_Task_Mode->setCurrentIndex(1);
            dialog.cbb_Task_ModeChange();
            widgets(dialog).cbb_Task_Mode_Output->setCurrentIndex(1);
            widgets(dialog).rzbtbtn_Task_OK->click();
            // A second task, deleted again before the write.
            widgets(dialog).rztb_Task_Add->click();
            widgets(dialog).rzbtbtn_Task_OK->click();
            widgets(dialog).advstrngrd_Schedule_TaskList->selectRow(2);
            widgets(dialog).rztb_Task_Delete->click();
            ASSERT_EQ(current().KSM_TaskList.KSM_TaskCount(), 2);
            const QStringList shown = gridRow(dialog, 1);

            ASSERT_TRUE(runJob([&] { widgets(dialog).rzbtbtn_Schedule_Setup->click(); }));
            EXPECT_EQ(window->link().FSendResult, seOK);
            EXPECT_FALSE(testdevice::storedBytes(device, testdevice::ScheduleStore).empty());
            EXPECT_EQ(current().KSM_TaskList.KSM_TaskCount(), 1) << "the written deletion leaves the list";
            EXPECT_EQ(widgets(dialog).rzstsbr_Bottom->messagePane()->text(),
                      QStringLiteral("Set the schedule tasks for video processor successfully!"));

            current().KSM_TaskList.ClearKSM_Tasks();
            dialog.Show_TaskList(current().KSM_TaskList);
            ASSERT_TRUE(runJob([&] { widgets(dialog).rzbtbtn_Schedule_Read->click(); }));
            ASSERT_EQ(current().KSM_TaskList.KSM_TaskCount(), 1);
            const TKSM_OneTask &task = current().KSM_TaskList.GetKSM_Tasks(0);
            EXPECT_EQ(task.Task_RepeatCycle, 2);
            EXPECT_EQ(task.Task_Week, 0x3E);
            EXPECT_EQ(task.Task_Mode, 1);
            EXPECT_EQ(task.Task_ModeByte1, 1);
            EXPECT_EQ(widgets(dialog).advstrngrd_Schedule_TaskList->rowCount(), 2);
            EXPECT_EQ(gridRow(dialog, 1), shown);
            EXPECT_EQ(shown[2], QStringLiteral("Per week: Working days"));

            ASSERT_TRUE(runJob([&] { widgets(dialog).rzbtbtn_Schedule_Timing->click(); }));
            EXPECT_EQ(payloads(0x87).size(), 1u);
            EXPECT_EQ(widgets(dialog).rzstsbr_Bottom->messagePane()->text(),
                      QStringLiteral("Send video processor timing command successfully!"));
            EXPECT_TRUE(widgets(dialog).rzbtbtn_Schedule_Timing->isEnabled());
        });
}

TEST_F(ScheduleUsbDeviceTest, AUsbFileIsPlayedAndThePictureTimeSet)
{
    useCatalogue(dialogmodels::kCatalogue);
    answerAs(dialogmodels::Family3);
    make();
    // Image 1 shows the USB source and a disk is in; the device's file list
    // has changed since it was last read.
    TKSM_para held = modelSet(dialogmodels::Family3);
    held.GetWindow_Paras(0).Win_Source = 9;
    held.GetWindow_Paras(0).Win_Type = 0x0800;
    holdOnDevice(held);
    // The disk's status bit is the device's own: no write of the program
    // carries it.
    device.writeRam(DeviceMemory::RamParameters + 2 * 67, {0x08, 0x80});
    device.writeRam(dialogmodels::UsbListBase, onePictureUsbList());
    device.setReg(11, 0x01);
    connect();

    ASSERT_TRUE(runJob([&] { control<QToolButton>("rzgrp_ParasSetItems0")->click(); }));
    ASSERT_EQ(current().KSM_USBList.USB_PictureFileCount(), 1) << paneText().toStdString();
    TFKSM_USBList *panel = window->usbListForm();
    ASSERT_NE(panel, nullptr) << "the panel takes the canvas's place";
    // Its one background read, soon after it is shown.
    if (widgets(panel).tmr_FirstReadBack->isActive()) {
        ASSERT_TRUE(runJob([&] { widgets(panel).tmr_FirstReadBack->start(1); }));
    }

    QTreeWidget *pictures = widgets(panel).AdvListView_USB_Picture;
    ASSERT_EQ(pictures->topLevelItemCount(), 1);
    pictures->setCurrentItem(pictures->topLevelItem(0));
    ASSERT_TRUE(runJob([&] { panel->AdvListView_USB_PictureDblClick(); }));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    ASSERT_TRUE(waitForReadBack());
    // The read-back that confirms the play ends the job's texts, with the
    // word the job put before the file's name.
    EXPECT_EQ(paneText(), QStringLiteral("Play photo5.jpg successfully!"));
    std::vector<TAnsiCharArray> writes = parameterWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(tail(writes.back()), (TAnsiCharArray{67, 0xAA, 0x90}));
    // The job's read-back is what the device holds (the test device keeps
    // the word as given; a processor would report its playing state).
    EXPECT_EQ(current().KSM_Para.USB_Disk, 0x90AA);
    EXPECT_EQ(current().KSM_FilePara.USB_Disk, current().KSM_Para.USB_Disk);

    inModalDialog<TFKSM_USB>(
        window->FKSM_USB, [&] { control<QToolButton>("rztb_USB_PicTime")->click(); },
        [&](TFKSM_USB &dialog) {
            ASSERT_TRUE(runJob([&] { widgets(dialog).advtrckbr_USB_PicTime->setValue(30); }));
            writes = parameterWrites();
            EXPECT_EQ(tail(writes.back()), (TAnsiCharArray{69, 30, 0}));
            EXPECT_EQ(current().KSM_FilePara.USB_PicTime, 30);
            EXPECT_EQ(widgets(dialog).RzSpinEditEx_USB_PicTime->Value(), 30);
            EXPECT_EQ(widgets(dialog).rzstsbr_Bottom->messagePane()->text(),
                      QStringLiteral("Modify the picture playback time of the video processor successfully!"));
            EXPECT_TRUE(widgets(dialog).RzSpinEditEx_USB_PicTime->isEnabled());
        });
}

} // namespace
