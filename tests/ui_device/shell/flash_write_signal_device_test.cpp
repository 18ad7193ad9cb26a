// A signal that asks the program to end, coming while a job writes the
// device's flash, on the real window, worker and jobs: each kind of job that
// writes the flash is started as the operator starts it, and the test device
// raises SIGTERM while it handles one of the job's blocks in the middle of the
// write. Cut there, the device would keep half a program, half a logo or no
// names at all; so the window closes only once the write is whole with its
// mark, and an update begins no further part.

#include "ui_device/main_window_on_device.h"

#include "jobs_device/package_builder.h"

#include "jobs/logo_image.h"
#include "link/flash_write.h"
#include "link/link_shared.h"
#include "link/list_layouts.h"
#include "ui/common/frame_rules.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/mode_page.h"
#include "ui/shell/termination_signals.h"
#include "ui/support/operator_input.h"
#include "ui/support/signal_default.h"
#include "ui/support/widget_access.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr Word UpdaterModel = 1000;
constexpr Word NamesModel = 1001;
constexpr Word LogoModel = 1002;

// Flash addresses of the models below (decimal in the catalogue).
constexpr std::uint32_t McuSignal = 0x10000;  // the MCU's part: its mark, then its image
constexpr std::uint32_t McuSpan = 64 * 0x1000; // the sectors an MCU part erases
constexpr std::uint32_t Dsp1Addr = 0x400000;
constexpr std::uint32_t NameTable = 0x1F0000; // the table's 0xAA mark, its contents after it
constexpr std::uint32_t LogoSignal = LogoDefaults::FirmwareSignal;
constexpr std::uint32_t LogoData = LogoDefaults::FirmwareAddr;

// Each model writes its flash in small enough blocks that a write takes
// many: an update with a DSP and an MCU part, custom names in blocks of 32
// bytes, an RGB565 logo in five sectors.
const char *const kFlashModels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Updater" KSM_Protocol="1" Package_Data_Len="256" Firmware_MCU_DSP1Addr="4194304"
       Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"/>
  <KSM KSM_Type="1001" KSM_Name="Namer" KSM_Protocol="1" Range_WinCount="2" Range_User_Count="16"
       Enable_CustName="1" FunCode_CustName="0" Firmware_MCU_CustNameSignal="2031616"
       Firmware_MCU_CustNameAddr="2031617" Package_Data_Len="32"/>
  <KSM KSM_Type="1002" KSM_Name="Logo" KSM_Protocol="1" Enable_LOGO="1" LOGO_GrayType="0" LOGO_Image_W="128"
       LOGO_Image_H="64" LOGO_Firmware_Sector="5" Package_Data_Len="512"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// What the device thread shares with the test; its handler may outlive a
// row's body.
struct SignalScript {
    int at = 0;                    // the job's flash write (0x71) that the signal comes in
    TLinkShared *shared = nullptr; // the window's worker's
    std::atomic<int> writes{0};
    std::atomic<bool> raised{false};
    std::atomic<bool> released{false};
    std::atomic<const char *> partAtSignal{nullptr};
};

