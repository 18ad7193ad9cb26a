#pragma once

// Pages of the main window against the test device through the program's
// worker thread, in a host that stands in for the main window around them:
// the real worker with an Ethernet link of its own (TCP to the device on
// loopback, opened and closed for each job in the worker's thread), and the
// result messages of its jobs (parameters decoded into the current device;
// at the final result the host shows the device's set as the test wants it
// and the edited set becomes equal to it). The model of the embedded
// catalogue a test puts in force and the program-wide state are given back
// afterwards.

#include "link_device/command_fixture.h"

#include "device/screen_commands.h"
#include "link/cmd_memory.h"
#include "link/link_access.h"
#include "model/device_lookup.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_number_map.h"
#include "model/param_numbering.h"
#include "ui/shell/request_helper.h"
#include "ui/shell/shell_worker.h"
#include "ui/support/model_globals_guard.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <QTest>

#include <functional>
#include <memory>

class WorkerHost : public RecordingShell, public ResultSink
{
public:
    explicit WorkerHost(TCommunication &link) : m_link(link), m_helper(m_worker, link) {}

    TWindowHandle hdl() const override { return ResultSink::hdl(); }
    TCommunication &link() override { return m_link; }
    RequestHelper &requests() override { return m_helper; }
    ShellWorker &worker() override { return m_worker; }

    void WMCommunicate(const tag_SendStatus &status, const TReadDataMsg *data) override
    {
        texts << status.szMessagestr;
        if (!data)
            return;
        if (data->kind == ReadData_Parameters)
            DecodeParameters(*static_cast<const tag_KSMParameters *>(data->data), 0, false);
        if (data->kind == ReadData_SendResult) {
            result = *static_cast<const TSendResult *>(data->data);
            TKSM_Data &device = DeviceList->GetKSM_Datas(0);
            showDevice(device);
            device.KSM_FilePara.Assign(device.KSM_Para);
            ++finished;
        }
    }

    // At a job's final result: the device's state set put on the pages.
    virtual void showDevice(TKSM_Data &) {}

    void shutdown() { m_worker.shutdown(); }

    QStringList texts;
    TSendResult result = seOK;
    int finished = 0;

private:
    TCommunication &m_link;
    ThreadWorker m_worker{nullptr};
    RequestHelper m_helper;
};

class WindowDeviceTest : public CommandTest
{
protected:
    // A bound for a job that never ends, not a timing.
    static constexpr int WaitLimitMs = 20000;

    void SetUp() override
    {
        CommandTest::SetUp();
        closeLink();
        ethernetSettings(hostLink);
        hostLink.FtagNetwork.FnPollInterval = 2;
        hostLink.FnReadWaitTimeOut = link.FnReadWaitTimeOut;
        m_saved = {IdlePollCount.load(), IdlePollInterval.load(), IdlePollIntervalSpecial.load()};
        IdlePollCount = 3;
        IdlePollInterval = 1;
        IdlePollIntervalSpecial = 1;
        m_globals = std::make_unique<ModelGlobalsGuard>();
        testdevice::installScreenCommands(device);
        testdevice::presetEdidBlock(device);
        device.setReg(9, 0x09); // idle, every update reported done
    }

    // A test ends its host (worker first) before this runs.
    void TearDown() override
    {
        m_globals.reset();
        IdlePollCount = m_saved[0];
        IdlePollInterval = m_saved[1];
        IdlePollIntervalSpecial = m_saved[2];
        CommandTest::TearDown();
    }

    // The device answers as the model, which is in force; the current device
    // is one of it at address 1, its sets shaped to the model.
    void makeCurrent(Word type)
    {
        testdevice::DeviceVersion v;
        v.ksmType = type;
        v.firmwareFunction = 0xFF;
        device.setVersion(v);
        SelectedModelType = type;
        LoadModelRange(type, 0xFF, false);
        DeviceList = std::make_unique<Tksm>();
        DeviceList->KSM_DatasClear();
        auto data = std::make_unique<TKSM_Data>();
        InitDeviceData(type, 1, *data);
        DeviceList->AddKSM_Data(std::move(data));
        CurrentDeviceIndex = 0;
        DemoMode = false;
    }

    TKSM_Data &current() { return DeviceList->GetKSM_Datas(0); }

    // The device holds the set's parameter words.
    void holdOnDevice(const TKSM_para &set)
    {
        const ParamFamily family = *ParamFamilyOfProtocol(CurrentModelRange.KSM_Protocol);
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
        ShapeParaToModel(para);
        const ParamFamily family = *ParamFamilyOfProtocol(CurrentModelRange.KSM_Protocol);
        for (Word n = 0; n <= ParamFamilyMaxNumber(family); ++n) {
            const TAnsiCharArray b = device.readRam(DeviceMemory::RamParameters + 2u * n, 2);
            SetParamByProtocol(n, Word(b[0] | (b[1] << 8)), para);
        }
        return para;
    }

    // Starts a job with start() and waits for its final result (and the
    // link to be free); the job ended well.
    void finish(WorkerHost &host, const std::function<void()> &start)
    {
        const int before = host.finished;
        start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.finished > before; }, WaitLimitMs))
            << host.texts.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !LinkIsBusy(hostLink); }, WaitLimitMs));
        EXPECT_EQ(host.result, seOK) << host.texts.join(QLatin1Char('\n')).toStdString();
    }

    TCommunication hostLink;
    ScopedPrompts prompts;

private:
    std::array<int, 3> m_saved{};
    std::unique_ptr<ModelGlobalsGuard> m_globals;
};
