// Reading one user mode against the test device: the validity words that
// spare the read of an empty mode, the mode index of modes 9 to 16, the
// flash slot of family 0, failures and bApplyAll.

#include "read_jobs_fixture.h"

#include "jobs/job_user_modes_read.h"

using namespace testdevice;

namespace {

constexpr std::uint32_t ParamRam = 0x10000000;
constexpr std::uint32_t UserModeRam = 0x10010000;

class ReadModeUserJob : public ReadJobTest
{
protected:
    // Byte(value) keeps the low byte, and value >> 8 gives the high byte.
    void setParam(Word number, Word value) { device.writeRam(ParamRam + 2u * number, {Byte(value), Byte(value >> 8)}); }
    // The 0xAA, 0x00 start marks the area at that index as holding parameters.
    void storeMode(int index) { device.writeRam(UserModeRam + index * 0x1000u, {0xAA, 0x00, 0x34, 0x12}); }

    // The text set here is extended into "Read user mode successfully!" or "Read user mode
    // failed!".
    bool readMode(Byte m)
    {
        return run(JobReadModeUser, [m](TJobContext &c) {
            c.nksm_addr = m;
            c.szMessagestr = "Read user mode";
        });
    }
};

TEST_F(ReadModeUserJob, EmptyModeIsNotReadAndSaysSo)
{
    useModel(jobmodels::Family1);
    // Only bit 11 is clear, which is the bit for c=3, shown as mode 4.
    setParam(18, 0xFFFF & ~(1u << 11)); // every mode of 1 to 8 but mode number 3
    ASSERT_TRUE(readMode(3));
    // The validity read alone tells the job the mode is empty, so no 86 read follows.
    EXPECT_EQ(requestsStartingWith(0xB0, {86}), 0);
    EXPECT_EQ(requestsStartingWith(0xB0, {54, 17, 2, 0}), 1);
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Parameters, ReadData_UserParameters}));
    ASSERT_TRUE(got.user);
    EXPECT_FALSE(got.user->Mode_Status);
    EXPECT_EQ(got.user->Mode_Num, 3);
    EXPECT_EQ(got.user->KSM_Type, jobmodels::Family1);
    EXPECT_EQ(lastText(), "No parameters in user mode 4!");
    EXPECT_EQ(link.FSendResult, seOK);
    // The record arrives with its own text, not the validity read's.
    for (const ReceivedMessage &m : sink.messages) {
        if (m.kind == ReadData_UserParameters) {
            EXPECT_EQ(m.status.szMessagestr, "No parameters in user mode 4!");
        }
    }
}

TEST_F(ReadModeUserJob, LaterModesUseTheirIndexAndTheFirstWord)
{
    useModel(jobmodels::Family3);
    // On family 3, bit 1 of word 53 marks c=17, whose area index is 9.
    setParam(53, 0x0002); // mode number 17
    storeMode(9);
    ASSERT_TRUE(readMode(17));
    EXPECT_EQ(requestsStartingWith(0xB0, {54, 53, 2, 0}), 1);
    // The mode read names area index 9, not the mode number 17.
    EXPECT_EQ(payloads(0xB0).back(), (TAnsiCharArray{86, 9}));
    ASSERT_TRUE(got.user);
    EXPECT_TRUE(got.user->Mode_Status);
    EXPECT_EQ(lastText(), "Read user mode successfully!");
}

TEST_F(ReadModeUserJob, ModeIsReadWhenTheValidityReadFails)
{
    useModel(jobmodels::Family1);
    // Every other 0xB0 request, including the validity read, gets the reply {2}, so that read
    // fails. The mode read still answers that the mode is empty.
    device.setHandler(0xB0, [](TestDevice &, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        if (r.payload.size() == 2 && r.payload[0] == 86)
            return TAnsiCharArray{0, 86, r.payload[1], 0}; // empty mode
        return TAnsiCharArray{2};
    });
    ASSERT_TRUE(readMode(2));
    // With the validity read failed, no parameters record is sent, only the user-mode record.
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_UserParameters}));
    EXPECT_EQ(lastText(), "No parameters in user mode 3!");
}

TEST_F(ReadModeUserJob, Family0ReadsTheFlashSlotOfTheModeNumber)
{
    useModel(jobmodels::Family0);
    ASSERT_TRUE(readMode(2));
    const auto reads = payloads(0x72);
    ASSERT_FALSE(reads.empty());
    std::uint32_t total = 0;
    // Bytes 4 and 5 of each 0x72 read hold its length, low byte first. The reads add up to 245
    // bytes.
    for (const auto &p : reads)
        total += p[4] | p[5] << 8;
    EXPECT_EQ(total, 245u);
    // Slot of mode 2: 0x98000 + 2·4096 = 0x9A000.
    EXPECT_EQ(memoryReadsAt(0x72, 0x98000 + 8192), 1);
    EXPECT_EQ(lastText(), "No parameters in user mode 2!");
    ASSERT_TRUE(got.user);
    EXPECT_FALSE(got.user->Mode_Status);
}

TEST_F(ReadModeUserJob, FailedModeReadIsNotReportedAsSuccess)
{
    useModel(jobmodels::Family1);
    // 0xFF00 marks every mode 1 to 8 as stored, so the job goes on to the mode read.
    setParam(18, 0xFF00);
    device.setHandler(0xB0, [](TestDevice &, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        if (r.payload.size() == 4 && r.payload[0] == 54)
            return TAnsiCharArray{0, 54, 17, 0, 0, 18, 0, 0xFF};
        // The mode read gets the reply {2} and fails.
        return TAnsiCharArray{2};
    });
    EXPECT_FALSE(readMode(1));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(lastText(), "Read user mode failed!");
    EXPECT_FALSE(got.user);
}

TEST_F(ReadModeUserJob, ApplyAllReadsOnlyTheVersion)
{
    useModel(jobmodels::Family1);
    // With bApplyAll set, the job reads the version and then ends successfully.
    EXPECT_TRUE(run(JobReadModeUser, [](TJobContext &c) { c.bApplyAll = true; }));
    EXPECT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(link.FSendResult, seOK);
}

} // namespace
