// The main window with the program's worker thread against the test device:
// while a job runs the worker turns the window's controls off and, when the
// job has ended, on again; "Check parameters" reads the device; the status
// texts the worker composes come in the window's language.

#include "jobs_device/write_job_fixture.h"

#include "link/communicate_thread.h"
#include "model/device_lookup.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/shell/current_device.h"
#include "ui/shell/main_window.h"
#include "ui/shell/shell_worker.h"
#include "ui/support/fake_environment.h"
#include "ui/support/operator_input.h"
#include "ui/support/table_prompts.h"
#include "ui/support/window_model.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace writejobtest;

namespace {

constexpr Byte VersionCommand = 0x82;

class WindowOnDeviceTest : public WriteJobTest
{
protected:
    void SetUp() override
    {
        WriteJobTest::SetUp();
        closeLink(); // the window's worker opens its own
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QFile file(m_config.filePath(QStringLiteral("ksm_list.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kCatalogue);
    }

    void TearDown() override
    {
        if (window)
            window->close();
        window.reset();
        qunsetenv("XDG_CONFIG_HOME");
        DemoMode = false;
        Communicating = false;
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        WriteJobTest::TearDown();
    }

    // The window with the real worker, connected to the device as a
    // connection leaves it: the model loaded, one device, its link on the
    // device's port, idle.
    void open(Word type)
    {
        SessionServices services;
        services.environment = &desktop;
        services.prompts = &windowPrompts;
        services.cataloguePath = m_config.filePath(QStringLiteral("ksm_list.xml"));
        services.makeWorker = [](ControlEnabler *enabler) -> std::unique_ptr<ShellWorker> {
            return std::make_unique<ThreadWorker>(enabler);
        };
        window = std::make_unique<TFKSM_Main>(std::move(services));
        ASSERT_TRUE(window->started());
        window->show();
        // The automatic connection of the first show ends first (no port is
        // listed, so its link does not open).
        ASSERT_TRUE(waitForEvents([&] {
            return static_cast<ThreadWorker &>(window->worker()).thread().finishedRequests() >= 1
                   && !Communicating;
        }));

        TCommunication &l = *LinkSettings;
        l.FKSM_Comm_Mode = Serial_connect;
        l.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
        l.FtagKSMPort.FnCloseWait = 0;
        l.FtagKSMPort.FnPollInterval = 2;
        l.FnReadWaitTimeOut = 300;

        device.setModelType(type);
        useModelWithDevice(*window, type, false);
        CurrentModelRange.Setup_Enable = true;
        l.FSendType = SendType_KSM_ReadParas;
        window->Init_Enablechange(true, true);
    }

    bool enabled(const char *name) const
    {
        auto *control = window->findChild<QWidget *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control && control->isEnabled();
    }

    FakeEnvironment desktop;
    TablePrompts windowPrompts;
    std::unique_ptr<TFKSM_Main> window;

private:
    QTemporaryDir m_config;
};

TEST_F(WindowOnDeviceTest, ControlsAreOffWhileAJobWithLateRepliesRunsAndOnAfterwards)
{
    open(2100);
    const char *const controls[] = {"rzgrp_ParasSetItems0", "rztlbr_Config", "rztlbr_Win1_Source",
                                    "RzSpinEditEx_Effect_Bright", "RzSpinEditEx_LED_W", "rztb_Demon"};
    for (const char *name : controls)
        EXPECT_TRUE(enabled(name)) << name << " before";

    // The device takes its time with the first answer.
    device.setFault(VersionCommand, testdevice::DeviceFault{testdevice::DeviceFault::Late, 1, 2, 3, 150});
    window->findChild<QToolButton *>(QStringLiteral("rzgrp_ParasSetItems0"))->click();

    ASSERT_TRUE(waitForEvents([&] { return !window->state().m_Enabled; }));
    for (const char *name : controls)
        EXPECT_FALSE(enabled(name)) << name << " while the job runs";

    ASSERT_TRUE(waitForEvents([&] { return window->state().m_Enabled && !Communicating; }));
    for (const char *name : controls)
        EXPECT_TRUE(enabled(name)) << name << " after the job";
    EXPECT_EQ(LinkSettings->FSendResult, seOK);
    EXPECT_GE(device.requestCount(VersionCommand), 1) << "the device was read";
    EXPECT_TRUE(windowPrompts.asked.empty());
}

// A first start is in Simplified Chinese: the caption and the texts the
// worker thread composes while it reads the device are Chinese.
TEST_F(WindowOnDeviceTest, AJobsStatusTextsComeInTheWindowsLanguage)
{
    open(2100);
    ASSERT_EQ(currentLanguage(), QStringLiteral("zh_cn"));
    EXPECT_TRUE(window->windowTitle().startsWith(_("KSM Dododiz"))) << window->windowTitle().toStdString();
    auto *status = window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"));
    ASSERT_NE(status, nullptr);
    QStringList shown;
    const auto record = [&] {
        if (shown.isEmpty() || shown.last() != status->text())
            shown << status->text();
        return false;
    };

    window->findChild<QToolButton *>(QStringLiteral("rzgrp_ParasSetItems0"))->click();
    ASSERT_TRUE(waitForEvents([&] { return record() || !window->state().m_Enabled; }));
    ASSERT_TRUE(waitForEvents([&] { return record() || (window->state().m_Enabled && !Communicating); }));
    record();
    ASSERT_EQ(LinkSettings->FSendResult, seOK);
    const QString query = _("Query %s parameters").replace(QLatin1String("%s"), _("video processor"));
    EXPECT_NE(query, QStringLiteral("Query video processor parameters"));
    EXPECT_TRUE(shown.contains(query + _(" successfully!"))) << shown.join(QLatin1Char('|')).toStdString();
    static const QRegularExpression english(QStringLiteral("[a-z]{3,}"));
    for (const QString &text : shown)
        EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
}

} // namespace
