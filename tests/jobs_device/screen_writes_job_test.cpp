// The LED screen, window, crop and EDID writes against the test device: what
// lands in the device, what is left alone when nothing differs, and how a
// busy device or a refusal in the middle ends the job.

#include "write_job_fixture.h"

#include "jobs/job_screen_writes.h"
#include "jobs/job_write_param.h"

#include <QElapsedTimer>

#include <functional>
#include "model/param_number_tables.h"
#include "link/session_enabler.h"

using namespace writejobtest;

namespace {

// nSpecialSign picks what a job works on, as these tests use it. For the window job it is the
// window index or AllWindows. For the crop job it is the window index in the high byte and the
// source in the low byte. For the EDID job it is the source.
class ScreenWriteTest : public WriteJobTest
{
protected:
    using Job = bool (*)(TJobContext &);
    bool run(Job job, Word sign = 0)
    {
        TJobContext ctx = context();
        ctx.nSpecialSign = sign;
        return job(ctx);
    }
    // The device's window w as the staged set has it.
    void deviceHasWindow(int w)
    {
        // Copies the type, width, height and position of staged window w into the device's
        // parameters, using the numbers in WindowParamNumbers. The job then finds no difference
        // unless the test changes one afterwards.
        const TKSM_para_Window &win = paras.GetWindow_Paras(w);
        const auto &row = WindowParamNumbers[std::size_t(w)];
        setParameter(row[WinCol_Type], win.Win_Type);
        setParameter(row[WinCol_W], win.Win_W);
        setParameter(row[WinCol_H], win.Win_H);
        setParameter(row[WinCol_X], win.Win_X);
        setParameter(row[WinCol_Y], win.Win_Y);
    }
    // Wraps the current 0xB0 handler. A request whose first payload byte is subCode gets the
    // one-byte reply {2}, and every other request goes to the saved handler.
    void refuseSubCode(Byte subCode)
    {
        device.setHandler(0xB0, [subCode, plain = device.handler(0xB0)](testdevice::TestDevice &d,
                                                                       const testdevice::DeviceRequest &r) {
            if (!r.payload.empty() && r.payload[0] == subCode)
                return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
            return plain(d, r);
        });
    }
};

} // namespace

// The first run writes once, with sub-code 80. On the second run the device already matches, so
// nothing is written, yet one parameter record is still handed over.
TEST_F(ScreenWriteTest, LedSizeLandsOnceAndIsLeftAloneWhenEqual)
{
    useModel(2100);
    paras.LED_W = 1920;
    paras.LED_H = 1080;
    ASSERT_TRUE(run(JobLEDscreen));
    EXPECT_EQ(parameter(1), 1920);
    EXPECT_EQ(parameter(2), 1080);
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0][0], 80);
    ASSERT_FALSE(parameters.empty());
    EXPECT_EQ(lastText(), "Write successfully!");

    device.clearRequests();
    // Cleared so that the size check below counts only the second run's handover.
    parameters.clear();
    ASSERT_TRUE(run(JobLEDscreen));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(parameters.size(), 1u);
    EXPECT_EQ(lastText(), "Write successfully!");
}

// Spliced mode (DeviceMode 2) on model 2110 sends one 39-byte write. It carries the mode in
// parameter 5 and the output layout in parameters 102 to 117.
TEST_F(ScreenWriteTest, SplicedLayoutComparesTheOutputsToo)
{
    useModel(2110);
    paras.LED_W = 3840;
    paras.LED_H = 1080;
    paras.DeviceMode = 2;
    paras.Out2_X = 1920;
    ASSERT_TRUE(run(JobLEDscreen));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0].size(), 39u);
    EXPECT_EQ(parameter(5), 2);
    EXPECT_EQ(parameter(102), 1920); // output 2 X
    EXPECT_EQ(parameter(117), paras.Out4_H);

    // Only an output differs: still a write.
    device.clearRequests();
    // Only output 3's width is changed on the device. That alone still causes a write, which
    // restores paras.Out3_W.
    setParameter(110, 7);
    ASSERT_TRUE(run(JobLEDscreen));
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_EQ(parameter(110), paras.Out3_W);

    device.clearRequests();
    // Now the device matches in full, so the third run writes nothing.
    ASSERT_TRUE(run(JobLEDscreen));
    EXPECT_TRUE(writes().empty());
}

