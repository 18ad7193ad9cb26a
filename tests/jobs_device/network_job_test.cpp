// The IP configuration and network search jobs on the direct link (UDP on
// loopback) to the test device: writes, the search that reads them back,
// and the model and firmware checks that refuse them.

#include "language_switch.h"
#include "read_jobs_fixture.h"

#include "device/list_commands.h"
#include "device/udp_hub.h"
#include "jobs/job_network.h"
#include "link/cmd_network.h"
#include "link/prompt_service.h"

#include <functional>

using namespace testdevice;

namespace {

// Answers every prompt and keeps its text; in force while it lives.
struct PromptsShown : PromptService {
    PromptsShown() { SetPromptService(this); }
    ~PromptsShown() override { SetPromptService(nullptr); }
    PromptAnswer showPrompt(TWindowHandle, const QString &text, const QString &, PromptIcon, PromptButtons) override
    {
        shown << text;
        return PromptAnswer::Ok;
    }
    QStringList shown;
};

class NetworkJobs : public UdpDeviceLink
{
protected:
    void SetUp() override
    {
        UdpDeviceLink::SetUp();
        env.install(timing);
        sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) { got.take(record); };
        useModel(jobmodels::Family1, 0x20); // function bit 5: IP configuration offered
    }
    void TearDown() override
    {
        env.restore();
        UdpDeviceLink::TearDown();
    }

    void useModel(Word type, Byte functionByte) { useModel(device, type, functionByte); }
    static void useModel(TestDevice &unit, Word type, Byte functionByte)
    {
        unit.setModelType(type);
        auto v = unit.version();
        v.firmwareFunction = functionByte;
        unit.setVersion(v);
    }

    bool run(bool (*job)(TJobContext &), Word sign)
    {
        takeJobView();
        got = {};
        sink.messages.clear();
        device.clearRequests();
        TJobContext ctx(link, request, status,
                        {.szMessagestr = QStringLiteral("Set IP"), .hdl = sink.hdl(), .nSpecialSign = sign,
                         .ReadBackStatus = readBack});
        return job(ctx);
    }

    QString lastText() const { return sink.messages.empty() ? QString() : sink.messages.back().status.szMessagestr; }

    JobEnvironment env;
    RecordingSink sink;
    ReceivedRecords got;
    tag_ReadBackStatus readBack;
};

TEST_F(NetworkJobs, IpWrittenThenFoundBySearch)
{
    TNetwork &net = link.FtagNetwork;
    net.FNetwork_IP = "10.1.2.3";
    net.FNetwork_Subnet = "255.255.0.0";
    net.FNetwork_Gateway = "10.1.0.1";
    net.FNetwork_Port = 5010;
    ASSERT_TRUE(run(JobIPConfig, NetworkSignIp));
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(lastText(), "Set IP successfully!");
    ASSERT_TRUE(got.ipConfig);
    EXPECT_EQ(got.ipConfig->Network_cmd, 1);
    EXPECT_EQ(got.ipConfig->Network_IP, "10.1.2.3");
    EXPECT_EQ(got.ipConfig->Network_Port, 5010u);
    for (const auto &r : device.requests())
        EXPECT_EQ(r.dst, 0xF100);

    ASSERT_TRUE(run(JobNetsearch, NetworkSignSearch));
    ASSERT_TRUE(got.found);
    EXPECT_EQ(got.found->szRead_Network_IP, "10.1.2.3");
    EXPECT_EQ(got.found->szRead_Network_Gateway, "10.1.0.1");
    EXPECT_EQ(got.found->nRead_Network_Port, 5010);
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_SearchInfo}));
}

TEST_F(NetworkJobs, MacWriteReportsTheAddressOfTheLinkCopy)
{
    link.FtagNetwork.FNetwork_MACAddr = "00-FF-FE-0A-0B-0C";
    ASSERT_TRUE(run(JobIPConfig, NetworkSignMac));
    ASSERT_TRUE(got.ipConfig);
    EXPECT_EQ(got.ipConfig->Network_cmd, 0);
    EXPECT_EQ(got.ipConfig->Network_MACAddr, "00-FF-FE-0A-0B-0C");
    EXPECT_EQ(storedBytes(device, MacStore), (TAnsiCharArray{0x00, 0xFF, 0xFE, 0x0A, 0x0B, 0x0C}));
}

