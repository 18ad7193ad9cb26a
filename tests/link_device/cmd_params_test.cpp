// The 0xB0 parameter family and the input-resolution command against the test
// device, which keeps parameters as RAM words.

#include "command_fixture.h"

#include "link/cmd_identity.h"
#include "link/cmd_memory.h"
#include "link/cmd_params.h"
#include "model/ksm_para.h"

using namespace testdevice;

namespace {

class ParamsTest : public CommandTest
{
protected:
    // Reads the word at RamParameters + 2 × number, low byte first; for number 6 the bytes 0x34,
    // 0x12 at offset 12 give 0x1234.
    Word parameter(Byte number) const
    {
        const TAnsiCharArray w = device.readRam(DeviceMemory::RamParameters + 2u * number, 2);
        return static_cast<Word>(w[0] | (w[1] << 8));
    }
    // Stores the value low byte first, the same order parameter() reads it back in.
    void setParameter(Byte number, Word value)
    {
        device.writeRam(DeviceMemory::RamParameters + 2u * number,
                        {static_cast<Byte>(value & 0xFF), static_cast<Byte>(value >> 8)});
    }
};

// Packs each entry as three bytes: its number, then its data low byte first, so {1, 1920} becomes
// 1, 0x80, 0x07.
TAnsiCharArray entries(std::initializer_list<tag_KSMonePara> list)
{
    TAnsiCharArray bytes;
    for (const tag_KSMonePara &e : list) {
        bytes.push_back(static_cast<Byte>(e.ord));
        bytes.push_back(static_cast<Byte>(e.data & 0xFF));
        bytes.push_back(static_cast<Byte>(e.data >> 8));
    }
    return bytes;
}

} // namespace

TEST_F(ParamsTest, SingleAndBlockWrites)
{
    ASSERT_TRUE(SetParam(link, request, Device, status, hdl(), "Brightness", 49, 6, 0x1234));
    // The payload is sub-code 49, parameter number 6, then 0x1234 low byte first.
    EXPECT_EQ(payloads(0xB0).back(), TAnsiCharArray({49, 6, 0x34, 0x12}));
    EXPECT_EQ(parameter(6), 0x1234);
    // The routine reports one message: the name it was given followed by ", please wait ...".
    EXPECT_EQ(texts(), QStringList({"Brightness, please wait ..."}));

    ASSERT_TRUE(SetParamBlock(link, request, Device, status, hdl(), "All", 87, entries({{1, 1920}, {2, 1080}})));
    // The block payload is the sub-code followed by the packed entries: 1920 = 0x0780 and 1080 =
    // 0x0438, each low byte first.
    EXPECT_EQ(payloads(0xB0).back(), TAnsiCharArray({87, 1, 0x80, 0x07, 2, 0x38, 0x04}));
    EXPECT_EQ(parameter(1), 1920);
    EXPECT_EQ(parameter(2), 1080);

    device.setFault(0xB0, {.kind = DeviceFault::BadStatus, .status = 1});
    EXPECT_FALSE(SetParam(link, request, Device, status, hdl(), "Brightness", 49, 6, 1));
    // Counts every 0xB0 request in this test: the two successful writes plus this single attempt.
    EXPECT_EQ(device.requestCount(0xB0), 3); // status 1 is an answer, not a reason to ask again
}

