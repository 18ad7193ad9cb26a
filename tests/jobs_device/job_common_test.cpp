// The opening every single-device job shares, against the test device.

#include "common_job_fixture.h"

#include "jobs/job_common.h"
#include "link/cmd_identity.h"

using namespace testdevice;

namespace {

// Model 1000: setup right on bit 3 of the device's function byte.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Protocol="1" FunCode_Setup="131"/>
  <KSM KSM_Type="2000" KSM_Protocol="1" FunCode_Setup="131"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Used as the device's function byte to grant the setup right; a case that passes 0 instead leaves
// the device without it.
constexpr Byte SetupBit = 0x08;

// A job made of the shared steps: the opening, then an idle poll and one
// register read.
bool sampleJob(TJobContext &ctx, TOpenChecks checks, bool resultOnApplyAll)
{
    TJobSteps job(ctx, 5);
    tag_KSMVersion version;
    // Runs the version read (command 0x82) and the checks chosen by checks; on failure it has
    // already sent its own code and text, so the job only needs to return false.
    if (!job.OpenDevice(version, checks))
        return false;
    // In apply-all mode the job stops right after the opening, so only the version command reaches
    // the device.
    if (ctx.bApplyAll)
        return job.EndForApplyAll(resultOnApplyAll);
    // Polls with one 0xA1 request per attempt until the device is idle; the busy test shows it
    // gives up after IdlePollCount attempts with seKSMBusyErr.
    if (!job.WaitIdle(job.StepText("Query %s parameters")))
        return false;
    job.AddressProcessor();
    Byte value = 0;
    // Reads register 12; a failed read only marks the job through ReadFailed and does not return,
    // so the job still advances and reaches Succeed.
    if (!ReadStatusRegister(ctx.link, ctx.frame, job.ProcessorAddress(), true, ctx.status, ctx.hdl, 12, value,
                            false, 1))
        job.ReadFailed();
    job.Advance();
    // Returns false once ReadFailed was called, yet still sends the end text, as the failed-read
    // test expects "Apply successfully!" together with seKSMReadErr.
    return job.Succeed();
}

class CommonStepsTest : public JobDeviceTest
{
protected:
    void SetUp() override
    {
        JobDeviceTest::SetUp();
        // Every test in the fixture sees models 1000 and 2000, so setDeviceModel with 2000 gives a
        // type mismatch against the context's type 1000.
        installCatalogue(kCatalogue);
    }
};

struct OpeningCase {
    const char *name;
    Word deviceType;
    Byte function;
    bool silentVersion;
    bool applyAll;
    TOpenChecks checks;
    bool expectResult;
    TSendResult expectCode;
    const char *expectLast;       // last text sent
    std::vector<Byte> expectCommands;
};

} // namespace

TEST_F(CommonStepsTest, OpeningChecksEndTheJobWithTheirOwnCodeAndText)
{
    const OpeningCase cases[] = {
        {"all passes", 1000, SetupBit, false, false, TOpenChecks::TypeAndSetup, true, seOK,
         "Apply successfully!", {0x82, 0xA1, 0xA1}},
        {"version read fails", 1000, SetupBit, true, false, TOpenChecks::TypeAndSetup, false, seKSMTypeErr,
         "Read video processor version failed! Please reconnect!", {0x82, 0x82}},
        {"type differs", 2000, SetupBit, false, false, TOpenChecks::TypeAndSetup, false, seKSMTypeErr,
         "Video processor type is different! Please reconnect!", {0x82}},
        {"type differs, user-mode wording", 2000, SetupBit, false, false, TOpenChecks::TypeOnly, false,
         seKSMTypeErr, "Video processor type is different! Please reconnect!", {0x82}},
        {"setup not enabled", 1000, 0, false, false, TOpenChecks::TypeAndSetup, false, seUnableSetup,
         "The current version of Video processor cannot set parameters, please upgrade to the latest version!",
         {0x82}},
        {"type only ignores the setup right", 1000, 0, false, false, TOpenChecks::TypeOnly, true, seOK,
         "Apply successfully!", {0x82, 0xA1, 0xA1}},
        {"apply-all stops after the check", 1000, SetupBit, false, true, TOpenChecks::TypeAndSetup, true, seOK,
         "Read video processor version successfully!", {0x82}},
    };
    // All cases share one fixture, so each one resets the model, faults, request log and messages
    // before it runs.
    for (const OpeningCase &c : cases) {
        SCOPED_TRACE(c.name);
        setDeviceModel(c.deviceType, c.function);
        device.clearFaults();
        if (c.silentVersion)
            device.setFault(0x82, DeviceFault{DeviceFault::Silence});
        device.clearRequests();
        sink.messages.clear();
        // Seeded with a code no case expects, so a job that never writes its result code fails the
        // check.
        link.FSendResult = seBusy;

        TJobContext ctx = context("Apply", 1000, 1, c.applyAll);
        EXPECT_EQ(sampleJob(ctx, c.checks, true), c.expectResult);
        if (c.applyAll) {
            // The version read's own code stays.
            EXPECT_EQ(link.FSendResult, seOK);
        } else {
            EXPECT_EQ(link.FSendResult, c.expectCode);
        }
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.back().status.szMessagestr, QString::fromUtf8(c.expectLast));
        EXPECT_EQ(commands(), c.expectCommands);
        // Failures and apply-all endings must report 100 percent; the percent of a full success is
        // not checked here.
        if (!c.expectResult || c.applyAll) {
            EXPECT_EQ(sink.messages.back().status.nPercentValue, 100u);
        }
    }
}