// On model 2000 the job stops after the version read; 0x82 is the only request.
TEST_F(ScreenWriteTest, FamilyZeroLedJobOnlyChecksTheVersion)
{
    useModel(2000);
    ASSERT_TRUE(run(JobLEDscreen));
    ASSERT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(device.requests()[0].command, 0x82);
}

TEST_F(ScreenWriteTest, FamilyThreeLedListCarriesOnlyWhatDiffers)
{
    useModel(2300);
    const Word outputs[] = {paras.Out1_X, paras.Out1_Y, paras.Out1_W, paras.Out1_H,
                            paras.Out2_X, paras.Out2_Y, paras.Out2_W, paras.Out2_H};
    // Fills parameters 103 to 106 with output 1 and 109 to 112 with output 2, so that the outputs
    // match the staged set.
    for (int k = 0; k < 4; ++k) {
        setParameter(103 + k, outputs[k]);
        setParameter(109 + k, outputs[4 + k]);
    }
    setParameter(100, paras.DeviceMode);
    setParameter(101, paras.LED_W);
    setParameter(102, 1000);
    setParameter(107, paras.LED_Freq);
    ASSERT_TRUE(run(JobLEDscreen));
    ASSERT_EQ(writes().size(), 1u);
    // The list layout is 49, 0xC0, then three bytes per entry: number, low byte, high byte.
    // Parameter 102 was set to 1000 on the device, so it goes out as 102, LED_H & 0xFF, LED_H >>
    // 8.
    const TAnsiCharArray expected{49,
                                  0xC0,
                                  100,
                                  Byte(paras.DeviceMode),
                                  0,
                                  102,
                                  Byte(paras.LED_H & 0xFF),
                                  Byte(paras.LED_H >> 8)};
    EXPECT_EQ(writes()[0], expected);
    EXPECT_EQ(parameter(102), paras.LED_H);

    // Outputs the model does not have never make the layout differ.
    device.clearRequests();
    // After the write, the second run finds no difference, even though the staged set holds output
    // fields the model does not have.
    ASSERT_TRUE(run(JobLEDscreen));
    EXPECT_TRUE(writes().empty());
}

TEST_F(ScreenWriteTest, WindowIndexBeyondTheSetFails)
{
    useModel(2100);
    // Index 2 is past the staged set's windows on this model. The job fails without a single
    // write.
    EXPECT_FALSE(run(JobWindowparas, 2));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Write failed!");
    EXPECT_TRUE(writes().empty());
}

TEST_F(ScreenWriteTest, MovedWindowGetsItsRectangleOnly)
{
    useModel(2100);
    // The device starts equal to window 0, so moving X is the only difference.
    deviceHasWindow(0);
    paras.GetWindow_Paras(0).Win_X = 100;
    ASSERT_TRUE(run(JobWindowparas, 0));
    for (const TAnsiCharArray &w : writes())
        EXPECT_FALSE(w[0] == 49 && w[1] == WindowParamNumbers[0][WinCol_Type]) << "type word written";
    EXPECT_EQ(writes().back()[0], 81);
    EXPECT_EQ(parameter(WindowParamNumbers[0][WinCol_X]), 100);
    ASSERT_EQ(readBacks.size(), 1u);
    // A successful window write schedules one read-back, at the special interval and with the
    // request text.
    EXPECT_EQ(readBacks[0].IntervalTime, timing.IdlePollIntervalSpecial.load());
    EXPECT_EQ(readBacks[0].MessageStr, "Write");
    ASSERT_FALSE(parameters.empty());
    EXPECT_EQ(parameters.back().Para.size(), 5u);
    EXPECT_EQ(lastText(), "Write accomplish!");
}

