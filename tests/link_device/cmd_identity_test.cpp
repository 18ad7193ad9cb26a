// Identity, register, readiness and reboot commands against the test device.

#include "command_fixture.h"

#include "link/cmd_identity.h"
#include "link/link_shared.h"
#include "link/wait_ledger.h"
#include "model/catalog.h"
#include "model/model_range.h"

#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace testdevice;

namespace {

// Model 1000: setup on bit 3, function RAM on bit 5, custom names on bit 7 of
// the device's function byte.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="9"><KSM_List>
  <KSM KSM_Type="1000" Enable_LCD="1" FunCode_Setup="131" Enable_FunRAM="1" FunCode_FunRAM="133"
       Enable_CustName="1" FunCode_CustName="135"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Fixture that installs a one-model catalogue and a test-device version before each test. SetUp
// runs the base setup first. TearDown releases the catalogue before the base teardown, so each
// test starts without a catalogue left over from the one before.
class IdentityTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // Model 1000 has to be in the catalogue: the version reads below take its LCD,
        // function-RAM and custom-name flags from it. Only setup, which the UnknownModel case
        // covers, is judged without a catalogue entry.
        InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("test")));
        DeviceVersion v;
        v.firmwareStatus = true;
        v.firmwareLocation = 5;
        v.ksmClass = 9;
        v.ksmType = 1000;
        v.hardwareVersion = 1;
        // 0x88 sets bits 3 and 7 and clears bit 5. So setup and custom names pass their bit test,
        // and function RAM fails its test although the catalogue enables it.
        v.firmwareFunction = 0x88; // bits 3 and 7
        // The date bytes come back as two hex digits each, year first. 0x20, 0x05, 0x08 become
        // "20-05-08", and the same digits followed by the function byte give "V20050888".
        v.dateDay = 0x08;
        v.dateMonth = 0x05;
        v.dateYear = 0x20;
        v.softwareVersion = 2;
        v.reserved0 = 0x11;
        v.reserved1 = 0x22;
        device.setVersion(v);
    }
    void TearDown() override
    {
        ReleaseModelCatalogue();
        CommandTest::TearDown();
    }

    // Pins the command clock to noon on 1 June of the given year. The century that the extended
    // version strings print is then known in advance.
    static void fixClock(int year)
    {
        SetCommandClock([year] { return QDateTime(QDate(year, 6, 1), QTime(12, 0)); });
    }
};

} // namespace

TEST_F(IdentityTest, VersionOfFamilyZeroTakesFlagsFromTheCatalogue)
{
    tag_KSMVersion v;
    ASSERT_TRUE(ReadDeviceVersion(link, request, status, hdl(), Device, "Read", v, true, 1, false));
    EXPECT_EQ(v.Firmware_Status, 1);
    EXPECT_EQ(v.Firmware_Location, 5);
    EXPECT_EQ(v.KSM_Class, 9);
    EXPECT_EQ(v.KSM_Type, 1000);
    EXPECT_EQ(v.Hardware_Version, 1);
    EXPECT_EQ(v.Firmware_Function, 0x88);
    EXPECT_EQ(v.Software_Version, 2);
    EXPECT_EQ(v.Reserved0, 0x11);
    EXPECT_EQ(v.Reserved1, 0x22);
    EXPECT_EQ(v.Address, Device);
    // Built as "V", then the year, month and day bytes, then the function byte, each as two hex
    // digits: 20, 05, 08, 88.
    EXPECT_EQ(v.Firmware_Version, "V20050888");
    EXPECT_EQ(v.Firmware_Date, "20-05-08");
    EXPECT_TRUE(v.Setup_Enable);
    // The catalogue sets Enable_FunRAM, but its bit 5 is clear in 0x88, so the flag stays off.
    // Both the catalogue and the device's bit have to allow it.
    EXPECT_FALSE(v.FunRAM_Enable); // bit 5 clear
    EXPECT_TRUE(v.CustName_Enable);
    EXPECT_TRUE(v.LCD_Enable);
    // With the message flag true, the read reports its start and its success, and nothing else.
    EXPECT_EQ(texts(), QStringList({"Read, please wait ...", "Read successfully!"}));
}

