/*
 * Tests factory reset of a device's parameters. LayoutOutputsForSpliceMode divides the LED screen
 * among up to four outputs for a splice mode, and FactorySpliceType picks a splice mode the
 * model's mask offers. ApplyFactoryDefaults rebuilds the session's device list from the current
 * model's catalogue element, and ApplyFactoryPartial resets one edited set in place. The
 * FactoryDefaults fixture parses a small XML element and points the session's model range at it,
 * with fixed sources and ranges. Each test then reads back the parameters, which differ by
 * protocol family and by the full flag.
 */
#include "model/factory_defaults.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"

#include "model_state_guard.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <array>

namespace {

using Rect = std::array<int, 4>; // X, Y, W, H

// Packs the four output rectangles in order so one EXPECT_EQ compares all of them.
std::array<Rect, 4> outputs(const TKSM_para &p)
{
    return {Rect{p.Out1_X, p.Out1_Y, p.Out1_W, p.Out1_H}, Rect{p.Out2_X, p.Out2_Y, p.Out2_W, p.Out2_H},
            Rect{p.Out3_X, p.Out3_Y, p.Out3_W, p.Out3_H}, Rect{p.Out4_X, p.Out4_Y, p.Out4_W, p.Out4_H}};
}

TEST(FactoryLayout, OutputsPerSpliceMode)
{
    struct Case { Word mode; int w; int h; Word count; std::array<Rect, 4> expected; };
    // {0, 0, 2048, 1080} is the output of a fresh TKSM_para. Outputs beyond the count, and every
    // output in mode 5, keep it.
    const Rect untouched{0, 0, 2048, 1080};
    // Worked cases. In mode 1 at 1921x1081 the screen is a 2x2 grid: the left column is 1921/2 =
    // 960 wide and the right one takes the remaining 961. Modes 2 and 3 stack rows or columns of
    // size/n, and the last output takes the remainder: 1000/3 = 333, then 1000 - 666 = 334. A
    // count of 0 is treated as 1. Mode 4 gives every output the whole screen.
    const Case cases[] = {
        {1, 1921, 1081, 4, {Rect{0, 0, 960, 540}, Rect{960, 0, 961, 540}, Rect{0, 540, 960, 541},
                            Rect{960, 540, 961, 541}}},
        {2, 1920, 1000, 3, {Rect{0, 0, 1920, 333}, Rect{0, 333, 1920, 333}, Rect{0, 666, 1920, 334}, untouched}},
        {2, 1920, 1001, 2, {Rect{0, 0, 1920, 500}, Rect{0, 500, 1920, 501}, untouched, untouched}},
        {2, 1920, 1003, 4, {Rect{0, 0, 1920, 250}, Rect{0, 250, 1920, 250}, Rect{0, 500, 1920, 250},
                            Rect{0, 750, 1920, 253}}},
        {2, 1920, 1080, 0, {Rect{0, 0, 1920, 1080}, untouched, untouched, untouched}}, // at least one output
        {3, 1000, 1080, 3, {Rect{0, 0, 333, 1080}, Rect{333, 0, 333, 1080}, Rect{666, 0, 334, 1080}, untouched}},
        {3, 4001, 500, 4, {Rect{0, 0, 1000, 500}, Rect{1000, 0, 1000, 500}, Rect{2000, 0, 1000, 500},
                           Rect{3000, 0, 1001, 500}}},
        {4, 3840, 1080, 1, {Rect{0, 0, 3840, 1080}, Rect{0, 0, 3840, 1080}, Rect{0, 0, 3840, 1080},
                            Rect{0, 0, 3840, 1080}}},
        {5, 3840, 1080, 4, {untouched, untouched, untouched, untouched}},
    };
    for (const Case &c : cases) {
        TKSM_para p;
        p.DeviceMode = c.mode;
        p.LED_W = Word(c.w);
        p.LED_H = Word(c.h);
        LayoutOutputsForSpliceMode(p, c.count);
        EXPECT_EQ(outputs(p), c.expected) << "mode " << c.mode << " " << c.w << "x" << c.h << " n " << c.count;
    }
}

TEST(FactoryLayout, SpliceTypeMustBeOneTheModelHas)
{
    struct Case { Word mode; Word mask; Word expected; };
    // Bit n-1 of the mask offers mode n, so 0b0110 offers modes 2 and 3. A mode whose bit is set
    // stays (3, and 4 with 0b1111). Otherwise the lowest offered mode is used: 1 gives 2, 0 gives
    // 4, 16 gives 1, and 5 with 0b0011 gives 1.
    const Case cases[] = {
        {1, 0b0110, 2}, {3, 0b0110, 3}, {0, 0b1000, 4}, {16, 0b0001, 1}, {4, 0b1111, 4}, {5, 0b0011, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FactorySpliceType(c.mode, c.mask), c.expected) << c.mode << " " << c.mask;
}

class FactoryDefaults : public ModelStateTest
{
protected:
    // A catalogue element of our own; only KSM_Node reaches the routine.
    void loadModel(const char *xml, Word protocol, Word windows)
    {
        // The document is a fixture member because KSM_Node points into it. It must outlive each
        // call that reads the element.
        ASSERT_TRUE(m_doc.load_string(xml));
        useModel(protocol, windows, true);
        session().CurrentModelRange.KSM_Node = m_doc.child("KSM");
        // The first source id is 2, which is why windows and fast cut default to source 2.
        session().CurrentModelRange.Source_Array = {2, 3, 4, 5, 6};
        session().CurrentModelRange.Source_ArrayCount = 5;
        session().CurrentModelRange.Range_Cut_Source = 0x1F;
        session().CurrentModelRange.Range_EDID_Source = 0x07;
        // This is the same number as the element's KSM_Type attribute.
        session().SelectedModelType = 25682;
    }

    // The live set of the first device, which ApplyFactoryDefaults rewrites.
    TKSM_para &device() { return session().DeviceList->GetKSM_Datas(0).KSM_Para; }

    pugi::xml_document m_doc;
};

TEST_F(FactoryDefaults, NothingWithoutAModel)
{
    // No model is loaded, so the routine must leave the list as it is: one device, still at
    // address 5.
    session().DeviceList->GetKSM_Datas(0).Address_No = 5;
    ApplyFactoryDefaults(session(), true);
    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 1);
    EXPECT_EQ(session().DeviceList->GetKSM_Datas(0).Address_No, 5);
}

TEST_F(FactoryDefaults, ModelWithoutFactoryElementGetsTheDefaults)
{
    loadModel("<KSM KSM_Type='25682'/>", 1, 4);
    // A second device is added and selected, to show that the reset shrinks the list back to one
    // device and resets the index to 0.
    session().DeviceList->AddKSM_Data(std::make_unique<TKSM_Data>());
    session().CurrentDeviceIndex = 1;
    ApplyFactoryDefaults(session(), false);

    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 1);
    EXPECT_EQ(session().CurrentDeviceIndex, 0);
    const TKSM_Data &d = session().DeviceList->GetKSM_Datas(0);
    EXPECT_EQ(d.KSM_Type, 25682);
    EXPECT_EQ(d.Address_No, 1);
    const TKSM_para &p = d.KSM_Para;
    EXPECT_EQ(std::tuple(p.LED_W, p.LED_H, p.LED_Freq), std::tuple(1920, 1080, 60));
    EXPECT_EQ(std::tuple(p.Brightness, p.Sharpness, p.Contrast, p.Saturation, p.Dycontrast),
              std::tuple(50, 5, 50, 50, 0));
    EXPECT_EQ(std::tuple(p.ColorTemp_Type, p.ColorTemp_R, p.ColorTemp_G, p.ColorTemp_B), std::tuple(1, 50, 50, 50));
    EXPECT_TRUE(p.Audio_Status);
    EXPECT_EQ(p.Audio_Volume, 50);
    EXPECT_EQ(p.Usermode, 8);
    EXPECT_EQ(p.DeviceMode, 0) << "no splicing: the mode is not chosen";
    EXPECT_EQ(p.FastCut_Source, 2);
    ASSERT_EQ(p.Window_ParaCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.GetWindow_Paras(i).Win_Source, 2) << "every window on the first source id";
    const TKSM_para_Window &w1 = p.GetWindow_Paras(0);
    EXPECT_EQ(std::tuple(w1.Win_Type, w1.Win_W, w1.Win_H, w1.Win_X, w1.Win_Y), std::tuple(2048, 1920, 1080, 0, 0));
    const TKSM_para_Window &w2 = p.GetWindow_Paras(1);
    EXPECT_EQ(std::tuple(w2.Win_Type, w2.Win_W, w2.Win_H), std::tuple(0, 240, 136));
    // Window 4 holds at least five crop entries, and entry 4 reads 1024x768.
    const TKSM_para_Crop &crop = p.GetWindow_Paras(3).GetCrop_Paras(4);
    EXPECT_EQ(std::tuple(crop.Crop_X, crop.Crop_Y, crop.Crop_W, crop.Crop_H), std::tuple(0, 0, 1024, 768));
    ASSERT_EQ(p.EDID_ParaCount(), 3);
    EXPECT_EQ(std::tuple(p.GetEDID_Paras(2).EDID_W, p.GetEDID_Paras(2).EDID_H, p.GetEDID_Paras(2).EDID_Freq),
              std::tuple(1920, 1080, 60));
    // The catalogue element stays as it was: no Factory_Paras is invented.
    EXPECT_FALSE(m_doc.child("KSM").child("Factory_Paras"));
}