class FlashWriteSignalTest : public MainWindowOnDevice
{
protected:
    void SetUp() override
    {
        MainWindowOnDevice::SetUp();
        // A block's reply is held while the window takes the signal; the
        // worker waits for it as long as the test holds it. (The custom
        // names wait a fixed 400 ms, far more than taking a signal needs.)
        timing.FirmwareWriteReplyWait = WaitLimitMs;
        timing.LogoWriteReplyWait = WaitLimitMs;
        timing.McuRebootWait = 0; // an MCU part wrongly begun ends without its long count-down
        useCatalogue(kFlashModels);
    }

public:
    // A firmware update chosen on the firmware page: its DSP part, then its
    // MCU part.
    void startUpdate()
    {
        const TAnsiCharArray dsp = firmwaretest::bytesOf(16 * 1024, 3); // 64 blocks of 256
        const TAnsiCharArray package = firmwaretest::makePackage(
            1, UpdaterModel, false,
            {{PartIndex_DSP, 1, dsp}, {PartIndex_MCU, 1, firmwaretest::bytesOf(700, 1)}});
        const QString file = m_files.filePath(QStringLiteral("update.KSM"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(package.data()), qint64(package.size()));
        f.close();
        window->rzgrp_FuncSetItems9Click();
        harness.desktop.openAnswers = {file};
        control<QPushButton>("rzbtbtn_Upgrade_Openfile")->click();
        auto *update = control<QPushButton>("rzbtbtn_Upgrade_Update");
        ASSERT_TRUE(update->isEnabled());
        m_expected = {{Dsp1Addr, dsp}};
        update->click();
    }

    // A custom picture sent as the boot logo from the "Other settings" page.
    void startLogo()
    {
        QImage picture(128, 64, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        const QString file = m_files.filePath(QStringLiteral("logo.png"));
        ASSERT_TRUE(picture.save(file, "PNG"));
        window->rzgrp_FuncSetItems7Click();
        choose(control<QComboBox>("cbb_Other_LOGOType"), 1); // Custom
        harness.desktop.openAnswers = {file};
        control<QPushButton>("rzbtbtn_Other_LOGO_Open")->click();
        ASSERT_EQ(control<QLineEdit>("edt_Other_LOGO_File")->text(), file);
        TAnsiCharArray data = BuildLogoHeader(128, 64, 128 * 64 * 2, LogoGray_RGB565); // 33 blocks of 512
        for (int pixel = 0; pixel < 128 * 64; ++pixel)
            data.insert(data.end(), {0xF8, 0x00}); // red
        m_expected = {{LogoSignal, TAnsiCharArray(LogoMarkLen, 0xAA)}, {LogoData, data}};
        control<QPushButton>("rzbtbtn_Other_LOGO_Send")->click();
    }

    // Names typed into the custom-name dialog that the mode page opens, and
    // "Setup custom name". The dialog stays open: the signal's close closes
    // it, and its run returns then.
    void startNames()
    {
        window->rzgrp_FuncSetItems4Click();
        bool clicked = false;
        QTimer::singleShot(0, window.get(), [&] {
            TFKSM_CustomName *dialog = window->FKSM_CustomName.data();
            if (!dialog)
                return;
            typeNamesAndSend(*dialog, clicked);
            if (!clicked)
                dialog->reject();
        });
        window->modePage()->rztb_Mode_User_DropDown(3);
        QAction *item = widgets(*window->modePage()).advpmn_Mode_User->findChild<QAction *>(
            QStringLiteral("mni_Mode_User_Name"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_TRUE(clicked) << "the dialog came up and its write was started";
    }

protected:
    void typeNamesAndSend(TFKSM_CustomName &dialog, bool &clicked)
    {
        auto parts = widgets(dialog);
        QTest::keyClicks(parts.edt_UserMode_Name, QStringLiteral("Stage ").repeated(10));
        QTest::keyClicks(parts.edt_Image_Name, QStringLiteral("Lobby ").repeated(10));
        parts.cbb_Source_ID->setCurrentIndex(1);
        dialog.cbb_Source_IDChange();
        QTest::keyClicks(parts.edt_Source_Name, QStringLiteral("Camera").repeated(10));
        // The names typed go into the edited set, which the write sends.
        tag_KSMCustName record;
        const std::optional<TAnsiCharArray> block = BuildCustomNameBlock(current().KSM_FilePara, record);
        ASSERT_TRUE(block);
        ASSERT_EQ(record.CustName_Count, 3); // 385 bytes: 13 blocks of 32
        TAnsiCharArray table{0xAA};
        table.insert(table.end(), block->begin(), block->end());
        m_expected = {{NameTable, table}};
        parts.rzbtbtn_CustomName_Setup->click();
        clicked = true;
    }

    // The flash holds bytes from address on.
    ::testing::AssertionResult flashHolds(std::uint32_t address, const TAnsiCharArray &bytes) const
    {
        const TAnsiCharArray held = device.readFlash(address, bytes.size());
        const auto differ = std::mismatch(held.begin(), held.end(), bytes.begin());
        if (differ.first == held.end())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the flash at " << QStringLiteral("0x%1").arg(address, 0, 16).toStdString()
               << " differs from what was written at byte " << (differ.first - held.begin()) << " of "
               << bytes.size() << " (it holds " << QStringLiteral("0x%1").arg(*differ.first, 2, 16, QLatin1Char('0')).toStdString()
               << ")";
    }

    // The requests that erased (0x70) or wrote (0x71) flash from `from` on,
    // `length` bytes.
    int flashRequestsIn(std::uint32_t from, std::uint32_t length) const
    {
        int n = 0;
        for (const Byte command : {Byte(0x70), Byte(0x71)})
            for (const TAnsiCharArray &p : payloads(command)) {
                const std::uint32_t a =
                    p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
                n += a >= from && a - from < length;
            }
        return n;
    }

    // What the flash holds once the job's write is whole: address and bytes.
    std::vector<std::pair<std::uint32_t, TAnsiCharArray>> m_expected;

private:
    QTemporaryDir m_files;
};

// Puts the device's handler back, however the row ends.
struct HandlerBack {
    testdevice::TestDevice &device;
    Byte command;
    testdevice::TestDevice::Handler handler;
    ~HandlerBack() { device.setHandler(command, handler); }
};

TEST_F(FlashWriteSignalTest, ASignalInTheMiddleOfEachFlashJobsWriteLetsTheWriteEndWholeBeforeTheWindowCloses)
{
    const struct {
        const char *kind;
        Word model;
        void (FlashWriteSignalTest::*start)();
        const char *part; // the part the window's notice names
        int signalAt;     // of the job's flash writes (0x71)
        bool untouchedMcu; // the later part: never erased, never written
    } rows[] = {
        {"firmware update, DSP part then MCU part", UpdaterModel, &FlashWriteSignalTest::startUpdate, "DSP", 10,
         true},
        {"boot logo", LogoModel, &FlashWriteSignalTest::startLogo, "LOGO", 10, false},
        {"custom-name table", NamesModel, &FlashWriteSignalTest::startNames, "custom-name table", 5, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        answerAs(row.model);
        open();
        const SignalDefault termDefault(SIGTERM); // taken by endSignals whatever the run ignores
        TerminationSignals endSignals;
        ASSERT_TRUE(endSignals.error().isEmpty()) << endSignals.error().toStdString();
        QObject::connect(&endSignals, &TerminationSignals::requested, window.get(), &TFKSM_Main::closeOnSignal);

        // The device raises the signal while it handles the chosen block,
        // and answers that block once the window has taken the signal: it
        // has either put its close off until the write's end or shut the
        // worker down (which would cut the write at its next block).
        const auto script = std::make_shared<SignalScript>();
        script->at = row.signalAt;
        script->shared = &window->worker().linkShared();
        const testdevice::TestDevice::Handler flashWrite = device.handler(0x71);
        ASSERT_TRUE(flashWrite);
        const HandlerBack back{device, 0x71, flashWrite};
        device.setHandler(0x71, [script, flashWrite](testdevice::TestDevice &d, const testdevice::DeviceRequest &r) {
            if (++script->writes == script->at) {
                script->partAtSignal = FlashWritePart(*script->shared);
                script->raised = true;
                ::raise(SIGTERM);
                for (int waited = 0; !script->released && waited < WaitLimitMs; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return flashWrite(d, r);
        });
        QString paneAtRelease;
        QTimer watch; // not the window's: its close stops the window's timers
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (script->raised && !script->released
                && (window->core().shutDown() || window->core().closeWaitsForFlashWrite())) {
                paneAtRelease = paneText();
                script->released = true;
            }
        });
        watch.start(2);

        (this->*row.start)();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitForEvents([&] { return !window->isVisible(); })) << paneText().toStdString();
        watch.stop();
        device.setHandler(0x71, flashWrite); // the window's worker state goes with the window

        const char *part = script->partAtSignal.load();
        EXPECT_EQ(std::string(part ? part : "no part"), row.part) << "the signal came while the part was written";
        EXPECT_TRUE(paneAtRelease.contains(endAfterFlashWriteText(row.part))) << paneAtRelease.toStdString();
        EXPECT_GT(script->writes.load(), row.signalAt) << "the write went on after the signal";
        for (const auto &[address, bytes] : m_expected)
            EXPECT_TRUE(flashHolds(address, bytes));
        if (row.untouchedMcu) {
            EXPECT_EQ(flashRequestsIn(McuSignal, McuSpan), 0) << "the MCU's part was begun";
        }
        EXPECT_TRUE(device.faults().empty()) << device.faults().front();
        EXPECT_TRUE(window->core().shutDown());
        EXPECT_TRUE(static_cast<ThreadWorker &>(window->worker()).thread().isFinished());
        EXPECT_EQ(endSignals.received(), SIGTERM);
        EXPECT_TRUE(harness.prompts.asked.empty()) << "a signal's close tells nothing in a box";
        window.reset();
        m_expected.clear();
        device.clearRequests();
    }
}

} // namespace
