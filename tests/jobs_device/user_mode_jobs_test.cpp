// The user-mode jobs against the test device, with the operator answering
// from a table: family-0 slots saved, cleared and loaded through registers 8,
// 4 and 7, and the user-mode words of families 1 to 3.

#include "logo_mode_fixture.h"

#include "jobs/job_user_modes.h"
#include "jobs/user_mode_plan.h"
#include "link/session_enabler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Flash address of family-0 slot 0. Slots are 4096 bytes apart, so slot(3) is 0x98000 + 0x3000 =
// 0x9B000.
constexpr std::uint32_t Slots = 0x98000;
// Parameter word n is the little-endian pair at RamParameters + 2n. For example, the brightness
// word 5 sits at 0x1000000A.
constexpr std::uint32_t RamParameters = 0x10000000;
// The tests mark user-mode area n as holding parameters by writing 0xAA, 0x00 at RamUserModes +
// n·0x1000.
constexpr std::uint32_t RamUserModes = 0x10010000;

// Returns the data of the first entry whose ord matches. It returns -1 when the record lacks that
// word, so a comparison against an expected word then fails instead of passing by accident.
int wordOf(const tag_KSMParameters &record, Word number)
{
    for (const tag_KSMonePara &p : record.Para)
        if (p.ord == number)
            return p.data;
    return -1;
}

// n is never negative here; a negative n would wrap in the unsigned conversion.
std::uint32_t slot(int n)
{
    return Slots + std::uint32_t(n) * 4096;
}

// Family-0 slot jobs on the mono model, with the records the jobs send kept. Each helper stores
// its slot number before calling context(). save passes it in nSpecialSign, while clear and load
// pass it in nksm_addr.
class SlotJobs : public LogoModeJobTest
{
protected:
    void SetUp() override
    {
        LogoModeJobTest::SetUp();
        useModel(logomode::Mono);
        keepRecords();
    }

    // Only the first four bytes are preset, starting with 0xAA, which is enough for the jobs to
    // treat the slot as occupied. An erased slot reads back 0xFF.
    void storeSlot(int n) { device.presetFlash(slot(n), TAnsiCharArray{0xAA, 1, 2, 3}); }

    bool save(int n)
    {
        nSpecialSign = static_cast<Word>(n);
        TJobContext ctx = context();
        return JobSaveMode(ctx);
    }
    bool clear(int n)
    {
        nksm_addr = static_cast<Byte>(n);
        TJobContext ctx = context();
        return JobClearmode(ctx);
    }
    bool load(int n)
    {
        nksm_addr = static_cast<Byte>(n);
        TJobContext ctx = context();
        return JobSetupmode(ctx);
    }
};

TEST_F(SlotJobs, SavingIntoAnEmptySlotWritesTheBlockAndMarksTheMode)
{
    para.Brightness = 61;
    para.Usermode = 0x0108;
    // Slot 3 holds nothing, so no question is expected.
    ASSERT_TRUE(save(3));
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(device.readRam(0, 244), BuildUserModeBlock(para));
    const auto registers = payloads(0xA0);
    ASSERT_EQ(registers.size(), 1u);
    // Register 8 with slot number 3 in the last byte; the bytes between are not checked
    // separately.
    EXPECT_EQ(registers[0], (TAnsiCharArray{8, 0x0F, 0, 3}));
    // The slot was never preset, so this 0xAA can only come from the save itself.
    EXPECT_EQ(device.readFlash(slot(3), 1)[0], 0xAA);
    ASSERT_EQ(parameters.size(), 1u);
    ASSERT_EQ(parameters[0].Para.size(), 1u);
    EXPECT_EQ(parameters[0].Para[0].ord, 255);
    // Mode n is marked by bit n+7 of the user-mode word. For mode 3: 0x0108 | 0x0400 = 0x0508,
    // sent as the single entry with ord 255.
    EXPECT_EQ(parameters[0].Para[0].data, 0x0108 | (1 << 10));
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(lastText(), QStringLiteral("Request successfully!"));
    // While the block goes to RAM the window shows the request; the store
    // into the slot has its own text.
    QStringList shown;
    for (const ReceivedMessage &m : sink.messages)
        shown << m.status.szMessagestr;
    // indexOf gives -1 for a missing text. If the store text never appears, store is -1 and the
    // EXPECT_LT fails too, so both texts must appear in order.
    const qsizetype ram = shown.indexOf(QStringLiteral("Request, please wait ..."));
    const qsizetype store = shown.indexOf(QStringLiteral("Update user mode 3 parameters, please wait ..."));
    EXPECT_NE(ram, -1);
    EXPECT_LT(ram, store);
}

