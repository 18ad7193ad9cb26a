/*
 * Exercises the receive side, where a value received for a parameter number is written into a set.
 * This goes through the per-family setters SetParamByNumber, SetParamByNumberP3 and
 * SetParamByNumberP0, through SetParamByProtocol, which picks one by the model's protocol, and
 * through the EDID and crop reply setters. The tests cover boolean and offset conversions, and the
 * window, source and croppability a number needs before its value lands. They also cover table
 * gaps, and show that unknown numbers leave a set equal to what it was. GetParamSendValue is
 * checked as the reverse path for numbers a list may send.
 */
#include "model/device_lookup.h"
#include "model/ksm_para.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"

#include "model_state_guard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Setter = void (*)(const tag_KSMRange &, Word, Word, TKSM_para &);

class ParamNumbering : public ModelStateTest
{
protected:
    // A set shaped to a model of the family with four windows, per-window crop
    // and all sources croppable.
    TKSM_para shapedSet(Word protocol, Word windows = 4)
    {
        useModel(protocol, windows, true);
        TKSM_para para;
        // ShapeParaToModel reads the session after useModel has set it, so the returned set
        // already has the model's windows and crop entries.
        ShapeParaToModel(session(), para);
        return para;
    }
};

TEST_F(ParamNumbering, BooleansTakeOneAndZeroAndLeaveOtherValues)
{
    // Each case names a bool member through a pointer-to-member. One loop then sets the starting
    // flag, calls the setter and reads the flag back.
    struct Case { Setter set; Word number; bool TKSM_paraFields::*field; Word value; bool from; bool expected; };
    using P = TKSM_paraFields;
    const Case cases[] = {
        // Families 1-2 and 3: 1 sets, 0 clears, anything else leaves the flag.
        {SetParamByNumber, 14, &P::Out_Switch, 1, false, true},
        {SetParamByNumber, 14, &P::Out_Switch, 0, true, false},
        {SetParamByNumber, 14, &P::Out_Switch, 2, true, true},
        {SetParamByNumber, 14, &P::Out_Switch, 2, false, false},
        {SetParamByNumber, 63, &P::FastCut_Switch, 1, false, true},
        {SetParamByNumber, 89, &P::Audio_Status, 0x100, false, false},
        {SetParamByNumberP3, 60, &P::Out_Switch, 7, true, true},
        {SetParamByNumberP3, 60, &P::Out_Switch, 0, true, false},
        {SetParamByNumberP3, 62, &P::FastCut_Switch, 1, false, true},
        {SetParamByNumberP3, 93, &P::Audio_Status, 2, false, false},
        // Family 0: output and resolution mode are "not 0"; sound is "is 1".
        {SetParamByNumberP0, 13, &P::Out_Switch, 2, false, true},
        {SetParamByNumberP0, 13, &P::Out_Switch, 0, true, false},
        {SetParamByNumberP0, 17, &P::ResoOut_Mode, 5, false, true},
        {SetParamByNumberP0, 29, &P::Audio_Status, 1, false, true},
        {SetParamByNumberP0, 29, &P::Audio_Status, 2, true, false},
    };
    // A one-window family 1 model is enough, since every case here writes a set-wide field.
    useModel(1, 1);
    for (const Case &c : cases) {
        TKSM_para para;
        para.*c.field = c.from;
        c.set(session().CurrentModelRange, c.number, c.value, para);
        EXPECT_EQ(para.*c.field, c.expected) << "number " << c.number << " value " << c.value;
    }
}

TEST_F(ParamNumbering, Family3HotSpareIsOffsetByOne)
{
    TKSM_para para = shapedSet(3);
    const std::pair<Word, Word> cases[] = {{255, 0}, {0, 1}, {4, 5}};
    // Each wire value is checked both ways: it is stored as wire plus one, with 255 wrapping to 0,
    // and GetParamSendValue gives the wire value back.
    for (auto [wire, stored] : cases) {
        SetParamByNumberP3(session().CurrentModelRange, 55, wire, para);
        EXPECT_EQ(para.GetWindow_Paras(0).Win_HotSpare, stored) << wire;
        Word sent = 0;
        ASSERT_TRUE(GetParamSendValue(ParamFamily::P3, 55, para, sent));
        EXPECT_EQ(sent, wire);
    }
    // 58 is window 4's hot spare in family 3, so wire 2 is stored as 3.
    SetParamByNumberP3(session().CurrentModelRange, 58, 2, para);
    EXPECT_EQ(para.GetWindow_Paras(3).Win_HotSpare, 3);
    // Families 1-2 carry the hot spare as it is.
    SetParamByNumber(session().CurrentModelRange, 57, 4, para);
    EXPECT_EQ(para.GetWindow_Paras(0).Win_HotSpare, 4);
}

