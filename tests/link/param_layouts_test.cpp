// Counts of parameter reads and the decoders of the memory areas they read.

#include "link/param_layouts.h"

#include <gtest/gtest.h>

namespace {

TEST(ParamLayouts, QueryRangeIsCutAtNumber255)
{
    EXPECT_EQ(QueryRangeCount(0, 20), 20);
    EXPECT_EQ(QueryRangeCount(250, 20), 6);
    EXPECT_EQ(QueryRangeCount(236, 20), 20);
    EXPECT_EQ(QueryRangeCount(255, 1), 1);
    EXPECT_EQ(QueryRangeCount(0, 300), 255);
    EXPECT_FALSE(QueryRangeCount(256, 1));
}

TEST(ParamLayouts, WholeSetCounts)
{
    struct Case {
        int family;
        bool fromRam;
        int windows;
        int count;
    };
    // Family 1 and family 2 grow when read from RAM, family 2 also with windows (170 for one, 254
    // for four); family 3 stays at 188 from flash and with one window from RAM.
    const Case cases[] = {
        {0, false, 2, 69}, {1, false, 3, 170}, {2, true, 1, 170}, {1, true, 3, 226},
        {2, true, 4, 254}, {3, false, 4, 188}, {3, true, 1, 188},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeviceParamCount(c.family, c.fromRam, c.windows), c.count)
            << c.family << " " << c.fromRam << " " << c.windows;
    // Family 3 from RAM with more windows ends behind window n's last crop number.
    EXPECT_GT(DeviceParamCount(3, true, 2), 188);
    EXPECT_GT(DeviceParamCount(3, true, 3), DeviceParamCount(3, true, 2));
}

TEST(ParamLayouts, UserModeFlagsSitInTheHighByte)
{
    tag_KSMParameters record;
    // Words arrive low byte first and are numbered from 10: 34 12 gives 0x1234 at number 10, 01 00
    // gives 1 at number 11.
    WordsToParams({0x34, 0x12, 0x01, 0x00}, 10, record, false);
    // The appended entry is number 255. Setting flag 3 shows as 0x0400 in it, a bit of the high
    // byte, and setting then clearing flag 8 leaves no trace.
    AppendUserModeFlagEntry(record);
    SetUserModeFlag(record, 3, true);
    SetUserModeFlag(record, 8, true);
    SetUserModeFlag(record, 8, false);
    ASSERT_EQ(record.Paranum, 3);
    EXPECT_EQ(record.Para[0], (tag_KSMonePara{10, 0x1234}));
    EXPECT_EQ(record.Para[1], (tag_KSMonePara{11, 1}));
    EXPECT_EQ(record.Para[2], (tag_KSMonePara{255, 0x0400}));
}

TEST(ParamLayouts, RamUserModeSlot)
{
    tag_UserParameters record;
    // A first byte of 0xAA marks the slot as used; bytes 6 1 give 0x106 as parameter 2, and
    // Mode_Num is the mode argument.
    EXPECT_TRUE(DecodeUserModeRam({0xAA, 0, 5, 0, 6, 1}, 3, 2, record));
    EXPECT_TRUE(record.Mode_Status);
    EXPECT_EQ(record.Mode_Num, 2);
    ASSERT_EQ(record.Paranum, 2);
    EXPECT_EQ(record.Para[1], (tag_KSMonePara{2, 0x106}));
    // An unused slot still decodes successfully but clears the status and the parameters; a slot
    // too short for its words fails.
    EXPECT_TRUE(DecodeUserModeRam({0x00, 0, 5, 0, 6, 1}, 3, 4, record));
    EXPECT_FALSE(record.Mode_Status);
    EXPECT_EQ(record.Paranum, 0);
    EXPECT_FALSE(DecodeUserModeRam({0xAA, 0, 5, 0}, 3, 2, record));
}

TEST(ParamLayouts, FlashUserModeSlot)
{
    // A flag byte then 61 parameters of four bytes each, low byte first: offsets 241 and 242 give
    // 0x321 for parameter 60. Slot argument 3 reports mode 2.
    TAnsiCharArray slot(245, 0);
    slot[0] = 0xAA;
    slot[1 + 60 * 4] = 0x21;
    slot[2 + 60 * 4] = 0x03;
    tag_UserParameters record;
    EXPECT_EQ(DecodeUserModeFlash(slot, 3, record), UserModeFlashResult::Stored);
    EXPECT_EQ(record.Mode_Num, 2);
    ASSERT_EQ(record.Paranum, 61);
    EXPECT_EQ(record.Para[60], (tag_KSMonePara{60, 0x321}));

    slot.pop_back();
    EXPECT_EQ(DecodeUserModeFlash(slot, 3, record), UserModeFlashResult::Malformed);
    // A first byte of 0xFF reports Empty even though the slot is one byte short, while a short
    // slot with the 0xAA mark is Malformed.
    slot[0] = 0xFF;
    EXPECT_EQ(DecodeUserModeFlash(slot, 3, record), UserModeFlashResult::Empty);
    EXPECT_FALSE(record.Mode_Status);
    EXPECT_EQ(DecodeUserModeFlash({}, 3, record), UserModeFlashResult::Malformed);
}

TEST(ParamLayouts, EdidBlock)
{
    // Two 0xAA marks then 25 words low byte first: 80 07 at offsets 50 and 51 is 1920 for
    // parameter 25.
    TAnsiCharArray block(52, 0);
    block[0] = block[1] = 0xAA;
    block[50] = 0x80;
    block[51] = 0x07;
    tag_KSMEDIDParas record;
    ASSERT_TRUE(DecodeEdidBlock(block, 26, record));
    ASSERT_EQ(record.Paranum, 25);
    EXPECT_EQ(record.Para[24], (tag_KSMonePara{25, 1920}));
    block[1] = 0x55;
    EXPECT_FALSE(DecodeEdidBlock(block, 26, record));
    EXPECT_FALSE(DecodeEdidBlock({0xAA}, 26, record));
}

TEST(ParamLayouts, CropRecordsIgnoreATrailingPart)
{
    // Records are eight bytes each, so 20 bytes hold two whole records and the last four bytes are
    // dropped.
    TAnsiCharArray bytes(20, 0);
    bytes[8] = 1;  // X of source 1
    bytes[14] = 2; // H of source 1
    tag_KSMCropParas record;
    DecodeCropRecords(bytes, record);
    ASSERT_EQ(record.Cropnum, 2);
    EXPECT_EQ(record.Crop[1], (tag_KSMCropPara{1, 0, 2, 1, 0}));
}

} // namespace