TEST_F(IdentityTest, VersionOfFamiliesOneToThreeCarriesTheCenturyOfTheClock)
{
    const struct
    {
        int year;
        const char *text;
    } cases[] = {{2026, "V01.02.88 2020-05-08"}, {2131, "V01.02.88 2120-05-08"}};
    for (const auto &c : cases) {
        fixClock(c.year);
        tag_KSMVersion v;
        // These flags are set beforehand to show that this read leaves them as it found them. It
        // derives only Setup_Enable, which is why CustName_Enable stays false although bit 7 is
        // set.
        v.LCD_Enable = true; // the caller's flags stay
        v.FunRAM_Enable = true;
        ASSERT_TRUE(ReadDeviceVersionExt(link, request, status, hdl(), Device, "Read", v, false, 1, false));
        EXPECT_EQ(v.Firmware_Version, c.text);
        EXPECT_EQ(v.Firmware_Date, "20-05-08");
        EXPECT_TRUE(v.Setup_Enable);
        EXPECT_TRUE(v.LCD_Enable);
        EXPECT_TRUE(v.FunRAM_Enable);
        EXPECT_FALSE(v.CustName_Enable);
    }
    // With the message flag false, neither read sends anything to the sink.
    EXPECT_TRUE(sink.messages.empty());
}

// Type 4242 is not in the catalogue. Setup is then judged against the session's current model
// range, and the other three flags stay false.
TEST_F(IdentityTest, UnknownModelJudgesSetupByTheCurrentModel)
{
    DeviceVersion dv = device.version();
    dv.ksmType = 4242;
    const struct
    {
        Word funCode;
        Byte function;
        bool setup;
    } cases[] = {{0x82, 0x04, true}, {0x82, 0x00, false}, {0x02, 0x00, true}};
    for (const auto &c : cases) {
        session.CurrentModelRange.FunCode_Setup = c.funCode;
        // Called after each change to the session and before the read, so that each case's
        // FunCode_Setup is the one the read sees.
        takeJobView();
        dv.firmwareFunction = c.function;
        device.setVersion(dv);
        tag_KSMVersion v;
        ASSERT_TRUE(ReadDeviceVersion(link, request, status, hdl(), Device, "Read", v, false, 1, false));
        EXPECT_EQ(v.Setup_Enable, c.setup) << c.funCode << " " << int(c.function);
        EXPECT_FALSE(v.LCD_Enable);
        EXPECT_FALSE(v.FunRAM_Enable);
        EXPECT_FALSE(v.CustName_Enable);
    }
}

TEST_F(IdentityTest, ShortVersionReplyIsAReadError)
{
    // A zero first byte followed by the version bytes less their last one. The reply falls one
    // byte short of a full version.
    TAnsiCharArray shortReply{0};
    const TAnsiCharArray bytes = device.version().replyBytes();
    shortReply.insert(shortReply.end(), bytes.begin(), bytes.end() - 1);
    answerWith(0x82, shortReply);
    tag_KSMVersion v;
    v.KSM_Type = 7;
    EXPECT_FALSE(ReadDeviceVersion(link, request, status, hdl(), Device, "Read", v, true, 1, false));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    // A failed read leaves the caller's structure untouched, unlike the bar code below, which is
    // cleared.
    EXPECT_EQ(v.KSM_Type, 7);
    EXPECT_EQ(texts().last(), "Read failed!");
}

