// The single-parameter write against the test device: plain, compared and
// merged writes, user modes with the operator's answers, the family-0
// interlocks, the read-back after a factory reset, and the hand-over to the
// background read-back.

#include "write_job_fixture.h"

#include "jobs/job_write_param.h"

using namespace writejobtest;

namespace {

// Fixture for JobWriteComPara against the test device; the inherited recorders (device,
// parameters, readBacks, prompts, sink, link) hold what each write sent and reported.
class WriteParamTest : public WriteJobTest
{
protected:
    // Builds a fresh context on each call, so nothing of an earlier write reaches the next. The
    // number goes to nksm_addr, the value to nksm_data and the sign to nSpecialSign, and the job's
    // own result is returned.
    bool write(Byte number, Word value, Word sign = 0)
    {
        TJobContext ctx = context();
        ctx.nksm_addr = number;
        ctx.nksm_data = value;
        ctx.nSpecialSign = sign;
        return JobWriteComPara(ctx);
    }
    // The text the job shows when the value to write already matches the device word, so nothing
    // goes out.
    const QString consistent = "Parameters consistent with the video processor, please modify the parameters!";
};

} // namespace

// With sign 0 the job writes at once. The only request carries subcode 49, one record with model
// 2100 and address 1 reaches the window, and no read-back is handed over.
TEST_F(WriteParamTest, PlainNumberIsWrittenWithoutReadingAndReported)
{
    useModel(2100);
    ASSERT_TRUE(write(6, 77));
    EXPECT_EQ(parameter(6), 77);
    EXPECT_EQ(subCodes(), std::vector<Byte>({49})); // no query first
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].Para, std::vector<tag_KSMonePara>({pair(6, 77)}));
    EXPECT_EQ(parameters[0].KSM_Type, 2100);
    EXPECT_EQ(parameters[0].Address_No, 1);
    EXPECT_TRUE(readBacks.empty());
    EXPECT_EQ(lastText(), "Write successfully!");
    EXPECT_EQ(link.FSendResult, seOK);
}

// Sign 1 merges the value into the device word (0x1234 with 0x0005 gives 0x1235). The write is
// confirmed by a read-back at the special interval, so the text reads "accomplish" rather than
// "successfully".
TEST_F(WriteParamTest, BitFieldMergesIntoTheDeviceWordOrIsRefused)
{
    useModel(2100);
    setParameter(19, 0x1234);
    ASSERT_TRUE(write(19, 0x0005, 1));
    EXPECT_EQ(parameter(19), 0x1235);
    ASSERT_EQ(readBacks.size(), 1u);
    EXPECT_TRUE(readBacks[0].Enable);
    EXPECT_EQ(readBacks[0].IntervalTime, timing.IdlePollIntervalSpecial.load());
    EXPECT_EQ(readBacks[0].RetryCount, PollCount);
    EXPECT_EQ(readBacks[0].MessageStr, "Write");
    EXPECT_EQ(parameters.back().Para, std::vector<tag_KSMonePara>({pair(19, 0x1235)}));
    EXPECT_EQ(lastText(), "Write accomplish!");

    // Second pass: the merge gives the word the device already holds. No write goes out, yet the
    // window still gets one record with that word.
    device.clearRequests();
    parameters.clear();
    ASSERT_TRUE(write(19, 0x0005, 1)); // low bits already 5
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(lastText(), consistent);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].Para, std::vector<tag_KSMonePara>({pair(19, 0x1235)}));
}

