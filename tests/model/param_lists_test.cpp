/*
 * Checks how parameter sets become byte lists for the device. Single numbers go through
 * GetParamList and GetParamListP3, whole sets through BuildAllParams, and the differences between
 * two sets through BuildChangedParams, which also fills a tag_KSMParameters record. Every list is
 * a run of three-byte entries, and numbersOf reads them back, so a test compares either raw bytes
 * or just the order of numbers. The fixture wraps each call in a model view taken from the
 * session. As a result, whatever a test writes into CurrentModelRange before a call decides which
 * windows, sources and groups appear.
 */
#include "model/param_lists.h"

#include "decoder_fixture.h"

#include "model/job_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<Byte>;
using Numbers = std::vector<int>;

// Byte 0 of every entry, in list order.
Numbers numbersOf(const TAnsiCharArray &list)
{
    // A list whose length is not a whole number of entries fails here before its numbers are
    // compared. The loop then stops before any trailing partial entry, so it never reads past the
    // end.
    EXPECT_EQ(list.size() % ParamEntrySize, 0u);
    Numbers out;
    for (std::size_t i = 0; i + 2 < list.size(); i += ParamEntrySize)
        out.push_back(list[i]);
    return out;
}

// Inclusive at both ends: range(6, 13) gives eight numbers, 6 through 13.
Numbers range(int first, int last)
{
    Numbers out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    return out;
}