TEST_F(FactoryDefaults, FactoryElementValuesAndSplicing)
{
    // The element offers DeviceMode 1, but the model's mask is 0b0110 and the window count is 3.
    // The third output therefore sits at y 666 with height 1000 - 666 = 334.
    loadModel("<KSM KSM_Type='25682'><Factory_Paras Factory_DeviceMode='1' Factory_LEDW='1920' "
              "Factory_LEDH='1000' Factory_CutW='800' Factory_CutH='600' Factory_EDIDW='1280' "
              "Factory_EDIDH='720' Factory_Bright='70' Factory_Audio_Status='0' Factory_Mode='3' "
              "Factory_Win1Source='4' Factory_Win3Source='6'/></KSM>",
              3, 3);
    session().CurrentModelRange.Range_Splic_Mode = 0b0110; // vertical and horizontal
    session().CurrentModelRange.Range_LED_OutCount = 3;
    ApplyFactoryDefaults(session(), true);

    const TKSM_para &p = device();
    EXPECT_EQ(p.DeviceMode, 2) << "cross is not offered: the first type the model has";
    EXPECT_EQ(outputs(p)[2], (Rect{0, 666, 1920, 334}));
    EXPECT_EQ(p.Brightness, 70);
    EXPECT_FALSE(p.Audio_Status);
    EXPECT_EQ(p.Usermode, 3);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_Source, 4);
    EXPECT_EQ(p.GetWindow_Paras(1).Win_Source, 2) << "absent: the first source id";
    EXPECT_EQ(p.GetWindow_Paras(2).Win_Source, 6);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_H, 1000);
    EXPECT_EQ(p.GetWindow_Paras(1).GetCrop_Paras(0).Crop_W, 800);
    EXPECT_EQ(p.GetEDID_Paras(0).EDID_H, 720);
    // Absent attributes are read as their defaults and added to the element.
    EXPECT_EQ(m_doc.child("KSM").child("Factory_Paras").attribute("Factory_Sharpness").as_int(), 5);
}

