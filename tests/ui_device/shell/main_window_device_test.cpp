// The main window against the test device over Ethernet on loopback: the
// automatic connection at show time (also in Chinese), a version read, and a
// close while a slow read runs.

#include "ui_device/main_window_on_device.h"

#include "ui/common/caption.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/common/request_helper.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

constexpr Byte SetupBit = 0x08;
constexpr Word Model = 1000;

const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="3"
       FunCode_Setup="131" Enable_FPGA1="1"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

class MainWindowDeviceTest : public MainWindowOnDevice
{
protected:
    void SetUp() override
    {
        MainWindowOnDevice::SetUp();
        useCatalogue(kCatalogue);
        answerAs(Model, SetupBit);
        device.setAddresses({0xF100, 0xF200, 0xF101, 0xF201, 0xF102, 0xF202});
    }

    bool send(TSendType job, const char *text)
    {
        TKSM_Data *current = CurrentDevice(window->session());
        return current && window->requests().sendToDevice(job, QString::fromLatin1(text), window->hdl(),
                                                          *current, false);
    }
};

TEST_F(MainWindowDeviceTest, TheWindowConnectsByItselfWhenShown)
{
    open();

    // The loopback adapter was chosen for the search.
    EXPECT_EQ(window->link().FtagNetwork.FAdapterID, loopbackAdapterId());
    EXPECT_EQ(window->session().DeviceList->Nic_Ord, 0);
    ASSERT_EQ(window->session().DeviceList->KSM_DataCount(), 2);
    EXPECT_EQ(window->session().DeviceList->GetKSM_Datas(0).Address_No, 1);
    EXPECT_EQ(window->session().DeviceList->GetKSM_Datas(1).Address_No, 2);
    EXPECT_EQ(window->session().DeviceList->GetKSM_Datas(1).KSM_Type, Model);
    EXPECT_EQ(window->session().DeviceInfoList.size(), 2u);
    EXPECT_FALSE(window->session().DeviceMismatch);
    EXPECT_TRUE(window->session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(window->windowTitle(),
              BuildCaption(window->session(), QString::fromLatin1(MainWindowTitle), QStringLiteral("Cascader"),
                           false));
    const TKSM_Data &first = window->session().DeviceList->GetKSM_Datas(0);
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

// The scale under the canvas at its widest (100 %, the window large enough
// for the LED screen at full size) shows whole in every language and theme,
// switched as the operator does on the connected window.
TEST_F(MainWindowDeviceTest, TheWidestScaleShowsWholeInEveryLanguageAndTheme)
{
    open();
    window->resize(1920, 1080);
    QApplication::processEvents();
    auto *scale = window->findChild<QLabel *>(QStringLiteral("lbl_SizeMove"));
    ASSERT_NE(scale, nullptr);
    ASSERT_TRUE(scale->text().endsWith(QStringLiteral(" 100%"))) << scale->text().toStdString();
    auto *promptLine = window->findChild<QWidget *>(QStringLiteral("rzpnl_Prompt"));
    ASSERT_NE(promptLine, nullptr);
    for (const char *theme : {"mni_UIColor_Classical", "mni_UIColor_Dark", "mni_UIColor_Gray"}) {
        window->findChild<QAction *>(QLatin1String(theme))->trigger();
        for (const MenuLanguage &language : MenuLanguages) {
            window->findChild<QAction *>(QLatin1String(language.item))->trigger();
            QApplication::processEvents();
            const QString where = QStringLiteral("%1 %2").arg(QLatin1String(language.code), QLatin1String(theme));
            EXPECT_TRUE(scale->text().endsWith(QStringLiteral(" 100%"))) << where.toStdString();
            expectShownControlsWhole(promptLine, where);
            snapshot(window.get(), QStringLiteral("main_window_scale_%1_%2")
                                       .arg(QLatin1String(language.code), QLatin1String(theme + 12)));
        }
    }
}

// A window in Simplified Chinese: the caption and the texts of the
// connection the worker makes are Chinese.
TEST_F(MainWindowDeviceTest, TheConnectionSpeaksTheWindowsLanguage)
{
    open(2);
    ASSERT_TRUE(window->session().CurrentModelRange.KSM_Connected);
    EXPECT_TRUE(window->windowTitle().startsWith(_("KSM Dododiz"))) << window->windowTitle().toStdString();
    const QString search = _("Search %s").replace(QLatin1String("%s"), _("video processor"));
    EXPECT_EQ(search, QString::fromUtf8("搜索视频处理器"));
    EXPECT_TRUE(paneText().startsWith(search)) << paneText().toStdString();
    EXPECT_FALSE(paneText().contains(QStringLiteral("video"))) << paneText().toStdString();
}

TEST_F(MainWindowDeviceTest, AVersionReadFillsTheVersionList)
{
    for (int language : {1, 2}) {
        open(language);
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
    open();

    // The fast-switch dialog's slot sees every message of the read.
    struct Watcher : QObject, ResultSink {
        void WMCommunicate(const tag_SendStatus &, const TJobRecord &record) override
        {
            if (const std::optional<TReadDataKind> kind = KindOf(record))
                kinds.push_back(*kind);
        }
        std::vector<int> kinds;
    } watcher;
    window->dialogs().FKSM_TAKE.set(&watcher, &watcher, {});

    testdevice::DeviceFault late;
    late.kind = testdevice::DeviceFault::Late;
    late.delayMs = 20;
    device.setFault(testdevice::TestDevice::AnyCommand, late);

    ASSERT_TRUE(send(SendType_KSM_ReadParas, "Query video processor parameters"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(window->worker().linkShared().Communicating); }, WaitLimitMs));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->closeDeferred());
    EXPECT_TRUE(window->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, WaitLimitMs));
    ASSERT_FALSE(watcher.kinds.empty());
    EXPECT_EQ(watcher.kinds.back(), ReadData_SendResult);
    EXPECT_GT(watcher.kinds.size(), 1u); // the read delivered its records first
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_TRUE(static_cast<ThreadWorker &>(window->worker()).thread().isFinished());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath()));
}

} // namespace