TEST_F(ParamsTest, ListWriteStoresWhatTheDeviceApplied)
{
    tag_KSMParameters reply;
    Byte st = 0xFF;
    // With 0, true, true as arguments, the second payload byte is 0xC0. The entries follow in the
    // three-byte form of entries().
    ASSERT_TRUE(SetParamList(link, request, Device, status, hdl(), "Set", 49, 0, true, true,
                             entries({{6, 50}, {7, 60}}), st, reply));
    EXPECT_EQ(st, 0);
    EXPECT_EQ(payloads(0xB0).back(), TAnsiCharArray({49, 0xC0, 6, 50, 0, 7, 60, 0}));
    // The reply record takes the entries the device echoed back, and Paranum counts them.
    EXPECT_EQ(reply.Para, std::vector<tag_KSMonePara>({{6, 50}, {7, 60}}));
    EXPECT_EQ(reply.Paranum, 2);

    // Status 1: part of the list was refused; the echo of the rest is kept.
    device.updateProcessor([](ProcessorState &s) { s.refusedParams = {7}; });
    // The device refuses parameter 7, so the call returns false and st holds 1. Only entries 6 and
    // 8 come back in the echo.
    EXPECT_FALSE(SetParamList(link, request, Device, status, hdl(), "Set", 49, 0, true, true,
                              entries({{6, 51}, {7, 61}, {8, 71}}), st, reply));
    EXPECT_EQ(st, 1);
    EXPECT_EQ(reply.Para, std::vector<tag_KSMonePara>({{6, 51}, {8, 71}}));
    // Two requests in total, one per call: the status-1 answer was not followed by a second send.
    EXPECT_EQ(device.requestCount(0xB0), 2);

    // Status 0 with no echo: true, the record as it was.
    answerWith(0xB0, {0});
    // An empty list sends only the sub-code and the flag byte. The bare status 0 leaves reply
    // untouched, with Paranum still 2 from before.
    EXPECT_TRUE(SetParamList(link, request, Device, status, hdl(), "Set", 49, 0, true, true, {}, st, reply));
    EXPECT_EQ(payloads(0xB0).back(), TAnsiCharArray({49, 0xC0}));
    EXPECT_EQ(reply.Paranum, 2);

    // Echoes that do not fit: another sub-code, a broken entry, a refusal.
    for (const TAnsiCharArray &bad : {TAnsiCharArray{0, 50, 6, 1, 0}, TAnsiCharArray{0, 49, 6, 1},
                                      TAnsiCharArray{2, 49, 6, 1, 0}}) {
        // The three replies are, in order: echo 50 instead of 49, an entry cut to two bytes, and
        // status 2.
        answerWith(0xB0, bad);
        EXPECT_FALSE(SetParamList(link, request, Device, status, hdl(), "Set", 49, 0, true, true,
                                  entries({{6, 1}}), st, reply));
        // Each rejected echo leaves the record exactly as the last good call set it.
        EXPECT_EQ(reply.Paranum, 2);
    }
}

TEST_F(ParamsTest, QueryNeedsExactlyTheLengthAsked)
{
    // Fills parameters 0 to 169 with 1000 + n, so parameter 169 holds 1169.
    for (int n = 0; n < 170; ++n)
        setParameter(static_cast<Byte>(n), static_cast<Word>(1000 + n));
    tag_KSMParameters record;
    // Sub-code 54 with start 0 and count 170. The last argument false replaces the record's
    // contents.
    ASSERT_TRUE(QueryParams(link, request, Device, 54, 0, 170, record, false));
    ASSERT_EQ(record.Paranum, 170);
    EXPECT_EQ(record.Para[169], (tag_KSMonePara{169, 1169}));
    EXPECT_EQ(payloads(0xB0).back(), TAnsiCharArray({54, 0, 170, 0}));

    // With the last argument true, the 10 new entries are appended after the existing 170, giving
    // 180 and placing number 170 at index 170.
    ASSERT_TRUE(QueryParams(link, request, Device, 54, 170, 10, record, true));
    EXPECT_EQ(record.Paranum, 180);
    EXPECT_EQ(record.Para[170].ord, 170);

    // 512 bytes are right for 170 entries; 511, 513 and a list that starts
    // at the wrong number are not.
    TAnsiCharArray good{0, 54};
    for (int n = 0; n < 170; ++n)
        good.insert(good.end(), {static_cast<Byte>(n), 0, 0});
    // The reply holds status, echoed sub-code 54, and 170 entries of 3 bytes: 2 + 170 × 3 = 512.
    ASSERT_EQ(good.size(), 512u);
    TAnsiCharArray shorter(good.begin(), good.end() - 1);
    TAnsiCharArray longer = good;
    longer.push_back(0);
    TAnsiCharArray shifted = good;
    // The first entry now claims number 1 where start 0 was asked.
    shifted[2] = 1;
    TAnsiCharArray noEcho = good;
    // The echo says 55, not the 54 that was sent.
    noEcho[1] = 55;
    for (const TAnsiCharArray &bad : {shorter, longer, shifted, noEcho}) {
        answerWith(0xB0, bad);
        EXPECT_FALSE(QueryParams(link, request, Device, 54, 0, 170, record, false)) << bad.size();
        // Each rejected reply leaves the 180 entries from the appending query in place.
        EXPECT_EQ(record.Paranum, 180);
    }
    answerWith(0xB0, good);
    // The unmodified 512-byte reply is still accepted, which shows the variants fail only because
    // of their one change.
    EXPECT_TRUE(QueryParams(link, request, Device, 54, 0, 170, record, false));
}