TEST_F(IdentityTest, ChipVersionsInBothLayouts)
{
    fixClock(2026);
    // The chip fields are year 21, month 3, day 9, software 4, hardware 7 and function 0xA5. The
    // plain layout has no function byte, which is why Firmware_Function reads 0 first.
    device.updateProcessor([](ProcessorState &s) { s.chips[0xB3] = ChipVersion{21, 3, 9, 4, 7, 0xA5}; });
    tag_KSMVersion v;
    ASSERT_TRUE(ReadChipVersion(link, request, status, hdl(), Device, "FPGA2", 0xB3, v));
    EXPECT_EQ(v.Firmware_Version, "V210309");
    EXPECT_EQ(v.Firmware_Date, "21-03-09");
    EXPECT_EQ(v.Software_Version, 4);
    EXPECT_EQ(v.Hardware_Version, 7);
    EXPECT_EQ(v.Firmware_Function, 0);
    // The chip read with the plain layout reports only its start, with no success message.
    EXPECT_EQ(texts(), QStringList({"FPGA2, please wait ..."}));

    ASSERT_TRUE(ReadChipVersionExt(link, request, status, hdl(), Device, "FPGA2", 0xB3, v));
    EXPECT_EQ(v.Firmware_Function, 0xA5);
    // Hardware 07, software 04 and function A5, then the date with century 20 taken from the 2026
    // clock.
    EXPECT_EQ(v.Firmware_Version, "V07.04.A5 2021-03-09");
    // The request carries 56. The reply has to echo it after its status byte; the first failure
    // case below answers 57 instead.
    EXPECT_EQ(payloads(0xB3).back(), TAnsiCharArray({56, 0, 0, 0}));
}

TEST_F(IdentityTest, ChipReplyWithoutEchoOrTooShortFails)
{
    const struct
    {
        TAnsiCharArray reply;
        bool ext;
    } cases[] = {
        {{0, 57, 21, 3, 9, 4, 7, 0}, false}, // no echo
        {{0, 56, 21, 3, 9, 4}, false},       // hardware version missing
        {{0, 56, 21, 3, 9, 4, 7}, true},     // function byte missing
        {{0}, false},
    };
    // Each bad reply must fail as a read error, keep the caller's version text and end with "DSP
    // failed!". The extended read needs one byte more than the plain one, for the function.
    for (const auto &c : cases) {
        answerWith(0xB0, c.reply);
        tag_KSMVersion v;
        v.Firmware_Version = "kept";
        const bool ok = c.ext ? ReadChipVersionExt(link, request, status, hdl(), Device, "DSP", 0xB0, v)
                              : ReadChipVersion(link, request, status, hdl(), Device, "DSP", 0xB0, v);
        EXPECT_FALSE(ok) << c.reply.size();
        EXPECT_EQ(link.FSendResult, seKSMReadErr);
        EXPECT_EQ(v.Firmware_Version, "kept");
        EXPECT_EQ(texts().last(), "DSP failed!");
    }
}

TEST_F(IdentityTest, BarCodeAndItsBadReplies)
{
    QString code = "old";
    ASSERT_TRUE(ReadBarCode(link, request, Device, status, hdl(), "Bar code", BarCodeKind, code));
    // The value the test device answers with by default. The request names the kind 0x1F followed
    // by two zero bytes.
    EXPECT_EQ(code, "KSM0000000000001");
    EXPECT_EQ(payloads(0xA2).back(), TAnsiCharArray({0x1F, 0, 0}));

    // Reply layout: status 0, kind 0x1F, length 16, a zero byte, then the sixteen code bytes. Each
    // variant below breaks exactly one of these: the kind, the length, or the last byte.
    TAnsiCharArray good{0, 0x1F, 16, 0};
    good.insert(good.end(), 16, 'A');
    TAnsiCharArray otherKind = good;
    otherKind[1] = 0x1E;
    TAnsiCharArray otherLength = good;
    otherLength[2] = 15;
    const TAnsiCharArray truncated(good.begin(), good.end() - 1);
    for (const TAnsiCharArray &reply : {otherKind, otherLength, truncated}) {
        answerWith(0xA2, reply);
        code = "old";
        EXPECT_FALSE(ReadBarCode(link, request, Device, status, hdl(), "Bar code", BarCodeKind, code));
        // Unlike the version reads, a failed bar-code read clears the caller's string instead of
        // keeping "old".
        EXPECT_TRUE(code.isEmpty());
        EXPECT_EQ(texts().last(), "Bar code failed!");
    }
}

