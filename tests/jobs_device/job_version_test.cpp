// Reading the versions of a processor and its chips, against the test device.

#include "common_job_fixture.h"
#include "language_switch.h"

#include "jobs/job_version.h"
#include "model/job_text.h"

using namespace testdevice;

namespace {

constexpr Byte SetupBit = 0x08;

// The catalogue holds one model of family 1 and one of family 0. Which parts each has is set per
// test by useModel, not here.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Protocol="1" FunCode_Setup="131"/>
  <KSM KSM_Type="500" KSM_Protocol="0" FunCode_Setup="131"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Each flag switches on one optional part in the capability record. All flags default to false, so
// Parts{} stands for a model without any of them.
struct Parts {
    bool barCode = false, txc1 = false, txc2 = false, cascade = false;
    bool dsp2 = false, fpga1 = false, fpga2 = false, fpga3 = false;
};

class VersionTest : public JobDeviceTest
{
protected:
    void SetUp() override
    {
        JobDeviceTest::SetUp();
        installCatalogue(kCatalogue);
    }

    // The device and the capability record of a model with these parts.
    void useModel(Word type, const Parts &p, Byte function = SetupBit)
    {
        setDeviceModel(type, function);
        // The range is loaded from the catalogue first and overwritten field by field afterwards,
        // so the flags below win over whatever the catalogue says.
        LoadModelRange(session, type, function, false);
        TakeTransferSizes(shared, session.CurrentModelRange);
        tag_KSMRange &r = session.CurrentModelRange;
        r.Enable_BarCode = p.barCode;
        r.Enable_Txc1 = p.txc1;
        r.Enable_Txc2 = p.txc2;
        r.Cascade_Enable = p.cascade;
        r.Enable_DSP2 = p.dsp2;
        r.Enable_FPGA1 = p.fpga1;
        r.Enable_FPGA2 = p.fpga2;
        r.Enable_FPGA3 = p.fpga3;
    }

    bool readVersions(Word type, bool applyAll = false)
    {
        // applyAll is passed through to the context; with it set the job stops after the MCU read.
        TJobContext ctx = context("Read firmware", type, 1, applyAll);
        return JobReadVersion(ctx);
    }

    // (command, destination, controller class, Ethernet port) of the
    // requests other than the ready polls.
    std::vector<std::tuple<int, int, int, int>> traffic() const
    {
        std::vector<std::tuple<int, int, int, int>> out;
        for (const DeviceRequest &r : device.requests())
            if (r.command != 0xA1)
                out.emplace_back(r.command, r.dst, r.controllerClass, r.ethPort);
        return out;
    }

    std::uint32_t highestPercent() const
    {
        // This is the highest percentage among all progress messages, whatever order they came in.
        std::uint32_t top = 0;
        for (const ReceivedMessage &m : sink.messages)
            top = std::max(top, m.status.nPercentValue);
        return top;
    }
};

using Traffic = std::vector<std::tuple<int, int, int, int>>;

} // namespace