TEST_F(ParamsTest, ParamDataFollowsItsEcho)
{
    device.updateProcessor([](ProcessorState &s) { s.cropData = {1, 0, 2, 0, 3, 0, 4, 0}; });
    // The leading 9 shows the call replaces the buffer instead of appending to it.
    TAnsiCharArray data{9};
    ASSERT_TRUE(QueryParamData(link, request, Device, 51, data));
    EXPECT_EQ(data, TAnsiCharArray({1, 0, 2, 0, 3, 0, 4, 0}));

    // The reply echoes 52 although 51 was asked.
    answerWith(0xB0, {0, 52, 1, 2});
    ASSERT_TRUE(QueryParamData(link, request, Device, 51, data));
    // The call still returns true, but the buffer is emptied rather than given the mismatched
    // bytes.
    EXPECT_TRUE(data.empty());
}

TEST_F(ParamsTest, UserModeQueries)
{
    device.updateProcessor([](ProcessorState &s) { s.userModeParamCount = 3; });
    // Mode 2's RAM starts two strides past RamUserModes.
    const std::uint32_t mode2 = DeviceMemory::RamUserModes + 2 * DeviceMemory::RamUserModeStride;
    // The marker 0xAA, then three words, low byte first, as many as userModeParamCount.
    device.writeRam(mode2, {0xAA, 0, 10, 0, 20, 0, 30, 0});

    tag_UserParameters record;
    ASSERT_TRUE(QueryUserModeParams(link, request, Device, 86, 2, record));
    EXPECT_TRUE(record.Mode_Status);
    EXPECT_EQ(record.Mode_Num, 2);
    // The entries are numbered from 1 in the order the words lie in RAM.
    EXPECT_EQ(record.Para, std::vector<tag_KSMonePara>({{1, 10}, {2, 20}, {3, 30}}));

    // Mode 3's RAM is not written in this test. The call still succeeds, reporting the mode as not
    // valid with no entries.
    ASSERT_TRUE(QueryUserModeParams(link, request, Device, 86, 3, record));
    EXPECT_FALSE(record.Mode_Status);
    EXPECT_EQ(record.Mode_Num, 3);
    EXPECT_EQ(record.Paranum, 0);
    EXPECT_TRUE(record.Para.empty());

    // Each bad reply is laid out as status, echoed sub-code, mode number, validity byte, then any
    // entries, with one of these wrong.
    const struct
    {
        TAnsiCharArray reply;
        const char *why;
    } bad[] = {
        {{0, 86, 4, 0, 1, 10, 0}, "valid 0 with entries"},
        {{0, 86, 4, 1}, "valid 1 without entries"},
        {{0, 86, 4, 1, 1, 10}, "a broken entry"},
        {{0, 86, 5, 0}, "another mode"},
        {{0, 85, 4, 0}, "another sub-code"},
        {{0, 86, 4}, "no validity"},
    };
    for (const auto &c : bad) {
        answerWith(0xB0, c.reply);
        // Sets a sentinel so the check below can show that a rejected reply leaves the record
        // alone.
        record.Mode_Num = 9;
        EXPECT_FALSE(QueryUserModeParams(link, request, Device, 86, 4, record)) << c.why;
        EXPECT_EQ(record.Mode_Num, 9) << c.why;
    }
}