TEST_F(IdentityTest, RecordQueryConfirmsTheCascadedDevice)
{
    device.updateProcessor([](ProcessorState &s) { s.recordData = {1, 2, 3}; });
    TAnsiCharArray data;
    int error = -1;
    ASSERT_TRUE(QueryRecord(link, request, status, Device, hdl(), "Check", 1000, Address, 0, 0, 0, {}, data, error));
    EXPECT_EQ(error, QueryRecordOK);
    EXPECT_EQ(data, TAnsiCharArray({1, 2, 3}));
    // The record id 1000 goes out little-endian as 0xE8, 0x03, followed by the address byte 1 and
    // five zero bytes.
    EXPECT_EQ(payloads(0xB1).back(), TAnsiCharArray({0xE8, 0x03, 1, 0, 0, 0, 0, 0}));

    // The device answers for record 1000 at its own address. Asking for 1001 or for address 2 is
    // reported through `error` as the matching mismatch, and the call returns false.
    EXPECT_FALSE(QueryRecord(link, request, status, Device, hdl(), "Check", 1001, Address, 0, 0, 0, {}, data, error));
    EXPECT_EQ(error, QueryRecordIdMismatch);
    EXPECT_FALSE(QueryRecord(link, request, status, Device, hdl(), "Check", 1000, 2, 0, 0, 0, {}, data, error));
    EXPECT_EQ(error, QueryRecordAddressMismatch);

    // Replies that are shorter than their header or than their own length.
    for (const TAnsiCharArray &reply :
         {TAnsiCharArray{0, 0xE8, 0x03, 1, 3}, TAnsiCharArray{0, 0xE8, 0x03, 1, 4, 0, 9}}) {
        answerWith(0xB1, reply);
        data = {7};
        EXPECT_FALSE(
            QueryRecord(link, request, status, Device, hdl(), "Check", 1000, Address, 0, 0, 0, {}, data, error));
        EXPECT_EQ(error, QueryRecordBadLength);
        EXPECT_EQ(link.FSendResult, seKSMReadErr);
        // A reply with a bad length leaves the caller's data as it was.
        EXPECT_EQ(data, TAnsiCharArray{7});
    }
    // A status byte of 2 fails the exchange itself. No failure message follows, so the last text
    // is still the start message.
    answerWith(0xB1, {2});
    EXPECT_FALSE(QueryRecord(link, request, status, Device, hdl(), "Check", 1000, Address, 0, 0, 0, {}, data, error));
    EXPECT_EQ(error, QueryRecordExchangeFailed);
    EXPECT_EQ(texts().last(), "Check, please wait ...");
}

TEST_F(IdentityTest, RegistersAreWrittenUnderAMaskAndRead)
{
    device.setReg(11, 0xF1);
    ASSERT_TRUE(WriteControlBits(link, request, Device, status, hdl(), 11, 0x01, 0, 0, true, true));
    // Mask 0x01 with value 0 clears only bit 0: 0xF1 becomes 0xF0, and the other seven bits are
    // kept.
    EXPECT_EQ(device.reg(11), 0xF0);

    device.setReg(12, 0x34);
    device.setReg(13, 0x12);
    TAnsiCharArray values;
    ASSERT_TRUE(ReadStatusRegisters(link, request, Device, true, status, hdl(), 12, 2, values, false, 0));
    EXPECT_EQ(values, TAnsiCharArray({0x34, 0x12}));
    // Two registers are read as two separate requests, each naming one register, and the values
    // are stored in register order.
    EXPECT_EQ(payloads(0xA1), std::vector<TAnsiCharArray>({{12}, {13}}));
}

