/*
 * Tests the operations in model_ops against the catalogue that RangeFixture provides: listing demo
 * models, which window types each protocol family opens, counting and finding free windows, source
 * masks and source lists, splice limits chosen by LED size, and default output rectangles. Most
 * tests load a model with LoadModelRange into session.CurrentModelRange and then call one
 * operation on that record, checking both its boolean result and the fields it writes. Several
 * tables pin what happens on a miss: an output is left as it was, set to 0xFFFF or set to the list
 * length.
 */
#include "range_fixture.h"

#include "model/ksm_para.h"
#include "model/model_ops.h"

namespace {

using Ops = RangeFixture;

TEST(ModelTypes, AliasesMapOnlyTheFirstArgument)
{
    // The first argument is mapped through an alias before comparing, so 22866 matches 25682 but
    // not the reverse, and an aliased type no longer matches itself; 26194 still matches itself.
    EXPECT_TRUE(SameModelType(22866, 25682));
    EXPECT_TRUE(SameModelType(23378, 25938));
    EXPECT_FALSE(SameModelType(25682, 22866));
    EXPECT_FALSE(SameModelType(22866, 22866));
    EXPECT_TRUE(SameModelType(26194, 26194));
}

TEST_F(Ops, DemoModelsAreOfferedModelsWithANameInCatalogueOrder)
{
    session.DemoMode = true;
    // The stale entry shows that LoadDemoModels replaces the list rather than appending to it.
    session.DemoModels = {tag_KSMName{1, "stale"}};
    LoadDemoModels(session, ModelCatalogNode);
    EXPECT_EQ(session.DemoModels, (std::vector<tag_KSMName>{{1002, "Second"}, {1003, "Splicer"}}));
    EXPECT_TRUE(session.DemoMode) << "the settings file decides demo mode";
    // A null catalogue node empties the list.
    LoadDemoModels(session, pugi::xml_node());
    EXPECT_TRUE(session.DemoModels.empty());
}

TEST_F(Ops, WindowStateByProtocolFamily)
{
    struct Case { Word family; Word winType; bool open; };
    // Family 0 opens type 1 but neither 2048 nor 2049. For families 1 to 3 the cases fit bit 11
    // (0x0800) deciding: 0x0801 opens, while 0xF7FF, which has every bit but that one, stays shut.
    // Family 3 additionally refuses type 1, and family 4 opens nothing.
    const Case cases[] = {
        {0, 1, true}, {0, 2048, false}, {0, 2049, false},
        {1, 2048, true}, {2, 0x0801, true}, {3, 2048, true}, {3, 1, false}, {1, 0xF7FF, false},
        {4, 2048, false}, {4, 1, false},
    };
    for (const Case &c : cases) {
        session.CurrentModelRange.KSM_Protocol = c.family;
        EXPECT_EQ(IsWindowEnabled(session.CurrentModelRange, c.winType), c.open) << c.family << " " << c.winType;
    }
}

TEST_F(Ops, CountingAndFindingFreeWindows)
{
    session.CurrentModelRange.KSM_Protocol = 2;
    session.CurrentModelRange.Range_WinCount = 4;
    TKSM_para para; // one window at creation
    para.GetWindow_Paras(0).Win_Type = 2048;
    Word count = 99, index = 0;

    // Counts the windows of para whose type is open for the family and returns true while that
    // count is below Range_WinCount; here it is 1 of 4.
    EXPECT_TRUE(CountEnabledWindows(session.CurrentModelRange, para, count));
    EXPECT_EQ(count, 1) << "only the windows the set has are counted";
    // There is no closed window to offer, so the index is set to 0xFFFF.
    EXPECT_FALSE(FindDisabledWindow(session.CurrentModelRange, para, index));
    EXPECT_EQ(index, 0xFFFF);

    // After this loop the window types are 2048, 2048, 0, 2048 at indices 0 to 3.
    for (Word type : {Word(2048), Word(0), Word(2048)}) {
        TKSM_para_Window w;
        w.Win_Type = type;
        para.AddWindow_Para(w);
    }
    EXPECT_TRUE(CountEnabledWindows(session.CurrentModelRange, para, count));
    EXPECT_EQ(count, 3);
    // The index is 0-based: window 2, of type 0, is the first closed one.
    EXPECT_TRUE(FindDisabledWindow(session.CurrentModelRange, para, index));
    EXPECT_EQ(index, 2);

    para.GetWindow_Paras(2).Win_Type = 2048;
    // Four open windows out of Range_WinCount 4 leave no room, so the result is false.
    EXPECT_FALSE(CountEnabledWindows(session.CurrentModelRange, para, count)) << "all four open";
    EXPECT_EQ(count, 4);
    para.GetWindow_Paras(0).Win_Type = 0;
    // Index 0 is now closed but is not returned, because the first window is never offered.
    EXPECT_FALSE(FindDisabledWindow(session.CurrentModelRange, para, index)) << "window 1 is never offered";

    session.CurrentModelRange.Range_WinCount = 1;
    // With Range_WinCount 1 there is no window to offer beyond the first, even though para holds
    // four.
    EXPECT_FALSE(FindDisabledWindow(session.CurrentModelRange, para, index));
    EXPECT_EQ(index, 0xFFFF);
}

TEST_F(Ops, SourceMaskLookups)
{
    // Bit i of a mask selects position i of Source_Array.
    session.CurrentModelRange.Source_Array = {2, 3, 4};
    Word id = 0, position = 0, rank = 0;
    struct ByIndex { Word n; Word mask; bool found; Word id; Word position; };
    // SourceByMaskIndex finds the n-th selected position. Mask 0b101 selects positions 0 and 2, so
    // n = 1 gives position 2 and id 4, and n = 2 runs out. Mask 0b1000 selects only position 3,
    // which is past the three-entry list.
    const ByIndex byIndex[] = {
        {0, 0b101, true, 2, 0}, {1, 0b101, true, 4, 2}, {2, 0b101, false, 0, 0},
        {0, 0, false, 0, 0}, {0, 0b1000, false, 0, 0}, {0, 0b110, true, 3, 1},
    };
    for (const ByIndex &c : byIndex) {
        id = position = 0;
        EXPECT_EQ(SourceByMaskIndex(session.CurrentModelRange, c.n, c.mask, id, position), c.found)
            << c.n << " " << c.mask;
        if (c.found) {
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(position, c.position);
        }
    }

    struct InMask { Word id; Word mask; bool found; Word rank; Word position; };
    // rank counts the selected positions before the id, so id 4 under 0b101 has rank 1. Position
    // reports where the id sits even when that position is not selected.
    const InMask inMask[] = {
        {3, 0b101, false, 0, 1},  // present but not selected: its position
        {4, 0b101, true, 1, 2},
        {2, 0b111, true, 0, 0},
        {9, 0b111, false, 0, 3},  // absent: the list length
        {2, 0, false, 0, 3},      // empty mask: the list length
    };
    for (const InMask &c : inMask) {
        rank = 0;
        // 77 is a sentinel, so every case proves that position was written.
        position = 77;
        EXPECT_EQ(SourceIndexInMask(session.CurrentModelRange, c.id, c.mask, rank, position), c.found)
            << c.id << " " << c.mask;
        EXPECT_EQ(position, c.position) << c.id << " " << c.mask;
        if (c.found) {
            EXPECT_EQ(rank, c.rank);
        }
    }
}

TEST_F(Ops, MasksIgnorePositionsPastSixteen)
{
    session.CurrentModelRange.Source_List = 3;
    // Twenty entries with id 7 at position 18, past bit 15 of a 16-bit mask.
    session.CurrentModelRange.Source_Array.assign(20, 2);
    session.CurrentModelRange.Source_Array[18] = 7;
    TWordArray image;
    TStringArray names;
    Word count = 0, edid = 0;
    EXPECT_TRUE(BuildSourceList(session.CurrentModelRange, image, names, count, edid));
    EXPECT_EQ(count, 20);
    EXPECT_EQ(edid, 0xFFFF);
    Word rank = 0, position = 0;
    // 0xFFFF selects only positions 0 to 15, so id 7 is found in the list at position 18 but
    // cannot be selected.
    EXPECT_FALSE(SourceIndexInMask(session.CurrentModelRange, 7, 0xFFFF, rank, position));
    EXPECT_EQ(position, 18);
}

TEST_F(Ops, BuildSourceListStopsAtAnIdTheTableLacks)
{
    session.CurrentModelRange.Source_List = 0;
    session.CurrentModelRange.Source_Array = {0, 2, 6, 1};
    TWordArray image;
    TStringArray names;
    // The upper byte 0xFF is preset to show that only the bits of the listed positions change.
    Word count = 0, edid = 0xFF00;
    // Id 6 is not in table 0, so the build stops there and returns false, yet count is still the
    // full list length and the unnamed positions get empty names.
    EXPECT_FALSE(BuildSourceList(session.CurrentModelRange, image, names, count, edid));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(names, (TStringArray{"DVI", "VGA", "", ""}));
    EXPECT_EQ(edid, 0xFF01) << "bit 0 DVI set, bit 1 VGA cleared";

    session.CurrentModelRange.Source_List = 9;
    // An unknown table number also fails.
    EXPECT_FALSE(BuildSourceList(session.CurrentModelRange, image, names, count, edid));

    session.CurrentModelRange.Source_Array.clear();
    names = {"kept"};
    // An empty source list fails and sets count to 0, but leaves names untouched.
    EXPECT_FALSE(BuildSourceList(session.CurrentModelRange, image, names, count, edid));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, (TStringArray{"kept"}));
}

