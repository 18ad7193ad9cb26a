// The function pages end to end: operator actions on the pages go through
// the request helper and the program's worker thread to the test device,
// whose parameters, EDID block and commands show that the value arrived.
//
// A brightness drag and a test pattern run in the main window after its own
// connection. The crop, EDID and input-timing sends need capability records
// no catalogue model has: their pages run on a shell whose worker is the
// real one, the device made current as a connection leaves it and the
// record adjusted.

#include "jobs_device/write_job_fixture.h"
#include "ui_device/main_window_on_device.h"
#include "ui_device/pages/page_device_rig.h"
#include "ui/support/operator_input.h"
#include "ui/support/widget_access.h"

#include "device/screen_commands.h"
#include "jobs/job_write_all.h"
#include "model/model_ops.h"
#include "model/device_lookup.h"
#include "model/param_number_tables.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/effect_rules.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/other_page.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>

using namespace writejobtest;

namespace {

class PagesOnDeviceTest : public WriteJobTest
{
protected:
    void SetUp() override
    {
        WriteJobTest::SetUp();
        timing.ParamSetInputSettleStep = 0;
        device.setReg(9, 0x09); // idle, and every update reported done
        closeLink(); // the pages' link takes the port
        rig = std::make_unique<PageDeviceRig>(link, hdl(), session);
    }

    void TearDown() override
    {
        rig.reset();
        WriteJobTest::TearDown();
    }

    // The model is loaded and the current device is one of it.
    TKSM_Data &connect(Word type)
    {
        useModel(type);
        return rig->useDevice(type);
    }

    // The job of the request the page staged has ended: its final result.
    TSendResult finished()
    {
        const int before = ++m_jobs;
        EXPECT_TRUE(PageDeviceRig::waitFor([&] { return sink.countKind(ReadData_SendResult) >= before; }));
        for (auto it = sink.messages.rbegin(); it != sink.messages.rend(); ++it)
            if (it->result)
                return *it->result;
        return seSendError;
    }

    // On the crop page: image `image` shows `source` with its crop open; the
    // width typed and Return, the height set with the spin buttons and
    // Return, then Send.
    void sendCrop(TKSM_para &edited, Word image, Word source, int width, int height)
    {
        tag_KSMRange &r = session.CurrentModelRange;
        r.Range_Cut_W_Min = 64;
        r.Range_Cut_W_Max = 1920;
        r.Range_Cut_H_Min = 48;
        r.Range_Cut_H_Max = 1080;
        Word rank = 0, position = 0;
        ASSERT_TRUE(SourceIndexInMask(r, source, r.Range_Cut_Source, rank, position));
        TKSM_para_Window &window = edited.GetWindow_Paras(image);
        window.Win_Source = source;
        window.Win_Type = 0x0800;
        window.Win_Cut_Switch = Word(1u << source);

        CropPage page(rig->shell);
        rig->shell.shellState.m_Current_WinNum = image;
        const TKSM_para blank;
        page.Show_CutSource(edited, blank, false, image, 0);
        ASSERT_TRUE(page.cut().cutEnable);
        typeAndEnter(widgets(page).RzSpinEditEx_Cut_Crop_W, QString::number(width));
        widgets(page).RzSpinEditEx_Cut_Crop_H->setValue(height);
        QTest::keyClick(widgets(page).RzSpinEditEx_Cut_Crop_H, Qt::Key_Return);
        widgets(page).rzbtbtn_Cut_Crop_ParasSetup->click();
    }

