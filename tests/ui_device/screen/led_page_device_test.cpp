// The LED screen page sending to the test device through the real worker
// thread: what the operator changed lands in the device's parameter words,
// an unchanged screen writes nothing, and the device's read-back is shown on
// the page again. The page sits in a host that stands in for the main window
// (the worker, the result messages, the display of the device's set).

#include "link_device/command_fixture.h"

#include "device/geometry_commands.h"
#include "device/screen_commands.h"
#include "link/cmd_memory.h"
#include "link/link_access.h"
#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/factory_defaults.h"
#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_numbering.h"
#include "ui/screen/led_page.h"
#include "ui/shell/shell_worker.h"
#include "ui/shell/spin_edit.h"
#include "ui/support/led_page_stand_ins.h"
#include "ui/support/model_globals_guard.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

constexpr Word CrossVertical = 23890; // family 1, cross and vertical splicing, 4 outputs
constexpr Word Family0 = 21586;       // output resolution sheet
constexpr int WaitLimitMs = 20000;    // a bound for a job that never ends, not a timing

// The main window's part around the page: the real worker thread, the result
// messages of its jobs (parameters decoded into the device's state, which is
// shown on the page and copied into the edited set at the end), a log.
class DeviceHost : public RecordingShell, public ResultSink
{
public:
    explicit DeviceHost(TCommunication &link) : m_link(link), m_helper(m_worker, link) {}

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
            if (page) {
                const TKSM_para blank;
                showLedSetForTest(*page, device.KSM_Para, blank, false);
            }
            device.KSM_FilePara.Assign(device.KSM_Para);
            ++finished;
        }
    }

    void shutdown() { m_worker.shutdown(); }

    LedScreenPage *page = nullptr;
    QStringList texts;
    TSendResult result = seOK;
    int finished = 0;

private:
    TCommunication &m_link;
    ThreadWorker m_worker{nullptr};
    RequestHelper m_helper;
};

class LedPageDeviceTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        closeLink();
        // The window's own link settings: Ethernet with a fixed address, TCP
        // to the device on loopback. The worker opens and closes the link for
        // each job in its thread.
        ethernetSettings(hostLink);
        hostLink.FtagNetwork.FnPollInterval = 2;
        hostLink.FnReadWaitTimeOut = link.FnReadWaitTimeOut;
        m_saved = {IdlePollCount.load(), IdlePollInterval.load(), IdlePollIntervalSpecial.load()};
        IdlePollCount = 3;
        IdlePollInterval = 1;
        IdlePollIntervalSpecial = 1;
        globals = std::make_unique<ModelGlobalsGuard>();
        testdevice::installGeometryWrites(device);
        testdevice::installScreenCommands(device);
        testdevice::presetEdidBlock(device);
        device.setReg(9, 0x09); // idle, every update reported done
    }

    void TearDown() override
    {
        page.reset();
        host->shutdown();
        host.reset();
        globals.reset();
        IdlePollCount = m_saved[0];
        IdlePollInterval = m_saved[1];
        IdlePollIntervalSpecial = m_saved[2];
        CommandTest::TearDown();
    }

    // A connected device of the model; the page shows its set as the device
    // holds it after a first read.
    void connect(Word type)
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
        host = std::make_unique<DeviceHost>(hostLink);
        page = std::make_unique<LedScreenPage>(*host);
        host->page = page.get();
        configureLedPageForTest(*page);
        const TKSM_para blank;
        TKSM_Data &d = DeviceList->GetKSM_Datas(0);
        showLedSetForTest(*page, d.KSM_Para, blank, false);
        d.KSM_FilePara.Assign(d.KSM_Para);
    }

    TKSM_para &edited() { return DeviceList->GetKSM_Datas(0).KSM_FilePara; }

    // Clicks and waits for the job's final result (and the link to be free).
    void sendWith(QAbstractButton *button)
    {
        const int before = host->finished;
        button->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->finished > before; }, WaitLimitMs))
            << host->texts.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !LinkIsBusy(hostLink); }, WaitLimitMs));
        EXPECT_EQ(host->result, seOK) << host->texts.join(QLatin1Char('\n')).toStdString();
    }

    // The set as the device's parameter words hold it.
    TKSM_para deviceSet(int count)
    {
        TKSM_para para;
        ShapeParaToModel(para);
        for (int n = 0; n < count; ++n) {
            const TAnsiCharArray b = device.readRam(DeviceMemory::RamParameters + 2u * n, 2);
            SetParamByProtocol(Word(n), Word(b[0] | (b[1] << 8)), para);
        }
        return para;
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

    TCommunication hostLink;
    ScopedPrompts prompts;
    std::unique_ptr<DeviceHost> host;
    std::unique_ptr<LedScreenPage> page;

private:
    std::array<int, 3> m_saved{};
    std::unique_ptr<ModelGlobalsGuard> globals;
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
    const LedLayout held = ledLayoutOf(deviceSet(160));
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
    EXPECT_EQ(deviceSet(69).LED_W, 1600);
    EXPECT_EQ(page->RzSpinEditEx_M_LED_W->Value(), 1600);

    // The mode radio writes at once.
    sendWith(page->rzrdbtn_M_Reso_User);
    EXPECT_TRUE(deviceSet(69).ResoOut_Mode);
    EXPECT_TRUE(page->rzrdbtn_M_Reso_User->isChecked());

    // A preset, then the output-resolution send.
    QComboBox *presets = page->cbb_M_Out_ResoOrd;
    presets->setCurrentIndex(presets->findText(QStringLiteral("1024*768@60Hz")));
    emit presets->activated(presets->currentIndex());
    ASSERT_EQ(edited().ResoOut_Ord, 3);
    sendWith(page->rzbtbtn_M_Out_ResoSet);
    EXPECT_EQ(deviceSet(69).ResoOut_Ord, 3);
    EXPECT_EQ(page->cbb_M_Out_ResoOrd->currentText(), QStringLiteral("1024*768@60Hz"));

    sendWith(page->rzrdbtn_M_Reso_Auto);
    EXPECT_FALSE(deviceSet(69).ResoOut_Mode);
    EXPECT_TRUE(prompts.prompts.asked.empty());
}

} // namespace