TEST_F(ScreenWriteTest, OpeningAWindowKeepsTheDeviceTypeBits)
{
    useModel(2100);
    deviceHasWindow(1);
    // Worked example: the device holds 0x0105 and the staged set asks for 0x0800. The result,
    // 0x0905, is the open bit set with the device's other bits kept.
    setParameter(WindowParamNumbers[1][WinCol_Type], 0x0105); // closed, other bits set
    paras.GetWindow_Paras(1).Win_Type = 0x0800;               // open
    ASSERT_TRUE(run(JobWindowparas, 1));
    EXPECT_EQ(parameter(WindowParamNumbers[1][WinCol_Type]), 0x0905);
    // Window 2 was selected for the change, then the set's selection restored.
    EXPECT_EQ(parameter(62), paras.Select_Window);
}

// While the device is busy, no 0xB0 request goes out. Instead the write is handed to one read-back
// at the plain idle interval.
TEST_F(ScreenWriteTest, BusyDeviceHandsTheWindowWriteToTheReadBack)
{
    useModel(2100);
    busy();
    EXPECT_FALSE(run(JobWindowparas, 0));
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    ASSERT_EQ(readBacks.size(), 1u);
    EXPECT_EQ(readBacks[0].IntervalTime, timing.IdlePollInterval.load());
    EXPECT_EQ(readBacks[0].MessageStr, "Write");
    EXPECT_EQ(device.requestCount(0xB0), 0);
}

TEST_F(ScreenWriteTest, DeviceGoneDuringTheIdleWaitIsANoAnswerNotABusyDevice)
{
    useModel(2100);
    timing.IdlePollCount = 2; // each silent poll waits out its reply time twice
    const QString hint =
        " Please check whether the serial port is connected to a video processor or restart the video processor!";
    const QString busyText = "The video processor is busy, please try again later!";
    // Each case runs twice, against a busy device and against one that answers no idle poll.
    // busyReadBacks is how many read-backs the busy pass schedules; the LED screen job schedules
    // none.
    struct Case {
        const char *what;
        std::function<bool()> job;
        QString silentText;
        std::size_t busyReadBacks;
    };
    const Case cases[] = {
        {"one parameter",
         [this] {
             TJobContext ctx = context();
             ctx.nksm_addr = 47;
             ctx.nksm_data = 1;
             return JobWriteComPara(ctx);
         },
         "Query video processor parameters failed!" + hint, 1},
        {"window", [this] { return run(JobWindowparas, 0); }, "Write failed!" + hint, 1},
        {"LED screen",
         [this] {
             paras.LED_W = 1920;
             paras.LED_H = 1080;
             return run(JobLEDscreen);
         },
         "Write failed!" + hint, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool silent : {false, true}) {
            SCOPED_TRACE(silent ? "silent" : "busy");
            // Faults are cleared before each pass, so a silence fault set in the previous pass
            // does not carry over into a busy pass.
            device.clearFaults();
            busy();
            if (silent)
                device.setFault(0xA1, {.kind = testdevice::DeviceFault::Silence});
            device.clearRequests();
            readBacks.clear();
            sink.messages.clear();
            EXPECT_FALSE(c.job());
            // Silence on 0xA1 must end as SeNoAnswer with the link hint. It must never end as a
            // busy error, and it schedules no read-back.
            EXPECT_EQ(link.FSendResult, silent ? SeNoAnswer : seKSMBusyErr);
            EXPECT_EQ(lastText(), silent ? c.silentText : busyText);
            if (silent) {
                EXPECT_FALSE(texts().contains(busyText)) << "silence is never called busy";
            }
            EXPECT_EQ(readBacks.size(), silent ? 0u : c.busyReadBacks);
            EXPECT_TRUE(writes().empty());
        }
    }
}

