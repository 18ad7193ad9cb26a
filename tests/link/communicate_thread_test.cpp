/*
 * Exercises the communication worker thread. SetJob registers a routine per send type, and
 * SendCommand stages one request built from the link's send type and a request form. The worker
 * then opens the fake link, runs the job and closes the link. Notifications reach the recording
 * sink on the UI thread, and control changes reach the enabler. The tests cover refusals while a
 * job holds the link, copies a request owns, snapshots of the session a job reads, exceptions,
 * prompts and shutdown, including a worker stuck in a system call.
 */
#include "worker_fixture.h"

#include "link/link_access.h"
#include "link/prompt_service.h"
#include "link/transaction.h"
#include "model/session.h"

#include <QSemaphore>

#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace {

// A job that sends one version request and reports what it saw.
struct VersionJob {
    // Written on the worker and read by the test thread, hence atomic; true when the routine ran
    // off the application's main thread.
    std::atomic<bool> ranOnWorker{false};
    std::atomic<bool> ran{false};
    // The frame addresses and class as the worker prepared them, captured before the routine
    // changes the destination.
    Word dst = 0;
    Word src = 0;
    Byte cls = 0;

    TJobRoutine routine()
    {
        // Captures this, so the VersionJob must outlive the staged request.
        return [this](TJobContext &ctx) {
            ran = true;
            ranOnWorker = QThread::currentThread() != QCoreApplication::instance()->thread();
            dst = ctx.frame.Dst_addr();
            src = ctx.frame.Src_addr();
            cls = ctx.frame.Controller_Class();
            TPhy1Packet reply;
            Byte status = 0;
            // Addresses the device by adding the request's address number to 0xF100 (address 1
            // gives 0xF101), and only accepts a reply from that same source.
            ctx.frame.setDst_addr(0xF100 + ctx.nAddress_No);
            if (Transact(ctx.link, ctx.frame, 0x82, {}, 0, reply, status,
                         {.expectSrc = std::uint32_t(0xF100 + ctx.nAddress_No)})
                != seOK)
                return false;
            tag_KSMFirmware firmware;
            firmware.Address_No = ctx.nAddress_No;
            // bReadData is raised only around the notify, so the firmware record carries it and
            // the later final text does not.
            ctx.status.bReadData = true;
            NotifyWindow(ctx.hdl, ctx.status, firmware);
            ctx.status.bReadData = false;
            // The final text is the request text with " successfully!" appended.
            ctx.status.szMessagestr = ctx.szMessagestr() + " successfully!";
            return true;
        };
    }
};

} // namespace

