/*
 * Runs the decoders that turn device replies into the session's model. DeriveSplicStatus
 * classifies the output rectangles and may correct the mode and the screen size. DecodeParameters,
 * DecodeUserParameters, DecodeEdidParas and DecodeCropParas write reply pairs and records into the
 * current device's KSM_Para. Each test sets fields of the fixture session's CurrentModelRange
 * (protocol family, window count, source masks, splicing) to control which numbers are stored.
 * Replies are built with paramReply so that Paranum matches the pairs; tests that break that match
 * expect nothing to change.
 */
#include "model/param_decoders.h"

#include "decoder_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using ParamDecodersTest = DecoderFixture;

// Wraps the pairs as a reply whose count equals the number of pairs. Tests that want a mismatch
// overwrite Paranum afterwards.
tag_KSMParameters paramReply(std::vector<tag_KSMonePara> pairs)
{
    tag_KSMParameters r;
    r.Paranum = Word(pairs.size());
    r.Para = std::move(pairs);
    return r;
}

// ---- Splicing state ----------------------------------------------------

struct Rect {
    int x, y, w, h;
};

// One row of the splicing table: the output count and the parameter set before the call, then the
// expected Splic_Status and the mode and screen size after it.
struct SplicCase {
    const char *name;
    int outputs;     // Range_LED_OutCount
    int mode;        // DeviceMode before
    int ledW, ledH;
    std::vector<Rect> rects; // outputs 1.., the rest 0
    int status;      // expected Splic_Status
    int modeAfter;
    int ledWAfter, ledHAfter;
};

void setRects(TKSM_para &p, const std::vector<Rect> &rects)
{
    // r is value-initialised, so every slot past the given rects stays a zero rectangle.
    std::array<Rect, 4> r{};
    for (std::size_t i = 0; i < rects.size(); ++i)
        r[i] = rects[i];
    p.Out1_X = Word(r[0].x); p.Out1_Y = Word(r[0].y); p.Out1_W = Word(r[0].w); p.Out1_H = Word(r[0].h);
    p.Out2_X = Word(r[1].x); p.Out2_Y = Word(r[1].y); p.Out2_W = Word(r[1].w); p.Out2_H = Word(r[1].h);
    p.Out3_X = Word(r[2].x); p.Out3_Y = Word(r[2].y); p.Out3_W = Word(r[2].w); p.Out3_H = Word(r[2].h);
    p.Out4_X = Word(r[3].x); p.Out4_Y = Word(r[3].y); p.Out4_W = Word(r[3].w); p.Out4_H = Word(r[3].h);
}

