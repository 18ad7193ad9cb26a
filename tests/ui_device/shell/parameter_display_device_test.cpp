// The parameter display and the parameter files against the test device,
// through the program's worker thread: what the device holds appears on the
// pages, an imported file's values appear on the pages, "Load config
// parameters" writes them into the device, and the pages then show what the
// device holds.
//
// The main window's connection flow is not part of these tests: the pages
// sit in a host that stands in for the main window's result messages
// (parameters decoded into the current device, shown on every page by the
// parameter display, the edited set made equal to the device's), and the
// device is made current as a connection would leave it.

#include "link_device/command_fixture.h"

#include "device/screen_commands.h"
#include "link/cmd_memory.h"
#include "link/link_access.h"
#include "model/device_lookup.h"
#include "model/globals.h"
#include "model/json_values.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_number_map.h"
#include "model/param_numbering.h"
#include "model/saved_link_settings.h"
#include "model/settings_file.h"
#include "ui/layout/layout_page.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/screen/led_page.h"
#include "ui/shell/client_area.h"
#include "ui/shell/page_configuration.h"
#include "ui/shell/parameter_display.h"
#include "ui/shell/parameter_files.h"
#include "ui/shell/ribbon.h"
#include "ui/shell/shell_worker.h"
#include "ui/shell/spin_edit.h"
#include "ui/support/model_globals_guard.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr Word CrossVertical = 23890; // family 1, cross and vertical splicing, 4 outputs
constexpr int WaitLimitMs = 20000;    // a bound for a job that never ends, not a timing

// The main window's part around the pages: the real worker thread, the
// pages fitted to the model, and the result messages of its jobs.
class DisplayHost : public RecordingShell, public ResultSink
{
public:
    explicit DisplayHost(TCommunication &link) : m_link(link), m_helper(m_worker, link) {}

    TWindowHandle hdl() const override { return ResultSink::hdl(); }
    TCommunication &link() override { return m_link; }
    RequestHelper &requests() override { return m_helper; }
    ShellWorker &worker() override { return m_worker; }
    void Show_Paras(TKSM_para &para, const TKSM_para &old, bool compare) override
    {
        display.Show_Paras(para, old, compare);
    }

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
            Show_Paras(device.KSM_Para, device.KSM_FilePara, true);
            device.KSM_FilePara.Assign(device.KSM_Para);
            ++finished;
        }
    }

    void shutdown() { m_worker.shutdown(); }

    QStringList texts;
    TSendResult result = seOK;
    int finished = 0;

private:
    TCommunication &m_link;
    ThreadWorker m_worker{nullptr};
    RequestHelper m_helper;

public:
    LedScreenPage led{*this};
    LayoutPage layout{*this};
    CropPage crop{*this};
    EffectPage effect{*this};
    ModePage mode{*this};
    InputSourcePage input{*this};
    OtherPage other{*this};
    Ribbon ribbon;
    ClientArea client;
    PageConfiguration config{*this, {led, layout, crop, effect, mode, input, other, ribbon, client}};
    ParameterDisplay display{*this, {led, layout, crop, effect, mode, input, other, ribbon, client}};
};