TEST_F(WorkerTest, StagedRequestRunsOnTheWorkerAndReportsToTheUiThread)
{
    VersionJob job;
    thread.SetJob(SendType_KSM_ReadVersion, job.routine());
    // The worker had set source 0xF010, destination 0xF100 and class 8 before the job ran; the
    // exchange itself went to 0xF101.
    ASSERT_TRUE(stage(SendType_KSM_ReadVersion, "Read video processor version"));
    ASSERT_TRUE(waitForEnd());

    EXPECT_TRUE(job.ranOnWorker);
    EXPECT_EQ(job.src, 0xF010);
    EXPECT_EQ(job.dst, 0xF100);
    EXPECT_EQ(job.cls, 8);
    ASSERT_EQ(fake.seen().size(), 1u);
    EXPECT_EQ(fake.seen()[0].dst, 0xF101);

    // Three messages in order: the firmware record, the final status text without a kind, and the
    // final result.
    ASSERT_EQ(sink.messages.size(), 3u);
    for (const ReceivedMessage &m : sink.messages)
        EXPECT_TRUE(m.inUiThread);
    EXPECT_EQ(sink.messages[0].kind, ReadData_Firmware);
    EXPECT_TRUE(sink.messages[0].status.bReadData);
    EXPECT_TRUE(sink.messages[0].status.bShowProgress);
    EXPECT_FALSE(sink.messages[1].kind.has_value()); // the final status text
    EXPECT_EQ(sink.messages[1].status.szMessagestr, "Read video processor version successfully!");
    EXPECT_FALSE(sink.messages[1].status.bShowProgress);
    EXPECT_EQ(sink.messages[2].result, seOK);
    EXPECT_TRUE(sink.messages[2].status.bReadData);
    // A successful device job disables the controls first and re-enables the device controls at
    // the end, all from the UI thread.
    EXPECT_EQ(enabler.calls, (std::vector<std::string>{"disable", "device"}));
    EXPECT_TRUE(enabler.allInUiThread);
    EXPECT_EQ(link.FSendResult, seOK);
    // Afterwards the link is no longer busy, is closed and holds no priority; the fake saw exactly
    // one open and one close.
    EXPECT_FALSE(link.FbBusy);
    EXPECT_FALSE(link.FbOpen);
    EXPECT_EQ(link.FPriority, ptNone);
    EXPECT_EQ(fake.opens, 1);
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(WorkerTest, BackgroundReadBackTouchesNoControlsAndSendsNoFinalResult)
{
    bool progressShown = true;
    TPriorityType priority = ptNone;
    // A read-back job runs without a progress display and at low priority.
    thread.SetJob(SendType_KSM_ReadBack, [&](TJobContext &ctx) {
        progressShown = ctx.status.bShowProgress;
        priority = ctx.link.FPriority;
        ctx.ReadBackStatus.RetryCount = 0; // updated in place
        return true;
    });
    tag_ReadBackStatus request;
    request.Enable = true;
    request.RetryCount = 3;
    link.FSendType = SendType_KSM_ReadBack;
    ASSERT_TRUE(
        thread.SendCommand(link, {.form = RequestForm::ReadBack, .hdl = sink.hdl(), .ReadBackStatus = request}));
    ASSERT_TRUE(waitForEnd());

    EXPECT_FALSE(progressShown);
    EXPECT_EQ(priority, ptLow);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(sink.messages[0].kind.has_value());
    EXPECT_TRUE(enabler.calls.empty());
}

TEST_F(WorkerTest, KindWithoutAJobOpensAndClosesAndEndsBusy)
{
    // A send type with no registered job still opens and closes the link, then ends as seBusy.
    // Only the device controls are re-enabled, without a prior disable.
    ASSERT_TRUE(stage(SendType_KSM_ReadUSBList));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(fake.opens, 1);
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(sink.finalResult(), seBusy);
    EXPECT_EQ(enabler.calls, (std::vector<std::string>{"device"}));
}

TEST_F(WorkerTest, KindWhoseJobIsNotRegisteredFails)
{
    // Without a job the request text gets " failed!" appended in the first message.
    ASSERT_TRUE(stage(SendType_KSM_ReadParas, "Query video processor parameters"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(sink.finalResult(), seBusy);
    EXPECT_EQ(sink.messages.at(0).status.szMessagestr,
              "Query video processor parameters failed!");
}

TEST_F(WorkerTest, LinkThatCannotOpenReportsTheMediumAndEnablesTheLinkControls)
{
    VersionJob job;
    thread.SetJob(SendType_KSM_Connecting, job.routine());
    // When the link cannot open, the job never runs. The first message names the medium, the
    // result is seOpenCommError and only the link controls are enabled.
    fake.openSucceeds = false;
    ASSERT_TRUE(thread.SendCommand(
        link,
        {.form = RequestForm::Plain, .szMessagestr = QStringLiteral("Search video processor"), .hdl = sink.hdl()}));
    ASSERT_TRUE(waitForEnd());

    EXPECT_FALSE(job.ran);
    EXPECT_EQ(sink.messages.at(0).status.szMessagestr,
              "Not detected serial, check the serial cable is properly connected and "
              "installed serial driver!");
    EXPECT_EQ(sink.finalResult(), seOpenCommError);
    EXPECT_EQ(enabler.calls, (std::vector<std::string>{"link"}));
}

TEST_F(WorkerTest, NetworkConfigurationEndsWithTheLinkControlsEvenOnSuccess)
{
    // Network configuration re-enables the link controls rather than the device controls, even
    // when the job succeeds.
    thread.SetJob(SendType_KSM_IPConfig, [](TJobContext &) { return true; });
    link.FSendType = SendType_KSM_IPConfig;
    ASSERT_TRUE(thread.SendCommand(
        link,
        {.form = RequestForm::Sign, .szMessagestr = QStringLiteral("Set IP"), .hdl = sink.hdl(), .nSpecialSign = 1}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_EQ(enabler.calls, (std::vector<std::string>{"disable", "link"}));
}

// A job that threw fails, though it had told itself stopped before: a
// stop's code is also the one the worker gives a job that threw, and the
// windows must not read its end as a stop. A stopped job is told so until
// the next job begins.
TEST_F(WorkerTest, ExceptionInAJobBecomesAnErrorAndTheThreadGoesOn)
{
    // The job marks itself stopped and then throws; the worker turns the exception into
    // seSendError and clears the stop mark.
    thread.SetJob(SendType_KSM_ReadVersion, [](TJobContext &ctx) -> bool {
        ctx.link.Shared().JobStopped = true;
        throw std::runtime_error("bad record");
    });
    ASSERT_TRUE(stage(SendType_KSM_ReadVersion));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(sink.finalResult(), seSendError);
    EXPECT_FALSE(shared.JobStopped) << "failed, not stopped";
    EXPECT_FALSE(link.FbBusy);
    EXPECT_FALSE(link.FbOpen);
    // The link is released and closed after the exception just as after a normal end.
    EXPECT_EQ(fake.closes, 1);

    // A job that stops and returns false keeps its stop mark until the next job starts.
    thread.SetJob(SendType_KSM_ReadVersion, [](TJobContext &ctx) {
        ctx.link.Shared().JobStopped = true;
        ctx.link.FSendResult = seSendError;
        return false;
    });
    ASSERT_TRUE(stage(SendType_KSM_ReadVersion));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(shared.JobStopped);

    VersionJob job;
    thread.SetJob(SendType_KSM_ReadVersion, job.routine());
    sink.messages.clear();
    ASSERT_TRUE(stage(SendType_KSM_ReadVersion));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_FALSE(shared.JobStopped) << "cleared as the next job began";
    // Three runs, three opens: the thrown job did not leave the link open for the next.
    EXPECT_EQ(fake.opens, 3);
}

TEST_F(WorkerTest, TwoStagingsInARowCannotBothRun)
{
    std::atomic<int> runs{0};
    QString ranText;
    thread.SetJob(SendType_KSM_ReadVersion, [&](TJobContext &ctx) {
        ++runs;
        ranText = ctx.szMessagestr();
        return true;
    });
    // The first staging takes the link, so the second is refused before the first has ended; only
    // "first" reaches the job.
    EXPECT_TRUE(stage(SendType_KSM_ReadVersion, "first"));
    EXPECT_FALSE(stage(SendType_KSM_ReadVersion, "second"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranText, "first");

    // Once the job has ended the link is free again.
    sink.messages.clear();
    // Once the job has ended, staging is accepted again.
    EXPECT_TRUE(stage(SendType_KSM_ReadVersion, "third"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(runs, 2);
}

TEST_F(WorkerTest, RunningJobKeepsItsLinkAndRefusesEveryNewRequest)
{
    QSemaphore entered;
    QSemaphore release;
    // Holds the worker inside its first exchange: it signals entry and then blocks until the test
    // releases it.
    fake.onExchange = [&] {
        entered.release();
        release.acquire();
    };
    TCommunication *usedAtStart = nullptr;
    TCommunication *usedAtEnd = nullptr;
    thread.SetJob(SendType_KSM_WriteComPara, [&](TJobContext &ctx) {
        usedAtStart = &ctx.link;
        TPhy1Packet reply;
        Byte status = 0;
        Transact(ctx.link, ctx.frame, 0xB0, {}, 0, reply, status, {.expectSrc = 0xF100, .retries = 0});
        usedAtEnd = &ctx.link;
        return true;
    });
    link.FSendType = SendType_KSM_WriteComPara;
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::ParamValueSign,
                                          .szMessagestr = QStringLiteral("Modify"),
                                          .hdl = sink.hdl(),
                                          .nksmtype = 0x21,
                                          .nAddress_No = 1,
                                          .nksm_addr = 5,
                                          .nksm_data = 50}));
    // The worker calls into this thread before its first exchange.
    ASSERT_TRUE(waitUntil([&] { return entered.tryAcquire(); }));

    // A dialog with its own copy of the link settings, and the main link.
    TCommunication other{shared};
    other.FSendType = SendType_KSM_Netsearch;
    // While the job holds the link, a request from another copy of the link settings is refused.
    EXPECT_FALSE(thread.SendCommand(other, {.form = RequestForm::Sign,
                                            .szMessagestr = QStringLiteral("Retrieval"),
                                            .hdl = sink.hdl(),
                                            .nSpecialSign = 3}));
    // Arbitration for that other copy at low priority returns true, and leaves the copy not busy.
    EXPECT_TRUE(ArbitrateLink(other, sink.hdl(), ptLow));
    // A read-back on the main link is refused as well while the job runs.
    EXPECT_FALSE(thread.SendCommand(link, {.form = RequestForm::ReadBack, .hdl = sink.hdl()}));

    release.release();
    ASSERT_TRUE(waitForEnd());
    // The job worked on the same link object from start to end, and only its one exchange reached
    // the fake.
    EXPECT_EQ(usedAtStart, &link);
    EXPECT_EQ(usedAtEnd, &link);
    EXPECT_EQ(sink.finalResult(), seOK);
    EXPECT_EQ(fake.seen().size(), 1u);
    EXPECT_FALSE(other.FbBusy);
}

TEST_F(WorkerTest, WritesResetAPendingReadBack)
{
    // Presets a pending read-back, so the test can see that a write request overwrites it.
    enabler.lastReset.Enable = true;
    enabler.lastReset.RetryCount = 9;
    thread.SetJob(SendType_KSM_WriteComPara, [](TJobContext &) { return true; });
    link.FSendType = SendType_KSM_WriteComPara;
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::ParamValueSign,
                                          .szMessagestr = QStringLiteral("Modify"),
                                          .hdl = sink.hdl(),
                                          .nksmtype = 0x21,
                                          .nAddress_No = 1,
                                          .nksm_addr = 5,
                                          .nksm_data = 50}));
    ASSERT_TRUE(waitForEnd());
    // The reset read-back is disabled, with one retry, a 1000 interval and the request's address.
    // The read-back timer call comes before the controls are disabled.
    EXPECT_FALSE(enabler.lastReset.Enable);
    EXPECT_EQ(enabler.lastReset.RetryCount, 1);
    EXPECT_EQ(enabler.lastReset.IntervalTime, 1000);
    EXPECT_EQ(enabler.lastReset.Address_No, 1);
    EXPECT_EQ(enabler.calls,
              (std::vector<std::string>{"readback-timer", "disable", "device"}));
}

TEST_F(WorkerTest, MessagesForNoWindowOrAClosedWindowAreDropped)
{
    std::atomic<bool> ran{false};
    thread.SetJob(SendType_KSM_Timing, [&](TJobContext &) {
        ran = true;
        return true;
    });
    link.FSendType = SendType_KSM_Timing;
    TWindowHandle gone;
    {
        // The sink is destroyed at the closing brace, leaving a handle to a window that no longer
        // exists.
        RecordingSink closedDialog;
        gone = closedDialog.hdl();
    }
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::Device,
                                          .szMessagestr = QStringLiteral("Timing"),
                                          .hdl = gone,
                                          .nksmtype = 0x21,
                                          .nAddress_No = 1}));
    ASSERT_TRUE(waitForEnd());
    // The job still runs, but nothing is delivered for the closed window.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(WorkerTest, CopiesOfParameterSetAndTaskListBelongToTheRequest)
{
    const TKSM_para *seenParas = nullptr;
    Word seenSign = 0;
    thread.SetJob(SendType_ZRA_Windowparas, [&](TJobContext &ctx) {
        seenParas = ctx.ZRA_Paras.get();
        seenSign = ctx.nSpecialSign;
        // The job succeeds only when it has the copied set and no task list, since the request
        // named none.
        return ctx.ZRA_Paras != nullptr && ctx.KSM_TaskList == nullptr;
    });
    auto paras = std::make_unique<TKSM_para>();
    link.FSendType = SendType_ZRA_Windowparas;
    // CopyParaSet gives the request its own parameter set, so the job still holds a valid one
    // after the window's original is freed.
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::ParaSetSign,
                                          .szMessagestr = QStringLiteral("Windows"),
                                          .hdl = sink.hdl(),
                                          .nksmtype = 0x21,
                                          .nAddress_No = 1,
                                          .nSpecialSign = 4,
                                          .ZRA_Paras = CopyParaSet(*paras)}));
    paras.reset(); // the window may free its own set at once
    ASSERT_TRUE(waitForEnd());
    EXPECT_NE(seenParas, nullptr);
    EXPECT_EQ(seenSign, 4);
    EXPECT_EQ(sink.finalResult(), seOK);
}

