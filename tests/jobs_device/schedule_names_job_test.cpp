// The schedule and custom-name jobs against the test device: round trips,
// the LCD refresh after a name write, and models that do not offer them.

#include "read_jobs_fixture.h"

#include "jobs/job_schedule_names.h"
#include "link/cmd_lists.h"
#include "link/flash_write.h"
#include "model/day_time.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"

#include <utility>

using namespace testdevice;

namespace {

// Every test starts from a family 1 device, whose catalogue entry offers a schedule, custom names
// and an LCD, with two tasks and two names staged here. runWith hands copies of both sets to the
// job, so the staged sets stay intact across several runs in one test.
class ListJobs : public ReadJobTest
{
protected:
    void SetUp() override
    {
        ReadJobTest::SetUp();
        useModel(jobmodels::Family1);
        // Builds tasks 0 and 1, one day apart at the same hour, with mode bytes 10 and 11, so the
        // two read-back records can be told apart.
        for (int i = 0; i < 2; ++i) {
            TKSM_OneTask task;
            task.Task_Number = Byte(i);
            task.Task_State = 1;
            task.Task_DateTime = dateTimeToDayCount(QDate(2025, 1, 2 + i), QTime(6, 0, 0));
            task.Task_Mode = 1;
            task.Task_ModeByte1 = Byte(10 + i);
            tasks.AddKSM_Task(task);
        }
        // The read-back test expects these two names in this order: "DVI" first, then "Show".
        names.AddSource_Para(TKSM_Custom_Name(1, "DVI"));
        names.AddUserMode_Para(TKSM_Custom_Name(2, "Show"));
    }

    bool runWith(bool (*job)(TJobContext &))
    {
        // The request text "Setup" is what the final texts are built from, as in "Setup
        // successfully!" and "Setup failed!".
        return run(job, [this](TJobContext &c) {
            c.szMessagestr = "Setup";
            c.KSM_TaskList = CopyTaskList(tasks);
            c.ZRA_Paras = CopyParaSet(names);
        });
    }

    // Counts both flash commands, so a test can assert that neither one reached the device.
    int flashWrites() const { return device.requestCount(0x70) + device.requestCount(0x71); }

    TKSM_TaskList tasks;
    TKSM_para names;
};

TEST_F(ListJobs, ScheduleWrittenThenReadBack)
{
    ASSERT_TRUE(runWith(JobWriteSchedule));
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Schedule}));
    EXPECT_TRUE(got.scheduleWithoutRecord) << "the write's message carries no record";
    EXPECT_EQ(lastText(), "Setup successfully!");
    // Keeps the last schedule-write payload. Its final 14 bytes are later compared with task 1's
    // data as read back.
    const TAnsiCharArray written = payloads(CmdWriteSchedule).back();

    // Cleared so the read's records are not mixed with those the write handed over.
    got = {};
    ASSERT_TRUE(runWith(JobReadSchedule));
    ASSERT_TRUE(got.schedule);
    EXPECT_EQ(got.schedule->KSM_Type, jobmodels::Family1);
    EXPECT_EQ(got.schedule->Address_No, Address);
    ASSERT_EQ(got.schedule->Task_Count, 2);
    ASSERT_EQ(got.schedule->Task_Data.size(), 2u);
    EXPECT_EQ(got.schedule->Task_Data[1].Number, 1);
    EXPECT_EQ(got.schedule->Task_Data[1].Data, TAnsiCharArray(written.end() - 14, written.end()));
    EXPECT_EQ(link.FSendResult, seOK);
}

TEST_F(ListJobs, RefusedScheduleWriteFails)
{
    // The device answers the schedule write with status 1. The job then ends with a setup error
    // and hands over no record.
    device.setFault(CmdWriteSchedule, {.kind = DeviceFault::BadStatus, .status = 1});
    EXPECT_FALSE(runWith(JobWriteSchedule));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Setup failed!");
    EXPECT_TRUE(got.kinds.empty());
}

TEST_F(ListJobs, ScheduleWithoutTaskKindsIsNotSupported)
{
    // Plain has Schedule_Mode="0". Both jobs refuse with the same text before any schedule command
    // is sent, as the count after the loop checks.
    useModel(jobmodels::Plain);
    for (auto job : {JobWriteSchedule, JobReadSchedule}) {
        EXPECT_FALSE(runWith(job));
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
        EXPECT_EQ(lastText(), "Setup failed! Current model video processor is not supported!");
    }
    EXPECT_EQ(device.requestCount(CmdWriteSchedule) + device.requestCount(CmdReadSchedule), 0);
}

TEST_F(ListJobs, NamesWrittenThenReadBackAndTheLcdRefreshed)
{
    ASSERT_TRUE(runWith(JobWriteCustName));
    ASSERT_TRUE(got.names);
    EXPECT_EQ(got.names->CustName_Data.size(), 2u);
    EXPECT_EQ(got.names->KSM_Type, jobmodels::Family1);
    // After the write, the name table's first flash byte is 0xAA, and the LCD refresh shows up as
    // a final 0xA0 request that leaves bit 1 of register 5 set.
    EXPECT_EQ(device.readFlash(jobmodels::NameTable, 1)[0], 0xAA);
    EXPECT_EQ(device.reg(5) & 0x02, 0x02);
    EXPECT_EQ(payloads(0xA0).back(), (TAnsiCharArray{5, 0x02, 0, 0x02}));

    got = {};
    ASSERT_TRUE(runWith(JobReadCustName));
    ASSERT_TRUE(got.names);
    EXPECT_TRUE(got.names->CustName_Valid);
    ASSERT_EQ(got.names->CustName_Data.size(), 2u);
    EXPECT_EQ(got.names->CustName_Data[0].File_Name, "DVI");
    EXPECT_EQ(got.names->CustName_Data[1].File_Name, "Show");
    EXPECT_EQ(lastText(), "Setup successfully!");
}