TEST_F(ParamNumbering, Family0SourcePairSelectWindowAndSound)
{
    TKSM_para para = shapedSet(0, 2);
    // 0x0203 splits into high byte 2 for window 1 and low byte 3 for window 2.
    SetParamByNumberP0(session().CurrentModelRange, 53, 0x0203, para);
    EXPECT_EQ(para.GetWindow_Paras(0).Win_Source, 2);
    EXPECT_EQ(para.GetWindow_Paras(1).Win_Source, 3);

    // Number 54 inverts: 1 gives window 0 and 0 gives window 1, and after 2 the value is still 1.
    para.Select_Window = 7;
    SetParamByNumberP0(session().CurrentModelRange, 54, 1, para);
    EXPECT_EQ(para.Select_Window, 0);
    SetParamByNumberP0(session().CurrentModelRange, 54, 0, para);
    EXPECT_EQ(para.Select_Window, 1);
    SetParamByNumberP0(session().CurrentModelRange, 54, 2, para);
    EXPECT_EQ(para.Select_Window, 1);

    // Sound is set only by exactly 1, so a 2 clears it.
    para.Audio_Status = true;
    SetParamByNumberP0(session().CurrentModelRange, 29, 2, para);
    EXPECT_FALSE(para.Audio_Status);

    // Blue before green, and the window numbers of a family without a type for window 1.
    SetParamByNumberP0(session().CurrentModelRange, 36, 11, para);
    SetParamByNumberP0(session().CurrentModelRange, 37, 22, para);
    SetParamByNumberP0(session().CurrentModelRange, 18, 1, para);
    SetParamByNumberP0(session().CurrentModelRange, 0, 800, para);
    SetParamByNumberP0(session().CurrentModelRange, 60, 50, para);
    SetParamByNumberP0(session().CurrentModelRange, 255, 3, para);
    EXPECT_EQ(para.ColorTemp_B, 11);
    EXPECT_EQ(para.ColorTemp_G, 22);
    EXPECT_EQ(para.GetWindow_Paras(1).Win_Type, 1);
    EXPECT_EQ(para.GetWindow_Paras(0).Win_W, 800);
    EXPECT_EQ(para.GetWindow_Paras(1).Win_Source_Freq, 50);
    EXPECT_EQ(para.Usermode, 3);

    // With one window the low byte has nowhere to go.
    TKSM_para single = shapedSet(0, 1);
    // 0x0405 gives 4 to window 1. The low byte 5 is dropped and no second window is added.
    SetParamByNumberP0(session().CurrentModelRange, 53, 0x0405, single);
    EXPECT_EQ(single.GetWindow_Paras(0).Win_Source, 4);
    EXPECT_EQ(single.Window_ParaCount(), 1);
}

TEST_F(ParamNumbering, WindowNumbersNeedTheirWindow)
{
    TKSM_para one = shapedSet(1, 1);
    const TKSM_para before = one;
    // With one window, the numbers for windows 2 and 3, including family 3's window 2 type 28, all
    // leave the set equal to its copy.
    SetParamByNumber(session().CurrentModelRange, 25, 5, one); // window 2 type
    SetParamByNumber(session().CurrentModelRange, 31, 5, one); // window 3 type
    SetParamByNumber(session().CurrentModelRange, 48, 1, one); // window 2 crop switch
    SetParamByNumberP3(session().CurrentModelRange, 28, 5, one);
    EXPECT_EQ(one, before);

    TKSM_para three = shapedSet(1, 3);
    // 0x800 shows the type is stored as a full Word. 84 is the middle signal column of window 3.
    SetParamByNumber(session().CurrentModelRange, 31, 0x800, three);
    SetParamByNumber(session().CurrentModelRange, 84, 1080, three); // window 3 signal height
    EXPECT_EQ(three.GetWindow_Paras(2).Win_Type, 0x800);
    EXPECT_EQ(three.GetWindow_Paras(2).Win_Source_H, 1080);
}