// A request holds only what its window named: nothing of the request before
// it reaches the next job, neither values nor copies.
TEST_F(WorkerTest, ARequestCarriesNothingOverFromTheOneBefore)
{
    thread.SetJob(SendType_KSM_UpdateFirmware, [](TJobContext &) { return true; });
    std::vector<int> seen;
    thread.SetJob(SendType_KSM_Connecting, [&](TJobContext &ctx) {
        seen = {ctx.nksmtype, ctx.nAddress_No, ctx.bApplyAll, ctx.nksm_addr, ctx.nksm_data, ctx.nSpecialSign,
                ctx.bRestore, int(ctx.nSendLength), ctx.SendChar != nullptr, ctx.ZRA_Paras != nullptr,
                ctx.KSM_TaskList != nullptr, ctx.ReadBackStatus.RetryCount};
        return true;
    });
    tag_ReadBackStatus readBack;
    readBack.RetryCount = 7;
    link.FSendType = SendType_KSM_UpdateFirmware;
    // This request fills every field, so a leftover would show in the next job's context.
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::Firmware,
                                          .szMessagestr = QStringLiteral("Update"),
                                          .hdl = sink.hdl(),
                                          .nksmtype = 0x21,
                                          .nAddress_No = 2,
                                          .bApplyAll = true,
                                          .nksm_addr = 5,
                                          .nksm_data = 50,
                                          .nSpecialSign = 4,
                                          .bRestore = true,
                                          .SendChar = std::make_shared<const TAnsiCharArray>(16, 0xFF),
                                          .nSendLength = 16,
                                          .ZRA_Paras = std::make_unique<TKSM_para>(),
                                          .KSM_TaskList = std::make_unique<TKSM_TaskList>(),
                                          .ReadBackStatus = readBack}));
    ASSERT_TRUE(waitForEnd());
    link.FSendType = SendType_KSM_Connecting;
    ASSERT_TRUE(thread.SendCommand(
        link, {.form = RequestForm::Plain, .szMessagestr = QStringLiteral("Search"), .hdl = sink.hdl()}));
    ASSERT_TRUE(waitForEnd());
    // The plain request that follows sees every field zeroed and the default read-back retry
    // count.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, tag_ReadBackStatus{}.RetryCount}));
}