TEST_F(ParamDecodersTest, DeriveSplicStatusTruthTable)
{
    // Four 960x540 quadrants that tile a 1920x1080 screen. They serve as the cross layout and,
    // with three outputs, show that cross is not a three-output mode.
    const std::vector<Rect> quad = {{0, 0, 960, 540}, {960, 0, 960, 540}, {0, 540, 960, 540}, {960, 540, 960, 540}};
    // Status 0 is expected for equal rectangles that tile the screen and for copy modes. Status 1
    // is expected when the rectangles tile with unequal sizes or miss the screen width, e.g. the
    // cross quads on a 2000-wide screen. Status 2 is expected for overlaps and gaps, e.g. x 900 in
    // "cross free" or the 500..540 gap in "2 vertical free". Horizontal regular rows rewrite the
    // screen size: widths 1000 + 1200 at height 800 give 2200x800.
    const std::vector<SplicCase> cases = {
        {"cross even", 4, 1, 1920, 1080, quad, 0, 1, 1920, 1080},
        {"cross regular", 4, 1, 2000, 1080, quad, 1, 1, 2000, 1080},
        {"cross unequal columns", 4, 1, 1920, 1080,
         {{0, 0, 1000, 540}, {1000, 0, 920, 540}, {0, 540, 1000, 540}, {1000, 540, 920, 540}}, 1, 1, 1920, 1080},
        {"cross free", 4, 1, 1920, 1080,
         {{0, 0, 960, 540}, {900, 0, 960, 540}, {0, 540, 960, 540}, {960, 540, 960, 540}}, 2, 1, 1920, 1080},
        {"4 vertical even", 4, 2, 1920, 1080,
         {{0, 0, 1920, 270}, {0, 270, 1920, 270}, {0, 540, 1920, 270}, {0, 810, 1920, 270}}, 0, 2, 1920, 1080},
        {"4 vertical regular", 4, 2, 1920, 1080,
         {{0, 0, 1920, 200}, {0, 200, 1920, 300}, {0, 500, 1920, 270}, {0, 770, 1920, 310}}, 1, 2, 1920, 1080},
        {"4 horizontal regular rewrites the screen", 4, 3, 1920, 1080,
         {{0, 0, 500, 600}, {500, 0, 500, 600}, {1000, 0, 500, 600}, {1500, 0, 600, 600}}, 1, 3, 2100, 600},
        {"4 copy", 4, 4, 1920, 1080, {{5, 5, 7, 7}}, 0, 4, 1920, 1080},
        {"4 unknown mode", 4, 6, 1920, 1080, {{5, 5, 7, 7}}, 0, 3, 1920, 1080},
        {"3 horizontal even", 3, 3, 1920, 1080,
         {{0, 0, 640, 1080}, {640, 0, 640, 1080}, {1280, 0, 640, 1080}}, 0, 3, 1920, 1080},
        {"3 horizontal regular", 3, 3, 1920, 1080,
         {{0, 0, 600, 1080}, {600, 0, 700, 1080}, {1300, 0, 800, 1080}}, 1, 3, 2100, 1080},
        {"3 horizontal free", 3, 3, 1920, 1080,
         {{0, 0, 600, 1080}, {600, 0, 700, 1000}, {1300, 0, 800, 1080}}, 2, 3, 1920, 1080},
        {"3 vertical even", 3, 2, 1920, 1080,
         {{0, 0, 1920, 360}, {0, 360, 1920, 360}, {0, 720, 1920, 360}}, 0, 2, 1920, 1080},
        {"3 cross is not a three-output mode", 3, 1, 1920, 1080, quad, 0, 3, 1920, 1080},
        {"2 vertical even", 2, 2, 1920, 1080, {{0, 0, 1920, 540}, {0, 540, 1920, 540}}, 0, 2, 1920, 1080},
        {"2 vertical regular", 2, 2, 1920, 1080, {{0, 0, 1920, 500}, {0, 500, 1920, 580}}, 1, 2, 1920, 1080},
        {"2 vertical free", 2, 2, 1920, 1080, {{0, 0, 1920, 500}, {0, 540, 1920, 540}}, 2, 2, 1920, 1080},
        {"2 horizontal even", 2, 3, 1920, 1080, {{0, 0, 960, 1080}, {960, 0, 960, 1080}}, 0, 3, 1920, 1080},
        {"2 horizontal regular", 2, 3, 1920, 1080, {{0, 0, 1000, 800}, {1000, 0, 1200, 800}}, 1, 3, 2200, 800},
        {"2 copy", 2, 4, 1920, 1080, {{0, 0, 1, 1}}, 0, 4, 1920, 1080},
        {"one output changes nothing", 1, 2, 1920, 1080, {{3, 3, 3, 3}}, 7, 2, 1920, 1080},
    };
    // A mode the output count does not offer falls back to this default, as in the unknown-mode
    // row and the three-output cross row.
    session().CurrentModelRange.Default_DeviceMode = 3;
    session().CurrentModelRange.Range_Splic_Mode = 0x0F;
    for (const SplicCase &c : cases) {
        session().CurrentModelRange.Range_LED_OutCount = Word(c.outputs);
        TKSM_para p;
        p.DeviceMode = Word(c.mode);
        p.LED_W = Word(c.ledW);
        p.LED_H = Word(c.ledH);
        // Starts at 7 so the one-output row can show that the call leaves the status as it was.
        p.Splic_Status = 7;
        setRects(p, c.rects);
        DeriveSplicStatus(session().CurrentModelRange, p);
        EXPECT_EQ(p.Splic_Status, c.status) << c.name;
        EXPECT_EQ(p.DeviceMode, c.modeAfter) << c.name;
        EXPECT_EQ(p.LED_W, c.ledWAfter) << c.name;
        EXPECT_EQ(p.LED_H, c.ledHAfter) << c.name;
    }
}