TEST_F(IdentityTest, RegisterReplyOfTheWrongLengthIsAFailure)
{
    // Replies with no value byte, or with one byte too many, both fail. The output is reset to 0
    // instead of keeping 0x55.
    for (const TAnsiCharArray &reply : {TAnsiCharArray{0}, TAnsiCharArray{0, 1, 1}}) {
        answerWith(0xA1, reply);
        Byte value = 0x55;
        EXPECT_FALSE(ReadStatusRegister(link, request, Device, true, status, hdl(), 9, value, false, 0));
        EXPECT_EQ(value, 0);
        EXPECT_EQ(link.FSendResult, seKSMReadErr);
    }
    TAnsiCharArray values;
    EXPECT_FALSE(ReadStatusRegisters(link, request, Device, true, status, hdl(), 12, 2, values, false, 0));
    // The bad reply is still installed, so the multi-register read fails. It leaves one zero per
    // requested register.
    EXPECT_EQ(values, TAnsiCharArray({0, 0}));
}

TEST_F(IdentityTest, ModeBitsAndABusyDevice)
{
    // Set to an unrelated destination so the check below shows the call overwrote it with the
    // device's address.
    request.setDst_addr(0xF106); // SetModeBits addresses the request itself
    ASSERT_TRUE(SetModeBits(link, request, status, hdl(), 9, 0x04, 0, 0x04, Address));
    EXPECT_EQ(device.processor().modeBits[9], 0x04);
    EXPECT_EQ(device.requests().back().dst, Device);
    // The call leaves the link's read timeout at the frame wait from the timing settings.
    EXPECT_EQ(link.FnReadWaitTimeOut, timing.FrameWaitTimeout.load());

    device.setFault(0xA0, {.kind = DeviceFault::BadStatus, .status = 3});
    // With the status fault set, the first call fails without a message and the second fails as
    // busy. The checks pin both outcomes.
    EXPECT_FALSE(SetModeBits(link, request, status, hdl(), 10, 0x10, 0, 0x10, Address));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(SetModeBits(link, request, status, hdl(), 9, 0x04, 0, 0x04, Address));
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    EXPECT_EQ(texts(), QStringList({"The video processor is busy, please try again later!"}));
}

TEST_F(IdentityTest, ReadinessOnTheThirdPollStillUsesAllItsProgress)
{
    // Register 9 reads not idle twice, then idle on the third poll.
    device.updateProcessor([](ProcessorState &s) { s.registerReads[9] = {0x00, 0x00, 0x01}; });
    std::uint32_t done = 0;
    ASSERT_TRUE(PollDeviceReady(link, request, "Wait", status, hdl(), 20, done, Address, 10, 1, ReadyBitIdle));
    // Although the device became ready on poll 3, `done` advances to the full 10 polls allowed.
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(device.requestCount(0xA1), 3);
    EXPECT_TRUE(status.bShowProgress);
    EXPECT_EQ(texts().first(), "Wait, please wait ...");
    // With 20 as the progress total: 0 polls is 0%, 1 is 5%, 2 is 10%, and the jump to 10 once
    // ready gives 10/20, or 50%.
    EXPECT_EQ(percents(), std::vector<std::uint32_t>({0, 5, 10, 50}));
}

TEST_F(IdentityTest, ReadinessRunningOut)
{
    device.setReg(9, 0x00);
    std::uint32_t done = 0;
    // Register 9 never turns idle, so all 4 polls are spent, `done` reaches 4 and the wait ends as
    // a busy device.
    EXPECT_FALSE(PollDeviceReady(link, request, "Wait", status, hdl(), 10, done, Address, 4, 1, ReadyBitIdle));
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(device.requestCount(0xA1), 4);
    EXPECT_EQ(link.FSendResult, seKSMBusyErr);
    EXPECT_EQ(texts().last(), "The video processor is busy, please try again later!");

    // Waiting for "update done" runs out without a message of its own.
    sink.messages.clear();
    link.FSendResult = seOK;
    // A run-out while waiting for update-done leaves the link result at seOK and adds no message
    // after the start text.
    EXPECT_FALSE(PollDeviceReady(link, request, "Wait", status, hdl(), 10, done, Address, 3, 1, ReadyBitUpdateDone));
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(texts().last(), "Wait, please wait ...");

    // A device that does not answer at all is not ready either: it is gone.
    device.setReg(9, 0x01);
    device.setFault(0xA1, {.kind = DeviceFault::Silence});
    // Shortened so that each silent poll gives up quickly. With no reply at all, the result is
    // SeNoAnswer rather than busy.
    timing.FrameWaitTimeout = 20;
    EXPECT_FALSE(PollDeviceReadySilent(link, request, status, hdl(), Address, 2, 1, ReadyBitIdle));
    EXPECT_EQ(link.FSendResult, SeNoAnswer);
}