TEST_F(VersionTest, EveryPartOfAFullModelIsReadAtItsOwnAddress)
{
    Parts all;
    all.barCode = all.txc1 = all.txc2 = all.cascade = true;
    all.dsp2 = all.fpga1 = all.fpga2 = all.fpga3 = true;
    useModel(1000, all);

    EXPECT_TRUE(readVersions(1000));
    EXPECT_EQ(link.FSendResult, seOK);
    // The expected order is: MCU version and 0xA2 at 0xF101, then the 0xB1 select at 0xF100. Next
    // come the two cards at 0xF000 with controller class 0 on Ethernet ports 1 and 2. Last are the
    // chip reads, 0xB0 at 0xF201 and the rest at 0xF101.
    EXPECT_EQ(traffic(), (Traffic{{0x82, 0xF101, 8, 0},
                                  {0xA2, 0xF101, 8, 0},
                                  {0xB1, 0xF100, 8, 0},
                                  {0x82, 0xF000, 0, 1},
                                  {0x82, 0xF000, 0, 2},
                                  {0xB0, 0xF201, 8, 0},
                                  {0xB4, 0xF101, 8, 0},
                                  {0xB2, 0xF101, 8, 0},
                                  {0xB3, 0xF101, 8, 0},
                                  {0xB5, 0xF101, 8, 0}}));
    ASSERT_EQ(firmwares.size(), 1u);
    const tag_KSMFirmware &f = firmwares[0];
    EXPECT_EQ(f.Address_No, 1);
    EXPECT_EQ(f.MCU_Version.KSM_Type, 1000);
    EXPECT_EQ(f.BarCode_Data, "KSM0000000000001");
    // None of the part flags, BarCode_Faild included, may report a failure.
    for (bool failed : {f.MCU_Failed, f.DSP1_Failed, f.DSP2_Failed, f.FPGA1_Failed, f.FPGA2_Failed,
                        f.FPGA3_Failed, f.Txc1_Failed, f.Txc2_Failed, f.BarCode_Faild})
        EXPECT_FALSE(failed);
    EXPECT_FALSE(f.FPGA3_Version.Firmware_Version.isEmpty());
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Read FPGA1 version, please wait ...")); // card 1 beside card 2
    EXPECT_TRUE(t.contains("Read DSP1 version, please wait ..."));
    EXPECT_EQ(t.last(), "Read firmware successfully!");
    EXPECT_EQ(highestPercent(), 100u);
}

TEST_F(VersionTest, FamilyZeroNamesItsOneCardFpgaAndAsksNoSecondDsp)
{
    Parts p;
    p.txc1 = p.dsp2 = p.fpga1 = true;
    useModel(500, p);

    EXPECT_TRUE(readVersions(500));
    // Family 0 sends no 0xB1 select and asks its one card on Ethernet port 0. Unlike 1000, no 0xB4
    // follows the 0xB0 request, even though dsp2 is set.
    EXPECT_EQ(traffic(), (Traffic{{0x82, 0xF101, 8, 0},
                                  {0x82, 0xF000, 0, 0},
                                  {0xB0, 0xF201, 8, 0},
                                  {0xB2, 0xF101, 8, 0}}));
    ASSERT_EQ(firmwares.size(), 1u);
    EXPECT_FALSE(firmwares[0].DSP2_Failed);
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Read FPGA version, please wait ..."));
    EXPECT_TRUE(t.contains("Read DSP2 version, please wait ...")); // the poll still runs
    EXPECT_EQ(t.last(), "Read firmware successfully!");
}

TEST_F(VersionTest, ChipThatDoesNotAnswerIsMarkedAndTheOthersAreStillRead)
{
    Parts p;
    p.fpga1 = p.fpga2 = true;
    useModel(1000, p);
    device.setFault(0xB0, DeviceFault{DeviceFault::Silence}); // DSP1

    EXPECT_TRUE(readVersions(1000));
    EXPECT_EQ(link.FSendResult, seOK);
    // FPGA1 and FPGA2 are still asked exactly once each after DSP1 gave no answer.
    EXPECT_EQ(device.requestCount(0xB2), 1);
    EXPECT_EQ(device.requestCount(0xB3), 1);
    ASSERT_EQ(firmwares.size(), 1u);
    EXPECT_TRUE(firmwares[0].DSP1_Failed);
    EXPECT_FALSE(firmwares[0].FPGA2_Failed);
    // A partly failed read still returns true with seOK, but ends with the "accomplish" text
    // instead of the success text.
    EXPECT_EQ(texts().last(), "Read firmware accomplish!");
}

