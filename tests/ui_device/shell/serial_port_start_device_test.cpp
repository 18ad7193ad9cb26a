// The main window with a saved serial port: at start its automatic
// connection says plainly why a port a session owns or another program holds
// is not used, and sends that port nothing; a pseudo-terminal an emulator
// keeps open in another process connects. And closing the window while its
// worker is stuck in a system call does not wait for it: the window closes
// and the settings are saved.

#include "ui_device/main_window_on_device.h"

#include "link_device/port_holders.h"
#include "ui/common/current_device.h"
#include "ui/common/request_helper.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"

#include <QFileInfo>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <optional>

namespace {

constexpr Byte SetupBit = 0x08;
constexpr Word Model = 1000;

const char *const SerialStartCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="3"
       FunCode_Setup="131"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

class SerialPortStartTest : public MainWindowOnDevice
{
protected:
    void SetUp() override
    {
        MainWindowOnDevice::SetUp();
        useCatalogue(SerialStartCatalogue);
        answerAs(Model, SetupBit);
    }

    // The window, not yet shown, with port as its saved serial port.
    void makeOnSerial(const QString &port, int language = 1)
    {
        make(language);
        TCommunication &link = window->link();
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = port;
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagKSMPort.FnPollInterval = 2;
        window->session().DeviceList->KSM_Comm_Mode = Serial_connect;
    }
};

// Each refusal in English, and the longest texts in the other languages
// (the refusal texts name the port, which no other failure text does).
TEST_F(SerialPortStartTest, ARefusedPortIsToldAtStartAndGetsNothing)
{
    using portholders::HoldingProcess;
    using portholders::Refusal;
    using Hold = HoldingProcess::Hold;
    const auto check = [&](portholders::HeldPort &held, int language, const char *told, const QString &name) {
        ASSERT_TRUE(held.ok()) << held.files.why();
        portholders::Pty &pty = held.pty;
        makeOnSerial(pty.path(), language);
        window->show();
        ASSERT_TRUE(waitForJobs(1));
        EXPECT_FALSE(window->session().CurrentModelRange.KSM_Connected);
        EXPECT_TRUE(paneText().contains(pty.path())) << paneText().toStdString();
        if (told) {
            EXPECT_TRUE(paneText().contains(QLatin1String(told))) << paneText().toStdString();
        }
        EXPECT_TRUE(pty.takeWritten().isEmpty());
        EXPECT_EQ(window->link().FtagKSMPort.FszComPort, pty.path()) << "the saved port stays";
        EXPECT_TRUE(held.files.same());
        snapshot(window.get(), QStringLiteral("main_serial_refused_%1_%2").arg(name).arg(language));
        window.reset();
    };
    const struct {
        Hold hold; // Nothing: a FIFO where the lock file goes
        int language;
        const char *told; // in English
    } cases[] = {
        {Hold::SessionTerminal, 1, "is the terminal of a running session"},
        {Hold::Flock, 1, "is in use by another program"},
        {Hold::Exclusive, 1, "is in use by another program"},
        {Hold::Nothing, 1, "is not a lock file"},
        {Hold::Nothing, 2, nullptr},
        {Hold::SessionTerminal, 3, nullptr},
        {Hold::Nothing, 7, nullptr},
        {Hold::SessionTerminal, 7, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hold) << " in language " << c.language);
        portholders::HeldPort held(c.hold);
        check(held, c.language, c.told, QString::number(int(c.hold)));
    }
    const struct {
        Refusal refusal;
        int language;
        const char *told; // in English
    } refusals[] = {
        {Refusal::EmptyLock, 1, "which names no program"},
        {Refusal::EmptyLock, 2, nullptr},
        {Refusal::EmptyLock, 7, nullptr},
        {Refusal::Console, 1, "is the system console"},
        {Refusal::Console, 2, nullptr},
        {Refusal::Console, 7, nullptr},
        {Refusal::ChangingLock, 1, "kept changing while it was checked"},
        {Refusal::ChangingLock, 2, nullptr},
        {Refusal::ChangingLock, 7, nullptr},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(testing::Message() << "refusal " << int(r.refusal) << " in language " << r.language);
        portholders::HeldPort held(r.refusal);
        check(held, r.language, r.told, portholders::refusalName(r.refusal));
    }
}

