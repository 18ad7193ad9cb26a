#pragma once

// The program's main window against the test device over Ethernet on
// loopback: the window's own worker thread, link and result handling, its
// automatic connection when it is first shown (the loopback adapter is the
// only one listed, the stored one has gone), every poll, pause and delay
// interval shortened. The device answers as a model of the catalogue in use
// (the embedded one, or a test's own) and holds the parameter words a test
// gives it.
//
//   make();                          // the window, not yet shown
//   holdOnDevice(set);               // what the device holds
//   connect();                       // shown: it connects by itself
//   runJob([&] { button->click(); }); // one more job, to its end

#include "link_device/command_fixture.h"

#include "device/screen_commands.h"
#include "link/cmd_memory.h"
#include "link/link_access.h"
#include "link/communicate_thread.h"
#include "link/link_settings.h"
#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/param_number_map.h"
#include "model/param_numbering.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/shell/main_window.h"
#include "ui/common/shell_worker.h"
#include "ui/support/main_window_harness.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class MainWindowOnDevice : public CommandTest
{
protected:
    // Generous bound for waits on the worker; a healthy run ends far sooner.
    static constexpr int WaitLimitMs = 30000;

    void SetUp() override
    {
        CommandTest::SetUp();
        closeLink(); // the window's worker opens its own link
        // The window's session takes these when it is made (make).
        timing.FrameWaitTimeout = 150; // a silent address of the search costs this
        timing.IdlePollCount = 3;
        timing.IdlePollInterval = 1;
        timing.IdlePollIntervalSpecial = 1;
        timing.ParamSetInterval = 5; // the pages' delay timers, taken at first show
        timing.ParamSetInputSettleStep = 0;
        timing.FirmwareWriteReplyWait = 150;
        timing.LogoWriteReplyWait = 150;
        testdevice::installScreenCommands(device);
        testdevice::presetEdidBlock(device);
        device.setReg(9, 0x09); // idle, every update reported done
    }

    void TearDown() override
    {
        window.reset();
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        CommandTest::TearDown();
    }

    // The catalogue the window loads instead of the embedded one.
    void useCatalogue(const char *xml)
    {
        const QString path = m_folder.filePath(QStringLiteral("ksm_list.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        harness.cataloguePath = path;
    }

    // The device answers as this model type with these function bits.
    void answerAs(Word type, Byte functionBits = 0xFF)
    {
        testdevice::DeviceVersion v;
        v.ksmType = type;
        v.firmwareFunction = functionBits;
        device.setVersion(v);
    }

    // The main window with the real worker, its Ethernet link aimed at the
    // device, the loopback adapter listed; not shown yet (its catalogue is
    // loaded, so a test may put a model in force to shape what the device
    // holds).
    // FirstStart: no settings file yet, as on a first start.
    static constexpr int FirstStart = -1;
    void make(int language = 1)
    {
        if (language != FirstStart)
            harness.writeSettings(QStringLiteral(R"({"LanguageID": %1})").arg(language).toUtf8());
        harness.desktop.wired = {{loopbackAdapterId(), QStringLiteral("lo")}};
        harness.workerFactory = [](ControlEnabler *enabler, TSession &session) -> std::unique_ptr<ShellWorker> {
            return std::make_unique<ThreadWorker>(enabler, session);
        };
        window = harness.make();
        ASSERT_TRUE(window->started());
        // The link timings take their product values with the first theme
        // of the session; the window's own start-up call leaves them alone
        // after, so the shortened ones of the test hold for its worker.
        TSession &session = window->session();
        ApplyTheme(session, session.SystemSettings, true);
        session.Timing.set(timing.values());
        ethernetSettings(window->link());
        window->link().FtagNetwork.FAdapterID = QStringLiteral("an adapter that has gone");
        window->link().FtagNetwork.FnPollInterval = 2;
        window->link().FnReadWaitTimeOut = session.Timing.FrameWaitTimeout;
        window->session().DeviceList->KSM_Comm_Mode = Net_connect;
    }

    // Shows the window, which connects by itself, and waits for the
    // connection's end.
    void connect()
    {
        window->show();
        ASSERT_TRUE(waitForJobs(1));
        ASSERT_TRUE(window->session().CurrentModelRange.KSM_Connected) << paneText().toStdString();
    }

    void open(int language = 1)
    {
        make(language);
        connect();
    }

    std::uint64_t finishedJobs()
    {
        return static_cast<ThreadWorker &>(window->worker()).thread().finishedRequests();
    }

    // Waits, with events flowing, until the worker has ended `count` jobs in
    // all and let go of the link.
    bool waitForJobs(std::uint64_t count)
    {
        return QTest::qWaitFor([&] { return finishedJobs() >= count && linkFree(); }, WaitLimitMs);
    }

    // Waits until the background read-back a write handed over has ended.
    bool waitForReadBack()
    {
        return QTest::qWaitFor([&] { return !window->core().readBackTimer()->isActive() && linkFree(); },
                               WaitLimitMs);
    }

    bool linkFree() const
    {
        return !window->worker().linkShared().Communicating && window->core().linkSettings()
               && !LinkIsBusy(window->link());
    }

    // Runs what starts one job and waits for that job's end.
    ::testing::AssertionResult runJob(const std::function<void()> &start)
    {
        const std::uint64_t before = finishedJobs();
        start();
        if (!waitForJobs(before + 1))
            return ::testing::AssertionFailure() << "the job did not end: " << paneText().toStdString();
        return ::testing::AssertionSuccess();
    }

    // Opens a modal dialog of the window with open(); body runs inside the
    // dialog's loop with the dialog its form variable then holds, and the
    // dialog is closed afterwards whatever became of body.
    template <class Dialog>
    void inModalDialog(const QPointer<Dialog> &formVariable, const std::function<void()> &open,
                       const std::function<void(Dialog &)> &body)
    {
        bool ran = false;
        QTimer::singleShot(0, window.get(), [&] {
            Dialog *dialog = formVariable.data();
            if (!dialog)
                return;
            ran = true;
            body(*dialog);
            dialog->reject();
        });
        open();
        EXPECT_TRUE(ran) << "no dialog came up";
        EXPECT_TRUE(formVariable.isNull()) << "the dialog goes after its use";
    }

    QString paneText()
    {
        return control<QLabel>("rzstspn_CommunicationInfo")->text();
    }

    template <class T = QWidget>
    T *control(const QString &name)
    {
        T *c = window->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    template <class T = QWidget>
    T *control(const char *name)
    {
        return control<T>(QString::fromLatin1(name));
    }

    TKSM_Data &current()
    {
        TSession &session = window->session();
        return session.DeviceList->GetKSM_Datas(session.CurrentDeviceIndex);
    }

    // A set shaped to the model of type, which is put in force (before the
    // connection, so that holdOnDevice numbers its words as that model).
    TKSM_para modelSet(Word type)
    {
        LoadModelRange(window->session(), type, 0xFF, false);
        TKSM_para set;
        ShapeParaToModel(window->session(), set);
        return set;
    }

    // The device holds the set's parameter words (the model in force gives
    // the numbering).
    void holdOnDevice(const TKSM_para &set)
    {
        const ParamFamily family = *ParamFamilyOfProtocol(window->session().CurrentModelRange.KSM_Protocol);
        for (Word n = 0; n <= ParamFamilyMaxNumber(family); ++n) {
            Word value = 0;
            if (GetParamSendValue(family, n, set, value))
                device.writeRam(DeviceMemory::RamParameters + 2u * n,
                                {Byte(value & 0xFF), Byte(value >> 8)});
        }
    }

    // The set as the device's parameter words hold it.
    TKSM_para deviceSet()
    {
        TKSM_para para;
        ShapeParaToModel(window->session(), para);
        const ParamFamily family = *ParamFamilyOfProtocol(window->session().CurrentModelRange.KSM_Protocol);
        for (Word n = 0; n <= ParamFamilyMaxNumber(family); ++n) {
            const TAnsiCharArray b = device.readRam(DeviceMemory::RamParameters + 2u * n, 2);
            SetParamByProtocol(window->session().CurrentModelRange, n, Word(b[0] | (b[1] << 8)), para);
        }
        return para;
    }

    // The parameter writes (command 0xB0, sub-code 49) the device received.
    std::vector<TAnsiCharArray> parameterWrites() const
    {
        std::vector<TAnsiCharArray> out;
        for (const auto &p : payloads(0xB0))
            if (p.size() >= 4 && p[0] == 49)
                out.push_back(p);
        return out;
    }

    MainWindowHarness harness;
    std::unique_ptr<TFKSM_Main> window;

private:
    QTemporaryDir m_folder;
};
