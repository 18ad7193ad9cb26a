// Connecting to one processor and to a cascade, against the test device.

#include "common_job_fixture.h"

#include "jobs/job_connect.h"
#include "link/session_enabler.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace testdevice;

namespace {

// Function byte bits of the test models: setup right on bit 3, function RAM
// on bit 5.
constexpr Byte SetupBit = 0x08;
// FunRamBit is combined with SetupBit to form the function byte given to setDeviceModel. Without
// it, the model has no function RAM to read.
constexpr Byte FunRamBit = 0x20;

// These are the per-model capabilities the connect job consults. Cascade_Enable and Cascade_MaxNum
// bound the address scan, and KSM_Protocol picks the family. Type 4242 is absent from the list and
// type 7000 has family 7; both are used below to reach the unknown-model paths.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="3" Enable_LCD="1"
       Enable_Schedule="1" FunCode_Setup="131" Enable_FunRAM="1" FunCode_FunRAM="133" Package_Data_Len="256"/>
  <KSM KSM_Type="1100" KSM_Protocol="1" Cascade_Enable="0" Cascade_MaxNum="4" FunCode_Setup="131"/>
  <KSM KSM_Type="1200" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="1" FunCode_Setup="131"/>
  <KSM KSM_Type="1300" KSM_Protocol="2" FunCode_Setup="131" Enable_DSPRAM="1" FunCode_DSPRAM="0"/>
  <KSM KSM_Type="500" KSM_Protocol="0" FunCode_Setup="131"/>
  <KSM KSM_Type="3000" KSM_Protocol="3" FunCode_Setup="131" Enable_USB="1" FunCode_USBList="0"/>
  <KSM KSM_Type="7000" KSM_Protocol="7" FunCode_Setup="131"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

class ConnectTest : public JobDeviceTest
{
protected:
    void SetUp() override
    {
        JobDeviceTest::SetUp();
        // Every test starts from this catalogue and then picks its model with setDeviceModel.
        installCatalogue(kCatalogue);
        device.presetFlash(0xAA000, TAnsiCharArray(52, 0xAA)); // a valid EDID block
    }

    bool connect()
    {
        TJobContext ctx = context("Connect", 0, 0);
        // Only the job's own verdict comes back here. The reason for a failure is read afterwards
        // from link.FSendResult and the texts.
        return JobConnecting(ctx);
    }

    // Version requests the device took in, by destination (a silent address
    // takes nothing in).
    std::vector<Word> versionTargets() const
    {
        std::vector<Word> out;
        for (const DeviceRequest &r : device.requests())
            if (r.command == 0x82)
                out.push_back(r.dst);
        return out;
    }

    // This shows whether the query reached the device at all, apart from whether a crop record was
    // delivered. It counts 0xB0 requests whose payload starts with 51.
    int cropQueries() const
    {
        int n = 0;
        for (const DeviceRequest &r : device.requests())
            n += r.command == 0xB0 && !r.payload.empty() && r.payload[0] == 51;
        return n;
    }

    // dataKinds holds (kind, address) pairs in delivery order. Only the kind is compared, so a
    // record from any address counts.
    bool hasKind(int kind) const
    {
        return std::any_of(dataKinds.begin(), dataKinds.end(), [kind](auto &k) { return k.first == kind; });
    }
};

using Kinds = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(ConnectTest, OneDeviceIsIdentifiedAndReadWhole)
{
    setDeviceModel(1000, SetupBit | FunRamBit);
    device.setAddresses(cascade({1})); // addresses 2 and 3 stay silent
    TAnsiCharArray function(128, 0);
    // Only these first 16 bytes are filled; the rest of the 128-byte block stays zero. LCD_LanType
    // 5 and User_Count 8 below are the little-endian words at offsets 0 and 2, and LED_Area_Max
    // 0x200000 is the 32-bit word at offset 12.
    const TAnsiCharArray head{0x05, 0x00, 0x08, 0x00, 0x00, 0x10, 0x00, 0x08, 0x40, 0x00,
                              0x20, 0x00, 0x00, 0x00, 0x20, 0x00};
    std::copy(head.begin(), head.end(), function.begin());
    // The block sits at FunctionDataRamAddress, so the function RAM read that FunRamBit enables
    // returns it.
    device.writeRam(FunctionDataRamAddress, function);

    EXPECT_TRUE(connect());
    EXPECT_EQ(link.FSendResult, seOK);
    // Every record is tagged with address 1, since the silent addresses deliver nothing.
    EXPECT_EQ(dataKinds, (Kinds{{0, 1}, {16, 1}, {4, 1}, {7, 1}, {8, 1}, {9, 1}}));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].LCD_LanType, 5);
    EXPECT_EQ(infos[0].User_Count, 8);
    EXPECT_EQ(infos[0].LED_W_Max, 4096);
    EXPECT_EQ(infos[0].LED_H_Max, 2048);
    EXPECT_EQ(infos[0].LED_Area_Max, 0x200000u);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].KSM_Type, 1000);
    EXPECT_EQ(parameters[0].Paranum, 170);
    const QStringList t = texts();
    EXPECT_EQ(t.first(), "Connect, please wait ...");
    EXPECT_TRUE(t.contains("Connect successfully!"));
    EXPECT_EQ(t.last(), "Connect successfully!");
    // The last progress message reports 100 percent.
    EXPECT_EQ(sink.messages.back().status.nPercentValue, 100u);
}