TEST_F(NetworkJobs, ModelAndFirmwareChecks)
{
    struct Case {
        const char *name;
        Word type;
        Byte function;
        Word sign;
        bool ok;
        TSendResult code;
        const char *text;
    };
    const Case cases[] = {
        {"function bit clear", jobmodels::Family1, 0x00, NetworkSignIp, false, seKSMReadErr,
         "The current version of video processor cannot set IP configuration, please upgrade to the latest "
         "version!"},
        {"MAC on old firmware", jobmodels::Family1, 0x1F, NetworkSignMac, false, seKSMReadErr,
         "The current version of video processor cannot set MAC address, please upgrade to the latest version!"},
        {"firmware not asked", jobmodels::Plain, 0x00, NetworkSignIp, true, seOK, "Set IP successfully!"},
        {"model without it", jobmodels::Family3, 0xFF, NetworkSignIp, false, seKSMReadErr,
         "This model of video processor does not support current settings!"},
        {"unknown model", 0x7777, 0xFF, NetworkSignIp, false, seKSMTypeErr,
         "Unable to identify the video processor model, please update the software!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useModel(c.type, c.function);
        EXPECT_EQ(run(JobIPConfig, c.sign), c.ok);
        EXPECT_EQ(link.FSendResult, c.code);
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(device.requestCount(CmdNetworkConfig), c.ok ? 1 : 0);
    }
}

TEST_F(NetworkJobs, SilentNetworkFailsTheSearch)
{
    // Only an exchange that must stay unanswered gets a short wait; one that
    // must be answered keeps a wait no busy machine runs into.
    constexpr int SilenceWait = 30;
    device.setFault(0x82, {.kind = DeviceFault::Silence});
    timing.FrameWaitTimeout = SilenceWait;
    EXPECT_FALSE(run(JobNetsearch, NetworkSignSearch));
    EXPECT_EQ(link.FSendResult, seKSMTypeErr);
    EXPECT_EQ(lastText(), "Search video processor failed!");
    device.clearFaults();

    // The version answers; once it has, the silent search may wait briefly.
    timing.FrameWaitTimeout = 2000;
    sink.onMessage = [this](const ReceivedMessage &m, const TJobRecord &record) {
        got.take(record);
        if (m.status.szMessagestr == QStringLiteral("Search video processor successfully!"))
            timing.FrameWaitTimeout = SilenceWait;
    };
    device.setFault(CmdNetworkConfig, {.kind = DeviceFault::Silence});
    EXPECT_FALSE(run(JobNetsearch, NetworkSignSearch));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(lastText(), "Set IP failed!");
}

// The device answers the first search request only after the search has
// given up on it and sent the retry: it is heard twice, with the same
// sequence number, yet it is one device and nobody is told of several.
TEST_F(NetworkJobs, ADeviceThatAnswersLateIsFoundOnceWithoutAWordOfOthers)
{
    PromptsShown prompts;
    // The late answer comes a second after the first wait ran out and a
    // second before the wait that the retry's answer began runs out.
    timing.FrameWaitTimeout = 2000;
    device.setFault(CmdNetworkConfig, {.kind = DeviceFault::Late, .times = 1, .delayMs = 3000});
    const bool found = run(JobNetsearch, NetworkSignSearch);

    ASSERT_TRUE(found);
    EXPECT_EQ(device.requestCount(CmdNetworkConfig), 2); // the request and its retry
    EXPECT_EQ(prompts.shown.join(QLatin1Char('\n')).toStdString(), "");
    ASSERT_TRUE(got.found);
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_SearchInfo}));
}

// Two units on one network share a MAC address (a factory default, or one
// written to both) and differ in their bar code or IP address: the search is
// answered by both, and the operator is told of several devices before any
// write that all of them would take.
TEST_F(NetworkJobs, TwoDevicesOfOneMacAddressAreToldAsSeveral)
{
    const TAnsiCharArray mac{0x00, 0xFF, 0xFE, 0x44, 0x55, 0x66};
    const std::string barCode = "TESTDEVICE000002";
    const struct
    {
        const char *name;
        std::function<void(TestDevice &)> differ;
    } cases[] = {
        {"another bar code",
         [&](TestDevice &d) { storeBytes(d, BarCodeStore, TAnsiCharArray(barCode.begin(), barCode.end())); }},
        {"another IP address",
         [](TestDevice &d) {
             storeBytes(d, IpConfigStore, {192, 168, 0, 51, 255, 255, 255, 0, 192, 168, 0, 1, 0x90, 0x13});
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestDevice twin;
        ASSERT_TRUE(twin.start()) << twin.errorString();
        useModel(twin, jobmodels::Family1, 0x20);
        storeBytes(device, MacStore, mac);
        storeBytes(twin, MacStore, mac);
        c.differ(twin);
        UdpHub hub({&device, &twin});
        link.FtagNetwork.FBroadcast_IP = QString::fromLatin1(UdpHub::Address);
        link.FtagNetwork.FBroadcast_Port = hub.port();
        ASSERT_TRUE(OpenNetLink(link.FtagNetwork));
        PromptsShown prompts;

        ASSERT_TRUE(run(JobNetsearch, NetworkSignSearch));
        EXPECT_EQ(twin.requestCount(CmdNetworkConfig), 1); // answered at the first request
        EXPECT_EQ(prompts.shown.join(QLatin1Char('\n')).toStdString(),
                  "Multiple devices are retrieved on the network. Please disconnect the redundant devices and "
                  "retrieve again!");
        ASSERT_TRUE(got.found);
        EXPECT_EQ(got.found->szRead_Network_Mac, "00-FF-FE-44-55-66");
        EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_SearchInfo}));
    }
}

// The operator switches to Russian while the search waits for the version
// reply: the failure of the step that began in English reads wholly Russian.
TEST_F(NetworkJobs, ASearchStepFailingAfterALanguageSwitchSaysSoInTheNewLanguage)
{
    device.setFault(0x82, {.kind = DeviceFault::Silence});
    timing.FrameWaitTimeout = 30;
    LanguageSwitchWatch watch(QStringLiteral("ru"), [](const QString &text) {
        return text == "Search video processor, please wait ...";
    });
    watch.watch(sink);

    EXPECT_FALSE(run(JobNetsearch, NetworkSignSearch));
    ASSERT_TRUE(watch.switched);
    ExpectWhollyRussian(watch.after);
    EXPECT_EQ(lastText(), QStringLiteral("Поиск видеопроцессора — ошибка!"));
}

} // namespace