TEST_F(VersionTest, FailedSelectSkipsBothCards)
{
    Parts p;
    p.txc1 = p.txc2 = p.cascade = true;
    useModel(1000, p);
    // Here the select answers with a bad status instead of staying silent.
    device.setFault(0xB1, DeviceFault{DeviceFault::BadStatus});

    EXPECT_TRUE(readVersions(1000));
    ASSERT_EQ(firmwares.size(), 1u);
    EXPECT_TRUE(firmwares[0].Txc1_Failed);
    EXPECT_FALSE(firmwares[0].Txc2_Failed);
    for (const DeviceRequest &r : device.requests())
        EXPECT_NE(r.dst, 0xF000) << "a card was asked";
    EXPECT_EQ(texts().last(), "Read firmware accomplish!");
}

TEST_F(VersionTest, WrongOrSilentMcuEndsWithTheTypeMessage)
{
    struct Case {
        const char *name;
        Word requested;
        bool silent;
    };
    const Case cases[] = {
        {"another model", 500, false},
        {"silent device of the right model", 1000, true},
        {"silent device, request for type 0", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The device is always model 1000. Each case rebuilds the model and clears the earlier
        // case's faults and records, so only its own condition applies.
        useModel(1000, Parts{});
        device.clearFaults();
        if (c.silent)
            device.setFault(0x82, DeviceFault{DeviceFault::Silence});
        firmwares.clear();
        sink.messages.clear();
        // Asking for another type and getting no answer both end the same way, with no firmware
        // record.
        EXPECT_FALSE(readVersions(c.requested));
        EXPECT_EQ(link.FSendResult, seKSMTypeErr);
        EXPECT_TRUE(firmwares.empty());
        EXPECT_EQ(texts().last(), "Video processor type is different! Please reconnect!");
    }
}

TEST_F(VersionTest, DeviceWithoutSetupRightStillDeliversItsVersions)
{
    useModel(1000, Parts{}, 0);
    // The job returns false with seUnableSetup, yet delivers the firmware record and ends with the
    // success text.
    EXPECT_FALSE(readVersions(1000));
    EXPECT_EQ(link.FSendResult, seUnableSetup);
    ASSERT_EQ(firmwares.size(), 1u);
    EXPECT_EQ(texts().last(), "Read firmware successfully!");
}

TEST_F(VersionTest, ApplyAllStopsAfterTheMcu)
{
    Parts all;
    all.barCode = all.fpga1 = true;
    useModel(1000, all);
    EXPECT_FALSE(readVersions(1000, true));
    // Only the MCU version request is sent, and no firmware record is delivered.
    EXPECT_EQ(commands(), (std::vector<Byte>{0x82}));
    EXPECT_TRUE(firmwares.empty());
}

// The operator switches to Russian while the second DSP's step waits for the
// device to be idle: the step's read after the wait, and every later text,
// the last one with the window's request text, read wholly Russian.
TEST_F(VersionTest, AStepStartedBeforeALanguageSwitchGoesOnInTheNewLanguage)
{
    Parts p;
    p.dsp2 = p.fpga1 = true;
    useModel(1000, p);
    // The switch to Russian happens inside the sink callback when the DSP2 step's text is shown,
    // so the step is still running when the language changes.
    LanguageSwitchWatch watch(QStringLiteral("ru"),
                              [](const QString &text) { return text == "Read DSP2 version, please wait ..."; });
    watch.watch(sink);
    TJobContext ctx = context(QString(), 1000);
    // The request text is given as a translatable format, so the final text built from it changes
    // language along with the rest.
    ctx.szMessagestr = DeviceText(N_("Query the %s firmware information"));

    EXPECT_TRUE(JobReadVersion(ctx));
    ASSERT_TRUE(watch.switched);
    ExpectWhollyRussian(watch.after);
    EXPECT_TRUE(watch.after.contains(QStringLiteral("Чтение версии DSP2, подождите ...")))
        << qPrintable(watch.after.join(QLatin1Char('\n')));
    // The final text is the request text in Russian with the success ending.
    EXPECT_EQ(watch.after.last(), QStringLiteral("Запрос сведений о прошивке видеопроцессора — успешно!"));
}