TEST_F(ConnectTest, CascadeWithAGapFindsTheDevicesBehindIt)
{
    setDeviceModel(1000, SetupBit);
    // Address 2 is silent, yet the scan goes on to 3, because model 1000 allows up to three
    // cascaded processors.
    device.setAddresses(cascade({1, 3}));

    EXPECT_TRUE(connect());
    EXPECT_EQ(link.FSendResult, seOK);
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].Address, 1);
    EXPECT_EQ(versions[1].Address, 3);
    // Without function RAM the LCD languages come from registers 12 and 13.
    EXPECT_EQ(dataKinds, (Kinds{{0, 1}, {1, 3},
                                {16, 1}, {4, 1}, {7, 1}, {8, 1}, {9, 1},
                                {16, 3}, {4, 3}, {7, 3}, {8, 3}, {9, 3}}));
    // There is one parameter record per answering address, so the second one comes from address 3.
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[1].Address_No, 3);
    EXPECT_EQ(texts().last(), "Connect successfully!");
}

TEST_F(ConnectTest, CascadedDeviceOfAnotherModelStopsBeforeAnyRead)
{
    setDeviceModel(1000, SetupBit);
    device.setAddresses(cascade({1, 2, 3}));
    // This replaces the version reply. Every address answers as model 1000 except 0xF103, which
    // reports 1100; the reply is a 0x00 byte followed by the version bytes.
    device.setHandler(0x82, [](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        DeviceVersion v = d.version();
        if (r.dst == 0xF103)
            v.ksmType = 1100;
        TAnsiCharArray reply{0x00};
        const TAnsiCharArray bytes = v.replyBytes();
        reply.insert(reply.end(), bytes.begin(), bytes.end());
        return reply;
    });

    EXPECT_FALSE(connect());
    EXPECT_EQ(link.FSendResult, seKSMTypeErr);
    // The versions of addresses 1 and 2 are delivered before the mismatch at address 3 stops the
    // job.
    EXPECT_EQ(dataKinds, (Kinds{{0, 1}, {1, 2}}));
    // No 0xB0 request is sent at all, because the type check finishes before any data read.
    EXPECT_EQ(device.requestCount(0xB0), 0);
    EXPECT_EQ(texts().last(), "Unable to support cascading video processors of different versions. Please "
                              "disconnect from different video processors before reconnecting!");
}