TEST_F(WorkerTest, JobReadsTheCapabilityRecordAsStagedUntilItHandsARecordOver)
{
    // The window's record when the request is staged; the window changes it
    // while the job runs, and again while it takes a record from the job.
    session.CurrentModelRange.Range_WinCount = 2;
    enabler.session = &session;
    QSemaphore entered, changed;
    std::vector<int> seen; // window counts the job read
    bool viewCarried = false;
    thread.SetJob(SendType_ZRA_Windowparas, [&](TJobContext &ctx) {
        // The request carries its own view of the range as it was when staged.
        viewCarried = ctx.view != nullptr && ctx.view->range.Range_WinCount == 2;
        seen.push_back(ActiveModelRange().Range_WinCount);
        entered.release();
        changed.acquire();
        seen.push_back(ActiveModelRange().Range_WinCount);
        tag_KSMParameters record;
        ctx.status.bReadData = true;
        NotifyWindow(ctx.hdl, ctx.status, record);
        ctx.status.bReadData = false;
        seen.push_back(ActiveModelRange().Range_WinCount);
        return true;
    });
    // Changes the range again while the window is taking the job's parameters record.
    sink.onMessage = [this](const ReceivedMessage &m, const TJobRecord &) {
        if (m.kind == ReadData_Parameters)
            session.CurrentModelRange.Range_WinCount = 3;
    };
    ASSERT_TRUE(stage(SendType_ZRA_Windowparas));
    ASSERT_TRUE(waitUntil([&] { return entered.tryAcquire(); }));
    session.CurrentModelRange.Range_WinCount = 4; // a window writes while the job runs
    changed.release();
    ASSERT_TRUE(waitForEnd());

    EXPECT_TRUE(viewCarried);
    // The job reads 2 while the window writes 4, and 3 once the record has been handed over, so
    // its view is refreshed at the hand-over and not during the run.
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 3}));
}