// A port saved as a link outside /dev, as socat makes one, connects at
// start; a saved path to a file is told as no serial port, naming it, in
// each language. Both stay saved.
TEST_F(SerialPortStartTest, APortSavedAsALinkElsewhereConnectsAFileIsToldNoSerialPort)
{
    const SavedElsewhere elsewhere(QString::fromStdString(device.ptyPath()));
    ASSERT_TRUE(elsewhere.ok());
    const QString socatLink = elsewhere.link();
    makeOnSerial(socatLink);
    connect();
    EXPECT_GT(device.requestCount(0x82), 0);
    EXPECT_EQ(window->link().FtagKSMPort.FszComPort, socatLink);
    window.reset();

    const QString file = elsewhere.file();
    for (const CheckedLanguage &checked : CheckedLanguages) {
        SCOPED_TRACE(checked.code);
        makeOnSerial(file, checked.index);
        window->show();
        ASSERT_TRUE(waitForJobs(1));
        EXPECT_FALSE(window->session().CurrentModelRange.KSM_Connected);
        EXPECT_TRUE(paneText().contains(file)) << paneText().toStdString();
        if (checked.index == 1) {
            EXPECT_EQ(paneText(), file + " is not a serial port. Choose a serial port and try again!");
        }
        EXPECT_EQ(window->link().FtagKSMPort.FszComPort, file) << "the saved port stays";
        snapshot(window.get(), QStringLiteral("main_serial_not_a_port_%1").arg(QString::fromLatin1(checked.code)));
        window.reset();
    }
}

TEST_F(SerialPortStartTest, APtyAnotherProcessKeepsOpenConnectsAtStart)
{
    portholders::RelayProcess relay(QString::fromStdString(device.ptyPath()));
    ASSERT_TRUE(relay.ok());
    makeOnSerial(relay.path());
    connect();
    EXPECT_GT(device.requestCount(0x82), 0);
}

TEST_F(SerialPortStartTest, ClosingDoesNotWaitForAWorkerStuckInASystemCall)
{
    timing.WorkerEndWait = 20;
    timing.FrameInterval = 7; // a value of the session's, not the product's
    open();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    QSemaphore entered;
    std::atomic<int> frameIntervalAfterTheCall{-1};
    TCommunicateThread &thread = static_cast<ThreadWorker &>(window->worker()).thread();
    TLinkShared &shared = window->worker().linkShared();
    thread.SetJob(SendType_KSM_ReadParas, [&](TJobContext &ctx) {
        // Stuck where opening a link was stuck: before the job counts as
        // communicating, so the window does not put the close off.
        shared.Communicating = false;
        entered.release();
        char byte = 0;
        const bool read = ::read(pipeFds[0], &byte, 1) == 1;
        // Back after the window and its session have gone: the job still
        // waits by the session's timings.
        frameIntervalAfterTheCall = LinkTiming(ctx.link).FrameInterval.load();
        return read;
    });
    ShellWorker *worker = &window->worker();
    TCommunication *link = &window->link();
    TKSM_Data *current = CurrentDevice(window->session());
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(window->requests().sendToDevice(SendType_KSM_ReadParas, QStringLiteral("Query"), window->hdl(),
                                                *current, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entered.tryAcquire(); }, WaitLimitMs));
    QFile::remove(harness.settingsPath());

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->core().shutDown());
    EXPECT_TRUE(QFileInfo::exists(harness.settingsPath())) << "the settings are saved";

    // The window goes, with its session; what it left to the stuck worker
    // stays until the call returns at last and the thread has ended.
    window.reset();
    ASSERT_EQ(::write(pipeFds[1], "x", 1), 1);
    thread.wait();
    EXPECT_EQ(frameIntervalAfterTheCall.load(), 7);
    delete link;
    delete worker;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

} // namespace