// Each merged write reads the current word first. With queries dropped, every such write fails as
// a read error before anything is sent.
TEST_F(WriteParamTest, FailedReadOfAWordThatIsMergedWritesNothing)
{
    useModel(2100);
    setParameter(19, 0x1234);
    setParameter(18, 0x0201);
    // Queries go unanswered; writes would still be taken.
    device.setHandler(0xB0, [plain = device.handler(0xB0)](testdevice::TestDevice &d,
                                                          const testdevice::DeviceRequest &r) {
        // Only requests whose first payload byte is 54 are diverted. Writes, which begin with 49
        // in these tests, still reach the plain handler.
        if (!r.payload.empty() && r.payload[0] == 54)
            return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
        return plain(d, r);
    });
    // A bit-field merge on word 19, and a save (sign 1) and a clear (sign 2) on the user-mode word
    // 18; all three read before writing.
    for (const auto &[number, sign] : {std::pair<Byte, Word>{19, 1}, {18, 1}, {18, 2}}) {
        EXPECT_FALSE(write(number, 3, sign));
        EXPECT_EQ(link.FSendResult, seKSMReadErr);
        EXPECT_EQ(lastText(), "Write failed! Parameters setting not completed!");
    }
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(parameter(19), 0x1234);

    // A whole word (a user-mode load) still goes out.
    ASSERT_TRUE(write(18, 1, 0));
    EXPECT_EQ(parameter(18), 1);
}

// A busy device stops the write with seKSMBusyErr, but the job still hands one read-back to the
// background. It uses the plain idle interval, unlike the special one after a merge, and carries
// an empty message.
TEST_F(WriteParamTest, BusyDeviceHandsTheConfirmationToTheReadBack)
{
    useModel(2100);
    busy();
    EXPECT_FALSE(write(47, 1, 0));
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    EXPECT_TRUE(writes().empty());
    ASSERT_EQ(readBacks.size(), 1u);
    EXPECT_EQ(readBacks[0].IntervalTime, timing.IdlePollInterval.load());
    EXPECT_EQ(readBacks[0].RetryCount, PollCount);
    EXPECT_TRUE(readBacks[0].MessageStr().isEmpty());
    EXPECT_EQ(readBacks[0].Address_No, 1);
    EXPECT_EQ(lastText(), "The video processor is busy, please try again later!");
}

// Playing a file from the USB list: the request text is the file's name, and
// the job puts "Play", or "Pause" when that very file plays, before it in
// every text, the read-back's it hands over included.
TEST_F(WriteParamTest, PlayingAUsbFileKeepsItsWordInEveryText)
{
    useModel(2300);
    const struct {
        Word deviceWord;
        const char *word;
    } cases[] = {{0x8000, "Play"}, {0x8000 | 0x2000 | 0x0060, "Pause"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        setParameter(67, c.deviceWord);
        // Cleared per case, so the checks below see only this case's read-back and texts.
        readBacks.clear();
        sink.messages.clear();
        // The request text becomes the file name used in every message.
        TJobContext ctx = context(QStringLiteral("Movie.mp4"));
        ctx.nksm_addr = 67;
        ctx.nksm_data = 0x0062; // file 3, play
        ctx.nSpecialSign = 5;
        ASSERT_TRUE(JobWriteComPara(ctx));
        const QString played = QString::fromLatin1(c.word) + QStringLiteral(" Movie.mp4");
        EXPECT_EQ(lastText(), played + QStringLiteral(" accomplish!"));
        // Any text that names the file must start with the full "Play"/"Pause" prefix, so no
        // message shows the bare name.
        for (const QString &text : texts())
            EXPECT_TRUE(!text.contains(QStringLiteral("Movie")) || text.startsWith(played)) << qPrintable(text);
        ASSERT_EQ(readBacks.size(), 1u);
        EXPECT_EQ(readBacks[0].MessageStr(), played);
    }
}

TEST_F(WriteParamTest, RefusedWriteIsASetupError)
{
    useModel(2100);
    // Status 2 on every 0xB0 reply makes the device refuse the write. The job fails with
    // seKSMSetupErr and sends the window no record.
    device.setFault(0xB0, {.kind = testdevice::DeviceFault::BadStatus, .status = 2});
    EXPECT_FALSE(write(6, 10));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Write failed! Parameters setting not completed!");
    EXPECT_TRUE(parameters.empty());
}

TEST_F(WriteParamTest, OtherModelOrNoSetupRightEndsAfterTheVersion)
{
    useModel(2100);
    TJobContext ctx = context();
    // The request names model 2110 while the device is 2100. The job ends after the version check
    // and never sends a 0xB0 request.
    ctx.nksmtype = 2110;
    EXPECT_FALSE(JobWriteComPara(ctx));
    EXPECT_EQ(link.FSendResult, seKSMTypeErr);
    EXPECT_EQ(lastText(), "Video processor type is different! Please reconnect!");
    EXPECT_EQ(device.requestCount(0xB0), 0);
}

TEST_F(WriteParamTest, SavingOverAStoredUserModeAsksFirst)
{
    useModel(2300);
    // Value 2 with sign 1 saves to user mode 3: the value counts modes from zero, and the prompt
    // and texts count from one.
    setParameter(54, 0x0400 | 0x0001); // mode 2 holds parameters, mode 1 is current
    // Cancel leaves the stored mode untouched: only the "has parameters" text, no write.
    prompts.answers = {PromptAnswer::Cancel};
    ASSERT_TRUE(write(54, 2, 1));
    EXPECT_EQ(prompts.asked, QStringList({"User mode 3 has parameters, whether or not covered?"}));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(lastText(), "User mode 3 has parameters!");

    prompts.answers = {PromptAnswer::Ok};
    // After Ok, one write in list form goes out. The device word it leaves (0x04FF) differs from
    // the word the window records (0x0402).
    ASSERT_TRUE(write(54, 2, 1));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0], TAnsiCharArray({49, 0xC0, 54, 0xFF, 0x04})); // family 3 list form
    EXPECT_EQ(parameter(54), 0x04FF);
    EXPECT_EQ(parameters.back().Para, std::vector<tag_KSMonePara>({pair(54, 0x0402)}));
}

