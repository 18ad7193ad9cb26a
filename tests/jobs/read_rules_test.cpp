// The rules of the read jobs that need no device: what each family reads,
// how the background read-back counts its attempts, which user mode a mode
// number means, and when the firmware offers the IP configuration.

#include "jobs/job_network.h"
#include "jobs/job_read_params.h"
#include "jobs/job_user_modes_read.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadFlags, ByFamilyAndDspRam)
{
    struct Case {
        Word family;
        bool dspRam;
        bool edidAndCrop;
        bool family0;
    };
    const Case cases[] = {{0, false, false, true}, {1, false, true, false}, {2, false, true, false},
                          {2, true, false, false}, {3, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        tag_KSMRange range;
        range.KSM_Protocol = c.family;
        range.Range_DSPRAMEnable = c.dspRam;
        const TReadFlags flags = ReadFlagsFor(range);
        EXPECT_EQ(flags.edid, c.edidAndCrop);
        EXPECT_EQ(flags.crop, c.edidAndCrop);
        EXPECT_EQ(flags.family0, c.family0);
    }
}

// Runs the read-back's bookkeeping the way the window feeds each reply back
// as the next request, on a device that is never ready, and returns the
// RetryCount of every reply up to the run that reads.
std::vector<int> attemptsUntilRead(tag_ReadBackStatus request, int &runs)
{
    std::vector<int> counts;
    runs = 0;
    while (request.Enable && runs < 50) {
        ++runs;
        const bool read = ReadBackReadiness(request) == TReadBackReadiness::ReadAtOnce;
        request = ReadBackReply(request, read);
        counts.push_back(request.Enable ? request.RetryCount : -1);
    }
    return counts;
}

TEST(ReadBackCount, WriteRequestTriesTenTimesThenReadsOnce)
{
    tag_ReadBackStatus r;
    r.Enable = true;
    r.CheckSignEnable = true;
    r.RetryCount = 10;
    int runs = 0;
    EXPECT_EQ(attemptsUntilRead(r, runs), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}));
    EXPECT_EQ(runs, 11);
}

TEST(ReadBackCount, CountDownEndsAtOne)
{
    tag_ReadBackStatus r;
    r.Enable = true;
    r.CheckSignEnable = true;
    r.CycleType = true;
    r.RetryCount = 3;
    int runs = 0;
    EXPECT_EQ(attemptsUntilRead(r, runs), (std::vector<int>{2, 1, -1}));
    // A count-down of 0 would otherwise never end.
    r.RetryCount = 0;
    EXPECT_EQ(attemptsUntilRead(r, runs), (std::vector<int>{-1}));
}

TEST(ReadBackCount, RequestWithoutCheckReadsAtOnce)
{
    tag_ReadBackStatus r;
    r.Enable = true;
    r.RetryCount = 5;
    EXPECT_EQ(ReadBackReadiness(r), TReadBackReadiness::ReadAtOnce);
    const tag_ReadBackStatus q = ReadBackReply(r, true);
    EXPECT_FALSE(q.Enable);
    EXPECT_EQ(q.RetryCount, 0);
}

TEST(ReadBackCount, IdleBitServesOnlyABusyRetry)
{
    const int idleInterval = TimingDefaults.IdlePollInterval;
    const int updateInterval = TimingDefaults.IdlePollIntervalSpecial;
    tag_ReadBackStatus busy;
    busy.IntervalTime = Word(idleInterval);
    tag_ReadBackStatus write;
    write.IntervalTime = Word(updateInterval);
    bool done = true;
    EXPECT_TRUE(ReadBackReady(busy, 0x01, idleInterval, done));
    EXPECT_FALSE(done);
    EXPECT_FALSE(ReadBackReady(write, 0x01, idleInterval, done));
    EXPECT_TRUE(ReadBackReady(write, 0x08, idleInterval, done));
    EXPECT_TRUE(done);
    EXPECT_FALSE(ReadBackReady(busy, 0x00, idleInterval, done));
}

TEST(UserModeNumbers, IndexAndValidityBit)
{
    struct Case {
        Byte mode;
        Byte index;
        Word first;
        Word second;
        bool stored;
    };
    const Case cases[] = {
        {3, 3, 0x0000, 0x0800, true},  {3, 3, 0xFFFF, 0xF7FF, false}, {0, 0, 0x0000, 0x0100, true},
        {7, 7, 0x0000, 0x8000, true},  {16, 8, 0x0001, 0x0000, true}, {17, 9, 0x0002, 0x0000, true},
        {23, 15, 0x0080, 0xFFFF, true}, {23, 15, 0x007F, 0xFFFF, false}, {10, 0, 0x0000, 0x0100, true},
        {30, 0, 0xFFFF, 0x0000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(UserModeIndex(c.mode), c.index);
        EXPECT_EQ(UserModeStored(c.mode, c.first, c.second), c.stored);
    }
    EXPECT_EQ(UserModeValidityNumbers(1).firstNumber, 17);
    EXPECT_EQ(UserModeValidityNumbers(3).secondNumber, 54);
}

TEST(NetworkFunction, Bit7TiesItToTheFunctionByte)
{
    EXPECT_FALSE(NetworkFunctionPresent(0x85, 0xDF));
    EXPECT_TRUE(NetworkFunctionPresent(0x85, 0x20));
    EXPECT_TRUE(NetworkFunctionPresent(0x05, 0x00));
    EXPECT_TRUE(NetworkFunctionPresent(0x80, 0x01));
}

} // namespace
