// Parameter reading against the test device: by query and from RAM, ranges
// at their edges, user-mode flags and slots, EDID and crop.

#include "udp_device_link.h"

#include "link/param_reading.h"
#include "model/model_range.h"

#include "link/recording_sink.h"

using namespace testdevice;

namespace {

// Payloads checked against this command show the query form of the parameter request.
constexpr Byte CmdParams = 0xB0;
constexpr std::uint32_t ParamRam = 0x10000000;
// User-mode slots sit 4096 bytes apart from here; the tests write slot n at UserModeRam + n ×
// 4096.
constexpr std::uint32_t UserModeRam = 0x10010000;

class ParamReading : public UdpDeviceLink
{
protected:
    // Flash slots are addressed from Mode_Firmware_Signal, at 0x98000 + n × 4096. RAM is filled
    // with 512 little-endian words, parameter n holding 0x100 + n; for example, n = 300 is stored
    // as 0x2C, 0x02 at ParamRam + 600. The requests are cleared so that counts in the tests see
    // only their own exchanges.
    void SetUp() override
    {
        UdpDeviceLink::SetUp();
        session.CurrentModelRange.Mode_Firmware_Signal = 0x98000;
        takeJobView();
        // Parameter n holds 0x100 + n.
        TAnsiCharArray words;
        for (int n = 0; n < 512; ++n) {
            words.push_back(Byte((0x100 + n) & 0xFF));
            words.push_back(Byte((0x100 + n) >> 8));
        }
        device.writeRam(ParamRam, words);
        device.clearRequests();
    }

    // Adds up the little-endian byte count at payload bytes 4 and 5 of every request of the given
    // command. For example, 226 parameters read from RAM give 452.
    int memoryReadBytes(Byte command) const
    {
        int total = 0;
        for (const auto &r : device.requests())
            if (r.command == command)
                total += r.payload[4] | r.payload[5] << 8;
        return total;
    }

    tag_KSMParameters params;
    RecordingSink sink;
};

// A request for 20 parameters from 250 is cut to the 6 that remain up to 255, giving payload {54,
// 250, 6, 0}. Parameter 255 holds 0x100 + 255 = 0x1FF.
TEST_F(ParamReading, QueryRangeIsCutAtTheLastNumber)
{
    ASSERT_TRUE(ReadParamRange(link, request, status, TWindowHandle{}, Device, 250, 20, false, params, false, false));
    EXPECT_EQ(lastPayload(CmdParams), (TAnsiCharArray{54, 250, 6, 0}));
    ASSERT_EQ(params.Para.size(), 6u);
    EXPECT_EQ(params.Para[5], (tag_KSMonePara{255, 0x1FF}));
}

// Number 256 is past the last one, so the call fails without sending anything. The sink still gets
// two messages, the second being the failure text.
TEST_F(ParamReading, QueryFromNumber256FailsWithoutAnExchange)
{
    EXPECT_FALSE(ReadParamRange(link, request, status, sink.hdl(), Device, 256, 1, false, params, false, true));
    EXPECT_TRUE(device.requests().empty());
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].status.szMessagestr, "Query video processor parameters failed!");
}

// With the flags asked for, a fifth entry numbered 255 is appended after the four parameters. With
// only slot 3's flash marked 0xAA it reads 0x0400, and eight flash reads (0x72) are made.
TEST_F(ParamReading, RangeFromRamWithUserModeFlags)
{
    device.presetFlash(0x98000 + 3 * 4096, {0xAA});
    ASSERT_TRUE(ReadParamRange(link, request, status, TWindowHandle{}, Device, 300, 4, true, params, true, false));
    ASSERT_EQ(params.Para.size(), 5u);
    EXPECT_EQ(params.Para[0], (tag_KSMonePara{300, 0x100 + 300}));
    EXPECT_EQ(params.Para[4], (tag_KSMonePara{255, 0x0400}));
    EXPECT_EQ(device.requestCount(0x72), 8);
}