    std::unique_ptr<PageDeviceRig> rig;

private:
    int m_jobs = 0;
};

TEST_F(PagesOnDeviceTest, CropSendFamilyOneWritesTheImagesNumbers)
{
    TKSM_Data &d = connect(2110);
    ASSERT_TRUE(session.CurrentModelRange.Range_WinCropEnable);
    ASSERT_GE(d.KSM_FilePara.Window_ParaCount(), 2);
    const Word source = d.KSM_FilePara.GetWindow_Paras(1).GetCrop_Paras(0).Source_ID;
    setParameter(62, 1); // the device shows image 2 already
    sendCrop(d.KSM_FilePara, 1, source, 800, 600);

    EXPECT_EQ(finished(), seOK);
    const auto &numbers = CropParamNumbers[1][source];
    EXPECT_EQ(parameter(numbers[CropK_W]), 800);
    EXPECT_EQ(parameter(numbers[CropK_H]), 600);
}

TEST_F(PagesOnDeviceTest, CropSendFamilyThreeImageThreeSourceThreeUses254And255)
{
    useModel(2340);
    tag_KSMRange &r = session.CurrentModelRange;
    // Source id 3 may be cropped on this model.
    const auto at = std::find(r.Source_Array.begin(), r.Source_Array.end(), Word(3));
    ASSERT_NE(at, r.Source_Array.end());
    r.Range_Cut_Source = Word(r.Range_Cut_Source | (1u << (at - r.Source_Array.begin())));
    TKSM_Data &d = rig->useDevice(2340);
    ASSERT_EQ(d.KSM_FilePara.Window_ParaCount(), 4);
    ASSERT_TRUE(r.Range_WinCropEnable);
    Word w = 0, h = 0, x = 0, y = 0;
    ASSERT_TRUE(GetCropEntry(session.CurrentModelRange, d.KSM_FilePara, 2, 3, w, h, x, y))
        << "the model keeps a crop of source 3 in image 3";
    sendCrop(d.KSM_FilePara, 2, 3, 1000, 700);

    EXPECT_EQ(finished(), seOK);
    EXPECT_EQ(CropParamNumbersP3[2][3][CropK_W], 254);
    EXPECT_EQ(CropParamNumbersP3[2][3][CropK_H], 255);
    EXPECT_EQ(parameter(254), 1000);
    EXPECT_EQ(parameter(255), 700);
}

TEST_F(PagesOnDeviceTest, AnEdidCommitAndSendReachTheDevicesBlock)
{
    TKSM_Data &d = connect(2100);
    tag_KSMRange &r = session.CurrentModelRange;
    const Word source = d.KSM_FilePara.GetEDID_Paras(0).Source_ID;
    Word rank = 0, position = 0;
    ASSERT_TRUE(SourceIndexInMask(r, source, r.Range_EDID_Source, rank, position));
    // One range for every source group, without rate levels.
    tag_KSMRangeEDID all;
    all.EDID_Type = 0xFFFF;
    all.EDID_W_Min = 640, all.EDID_W_Max = 3840;
    all.EDID_H_Min = 480, all.EDID_H_Max = 2160;
    all.EDID_Freq_Min = 24, all.EDID_Freq_Max = 60;
    all.EDID_ResoFull = 600;
    r.Range_EDID = {all};
    r.Source_ImageArray.assign(r.Source_Array.size(), 0);

    InputSourcePage page(rig->shell);
    for (Word i = 0; i <= rank; ++i)
        widgets(page).cbb_EDID_Source->addItem(QStringLiteral("source %1").arg(i));
    choose(widgets(page).cbb_EDID_Source, rank);
    typeAndEnter(widgets(page).RzSpinEditEx_EDID_All_W, QStringLiteral("1280"));
    widgets(page).RzSpinEditEx_EDID_All_H->setValue(720);
    QTest::keyClick(widgets(page).RzSpinEditEx_EDID_All_H, Qt::Key_Return);
    widgets(page).rzbtbtn_EDID_All_Setup->click();

    EXPECT_EQ(finished(), seOK);
    EXPECT_EQ(testdevice::edidBlockWord(device, 4 + 3 * source), 1280);
    EXPECT_EQ(testdevice::edidBlockWord(device, 5 + 3 * source), 720);
    EXPECT_EQ(testdevice::edidBlockWord(device, 6 + 3 * source), 60);
}

TEST_F(PagesOnDeviceTest, ADviCustomTimingSendReachesTheInputResolutionCommand)
{
    TKSM_Data &d = connect(2000);
    tag_KSMRange &r = session.CurrentModelRange;
    tag_KSMRangeEDID inputs;
    inputs.EDID_Type = 0b110;
    inputs.EDID_W_Min = 1024, inputs.EDID_W_Max = 1920;
    inputs.EDID_H_Min = 768, inputs.EDID_H_Max = 1920;
    inputs.EDID_Freq_Min = 24, inputs.EDID_Freq_Max = 60;
    inputs.EDID_ResoFull = 165;
    inputs.EDID_HTotal = 160, inputs.EDID_VTotal = 45;
    r.Range_EDID = {inputs};
    r.Range_LED_W_Increment = 8;
    r.Range_LED_H_Increment = 1;
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(d.KSM_FilePara, 0, w, h, rate)) << "the model keeps the DVI entry";