TEST_F(ParamNumbering, CropSwitchOfWindow1IsAlsoTheSets)
{
    // Window 1's crop switch, 47 or 127, writes both the window's switch and Cut_Switch. Window
    // 2's switch, 48 or 132, touches only window 2, so clearing window 1 afterwards clears
    // Cut_Switch while window 2 stays at 1.
    for (auto [set, w1, w2] : {std::tuple{Setter(SetParamByNumber), Word(47), Word(48)},
                               std::tuple{Setter(SetParamByNumberP3), Word(127), Word(132)}}) {
        TKSM_para para = shapedSet(set == Setter(SetParamByNumber) ? 1 : 3);
        set(session().CurrentModelRange, w1, 1, para);
        EXPECT_EQ(para.GetWindow_Paras(0).Win_Cut_Switch, 1);
        EXPECT_EQ(para.Cut_Switch, 1);
        set(session().CurrentModelRange, w2, 1, para);
        set(session().CurrentModelRange, w1, 0, para);
        EXPECT_EQ(para.GetWindow_Paras(1).Win_Cut_Switch, 1);
        EXPECT_EQ(para.Cut_Switch, 0);
    }
}

TEST_F(ParamNumbering, CropNumbersNeedTheSourceSelectedAndTakeTheFirstEntry)
{
    TKSM_para para = shapedSet(1);
    TKSM_para_Window &w1 = para.GetWindow_Paras(0);
    // A second entry for source id 1, behind the shaped one.
    TKSM_para_Crop extra;
    extra.Source_ID = 1;
    extra.Crop_X = 77;
    w1.AddCrop_Para(extra);

    session().CurrentModelRange.Range_Cut_Source = 0x7F & ~0x02; // source id 1 at position 1 not croppable
    // 124 is window 1, source 1, X, since each source takes four numbers from 120. With source 1
    // masked off, the value is dropped.
    SetParamByNumber(session().CurrentModelRange, 124, 500, para);
    EXPECT_EQ(w1.GetCrop_Paras(1).Crop_X, 0);

    session().CurrentModelRange.Range_Cut_Source = 0x7F;
    // Once source 1 is croppable, only the first entry for source id 1, at index 1, takes 500; the
    // extra entry keeps 77.
    SetParamByNumber(session().CurrentModelRange, 124, 500, para);
    EXPECT_EQ(w1.GetCrop_Paras(1).Crop_X, 500);
    EXPECT_EQ(w1.GetCrop_Paras(w1.Crop_ParaCount() - 1).Crop_X, 77);

    // The per-window crop flag does not matter on receive.
    session().CurrentModelRange.Range_WinCropEnable = false;
    SetParamByNumber(session().CurrentModelRange, CropParamNumbers[1][0][CropK_W], 720, para);
    EXPECT_EQ(para.GetWindow_Paras(1).GetCrop_Paras(0).Crop_W, 720);
}

TEST_F(ParamNumbering, Family3CropNumbersAroundTheGaps)
{
    TKSM_para para = shapedSet(3);
    const TKSM_para before = para;
    // 238, 239 and 256 are family 3 gaps, and 285 and up lie past its maximum of 284.
    for (Word n : {Word(238), Word(239), Word(256), Word(285), Word(300), Word(0xFFFF)})
        SetParamByNumberP3(session().CurrentModelRange, n, 999, para);
    EXPECT_EQ(para, before);

    // 254 and 255 are window 3's source id 3 W and H. They are written into whichever crop entry
    // holds source 3, so the test finds that entry by source id.
    SetParamByNumberP3(session().CurrentModelRange, 254, 1280, para);
    SetParamByNumberP3(session().CurrentModelRange, 255, 720, para);
    int index = 0;
    ASSERT_TRUE(FindCropIndex(para.GetWindow_Paras(2), 3, index));
    EXPECT_EQ(para.GetWindow_Paras(2).GetCrop_Paras(index).Crop_W, 1280);
    EXPECT_EQ(para.GetWindow_Paras(2).GetCrop_Paras(index).Crop_H, 720);

    // The check below reads index 0 for source id 0, which matches the order of the shaped set.
    SetParamByNumberP3(session().CurrentModelRange, 257, 11, para); // window 4, source id 0, X
    SetParamByNumberP3(session().CurrentModelRange, 284, 22, para); // window 4, source id 6, H
    ASSERT_TRUE(FindCropIndex(para.GetWindow_Paras(3), 6, index));
    EXPECT_EQ(para.GetWindow_Paras(3).GetCrop_Paras(0).Crop_X, 11);
    EXPECT_EQ(para.GetWindow_Paras(3).GetCrop_Paras(index).Crop_H, 22);
}