TEST_F(ParamDecodersTest, DeriveSplicStatusWithoutOutputSizes)
{
    struct Case {
        Word splicMode;
        TWordArray modes;
        Word modeBefore;
        Word modeAfter;
    };
    const std::vector<Case> cases = {
        {0x0F, {1, 3}, 2, 3}, // not offered: the default
        {0x0F, {1, 3}, 1, 1}, // offered: kept
        {0x0F, {}, 1, 0},     // no list of modes
        {0, {1, 3}, 1, 0},    // no splicing
    };
    session().CurrentModelRange.Default_DeviceMode = 3;
    session().CurrentModelRange.Range_LED_OutCount = 4;
    for (const Case &c : cases) {
        session().CurrentModelRange.Range_Splic_Mode = c.splicMode;
        session().CurrentModelRange.Splic_DeviceMode_Array = c.modes;
        TKSM_para p;
        setRects(p, {});
        p.Out1_X = 5; // positions do not matter
        p.DeviceMode = c.modeBefore;
        // Starts at 2 to show that the call resets it to 0.
        p.Splic_Status = 2;
        DeriveSplicStatus(session().CurrentModelRange, p);
        EXPECT_EQ(p.Splic_Status, 0);
        EXPECT_EQ(p.DeviceMode, c.modeAfter);
    }
}

// ---- Parameter replies ---------------------------------------------------

TEST_F(ParamDecodersTest, CropBlocksOfWindowsTheModelLacksAreFiltered)
{
    struct Case {
        Word protocol;
        Word winCount;
        bool winCrop;
        Word number;
        int window;  // 0-based window whose entry would change
        Word source;
        bool stored;
    };
    // Reply numbers map to a window, source and field according to the family. In family 1, 180 is
    // window 2's source-2 width and 198 starts window 3's block. In family 3, 254 is window 3's
    // source-3 width and 257 starts window 4's. A value is stored only when the model has that
    // window and per-window cropping is on.
    const std::vector<Case> cases = {
        {1, 1, true, 180, 1, 2, false},  // window 2, source 2, W
        {1, 2, false, 180, 1, 2, false},
        {1, 2, true, 180, 1, 2, true},
        {1, 2, true, 198, 2, 0, false},  // window 3 block
        {1, 3, true, 198, 2, 0, true},
        {3, 2, true, 254, 2, 3, false},  // window 3, source 3, W
        {3, 3, true, 254, 2, 3, true},
        {3, 3, false, 254, 2, 3, false},
        {3, 4, true, 257, 3, 0, true},
    };
    for (const Case &c : cases) {
        session().CurrentModelRange.KSM_Protocol = c.protocol;
        session().CurrentModelRange.Range_WinCount = c.winCount;
        session().CurrentModelRange.Range_WinCropEnable = c.winCrop;
        session().CurrentModelRange.Range_Cut_Source = 0x7F;
        // Rebuilds the set for each case, so a value stored by an earlier case cannot make a later
        // one look stored.
        device().KSM_Para = makeSet(4, {0, 1, 2, 3, 4, 5, 6}, {});
        const TKSM_para_Crop before = device().KSM_Para.GetWindow_Paras(c.window).GetCrop_Paras(c.source);
        DecodeParameters(session(), paramReply({{c.number, 999}}), 0, false);
        const TKSM_para_Crop &after = device().KSM_Para.GetWindow_Paras(c.window).GetCrop_Paras(c.source);
        // 999 differs from the rebuilt entry, so any change means the pair was stored.
        EXPECT_EQ(!(after == before), c.stored) << "family " << c.protocol << " windows " << c.winCount
                                                << " number " << c.number;
    }
}

TEST_F(ParamDecodersTest, Family3EdidNumbersPassTheFilter)
{
    session().CurrentModelRange.KSM_Protocol = 3;
    session().CurrentModelRange.Range_WinCropEnable = false;
    session().CurrentModelRange.Range_EDID_Source = 0x7F;
    device().KSM_Para = makeSet(1, {}, {0, 1});
    // Family 3 numbers 173 and 174 land in EDID entry 1's width and height even with window
    // cropping off, so the crop filter does not hold them back.
    DecodeParameters(session(), paramReply({{173, 1280}, {174, 720}}), 0, false);
    EXPECT_EQ(device().KSM_Para.GetEDID_Paras(1).EDID_W, 1280);
    EXPECT_EQ(device().KSM_Para.GetEDID_Paras(1).EDID_H, 720);
}