TEST_F(WorkerTest, JobReadsTheSessionsDevicesAsStagedUntilItHandsARecordOver)
{
    // The user modes of the current device, as the job reads them: the
    // session's when the request is staged; the window changes them while
    // the job runs, and again while it takes a record from the job.
    TSession session;
    // The current device (index 1) has 6 user modes at staging; index 0 has 2.
    session.DeviceInfoList = {tag_KSM_Info{1, 0, 2}, tag_KSM_Info{2, 0, 6}};
    session.CurrentDeviceIndex = 1;
    enabler.session = &session;
    QSemaphore entered, changed;
    std::vector<int> seen;
    thread.SetJob(SendType_ZRA_Windowparas, [&](TJobContext &ctx) {
        seen.push_back(ActiveUserModeCount(ActiveModelRange()));
        entered.release();
        changed.acquire();
        seen.push_back(ActiveUserModeCount(ActiveModelRange()));
        tag_KSMParameters record;
        ctx.status.bReadData = true;
        NotifyWindow(ctx.hdl, ctx.status, record);
        ctx.status.bReadData = false;
        seen.push_back(ActiveUserModeCount(ActiveModelRange()));
        return true;
    });
    // Switches the window to device 0 while it takes the job's record.
    sink.onMessage = [&](const ReceivedMessage &m, const TJobRecord &) {
        if (m.kind == ReadData_Parameters)
            session.CurrentDeviceIndex = 0;
    };
    ASSERT_TRUE(stage(SendType_ZRA_Windowparas));
    ASSERT_TRUE(waitUntil([&] { return entered.tryAcquire(); }));
    session.DeviceInfoList[1].User_Count = 9; // a window writes while the job runs
    changed.release();
    ASSERT_TRUE(waitForEnd());
    // Unhooked before the local session goes out of scope.
    enabler.session = nullptr;

    // The job reads 6 even after the window sets 9 mid-run, and then 2 from the device chosen
    // during the hand-over.
    EXPECT_EQ(seen, (std::vector<int>{6, 6, 2}));
}