TEST_F(FactoryDefaults, SmallOtherWindowsAreSpreadOut)
{
    struct Case { const char *size; Word x2; Word x3; Word x4; };
    // The other windows are moved to 100, 200 and 300 on both axes unless they are both wider than
    // 240 and taller than 136. So 241x137 stays at 0, while 241x136 and 100x900 are spread.
    const Case cases[] = {
        {"Factory_WinOtherW='240' Factory_WinOtherH='136'", 100, 200, 300},
        {"Factory_WinOtherW='241' Factory_WinOtherH='137'", 0, 0, 0},
        {"Factory_WinOtherW='241' Factory_WinOtherH='136'", 100, 200, 300},
        {"Factory_WinOtherW='100' Factory_WinOtherH='900'", 100, 200, 300},
    };
    for (const Case &c : cases) {
        const std::string xml = std::string("<KSM><Factory_Paras ") + c.size + "/></KSM>";
        loadModel(xml.c_str(), 1, 4);
        ApplyFactoryDefaults(session(), false);
        const TKSM_para &p = device();
        for (auto [i, x] : {std::pair{1, c.x2}, std::pair{2, c.x3}, std::pair{3, c.x4}}) {
            EXPECT_EQ(p.GetWindow_Paras(i).Win_X, x) << c.size << " window " << i + 1;
            EXPECT_EQ(p.GetWindow_Paras(i).Win_Y, x) << c.size << " window " << i + 1;
        }
    }
}