TEST_F(Ops, BuildSourceListShortensOnlyBeyondTableZero)
{
    session.CurrentModelRange.Source_List = 1;
    session.CurrentModelRange.Source_Array = {2, 3, 4, 6};
    TWordArray image;
    TStringArray names;
    Word count = 0, edid = 0;
    EXPECT_TRUE(BuildSourceList(session.CurrentModelRange, image, names, count, edid));
    EXPECT_EQ(names, (TStringArray{"HDMI1", "HDMI2", "DVI", "VGA"}));
    EXPECT_EQ(image, (TWordArray{1, 1, 2, 3}));
    // Bit i of edid stands for position i: positions 0 to 2 are set, and position 3, VGA, is
    // cleared, as VGA was in the previous test.
    EXPECT_EQ(edid, 0b0111);

    session.CurrentModelRange.Source_List = 0;
    session.CurrentModelRange.Source_Array = {3};
    // With table 0 a lone CV1 keeps its digit, because only other tables go through
    // ShortenSourceNames.
    EXPECT_TRUE(BuildSourceList(session.CurrentModelRange, image, names, count, edid));
    EXPECT_EQ(names, (TStringArray{"CV1"}));
}

TEST(SourceNames, DigitsDropOnlyWithoutAClash)
{
    struct Case { TStringArray in; TStringArray out; };
    // A trailing digit is dropped only when the name is the single one of its stem and the shorter
    // name is not already taken: DVI1 next to DVI stays as it is, and pairs such as CV1 and CV2
    // keep their digits; DVI0 is kept as well.
    const Case cases[] = {
        {{"DP1", "DP2", "HDMI1", "HDMI2", "DVI", "EXT", "VGA"}, {"DP1", "DP2", "HDMI1", "HDMI2", "DVI", "EXT", "VGA"}},
        {{"DVI1", "HDMI1", "HDMI2"}, {"DVI", "HDMI1", "HDMI2"}},
        {{"DVI1", "DVI"}, {"DVI1", "DVI"}},
        {{"DVI0", "VGA"}, {"DVI0", "VGA"}},
        {{"CV1", "CV2", "USB"}, {"CV1", "CV2", "USB"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        TStringArray names = c.in;
        ShortenSourceNames(names);
        EXPECT_EQ(names, c.out);
    }
}

TEST_F(Ops, ApplySpliceLimitsChoosesTheRangeHoldingTheSize)
{
    LoadModelRange(session, 1003, 0, false); // 8000 x 3840, 120 x 68 minima, 4 outputs, 4 windows
    const tag_KSMRange &r = session.CurrentModelRange;
    struct Case { Word size; Word axis; bool result; Word outCount; Word wMin; Word wMax; };
    // The cases show the width ranges of splice type 1: up to 1000 with 2 outputs, 1008 to 4000
    // with 3, and 4008 to 8000 with 4. A size that falls in no range, such as 1004, returns false.
    const Case cases[] = {
        {500, 1, true, 2, 120, 1000},
        {1000, 1, true, 2, 120, 1000},
        {1004, 1, false, 4, 4008, 8000},  // in no range: the last one read stays
        {2000, 1, true, 3, 1008, 4000},
        {7000, 1, true, 4, 4008, 8000},   // its 9000 is clamped to the model's 8000
        {100, 1, false, 2, 120, 1000},    // below the model's minimum: first range
        {500, 2, true, 2, 120, 1000},     // heights: the first range's default span
        {500, 3, false, 4, 4008, 8000},   // unknown axis reads every range
    };
    for (const Case &c : cases) {
        // Each call rewrites the Splic_ fields of the record that r refers to, so the checks below
        // read what this call left behind.
        EXPECT_EQ(ApplySpliceLimits(session.CurrentModelRange, 1003, 1, c.size, c.axis), c.result)
            << c.size << " axis " << c.axis;
        EXPECT_EQ(r.Splic_LED_OutCount, c.outCount) << c.size;
        EXPECT_EQ(r.Splic_LED_W_Min, c.wMin) << c.size;
        EXPECT_EQ(r.Splic_LED_W_Max, c.wMax) << c.size;
        // Whichever range wins, the splice limits stay within the model's limits, and the output
        // limits stay within the LED limits.
        EXPECT_LE(r.Splic_LED_Area_Max, r.Range_LED_Area_Max);
        EXPECT_LE(r.Splic_WinCount, r.Range_WinCount);
        EXPECT_GE(r.Splic_Out_W_Min, r.Splic_LED_W_Min);
        EXPECT_LE(r.Splic_Out_W_Max, r.Splic_LED_W_Max);
        EXPECT_EQ(r.Range_LED_W_Increment, 16) << "the splice element's step";
        EXPECT_EQ(r.Range_LED_H_Increment, 2) << "absent on the splice element: 2";
    }
    // Loads the first range again to check fields the table leaves out.
    EXPECT_TRUE(ApplySpliceLimits(session.CurrentModelRange, 1003, 1, 500, 1));
    EXPECT_EQ(r.Splic_Out_W_Increment, 8);
    EXPECT_EQ(r.Splic_Out_H_Max, r.Splic_LED_H_Max);
    // Splic_Node points at the splice element that was used, and its Splic_Type attribute is the
    // requested type.
    EXPECT_EQ(r.Splic_Node.attribute("Splic_Type").as_int(), 1);
}

TEST_F(Ops, ApplySpliceLimitsFallsBackToTheModelsLimits)
{
    LoadModelRange(session, 1003, 0, false);
    const tag_KSMRange &r = session.CurrentModelRange;

    // A splice element without ranges.
    EXPECT_FALSE(ApplySpliceLimits(session.CurrentModelRange, 1003, 2, 1000, 1));
    // These are the model's own limits: width 8000 and 4 outputs, with an output step of 1 and 165
    // for the full resolution.
    EXPECT_EQ(r.Splic_LED_W_Max, 8000);
    EXPECT_EQ(r.Splic_LED_OutCount, 4);
    EXPECT_EQ(r.Splic_Out_W_Increment, 1);
    EXPECT_EQ(r.Splic_Out_ResoFull, 165);

    // A mode without an element: the model's own steps.
    EXPECT_FALSE(ApplySpliceLimits(session.CurrentModelRange, 1003, 3, 1000, 1));
    EXPECT_FALSE(r.Splic_Node);
    EXPECT_EQ(r.Range_LED_W_Increment, 4);

    // One range: taken whatever the size.
    EXPECT_TRUE(ApplySpliceLimits(session.CurrentModelRange, 1003, 4, 60000, 1));
    EXPECT_EQ(r.Splic_Out_W_Max, 2000);
    EXPECT_EQ(r.Splic_LED_Area_Max, 8850000u) << "range default is the model's area";

    // No splicing at all: nothing loaded, the clamps still hold.
    LoadModelRange(session, 1000, 0, false);
    session.CurrentModelRange.Splic_LED_W_Min = 1;
    EXPECT_FALSE(ApplySpliceLimits(session.CurrentModelRange, 1000, 1, 1000, 1));
    EXPECT_EQ(r.Splic_LED_W_Min, 120);
}

TEST_F(Ops, LoadSpliceRangeTakesTheModesLedLimits)
{
    LoadModelRange(session, 1003, 0, false);
    const tag_KSMRange &r = session.CurrentModelRange;
    // Mode 2 brings its own LED width of 4000 for both the LED and the output maxima.
    EXPECT_TRUE(LoadSpliceRange(session.CurrentModelRange, 1003, 2));
    EXPECT_EQ(r.Splic_LED_W_Max, 4000);
    EXPECT_EQ(r.Splic_Out_W_Max, 4000);
    EXPECT_EQ(r.Splic_LED_OutCount, 4);
    // Mode 3 has no element, so the call fails and the model's width of 8000 returns.
    EXPECT_FALSE(LoadSpliceRange(session.CurrentModelRange, 1003, 3));
    EXPECT_EQ(r.Splic_LED_W_Max, 8000);
}

TEST_F(Ops, DefaultOutputRectsFollowTheOutputCount)
{
    session.CurrentModelRange.Range_LED_OutCount = 2;
    TKSM_para para;
    para.LED_W = 1920;
    para.LED_H = 1080;
    para.Out2_X = 5;
    // Out2_X is preset to 5 to prove the second rectangle is rewritten. With two outputs, both
    // take the whole 1920 x 1080 LED area at the origin, and outputs 3 and 4 are zeroed.
    DefaultOutputRects(session.CurrentModelRange, para);
    EXPECT_EQ((std::array<Word, 4>{para.Out1_W, para.Out1_H, para.Out1_X, para.Out1_Y}),
              (std::array<Word, 4>{1920, 1080, 0, 0}));
    EXPECT_EQ((std::array<Word, 4>{para.Out2_W, para.Out2_H, para.Out2_X, para.Out2_Y}),
              (std::array<Word, 4>{1920, 1080, 0, 0}));
    EXPECT_EQ((std::array<Word, 4>{para.Out3_W, para.Out3_H, para.Out4_W, para.Out4_H}),
              (std::array<Word, 4>{0, 0, 0, 0}));
}

} // namespace