TEST_F(SlotJobs, SavingAModeAboveEightMarksNothingButStillTellsTheWindow)
{
    // The user-mode word has no bit for modes 9 to 15: it goes out unchanged.
    useModel(logomode::Family0Twelve);
    para.Usermode = 0x0108;
    ASSERT_TRUE(save(9));
    // Mode 9 would need bit 16, which a 16-bit word lacks. The save still goes out through
    // register 8 with slot 9.
    EXPECT_EQ(payloads(0xA0), std::vector<TAnsiCharArray>{(TAnsiCharArray{8, 0x0F, 0, 9})});
    ASSERT_EQ(parameters.size(), 1u);
    ASSERT_EQ(parameters[0].Para.size(), 1u);
    EXPECT_EQ(parameters[0].Para[0].ord, 255);
    EXPECT_EQ(parameters[0].Para[0].data, 0x0108);
}

TEST_F(SlotJobs, SavingOverAStoredModeAsksFirst)
{
    storeSlot(2);
    prompts.answers = {PromptAnswer::Cancel};
    ASSERT_TRUE(save(2));
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("User mode 2 has parameters, whether or not covered?")});
    EXPECT_EQ(prompts.captions, QStringList{QStringLiteral("Prompt")});
    // A cancelled overwrite sends neither the 0x60 nor the 0xA0 request, and the job still ends
    // with seOK.
    EXPECT_EQ(device.requestCount(0x60), 0);
    EXPECT_EQ(device.requestCount(0xA0), 0);
    EXPECT_EQ(lastText(), QStringLiteral("User mode 2 has parameters!"));
    EXPECT_EQ(link.FSendResult, seOK);

    // Forgets the first run's requests so that the payloads below belong to the confirmed save
    // only.
    device.clearRequests();
    prompts.answers = {PromptAnswer::Ok};
    ASSERT_TRUE(save(2));
    EXPECT_EQ(payloads(0xA0), std::vector<TAnsiCharArray>{(TAnsiCharArray{8, 0x0F, 0, 2})});
    EXPECT_TRUE(parameters.empty()); // the mode was marked already
}

TEST_F(SlotJobs, ClearingAsksOnlyForAStoredMode)
{
    ASSERT_TRUE(clear(2));
    EXPECT_TRUE(prompts.questions.isEmpty());
    // An empty slot gets no question and no 0x70 request.
    EXPECT_EQ(device.requestCount(0x70), 0);
    EXPECT_EQ(lastText(), QStringLiteral("No parameters in user mode 2!"));

    storeSlot(2);
    prompts.answers = {PromptAnswer::Cancel};
    ASSERT_TRUE(clear(2));
    EXPECT_EQ(prompts.questions.back(), QStringLiteral("Whether to clear parameters in user mode 2?"));
    EXPECT_EQ(device.requestCount(0x70), 0);
    // After a cancel, the preset slot keeps its 0xAA byte.
    EXPECT_EQ(device.readFlash(slot(2), 1)[0], 0xAA);
    EXPECT_EQ(lastText(), QStringLiteral("Cancel clearing parameters in user mode 2!"));

    prompts.answers = {PromptAnswer::Ok};
    ASSERT_TRUE(clear(2));
    // A confirmed clear leaves the slot erased and ends with register 4.
    EXPECT_EQ(device.readFlash(slot(2), 4), TAnsiCharArray(4, 0xFF));
    EXPECT_EQ(payloads(0xA0).back(), (TAnsiCharArray{4, 0x10, 0, 0x10}));
    EXPECT_EQ(lastText(), QStringLiteral("Request successfully!"));
    EXPECT_TRUE(device.faults().empty());
}