TEST_F(FactoryDefaults, FullResetAlsoResetsDeviceWideSettings)
{
    struct Case { Word protocol; bool full; };
    // Every protocol and flag combination is checked, each on a freshly loaded model. USB_PicTime
    // and Out_Switch take their values in every case. Language takes 1 only with the full flag,
    // and Switch_Effect and MCURAM_ReadWrite are checked only for a non-zero family with the full
    // flag.
    for (const Case &c : {Case{1, false}, Case{1, true}, Case{0, false}, Case{0, true}}) {
        loadModel("<KSM/>", c.protocol, 2);
        ApplyFactoryDefaults(session(), c.full);
        const TKSM_para &p = device();
        const TKSM_para shaped; // the values a fresh set starts with
        EXPECT_EQ(p.Language, c.full ? 1 : shaped.Language) << c.protocol << c.full;
        EXPECT_EQ(p.USB_PicTime, 5) << c.protocol << c.full;
        if (c.protocol != 0 && c.full) {
            EXPECT_EQ(p.Switch_Effect, 0);
            EXPECT_EQ(p.MCURAM_ReadWrite, 0);
        }
        EXPECT_TRUE(p.Out_Switch);
        // The edited set is left to the callers.
        EXPECT_EQ(session().DeviceList->GetKSM_Datas(0).KSM_FilePara.Language, shaped.Language);
    }

    // Without the full flag the device-wide words keep what the shaping left.
    loadModel("<KSM/>", 1, 1);
    // Without the full flag Language keeps the shaped value, 0. A full reset on the same session
    // then sets it to 1.
    ApplyFactoryDefaults(session(), false);
    EXPECT_EQ(device().Language, 0);
    ApplyFactoryDefaults(session(), true);
    EXPECT_EQ(device().Language, 1);
}

TEST_F(FactoryDefaults, Family0FixedValues)
{
    // Family 0 ignores Factory_LEDW='640'. Its LED, window, cut, colour, audio and EDID values are
    // fixed.
    loadModel("<KSM><Factory_Paras Factory_LEDW='640'/></KSM>", 0, 2);
    ApplyFactoryDefaults(session(), true);
    const TKSM_para &p = device();
    EXPECT_EQ(std::tuple(p.LED_W, p.LED_H, p.ResoOut_Ord, p.ResoOut_L, p.ResoOut_V),
              std::tuple(1920, 1080, 8, 1920, 1080));
    const TKSM_para_Window &w1 = p.GetWindow_Paras(0);
    EXPECT_EQ(std::tuple(w1.Win_Type, w1.Win_Source, w1.Win_W, w1.Win_H), std::tuple(1, 1, 1024, 768));
    const TKSM_para_Window &w2 = p.GetWindow_Paras(1);
    EXPECT_EQ(std::tuple(w2.Win_Type, w2.Win_Source, w2.Win_W, w2.Win_H), std::tuple(0, 0, 320, 240));
    EXPECT_EQ(std::tuple(p.Cut_X, p.Cut_Y, p.Cut_W, p.Cut_H), std::tuple(0, 0, 1024, 768));
    EXPECT_EQ(std::tuple(p.Saturation, p.Dycontrast, p.ColorTemp_Type, p.ColorTemp_G), std::tuple(48, 1, 2, 36));
    EXPECT_EQ(std::tuple(p.Audio_Volume, p.Audio_Volume_H, p.Audio_Volume_L), std::tuple(15, 10, 10));
    EXPECT_EQ(p.GetEDID_Paras(0).EDID_W, 1024);
    EXPECT_EQ(std::tuple(p.ResoIn_DVI_Ord, p.ResoIn_HDMI_Ord), std::tuple(8, 8));
    EXPECT_EQ(p.Language, 1);
}