TEST_F(ParamNumbering, EdidNumbersPerFamilyAndReply)
{
    TKSM_para para = shapedSet(1);
    // Reads back the width stored for a source, failing the test if the set has no EDID entry for
    // it.
    auto edidW = [&](Word source) {
        Word w = 0, h = 0, rate = 0;
        EXPECT_TRUE(GetEdidEntry(para, source, w, h, rate));
        return w;
    };
    const TKSM_para before = para;
    // Reply numbers run from 4 to 21, so 0 to 3 and 22 fall outside the range.
    for (Word n : {Word(0), Word(1), Word(2), Word(3), Word(22), Word(0xFFFF)})
        SetEdidParamByNumber(session().CurrentModelRange, n, 1234, para);
    EXPECT_EQ(para, before);

    // Reply 10 is source 2's width, since (10 - 4) / 3 = 2.
    SetEdidParamByNumber(session().CurrentModelRange, 10, 1366, para);
    EXPECT_EQ(edidW(2), 1366);
    // The same width column is reached three ways: the family 1-2 table for source 4, the family 3
    // table for source 5, and family 0 number 66 for source 1.
    SetParamByNumber(session().CurrentModelRange, EdidParamNumbers[4][EdidK_W], 1600, para);
    SetParamByNumberP3(session().CurrentModelRange, EdidParamNumbersP3[5][EdidK_W], 1280, para);
    SetParamByNumberP0(session().CurrentModelRange, 66, 800, para);
    EXPECT_EQ(edidW(4), 1600);
    EXPECT_EQ(edidW(5), 1280);
    EXPECT_EQ(edidW(1), 800);

    // A source the model gives no EDID is skipped even when the set has its entry.
    session().CurrentModelRange.Range_EDID_Source = 0x3F & ~0x04;
    // With bit 2 cleared, 640 is dropped and 1366 stays.
    SetEdidParamByNumber(session().CurrentModelRange, 10, 640, para);
    EXPECT_EQ(edidW(2), 1366);
}

TEST_F(ParamNumbering, UnknownNumbersChangeNothingAndLaterPairsWin)
{
    for (auto [set, protocol] :
         {std::pair{Setter(SetParamByNumber), Word(1)}, std::pair{Setter(SetParamByNumberP3), Word(3)},
          std::pair{Setter(SetParamByNumberP0), Word(0)}}) {
        TKSM_para para = shapedSet(protocol);
        const ParamFamily family = *ParamFamilyOfProtocol(protocol);
        const TKSM_para before = para;
        // Every number the lookup does not mark as received is fed 0x5A5A. All 65536 are tried, so
        // gaps and numbers past the maximum are covered for each family.
        for (unsigned n = 0; n <= 0xFFFF; ++n) {
            if (LookupParamNumber(family, Word(n)).receive)
                continue;
            set(session().CurrentModelRange, Word(n), 0x5A5A, para);
        }
        EXPECT_EQ(para, before) << "family " << protocol;
    }

    TKSM_para para = shapedSet(1);
    // Repeated numbers overwrite, so the later 70 wins.
    SetParamByNumber(session().CurrentModelRange, 6, 10, para);
    SetParamByNumber(session().CurrentModelRange, 6, 70, para);
    EXPECT_EQ(para.Brightness, 70);
    // VGA_X reads the Word as signed 16-bit, so 0xFFFE becomes -2.
    SetParamByNumber(session().CurrentModelRange, 67, 0xFFFE, para);
    EXPECT_EQ(para.VGA_X, -2);
}