TEST_F(ParamsTest, GeometryRecordsOnTheWire)
{
    TKSM_para para;
    para.LED_W = 0x0780;
    para.LED_H = 0x0438;
    para.DeviceMode = 0x0102;
    para.Out1_X = 1;
    para.Out4_H = 0xBEEF;
    ASSERT_TRUE(SetLedLayout(link, request, Device, status, hdl(), "LED", 80, para));
    const TAnsiCharArray layout = payloads(0xB0).back();
    // Sub-code 80 plus 38 bytes of layout data.
    ASSERT_EQ(layout.size(), 39u);
    // Width 0x0780 and height 0x0438 go low byte first, right after the sub-code.
    EXPECT_EQ(TAnsiCharArray(layout.begin(), layout.begin() + 9), TAnsiCharArray({80, 0x80, 7, 0x38, 4, 2, 0, 1, 0}));
    // The record ends with Out4_H, 0xBEEF, sent as 0xEF, 0xBE.
    EXPECT_EQ(TAnsiCharArray(layout.end() - 2, layout.end()), TAnsiCharArray({0xEF, 0xBE}));

    const auto last = [&](Byte command) { return payloads(command).back(); };
    ASSERT_TRUE(SetWindowRect(link, request, Device, status, hdl(), "Win", 81, 3, 1, 2, 3, 4));
    // The window argument 3 goes on the wire as 4. The four coordinates follow as words, low byte
    // first.
    EXPECT_EQ(last(0xB0), TAnsiCharArray({81, 4, 1, 0, 2, 0, 3, 0, 4, 0}));
    ASSERT_TRUE(SetCropRect(link, request, Device, status, hdl(), "Crop", 82, 5, 0x100, 2, 3, 4));
    // Crop number 5 goes out unchanged, and 0x100 becomes 0, 1.
    EXPECT_EQ(last(0xB0), TAnsiCharArray({82, 5, 0, 1, 2, 0, 3, 0, 4, 0}));
    ASSERT_TRUE(SetEdidTiming(link, request, Device, status, hdl(), "EDID", 57, 1, 1920, 1080, 60));
    // Index 1 goes out as 1, 0, followed by 1920, 1080 and 60, each as a word with its low byte
    // first.
    EXPECT_EQ(last(0xB0), TAnsiCharArray({57, 1, 0, 0x80, 7, 0x38, 4, 60, 0}));
    ASSERT_TRUE(SetGeometry(link, request, Device, status, hdl(), "Out", 83, 1920, 1080, 60, 0));
    // The trailing 0 argument takes two bytes after the width, height and 60.
    EXPECT_EQ(last(0xB0), TAnsiCharArray({83, 0x80, 7, 0x38, 4, 60, 0, 0, 0}));
    ASSERT_TRUE(SetInputResolution(link, request, Device, status, hdl(), "DVI", 0x81, 0x0112, 1920, 1080, 60));
    // This command goes out as 0x86, not 0xB0. Of 0x0112, only the low byte 0x12 appears, and two
    // zero bytes end the payload.
    EXPECT_EQ(last(0x86), TAnsiCharArray({0x81, 0x12, 0x80, 7, 0x38, 4, 60, 0, 0, 0}));
    ASSERT_TRUE(WriteVgaDdc(link, request, Device, status, hdl(), "VGA", 84));
    EXPECT_EQ(last(0xB0), TAnsiCharArray{84});
    ASSERT_TRUE(SetTestPattern(link, request, Device, status, hdl(), "Pattern", 90, 0x0203));
    // 0x0203 goes out low byte first as 3, 2.
    EXPECT_EQ(last(0xB0), TAnsiCharArray({90, 3, 2}));
    // One message each for the eight calls starting at SetLedLayout.
    EXPECT_EQ(texts().size(), 8);
    EXPECT_TRUE(device.faults().empty());

    device.setFault(0xB0, {.kind = DeviceFault::BadStatus, .status = 4});
    // A non-zero status from the device makes the geometry writes fail too.
    EXPECT_FALSE(SetWindowRect(link, request, Device, status, hdl(), "Win", 81, 0, 1, 2, 3, 4));
}