TEST_F(ParamDecodersTest, ParameterReplyAppliesPairsAndModelRules)
{
    session().CurrentModelRange.KSM_Protocol = 1;
    session().CurrentModelRange.Range_Splic_Mode = 0;
    session().CurrentModelRange.Enable_OutFreq = true;
    session().CurrentModelRange.Range_LED_Freq = 60;
    session().CurrentModelRange.Status_ReadUSBList = true;
    device().KSM_Para.Graphic_Switch = 1;
    device().KSM_FilePara.Brightness = 12;
    // Number 6 appears twice and the later 41 wins. Number 3 sets LED_Freq to 50 because output
    // frequency is enabled, and number 1 sets LED_W.
    DecodeParameters(session(), paramReply({{6, 40}, {6, 41}, {3, 50}, {1, 1920}}), 0, false);
    const TKSM_para &p = device().KSM_Para;
    EXPECT_EQ(p.Brightness, 41); // the later pair wins
    EXPECT_EQ(p.LED_W, 1920);
    EXPECT_EQ(p.LED_Freq, 50);
    // Graphic_Switch was 1 before the reply; in family 1 the reply clears it.
    EXPECT_EQ(p.Graphic_Switch, 0);
    EXPECT_EQ(p.DeviceMode, 0);  // no splicing: outputs cleared
    EXPECT_EQ(p.Out2_W, 0);
    EXPECT_EQ(p.Out4_Y, 0);
    EXPECT_FALSE(session().CurrentModelRange.Status_ReadUSBList);
    EXPECT_EQ(device().KSM_FilePara.Brightness, 12); // the edited copy is left alone

    // A frequency of 0 gives the model's Range_LED_Freq of 60. With Enable_OutFreq off, even a
    // valid 50 is not taken and LED_Freq stays 60.
    DecodeParameters(session(), paramReply({{3, 0}}), 0, false);
    EXPECT_EQ(device().KSM_Para.LED_Freq, 60);
    session().CurrentModelRange.Enable_OutFreq = false;
    DecodeParameters(session(), paramReply({{3, 50}}), 0, false);
    EXPECT_EQ(device().KSM_Para.LED_Freq, 60);
}

TEST_F(ParamDecodersTest, Family3ReplyTellsWhetherTheUsbListChanged)
{
    session().CurrentModelRange.KSM_Protocol = 3;
    session().CurrentModelRange.Range_USBListEnable = true;
    device().KSM_Para.GetWindow_Paras(0).Win_Source = 9;
    // Number 67 carries USB_Disk. The flag rises for 0x8001 while window 1 shows source 9, falls
    // for 0x0001, and stays false for 0x8001 once the same reply moves window 1 to source 3.
    DecodeParameters(session(), paramReply({{67, 0x8001}}), 0, false);
    EXPECT_TRUE(session().CurrentModelRange.Status_ReadUSBList);
    EXPECT_EQ(device().KSM_Para.USB_Disk, 0x8001);

    DecodeParameters(session(), paramReply({{67, 0x0001}}), 0, false);
    EXPECT_FALSE(session().CurrentModelRange.Status_ReadUSBList);
    DecodeParameters(session(), paramReply({{67, 0x8001}, {21, 3}}), 0, false); // window 1 shows source 3
    EXPECT_FALSE(session().CurrentModelRange.Status_ReadUSBList);
}

TEST_F(ParamDecodersTest, Family0ReplyStartsFromAnOpenWindow1WithoutSplicing)
{
    session().CurrentModelRange.KSM_Protocol = 0;
    session().CurrentModelRange.Status_ReadUSBList = true;
    device().KSM_Para.DeviceMode = 2;
    device().KSM_Para.Graphic_Switch = 1;
    device().KSM_Para.GetWindow_Paras(0).Win_Type = 0x0800;
    // In family 0, number 39 carries the LED width. The reply also clears DeviceMode, resets
    // window 1's type from 0x0800 to 1 and clears the USB flag, while Graphic_Switch, which family
    // 1 clears, stays 1.
    DecodeParameters(session(), paramReply({{39, 1280}, {200, 5}}), 0, false);
    const TKSM_para &p = device().KSM_Para;
    EXPECT_EQ(p.LED_W, 1280);
    EXPECT_EQ(p.DeviceMode, 0);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_Type, 1);
    EXPECT_EQ(p.Graphic_Switch, 1);
    EXPECT_FALSE(session().CurrentModelRange.Status_ReadUSBList);
}