TEST_F(ParamReading, AFailedFlagReadFailsTheResultButTheOthersAreRead)
{
    device.presetFlash(0x98000 + 8 * 4096, {0xAA});
    cutMemoryReads(device, 0x72, 1);
    // Cutting one flash reply fails the whole result, yet the remaining reads still go out.
    EXPECT_FALSE(ReadParamRange(link, request, status, TWindowHandle{}, Device, 0, 2, false, params, true, false));
    EXPECT_EQ(device.requestCount(0x72), 8) << "every slot is still read";
}

// RAM reads move two bytes per parameter (226 × 2 = 452), while query reads move none. The last
// entry is checked against the fill from SetUp: ord count − 1 holding 0x100 + count − 1.
TEST_F(ParamReading, WholeSetCounts)
{
    struct Case {
        int family;
        bool fromRam;
        int windows;
        std::size_t params;
        int ramBytes;
    };
    const Case cases[] = {
        {1, true, 3, 226, 452}, {3, true, 1, 188, 376}, {2, false, 2, 170, 0}, {0, false, 1, 69, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        device.clearRequests();
        ASSERT_TRUE(ReadDeviceParams(link, request, status, TWindowHandle{}, Device, c.family, c.fromRam, params,
                                     c.windows, false, false));
        EXPECT_EQ(params.Para.size(), c.params);
        EXPECT_EQ(params.Para.back().ord, c.params - 1);
        EXPECT_EQ(params.Para.back().data, 0x100 + c.params - 1);
        EXPECT_EQ(memoryReadBytes(0x61), c.ramBytes);
    }
}

// A cut RAM reply fails the whole read; there is no partial result.
TEST_F(ParamReading, CutRamReplyFailsTheRead)
{
    cutMemoryReads(device, 0x61, 2);
    EXPECT_FALSE(ReadDeviceParams(link, request, status, TWindowHandle{}, Device, 1, true, params, 1, false, false));
}

// Byte 0 set to 0xAA marks the slot as used, and parameter k sits at byte 2k. So 340 bytes give
// parameters 1 to 169, with parameter 169 at byte 338.
TEST_F(ParamReading, UserModeFromRam)
{
    TAnsiCharArray slot(340, 0);
    slot[0] = 0xAA;
    slot[2] = 0x34; // parameter 1
    slot[338] = 0x99; // parameter 169
    device.writeRam(UserModeRam + 2 * 4096, slot);
    tag_UserParameters mode;
    ASSERT_TRUE(ReadUserModeParams(link, request, "Mode", status, TWindowHandle{}, Device, 86, 2, 1, 1, true, mode));
    EXPECT_TRUE(mode.Mode_Status);
    EXPECT_EQ(mode.Mode_Num, 2);
    ASSERT_EQ(mode.Paranum, 169);
    EXPECT_EQ(mode.Para[0], (tag_KSMonePara{1, 0x34}));
    EXPECT_EQ(mode.Para[168], (tag_KSMonePara{169, 0x99}));

    // Slot 3 was never written. The call still succeeds but reports the mode as unused, with no
    // parameters.
    ASSERT_TRUE(ReadUserModeParams(link, request, "Mode", status, TWindowHandle{}, Device, 86, 3, 1, 1, true, mode));
    EXPECT_FALSE(mode.Mode_Status);
    EXPECT_EQ(mode.Paranum, 0);

    cutMemoryReads(device, 0x61, 1);
    // FSendResult is reset first, so the check below sees the value set by this failing read.
    link.FSendResult = seOK;
    EXPECT_FALSE(ReadUserModeParams(link, request, "Mode", status, TWindowHandle{}, Device, 86, 2, 1, 1, true, mode));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(status.szMessagestr, "Mode failed!");
}

TEST_F(ParamReading, UserModeByQuery)
{
    TAnsiCharArray slot(4, 0);
    slot[0] = 0xAA;
    device.writeRam(UserModeRam + 4 * 4096, slot);
    tag_UserParameters mode;
    ASSERT_TRUE(ReadUserModeParams(link, request, "Mode", status, TWindowHandle{}, Device, 86, 4, 0, 1, false, mode));
    EXPECT_TRUE(mode.Mode_Status);
    // The query form sends only the value 86 and the mode number.
    EXPECT_EQ(lastPayload(CmdParams), (TAnsiCharArray{86, 4}));
}

TEST_F(ParamReading, UserModeFromFlash)
{
    // A flash slot is one marker byte plus 61 four-byte parameters (1 + 244 = 245). Parameter 60
    // therefore sits at byte 1 + 4 × 60 = 241.
    constexpr std::uint32_t Slot = 0x98000 + 2 * 4096;
    TAnsiCharArray slot(245, 0);
    slot[0] = 0xAA;
    slot[1 + 4 * 60] = 0x42;
    device.presetFlash(Slot, slot);
    tag_UserParameters mode;
    ASSERT_TRUE(ReadUserModeFlash(link, request, "Mode", status, TWindowHandle{}, Device, Slot, 245, 2, mode));
    EXPECT_TRUE(mode.Mode_Status);
    EXPECT_EQ(mode.Mode_Num, 1);
    ASSERT_EQ(mode.Paranum, 61);
    EXPECT_EQ(mode.Para[60], (tag_KSMonePara{60, 0x42}));

    // A length one byte short of 245 fails with seSequenceNumberError.
    EXPECT_FALSE(ReadUserModeFlash(link, request, "Mode", status, TWindowHandle{}, Device, Slot, 244, 2, mode));
    EXPECT_EQ(link.FSendResult, seSequenceNumberError);

    device.presetFlash(Slot, {0x00});
    ASSERT_TRUE(ReadUserModeFlash(link, request, "Mode", status, TWindowHandle{}, Device, Slot, 245, 2, mode));
    // A marker of 0x00 reads successfully but marks the mode as unused.
    EXPECT_FALSE(mode.Mode_Status);

    // A reply with nothing in it says nothing about the slot.
    cutMemoryReads(device, 0x72, 245);
    EXPECT_FALSE(ReadUserModeFlash(link, request, "Mode", status, TWindowHandle{}, Device, Slot, 245, 2, mode));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
}

// Bytes 0 and 1 must both be 0xAA. Bytes 2 and 3 give the little-endian word 0x0780 = 1920 as
// parameter 1, and a 26-byte read yields 25 parameters.
TEST_F(ParamReading, EdidBlock)
{
    TAnsiCharArray block(52, 0);
    block[0] = block[1] = 0xAA;
    block[2] = 0x80;
    block[3] = 0x07;
    device.presetFlash(0xAA000, block);
    tag_KSMEDIDParas edid;
    ASSERT_TRUE(ReadEdidParams(link, request, status, TWindowHandle{}, Device, 0xAA000, 26, edid, true));
    ASSERT_EQ(edid.Paranum, 25);
    EXPECT_EQ(edid.Para[0], (tag_KSMonePara{1, 1920}));

    device.presetFlash(0xAA001, {0x55});
    // With a bad marker the call fails after only the please-wait message, with no failure text. A
    // cut read, below, adds the failure text.
    EXPECT_FALSE(ReadEdidParams(link, request, status, sink.hdl(), Device, 0xAA000, 26, edid, true));
    ASSERT_EQ(sink.messages.size(), 1u) << "only the please-wait message";
    EXPECT_EQ(sink.messages[0].status.szMessagestr, "Query video processor EDID parameters, please wait ...");

    cutMemoryReads(device, 0x72, 1);
    EXPECT_FALSE(ReadEdidParams(link, request, status, sink.hdl(), Device, 0xAA000, 26, edid, true));
    EXPECT_EQ(sink.messages.back().status.szMessagestr, "Query video processor EDID parameters failed!");
}

TEST_F(ParamReading, CropRecords)
{
    // The 20 bytes give two records. Byte 8 lands in record 1's X and byte 14 in its H.
    TAnsiCharArray crops(20, 0);
    crops[8] = 10; // X of source 1
    crops[14] = 20; // H of source 1
    device.updateProcessor([&](ProcessorState &s) { s.cropData = crops; });
    tag_KSMCropParas crop;
    ASSERT_TRUE(ReadCropParams(link, request, status, TWindowHandle{}, Device, crop, false));
    ASSERT_EQ(crop.Cropnum, 2);
    EXPECT_EQ(crop.Crop[1].Source, 1);
    EXPECT_EQ(crop.Crop[1].Crop_X, 10);
    EXPECT_EQ(crop.Crop[1].Crop_H, 20);
}

} // namespace
