// The background read-back against the test device: it ends when the device
// reports the change done or when its attempts run out, stays silent, stops
// on the abort flag without leaving the device holding its USB list, and
// runs through the worker thread without a final result message.

#include "read_jobs_fixture.h"

#include "jobs/job_read_params.h"
#include "link/link_access.h"
#include "link/session_enabler.h"
#include "link/wait_ledger.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace testdevice;

namespace {

class ReadBackJob : public ReadJobTest
{
protected:
    void SetUp() override
    {
        ReadJobTest::SetUp();
        useModel(jobmodels::Family1);
        presetEdid();
        status.szMessagestr = "Modify the brightness of the video processor successfully!";
    }

    // What a write hands over for a change the device still applies.
    tag_ReadBackStatus afterWrite(Word retries) const
    {
        tag_ReadBackStatus r;
        r.Enable = true;
        r.KSM_Type = jobmodels::Family1;
        r.Address_No = Address;
        r.CheckSignEnable = true;
        r.RetryCount = retries;
        r.IntervalTime = Word(timing.IdlePollIntervalSpecial.load());
        r.MessageStr = "Modify the brightness of the video processor";
        return r;
    }

    bool runOnce()
    {
        sink.messages.clear();
        got = {};
        device.clearRequests();
        return run(JobReadBack);
    }

    int parameterReads() const { return requestsStartingWith(0xB0, {54}); }
    int statusReads() const { return requestsStartingWith(0xA1, {9}); }

    // No step text, progress or "please wait" reaches the window.
    void expectSilent(const QString &allowed = QString()) const
    {
        for (const ReceivedMessage &m : sink.messages) {
            if (m.kind)
                continue;
            EXPECT_EQ(m.status.szMessagestr, allowed);
        }
    }
};

TEST_F(ReadBackJob, EndsWhenTheDeviceReportsTheChangeDone)
{
    readBack = afterWrite(3);
    device.setReg(9, 0x01); // idle, but a write waits for the update-done bit
    EXPECT_FALSE(runOnce());
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    EXPECT_EQ(parameterReads(), 0);
    ASSERT_EQ(got.readBack.size(), 1u);
    EXPECT_TRUE(readBack.Enable);
    EXPECT_EQ(readBack.RetryCount, 2);
    EXPECT_TRUE(sink.messages.size() == 1 && sink.messages[0].kind == ReadData_ReadBackStatus);

    device.setReg(9, 0x09);
    EXPECT_TRUE(runOnce());
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Parameters, ReadData_EDID, ReadData_Crop,
                                            ReadData_ReadBackStatus}));
    EXPECT_EQ(got.params[0].KSM_Type, jobmodels::Family1);
    EXPECT_FALSE(readBack.Enable);
    EXPECT_FALSE(readBack.CheckSignEnable);
    EXPECT_EQ(readBack.RetryCount, 0);
    expectSilent("Modify the brightness of the video processor successfully!");
    EXPECT_EQ(std::count_if(sink.messages.begin(), sink.messages.end(),
                            [](const ReceivedMessage &m) { return !m.kind; }),
              1);
}

TEST_F(ReadBackJob, AttemptsRunOutThenOneLastReadWithoutTheRegister)
{
    readBack = afterWrite(2);
    device.setReg(9, 0x01);
    std::vector<Word> retries;
    for (int run = 0; run < 2; ++run) {
        EXPECT_FALSE(runOnce());
        ASSERT_TRUE(readBack.Enable);
        retries.push_back(readBack.RetryCount);
        EXPECT_EQ(parameterReads(), 0);
    }
    EXPECT_EQ(retries, (std::vector<Word>{1, 0}));

    EXPECT_TRUE(runOnce());
    EXPECT_EQ(statusReads(), 0);
    EXPECT_EQ(parameterReads(), 1);
    EXPECT_FALSE(readBack.Enable);
    expectSilent(); // the change was never seen done: nothing is announced
    EXPECT_TRUE(std::all_of(sink.messages.begin(), sink.messages.end(),
                            [](const ReceivedMessage &m) { return m.kind.has_value(); }));
}

TEST_F(ReadBackJob, BusyRetryAcceptsTheIdleBit)
{
    readBack = afterWrite(10);
    readBack.IntervalTime = Word(timing.IdlePollInterval.load());
    readBack.MessageStr = {};
    device.setReg(9, 0x01);
    EXPECT_TRUE(runOnce());
    EXPECT_EQ(parameterReads(), 1);
    EXPECT_FALSE(readBack.Enable);
    expectSilent();
}

