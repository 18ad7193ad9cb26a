// A firmware update started from the main window's firmware page after the
// window's own connection: the package is made in the test, chosen in the
// page's file dialog, checked, and written into the test device's flash by
// the window's worker thread while the window's thread stays free.

#include "ui_device/main_window_on_device.h"

#include "jobs_device/package_builder.h"

#include <QLineEdit>
#include <QPushButton>

using namespace firmwaretest;

namespace {

constexpr Word Model = 1000;
constexpr std::uint32_t Fpga1Addr = 0x300000;

// A family-1 model with one FPGA, where the device keeps its image.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Updater" KSM_Protocol="1" Package_Data_Len="256" Enable_FPGA1="1"
       Firmware_MCU_FPGA1Addr="3145728"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

class UpgradeOnDeviceTest : public MainWindowOnDevice
{
};

TEST_F(UpgradeOnDeviceTest, APackageChosenOnThePageIsWrittenIntoTheDevice)
{
    useCatalogue(kCatalogue);
    answerAs(Model, 0);
    open();
    const TAnsiCharArray fpga = bytesOf(5000, 2);
    const TAnsiCharArray package = makePackage(1, Model, false, {{PartIndex_FPGA1, 1, fpga}});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("update.KSM"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
    }

    harness.desktop.openAnswers = {file};
    control<QPushButton>("rzbtbtn_Upgrade_Openfile")->click();
    ASSERT_EQ(control<QLineEdit>("edt_Upgrade_ControllerType")->text(), QStringLiteral("Updater"));
    auto *update = control<QPushButton>("rzbtbtn_Upgrade_Update");
    ASSERT_TRUE(update->isEnabled());

    const QString before = paneText();
    const std::uint64_t jobs = finishedJobs();
    update->click();
    // The click has returned before the job's first message could reach the
    // window: the update runs on the worker, the window's thread is free.
    EXPECT_EQ(paneText(), before);
    EXPECT_EQ(finishedJobs(), jobs);
    EXPECT_FALSE(update->isEnabled());

    ASSERT_TRUE(waitForJobs(jobs + 1));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    EXPECT_EQ(device.readFlash(Fpga1Addr, fpga.size()), fpga);
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
    EXPECT_TRUE(harness.prompts.asked.empty());
}

} // namespace