TEST_F(ParamsTest, ListTooLongForOneFrameIsNotSent)
{
    // Block payloads are the sub-code followed by the list, so a list of MaxPayloadLen bytes plus
    // the sub-code no longer fits one frame.
    const TAnsiCharArray huge(TPhy1Packet::MaxPayloadLen, 0);
    EXPECT_FALSE(SetParamBlock(link, request, Device, status, hdl(), "All", 87, huge));
    EXPECT_EQ(link.FSendResult, seSendError);
    // The oversized request fails with a send error before anything reaches the device.
    EXPECT_EQ(device.requestCount(0xB0), 0);
}

TEST_F(ParamsTest, UserModesAreSavedAndLoadedThroughRegisters)
{
    // Polls the ready register until the bit ReadyBitUpdateDone reports the save or load as
    // finished.
    const auto waitDone = [&] {
        std::uint32_t done = 0;
        return PollDeviceReady(link, request, "Mode", status, hdl(), 10, done, Address, 10, 1, ReadyBitUpdateDone);
    };
    device.updateProcessor([](ProcessorState &s) { s.userModeParamCount = 10; });
    ASSERT_TRUE(SetParam(link, request, Device, status, hdl(), "Set", 49, 6, 77));
    // 244 bytes of 0x5A are placed in the staging area, which the save copies into the mode's
    // flash slot.
    const TAnsiCharArray staging(244, 0x5A);
    ASSERT_TRUE(WriteRamRegion(link, request, Device, staging, 244, DeviceMemory::RamUserModeStaging, 0, false));
    ASSERT_TRUE(SetModeBits(link, request, status, hdl(), DeviceRegister::ModeSave, 0x0F, 0, 3, Address));
    ASSERT_TRUE(waitDone());

    tag_UserParameters mode;
    ASSERT_TRUE(QueryUserModeParams(link, request, Device, 86, 3, mode));
    ASSERT_EQ(mode.Paranum, 10);
    // Number 6 sits at index 5 because user-mode entries are numbered from 1. It holds the 77 set
    // just before the save.
    EXPECT_EQ(mode.Para[5], (tag_KSMonePara{6, 77}));
    TAnsiCharArray slot;
    // Mode 3's slot lies 3 × 4096 bytes past 0x98000 and is read as 245 bytes.
    ASSERT_TRUE(ReadFlashBlock(link, request, Device, slot, 245, 0x98000 + 3 * 4096, false, false));
    EXPECT_EQ(slot[0], 0xAA);
    // After the 0xAA marker, the slot holds exactly the 244 staging bytes.
    EXPECT_EQ(TAnsiCharArray(slot.begin() + 1, slot.end()), staging);

    // Overwrites parameter 6 with 1, so that reading 77 after the load proves the load restored
    // it.
    ASSERT_TRUE(SetParam(link, request, Device, status, hdl(), "Set", 49, 6, 1));
    ASSERT_TRUE(SetModeBits(link, request, status, hdl(), DeviceRegister::ModeLoad, 0x0F, 0, 3, Address));
    ASSERT_TRUE(waitDone());
    Byte loaded = 0;
    ASSERT_TRUE(ReadStatusRegister(link, request, Device, true, status, hdl(), DeviceRegister::ModeLoadState, loaded,
                                   false, 1));
    EXPECT_EQ(loaded, 0x83);
    // Loading mode 3 puts the saved 77 back into parameter RAM.
    EXPECT_EQ(parameter(6), 77);
    EXPECT_TRUE(device.faults().empty());
}