TEST_F(ReadBackJob, RequestsThatEndAtOnce)
{
    struct Case {
        const char *name;
        Word deviceType;
        bool enable;
        bool versionFails;
        bool replySent;
        TSendResult code;
    };
    const Case cases[] = {
        {"other model", jobmodels::Family3, true, false, true, seOK},
        {"request disabled", jobmodels::Family1, false, false, true, seOK},
        {"no version", jobmodels::Family1, true, true, false, seKSMTypeErr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readBack = afterWrite(3);
        readBack.Enable = c.enable;
        device.setModelType(c.deviceType);
        if (c.versionFails)
            device.setFault(0x82, {.kind = DeviceFault::Silence});
        link.FSendResult = seOK;
        EXPECT_FALSE(runOnce());
        EXPECT_EQ(link.FSendResult, c.code);
        EXPECT_EQ(device.requests().size(), c.versionFails ? 2u : 1u) << "the version read alone";
        EXPECT_EQ(got.readBack.size(), c.replySent ? 1u : 0u);
        if (c.replySent) {
            EXPECT_EQ(got.readBack[0], tag_ReadBackStatus{});
        }
        device.clearFaults();
    }
}

TEST_F(ReadBackJob, AbortFlagStopsTheLaterReads)
{
    readBack = afterWrite(3);
    device.setReg(9, 0x08);
    device.setReg(11, 0x01);
    session.CurrentModelRange.Status_ReadUSBList = true;
    // A user request arrives while the parameters come back.
    sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) {
        got.take(record);
        if (RecordOf<tag_KSMParameters>(record))
            shared.LinkAbortRequest = true;
    };
    EXPECT_FALSE(runOnce());
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(memoryReadsAt(0x72, 0xAA000), 0);
    EXPECT_EQ(requestsStartingWith(0xB0, {51}), 0);
    EXPECT_EQ(requestsStartingWith(0xA1, {11}), 0);
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Parameters, ReadData_ReadBackStatus}));
    EXPECT_FALSE(readBack.Enable) << "a failed read ends the read-back like any other";
    expectSilent();
}

TEST_F(ReadBackJob, AbortDuringTheListReadStillReleasesTheHold)
{
    readBack = afterWrite(3);
    device.setReg(9, 0x09);
    device.setReg(11, 0x01);
    device.writeRam(jobmodels::UsbListBase, twoFileUsbList());
    session.CurrentModelRange.Status_ReadUSBList = true;
    device.setHandler(0x61, [this](TestDevice &d, const DeviceRequest &r) {
        shared.LinkAbortRequest = true;
        const auto &p = r.payload;
        const std::uint32_t address = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
        TAnsiCharArray reply{0};
        const TAnsiCharArray bytes = d.readRam(address, std::size_t(p[4] | p[5] << 8));
        reply.insert(reply.end(), bytes.begin(), bytes.end());
        return std::optional<TAnsiCharArray>(reply);
    });
    EXPECT_FALSE(runOnce());
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(device.requestCount(0x61), 1) << "the rest of the list is not asked for";
    EXPECT_EQ(requestsStartingWith(0xA0, {9, 0x02, 0, 0x02}), 1);
    EXPECT_EQ(requestsStartingWith(0xA0, {9, 0x02, 0, 0x00}), 1);
    EXPECT_EQ(device.processor().modeBits[9] & 0x02, 0);
    EXPECT_EQ(device.reg(11) & 0x01, 0x01) << "the list was not taken";
}

// The read-back on the worker thread, on a link of the worker's own (it
// opens the link in its own thread).
class ReadBackOnWorker : public ReadBackJob
{
protected:
    void SetUp() override
    {
        ReadBackJob::SetUp();
        closeLink();
        workerLink.FKSM_Comm_Mode = Serial_connect;
        workerLink.FtagKSMPort.FszComPort = link.FtagKSMPort.FszComPort;
        workerLink.FtagKSMPort.FnCloseWait = 0;
        workerLink.FtagKSMPort.FnPollInterval = 2;
        RegisterReadJobs(thread);
        shared.Worker = &thread;
        readBack = afterWrite(3);
        workerLink.FSendType = SendType_KSM_ReadBack;
    }
    void TearDown() override
    {
        thread.shutdown();
        shared.Worker = nullptr;
        ReadBackJob::TearDown();
    }