TEST_F(SlotJobs, LoadingAStoredModeReadsTheParametersBack)
{
    // The mode holds brightness 33; the live value differs.
    device.writeRam(RamParameters + 2 * 5, TAnsiCharArray{33, 0});
    ASSERT_TRUE(save(4));
    // Changes the live word to 90. A load that returned the live parameters would then report 90,
    // not 33.
    device.writeRam(RamParameters + 2 * 5, TAnsiCharArray{90, 0});
    parameters.clear();
    sink.messages.clear();
    // Register 6 answers 0x40 and then 0x84. The never-finishing test below feeds only 0x40, so
    // 0x84 is the answer that lets the load complete.
    device.updateProcessor([](testdevice::ProcessorState &s) { s.registerReads[6] = {0x40, 0x84}; });

    ASSERT_TRUE(load(4));
    EXPECT_EQ(payloads(0xA0).back(), (TAnsiCharArray{7, 0x0F, 0, 4}));
    ASSERT_EQ(parameters.size(), 1u);
    const auto &p = parameters[0].Para;
    // At least 69 entries are expected, with the user-mode word last.
    ASSERT_GE(p.size(), 69u);
    EXPECT_EQ(p[5].data, 33);
    EXPECT_EQ(p.back().ord, 255); // the stored-mode marks follow
    EXPECT_EQ(parameters[0].Address_No, Address);
    EXPECT_EQ(link.FSendResult, seOK);
    // The success text travels with the parameters, in one message.
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().kind, std::optional<Byte>(ReadData_Parameters));
    EXPECT_EQ(lastText(), QStringLiteral("Request successfully!"));
    // Exactly one success text: the load must not post a separate status message besides the
    // parameters message.
    EXPECT_EQ(std::count_if(sink.messages.begin(), sink.messages.end(),
                            [](const ReceivedMessage &m) {
                                return m.status.szMessagestr == QStringLiteral("Request successfully!");
                            }),
              1);
}

TEST_F(SlotJobs, LoadingFailsWhenTheDeviceNeverFinishes)
{
    storeSlot(1);
    // Register 6 keeps answering 0x40, the value that never lets the load finish.
    device.updateProcessor([](testdevice::ProcessorState &s) { s.registerReads[6] = std::deque<Byte>(50, 0x40); });
    EXPECT_FALSE(load(1));
    int reads = 0;
    // Counts only the 0xA1 payloads that are exactly {6}, the reads of register 6.
    for (const auto &r : payloads(0xA1))
        reads += r == TAnsiCharArray{6};
    // The job gives up after 2·IdlePollCount + 1 reads. With an IdlePollCount of 3, that would be
    // 7 reads.
    EXPECT_EQ(reads, 2 * timing.IdlePollCount + 1);
    EXPECT_EQ(lastText(), QStringLiteral("Request failed!"));
    EXPECT_NE(link.FSendResult, seOK);
    // A failed load hands no parameters to the window.
    EXPECT_TRUE(parameters.empty());
}

TEST_F(SlotJobs, EmptySlotIsNotLoadedAndAModeOutsideTheModelIsNotTouched)
{
    ASSERT_TRUE(load(5));
    // Slot 5 was never stored, so the load stops before any register request.
    EXPECT_EQ(device.requestCount(0xA0), 0);
    EXPECT_EQ(lastText(), QStringLiteral("No parameters in user mode 5!"));

    // Slot 0 and slots past the model's eight are not user modes.
    for (int n : {0, 9}) {
        device.clearRequests();
        // The slot range is checked before anything is sent, not even the version read. This
        // contrasts with the model check in the next test, which comes after that read.
        EXPECT_FALSE(clear(n));
        EXPECT_TRUE(device.requests().empty());
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    }
}

TEST_F(SlotJobs, ModelWithoutFlashSlotsIsNotErased)
{
    useModel(logomode::Family1);
    EXPECT_FALSE(clear(1));
    EXPECT_EQ(device.requestCount(0x70), 0);
    // Family 1 gets as far as the version read and is then refused, because it has no flash slots.
    EXPECT_EQ(device.requests().size(), 1u); // the version read
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
}