TEST_F(ScreenWriteTest, RefusalInTheMiddleOfAllWindowsEndsTheJob)
{
    useModel(2100);
    // Both windows differ from the device, so both rectangles would be sent if the first one were
    // accepted.
    paras.GetWindow_Paras(0).Win_W = 640; // both windows differ from the device
    paras.GetWindow_Paras(1).Win_W = 320;
    // 81 is the rectangle sub-code seen in the window writes above.
    refuseSubCode(81);
    EXPECT_FALSE(run(JobWindowparas, AllWindows));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Write failed!");
    // A refusal ends the job before any read-back is scheduled.
    EXPECT_TRUE(readBacks.empty());
    EXPECT_EQ(payloads(0xB0).back()[0], 81); // nothing after the refused rectangle
}

TEST_F(ScreenWriteTest, AllWindowsFamilyThreeInOneList)
{
    // Family three sends all windows in a single list write. Only window 1's height differs, and
    // the job schedules one read-back.
    useModel(2300);
    paras.GetWindow_Paras(1).Win_H = 500;
    ASSERT_TRUE(run(JobWindowparas, AllWindows));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(parameter(WindowParamNumbersP3[1][WinCol_H]), 500);
    EXPECT_EQ(parameter(WindowParamNumbersP3[0][WinCol_W]), paras.GetWindow_Paras(0).Win_W);
    EXPECT_EQ(readBacks.size(), 1u);
}

// The device has window index 0 selected. Sign 0x0100 with the source asks for window index 1. The
// first write, {49, 62, 1, 0}, selects that window, and then sub-code 82 carries the source and
// the crop.
TEST_F(ScreenWriteTest, CropForWindowTwoSelectsItFirst)
{
    useModel(2100);
    const Word source = paras.GetWindow_Paras(0).GetCrop_Paras(0).Source_ID;
    paras.Cut_X = 10, paras.Cut_Y = 20, paras.Cut_W = 300, paras.Cut_H = 200;
    setParameter(62, 0);
    updateDone();
    ASSERT_TRUE(run(JobCropparas, Word(0x0100 | source)));
    const std::vector<TAnsiCharArray> w = writes();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], TAnsiCharArray({49, 62, 1, 0}));
    EXPECT_EQ(w[1][0], 82);
    EXPECT_EQ(w[1][1], source);
    EXPECT_EQ(parameter(49), 10);
    EXPECT_EQ(parameter(50), 20);
    EXPECT_EQ(parameter(51), 300);
    EXPECT_EQ(parameter(52), 200);
    ASSERT_FALSE(parameters.empty());
    // The handed-over record lists width and height (51, 52) before X and Y (49, 50).
    EXPECT_EQ(parameters.back().Para,
              std::vector<tag_KSMonePara>({pair(51, 300), pair(52, 200), pair(49, 10), pair(50, 20)}));
}

TEST_F(ScreenWriteTest, PerWindowCropSendsTheDifferingNumbers)
{
    useModel(2110);
    TKSM_para_Crop &crop = paras.GetWindow_Paras(1).GetCrop_Paras(0);
    // Only the height differs: the device holds 9. The job sends a single sub-code 87 write with
    // that number and the staged height.
    const auto &numbers = CropParamNumbers[1][crop.Source_ID];
    setParameter(62, 1);
    setParameter(numbers[CropK_X], crop.Crop_X);
    setParameter(numbers[CropK_Y], crop.Crop_Y);
    setParameter(numbers[CropK_W], crop.Crop_W);
    setParameter(numbers[CropK_H], 9);
    ASSERT_TRUE(run(JobCropparas, Word(0x0100 | crop.Source_ID)));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0], TAnsiCharArray({87, Byte(numbers[CropK_H]), Byte(crop.Crop_H & 0xFF),
                                           Byte(crop.Crop_H >> 8)}));
    EXPECT_EQ(parameter(numbers[CropK_H]), crop.Crop_H);
}

