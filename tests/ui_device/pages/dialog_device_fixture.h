#pragma once

// The mode page and the function dialogs against the test device, through
// the real worker thread: a shell whose request helper stages on a
// ThreadWorker over the test's link, the test's window standing in for the
// main window (it receives every result and hands them on as the main
// window's forwarding does), the worker's enable calls reaching the open
// dialog, a small catalogue, and every poll and pause shortened.

#include "link_device/command_fixture.h"

#include "model/catalog.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "link/control_enabler.h"
#include "link/communicate_thread.h"
#include "ui/shell/request_helper.h"
#include "ui/shell/shell_worker.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace e2emodels {
constexpr Word Family0 = 0x1300;
constexpr Word Family1 = 0x1301;
constexpr Word Family3 = 0x1303;

inline const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="4864" KSM_Protocol="0" Range_WinCount="2" Range_User_Count="8" Package_Data_Len="256"
       Mode_Firmware_Signal="622592"/>
  <KSM KSM_Type="4865" KSM_Protocol="1" Range_WinCount="2" Range_User_Count="16" Enable_Fixmode="1"
       Enable_Schedule="1" Schedule_Cycle="15" Schedule_Mode="7" Enable_CustName="1" FunCode_CustName="0"
       Firmware_MCU_CustNameSignal="2031616" Firmware_MCU_CustNameAddr="2031617" Package_Data_Len="256"/>
  <KSM KSM_Type="4867" KSM_Protocol="3" Range_WinCount="2" Range_User_Count="16" Enable_Fixmode="1"
       Enable_USB="1" Range_USBListEnable="1" Range_USB_PicTimeMin="1" Range_USB_PicTimeMax="60"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";
} // namespace e2emodels

// The worker's enable calls, handed to whatever window the test names.
class TestEnabler : public ControlEnabler
{
public:
    std::function<void(bool bEnable, bool bSetupEnable)> enable;

    void DisableAllControls() override { call(false, true); }
    void EnableDeviceControls() override { call(true, CurrentModelRange.Setup_Enable); }
    void EnableLinkControls() override { call(false, true); }
    void ResetReadBackTimer() override {}

private:
    void call(bool e, bool s)
    {
        if (enable)
            enable(e, s);
    }
};

// A shell whose requests go to a real worker over the test's link.
class DeviceShell : public RecordingShell
{
public:
    DeviceShell(ShellWorker &worker, TCommunication &link, TWindowHandle mainWindow)
        : m_worker(worker), m_link(link), m_helper(worker, link)
    {
        handle = mainWindow;
    }
    TCommunication &link() override { return m_link; }
    RequestHelper &requests() override { return m_helper; }
    ShellWorker &worker() override { return m_worker; }

private:
    ShellWorker &m_worker;
    TCommunication &m_link;
    RequestHelper m_helper;
};

class DialogDeviceTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        m_range = CurrentModelRange;
        m_devices = std::move(DeviceList);
        m_infos = DeviceInfoList;
        m_index = CurrentDeviceIndex;
        m_demo = DemoMode;
        m_polls = {IdlePollCount.load(), IdlePollInterval.load(), IdlePollIntervalSpecial.load()};
        m_package = PackageDataLen;
        m_sendUnit = SendUnitLen;
        IdlePollCount = 3;
        IdlePollInterval = 1;
        IdlePollIntervalSpecial = 1;
        DemoMode = false;
        InstallModelCatalogue(LoadModelCatalogueFromText(e2emodels::kCatalogue, QStringLiteral("dialogs")));
        ApplyTheme(tag_SysParameter{}, false);
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        SystemSettings.nLanguageID = DefaultLanguageIndex;
        // The worker opens a link of its own (its port lives in the worker
        // thread) for every job.
        closeLink();
        workerLink.FKSM_Comm_Mode = Serial_connect;
        workerLink.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
        workerLink.FtagKSMPort.FnCloseWait = 0;
        workerLink.FtagKSMPort.FnPollInterval = 2;
        workerLink.FnReadWaitTimeOut = 300;
        worker = std::make_unique<ThreadWorker>(&enabler);
        shell = std::make_unique<DeviceShell>(*worker, workerLink, sink.hdl());
        sink.onMessage = [this](const ReceivedMessage &m, const TReadDataMsg *data) {
            if (mainWindow)
                mainWindow(m.status, data);
        };
    }

    void TearDown() override
    {
        worker->shutdown();
        shell.reset();
        worker.reset();
        CommThread = nullptr;
        ReleaseModelCatalogue();
        CurrentModelRange = m_range;
        DeviceList = std::move(m_devices);
        DeviceInfoList = m_infos;
        CurrentDeviceIndex = m_index;
        DemoMode = m_demo;
        IdlePollCount = m_polls[0];
        IdlePollInterval = m_polls[1];
        IdlePollIntervalSpecial = m_polls[2];
        PackageDataLen = m_package;
        SendUnitLen = m_sendUnit;
        CommandTest::TearDown();
    }

    // The device answers as the model, which is connected with one device
    // at address 1 whose sets have the model's windows and empty names.
    void useModel(Word type)
    {
        device.setModelType(type);
        LoadModelRange(type, 255, false);
        CurrentModelRange.Setup_Enable = true;
        CurrentModelRange.KSM_Connected = true;
        DeviceList = std::make_unique<Tksm>();
        DeviceList->KSM_DatasClear();
        DeviceInfoList.clear();
        CurrentDeviceIndex = 0;
        TKSM_Data data;
        data.KSM_Type = type;
        data.Address_No = Address;
        TKSM_para set;
        set.ClearWindow_Paras();
        for (int i = 0; i < CurrentModelRange.Range_WinCount; ++i) {
            TKSM_para_Window w;
            w.Win_Type = CurrentModelRange.KSM_Protocol == 0 ? 1 : 0x0800;
            set.AddWindow_Para(w);
        }
        for (Word i = 0; i < 16; ++i)
            set.AddUserMode_Para(TKSM_Custom_Name(Word(i + 1), QString()));
        for (Word i = 0; i < 7; ++i)
            set.AddSource_Para(TKSM_Custom_Name(i, QString()));
        data.KSM_Para = set;
        data.KSM_FilePara = set;
        DeviceList->AddKSM_Data(data);
    }

    TKSM_Data &current() { return DeviceList->GetKSM_Datas(0); }

    // Lets the worker run until it has finished `jobs` jobs in all; false
    // when it has not after a generous while (a hung job).
    bool finished(std::uint64_t jobs)
    {
        QElapsedTimer t;
        t.start();
        while (worker->thread().finishedRequests() < jobs && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
        return worker->thread().finishedRequests() >= jobs;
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

    ScopedPrompts prompts;
    TCommunication workerLink;
    TestEnabler enabler;
    std::unique_ptr<ThreadWorker> worker;
    std::unique_ptr<DeviceShell> shell;
    // What the main window does with every result message: forward it to
    // the open dialog, apply its data.
    std::function<void(const tag_SendStatus &, const TReadDataMsg *)> mainWindow;

private:
    tag_KSMRange m_range;
    std::unique_ptr<Tksm> m_devices;
    std::vector<tag_KSM_Info> m_infos;
    int m_index = 0;
    bool m_demo = false;
    std::array<int, 3> m_polls{};
    Word m_package = 0, m_sendUnit = 0;
};