class ParameterDisplayDeviceTest : public CommandTest
{
protected:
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
        globals = std::make_unique<ModelGlobalsGuard>();
        testdevice::installScreenCommands(device);
        testdevice::presetEdidBlock(device);
        device.setReg(9, 0x09); // idle, every update reported done
    }

    void TearDown() override
    {
        host->shutdown();
        host.reset();
        globals.reset();
        IdlePollCount = m_saved[0];
        IdlePollInterval = m_saved[1];
        IdlePollIntervalSpecial = m_saved[2];
        CommandTest::TearDown();
    }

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

    // A device of the model holding `held`, current as a connection leaves
    // it: its parameters read by the read job and shown on every page.
    void connect(Word type, const TKSM_para &held)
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
        holdOnDevice(held);
        host = std::make_unique<DisplayHost>(hostLink);
        host->config.Refresh_ConfigData();
        finish([&] {
            return host->requests().sendToDevice(SendType_KSM_ReadParas, QStringLiteral("Read"),
                                                 host->hdl(), current(), false);
        });
    }

    TKSM_Data &current() { return DeviceList->GetKSM_Datas(0); }

    // Starts a job and waits for its final result (and the link to be free).
    void finish(const std::function<bool()> &start)
    {
        const int before = host->finished;
        ASSERT_TRUE(start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->finished > before; }, WaitLimitMs))
            << host->texts.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !LinkIsBusy(hostLink); }, WaitLimitMs));
        EXPECT_EQ(host->result, seOK) << host->texts.join(QLatin1Char('\n')).toStdString();
    }

    SpinEdit *edit(QWidget *page, const char *name)
    {
        return page->findChild<SpinEdit *>(QString::fromLatin1(name));
    }

    TCommunication hostLink;
    ScopedPrompts prompts;
    std::unique_ptr<DisplayHost> host;
    QTemporaryDir folder;

private:
    std::array<int, 3> m_saved{};
    std::unique_ptr<ModelGlobalsGuard> globals;
};

TEST_F(ParameterDisplayDeviceTest, TheDevicesSetAppearsAndAnImportedOneIsLoadedIntoIt)
{
    TKSM_para held;
    LoadModelRange(CrossVertical, 0xFF, false);
    ShapeParaToModel(held);
    held.DeviceMode = 2; // vertical splicing
    held.LED_W = 1920;
    held.LED_H = 1080;
    held.Brightness = 37;
    connect(CrossVertical, held);

    EXPECT_EQ(edit(&host->effect, "RzSpinEditEx_Effect_Bright")->Value(), 37);
    EXPECT_EQ(host->led.RzSpinEditEx_LED_W->Value(), 1920);
    EXPECT_EQ(host->led.RzSpinEditEx_LED_H->Value(), 1080);
    EXPECT_EQ(host->led.cbb_Splic_mode->currentText(), QStringLiteral("Vertical splicing"));

    // A parameter file of this device with another brightness.
    Tksm list;
    list.KSM_DatasClear();
    TKSM_Data fromFile;
    fromFile.Assign(current());
    fromFile.KSM_Para.Brightness = 64; // the file keeps the device's set
    fromFile.KSM_FilePara.Brightness = 64;
    list.AddKSM_Data(fromFile);
    TJson json;
    WriteSettings(json, SystemSettings, list, SavedLinkSettings{}, CrossVertical, false, true);
    const QString path = folder.filePath(QStringLiteral("stage.rscx"));
    ASSERT_TRUE(SaveProjectFile(path, json));

    ParameterFiles files(*host);
    prompts.prompts.answer(
        QStringLiteral("After import the config file, the parameters will be replaced, sure?"),
        PromptAnswer::Ok);
    host->desktop.openAnswers.push_back(path);
    files.rztb_Config_ImportClick();
    EXPECT_EQ(edit(&host->effect, "RzSpinEditEx_Effect_Bright")->Value(), 64);
    EXPECT_EQ(deviceSet().Brightness, 37) << "an import sends nothing";

    finish([&] {
        files.rztb_Paras_SendClick();
        return true;
    });
    EXPECT_EQ(deviceSet().Brightness, 64);
    EXPECT_EQ(deviceSet().LED_W, 1920);
    EXPECT_EQ(current().KSM_Para.Brightness, 64) << "the job's read-back";
    EXPECT_EQ(edit(&host->effect, "RzSpinEditEx_Effect_Bright")->Value(), 64);
    EXPECT_EQ(host->led.RzSpinEditEx_LED_W->Value(), 1920);
    EXPECT_TRUE(host->texts.contains(QStringLiteral("Setting video processor parameters successfully!")))
        << host->texts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