TEST_F(SlotJobs, OtherModelTypeEndsAfterTheVersion)
{
    // The job is told to expect Family1 while the device stays mono. The mismatch found by the
    // version read ends the job.
    modelType = logomode::Family1;
    EXPECT_FALSE(save(1));
    EXPECT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(lastText(), QStringLiteral("Video processor type is different! Please reconnect!"));
    EXPECT_EQ(link.FSendResult, seKSMTypeErr);
}

// User-mode words of families 1 to 3. No model is set in SetUp, so each test picks its own.
class ModeWords : public LogoModeJobTest
{
protected:
    void SetUp() override
    {
        LogoModeJobTest::SetUp();
        keepRecords();
    }

    void setParam(Byte number, Word value)
    {
        // Writes the word little-endian, low byte first, to match how param reads it back.
        device.writeRam(RamParameters + 2u * number, TAnsiCharArray{Byte(value & 0xFF), Byte(value >> 8)});
    }
    Word param(Byte number) const
    {
        const TAnsiCharArray w = device.readRam(RamParameters + 2u * number, 2);
        return Word(w[0] | (w[1] << 8));
    }

    // c is the mode number handed to the job, while the texts show it differently. On family 1,
    // c=1 appears as mode 2, and on family 3, c=17 appears as mode 10.
    bool run(Word operation, Word c)
    {
        nSpecialSign = operation;
        nksm_data = c;
        TJobContext ctx = context();
        return JobModepara(ctx);
    }

    // The parameter writes (0xB0 sub-code 49) the device received.
    std::vector<TAnsiCharArray> writes() const
    {
        std::vector<TAnsiCharArray> out;
        // Keeps only the 0xB0 payloads whose first byte is 49. The empty check guards p[0].
        for (const auto &p : payloads(0xB0))
            if (!p.empty() && p[0] == 49)
                out.push_back(p);
        return out;
    }
};

TEST_F(ModeWords, SavingModeTwoOnFamilyOneAsksBeforeOverwriting)
{
    useModel(logomode::Family1);
    // On family 1, word 18 marks stored modes with bit 8+c. Here bit 9 is clear, so c=1 holds
    // nothing and no question is asked.
    setParam(18, 0x0008);
    ASSERT_TRUE(run(ModeOp_Save, 1));
    EXPECT_TRUE(prompts.questions.isEmpty());
    // 0x02 is the high-byte bit for c=1, the bit 9 of word 18.
    EXPECT_EQ(writes(), std::vector<TAnsiCharArray>{(TAnsiCharArray{49, 18, 0xFF, 0x02})});
    ASSERT_EQ(readBacks.size(), 1u);
    // A successful save hands over a read-back that uses the special poll interval and the request
    // text.
    EXPECT_EQ(readBacks[0].IntervalTime, timing.IdlePollIntervalSpecial);
    EXPECT_EQ(readBacks[0].MessageStr, requestText);
    ASSERT_EQ(parameters.size(), 1u); // the words as they now are
    EXPECT_EQ(lastText(), QStringLiteral("Request accomplish!"));

    // Now mode 2 holds parameters: the operator is asked, and says no.
    device.clearRequests();
    // Bit 9 is now set, so the mode counts as stored.
    setParam(18, 0x0201);
    prompts.answers = {PromptAnswer::Cancel};
    ASSERT_TRUE(run(ModeOp_Save, 1));
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("User mode 2 has parameters, whether or not covered?")});
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(lastText(), QStringLiteral("User mode 2 has parameters!"));
}

TEST_F(ModeWords, ClearingModeTenOnFamilyThreeWritesWord53AsAList)
{
    useModel(logomode::Family3);
    // On family 3, word 53 bit 1 (0x0002) marks c=17. Word 54 is set as well, but the clear does
    // not write it.
    setParam(53, 0x0002);
    setParam(54, 0x0008);
    prompts.answers = {PromptAnswer::Ok};
    ASSERT_TRUE(run(ModeOp_Clear, 17));
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("Whether to clear parameters in user mode 10?")});
    // 0xFD, 0xFF is 0xFFFD little-endian, the complement of 0x0002. The write clears only that
    // bit, and word 53 then reads back as 0.
    EXPECT_EQ(writes(), std::vector<TAnsiCharArray>{(TAnsiCharArray{49, 0xC0, 53, 0xFD, 0xFF})});
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(wordOf(parameters[0], 53), 0x0000);

    // Cancelled and empty modes write nothing.
    device.clearRequests();
    setParam(53, 0x0002);
    prompts.answers = {PromptAnswer::Cancel};
    ASSERT_TRUE(run(ModeOp_Clear, 17));
    EXPECT_EQ(lastText(), QStringLiteral("Cancel clearing parameters in user mode 10!"));
    // With the bit clear, the job reports an empty mode without asking.
    setParam(53, 0x0000);
    ASSERT_TRUE(run(ModeOp_Clear, 17));
    EXPECT_EQ(lastText(), QStringLiteral("No parameters in user mode 10!"));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(link.FSendResult, seOK);
}