TEST_F(ParamDecodersTest, InconsistentRepliesChangeNothing)
{
    session().CurrentModelRange.KSM_Protocol = 1;
    session().CurrentModelRange.Range_EDID_Source = 0x7F;
    session().CurrentModelRange.Range_Cut_Source = 0x7F;
    device().KSM_Para = makeSet(1, {0}, {0});
    // Copy taken before the replies. Every reply below is inconsistent, and the device must still
    // equal this copy at the end.
    const TKSM_Data before(device());

    tag_KSMParameters params = paramReply({{6, 40}, {7, 41}});
    // Paranum 3 over two pairs and then Paranum 1 over the same two: a count that is too high and
    // one that is too low are both rejected.
    params.Paranum = 3;
    DecodeParameters(session(), params, 0, false);
    params.Paranum = 1;
    DecodeParameters(session(), params, 0, false);
    DecodeParameters(session(), paramReply({{6, 40}}), 1, false); // no such device

    tag_UserParameters user;
    user.Mode_Status = true;
    user.Mode_Num = 2;
    user.Para = {{6, 40}};
    // Counts two pairs while carrying one.
    user.Paranum = 2;
    EXPECT_FALSE(DecodeUserParameters(session(), user, 0));

    tag_KSMEDIDParas edid;
    edid.Para = {{4, 1280}};
    // Counts 0 pairs while carrying one.
    edid.Paranum = 0;
    DecodeEdidParas(session(), edid, 0);

    tag_KSMCropParas crop;
    crop.Crop = {tag_KSMCropPara{0, 100, 100, 1, 1}};
    // Counts two records while carrying one.
    crop.Cropnum = 2;
    DecodeCropParas(session(), crop, 0);

    EXPECT_TRUE(device() == before);
}

TEST_F(ParamDecodersTest, UserModeReplies)
{
    session().CurrentModelRange.KSM_Protocol = 1;
    // Expected to change to 0x0305 once mode 5 is stored: the low byte takes the mode number and
    // the high byte stays.
    device().KSM_Para.Usermode = 0x0308;
    tag_UserParameters user;
    user.Mode_Num = 5;
    user.Para = {{6, 44}, {1, 1000}}; // LED width is not part of a user mode
    user.Paranum = 2;

    user.Mode_Status = false;
    EXPECT_FALSE(DecodeUserParameters(session(), user, 0));
    // In family 1 an empty slot stores nothing, so Brightness keeps the fixture's 50.
    EXPECT_EQ(device().KSM_Para.Brightness, 50);

    user.Mode_Status = true;
    EXPECT_TRUE(DecodeUserParameters(session(), user, 0));
    EXPECT_EQ(device().KSM_Para.Brightness, 44);
    // LED_W keeps the fixture's 3840 because pair 1 is not applied.
    EXPECT_EQ(device().KSM_Para.LED_W, 3840);
    EXPECT_EQ(device().KSM_Para.Usermode, 0x0305);

    // Family 0 stores the mode even when the slot says it is empty.
    session().CurrentModelRange.KSM_Protocol = 0;
    user.Mode_Status = false;
    user.Para = {{5, 33}};
    user.Paranum = 1;
    EXPECT_TRUE(DecodeUserParameters(session(), user, 0));
    EXPECT_EQ(device().KSM_Para.Brightness, 33);
    // Device index 1 does not exist, so even family 0 returns false.
    EXPECT_FALSE(DecodeUserParameters(session(), user, 1));
}