// Concatenates the parts in the order given, so an expected list can be written as the groups it
// is built from.
Numbers join(std::initializer_list<Numbers> parts)
{
    Numbers out;
    for (const Numbers &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each wrapper has the same name as a global list function and calls it through ::. Tests can
// therefore use the plain names and still get a model view around every call.
class ParamListsTest : public DecoderFixture
{
protected:
    // The lists are built in jobs, on the job's copy of the record: each call
    // runs on a copy of the test's session taken just before it.
    void GetParamList(Word number, const TKSM_para &para, TAnsiCharArray &list)
    {
        TModelView view = TakeModelView(session());
        // The scope is declared after the view, so it is destroyed first and never points at a
        // view that has already gone; both end when the wrapper returns.
        const TModelViewScope scope(&view);
        ::GetParamList(number, para, list);
    }
    void GetParamListP3(Word number, const TKSM_para &para, TAnsiCharArray &list)
    {
        TModelView view = TakeModelView(session());
        const TModelViewScope scope(&view);
        ::GetParamListP3(number, para, list);
    }
    void BuildAllParams(const TKSM_para &para, TAnsiCharArray &list)
    {
        TModelView view = TakeModelView(session());
        const TModelViewScope scope(&view);
        ::BuildAllParams(para, list);
    }
    void BuildChangedParams(const TKSM_para &newPara, const TKSM_para &oldPara, Word mask, bool compare,
                            TAnsiCharArray &list, tag_KSMParameters &record)
    {
        TModelView view = TakeModelView(session());
        const TModelViewScope scope(&view);
        ::BuildChangedParams(newPara, oldPara, mask, compare, list, record);
    }

    // Two windows, two outputs, cross splicing; EDID on sources 0 and 1, crop
    // on source 0 only, per-window crop on.
    void useFamily12Model()
    {
        // The source masks hold one bit per source id, with bit 0 for source 0. The family 1-2
        // expectations below depend on exactly these values, so changing one here changes which
        // EDID and crop numbers the lists contain.
        tag_KSMRange &r = session().CurrentModelRange;
        r.KSM_Protocol = 1;
        r.Range_WinCount = 2;
        r.Range_LED_OutCount = 2;
        r.Range_Splic_Mode = 1;
        r.Range_WinCropEnable = true;
        r.Range_EDID_Source = 0x0003;
        r.Range_Cut_Source = 0x0001;
        r.Enable_QuickCut = true;
        r.Enable_Language = false;
        r.Enable_SwitchEffect = true;
        r.Enable_PreMonitor = false;
        r.Range_DVIOutputEnable = false;
    }

    // Two windows, two outputs; EDID and crop on source 0; no per-window crop.
    void useFamily3Model()
    {
        // With Range_EDID_Source at 0x0001, family 3 lists carry only source 0's EDID numbers 170
        // to 172. The family 3 tests assume per-window crop is off unless they turn it on
        // themselves.
        tag_KSMRange &r = session().CurrentModelRange;
        r.KSM_Protocol = 3;
        r.Range_WinCount = 2;
        r.Range_LED_OutCount = 2;
        r.Range_Splic_Mode = 1;
        r.Range_WinCropEnable = false;
        r.Enable_OutFreq = true;
        r.Range_EDID_Source = 0x0001;
        r.Range_Cut_Source = 0x0001;
        r.Enable_QuickCut = false;
        r.Enable_LCD = true;
        r.Range_USBListEnable = false;
        r.Enable_SwitchEffect = true;
    }
};

TEST_F(ParamListsTest, EntriesCarryNumberLowByteThenValueLittleEndian)
{
    TKSM_para p;
    p.LED_W = 1920;
    TAnsiCharArray list;
    GetParamList(1, p, list);
    EXPECT_EQ(list, (Bytes{0x01, 0x80, 0x07}));

    list.clear();
    p.Out_Switch = true;
    GetParamList(14, p, list);
    p.Out_Switch = false;
    GetParamList(14, p, list);
    EXPECT_EQ(list, (Bytes{14, 0x01, 0x00, 14, 0x00, 0x00}));
}

TEST_F(ParamListsTest, CommandNumbersSendOneAndUnsentNumbersAppendNothing)
{
    // Command numbers have no stored field behind them and go out with value 1 whatever the set
    // holds.
    TKSM_para p;
    TAnsiCharArray list;
    for (Word n : {65, 69, 72})
        GetParamList(n, p, list);
    EXPECT_EQ(list, (Bytes{65, 1, 0, 69, 1, 0, 72, 1, 0}));

    // The list starts with one byte to show that a refused number leaves existing bytes alone
    // rather than clearing them. The numbers tried are 0, 16 and 168, which family 1-2 ignores,
    // 77, which is only received, and 254 and 300, which lie past the family maximum of 253.
    list = {0xAA};
    for (Word n : {0, 16, 77, 168, 254, 300})
        GetParamList(n, p, list);
    EXPECT_EQ(list, (Bytes{0xAA}));
}

TEST_F(ParamListsTest, Family3SendConversions)
{
    session().CurrentModelRange.KSM_Protocol = 3;
    // Family 3 wire values: the hot spare is stored one above the wire value, so stored 0 goes out
    // as 0xFF and stored 3 as 2. USB_Disk 0xE018 and Usermode 0x0305 go out as their low bytes
    // only, 0x18 and 0x05.
    TKSM_para p;
    TAnsiCharArray list;
    p.GetWindow_Paras(0).Win_HotSpare = 0;
    GetParamListP3(55, p, list);
    p.GetWindow_Paras(0).Win_HotSpare = 3;
    GetParamListP3(55, p, list);
    p.USB_Disk = 0xE018;
    GetParamListP3(67, p, list);
    p.Usermode = 0x0305;
    GetParamListP3(54, p, list);
    EXPECT_EQ(list, (Bytes{55, 0xFF, 0x00, 55, 0x02, 0x00, 67, 0x18, 0x00, 54, 0x05, 0x00}));
}

TEST_F(ParamListsTest, WindowAndCropNumbersNeedTheWindowAndPerWindowCrop)
{
    session().CurrentModelRange.Range_WinCount = 2;
    // 0x7F sets one bit for each of the seven source ids, so below only the window count and the
    // per-window crop flag decide what is sent.
    session().CurrentModelRange.Range_Cut_Source = 0x7F;
    const TKSM_para p = makeSet(2, {0}, {});
    TAnsiCharArray list;

    session().CurrentModelRange.Range_WinCropEnable = false;
    GetParamList(170, p, list);           // window 2, source 0, X
    GetParamList(31, p, list);            // window 3 type: no window 3
    EXPECT_TRUE(list.empty());
    GetParamList(120, p, list);           // window 1 needs nothing more
    EXPECT_EQ(list, (Bytes{120, 10, 0}));

    // Once per-window crop is turned on, window 2's source 0 entry goes out with its value 20 from
    // the set.
    list.clear();
    session().CurrentModelRange.Range_WinCropEnable = true;
    GetParamList(170, p, list);
    GetParamList(174, p, list);           // source 1: the window has no entry
    EXPECT_EQ(list, (Bytes{170, 20, 0}));
}

TEST_F(ParamListsTest, BuildAllParamsFamily12Order)
{
    useFamily12Model();
    const TKSM_para p = makeSet(2, {0, 2}, {0, 1, 2});
    TAnsiCharArray list{1, 2, 3};
    BuildAllParams(p, list);
    const Numbers expected = join({{1, 2, 5, 96, 97, 98, 99}, range(102, 105),
                                   range(148, 153),           // EDID of sources 0, 1
                                   range(19, 30),             // windows 1 and 2, type to Y
                                   {49, 50, 51, 52, 57, 58}, range(6, 14), {61, 62, 63, 64, 67, 68},
                                   range(89, 92), {166},
                                   {47}, range(120, 123),     // window 1 crop switch, source 0
                                   {48}, range(170, 173)});
    EXPECT_EQ(numbersOf(list), expected);
}

TEST_F(ParamListsTest, BuildAllParamsFamily12WithoutPerWindowCropEndsWithWindow1Switch)
{
    useFamily12Model();
    // Without per-window crop, neither window 1's crop block 120 to 147 nor any number from 170 up
    // appears. Window 1's crop switch 47 still closes the list.
    session().CurrentModelRange.Range_WinCropEnable = false;
    TAnsiCharArray list;
    BuildAllParams(makeSet(2, {0}, {}), list);
    const Numbers n = numbersOf(list);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.back(), 47);
    for (int v : n)
        EXPECT_FALSE((v >= 120 && v <= 147) || v >= 170) << v;
}

TEST_F(ParamListsTest, BuildAllParamsFamily3Order)
{
    useFamily3Model();
    const TKSM_para p = makeSet(2, {0}, {0, 1});
    TAnsiCharArray list;
    BuildAllParams(p, list);
    const Numbers expected = join({{100, 101, 102, 107}, range(103, 106), range(109, 112),
                                   {170, 171, 172},
                                   range(20, 25), {55}, range(28, 33), {56},
                                   {1, 2}, range(4, 14), {59, 60, 61, 66, 93, 94},
                                   {127}, range(128, 131)});
    EXPECT_EQ(numbersOf(list), expected);
}

TEST_F(ParamListsTest, Family3MarkerSitsBetweenWindow4SwitchAndItsCrops)
{
    useFamily3Model();
    session().CurrentModelRange.Range_WinCount = 4;
    session().CurrentModelRange.Range_WinCropEnable = true;
    TKSM_para p = makeSet(4, {0}, {});
    // Setting window 4's first crop X to 0x1234 makes both of its bytes visible in the tail as
    // 0x34, 0x12.
    p.GetWindow_Paras(3).GetCrop_Paras(0).Crop_X = 0x1234;
    TAnsiCharArray list;
    BuildAllParams(p, list);

    // Window 4: switch 138, the marker, then 257..260 as their low bytes.
    const Bytes tail(list.end() - 6 * ParamEntrySize, list.end());
    // The marker entry is byte 0xFE with value 1. It is followed by numbers 257 to 260 reduced to
    // their low bytes 1 to 4, carrying X 0x1234, Y 0, W 0x280 (640) and H 0x1E0 (480). The width
    // and height are the values makeSet left in the set.
    const Bytes expected{138, 0, 0, 0xFE, 0x01, 0x00, 1, 0x34, 0x12, 2, 0, 0, 3, 0x80, 0x02, 4, 0xE0, 0x01};
    EXPECT_EQ(tail, expected);
}

TEST_F(ParamListsTest, BuildersLeaveFamily0ListsAlone)
{
    // For protocol 0, both builders return without touching the three preset bytes or the record's
    // count.
    session().CurrentModelRange.KSM_Protocol = 0;
    TAnsiCharArray list{9, 9, 9};
    tag_KSMParameters record;
    TKSM_para p;
    BuildAllParams(p, list);
    BuildChangedParams(p, p, 0xFFFF, false, list, record);
    EXPECT_EQ(list, (Bytes{9, 9, 9}));
    EXPECT_EQ(record.Paranum, 0);
}

TEST_F(ParamListsTest, ChangedParamsOfEqualSetsAreEmpty)
{
    useFamily12Model();
    const TKSM_para p = makeSet(2, {0}, {0, 1});
    TAnsiCharArray list{1};
    tag_KSMParameters record;
    // The sets are equal and compare is on, so nothing differs, and the one byte already in the
    // list is gone. This shows that BuildChangedParams clears the list before filling it.
    BuildChangedParams(p, p, 0xFFFF, true, list, record);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(record.Paranum, 0);
    EXPECT_TRUE(record.Para.empty());

    // Family 3 walks window 4: its marker goes out even when nothing changed.
    useFamily3Model();
    session().CurrentModelRange.Range_WinCount = 4;
    session().CurrentModelRange.Range_WinCropEnable = true;
    const TKSM_para q = makeSet(4, {0}, {0});
    // list and record are reused from the first half. The lone marker shows the list was cleared
    // again, and Paranum stays 0 because the marker is not recorded.
    BuildChangedParams(q, q, 0xFFFF, true, list, record);
    EXPECT_EQ(list, (Bytes{0xFE, 0x01, 0x00}));
    EXPECT_EQ(record.Paranum, 0);
}

TEST_F(ParamListsTest, ChangedParamsSendOnlyDifferencesAndRecordThem)
{
    useFamily12Model();
    const TKSM_para before = makeSet(1, {0}, {0});
    TKSM_para after = makeSet(2, {0}, {0});
    after.Brightness = 77;
    after.GetEDID_Paras(0).EDID_H = 1200;
    after.GetWindow_Paras(0).GetCrop_Paras(0).Crop_Y = 5;

    TAnsiCharArray list;
    tag_KSMParameters record;
    // Compare is on, so only the fields that differ are sent. Window 2 is missing from before, so
    // every sent column of window 2 counts as changed.
    BuildChangedParams(after, before, 0xFFFF, true, list, record);
    // EDID H of source 0; window 2, which the old set lacks, in full; brightness;
    // window 1's crop Y; window 2's crop switch and crop entry.
    const Numbers expected = join({{149}, {25, 26, 58, 27, 28, 29, 30}, {6}, {121}, {48},
                                   range(170, 173)});
    EXPECT_EQ(numbersOf(list), expected);
    // Every family 1-2 number fits in a byte, so no marker is needed and the record has exactly
    // one entry per list entry.
    ASSERT_EQ(record.Para.size(), expected.size());
    EXPECT_EQ(record.Paranum, expected.size());
    EXPECT_EQ(record.Para[0], (tag_KSMonePara{149, 1200}));
    // Para[8] is brightness because eight entries come before it: 149 and the seven numbers of
    // window 2.
    EXPECT_EQ(record.Para[8], (tag_KSMonePara{6, 77}));
}

TEST_F(ParamListsTest, Family3RecordHoldsWholeNumbersAndConvertedValues)
{
    useFamily3Model();
    session().CurrentModelRange.Range_WinCount = 4;
    session().CurrentModelRange.Range_WinCropEnable = true;
    TKSM_para p = makeSet(4, {0}, {});
    p.GetWindow_Paras(0).Win_HotSpare = 3;
    TAnsiCharArray list;
    tag_KSMParameters record;
    // Mask 0x0002 | 0x0004 selects the window and crop groups. Compare is off, so both groups are
    // sent whole even though both sides are the same set.
    BuildChangedParams(p, p, 0x0002 | 0x0004, false, list, record);
    // Entry 6 comes right after window 1's six columns 20 to 25. The stored hot spare 3 is
    // recorded as its wire value 2, the same conversion the list uses.
    EXPECT_EQ(record.Para[6], (tag_KSMonePara{55, 2}));
    // The marker is in the list but not in the record: one entry more.
    EXPECT_EQ(list.size(), (record.Para.size() + 1) * ParamEntrySize);
    // The record keeps 260 as a full Word, while the list's last entry carries only its low byte,
    // 4.
    EXPECT_EQ(record.Para.back().ord, 260);
    EXPECT_EQ(list[list.size() - 3], 4);
}

// One row per family and mask. expected is the exact list order for a two-window set built with
// compare off.
struct MaskCase {
    Word protocol;
    Word mask;
    Numbers expected;
};

TEST_F(ParamListsTest, EachMaskBitSelectsItsGroup)
{
    // Some masks select nothing. In family 1-2 these are 0x0001, 0x0100 and the five high bits
    // 0xF800. In family 3 they are 0x0001, 0x0008, 0x0040, 0x0080, 0x0400 and 0xF800.
    const std::vector<MaskCase> cases = {
        {1, 0x0001, {}},
        {1, 0x0002, {21, 22, 23, 24, 27, 28, 29, 30}},
        {1, 0x0004, join({range(120, 123), range(170, 173)})},
        {1, 0x0008, range(6, 13)},
        {1, 0x0010, range(89, 92)},
        {1, 0x0020, {63, 64}},
        {1, 0x0040, join({range(148, 153), {67, 68}})},
        {1, 0x0080, {14, 166}},
        {1, 0x0100, {}},
        {1, 0x0200, {19, 20, 57, 25, 26, 58, 61}},
        {1, 0x0400, {47, 48}},
        {1, 0xF800, {}},
        {3, 0x0001, {}},
        {3, 0x0002, join({range(20, 25), {55}, range(28, 33), {56, 59, 61}})},
        {3, 0x0004, {127, 128, 129, 130, 131}},
        {3, 0x0008, {}},
        {3, 0x0010, range(6, 14)},
        {3, 0x0020, {93, 94}},
        {3, 0x0040, {}},
        {3, 0x0080, {}},
        {3, 0x0100, {170, 171, 172}},
        {3, 0x0200, {1, 60, 66}},
        {3, 0x0400, {}},
        {3, 0xF800, {}},
    };
    for (const MaskCase &c : cases) {
        if (c.protocol == 3)
            useFamily3Model();
        else
            useFamily12Model();
        // Passing the same set twice with compare off keeps value differences out of it, so only
        // the mask decides the output.
        const TKSM_para p = makeSet(2, {0}, {0, 1});
        TAnsiCharArray list;
        tag_KSMParameters record;
        BuildChangedParams(p, p, c.mask, false, list, record);
        EXPECT_EQ(numbersOf(list), c.expected) << "family " << c.protocol << " mask " << c.mask;
        // No number in these groups passes 255, so no marker appears and the record matches the
        // list one for one.
        EXPECT_EQ(record.Para.size(), c.expected.size());
    }
}

} // namespace