TEST_F(ParamNumbering, ProtocolDispatchFollowsTheModel)
{
    TKSM_para para = shapedSet(3);
    // SetParamByProtocol reads KSM_Protocol from the range passed at each call. Changing it
    // between calls switches the numbering: LED width is 101 in family 3 but 1 in family 1-2.
    SetParamByProtocol(session().CurrentModelRange, 101, 2560, para); // family 3: LED width
    EXPECT_EQ(para.LED_W, 2560);
    session().CurrentModelRange.KSM_Protocol = 2;
    SetParamByProtocol(session().CurrentModelRange, 1, 1280, para); // family 1-2: LED width
    EXPECT_EQ(para.LED_W, 1280);
    // Protocol 9 has no family, so the call changes nothing and LED_W keeps 1280.
    session().CurrentModelRange.KSM_Protocol = 9;
    SetParamByProtocol(session().CurrentModelRange, 1, 640, para);
    EXPECT_EQ(para.LED_W, 1280);
}

TEST_F(ParamNumbering, CropRepliesAddressWindow1)
{
    TKSM_para para = shapedSet(1);
    session().CurrentModelRange.Range_Cut_Source = 0x01 | 0x04; // source ids 0 and 2
    // A crop reply carries source id, W, H, X and Y in that order and is written to window 1 only.
    SetCropFromReply(session().CurrentModelRange, tag_KSMCropPara{2, 800, 600, 10, 20}, para);
    Word w = 0, h = 0, x = 0, y = 0;
    // GetCropEntry takes the window index first, then the source id.
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, para, 0, 2, w, h, x, y));
    EXPECT_EQ(std::tuple(w, h, x, y), std::tuple(800, 600, 10, 20));
    EXPECT_TRUE(GetCropEntry(session().CurrentModelRange, para, 1, 2, w, h, x, y));
    EXPECT_EQ(w, 640) << "window 2 keeps its own rectangle";

    const TKSM_para before = para;
    // Source 1 is masked off here and 200 matches no entry, so both replies leave the set
    // unchanged.
    SetCropFromReply(session().CurrentModelRange, tag_KSMCropPara{1, 1, 1, 1, 1}, para); // not croppable on this model
    SetCropFromReply(session().CurrentModelRange, tag_KSMCropPara{200, 1, 1, 1, 1}, para); // no such source
    EXPECT_EQ(para, before);
}

TEST_F(ParamNumbering, SendValuesFollowTheSendColumn)
{
    TKSM_para para = shapedSet(3);
    // These three fields are overridden on the shaped set; every other number sends whatever
    // shaping left.
    para.Usermode = 0x1234;
    para.USB_Disk = 0xE018;
    para.Out_Switch = false;
    struct Case { ParamFamily family; Word number; bool sent; Word value; };
    // Family 3's 54 and 67 send their low bytes 0x34 and 0x18, and Out_Switch false sends 0.
    // Family 1-2 command 65 sends 1. Numbers that are not sent return false.
    const Case cases[] = {
        {ParamFamily::P3, 54, true, 0x34},
        {ParamFamily::P3, 67, true, 0x18},
        {ParamFamily::P3, 60, true, 0},
        {ParamFamily::P3, 64, true, 1},
        {ParamFamily::P3, 78, false, 0},  // signal timing is only reported
        {ParamFamily::P12, 65, true, 1},
        {ParamFamily::P12, 16, false, 0},
        {ParamFamily::P12, 77, false, 0},
        {ParamFamily::P12, 14, true, 0},
        {ParamFamily::P0, 5, false, 0},   // family 0 is never sent from lists
    };
    for (const Case &c : cases) {
        // 0xBEEF marks the output; the value is compared only when the call reports that it sent
        // something.
        Word value = 0xBEEF;
        EXPECT_EQ(GetParamSendValue(c.family, c.number, para, value), c.sent) << c.number;
        if (c.sent) {
            EXPECT_EQ(value, c.value) << c.number;
        }
    }
}

} // namespace