TEST_F(ParamDecodersTest, EdidAndCropRepliesOnlyForFamilies1And2)
{
    // In family 3 the EDID and crop entries keep the values makeSet gave, 1920 and 640; in family
    // 2 they are written.
    session().CurrentModelRange.Range_EDID_Source = 0x7F;
    session().CurrentModelRange.Range_Cut_Source = 0x7F;
    device().KSM_Para = makeSet(1, {2}, {0});
    tag_KSMEDIDParas edid;
    edid.Para = {{4, 1280}, {5, 1024}};
    edid.Paranum = 2;
    tag_KSMCropParas crop;
    // The record for source 2 lands in crop entry 0, the set's only crop. Crop_W 800 and Crop_Y 32
    // come from the record's second and fifth fields.
    crop.Crop = {tag_KSMCropPara{2, 800, 600, 16, 32}};
    crop.Cropnum = 1;

    session().CurrentModelRange.KSM_Protocol = 3;
    DecodeEdidParas(session(), edid, 0);
    DecodeCropParas(session(), crop, 0);
    EXPECT_EQ(device().KSM_Para.GetEDID_Paras(0).EDID_W, 1920);
    EXPECT_EQ(device().KSM_Para.GetWindow_Paras(0).GetCrop_Paras(0).Crop_W, 640);

    session().CurrentModelRange.KSM_Protocol = 2;
    DecodeEdidParas(session(), edid, 0);
    DecodeCropParas(session(), crop, 0);
    EXPECT_EQ(device().KSM_Para.GetEDID_Paras(0).EDID_W, 1280);
    EXPECT_EQ(device().KSM_Para.GetEDID_Paras(0).EDID_H, 1024);
    const TKSM_para_Crop &c = device().KSM_Para.GetWindow_Paras(0).GetCrop_Paras(0);
    EXPECT_EQ(c.Crop_W, 800);
    EXPECT_EQ(c.Crop_Y, 32);
}

// Pair and record lists whose counts may or may not match what they carry.
TEST_F(ParamDecodersTest, ArbitraryRepliesStayWithinTheirEntries)
{
    // A fixed seed of 7 keeps every run the same. Each of 300 rounds picks a family 0..4, up to
    // seven pairs with numbers below 300, counts that match or not, and up to eight crop records.
    // The only check is that the list still holds one device after all rounds.
    std::mt19937 random(7);
    session().CurrentModelRange.Range_WinCount = 4;
    session().CurrentModelRange.Range_WinCropEnable = true;
    session().CurrentModelRange.Range_Cut_Source = 0x7F;
    session().CurrentModelRange.Range_EDID_Source = 0x7F;
    session().CurrentModelRange.Range_LED_OutCount = 4;
    session().CurrentModelRange.Range_Splic_Mode = 0x0F;
    device().KSM_Para = makeSet(4, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5});
    for (int round = 0; round < 300; ++round) {
        session().CurrentModelRange.KSM_Protocol = Word(random() % 5);
        std::vector<tag_KSMonePara> pairs(random() % 8);
        for (tag_KSMonePara &pair : pairs)
            pair = {Word(random() % 300), Word(random())};
        tag_KSMParameters params = paramReply(pairs);
        if (random() % 2)
            params.Paranum = Word(random() % 10);
        // Device index 0 or 1 is picked at random, so replies for both the existing device and the
        // absent one are tried.
        DecodeParameters(session(), params, Byte(random() % 2), random() % 2 == 0);

        tag_UserParameters user;
        user.Mode_Status = random() % 2;
        user.Mode_Num = Byte(random());
        user.Para = pairs;
        user.Paranum = params.Paranum;
        DecodeUserParameters(session(), user, 0);

        tag_KSMEDIDParas edid;
        edid.Para = pairs;
        edid.Paranum = params.Paranum;
        DecodeEdidParas(session(), edid, 0);

        tag_KSMCropParas crop;
        crop.Crop.resize(random() % 9);
        for (tag_KSMCropPara &c : crop.Crop)
            c = {Byte(random()), Word(random()), Word(random()), Word(random()), Word(random())};
        crop.Cropnum = random() % 2 ? Byte(crop.Crop.size()) : Byte(random() % 10);
        DecodeCropParas(session(), crop, 0);
    }
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 1);
}

TEST(AddParam, AppendsAndCounts)
{
    tag_KSMParameters record;
    // AddParam appends the pair and keeps Paranum equal to the number of pairs, the match the
    // decoders above require.
    AddParam(280, 7, record);
    EXPECT_EQ(record.Paranum, 1);
    ASSERT_EQ(record.Para.size(), 1u);
    EXPECT_EQ(record.Para[0], (tag_KSMonePara{280, 7}));
    AddParam(6, 50, record);
    EXPECT_EQ(record.Paranum, 2);
    EXPECT_EQ(record.Para[1].ord, 6);
}

} // namespace
