// The VGA DDC, test pattern and clock jobs against the test device.

#include "write_job_fixture.h"

#include "device/list_commands.h"
#include "jobs/job_ddc_pattern_clock.h"

using namespace writejobtest;

namespace {

// Switches to model 2100 and builds the pattern job's context; the tests then read the 0xB0
// payloads the device received, in the order they came.
class PatternTest : public WriteJobTest
{
protected:
    void SetUp() override
    {
        WriteJobTest::SetUp();
        useModel(2100);
    }
    // pattern * 256 puts the pattern in the high byte of the data word. Pattern 3 gives 0x0300,
    // which goes out after the code as {62, 0, 3}. The window travels in nSpecialSign, and code
    // defaults to 62, the only code whose window is checked first.
    bool pattern(Word window, Byte pattern, Byte code = 62)
    {
        TJobContext ctx = context("Pattern");
        ctx.nksm_addr = code;
        ctx.nksm_data = Word(pattern * 256);
        ctx.nSpecialSign = window;
        return JobTestpattern(ctx);
    }
    // Makes the device ignore window selections while accepting them.
    void ignoreSelection()
    {
        // Wraps the device's own 0xB0 handler. A four-byte selection starting 49, 62 is answered
        // with status 0 but never reaches the device, so parameter 62 keeps its old value. Every
        // other request goes to the saved handler.
        device.setHandler(0xB0, [plain = device.handler(0xB0)](testdevice::TestDevice &d,
                                                              const testdevice::DeviceRequest &r) {
            if (r.payload.size() == 4 && r.payload[0] == 49 && r.payload[1] == 62)
                return std::optional<TAnsiCharArray>(TAnsiCharArray{0});
            return plain(d, r);
        });
    }
};

} // namespace

TEST_F(PatternTest, WindowAlreadySelectedGetsThePatternAtOnce)
{
    setParameter(62, 1);
    ASSERT_TRUE(pattern(1, 3));
    // Parameter 62 already equals window 1, so the read {54, 62, 1, 0} is followed straight away
    // by the pattern, with no selection in between.
    EXPECT_EQ(payloads(0xB0), std::vector<TAnsiCharArray>({{54, 62, 1, 0}, {62, 0, 3}}));
    EXPECT_EQ(device.requestCount(0x82), 1);
    EXPECT_EQ(lastText(), "Pattern successfully!");
}

TEST_F(PatternTest, OtherWindowIsSelectedAndConfirmedFirst)
{
    setParameter(62, 0);
    updateDone();
    ASSERT_TRUE(pattern(1, 0));
    // Parameter 0 differs from window 1, so the order is: read, select (49), read again to
    // confirm, then the pattern.
    EXPECT_EQ(payloads(0xB0),
              std::vector<TAnsiCharArray>({{54, 62, 1, 0}, {49, 62, 1, 0}, {54, 62, 1, 0}, {62, 0, 0}}));
    EXPECT_EQ(parameter(62), 1);
    EXPECT_EQ(link.FSendResult, seOK);
}

TEST_F(PatternTest, OtherCodeSkipsTheWindowCheck)
{
    // Code 70 is not 62, so the pattern goes out alone, with no read or selection before it.
    ASSERT_TRUE(pattern(1, 2, 70));
    EXPECT_EQ(payloads(0xB0), std::vector<TAnsiCharArray>({{70, 0, 2}}));
}

TEST_F(PatternTest, SelectionThatDoesNotTakeFailsBeforeThePattern)
{
    setParameter(62, 0);
    ignoreSelection();
    EXPECT_FALSE(pattern(1, 3));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Switch to image 2 failed! Parameters setting not completed!");
    // The job ends on the confirming read, because the window still reads 0 after a selection that
    // was answered but ignored.
    EXPECT_EQ(payloads(0xB0).back(), TAnsiCharArray({54, 62, 1, 0}));

    // A refused selection is worded with the request text.
    device.setHandler(0xB0, [plain = device.handler(0xB0)](testdevice::TestDevice &d,
                                                          const testdevice::DeviceRequest &r) {
        // Status 2 for any four-byte selection makes the device refuse it, rather than ignore it
        // as in the first half of this test.
        if (r.payload.size() == 4 && r.payload[0] == 49)
            return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
        return plain(d, r);
    });
    EXPECT_FALSE(pattern(1, 3));
    EXPECT_EQ(lastText(), "Pattern failed! Parameters setting not completed!");
}

TEST_F(PatternTest, BusyDeviceStopsTheSwitch)
{
    // With the device busy, nothing that changes it may go out.
    busy();
    EXPECT_FALSE(pattern(1, 3));
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    EXPECT_TRUE(writes().empty());
}

TEST_F(PatternTest, DdcAndClockSendOneCommandEach)
{
    TJobContext ddc = context("VGA-DDC writing");
    ddc.nksm_addr = 84;
    ASSERT_TRUE(JobVGADDC(ddc));
    EXPECT_EQ(payloads(0xB0), std::vector<TAnsiCharArray>({{84}}));
    EXPECT_EQ(lastText(), "VGA-DDC writing successfully!");

    // One command and its outcome: no progress is shown for it.
    for (const ReceivedMessage &m : sink.messages)
        EXPECT_EQ(m.status.nPercentValue, 0u);

    // A fixed clock keeps the 0x87 payload the same on every run, so it can be compared with the
    // bytes the device stored.
    SetCommandClock([] { return QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5)); });
    TJobContext clock = context("Send video processor timing command");
    ASSERT_TRUE(JobTiming(clock));
    ASSERT_EQ(payloads(0x87).size(), 1u);
    EXPECT_EQ(testdevice::storedBytes(device, testdevice::ClockStore), payloads(0x87)[0]);
    for (const ReceivedMessage &m : sink.messages)
        EXPECT_EQ(m.status.nPercentValue, 0u);

    // Status 1 on 0x87, and later status 2 on 0xB0, are each reported as seKSMSetupErr with the
    // request text followed by " failed!".
    device.setFault(0x87, {.kind = testdevice::DeviceFault::BadStatus, .status = 1});
    EXPECT_FALSE(JobTiming(clock));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Send video processor timing command failed!");

    device.setFault(0xB0, {.kind = testdevice::DeviceFault::BadStatus, .status = 2});
    EXPECT_FALSE(JobVGADDC(ddc));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "VGA-DDC writing failed!");
}

TEST_F(PatternTest, ApplyAllSendsOnlyTheVersionRead)
{
    // With bApplyAll set, each of the three jobs sends only the version read (0x82). It then fails
    // with the shared "Parameters setting not completed!" ending.
    for (auto job : {JobVGADDC, JobTestpattern, JobTiming}) {
        device.clearRequests();
        TJobContext ctx = context();
        ctx.nksm_addr = 62;
        ctx.bApplyAll = true;
        EXPECT_FALSE(job(ctx));
        ASSERT_EQ(device.requests().size(), 1u);
        EXPECT_EQ(device.requests()[0].command, 0x82);
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
        EXPECT_TRUE(lastText().endsWith(" failed! Parameters setting not completed!")) << lastText().toStdString();
    }
}