// A set as the page holds it: four windows with a crop entry each, two EDID
// entries, and LED, splice and output values of its own.
TKSM_para editedSet()
{
    TKSM_para p;
    // Starts at 1 because a fresh set already holds one window, giving four windows in all.
    for (int i = 1; i < 4; ++i)
        p.AddWindow_Para(TKSM_para_Window{});
    for (int i = 0; i < 4; ++i) {
        TKSM_para_Window &w = p.GetWindow_Paras(i);
        w.Win_X = 33;
        w.Win_HotSpare = 2;
        w.AddCrop_Para(TKSM_para_Crop{});
        w.GetCrop_Paras(0).Crop_X = 9;
    }
    p.AddEDID_Para(TKSM_para_EDID{});
    p.AddEDID_Para(TKSM_para_EDID{});
    p.GetEDID_Paras(1).EDID_Freq = 50;
    p.LED_W = 2000;
    p.LED_H = 1000;
    p.LED_Freq = 50;
    p.DeviceMode = 2;
    p.Splic_Status = 1;
    p.Out2_H = 123;
    p.ResoOut_Ord = 5;
    p.Cut_W = 777;
    p.Graphic_Switch = 1;
    p.Audio_Volume_H = 3;
    p.Sharpness = 9;
    p.Static_Frame = 3;
    p.Usermode1 = 4;
    return p;
}

TEST_F(FactoryDefaults, PartialResetKeepsTheScreenOnFamilies123)
{
    struct Case { const char *attributes; Word x2; };
    for (const Case &c : {Case{"Factory_Bright='70' Factory_WinOtherW='640' Factory_WinOtherH='360'", 0},
                          Case{"Factory_Bright='70'", 100}}) {
        const std::string xml = std::string("<KSM><Factory_Paras ") + c.attributes + "/></KSM>";
        loadModel(xml.c_str(), 1, 4);
        TKSM_para p = editedSet();
        // A partial reset on family 1 keeps the screen, splice and output values, and also Cut_W,
        // Graphic_Switch and Audio_Volume_H. Picture values are reset, Brightness taking 70 from
        // the element. Window 1 spans the kept 2000x1000 LED. The other windows are spread by 100
        // unless WinOther is 640x360, which exceeds both limits. Crop X and the EDID frequency are
        // reset as well.
        ApplyFactoryPartial(session(), p);

        EXPECT_EQ(std::tuple(p.LED_W, p.LED_H, p.LED_Freq, p.DeviceMode, p.Splic_Status, p.Out2_H, p.ResoOut_Ord),
                  std::tuple(2000, 1000, 50, 2, 1, 123, 5))
            << "the screen, its splicing and the output stay";
        EXPECT_EQ(std::tuple(p.Cut_W, p.Graphic_Switch, p.Audio_Volume_H), std::tuple(777, 1, 3));
        EXPECT_EQ(std::tuple(p.Brightness, p.Sharpness, p.Static_Frame, p.Usermode1), std::tuple(70, 5, 0, 0));
        const TKSM_para_Window &w1 = p.GetWindow_Paras(0);
        EXPECT_EQ(std::tuple(w1.Win_Type, w1.Win_W, w1.Win_H, w1.Win_X, w1.Win_HotSpare, w1.Win_Source),
                  std::tuple(0x0800, 2000, 1000, 0, 0, 2));
        for (int i = 1; i < 4; ++i) {
            const TKSM_para_Window &w = p.GetWindow_Paras(i);
            EXPECT_EQ(std::tuple(w.Win_Type, w.Win_X, w.Win_Y, w.Win_HotSpare), std::tuple(0, c.x2 * i, c.x2 * i, 0))
                << c.attributes << " window " << i + 1;
            EXPECT_EQ(w.GetCrop_Paras(0).Crop_X, 0);
        }
        EXPECT_EQ(p.GetEDID_Paras(1).EDID_Freq, 60);
    }
}