TEST_F(ModeWords, SwitchingToAStoredModeShowsItsParameters)
{
    useModel(logomode::Family1);
    // Bits 10 and 11 mark c=2 and c=3 as stored, and the low byte 0 names the current mode.
    setParam(18, 0x0C00); // modes 3 and 4 hold parameters, mode 1 current
    // Area 2 is the area of the target c=2, so the switch finds it stored.
    device.writeRam(RamUserModes + 2 * 0x1000, TAnsiCharArray{0xAA, 0x00, 7, 0});
    ASSERT_TRUE(run(ModeOp_Switch, 2));
    // Only the new current mode, 2, is written.
    EXPECT_EQ(writes(), std::vector<TAnsiCharArray>{(TAnsiCharArray{49, 18, 2, 0})});
    ASSERT_EQ(userModes.size(), 1u);
    // Mode_Status is true because area 2 was marked.
    EXPECT_TRUE(userModes[0].Mode_Status);
    ASSERT_EQ(parameters.size(), 1u);
    // 0x0C00 becomes 0x0C02: the stored-mode bits are kept and only the low byte changes.
    EXPECT_EQ(wordOf(parameters[0], 18), 0x0C02); // the stored-mode bits stay
    EXPECT_EQ(readBacks.size(), 1u);
    EXPECT_EQ(link.FSendResult, seOK);
}

TEST_F(ModeWords, SwitchingToAFixedModeShowsNoStoredParameters)
{
    // User-mode areas 1 and 9 hold parameters; neither belongs to fixed mode 1.
    useModel(logomode::Family1);
    setParam(18, 0x0200);
    // Marks areas 1 and 9 as stored.
    for (std::uint32_t area : {1u, 9u})
        device.writeRam(RamUserModes + area * 0x1000, TAnsiCharArray{0xAA, 0x00, 7, 0});
    ASSERT_TRUE(run(ModeOp_Switch, 9));
    // The switch to 9 is still written.
    EXPECT_EQ(writes(), std::vector<TAnsiCharArray>{(TAnsiCharArray{49, 18, 9, 0})});
    // No user-mode record, no 86 sub-code and no 0x61 request are sent for this switch.
    EXPECT_TRUE(userModes.empty());
    for (const auto &p : payloads(0xB0))
        EXPECT_NE(p.at(0), 86);
    EXPECT_EQ(device.requestCount(0x61), 0);
    EXPECT_EQ(readBacks.size(), 1u);
}

TEST_F(ModeWords, SwitchingWritesNothingWhenThereIsNothingToSwitchTo)
{
    useModel(logomode::Family1);
    // Low byte 2 makes c=2 current, and bit 10 marks it stored.
    setParam(18, 0x0402); // mode 3 current and stored
    // Switching to the mode that is already current writes nothing. The parameters are still sent
    // once.
    ASSERT_TRUE(run(ModeOp_Switch, 2));
    EXPECT_EQ(lastText(),
              QStringLiteral("Parameters consistent with the video processor, please modify the parameters!"));
    EXPECT_EQ(parameters.size(), 1u);

    // Bit 12 for c=4 is clear.
    ASSERT_TRUE(run(ModeOp_Switch, 4)); // mode 5 holds nothing
    EXPECT_EQ(lastText(), QStringLiteral("No parameters in user mode 5!"));

    EXPECT_FALSE(run(ModeOp_Save, 10)); // a fixed mode is only switched to
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Request failed!")));
    EXPECT_TRUE(writes().empty());
    // The refused save left word 18 as it was.
    EXPECT_EQ(param(18), 0x0402);
}