TEST_F(WriteParamTest, UserModeLoadAndClear)
{
    useModel(2100);
    setParameter(18, 0x0200); // only mode 1 holds parameters, mode 0 current
    // Sign 0 loads mode 6 (value 5), which holds nothing, so the job only reports it.
    ASSERT_TRUE(write(18, 5, 0));
    EXPECT_EQ(lastText(), "No parameters in user mode 6!");
    EXPECT_TRUE(writes().empty());

    // Sign 2 clears mode 5 (value 4); an empty mode gives the same report and no prompt.
    ASSERT_TRUE(write(18, 4, 2));
    EXPECT_EQ(lastText(), "No parameters in user mode 5!");

    prompts.answers = {PromptAnswer::Ok};
    // Mode 2 holds parameters, so clearing it asks first; after Ok the device word is 0xFDFF.
    ASSERT_TRUE(write(18, 1, 2));
    EXPECT_EQ(prompts.asked.back(), "Whether to clear parameters in user mode 2?");
    EXPECT_EQ(parameter(18), 0xFDFF);

    // Loading a stored mode reads the mode back as kind 6.
    setParameter(18, 0x0200);
    // Stores data in the RAM block of mode index 1, 0x1000 bytes per mode, so the load below finds
    // something to read back.
    device.writeRam(DeviceMemory::RamUserModes + 1 * 0x1000, {0xAA, 0x00});
    ASSERT_TRUE(write(18, 1, 0));
    EXPECT_EQ(parameter(18), 1);
    ASSERT_EQ(userModes.size(), 1u);
    EXPECT_EQ(userModes[0].Mode_Num, 1);
    EXPECT_EQ(userModes[0].KSM_Type, 2100);
    EXPECT_EQ(parameters.back().Para, std::vector<tag_KSMonePara>({pair(18, 0x0201)}));
}

