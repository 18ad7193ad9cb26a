// The LED screen page of the main window sending to the test device: what
// the operator changed lands in the device's parameter words, an unchanged
// screen writes nothing, and the device's read-back is shown on the page
// again, the open images on the canvas too. The window connected to the
// device by itself.

#include "ui_device/main_window_on_device.h"

#include "device/geometry_commands.h"
#include "ui/layout/img_size_move.h"
#include "ui/screen/led_layout.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/snapshot.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace {

constexpr Word CrossVertical = 23890; // family 1, cross and vertical splicing, 4 outputs
constexpr Word Family0 = 21586;       // output resolution sheet
constexpr Word Family3 = 26194;       // two images

class LedPageDeviceTest : public MainWindowOnDevice
{
protected:
    void SetUp() override
    {
        MainWindowOnDevice::SetUp();
        testdevice::installGeometryWrites(device);
    }

    void connectTo(Word type)
    {
        answerAs(type);
        open();
    }

    TKSM_para &edited() { return current().KSM_FilePara; }

    // Clicks and waits for the job's end.
    void sendWith(const char *button)
    {
        ASSERT_TRUE(runJob([&] { control<QAbstractButton>(button)->click(); }));
        EXPECT_EQ(window->link().FSendResult, seOK) << paneText().toStdString();
    }

    // 0xB0 requests that change the device (queries left out).
    int writes() const
    {
        int n = 0;
        for (const TAnsiCharArray &p : payloads(0xB0))
            n += !p.empty() && p[0] != 54;
        return n;
    }

    void chooseText(const char *list, const QString &text)
    {
        auto *c = control<QComboBox>(list);
        const int item = c->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        choose(c, item);
    }

    SpinEdit *edit(const char *name) { return control<SpinEdit>(name); }

    // The LED pixels the canvas's area of the image covers; none when the
    // canvas has no area of it.
    std::optional<TRect> areaOf(Word image)
    {
        const AreaList &areas = window->canvas()->areas();
        const int index = areas.indexOf(image);
        if (index < 0)
            return std::nullopt;
        return areas.at(index).originalrect;
    }
};

TEST_F(LedPageDeviceTest, SplicedScreenReachesTheDeviceAndComesBackOnThePage)
{
    connectTo(CrossVertical);
    chooseText("cbb_Splic_mode", QStringLiteral("Vertical splicing"));
    typeAndEnter(edit("RzSpinEditEx_LED_W"), QStringLiteral("1920"));
    ASSERT_EQ(edited().DeviceMode, 2);
    ASSERT_EQ(edited().LED_W, 1920);
    const LedLayout sent = ledLayoutOf(edited());

    device.clearRequests();
    sendWith("rzbtbtn_LEDscreen");
    EXPECT_GT(writes(), 0);
    const LedLayout held = ledLayoutOf(deviceSet());
    EXPECT_EQ(std::tuple(held.W, held.H, held.mode), std::tuple(sent.W, sent.H, sent.mode));
    EXPECT_EQ(held.out, sent.out);
    // The read-back is what the page shows now.
    EXPECT_EQ(edit("RzSpinEditEx_LED_W")->Value(), sent.W);
    EXPECT_EQ(edit("RzSpinEditEx_LED_H")->Value(), sent.H);
    EXPECT_EQ(control<QComboBox>("cbb_Splic_mode")->currentText(), QStringLiteral("Vertical splicing"));
    EXPECT_TRUE(ledLayoutOf(edited()) == sent);

    // Nothing changed since: the job compares and writes nothing.
    device.clearRequests();
    sendWith("rzbtbtn_LEDscreen");
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(harness.prompts.asked.empty());
}

TEST_F(LedPageDeviceTest, OutputResolutionSheetWritesItsGroupsAndTheMode)
{
    connectTo(Family0);
    // The LED send.
    typeAndEnter(edit("RzSpinEditEx_M_LED_W"), QStringLiteral("1600"));
    ASSERT_EQ(edited().LED_W, 1600);
    sendWith("rzbtbtn_M_LED_Setup");
    EXPECT_EQ(deviceSet().LED_W, 1600);
    EXPECT_EQ(edit("RzSpinEditEx_M_LED_W")->Value(), 1600);

    // The mode radio writes at once.
    sendWith("rzrdbtn_M_Reso_User");
    EXPECT_TRUE(deviceSet().ResoOut_Mode);
    EXPECT_TRUE(control<QRadioButton>("rzrdbtn_M_Reso_User")->isChecked());

    // A preset, then the output-resolution send.
    chooseText("cbb_M_Out_ResoOrd", QStringLiteral("1024*768@60Hz"));
    ASSERT_EQ(edited().ResoOut_Ord, 3);
    sendWith("rzbtbtn_M_Out_ResoSet");
    EXPECT_EQ(deviceSet().ResoOut_Ord, 3);
    EXPECT_EQ(control<QComboBox>("cbb_M_Out_ResoOrd")->currentText(), QStringLiteral("1024*768@60Hz"));

    sendWith("rzrdbtn_M_Reso_Auto");
    EXPECT_FALSE(deviceSet().ResoOut_Mode);
    EXPECT_TRUE(harness.prompts.asked.empty());
}

TEST_F(LedPageDeviceTest, OpenImagesComeBackOnTheCanvasAtTheShowingsAfterAScreenCommit)
{
    answerAs(Family3);
    make();
    TKSM_para held = modelSet(Family3);
    held.LED_W = 1920;
    held.LED_H = 1080;
    TKSM_para_Window &image1 = held.GetWindow_Paras(0);
    image1.Win_Type = 0x0800;
    image1.Win_X = 0;
    image1.Win_Y = 0;
    image1.Win_W = 1920;
    image1.Win_H = 1080;
    holdOnDevice(held);
    connect();
    const TRect whole{0, 0, 1920, 1080};
    ASSERT_EQ(areaOf(0), whole);

    typeAndEnter(edit("RzSpinEditEx_LED_W"), QStringLiteral("3840"));
    ASSERT_EQ(edited().LED_W, 3840);
    EXPECT_EQ(window->canvas()->areas().count(), 0) << "the committed screen rebuilds the canvas bare";

    sendWith("rzbtbtn_LEDscreen");
    ASSERT_EQ(deviceSet().LED_W, 3840);
    EXPECT_EQ(areaOf(0), whole) << "the showing after the write draws the image again";
    EXPECT_EQ(areaOf(1), std::nullopt) << "image 2 stays closed";
    ASSERT_TRUE(waitForReadBack());
    EXPECT_EQ(areaOf(0), whole);
    EXPECT_EQ(window->canvas()->finputinfo().basicwidth, 3840);
    snapshot(window.get(), QStringLiteral("led_page_sent_3840_image1_on_canvas"));

    // Enter on the unchanged width bares the canvas again; a background
    // read-back, which finds the device as the page has it, shows the image.
    typeAndEnter(edit("RzSpinEditEx_LED_W"), QStringLiteral("3840"));
    ASSERT_EQ(window->canvas()->areas().count(), 0);
    tag_ReadBackStatus readBack;
    readBack.Enable = true;
    readBack.KSM_Type = Family3;
    readBack.Address_No = current().Address_No;
    window->session().ReadBackStatus = readBack;
    ASSERT_TRUE(runJob([&] { window->core().readBackTimer()->start(1); }));
    ASSERT_FALSE(window->session().ReadBackStatus.Enable) << "the read-back has ended";
    EXPECT_EQ(areaOf(0), whole);
}

} // namespace