TEST_F(WorkerTest, WorkerAsksTheOperatorThroughThePromptService)
{
    struct Answers : PromptService {
        bool inUiThread = false;
        PromptAnswer showPrompt(TWindowHandle, const QString &, const QString &, PromptIcon,
                                PromptButtons) override
        {
            inUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            return PromptAnswer::Ok;
        }
    } answers;
    // Installed for this test only and removed again before the local service goes out of scope.
    SetPromptService(&answers);
    std::atomic<int> answer{-1};
    thread.SetJob(SendType_ZRB_SaveMode, [&](TJobContext &ctx) {
        answer = static_cast<int>(ShowPrompt(ctx.hdl, QStringLiteral("Overwrite?"),
                                             QStringLiteral("Prompt"), PromptIcon::Question,
                                             PromptButtons::OkCancel));
        return true;
    });
    ASSERT_TRUE(stage(SendType_ZRB_SaveMode));
    ASSERT_TRUE(waitForEnd());
    SetPromptService(nullptr);
    EXPECT_EQ(answer, static_cast<int>(PromptAnswer::Ok));
    // The worker's prompt was answered by the service on the UI thread, and the answer came back
    // to the job.
    EXPECT_TRUE(answers.inUiThread);
}

TEST_F(WorkerTest, ShutdownWhileAJobRunsStopsItAndWaitsForIt)
{
    QSemaphore entered;
    std::atomic<bool> endedByAbort{false};
    // Blocks the first exchange for up to 5000 ms, so only the abort from shutdown can end it in
    // time.
    fake.onExchange = [&] {
        entered.release();
        // A device that takes its time; the job only ends through the abort.
        QElapsedTimer t;
        t.start();
        while (!shared.LinkAbortRequest && t.elapsed() < 5000)
            QThread::msleep(1);
        endedByAbort = shared.LinkAbortRequest.load();
    };
    std::atomic<bool> jobEnded{false};
    std::atomic<int> exchanges{0};
    thread.SetJob(SendType_KSM_UpdateFirmware, [&](TJobContext &ctx) {
        TPhy1Packet reply;
        Byte status = 0;
        // Would run 100 exchanges, but stops at the first failed one.
        for (int block = 0; block < 100; ++block) {
            ++exchanges;
            if (Transact(ctx.link, ctx.frame, 0x71, {}, 0, reply, status, {.expectSrc = 0xF100})
                != seOK)
                break;
        }
        jobEnded = true;
        return false;
    });
    link.FSendType = SendType_KSM_UpdateFirmware;
    ASSERT_TRUE(thread.SendCommand(link, {.form = RequestForm::Firmware,
                                          .szMessagestr = QStringLiteral("Update"),
                                          .hdl = sink.hdl(),
                                          .nksmtype = 0x21,
                                          .nAddress_No = 1,
                                          .SendChar = std::make_shared<const TAnsiCharArray>(16, 0xFF),
                                          .nSendLength = 16}));
    // The worker calls into this thread before its first exchange.
    ASSERT_TRUE(waitUntil([&] { return entered.tryAcquire(); }));

    // Shutting down sets the abort request, ends the exchange under way, and waits for the job and
    // the thread to end.
    thread.shutdown();
    // The exchange under way ended because shutting down aborted it, not
    // because the device gave up.
    EXPECT_TRUE(endedByAbort);
    EXPECT_TRUE(thread.isFinished());
    EXPECT_TRUE(jobEnded);
    EXPECT_EQ(exchanges, 1); // the exchange under way ends as aborted
    EXPECT_FALSE(link.FbOpen);
    // Nothing reached the window once shutting down had begun.
    EXPECT_TRUE(sink.messages.empty());
    // Once shut down, the thread refuses every new request.
    EXPECT_FALSE(thread.SendCommand(
        link, {.form = RequestForm::Plain, .szMessagestr = QStringLiteral("late"), .hdl = sink.hdl()}));
}

