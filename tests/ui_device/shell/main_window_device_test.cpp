// The main window against the test device over Ethernet on loopback: the
// automatic connection at show time (also in Chinese), a version read, and a
// close while a slow read runs.

#include "link_device/command_fixture.h"

#include "link/communicate_thread.h"
#include "link/link_settings.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/shell/caption.h"
#include "ui/shell/control_colors.h"
#include "ui/shell/current_device.h"
#include "ui/shell/request_helper.h"
#include "ui/shell/shell_worker.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr Byte SetupBit = 0x08;
constexpr Word Model = 1000;

const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="3"
       FunCode_Setup="131" Enable_FPGA1="1"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Generous bound for waits on the worker; a healthy run ends far sooner.
constexpr int WaitLimitMs = 30000;

class MainWindowDeviceTest : public CommandTest
{
protected:
    void SetUp() override
    {
        // The link timings take their product values with the first theme
        // of the run; the windows' own start-up call leaves them alone after,
        // so the shortened ones below hold for the window's worker.
        ApplyTheme(SystemSettings, true);
        CommandTest::SetUp();
        closeLink(); // the window's worker opens its own link
        m_polls = {IdlePollCount.load(), IdlePollInterval.load(), IdlePollIntervalSpecial.load()};
        FrameWaitTimeout = 150;
        IdlePollCount = 3;
        IdlePollInterval = 1;
        IdlePollIntervalSpecial = 1;

        device.presetFlash(0xAA000, TAnsiCharArray(52, 0xAA)); // a valid EDID block
        testdevice::DeviceVersion v;
        v.ksmType = Model;
        v.firmwareFunction = SetupBit;
        device.setVersion(v);
        device.setAddresses({0xF100, 0xF200, 0xF101, 0xF201, 0xF102, 0xF202});

        QFile file(m_folder.filePath(QStringLiteral("ksm_list.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kCatalogue);
        file.close();
    }

    void TearDown() override
    {
        window.reset();
        IdlePollCount = m_polls[0];
        IdlePollInterval = m_polls[1];
        IdlePollIntervalSpecial = m_polls[2];
        Communicating = false;
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        CommandTest::TearDown();
    }

    // A main window with the real worker, its Ethernet link aimed at the
    // device and the loopback adapter listed; it connects when shown.
    void open(MainWindowHarness &harness, int language = 1)
    {
        harness.writeSettings(QStringLiteral(R"({"LanguageID": %1})").arg(language).toUtf8());
        harness.cataloguePath = m_folder.filePath(QStringLiteral("ksm_list.xml"));
        harness.desktop.wired = {{loopbackAdapterId(), QStringLiteral("lo")}};
        harness.workerFactory = [](ControlEnabler *enabler) -> std::unique_ptr<ShellWorker> {
            return std::make_unique<ThreadWorker>(enabler);
        };
        window = harness.make();
        ASSERT_TRUE(window->started());
        ethernetSettings(*LinkSettings);
        LinkSettings->FtagNetwork.FAdapterID = QStringLiteral("an adapter that has gone");
        LinkSettings->FtagNetwork.FnPollInterval = 2;
        DeviceList->KSM_Comm_Mode = Net_connect;
        window->show();
        ASSERT_TRUE(waitForJobs(1));
    }

    std::uint64_t finishedJobs()
    {
        return static_cast<ThreadWorker &>(window->worker()).thread().finishedRequests();
    }

    // Waits, with events flowing, until the worker has ended `count` jobs in
    // all and let go of the link.
    bool waitForJobs(std::uint64_t count)
    {
        return QTest::qWaitFor([&] { return finishedJobs() >= count && !Communicating; }, WaitLimitMs);
    }

    bool send(TSendType job, const char *text)
    {
        TKSM_Data *current = CurrentDevice();
        return current && window->requests().sendToDevice(job, QString::fromLatin1(text), window->hdl(),
                                                          *current, false);
    }

    QString paneText()
    {
        return window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"))->text();
    }

    std::unique_ptr<TFKSM_Main> window;

private:
    QTemporaryDir m_folder;
    std::array<int, 3> m_polls{};
};

TEST_F(MainWindowDeviceTest, TheWindowConnectsByItselfWhenShown)
{
    MainWindowHarness harness;
    open(harness);

    // The loopback adapter was chosen for the search.
    EXPECT_EQ(LinkSettings->FtagNetwork.FAdapterID, loopbackAdapterId());
    EXPECT_EQ(DeviceList->Nic_Ord, 0);
    ASSERT_EQ(DeviceList->KSM_DataCount(), 2);
    EXPECT_EQ(DeviceList->GetKSM_Datas(0).Address_No, 1);
    EXPECT_EQ(DeviceList->GetKSM_Datas(1).Address_No, 2);
    EXPECT_EQ(DeviceList->GetKSM_Datas(1).KSM_Type, Model);
    EXPECT_EQ(DeviceInfoList.size(), 2u);
    EXPECT_FALSE(DeviceMismatch);
    EXPECT_TRUE(CurrentModelRange.KSM_Connected);
    EXPECT_EQ(window->windowTitle(),
              BuildCaption(QString::fromLatin1(MainWindowTitle), QStringLiteral("Cascader"), false));
    const TKSM_Data &first = DeviceList->GetKSM_Datas(0);
    EXPECT_TRUE(first.KSM_FilePara == first.KSM_Para);
    // The job's own texts reached the status pane, its last one in the
    // theme's colour with the progress put away.
    EXPECT_TRUE(paneText().startsWith(QStringLiteral("Search video processor"))) << paneText().toStdString();
    EXPECT_EQ(fontColorOf(window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"))),
              ThemeTextColor);
    EXPECT_TRUE(window->findChild<QWidget *>(QStringLiteral("rzprgrsts_Progress"))->isHidden());
    EXPECT_TRUE(window->state().m_Enabled);
    snapshot(window.get(), QStringLiteral("main_window_connected"));
}

// A first start comes up in Simplified Chinese: the caption and the texts of
// the connection the worker makes are Chinese.
TEST_F(MainWindowDeviceTest, TheConnectionSpeaksTheWindowsLanguage)
{
    MainWindowHarness harness;
    open(harness, 2);
    ASSERT_TRUE(CurrentModelRange.KSM_Connected);
    EXPECT_TRUE(window->windowTitle().startsWith(_("KSM Dododiz"))) << window->windowTitle().toStdString();
    const QString search = _("Search %s").replace(QLatin1String("%s"), _("video processor"));
    EXPECT_EQ(search, QString::fromUtf8("搜索视频处理器"));
    EXPECT_TRUE(paneText().startsWith(search)) << paneText().toStdString();
    EXPECT_FALSE(paneText().contains(QStringLiteral("video"))) << paneText().toStdString();
}

TEST_F(MainWindowDeviceTest, AVersionReadFillsTheVersionList)
{
    for (int language : {1, 2}) {
        MainWindowHarness harness;
        open(harness, language);
        auto *list = window->findChild<QListWidget *>(QStringLiteral("lst_Upgrade_VersionList"));
        auto *check = window->findChild<QPushButton *>(QStringLiteral("rzbtbtn_Upgrade_CheckVersion"));
        ASSERT_EQ(list->count(), 0);
        // "Check version" twice: the second read shows the device once more,
        // not a second block.
        int firstCount = 0;
        for (int round = 0; round < 2; ++round) {
            const std::uint64_t done = finishedJobs();
            check->click();
            ASSERT_TRUE(waitForJobs(done + 1));
            ASSERT_GT(list->count(), 3);
            if (round == 0)
                firstCount = list->count();
        }
        EXPECT_EQ(list->count(), firstCount);
        EXPECT_EQ(list->item(0)->text(), _("Device type") + QStringLiteral(":  Cascader"));
        EXPECT_EQ(list->item(1)->text(), _("Device ID") + QStringLiteral(":  1"));
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        EXPECT_TRUE(lines.contains(_("MCU") + QStringLiteral(": "))) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains(_("FPGA") + QStringLiteral(": "))) << lines.join('|').toStdString();

        auto *settings = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"));
        settings->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("rztbsht_Upgrade")));
        snapshot(window.get(), language == 1 ? QStringLiteral("main_window_versions_english")
                                             : QStringLiteral("main_window_versions_chinese"));
        window.reset();
    }
}

// A read whose replies come late, and a close meanwhile: the close waits for
// the read's final result and for the worker to end the job, then the window
// shuts down (this test also runs in the sanitizer build).
TEST_F(MainWindowDeviceTest, ACloseDuringASlowReadHappensAfterItsFinalResult)
{
    MainWindowHarness harness;
    open(harness);

    // The fast-switch dialog's slot sees every message of the read.
    struct Watcher : QObject, ResultSink {
        void WMCommunicate(const tag_SendStatus &, const TReadDataMsg *data) override
        {
            if (data)
                kinds.push_back(data->kind);
        }
        std::vector<int> kinds;
    } watcher;
    window->dialogs().FKSM_TAKE.set(&watcher, &watcher, {});

    testdevice::DeviceFault late;
    late.kind = testdevice::DeviceFault::Late;
    late.delayMs = 20;
    device.setFault(testdevice::TestDevice::AnyCommand, late);

    ASSERT_TRUE(send(SendType_KSM_ReadParas, "Query video processor parameters"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(Communicating); }, WaitLimitMs));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->closeDeferred());
    EXPECT_TRUE(window->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, WaitLimitMs));
    ASSERT_FALSE(watcher.kinds.empty());
    EXPECT_EQ(watcher.kinds.back(), ReadData_SendResult);
    EXPECT_GT(watcher.kinds.size(), 1u); // the read delivered its records first
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_TRUE(LinkSettings == nullptr);
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
}

} // namespace
