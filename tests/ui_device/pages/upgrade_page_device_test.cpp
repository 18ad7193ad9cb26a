// A firmware update started from the firmware page: the package is made in
// the test, chosen in the page's file dialog, checked, and written into the
// test device's flash by the program's worker thread while the page's
// thread stays free.

#include "jobs_device/common_job_fixture.h"
#include "jobs_device/package_builder.h"
#include "ui_device/pages/page_device_rig.h"

#include "jobs/job_firmware.h"
#include "ui/pages/upgrade_page.h"
#include "ui/support/table_prompts.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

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

class UpgradeOnDeviceTest : public JobDeviceTest
{
protected:
    void SetUp() override
    {
        JobDeviceTest::SetUp();
        installCatalogue(kCatalogue);
        m_writeWait = FirmwareWriteReplyWait;
        FirmwareWriteReplyWait = 150;
        setDeviceModel(Model, 0);
        LoadModelRange(Model, 0, false);
        CurrentModelRange.KSM_Connected = true;
        closeLink(); // the pages' link takes the port
        rig = std::make_unique<PageDeviceRig>(link, hdl());
        rig->useDevice(Model);
    }

    void TearDown() override
    {
        rig.reset();
        FirmwareWriteReplyWait = m_writeWait;
        JobDeviceTest::TearDown();
    }

    std::unique_ptr<PageDeviceRig> rig;
    ScopedPrompts prompts;

private:
    std::uint32_t m_writeWait = 0;
};

TEST_F(UpgradeOnDeviceTest, APackageChosenOnThePageIsWrittenIntoTheDevice)
{
    const TAnsiCharArray fpga = bytesOf(5000, 2);
    const TAnsiCharArray package = makePackage(1, Model, false, {{PartIndex_FPGA1, 1, fpga}});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("update.KSM"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
    }

    UpgradePage page(rig->shell);
    rig->shell.desktop.openAnswers = {file};
    page.rzbtbtn_Upgrade_Openfile->click();
    ASSERT_EQ(page.edt_Upgrade_ControllerType->text(), QStringLiteral("Updater"));
    ASSERT_TRUE(page.rzbtbtn_Upgrade_Update->isEnabled());

    page.rzbtbtn_Upgrade_Update->click();
    // The click has returned before the job's first message could reach the
    // window: the update runs on the worker, the page's thread is free.
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(page.rzbtbtn_Upgrade_Update->isEnabled());

    ASSERT_TRUE(PageDeviceRig::waitFor([this] { return sink.countKind(ReadData_SendResult) > 0; }));
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_EQ(device.readFlash(Fpga1Addr, fpga.size()), fpga);
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();
    EXPECT_TRUE(prompts.prompts.asked.empty());
}

} // namespace