TEST_F(ModeWords, BusyDeviceHandsOverTheReadBack)
{
    useModel(logomode::Family1);
    // Register 9 at 0x00 is how the fixture makes the device busy.
    device.setReg(9, 0x00);
    EXPECT_FALSE(run(ModeOp_Switch, 1));
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    ASSERT_EQ(readBacks.size(), 1u);
    // When the device is busy, the read-back uses the plain idle interval and no text, unlike the
    // special interval of a successful save.
    EXPECT_EQ(readBacks[0].IntervalTime, timing.IdlePollInterval);
    EXPECT_TRUE(readBacks[0].MessageStr().isEmpty());
    EXPECT_TRUE(writes().empty());
}

TEST_F(ModeWords, DeviceGoneDuringTheIdleWaitHandsNothingOver)
{
    useModel(logomode::Family1);
    // One poll is enough, because the silenced register-read request never answers.
    timing.IdlePollCount = 1;
    device.setFault(0xA1, {.kind = testdevice::DeviceFault::Silence});
    EXPECT_FALSE(run(ModeOp_Switch, 1));
    EXPECT_EQ(link.FSendResult, SeNoAnswer);
    // With the device silent, no read-back is handed over.
    EXPECT_TRUE(readBacks.empty());
    EXPECT_TRUE(lastText().endsWith(QStringLiteral("or restart the video processor!")));
    EXPECT_TRUE(writes().empty());
}

// Through the worker thread: the question is asked in the user-interface
// thread while the job waits, and the job goes on with the answer.
TEST_F(SlotJobs, WorkerAsksTheOperatorInTheUserInterfaceThread)
{
    storeSlot(6);
    // The worker opens its own link to the device's pty, so the fixture's link is closed first.
    closeLink();
    bool askedInUiThread = false;
    struct UiPrompts : logomode::TablePrompts {
        bool *inUi = nullptr;
        PromptAnswer showPrompt(TWindowHandle owner, const QString &text, const QString &caption, PromptIcon icon,
                                PromptButtons buttons) override
        {
            *inUi = QThread::currentThread() == QCoreApplication::instance()->thread();
            return TablePrompts::showPrompt(owner, text, caption, icon, buttons);
        }
    } uiPrompts;
    uiPrompts.inUi = &askedInUiThread;
    uiPrompts.answers = {PromptAnswer::Ok};
    SetPromptService(&uiPrompts);

    // A link of its own, opened by the worker.
    TCommunication workerLink{shared};
    workerLink.FKSM_Comm_Mode = Serial_connect;
    workerLink.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
    workerLink.FtagKSMPort.FnCloseWait = 0;
    workerLink.FtagKSMPort.FnPollInterval = 2;
    workerLink.FnReadWaitTimeOut = 300;
    JobSessionEnabler enabler{session};
    TCommunicateThread thread{shared, &enabler};
    RegisterLogoAndUserModeJobs(thread);
    // Together with nksm_addr 6 below, this send type makes the worker clear slot 6.
    workerLink.FSendType = SendType_ZRB_Clearmode;
    ASSERT_TRUE(thread.SendCommand(workerLink, {.form = RequestForm::Param,
                                                .szMessagestr = requestText,
                                                .hdl = sink.hdl(),
                                                .nksmtype = modelType,
                                                .nAddress_No = Address,
                                                .nksm_addr = 6}));
    QElapsedTimer t;
    t.start();
    // Processes this thread's events while the worker runs, so that the question posted to the
    // application thread can be answered. The wait stops after one finished request or 5 s.
    while (thread.finishedRequests() < 1 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The worker is shut down before anything is checked.
    thread.shutdown();

    EXPECT_TRUE(askedInUiThread);
    EXPECT_EQ(uiPrompts.questions, QStringList{QStringLiteral("Whether to clear parameters in user mode 6?")});
    // Slot 6 was preset with 0xAA, so 0xFF shows that the confirmed clear erased it.
    EXPECT_EQ(device.readFlash(slot(6), 1)[0], 0xFF);
    EXPECT_EQ(sink.finalResult(), seOK);
}

} // namespace
