// The LED screen page sending to the test device through the real worker
// thread: what the operator changed lands in the device's parameter words,
// an unchanged screen writes nothing, and the device's read-back is shown on
// the page again. The page sits in a host that stands in for the main window
// (the worker, the result messages, the display of the device's set).

#include "ui_device/window_device_fixture.h"

#include "device/geometry_commands.h"
#include "ui/screen/led_page.h"
#include "ui/shell/spin_edit.h"
#include "ui/support/led_page_stand_ins.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

constexpr Word CrossVertical = 23890; // family 1, cross and vertical splicing, 4 outputs
constexpr Word Family0 = 21586;       // output resolution sheet

// The main window's part around the page: the device's set shown on the page
// at each final result.
class DeviceHost : public WorkerHost
{
public:
    using WorkerHost::WorkerHost;

    void showDevice(TKSM_Data &device) override
    {
        if (page) {
            const TKSM_para blank;
            showLedSetForTest(*page, device.KSM_Para, blank, false);
        }
    }

    LedScreenPage *page = nullptr;
};

class LedPageDeviceTest : public WindowDeviceTest
{
protected:
    void SetUp() override
    {
        WindowDeviceTest::SetUp();
        testdevice::installGeometryWrites(device);
    }

    void TearDown() override
    {
        page.reset();
        host->shutdown();
        host.reset();
        WindowDeviceTest::TearDown();
    }

    // A connected device of the model; the page shows its set as the device
    // holds it after a first read.
    void connect(Word type)
    {
        makeCurrent(type);
        host = std::make_unique<DeviceHost>(hostLink);
        page = std::make_unique<LedScreenPage>(*host);
        host->page = page.get();
        configureLedPageForTest(*page);
        const TKSM_para blank;
        TKSM_Data &d = current();
        showLedSetForTest(*page, d.KSM_Para, blank, false);
        d.KSM_FilePara.Assign(d.KSM_Para);
    }

    TKSM_para &edited() { return current().KSM_FilePara; }

    // Clicks and waits for the job's final result (and the link to be free).
    void sendWith(QAbstractButton *button)
    {
        finish(*host, [button] { button->click(); });
    }

    // 0xB0 requests that change the device (queries left out).
    int writes() const
    {
        int n = 0;
        for (const TAnsiCharArray &p : payloads(0xB0))
            n += !p.empty() && p[0] != 54;
        return n;
    }

    void typeAndEnter(SpinEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<DeviceHost> host;
    std::unique_ptr<LedScreenPage> page;
};

TEST_F(LedPageDeviceTest, SplicedScreenReachesTheDeviceAndComesBackOnThePage)
{
    connect(CrossVertical);
    QComboBox *modes = page->cbb_Splic_mode;
    modes->setCurrentIndex(modes->findText(QStringLiteral("Vertical splicing")));
    typeAndEnter(page->RzSpinEditEx_LED_W, QStringLiteral("1920"));
    ASSERT_EQ(edited().DeviceMode, 2);
    ASSERT_EQ(edited().LED_W, 1920);
    const LedLayout sent = ledLayoutOf(edited());

    sendWith(page->rzbtbtn_LEDscreen);
    EXPECT_GT(writes(), 0);
    const LedLayout held = ledLayoutOf(deviceSet());
    EXPECT_EQ(std::tuple(held.W, held.H, held.mode), std::tuple(sent.W, sent.H, sent.mode));
    EXPECT_EQ(held.out, sent.out);
    // The read-back is what the page shows now.
    EXPECT_EQ(page->RzSpinEditEx_LED_W->Value(), sent.W);
    EXPECT_EQ(page->RzSpinEditEx_LED_H->Value(), sent.H);
    EXPECT_EQ(page->cbb_Splic_mode->currentText(), QStringLiteral("Vertical splicing"));
    EXPECT_TRUE(ledLayoutOf(edited()) == sent);

    // Nothing changed since: the job compares and writes nothing.
    device.clearRequests();
    sendWith(page->rzbtbtn_LEDscreen);
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(prompts.prompts.asked.empty());
}

TEST_F(LedPageDeviceTest, OutputResolutionSheetWritesItsGroupsAndTheMode)
{
    connect(Family0);
    // The LED send.
    typeAndEnter(page->RzSpinEditEx_M_LED_W, QStringLiteral("1600"));
    ASSERT_EQ(edited().LED_W, 1600);
    sendWith(page->rzbtbtn_M_LED_Setup);
    EXPECT_EQ(deviceSet().LED_W, 1600);
    EXPECT_EQ(page->RzSpinEditEx_M_LED_W->Value(), 1600);

    // The mode radio writes at once.
    sendWith(page->rzrdbtn_M_Reso_User);
    EXPECT_TRUE(deviceSet().ResoOut_Mode);
    EXPECT_TRUE(page->rzrdbtn_M_Reso_User->isChecked());

    // A preset, then the output-resolution send.
    QComboBox *presets = page->cbb_M_Out_ResoOrd;
    presets->setCurrentIndex(presets->findText(QStringLiteral("1024*768@60Hz")));
    emit presets->activated(presets->currentIndex());
    ASSERT_EQ(edited().ResoOut_Ord, 3);
    sendWith(page->rzbtbtn_M_Out_ResoSet);
    EXPECT_EQ(deviceSet().ResoOut_Ord, 3);
    EXPECT_EQ(page->cbb_M_Out_ResoOrd->currentText(), QStringLiteral("1024*768@60Hz"));

    sendWith(page->rzrdbtn_M_Reso_Auto);
    EXPECT_FALSE(deviceSet().ResoOut_Mode);
    EXPECT_TRUE(prompts.prompts.asked.empty());
}

} // namespace