TEST_F(ScreenWriteTest, FamilyThreeCropOfWindowFourIsMarked)
{
    // Model 2340 has four windows, and sign 0x0300 picks window index 3.
    useModel(2340);
    ASSERT_EQ(paras.Window_ParaCount(), 4);
    const TKSM_para_Crop &crop = paras.GetWindow_Paras(3).GetCrop_Paras(0);
    const auto &numbers = CropParamNumbersP3[3][crop.Source_ID];
    ASSERT_TRUE(run(JobCropparas, Word(0x0300 | crop.Source_ID)));
    ASSERT_EQ(writes().size(), 1u);
    // Numbers past 255 only fit as their low byte: the marker says whose they are.
    const TAnsiCharArray w = writes()[0];
    // The write is 2 header bytes plus five 3-byte entries: the marker entry {0xFE, 1, 0}, then
    // the crop numbers as low bytes. The handed-over record still carries each full number.
    ASSERT_EQ(w.size(), 2u + 5 * 3);
    EXPECT_EQ(TAnsiCharArray(w.begin() + 2, w.begin() + 5), TAnsiCharArray({0xFE, 1, 0}));
    EXPECT_EQ(w[5], Byte(numbers[CropK_X] & 0xFF));
    ASSERT_FALSE(parameters.empty());
    EXPECT_EQ(parameters.back().Para.front().ord, numbers[CropK_X]); // the whole number for the window
}

TEST_F(ScreenWriteTest, EdidTimingLandsInTheBlockOrIsLeftAlone)
{
    useModel(2100);
    ASSERT_GT(paras.EDID_ParaCount(), 0);
    TKSM_para_EDID &edid = paras.GetEDID_Paras(0);
    const Word s = edid.Source_ID;
    edid.EDID_W = 1280, edid.EDID_H = 720, edid.EDID_Freq = 50;
    ASSERT_TRUE(run(JobEDIDparas, s));
    // Source s's width, height and rate sit at block words 4+3s, 5+3s and 6+3s. For source 0 these
    // are words 4, 5 and 6.
    EXPECT_EQ(testdevice::edidBlockWord(device, 4 + 3 * s), 1280);
    EXPECT_EQ(testdevice::edidBlockWord(device, 5 + 3 * s), 720);
    EXPECT_EQ(testdevice::edidBlockWord(device, 6 + 3 * s), 50);
    EXPECT_EQ(parameters.back().Para,
              std::vector<tag_KSMonePara>({pair(EdidParamNumbers[s][0], 1280), pair(EdidParamNumbers[s][1], 720),
                                           pair(EdidParamNumbers[s][2], 50)}));
    EXPECT_EQ(readBacks.size(), 1u);

    device.clearRequests();
    // The second run changes nothing, but it still sends the block back as one EDID record.
    ASSERT_TRUE(run(JobEDIDparas, s));
    EXPECT_TRUE(writes().empty());
    ASSERT_EQ(edids.size(), 1u); // the block goes back as an EDID reply
    EXPECT_EQ(lastText(), "Write successfully!");

    // Source 6 has no EDID entry, so the job fails with a setup error.
    EXPECT_FALSE(run(JobEDIDparas, 5 + 1)); // a source without an EDID entry
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
}

TEST_F(ScreenWriteTest, EdidFamilyThreeWritesTheDifferingNumbers)
{
    useModel(2300);
    ASSERT_GT(paras.EDID_ParaCount(), 0);
    TKSM_para_EDID &edid = paras.GetEDID_Paras(0);
    const auto &numbers = EdidParamNumbersP3[edid.Source_ID];
    // Width and height match the device and only the rate differs. The list carries that single
    // entry: number, 30, 0.
    setParameter(numbers[0], edid.EDID_W);
    setParameter(numbers[1], edid.EDID_H);
    edid.EDID_Freq = 30;
    ASSERT_TRUE(run(JobEDIDparas, edid.Source_ID));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0], TAnsiCharArray({49, 0xC0, Byte(numbers[2]), 30, 0}));
    EXPECT_EQ(parameter(numbers[2]), 30);
}