TEST_F(CommonStepsTest, NoWindowRunsTheSameCommandsAndSendsNothing)
{
    setDeviceModel(1000, SetupBit);
    TJobContext ctx = context("Apply", 1000);
    // An empty window handle: the job must send the same commands yet post no messages to the
    // sink.
    ctx.hdl = TWindowHandle{};
    EXPECT_TRUE(sampleJob(ctx, TOpenChecks::TypeAndSetup, false));
    EXPECT_EQ(commands(), (std::vector<Byte>{0x82, 0xA1, 0xA1}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(CommonStepsTest, BusyDeviceEndsWithTheBusyText)
{
    setDeviceModel(1000, SetupBit);
    // With 0 here the poll never sees idle, so all IdlePollCount attempts are spent and the
    // register 12 read is never sent.
    device.setReg(9, 0x00); // never idle
    TJobContext ctx = context("Apply", 1000);
    EXPECT_FALSE(sampleJob(ctx, TOpenChecks::TypeAndSetup, false));
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    EXPECT_EQ(sink.messages.back().status.szMessagestr, "The video processor is busy, please try again later!");
    EXPECT_EQ(device.requestCount(0xA1), timing.IdlePollCount.load());
}

TEST_F(CommonStepsTest, FailedReadLetsTheJobEndWithReadError)
{
    setDeviceModel(1000, SetupBit);
    // The poll's register reads pass, the read of register 12 does not.
    device.setHandler(0xA1, [](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        // Answers the register 12 read with a single nonzero byte, which the read treats as a
        // failure; every other read gets a zero byte followed by the register value.
        if (!r.payload.empty() && r.payload[0] == 12)
            return TAnsiCharArray{0x02};
        return TAnsiCharArray{0x00, d.reg(r.payload.empty() ? 0 : r.payload[0])};
    });
    TJobContext ctx = context("Apply", 1000);
    EXPECT_FALSE(sampleJob(ctx, TOpenChecks::TypeAndSetup, false));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    // The job still reaches its end text.
    EXPECT_EQ(sink.messages.back().status.szMessagestr, "Apply successfully!");
}

TEST_F(CommonStepsTest, ReadBackHandOverCarriesTheRequest)
{
    // Differs from IdlePollInterval, so swapping which interval each hand-over uses shows up in
    // the comparison.
    timing.IdlePollIntervalSpecial = 7; // tells the two intervals apart
    TJobContext ctx = context("Write LED screen", 1000, 3, true);
    TJobSteps job(ctx, 2);
    // The record expected after a write has twice IdlePollCount retries, the special interval and
    // the job text, with type 1000 and address 3 taken from the context.
    job.HandOverReadBackAfterWrite(true);
    job.HandOverReadBackAfterBusy();
    ASSERT_EQ(readBacks.size(), 2u);

    tag_ReadBackStatus afterWrite;
    afterWrite.Enable = true;
    afterWrite.KSM_Type = 1000;
    afterWrite.Address_No = 3;
    afterWrite.CheckSignEnable = true;
    afterWrite.RetryCount = static_cast<Word>(2 * timing.IdlePollCount);
    afterWrite.IntervalTime = static_cast<Word>(timing.IdlePollIntervalSpecial.load());
    afterWrite.MessageStr = "Write LED screen";
    afterWrite.ApplyAll = true;
    EXPECT_EQ(readBacks[0], afterWrite);

    // After a busy ending the hand-over uses IdlePollCount retries, the normal interval and no
    // text; every other field matches the record after a write.
    tag_ReadBackStatus afterBusy = afterWrite;
    afterBusy.RetryCount = static_cast<Word>(timing.IdlePollCount.load());
    afterBusy.IntervalTime = static_cast<Word>(timing.IdlePollInterval.load());
    afterBusy.MessageStr = {};
    EXPECT_EQ(readBacks[1], afterBusy);
    // Each read-back hand-over message must carry a kind; a message with bReadData set but no kind
    // means the flag leaked into an ordinary status.
    for (const ReceivedMessage &m : sink.messages)
        EXPECT_FALSE(m.status.bReadData && !m.kind) << "bReadData left set";
    // The shared status must also have bReadData cleared after both hand-overs.
    EXPECT_FALSE(status.bReadData);
}
