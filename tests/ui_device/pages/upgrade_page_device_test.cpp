// A firmware update started from the main window's firmware page after the
// window's own connection: the package is made in the test, chosen in the
// page's file dialog, checked, and written into the test device's flash by
// the window's worker thread while the window's thread stays free.

#include "ui_device/main_window_on_device.h"

#include "jobs_device/package_builder.h"

#include "model/theme_palette.h"
#include "ui/common/control_colors.h"
#include "ui/common/result_rules.h"
#include "ui/support/snapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace firmwaretest;

namespace {

constexpr Word Model = 1000;
constexpr std::uint32_t Fpga1Addr = 0x300000;

// A family-1 model with one FPGA, where the device keeps its image.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Updater" KSM_Protocol="1" Package_Data_Len="256" Enable_FPGA1="1"
       Firmware_MCU_FPGA1Addr="3145728" Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

class UpgradeOnDeviceTest : public MainWindowOnDevice
{
protected:
    // Chooses a package of these parts on the page and runs the update to
    // its end.
    void update(const std::vector<Part> &parts)
    {
        const TAnsiCharArray package = makePackage(1, Model, false, parts);
        const QString file = m_files.filePath(QStringLiteral("update.KSM"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
        f.close();
        harness.desktop.openAnswers = {file};
        control<QPushButton>("rzbtbtn_Upgrade_Openfile")->click();
        auto *button = control<QPushButton>("rzbtbtn_Upgrade_Update");
        ASSERT_TRUE(button->isEnabled());
        ASSERT_TRUE(runJob([&] { button->click(); }));
    }

    QTemporaryDir m_dir;

private:
    QTemporaryDir m_files;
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

// After an MCU update the window searches for the processor again. How the
// update ended stays readable before the search's own result, and a failed
// update is told in a box that waits for the operator.
TEST_F(UpgradeOnDeviceTest, TheUpdatesResultStaysInViewThroughTheSearchAfterIt)
{
    timing.McuRebootWait = 0;
    timing.RebootReplyTimeout = 150;
    useCatalogue(kCatalogue);
    answerAs(Model, 0);
    open();
    const QString failedBox = QStringLiteral("Update Video processor firmware failed!\nWriting data to MCU flash failed!");
    const struct {
        bool writeFails;
        QString updateText;
        TColor colour;
    } cases[] = {
        {true, QStringLiteral("Writing data to MCU flash failed!"), clRed},
        {false, QStringLiteral("Update Video processor firmware successfully!"), ThemeTextColor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.updateText.toStdString());
        harness.prompts.asked.clear();
        if (c.writeFails)
            device.setFault(0x71, testdevice::DeviceFault{testdevice::DeviceFault::BadStatus});
        else
            device.clearFaults();
        update({{PartIndex_MCU, 1, bytesOf(700, 1)}});
        EXPECT_EQ(paneText(), c.updateText);
        ASSERT_FALSE(window->session().CurrentModelRange.KSM_Connected);
        ASSERT_TRUE(window->core().reconnectTimer()->isActive());

        // The reconnection's search, as the timer starts it (without its wait).
        ASSERT_TRUE(runJob([&] { window->core().tmr_ReConnectTimer(); }));
        ASSERT_TRUE(window->session().CurrentModelRange.KSM_Connected) << paneText().toStdString();
        EXPECT_EQ(paneText(), c.updateText + QStringLiteral(" Search video processor successfully!"));
        EXPECT_EQ(fontColorOf(control<QLabel>("rzstspn_CommunicationInfo")), c.colour);
        snapshot(window.get(), c.writeFails ? "TFKSM_Main_failed_update_after_search"
                                            : "TFKSM_Main_update_after_search");
        QCoreApplication::processEvents();
        EXPECT_EQ(harness.prompts.count(failedBox), c.writeFails ? 1 : 0);
        EXPECT_EQ(harness.prompts.asked.size(), c.writeFails ? 1u : 0u);

        // A new language clears the pane: the result held in the former
        // language does not come back with the read-back's messages.
        window->mni_RussianClick();
        ASSERT_TRUE(runJob([&] { window->core().tmr_ReadBackTimer(); }));
        EXPECT_FALSE(paneText().contains(c.updateText)) << paneText().toStdString();
        window->mni_EnglishClick();
    }
}

// An update that fails, with a switch to Russian between the MCU's failure
// and the job's end (the device is slow to answer the release of the MCU's
// mode bit): the status line, the box and the search after the update read
// wholly in Russian and tell the failure in the alert colour. When the FPGA's
// part failed first (the update went on), both parts are named.
TEST_F(UpgradeOnDeviceTest, AFailedUpdateIsToldInTheLanguageInForceAndNamesEveryFailedPart)
{
    timing.McuRebootWait = 0;
    timing.RebootReplyTimeout = 150;
    useCatalogue(kCatalogue);
    answerAs(Model, 0);
    open();

    // The device thread shares these with the test; its handlers may outlive
    // the test's body.
    struct Script {
        std::atomic<bool> mcuRefused{false};
        std::atomic<bool> switched{false};
        std::atomic<int> fpgaBlocks{0};
    };
    const auto script = std::make_shared<Script>();
    // The FPGA's third block on and the MCU's first block are refused.
    const testdevice::TestDevice::Handler flashWrite = device.handler(0x71);
    device.setHandler(0x71, [script, flashWrite](testdevice::TestDevice &d, const testdevice::DeviceRequest &r) {
        const std::uint32_t a = r.payload[0] | (r.payload[1] << 8) | (r.payload[2] << 16) | (r.payload[3] << 24);
        if (a >= Fpga1Addr && ++script->fpgaBlocks >= 3)
            return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
        if (a < Fpga1Addr) {
            script->mcuRefused = true;
            return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
        }
        return flashWrite(d, r);
    });
    // The mode bit's release after the MCU's failure is answered late: once
    // the operator has switched the language.
    const testdevice::TestDevice::Handler registerWrite = device.handler(0xA0);
    device.setHandler(0xA0, [script, registerWrite](testdevice::TestDevice &d, const testdevice::DeviceRequest &r) {
        for (int waited = 0; script->mcuRefused && !script->switched && waited < WaitLimitMs; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return registerWrite(d, r);
    });

    const struct {
        bool fpgaToo;
        const char *name;
    } cases[] = {{false, "MCU alone"}, {true, "FPGA1, then MCU"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script->mcuRefused = false;
        script->switched = false;
        script->fpgaBlocks = 0;
        harness.prompts.asked.clear();
        std::vector<Part> parts{{PartIndex_MCU, 1, bytesOf(700, 1)}};
        if (c.fpgaToo)
            parts.insert(parts.begin(), {PartIndex_FPGA1, 1, bytesOf(5000, 2)});
        const TAnsiCharArray package = makePackage(1, Model, false, parts);
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("update.KSM"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
        f.close();
        harness.desktop.openAnswers = {file};
        control<QPushButton>("rzbtbtn_Upgrade_Openfile")->click();
        window->session().Timing.FrameWaitTimeout = WaitLimitMs;
        const std::uint64_t jobs = finishedJobs();
        control<QPushButton>("rzbtbtn_Upgrade_Update")->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return paneText() == QStringLiteral("Writing data to MCU flash failed!"); }, WaitLimitMs))
            << paneText().toStdString();
        window->mni_RussianClick();
        script->switched = true;
        ASSERT_TRUE(waitForJobs(jobs + 1));
        window->session().Timing.FrameWaitTimeout = timing.FrameWaitTimeout.load();
        QCoreApplication::processEvents();

        // No English word is left, and the failed parts are named.
        const auto expectRussianNaming = [&c](const QString &text) {
            SCOPED_TRACE(text.toStdString());
            for (const char *english : {"failed", "Writing", "Update", "processor", "Search", "successfully"})
                EXPECT_FALSE(text.contains(QLatin1String(english), Qt::CaseInsensitive)) << english;
            EXPECT_EQ(text.contains(QStringLiteral("FPGA1")), c.fpgaToo);
            EXPECT_TRUE(text.contains(QStringLiteral("MCU")));
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))));
        };
        const QString end = paneText();
        expectRussianNaming(end);
        EXPECT_EQ(fontColorOf(control<QLabel>("rzstspn_CommunicationInfo")), clRed);
        ASSERT_EQ(harness.prompts.asked.size(), 1u);
        expectRussianNaming(harness.prompts.asked.front().text);

        // The search after the update keeps the result before its own text,
        // in the same language.
        ASSERT_TRUE(runJob([&] { window->core().tmr_ReConnectTimer(); }));
        EXPECT_TRUE(paneText().startsWith(end + QLatin1Char(' '))) << paneText().toStdString();
        expectRussianNaming(paneText());
        snapshot(window.get(), c.fpgaToo ? "TFKSM_Main_two_failed_parts_ru" : "TFKSM_Main_failed_update_ru");
        window->mni_EnglishClick();
    }
}

} // namespace