TEST_F(ConnectTest, CascadeScanFollowsTheCatalogue)
{
    struct Case {
        Word type;
        std::vector<Word> probed;
    };
    const Case cases[] = {
        {1100, {0xF101}}, // no cascade, whatever the maximum says
        {1200, {0xF101}}, // cascade with a maximum of 1
        {1000, {0xF101, 0xF102, 0xF103}},
    };
    // Four addresses answer, so only the catalogue limits the probes. For example, type 1000 stops
    // at 0xF103 although 0xF104 would answer.
    device.setAddresses(cascade({1, 2, 3, 4}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        setDeviceModel(c.type, SetupBit);
        // The previous case's requests are cleared so that versionTargets sees only this connect.
        device.clearRequests();
        // The result is ignored here; only the probed destinations are checked.
        connect();
        EXPECT_EQ(versionTargets(), c.probed);
    }
}

TEST_F(ConnectTest, EdidAndCropAreReadOnlyForFamiliesOneAndTwoWithoutDspRam)
{
    struct Case {
        Word type;
        bool edidAndCrop;
    };
    // These types have KSM_Protocol 1, 2, 0 and 3. 1300 is family 2 but has Enable_DSPRAM set, so
    // only 1000 is expected to read EDID and crop.
    const Case cases[] = {{1000, true}, {1300, false}, {500, false}, {3000, false}};
    device.setAddresses(cascade({1}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        setDeviceModel(c.type, SetupBit);
        device.clearRequests();
        dataKinds.clear();
        connect();
        EXPECT_EQ(hasKind(ReadData_EDID), c.edidAndCrop);
        EXPECT_EQ(hasKind(ReadData_Crop), c.edidAndCrop);
        EXPECT_EQ(cropQueries(), c.edidAndCrop ? 1 : 0);
        // The parameter read happens for every family.
        EXPECT_TRUE(hasKind(ReadData_Parameters));
    }
}

TEST_F(ConnectTest, OpeningFailuresSayWhatWentWrong)
{
    struct Case {
        const char *name;
        Word type;
        Byte function;
        bool silent;
        TSendResult code;
        const char *text;
        Kinds kinds;
    };
    const Case cases[] = {
        {"silent", 1000, SetupBit, true, seKSMTypeErr,
         "Connect failed! Please check whether the serial port is connected to a video processor or restart "
         "the video processor!", {}},
        {"model unknown", 4242, SetupBit, false, seKSMTypeErr,
         "Unable to identify the video processor model, please update the software!", {}},
        {"family unknown", 7000, SetupBit, false, seKSMTypeErr,
         "Unable to identify the video processor model, please update the software!", {}},
        {"no setup right", 1100, 0, false, seUnableSetup,
         "The current version of video processors cannot set parameters, please upgrade to the latest "
         "version!", {{0, 1}}},
    };
    device.setAddresses(cascade({1}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDeviceModel(c.type, c.function);
        // Faults are cleared per case, so the silence set for the first case does not carry into
        // the later ones.
        device.clearFaults();
        if (c.silent)
            device.setFault(0x82, DeviceFault{DeviceFault::Silence});
        device.clearRequests();
        dataKinds.clear();
        sink.messages.clear();
        EXPECT_FALSE(connect());
        EXPECT_EQ(link.FSendResult, c.code);
        EXPECT_EQ(texts().last(), QString::fromUtf8(c.text));
        // Only the last case delivers a record: the version of address 1 is read before the
        // missing setup right is found.
        EXPECT_EQ(dataKinds, c.kinds);
        // In every failing case the job stops before any 0xB0 request.
        EXPECT_EQ(device.requestCount(0xB0), 0);
    }
}

TEST_F(ConnectTest, SilentDeviceHintNamesTheMedium)
{
    // The hint's wording follows the connection medium passed in.
    EXPECT_EQ(ConnectHintText(Net_connect),
              "Please check whether the ethernet is connected to a video processor or restart the video processor!");
    EXPECT_EQ(ConnectHintText(WIFI_connect),
              "Please check whether the WiFi is connected to a video processor or restart the video processor!");
}

TEST_F(ConnectTest, FailedUsbListReadStillReleasesTheList)
{
    setDeviceModel(3000, SetupBit);
    device.setAddresses(cascade({1}));
    device.setFault(0x61, DeviceFault{DeviceFault::Silence}); // the list lies in DSP RAM

    EXPECT_FALSE(connect());
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_FALSE(hasKind(ReadData_USBList));
    std::vector<TAnsiCharArray> modeWrites;
    for (const TAnsiCharArray &p : payloads(0xA0))
        if (!p.empty() && p[0] == 9)
            modeWrites.push_back(p);
    // The mode-9 writes first set bit 0x02 and then clear it. The clearing write is still sent
    // after the list read failed, and the processor's mode byte ends with the bit clear.
    EXPECT_EQ(modeWrites, (std::vector<TAnsiCharArray>{{9, 0x02, 0, 0x02}, {9, 0x02, 0, 0x00}}));
    EXPECT_EQ(device.processor().modeBits[9] & 0x02, 0);
    // A record was not read: the end text says the connection failed.
    EXPECT_EQ(texts().last(), "Connect failed!");
}

TEST_F(ConnectTest, FailedReadStaysAFailureWhenLaterReadsSucceed)
{
    setDeviceModel(1000, SetupBit);
    device.setAddresses(cascade({1}));
    device.setFault(0x72, DeviceFault{DeviceFault::Silence}); // the EDID block lies in flash

    EXPECT_FALSE(connect());
    // The crop and schedule reads after it went well, yet the job failed.
    EXPECT_TRUE(hasKind(ReadData_Crop));
    EXPECT_TRUE(hasKind(ReadData_Schedule));
    EXPECT_FALSE(hasKind(ReadData_EDID));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(texts().last(), "Connect failed!");
}

TEST(FunctionData, DecodesWordsAndRefusesShortBlocks)
{
    tag_KSM_Info info;
    info.User_Count = 77;
    // A 15-byte block is one byte short of the 16 the decoder needs. It returns false and leaves
    // info as it was.
    EXPECT_FALSE(DecodeFunctionData(TAnsiCharArray(15, 0x11), 2, info));
    EXPECT_EQ(info.User_Count, 77); // untouched
    TAnsiCharArray bytes(16, 0);
    bytes[12] = 0x01;
    bytes[15] = 0x80;
    ASSERT_TRUE(DecodeFunctionData(bytes, 2, info));
    EXPECT_EQ(info.Address_No, 2);
    EXPECT_EQ(info.User_Count, 0);
    // Offsets 12 to 15 form LED_Area_Max little-endian, so 0x01 at offset 12 and 0x80 at offset 15
    // give 0x80000001. User_Count reads zero bytes, replacing the old 77.
    EXPECT_EQ(info.LED_Area_Max, 0x80000001u);
    // The two register bytes are combined low byte first, so 0x34 and 0x12 give LCD_LanType
    // 0x1234.
    const tag_KSM_Info fromRegisters = FunctionDataFromRegisters(0x34, 0x12, 4);
    EXPECT_EQ(fromRegisters.LCD_LanType, 0x1234);
    EXPECT_EQ(fromRegisters.Address_No, 4);
}

TEST_F(ConnectTest, RegisteredJobsRunOnTheWorkerThread)
{
    setDeviceModel(1100, SetupBit);
    device.setAddresses(cascade({1}));
    // The fixture's link is closed before a second link opens the same pty path.
    closeLink();
    // A link of its own, so that its serial port is made where it is used:
    // on the worker thread.
    TCommunication workerLink{shared};
    workerLink.FKSM_Comm_Mode = Serial_connect;
    workerLink.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
    workerLink.FtagKSMPort.FnCloseWait = 0;
    workerLink.FtagKSMPort.FnPollInterval = 2;
    JobSessionEnabler enabler{session};
    TCommunicateThread worker{shared, &enabler};
    // After registration, SendCommand dispatches on workerLink.FSendType for both send types used
    // in the loop.
    RegisterConnectJobs(worker);

    for (TSendType kind : {SendType_KSM_Connecting, SendType_KSM_ReadVersion}) {
        SCOPED_TRACE(int(kind));
        // finishedRequests only grows. Its value before sending lets the wait below notice when
        // this request ends.
        const std::uint64_t before = worker.finishedRequests();
        sink.messages.clear();
        workerLink.FSendType = kind;
        ASSERT_TRUE(worker.SendCommand(workerLink, {.form = RequestForm::Device,
                                                    .szMessagestr = QStringLiteral("Go"),
                                                    .hdl = hdl(),
                                                    .nksmtype = 1100,
                                                    .nAddress_No = 1}));
        QElapsedTimer timer;
        timer.start();
        // The main thread's event loop runs in 5 ms slices, for at most 5000 ms, until the worker
        // reports one more finished request.
        while (worker.finishedRequests() == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_GT(worker.finishedRequests(), before);
        EXPECT_EQ(sink.finalResult(), std::optional<TSendResult>(seOK));
    }
    // Across both runs only the version read delivers a firmware record, so exactly one is
    // counted.
    EXPECT_EQ(sink.countKind(ReadData_Firmware), 1);
    // The worker is shut down before its locals, the enabler and the link, go out of scope.
    worker.shutdown();
}