TEST_F(FactoryDefaults, PartialResetTouchesOnlyWhatTheSetHas)
{
    loadModel("<KSM/>", 2, 4);
    // Without sources, every window and the fast cut source get source 0.
    session().CurrentModelRange.Source_Array.clear();
    TKSM_para p; // a new set: one window
    p.FastCut_Source = 6;
    ApplyFactoryPartial(session(), p);
    // A partial reset does not add windows, even though the model has four.
    ASSERT_EQ(p.Window_ParaCount(), 1);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_Source, 0) << "no sources: source 0";
    EXPECT_EQ(p.FastCut_Source, 0);
    EXPECT_EQ(std::tuple(p.Brightness, p.ColorTemp_R, p.Usermode), std::tuple(50, 50, 8)) << "no Factory_Paras";
}

TEST_F(FactoryDefaults, PartialResetOnFamily0FollowsTheOutput)
{
    struct Case { const char *what; bool manual; Word ord; int L, V, F; int ledW, ledH, ledF, win1W, win1H; };
    // In family 0 with manual output, preset order 3 gives a 1024x768@60 screen. Order 1 takes the
    // custom ResoOut_L, ResoOut_V and ResoOut_Freq (3000x500@50), so window 1 becomes 1024x500.
    // Order 20 has no preset and yields 1920x1080@60. Sharpness 9 survives here, unlike in family
    // 1.
    const Case cases[] = {
        {"preset", true, 3, 0, 0, 0, 1024, 768, 60, 1024, 768},
        {"custom", true, 1, 3000, 500, 50, 3000, 500, 50, 1024, 500},
        {"a number without a preset", true, 20, 0, 0, 0, 1920, 1080, 60, 1024, 768},
    };
    for (const Case &c : cases) {
        loadModel("<KSM/>", 0, 2);
        TKSM_para p = editedSet();
        p.LED_W = 1920;
        p.LED_H = 1080;
        p.ResoOut_Mode = c.manual;
        p.ResoOut_Ord = c.ord;
        p.ResoOut_L = Word(c.L);
        p.ResoOut_V = Word(c.V);
        p.ResoOut_Freq = Word(c.F);
        ApplyFactoryPartial(session(), p);
        EXPECT_EQ(std::tuple(p.LED_W, p.LED_H, p.LED_Freq, p.DeviceMode), std::tuple(c.ledW, c.ledH, c.ledF, 0))
            << c.what;
        const TKSM_para_Window &w1 = p.GetWindow_Paras(0);
        EXPECT_EQ(std::tuple(w1.Win_Type, w1.Win_Source, w1.Win_X, w1.Win_W, w1.Win_H),
                  std::tuple(1, 1, 0, c.win1W, c.win1H))
            << c.what;
        const TKSM_para_Window &w2 = p.GetWindow_Paras(1);
        EXPECT_EQ(std::tuple(w2.Win_Type, w2.Win_W, w2.Win_H, w2.Win_X), std::tuple(0, 320, 240, 0)) << c.what;
        EXPECT_EQ(p.GetWindow_Paras(2).Win_X, 33) << "the model has two images";
        EXPECT_EQ(std::tuple(p.Cut_W, p.Cut_H, p.ResoIn_DVI_Ord, p.ResoIn_HDMI_Ord, p.Sharpness),
                  std::tuple(1024, 768, 8, 8, 9))
            << c.what;
    }

    // This uses the session left by the last loop case: family 0 with two windows. editedSet does
    // not set manual output, so only DeviceMode changes.
    TKSM_para automatic = editedSet();
    const TKSM_para before = automatic;
    ApplyFactoryPartial(session(), automatic);
    EXPECT_EQ(automatic.DeviceMode, 0);
    automatic.DeviceMode = before.DeviceMode;
    EXPECT_TRUE(automatic == before) << "automatic output: only the single screen";
}

TEST_F(FactoryDefaults, UnknownProtocolFamilyLeavesTheShapedDevice)
{
    // Family 7 matches no known family: the device is only shaped. LED_W 3840 and window width
    // 1920 are the shaped values, not factory ones.
    loadModel("<KSM/>", 7, 1);
    ApplyFactoryDefaults(session(), true);
    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 1);
    EXPECT_EQ(device().LED_W, 3840) << "only shaped, no factory values";
    EXPECT_EQ(device().GetWindow_Paras(0).Win_W, 1920);
}

} // namespace