TEST_F(ScreenWriteTest, RegisteredWritesRunOnTheWorkerThread)
{
    useModel(2100);
    setParameter(18, 0x0400); // mode 2 holds parameters
    prompts.answers = {PromptAnswer::Ok};
    paras.GetWindow_Paras(0).Win_X = 64;
    // The fixture's link is closed so that the worker can open its own link on the same pty.
    closeLink();
    // A link of its own, opened by the worker where it is used.
    TCommunication workerLink{shared};
    workerLink.FKSM_Comm_Mode = Serial_connect;
    workerLink.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
    workerLink.FtagKSMPort.FnCloseWait = 0;
    workerLink.FtagKSMPort.FnPollInterval = 2;
    workerLink.FnReadWaitTimeOut = 300;
    JobSessionEnabler enabler{session};
    TCommunicateThread worker{shared, &enabler};
    RegisterWriteJobs(worker);

    // Processes events for up to 5 seconds, until the worker's finished count passes before. It
    // returns whether that happened.
    const auto finish = [&](std::uint64_t before) {
        QElapsedTimer timer;
        timer.start();
        while (worker.finishedRequests() == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return worker.finishedRequests() > before;
    };
    workerLink.FSendType = SendType_ZRA_Windowparas;
    ASSERT_TRUE(worker.SendCommand(workerLink, {.form = RequestForm::ParaSetSign,
                                                .szMessagestr = QStringLiteral("Window"),
                                                .hdl = hdl(),
                                                .nksmtype = 2100,
                                                .nAddress_No = 1,
                                                .ZRA_Paras = CopyParaSet(paras)}));
    ASSERT_TRUE(finish(0));
    EXPECT_EQ(sink.finalResult(), std::optional<TSendResult>(seOK));
    EXPECT_EQ(parameter(WindowParamNumbers[0][WinCol_X]), 64);

    sink.messages.clear();
    workerLink.FSendType = SendType_KSM_WriteComPara;
    // The second request writes 2 to parameter 18 with special sign 1. The device holds 0x0400,
    // which triggers the overwrite prompt. The Ok answer lets the write through, and parameter 18
    // ends at 0x04FF.
    ASSERT_TRUE(worker.SendCommand(workerLink, {.form = RequestForm::ParamValueSign,
                                                .szMessagestr = QStringLiteral("Save"),
                                                .hdl = hdl(),
                                                .nksmtype = 2100,
                                                .nAddress_No = 1,
                                                .nksm_addr = 18,
                                                .nksm_data = 2,
                                                .nSpecialSign = 1}));
    ASSERT_TRUE(finish(1));
    EXPECT_EQ(prompts.asked, QStringList({"User mode 3 has parameters, whether or not covered?"}));
    EXPECT_EQ(parameter(18), 0x04FF);
    EXPECT_EQ(sink.finalResult(), std::optional<TSendResult>(seOK));
    // The worker is shut down before the test ends.
    worker.shutdown();
}

TEST_F(ScreenWriteTest, ApplyAllReadsTheVersionAndReportsNothingWritten)
{
    useModel(2100);
    paras.LED_W = 1920;
    // For each job, bApplyAll sends only the version read. The job then reports a setup error with
    // the "not completed" text.
    for (Job job : {JobLEDscreen, JobWindowparas, JobCropparas, JobEDIDparas}) {
        device.clearRequests();
        TJobContext ctx = context();
        ctx.bApplyAll = true;
        EXPECT_FALSE(job(ctx));
        EXPECT_EQ(commands(), std::vector<Byte>{0x82});
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
        EXPECT_EQ(lastText(), "Write failed! Parameters setting not completed!");
    }
}