TEST_F(IdentityTest, IdleWaitWithoutASingleReplyIsALinkFailureNotABusyDevice)
{
    const QString busyText = "The video processor is busy, please try again later!";
    const QString goneText = "Wait failed! Please check whether the serial port is connected to a video processor "
                             "or restart the video processor!";
    // Register 9 reads as not idle; `answered` of them get a reply, the rest
    // none (the device switched off in the middle of the wait).
    struct Case { const char *what; int answered; TSendResult code; bool busy; };
    const Case cases[] = {
        {"answers busy every time", 3, seKSMBusyErr, true},
        {"answers busy once, then nothing", 1, seKSMBusyErr, true},
        {"never answers", 0, SeNoAnswer, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Shared with the handler so the count can be refilled before the silent form runs.
        auto left = std::make_shared<int>(c.answered);
        // Answers "not idle" until `left` reaches zero, then gives no reply, like a device that is
        // switched off during the wait.
        device.setHandler(0xA1, [left](TestDevice &, const DeviceRequest &) -> std::optional<TAnsiCharArray> {
            if (*left <= 0)
                return std::nullopt;
            --*left;
            return TAnsiCharArray{0, 0x00};
        });
        sink.messages.clear();
        link.FSendResult = seOK;
        std::uint32_t done = 0;
        EXPECT_FALSE(PollDeviceReady(link, request, "Wait", status, hdl(), 3, done, Address, 3, 1, ReadyBitIdle));
        EXPECT_EQ(link.FSendResult, c.code);
        EXPECT_EQ(WaitFoundBusy(link), c.busy);
        // One reply is enough to judge the device busy. Only a wait with no reply at all is
        // reported as a lost link, with its own text.
        EXPECT_EQ(texts().last(), c.busy ? busyText : goneText);
        EXPECT_EQ(done, 3u) << "the wait still uses up its progress";

        // The background read-back's form follows the same rule and says nothing.
        *left = c.answered;
        sink.messages.clear();
        link.FSendResult = seOK;
        EXPECT_FALSE(PollDeviceReadySilent(link, request, status, hdl(), Address, 3, 1, ReadyBitIdle));
        EXPECT_EQ(link.FSendResult, c.code);
        EXPECT_EQ(WaitFoundBusy(link), c.busy);
        EXPECT_TRUE(sink.messages.empty());
    }
}

TEST_F(IdentityTest, TriggeredOperationReportsDoneAfterPolling)
{
    device.updateProcessor([](ProcessorState &s) { s.operationReads = 2; });
    // Sets the trigger bit. The device then reports the operation as not done on two reads before
    // it is done.
    ASSERT_TRUE(SetModeBits(link, request, status, hdl(), DeviceRegister::Trigger, 0x20, 0, 0x20, Address));
    Byte value = 0;
    std::uint32_t done = 0;
    ASSERT_TRUE(WaitDeviceReady(link, request, "Update", status, hdl(), 10, done, Address, 10, 1,
                                ReadyBitUpdateDone, value, TRunOut::Quiet));
    // The register value read when update-done was seen, returned through `value`. It took three
    // reads, matching the two not-done reads set up above.
    EXPECT_EQ(value, 0x09);
    EXPECT_EQ(device.requestCount(0xA1), 3);
    // After the triggered operation ends, the device is idle on the first poll.
    EXPECT_TRUE(PollDeviceReadySilent(link, request, status, hdl(), Address, 1, 1, ReadyBitIdle));
}

TEST_F(IdentityTest, RebootCountsDownEverySecond)
{
    // Set to 0 so the check below shows that RebootDevice sends controller class 8 itself.
    request.setController_Class(0);
    ASSERT_TRUE(RebootDevice(link, request, "Reboot", status, hdl(), 3000, 1));
    EXPECT_EQ(payloads(0x84).back(), TAnsiCharArray{1});
    EXPECT_EQ(device.requests().back().controllerClass, 8);
    EXPECT_EQ(texts(),
              QStringList({"Reboot, please wait ...", "Reboot, please wait(3s)...", "Reboot, please wait(3s)...",
                           "Reboot, please wait(2s)...", "Reboot, please wait(2s)...", "Reboot, please wait(1s)...",
                           "Reboot, please wait(1s)..."}));
    // The count-down of 3000 ms ends with progress at 100.
    EXPECT_EQ(percents().back(), 100u);

    sink.messages.clear();
    // With its last argument false, RebootTarget sends an empty payload and reports nothing.
    ASSERT_TRUE(RebootTarget(link, request, Device, "Card", status, hdl(), 999, false));
    EXPECT_TRUE(payloads(0x84).back().empty());
    EXPECT_TRUE(sink.messages.empty());

    device.setFault(0x84, {.kind = DeviceFault::BadStatus});
    EXPECT_FALSE(RebootDevice(link, request, "Reboot", status, hdl(), 3000, 1));
    EXPECT_EQ(texts().last(), "Reboot failed!");
}

// A job asked to stop ends each of its waits there, wherever it is: an idle
// wait, an update-done wait, the read-back's silent wait, the count-down
// after a reboot and a plain pause of a job. Each would otherwise sleep out
// its pauses (one is `Long`); what the link slept after the stop came says
// that it did not. A stopped wait is told as a stop: no busy device, no
// device gone.
TEST_F(IdentityTest, AStopEndsEveryWaitAtOnceAndIsToldAsAStop)
{
    // Each pause a stopped wait might sleep lasts this long. The total asserted below has to stay
    // under it.
    constexpr int Long = 3000; // ms
    timing.CommandCountdownStep = Long;
    device.setReg(9, 0x00); // never idle, never done
    // The device's normal register-read handler, kept so the wrapper below can delegate to it.
    const TestDevice::Handler registerRead = device.handler(0xA1);
    // The stop comes with the wait's first poll.
    device.setHandler(0xA1, [this, registerRead](TestDevice &d, const DeviceRequest &r) {
        // Raised on every poll, and the poll still gets its normal reply. The stop therefore
        // arrives during the wait's first exchange.
        shared.LinkAbortRequest = true;
        return registerRead(d, r);
    });

    std::uint32_t done = 0;
    struct Case {
        const char *what;
        std::function<bool()> wait;
        bool result;
        // The link's result after it; none where the wait tells nothing and
        // the stop may have come during an exchange or between two.
        std::optional<TSendResult> code;
        QStringList lastText; // empty: no message at all
    };
    const Case cases[] = {
        {"an idle wait", [&] { return PollDeviceReady(link, request, "Wait", status, hdl(), 3, done, Address, 3, Long,
                                                      ReadyBitIdle); },
         false, seSendError, {"Wait, please wait ...", "Wait failed!"}},
        {"an update-done wait",
         [&] { return PollDeviceReady(link, request, "Wait", status, hdl(), 3, done, Address, 3, Long,
                                      ReadyBitUpdateDone); },
         false, std::nullopt, {"Wait, please wait ..."}},
        {"the read-back's wait",
         [&] { return PollDeviceReadySilent(link, request, status, hdl(), Address, 3, Long, ReadyBitIdle); }, false,
         seSendError, {}},
        {"the count-down after a reboot",
         [&] {
             // Three seconds of `Long` each; the stop comes with the first.
             sink.onMessage = [this](const ReceivedMessage &m, const TJobRecord &) {
                 // Raising the stop on the first "(3s)" message makes the count-down end there.
                 // The reboot still returns true with seOK.
                 if (m.status.szMessagestr.contains(QLatin1String("(3s)")))
                     shared.LinkAbortRequest = true;
             };
             return RebootDevice(link, request, "Reboot", status, hdl(), 3000, 1);
         },
         true, seOK, {"Reboot, please wait ...", "Reboot, please wait(3s)..."}},
        {"a pause of a job",
         [&] {
             // Raises the stop 20 ms into the pause, from a second thread, as a stop would come
             // while a job sleeps.
             std::thread stopper([this] {
                 QThread::msleep(20);
                 shared.LinkAbortRequest = true;
             });
             // Returns false when the pause was cut short by the stop.
             const bool whole = PauseMs(link, Long);
             stopper.join();
             return whole;
         },
         false, seOK, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every per-case input is reset here. The reboot case installs its own onMessage inside
        // its wait, after this reset.
        shared.LinkAbortRequest = false;
        link.FSendResult = seOK;
        sink.messages.clear();
        sink.onMessage = nullptr;
        done = 0;
        ResetWaitTotals();
        EXPECT_EQ(c.wait(), c.result);
        // The pause time recorded during the case has to stay below one full `Long` pause.
        EXPECT_LT(WaitTotals().pauseMs, std::uint64_t(Long)) << "slept on after the stop";
        if (c.code) {
            EXPECT_EQ(link.FSendResult, *c.code);
        }
        // A stopped wait never counts as a busy device.
        EXPECT_FALSE(WaitFoundBusy(link));
        EXPECT_EQ(texts(), c.lastText) << texts().join(QLatin1Char('|')).toStdString();
        // Only the cases whose name ends in "wait" and that sent a message check progress. That is
        // the idle and update-done waits. The read-back's wait is silent and is skipped.
        if (QString(c.what).endsWith(QLatin1String("wait")) && !sink.messages.empty()) {
            EXPECT_EQ(done, 3u) << "the wait still uses up its progress";
        }
    }
    // Cleared so that neither the stop flag nor the callback reaches TearDown or a later test.
    sink.onMessage = nullptr;
    shared.LinkAbortRequest = false;
}

// A mode bit is cleared even once the job was asked to stop: the device
// would otherwise stay in that mode (an update, a held list) until it is
// restarted. Setting one is stopped as any step is, and says nothing of a
// busy device.
TEST_F(IdentityTest, AModeBitIsClearedEvenAfterAStopAndSettingOneStops)
{
    // Sets bits 2 and 4 of register 9, leaving 0x14.
    ASSERT_TRUE(SetModeBits(link, request, status, hdl(), 9, 0x14, 0, 0x14, Address));
    ASSERT_EQ(device.processor().modeBits[9], 0x14);

    shared.LinkAbortRequest = true;
    // The clear of 0x10 still goes out under the stop, leaving only 0x04. Clearing a mode bit is
    // exempt from the stop.
    EXPECT_TRUE(SetModeBits(link, request, status, hdl(), 9, 0x10, 0, 0, Address));
    EXPECT_EQ(device.processor().modeBits[9], 0x04);

    const std::size_t before = device.requests().size();
    // Setting a bit under the stop sends no request and fails with seSendError.
    EXPECT_FALSE(SetModeBits(link, request, status, hdl(), 9, 0x04, 0, 0x04, Address));
    EXPECT_EQ(device.requests().size(), before) << "nothing is set under a stop";
    EXPECT_EQ(link.FSendResult, seSendError);
    EXPECT_TRUE(sink.messages.empty()) << "not told as a busy device";
    // Lowered again so that TearDown does not see the stop.
    shared.LinkAbortRequest = false;
}