TEST_F(ListJobs, NoLcdRefreshWithoutAnLcd)
{
    // Plain's entry has Enable_LCD="0", so the name write skips the 0xA0 request and still
    // succeeds.
    useModel(jobmodels::Plain);
    ASSERT_TRUE(runWith(JobWriteCustName));
    EXPECT_EQ(device.requestCount(0xA0), 0);
    EXPECT_EQ(lastText(), "Setup successfully!");
}

TEST_F(ListJobs, FailedLcdRefreshIsReportedAfterTheWrite)
{
    // The names are already in flash when the 0xA0 refresh is refused. The text therefore keeps
    // "successfully" and adds the LCD failure, while the result is a setup error.
    device.setFault(0xA0, {.kind = DeviceFault::BadStatus, .status = 2});
    EXPECT_FALSE(runWith(JobWriteCustName));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Setup successfully! Refresh LCD interface information failed!");
    EXPECT_TRUE(got.names) << "the names themselves were written";
}

// A stop (the program asked to end) keeps the name table from being begun,
// but lets one begun end with its mark and the LCD's refresh: cut in between,
// the device would keep no names at all.
TEST_F(ListJobs, AStopLetsABegunNameTableEndAndKeepsAnotherFromBeginning)
{
    // The plain handlers are saved so that each pass can wrap one of them and put it back
    // afterwards.
    const TestDevice::Handler versionRead = device.handler(0x82);
    const TestDevice::Handler flashWrite = device.handler(0x71);
    // There are two passes: the stop is asked for during the version read (0x82), or during the
    // table's first flash block (0x71).
    for (const Byte command : {Byte(0x82), Byte(0x71)}) {
        SCOPED_TRACE(command == 0x82 ? "in the version read" : "in the table's first block");
        device.clearRequests();
        // Clears the abort flag and register 5, so the second pass does not start from the first
        // pass's leftovers.
        shared.LinkAbortRequest = false;
        device.setReg(5, 0);
        const TestDevice::Handler handler = command == 0x82 ? versionRead : flashWrite;
        bool asked = false;
        device.setHandler(command, [&, handler](TestDevice &d, const DeviceRequest &r) {
            // std::exchange makes the stop request only once per pass, on the first request to the
            // wrapped command.
            if (!std::exchange(asked, true))
                StopJobAfterFlashWrite(shared);
            return handler(d, r);
        });
        const bool result = runWith(JobWriteCustName);
        // The handler is restored before the checks, so a failed expectation cannot leave the
        // wrapper in place for the next pass.
        device.setHandler(command, handler);
        if (command == 0x71) {
            EXPECT_TRUE(result);
            EXPECT_EQ(device.readFlash(jobmodels::NameTable, 1)[0], 0xAA);
            EXPECT_EQ(device.reg(5) & 0x02, 0x02) << "the LCD shows the new names";
            EXPECT_EQ(lastText(), "Setup successfully!");
        } else {
            // A stop before the table is begun ends the job as failed, and no flash command is
            // sent.
            EXPECT_FALSE(result);
            EXPECT_EQ(flashWrites(), 0);
        }
    }
}

TEST_F(ListJobs, DeviceWithoutNameTableRefusesBothJobs)
{
    // Family0's entry has no Enable_CustName. Both jobs refuse, and no flash write or 0x72 read is
    // sent.
    useModel(jobmodels::Family0);
    for (auto job : {JobWriteCustName, JobReadCustName}) {
        EXPECT_FALSE(runWith(job));
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
        EXPECT_EQ(lastText(), "Setup failed! Current model video processor is not supported!");
    }
    EXPECT_EQ(flashWrites(), 0);
    EXPECT_EQ(device.requestCount(0x72), 0);
}

TEST_F(ListJobs, ApplyAllReadsOnlyTheVersionAndNeverCallsAWriteDone)
{
    // A read ends as a success; a write that wrote nothing says so.
    const struct {
        // The job under test, paired with the result it must return when bApplyAll is set.
        bool (*job)(TJobContext &);
        bool result;
    } cases[] = {
        {JobReadSchedule, true}, {JobReadCustName, true}, {JobWriteSchedule, false}, {JobWriteCustName, false}};
    // For each case, the device sees exactly one request. Only the write jobs report a setup error
    // with the "not completed" text.
    for (const auto &c : cases) {
        device.clearRequests();
        EXPECT_EQ(run(c.job,
                      [](TJobContext &ctx) {
                          ctx.szMessagestr = "Setup";
                          ctx.bApplyAll = true;
                      }),
                  c.result);
        EXPECT_EQ(device.requests().size(), 1u);
        if (!c.result) {
            EXPECT_EQ(link.FSendResult, seKSMSetupErr);
            EXPECT_EQ(lastText(), "Setup failed! Parameters setting not completed!");
        }
    }
}

} // namespace