    bool waitFor(const std::function<bool()> &done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    TCommunication workerLink{shared};
    JobSessionEnabler enabler{session};
    TCommunicateThread thread{shared, &enabler};
};

TEST_F(ReadBackOnWorker, RunsAtLowPriorityWithoutAFinalResultMessage)
{
    device.setReg(9, 0x08);
    ASSERT_TRUE(
        thread.SendCommand(workerLink, {.form = RequestForm::ReadBack, .hdl = sink.hdl(), .ReadBackStatus = readBack}));
    EXPECT_EQ(thread.heldPriority(), ptLow);
    ASSERT_TRUE(waitFor([this] { return thread.finishedRequests() >= 1; }));
    EXPECT_EQ(sink.countKind(ReadData_ReadBackStatus), 1);
    EXPECT_EQ(sink.countKind(ReadData_SendResult), 0);
    ASSERT_EQ(got.readBack.size(), 1u);
    EXPECT_FALSE(got.readBack[0].Enable);
}

TEST_F(ReadBackOnWorker, UserRequestStopsItThroughTheAbortFlag)
{
    device.setReg(9, 0x08);
    device.setFault(0xB0, {.kind = DeviceFault::Silence}); // the parameter read hangs
    ASSERT_TRUE(
        thread.SendCommand(workerLink, {.form = RequestForm::ReadBack, .hdl = sink.hdl(), .ReadBackStatus = readBack}));
    ASSERT_TRUE(waitFor([this] { return device.requestCount(0xB0) >= 1; }));

    // A user request waits for the link: the read-back stops at once instead
    // of running out its reply waits and its remaining reads.
    EXPECT_FALSE(RequestLinkAccess(workerLink, sink.hdl()));
    EXPECT_FALSE(shared.LinkAbortRequest) << "cleared once the link was handed over";
    // The worker counts a request once it has freed the request's copies,
    // just after it gave the link up.
    EXPECT_TRUE(waitFor([this] { return thread.finishedRequests() == 1u; }));
    EXPECT_EQ(device.requestCount(0xB0), 1) << "no retry of the aborted read";
    EXPECT_EQ(memoryReadsAt(0x72, 0xAA000), 0);
    ASSERT_EQ(got.readBack.size(), 1u);
    EXPECT_FALSE(got.readBack[0].Enable);
    EXPECT_EQ(sink.countKind(ReadData_Parameters), 0);
}

// A user request stops the read-back inside a wait for the device as well:
// the wait ends there instead of sleeping out its polls (one is `Long`), so
// the request waits for nothing.
TEST_F(ReadBackOnWorker, UserRequestStopsItInsideAWaitForTheDevice)
{
    constexpr int Long = 3000; // ms
    timing.IdlePollCount = 3;
    timing.IdlePollInterval = Long;
    device.setReg(9, 0x08);  // the change is done, and the device is never idle
    device.setReg(11, 0x01); // its USB list changed: read once the device is idle
    device.writeRam(jobmodels::UsbListBase, twoFileUsbList());
    session.CurrentModelRange.Status_ReadUSBList = true;
    ASSERT_TRUE(
        thread.SendCommand(workerLink, {.form = RequestForm::ReadBack, .hdl = sink.hdl(), .ReadBackStatus = readBack}));
    // Waiting: register 9 polled after register 11 was read.
    ASSERT_TRUE(waitFor([this] {
        bool listChanged = false;
        for (const DeviceRequest &r : device.requests()) {
            listChanged = listChanged || (r.command == 0xA1 && r.payload == TAnsiCharArray{11});
            if (listChanged && r.command == 0xA1 && r.payload == TAnsiCharArray{9})
                return true;
        }
        return false;
    }));

    ResetWaitTotals();
    EXPECT_FALSE(RequestLinkAccess(workerLink, sink.hdl()));
    EXPECT_LT(WaitTotals().pauseMs, std::uint64_t(Long)) << "the read-back slept on after the stop";
    EXPECT_TRUE(waitFor([this] { return thread.finishedRequests() == 1u; }));
    EXPECT_EQ(device.requestCount(0x61), 0) << "the list is not read";
    EXPECT_EQ(device.processor().modeBits[9] & 0x02, 0);
}

} // namespace