    InputSourcePage page(rig->shell);
    page.configurePanels(r);
    widgets(page).cbb_M_DVI_ResoOrd->clear();
    widgets(page).cbb_M_DVI_ResoOrd->addItem(QStringLiteral("Custom"));
    choose(widgets(page).cbb_M_DVI_ResoOrd, 0);
    ASSERT_EQ(d.KSM_FilePara.ResoIn_DVI_Ord, 1);
    auto *width = page.findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_M_DVI_W"));
    typeAndEnter(width, QStringLiteral("1600"));
    ASSERT_TRUE(GetEdidEntry(d.KSM_FilePara, 0, w, h, rate));
    page.findChild<QPushButton *>(QStringLiteral("rzbtbtn_M_DVI_Setup"))->click();

    EXPECT_EQ(finished(), seOK);
    const std::vector<TAnsiCharArray> sent = payloads(0x86);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].size(), 8u);
    EXPECT_EQ(sent[0][1], 1) << "the custom number";
    EXPECT_EQ(Word(sent[0][2] | (sent[0][3] << 8)), w);
    EXPECT_EQ(Word(sent[0][4] | (sent[0][5] << 8)), h);
    EXPECT_EQ(Word(sent[0][6] | (sent[0][7] << 8)), rate);
    EXPECT_EQ(w, 1600);
}

// --- In the main window ---------------------------------------------------------

class PagesInWindowTest : public MainWindowOnDevice
{
protected:
    static constexpr Word CrossVertical = 23890; // family 1, eight test patterns
};

TEST_F(PagesInWindowTest, ABrightnessDragReachesTheDevicesParameter)
{
    answerAs(CrossVertical);
    open();
    auto *bar = control<QSlider>("advtrckbr_Effect_Bright");
    ASSERT_GE(bar->maximum(), 77);
    device.clearRequests();
    ASSERT_TRUE(runJob([&] {
        for (int v = 10; v <= 77; v += 7)
            bar->setValue(v);
        bar->setValue(77);
    }));

    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    EXPECT_EQ(deviceSet().Brightness, 77);
    EXPECT_EQ(current().KSM_FilePara.Brightness, 77);
    EXPECT_EQ(writes().size(), 1u) << "one write for the whole drag";
    EXPECT_EQ(paneText(), QStringLiteral("Modify the brightness of the video processor successfully!"));
    EXPECT_EQ(control<SpinEdit>("RzSpinEditEx_Effect_Bright")->Value(), 77);
}

TEST_F(PagesInWindowTest, ATestPatternOfTheMenuReachesTheDevice)
{
    answerAs(CrossVertical);
    open();
    ASSERT_EQ(window->state().m_Current_WinNum, 0);
    device.clearRequests();
    ASSERT_TRUE(runJob([&] { control<QAction>("mni_Testpattern_3")->trigger(); }));
    EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    const std::vector<TAnsiCharArray> b0 = payloads(0xB0);
    ASSERT_FALSE(b0.empty());
    EXPECT_EQ(b0.back(), (TAnsiCharArray{62, 0, 3}));
}

} // namespace