TEST_F(WorkerTest, ShutdownOfAnIdleThreadReturnsAtOnce)
{
    thread.shutdown();
    EXPECT_TRUE(thread.isFinished());
    // A second shutdown on an ended thread just returns.
    thread.shutdown(); // twice is harmless
}

// A worker stuck in a system call (here a read of a pipe nobody writes) does
// not keep shutting down from returning: it is left running, the thread
// object stays usable, and the thread still ends once the call returns.
TEST_F(WorkerTest, ShutdownGivesUpOnAWorkerStuckInASystemCall)
{
    TTimingSettings timing;
    // A 20 ms end wait, lent to the shared settings, so shutdown gives up quickly on the blocked
    // worker.
    timing.WorkerEndWait = 20;
    shared.SessionTiming = BorrowedTiming(timing);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    QSemaphore entered;
    // The job blocks on a read of an empty pipe until the test writes to it.
    thread.SetJob(SendType_KSM_Connecting, [&](TJobContext &) {
        entered.release();
        char byte = 0;
        return ::read(pipeFds[0], &byte, 1) == 1;
    });
    ASSERT_TRUE(stage(SendType_KSM_Connecting));
    ASSERT_TRUE(waitUntil([&] { return entered.tryAcquire(); }));

    // Shutdown returns false while the worker is still inside the read, and leaves it running.
    EXPECT_FALSE(thread.shutdown());
    EXPECT_TRUE(thread.isRunning());
    EXPECT_FALSE(thread.shutdown()) << "asked again, it still does not wait for good";

    // The call returns at last: the job ends and so does the thread.
    ASSERT_EQ(::write(pipeFds[1], "x", 1), 1);
    thread.wait();
    // After the write unblocks the read and the thread ends, shutdown reports success.
    EXPECT_TRUE(thread.shutdown());
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // Clears the borrowed settings before the local timing goes out of scope.
    shared.SessionTiming = nullptr;
}
