// The parameter display and the parameter files through the main window
// against the test device: after the window's own connection its pages show
// what the device holds; an imported file's values appear on the pages
// without being sent; "Load config parameters" writes them into the device,
// and the pages then show what the device holds.

#include "ui_device/main_window_on_device.h"

#include "model/json_values.h"
#include "model/saved_link_settings.h"
#include "model/settings_file.h"
#include "ui/common/spin_edit.h"
#include "ui/support/snapshot.h"

#include <QComboBox>
#include <QToolButton>

namespace {

constexpr Word CrossVertical = 23890; // family 1, cross and vertical splicing, 4 outputs

class ParameterDisplayDeviceTest : public MainWindowOnDevice
{
protected:
    SpinEdit *edit(const char *name) { return control<SpinEdit>(name); }

    // A parameter file of the current device whose sets carry this
    // brightness.
    QString fileWithBrightness(Word brightness)
    {
        Tksm list;
        list.KSM_DatasClear();
        TKSM_Data fromFile;
        fromFile.Assign(current());
        fromFile.KSM_Para.Brightness = brightness;
        fromFile.KSM_FilePara.Brightness = brightness;
        list.AddKSM_Data(fromFile);
        TJson json;
        const TSession &session = window->session();
        WriteSettings(session, json, session.SystemSettings, list, SavedLinkSettings{}, CrossVertical, false,
                      true);
        const QString path = m_files.filePath(QStringLiteral("stage.rscx"));
        EXPECT_TRUE(SaveProjectFile(path, json));
        return path;
    }

private:
    QTemporaryDir m_files;
};

TEST_F(ParameterDisplayDeviceTest, TheDevicesSetAppearsAndAnImportedOneIsLoadedIntoIt)
{
    answerAs(CrossVertical);
    make();
    TKSM_para held = modelSet(CrossVertical);
    held.DeviceMode = 2; // vertical splicing
    held.LED_W = 1920;
    held.LED_H = 1080;
    held.Brightness = 37;
    holdOnDevice(held);
    connect();

    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 37);
    EXPECT_EQ(edit("RzSpinEditEx_LED_W")->Value(), 1920);
    EXPECT_EQ(edit("RzSpinEditEx_LED_H")->Value(), 1080);
    EXPECT_EQ(control<QComboBox>("cbb_Splic_mode")->currentText(), QStringLiteral("Vertical splicing"));

    harness.prompts.answer(
        QStringLiteral("After import the config file, the parameters will be replaced, sure?"),
        PromptAnswer::Ok);
    harness.desktop.openAnswers.push_back(fileWithBrightness(64));
    control<QToolButton>("rztb_Config_Import")->click();
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 64);
    EXPECT_EQ(current().KSM_FilePara.Brightness, 64);
    ASSERT_FALSE(harness.prompts.asked.empty());
    EXPECT_TRUE(harness.prompts.asked.back().text.startsWith(QStringLiteral("Import config from file successfully!")));
    EXPECT_EQ(deviceSet().Brightness, 37) << "an import sends nothing";

    ASSERT_TRUE(runJob([&] { control<QToolButton>("rztb_Paras_Send")->click(); }));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    EXPECT_EQ(paneText(), QStringLiteral("Setting video processor parameters successfully!"));
    const TKSM_para nowHeld = deviceSet();
    EXPECT_EQ(nowHeld.Brightness, 64);
    EXPECT_EQ(nowHeld.LED_W, 1920);
    EXPECT_EQ(nowHeld.DeviceMode, 2);
    // The write's read-back is the device's state, shown and committed.
    EXPECT_EQ(current().KSM_Para.Brightness, 64);
    EXPECT_TRUE(current().KSM_FilePara == current().KSM_Para);
    EXPECT_EQ(edit("RzSpinEditEx_Effect_Bright")->Value(), 64);
    EXPECT_EQ(edit("RzSpinEditEx_LED_W")->Value(), 1920);
    EXPECT_EQ(edit("RzSpinEditEx_LED_H")->Value(), 1080);
    EXPECT_EQ(control<QComboBox>("cbb_Splic_mode")->currentText(), QStringLiteral("Vertical splicing"));
    snapshot(window.get(), QStringLiteral("parameter_display_device_after_send"));
}

} // namespace