TEST_F(WriteParamTest, UserModesAboveEightHaveNoFlagToSaveOrClearBy)
{
    // Mode 9 (index 8) has no flag in the word: nothing of it is stored here,
    // and a save could name no mode. Neither writes; neither loads mode 9.
    useModel(2100);
    // The device word already holds 0xFF00 and must stay so through both refused writes.
    setParameter(18, 0xFF00);
    ASSERT_TRUE(write(18, 8, 2));
    EXPECT_EQ(lastText(), "No parameters in user mode 9!");
    // A save to mode 9 is refused outright as unsupported, with seKSMSetupErr and without asking
    // the operator.
    EXPECT_FALSE(write(18, 8, 1));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Write failed! Current model video processor is not supported!");
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(parameter(18), 0xFF00);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(WriteParamTest, FactoryResetReadsEverythingBack)
{
    useModel(2100);
    // With the device reporting done, the reset is followed by a full read: one refreshing record
    // of 170 parameters, and no read-back.
    updateDone();
    ASSERT_TRUE(write(72, 1));
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_TRUE(parameters[0].bRefreshEnable);
    EXPECT_EQ(parameters[0].Para.size(), 170u);
    EXPECT_TRUE(readBacks.empty());
    EXPECT_EQ(lastText(), "Write successfully!");

    // A device that did not report done yet gets the read-back as well.
    device.setReg(9, 0x01);
    parameters.clear();
    ASSERT_TRUE(write(72, 1));
    EXPECT_EQ(readBacks.size(), 1u);
    EXPECT_EQ(lastText(), "Write accomplish!");
}

TEST_F(WriteParamTest, FamilyZeroTestPatternNeedsASignalOnImageOne)
{
    useModel(2000);
    // Family 0 (model 2000): a test-pattern write with no input signal is refused through a
    // prompt. No write goes out, but one record still reaches the window.
    ASSERT_TRUE(write(43, 1));
    EXPECT_EQ(prompts.asked, QStringList({"Unable to switch the test pattern without input source signal!"}));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(parameters.size(), 1u);

    for (int n : {55, 56, 57})
        setParameter(n, 60);
    ASSERT_TRUE(write(43, 1));
    EXPECT_EQ(parameter(43), 1);
}

TEST_F(WriteParamTest, FamilyZeroOverlayClosesTheCropFirst)
{
    useModel(2000);
    setParameter(23, 1); // crop on
    // With the crop on, opening the overlay asks the operator. Without an Ok answer nothing is
    // written.
    ASSERT_TRUE(write(33, 1));
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(lastText(), "Please turn off the Image crop before opening the Graphic overlay!");
    EXPECT_TRUE(writes().empty());

    prompts.answers = {PromptAnswer::Ok};
    updateDone();
    // After Ok, the crop is closed by its own write before the overlay write, in that order.
    ASSERT_TRUE(write(33, 1));
    EXPECT_EQ(writes(), std::vector<TAnsiCharArray>({{49, 23, 0, 0}, {49, 33, 1, 0}}));
    EXPECT_EQ(parameter(23), 0);
    EXPECT_EQ(parameter(33), 1);

    // Already on: nothing to do.
    device.clearRequests();
    // The overlay is already on, so the request matches the device and nothing is written.
    ASSERT_TRUE(write(33, 1));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(lastText(), consistent);
}

TEST_F(WriteParamTest, CropThatWillNotCloseStopsTheOverlay)
{
    useModel(2000);
    setParameter(23, 1);
    prompts.answers = {PromptAnswer::Ok};
    // The query of all parameters answers; the write of number 23 is refused.
    device.setHandler(0xB0, [plain = device.handler(0xB0)](testdevice::TestDevice &d,
                                                          const testdevice::DeviceRequest &r) {
        // Diverts only the 4-byte write of number 23 (the crop close); queries and other writes
        // reach the plain handler.
        if (r.payload.size() == 4 && r.payload[0] == 49 && r.payload[1] == 23)
            return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
        return plain(d, r);
    });
    // The refused crop write stops the job before the overlay write, so number 33 stays 0.
    EXPECT_FALSE(write(33, 1));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), "Please turn off the Image crop before opening the Graphic overlay!");
    EXPECT_EQ(parameter(33), 0);
}
