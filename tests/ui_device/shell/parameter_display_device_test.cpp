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

#include "ui_device/window_device_fixture.h"

#include "model/json_values.h"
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
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr Word CrossVertical = 23890; // family 1, cross and vertical splicing, 4 outputs

// The main window's part around the pages: the pages fitted to the model,
// every set shown by the parameter display, the device's against the set
// the pages showed before.
class DisplayHost : public WorkerHost
{
public:
    using WorkerHost::WorkerHost;

    void Show_Paras(TKSM_para &para, const TKSM_para &old, bool compare) override
    {
        display.Show_Paras(para, old, compare);
    }
    void showDevice(TKSM_Data &device) override { Show_Paras(device.KSM_Para, device.KSM_FilePara, true); }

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

class ParameterDisplayDeviceTest : public WindowDeviceTest
{
protected:
    void TearDown() override
    {
        host->shutdown();
        host.reset();
        WindowDeviceTest::TearDown();
    }

    // A device of the model holding `held`, current as a connection leaves
    // it: its parameters read by the read job and shown on every page.
    void connect(Word type, const TKSM_para &held)
    {
        makeCurrent(type);
        holdOnDevice(held);
        host = std::make_unique<DisplayHost>(hostLink);
        host->config.Refresh_ConfigData();
        finish(*host, [&] {
            ASSERT_TRUE(host->requests().sendToDevice(SendType_KSM_ReadParas, QStringLiteral("Read"),
                                                      host->hdl(), current(), false));
        });
    }

    SpinEdit *bright() { return host->effect.findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_Effect_Bright")); }

    std::unique_ptr<DisplayHost> host;
    QTemporaryDir folder;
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

    EXPECT_EQ(bright()->Value(), 37);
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
    EXPECT_EQ(bright()->Value(), 64);
    EXPECT_EQ(deviceSet().Brightness, 37) << "an import sends nothing";

    finish(*host, [&] { files.rztb_Paras_SendClick(); });
    EXPECT_EQ(deviceSet().Brightness, 64);
    EXPECT_EQ(deviceSet().LED_W, 1920);
    EXPECT_EQ(current().KSM_Para.Brightness, 64) << "the job's read-back";
    EXPECT_EQ(bright()->Value(), 64);
    EXPECT_EQ(host->led.RzSpinEditEx_LED_W->Value(), 1920);
    EXPECT_TRUE(host->texts.contains(QStringLiteral("Setting video processor parameters successfully!")))
        << host->texts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
