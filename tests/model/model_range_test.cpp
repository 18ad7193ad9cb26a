/*
 * Tests how LoadModelRange turns a catalogue entry into the session's tag_KSMRange record. It
 * covers the record for a type the catalogue lacks, the defaults a bare model takes and writes
 * back into the document, the function-byte rules, width caps, splice areas, device-reported LED
 * limits and device-info setup. The RangeFixture tests use that fixture's small catalogue. The
 * EmbeddedCatalogRange tests install the built-in catalogue with InstallModelCatalogue and pair it
 * with ReleaseModelCatalogue. LoadModelRange also sets session state such as DemoMode,
 * SelectedModelType and the transfer sizes, which ResetModelRange leaves alone.
 */
#include "range_fixture.h"

#include "model/model_ops.h"

#include <QSet>

namespace {

using R = RangeFixture;

TEST_F(R, UnconnectedRecordGolden)
{
    // Without a catalogue node the record gets the fixed values checked below, and KSM_Node stays
    // null, so nothing is written back into a document.
    LoadModelRange(session, 4242, 0xFF, true); // a type the catalogue lacks
    const tag_KSMRange &r = session.CurrentModelRange;
    EXPECT_EQ(r.KSM_Name, "Unconnected");
    EXPECT_EQ(r.Demo_Name, "Unconnected");
    EXPECT_FALSE(r.KSM_Node);
    EXPECT_FALSE(r.KSM_Connected);
    EXPECT_FALSE(r.Setup_Enable);
    EXPECT_EQ(r.KSM_Protocol, 1);
    EXPECT_EQ(r.Cascade_MaxNum, 0);
    EXPECT_TRUE(r.Enable_Language);
    EXPECT_TRUE(r.Enable_VGASource);
    EXPECT_TRUE(r.Enable_CVSource);
    EXPECT_TRUE(r.Enable_SwitchEffect);
    EXPECT_TRUE(r.Enable_IPConfig);
    EXPECT_FALSE(r.Enable_LCD);
    EXPECT_FALSE(r.Range_LEDWEnable);
    EXPECT_EQ(r.Reso_StandNum, 7);
    EXPECT_EQ(r.Range_WinCount, 2);
    ASSERT_EQ(r.Range_Window.size(), 2u);
    // Both windows are the same, and they differ from a bare model's window only in the last
    // field: 0 here and 127 at the bare model.
    const tag_KSMRangeWindow window{3840, 120, 1920, 68, 3720, 0, 1852, 0, 127, 127, 0};
    EXPECT_EQ(r.Range_Window[0], window);
    EXPECT_EQ(r.Range_Window[1], window);
    EXPECT_EQ(r.Range_Cut_W_Max, 3840);
    EXPECT_EQ(r.Range_Cut_Y_Max, 1852);
    EXPECT_EQ(r.Range_LED_W_Max, 3840);
    EXPECT_EQ(r.Range_LED_W_Min, 1024);
    EXPECT_EQ(r.Range_LED_H_Max, 1920);
    EXPECT_EQ(r.Range_LED_H_Min, 320);
    EXPECT_EQ(r.Range_ResolutionFull, 162);
    EXPECT_EQ(r.Range_LED_Area_Max, 2420000u);
    EXPECT_EQ(r.Range_LED_W_Increment, 2);
    EXPECT_EQ(r.Range_LED_H_Increment, 1);
    EXPECT_EQ(r.Range_LED_HTotal, 56);
    EXPECT_EQ(r.Range_LED_VTotal, 16);
    EXPECT_EQ(r.Range_LED_Freq, 60);
    EXPECT_EQ(r.Range_LED_Freq_Min, 24);
    EXPECT_EQ(r.Range_LED_OutCount, 1);
    EXPECT_EQ(r.Range_Splic_Mode, 0);
    // The current splice limits follow the base limits.
    EXPECT_EQ(r.Splic_WinCount, 2);
    EXPECT_EQ(r.Splic_LED_Area_Max, 2420000u);
    EXPECT_EQ(r.Splic_LED_W_Min, 1024);
    EXPECT_EQ(r.Splic_Out_H_Max, 1920);
    EXPECT_EQ(r.Splic_Out_W_Increment, 1);
    EXPECT_EQ(r.Splic_Out_ResoFull, 162);
    EXPECT_EQ(r.Range_USB_PicTimeMax, 99);
    EXPECT_EQ(r.Range_USB_PicTimeMin, 1);
    EXPECT_EQ(r.Range_TestPattern, 6);
    // A single entry of EDID type 255 with no levels is the fallback; the embedded-catalogue test
    // requires every real model to replace it.
    ASSERT_EQ(r.Range_EDID.size(), 1u);
    EXPECT_EQ(r.Range_EDID[0].EDID_Type, 255);
    EXPECT_EQ(r.Range_EDID[0].EDID_ResoFull, 165);
    EXPECT_TRUE(r.Range_EDID[0].EDID_RangeLevel.empty());
    EXPECT_EQ(r.LOGO_Image_W, 0u);
    EXPECT_EQ(r.Mode_Firmware_Signal, 622592u);
    EXPECT_EQ(r.Mode_Firmware_Addr, 622593u);
    EXPECT_EQ(r.Mode_Firmware_Length, 244u);
    EXPECT_EQ(r.Source_List, 1);
    // The full list 0 to 6 is built from table 1; DVI1 and DVI2 keep their digits because they
    // share a stem.
    EXPECT_EQ(r.Source_Array, (TWordArray{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.Source_ArrayCount, 7);
    EXPECT_EQ(r.Source_ImageArray, (TWordArray{0, 0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(r.Source_NameArray,
              (TStringArray{"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "VGA"}));
    EXPECT_EQ(r.Range_EDID_Source, 0x3F);
    EXPECT_EQ(r.Range_Cut_Source, 3);
    EXPECT_EQ(r.Range_QuickCut_Source, 127);
    EXPECT_EQ(r.Reso_Array, (TWordArray{1, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(r.Reso_In_HDMI_Array, r.Reso_Array);
    EXPECT_TRUE(r.Splic_DeviceMode_Array.empty());
    EXPECT_TRUE(r.TXC_Type_Array.empty());
    EXPECT_EQ(r.Splic_Field_W_Max, 8000u);
    EXPECT_EQ(r.Splic_Horizontal_W_Max, 16000u);
    EXPECT_EQ(r.Splic_Field_Area_Max, 885u);
    EXPECT_EQ(r.Splic_Copy_Area_Max, 260u);
    // A missing type ends demo mode even when demo was asked for.
    EXPECT_FALSE(session.DemoMode);
    // The missing type is not remembered: the selected type is 0, not 4242.
    EXPECT_EQ(session.SelectedModelType, 0);
    EXPECT_EQ(session.CurrentModelRange.Package_Data_Len, 512);
    EXPECT_EQ(session.CurrentModelRange.SendUnit_Len, 256);
}

TEST_F(R, ResetLeavesTransferSizesAndDemoStateAlone)
{
    session.DemoMode = true;
    session.SelectedModelType = 77;
    session.CurrentModelRange.Package_Data_Len = 100;
    // The range record is cleared, but the session's demo flag, selected type and transfer sizes
    // survive. The area maxima stay 0 until ResetSpliceAreaLimits runs.
    ResetModelRange(session);
    EXPECT_TRUE(session.DemoMode);
    EXPECT_EQ(session.SelectedModelType, 77);
    EXPECT_EQ(session.CurrentModelRange.Package_Data_Len, 100);
    EXPECT_EQ(session.CurrentModelRange.Splic_Field_Area_Max, 0u) << "area maxima come from ResetSpliceAreaLimits";
}

TEST_F(R, BareModelTakesEveryDefault)
{
    LoadModelRange(session, 1000, 0, false);
    const tag_KSMRange &r = session.CurrentModelRange;
    EXPECT_TRUE(r.KSM_Node);
    EXPECT_TRUE(r.KSM_Connected);
    // Setup stays disabled for a connected load, unlike the demo load of model 1002 below.
    EXPECT_FALSE(r.Setup_Enable);
    EXPECT_EQ(session.SelectedModelType, 1000);
    EXPECT_EQ(r.KSM_Name, "Unknown");
    EXPECT_EQ(r.KSM_Protocol, 1);
    // A connected model defaults to 1 here, while the unconnected record has 0.
    EXPECT_EQ(r.Cascade_MaxNum, 1);
    EXPECT_TRUE(r.Enable_IPConfig);
    EXPECT_FALSE(r.Enable_Language);
    ASSERT_EQ(r.Range_Window.size(), 1u);
    EXPECT_EQ(r.Range_Window[0], (tag_KSMRangeWindow{3840, 120, 1920, 68, 3720, 0, 1852, 0, 127, 127, 127}));
    EXPECT_EQ(r.Range_LED_W_Min, 120);
    EXPECT_EQ(r.Range_ResolutionFull, 165);
    EXPECT_EQ(r.Range_LED_H_Increment, 2);
    EXPECT_EQ(r.Range_USB_PicTimeMax, 100);
    EXPECT_EQ(r.Source_Array, (TWordArray{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(r.Range_EDID.size(), 1u);
    EXPECT_EQ(r.Range_EDID[0].EDID_Type, 255);
    EXPECT_TRUE(r.Splic_DeviceMode_Array.empty());
    EXPECT_EQ(r.Splic_Field_Area_Max, 885u);
    EXPECT_EQ(r.Splic_Copy_W_Max, 4000u);
    EXPECT_EQ(r.LOGO_Image_W, 0u) << "logo only with Enable_LOGO";
    EXPECT_EQ(r.Mode_Firmware_Length, 0u) << "user-mode flash only for family 0";
    EXPECT_EQ(r.Reso_Array, (TWordArray{1, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(session.CurrentModelRange.Package_Data_Len, 512);
    EXPECT_EQ(session.CurrentModelRange.SendUnit_Len, 256);
    // The defaults are now in the document, as the readers promise.
    EXPECT_STREQ(r.KSM_Node.attribute("Range_LED_W_Min").value(), "120");
}

TEST_F(R, UnknownSourceTableGivesAnEmptySourceList)
{
    LoadModelRange(session, 1001, 0, false);
    // Model 1001 names a source table the code does not have, so the list is empty with count 0
    // rather than falling back to the default sources.
    EXPECT_TRUE(session.CurrentModelRange.Source_Array.empty());
    EXPECT_EQ(session.CurrentModelRange.Source_ArrayCount, 0);
}

TEST(FunctionByte, RulesAAndB)
{
    struct Case { bool enabled; Word code; Byte byte; bool ruleA; bool ruleB; };
    const Case cases[] = {
        {false, 0x83, 0xFF, false, true}, // a model without the function
        {true, 0x03, 0x00, true, false},  // bit 7 clear: the code decides alone
        {true, 0x83, 0x08, true, true},   // bit 7 set: bit 3 of the byte
        {true, 0x83, 0x00, false, false},
        {true, 0x83, 0xF7, false, false},
        {true, 0x80, 0x01, true, true},
        {true, 0x87, 0x80, true, true},
        {true, 0x8F, 0x80, true, true},   // only the low three bits pick the bit
    };
    for (const Case &c : cases) {
        // Rule A is false when the function is disabled and true when bit 7 of the code is clear.
        // Otherwise it is bit (code & 7) of the byte; for example 0x83 with 0x08 tests bit 3,
        // which is set. Rule B is the same, except that a disabled function gives true and a clear
        // bit 7 gives false.
        EXPECT_EQ(FeatureFromFunctionByte(c.enabled, c.code, c.byte), c.ruleA)
            << c.enabled << " " << c.code << " " << int(c.byte);
        EXPECT_EQ(LedWidthFromFunctionByte(c.enabled, c.code, c.byte), c.ruleB)
            << c.enabled << " " << c.code << " " << int(c.byte);
    }
}

TEST_F(R, FillAppliesTheFunctionByteAndDemoUsesTheModelsOwn)
{
    // The USB list flag of model 1002 follows the function byte that the caller passes.
    LoadModelRange(session, 1002, 0x08, false);
    EXPECT_TRUE(session.CurrentModelRange.Range_USBListEnable);
    // One window: no crop per window, whatever the flags say.
    EXPECT_FALSE(session.CurrentModelRange.Range_WinCropEnable);
    // Model 1002 has transfer sizes of 256 and 64 of its own, unlike the 512 and 256 of the bare
    // model.
    EXPECT_EQ(session.CurrentModelRange.Package_Data_Len, 256);
    EXPECT_EQ(session.CurrentModelRange.SendUnit_Len, 64);

    LoadModelRange(session, 1002, 0x00, false);
    EXPECT_FALSE(session.CurrentModelRange.Range_USBListEnable);

    // Demo: FunCode_MCU (8) replaces the byte the caller gave.
    LoadModelRange(session, 1002, 0x00, true);
    EXPECT_TRUE(session.CurrentModelRange.Range_USBListEnable);
    EXPECT_TRUE(session.DemoMode);
    // A demo load is not connected, but setup is enabled and the type is remembered.
    EXPECT_FALSE(session.CurrentModelRange.KSM_Connected);
    EXPECT_TRUE(session.CurrentModelRange.Setup_Enable);
    EXPECT_EQ(session.SelectedModelType, 1002);
}

TEST_F(R, WidthCapOfTheThreeModelTypes)
{
    struct Case { Word type; Byte byte; bool flag; bool capped; };
    const Case cases[] = {
        {23634, 0x00, true, false},  // no LED width function: the flag is true, no cap
        {23890, 0xFF, false, true},  // function present, code without bit 7: flag false
        {24146, 0x04, true, false},  // bit 2 of the byte set
        {24146, 0x00, false, true},
        {25682, 0xFF, false, false}, // same flags, but not one of the three types
    };
    for (const Case &c : cases) {
        LoadModelRange(session, c.type, c.byte, false);
        const tag_KSMRange &r = session.CurrentModelRange;
        EXPECT_EQ(r.Range_LEDWEnable, c.flag) << c.type;
        // For the three listed types a false flag caps the LED and window widths at 1920 and pulls
        // the window X maxima below 1920. Type 25682 with the same flags keeps 3840.
        EXPECT_EQ(r.Range_LED_W_Max, c.capped ? 1920 : 3840) << c.type;
        ASSERT_EQ(r.Range_Window.size(), 2u);
        EXPECT_EQ(r.Range_Window[0].Win_W_Max, c.capped ? 1920 : 3840) << c.type;
        EXPECT_EQ(r.Range_Window[0].Win_X_Max, c.capped ? 1920 - 64 : 3720) << c.type;
        EXPECT_EQ(r.Range_Window[1].Win_X_Max, c.capped ? 1920 - 100 : 3720) << c.type;
        EXPECT_EQ(r.Splic_LED_W_Max, r.Range_LED_W_Max) << "splice copy comes after the cap";
    }
}

TEST_F(R, SpliceModesListedWithAreasInTenThousands)
{
    LoadModelRange(session, 1003, 0, false);
    const tag_KSMRange &r = session.CurrentModelRange;
    EXPECT_EQ(r.Splic_DeviceMode_Array, (TWordArray{1, 2, 0, 4}));
    // Areas are kept in units of 10000 and truncated, so 8859999 becomes 885.
    EXPECT_EQ(r.Splic_Field_Area_Max, 885u) << "8859999 / 10000";
    EXPECT_EQ(r.Splic_Field_W_Max, 8000u) << "default of an absent width";
    EXPECT_EQ(r.Splic_Vertical_W_Max, 4000u);
    EXPECT_EQ(r.Splic_Vertical_Area_Max, 885u);
    EXPECT_EQ(r.Splic_Horizontal_W_Max, 16000u) << "no horizontal element: the reset value stays";
    EXPECT_EQ(r.Splic_Copy_Area_Max, 260u);
}

TEST_F(R, DeviceLedLimits)
{
    LoadModelRange(session, 1000, 0, false); // 3840 x 1920, minima 120 x 68
    // A single entry holding default values.
    session.DeviceInfoList.resize(1);
    bool changed = true;

    // changed is written on every call, so the preset true shows this call cleared it.
    ApplyDeviceLedLimits(session, 5, changed);
    EXPECT_FALSE(changed) << "an index past the list does nothing";

    session.SelectedModelType = 1000;
    ApplyDeviceLedLimits(session, 0, changed);
    EXPECT_FALSE(changed) << "nothing reported";
    EXPECT_EQ(session.CurrentModelRange.Range_LED_W_Max, 3840);

    // With the entry still at its defaults, these two types get their own widths of 4000 and 8000.
    // A second call sees the same value and reports no change.
    for (auto [type, width] : {std::pair<Word, Word>{25938, 4000}, {26194, 8000}}) {
        session.SelectedModelType = type;
        ApplyDeviceLedLimits(session, 0, changed);
        EXPECT_TRUE(changed) << type;
        EXPECT_EQ(session.CurrentModelRange.Range_LED_W_Max, width);
        ApplyDeviceLedLimits(session, 0, changed);
        EXPECT_FALSE(changed) << "same value again";
    }

    session.DeviceInfoList[0] = tag_KSM_Info{1, 0, 0, 0, 0, 200, 100, 5000000};
    ApplyDeviceLedLimits(session, 0, changed);
    EXPECT_FALSE(changed) << "minima and area do not count as a change";
    EXPECT_EQ(session.CurrentModelRange.Range_LED_W_Min, 200);
    EXPECT_EQ(session.CurrentModelRange.Range_LED_H_Min, 100);
    EXPECT_EQ(session.CurrentModelRange.Range_LED_Area_Max, 5000000u);

    session.DeviceInfoList[0].LED_H_Max = 2160;
    // A new maximum height is a change, unlike the minima and the area.
    ApplyDeviceLedLimits(session, 0, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(session.CurrentModelRange.Range_LED_H_Max, 2160);
}

TEST_F(R, InitDeviceInfoTakesTheModelsLanguagesAndModes)
{
    session.CurrentModelRange.Range_LCD_LanType = 5;
    session.CurrentModelRange.Range_User_Count = 16;
    tag_KSM_Info entry{3, 1, 2, 3, 4, 5, 6, 7};
    // The first field is kept, the second comes from Range_LCD_LanType, the third from
    // Range_User_Count, and the rest are zeroed: {3, 1, ...} becomes {3, 5, 16, 0, ...}.
    InitDeviceInfo(session, entry);
    EXPECT_EQ(entry, (tag_KSM_Info{3, 5, 16, 0, 0, 0, 0, 0}));
}

// The shipped catalogue: every model gives a record the pages can divide by.
TEST(EmbeddedCatalogRange, EveryModelYieldsACompleteRecord)
{
    // ModelCatalogNode, walked below, is the catalogue just installed; it is released at the end
    // of the test.
    InstallModelCatalogue(LoadModelCatalogue());
    TSession session;
    QSet<int> families, spliceTypes;
    int models = 0, withCards = 0;
    // Models sit three levels deep: KSM_Class_List, then KSM_List, then KSM.
    for (pugi::xml_node classNode : ModelCatalogNode.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                ++models;
                const Word type = static_cast<Word>(model.attribute("KSM_Type").as_int());
                SCOPED_TRACE(type);
                // Byte 0xFF sets every function bit.
                LoadModelRange(session, type, 0xFF, false);
                const tag_KSMRange &r = session.CurrentModelRange;
                ASSERT_TRUE(r.KSM_Node);
                families.insert(r.KSM_Protocol);
                EXPECT_LE(r.KSM_Protocol, 3);
                EXPECT_GE(r.Range_WinCount, 1);
                EXPECT_LE(r.Range_WinCount, 4);
                EXPECT_EQ(r.Range_Window.size(), r.Range_WinCount);
                EXPECT_GE(r.Source_ArrayCount, 1);
                EXPECT_EQ(r.Source_NameArray.size(), r.Source_Array.size());
                for (const QString &name : r.Source_NameArray)
                    EXPECT_FALSE(name.isEmpty());
                EXPECT_FALSE(r.Range_EDID.empty());
                EXPECT_NE(r.Range_EDID[0].EDID_Type, 255) << "every model lists its EDID types";
                EXPECT_FALSE(r.Reso_Array.empty());
                EXPECT_GE(r.Range_LED_W_Increment, 1);
                EXPECT_GE(r.Range_LED_H_Increment, 1);
                EXPECT_GE(r.Range_LED_OutCount, 1);
                EXPECT_GE(r.Range_LED_Freq_Min, 1);
                EXPECT_LE(r.Range_LED_W_Min, r.Range_LED_W_Max);
                EXPECT_LE(r.Range_LED_H_Min, r.Range_LED_H_Max);
                EXPECT_GT(r.Range_LED_Area_Max, 0u);
                EXPECT_FALSE(r.KSM_Name.isEmpty());
                // Sending-card types are listed exactly when one of the two card outputs is
                // enabled.
                EXPECT_EQ(r.Enable_Txc1 || r.Enable_Txc2, !r.TXC_Type_Array.empty());
                withCards += r.TXC_Type_Array.empty() ? 0 : 1;
                if (r.Enable_LOGO) {
                    EXPECT_GT(r.LOGO_Multiple, 0.0);
                }
                for (Word w = 0; w < r.Range_WinCount; ++w) {
                    const tag_KSMRangeWindow &win = r.Range_Window[w];
                    EXPECT_LE(win.Win_W_Min, win.Win_W_Max);
                    EXPECT_NE(win.Win_Source, 0);
                }
                // Bit s - 1 of Range_Splic_Mode marks splice type s as offered; each offered type
                // must find a range for a width of 1920.
                for (Word splice = 1; splice <= 4; ++splice) {
                    if (!(r.Range_Splic_Mode & (1u << (splice - 1))))
                        continue;
                    spliceTypes.insert(splice);
                    EXPECT_TRUE(ApplySpliceLimits(session.CurrentModelRange, type, splice, 1920, 1))
                        << "splice " << splice;
                    EXPECT_GE(session.CurrentModelRange.Splic_Out_W_Min, 1);
                    EXPECT_GE(session.CurrentModelRange.Splic_Out_H_Min, 1);
                    EXPECT_GE(session.CurrentModelRange.Splic_Out_W_Increment, 1);
                    EXPECT_GE(session.CurrentModelRange.Splic_LED_OutCount, 1);
                }
            }
    EXPECT_GE(models, 9);
    // Taken together, the catalogue must cover all four protocol families and all four splice
    // types.
    EXPECT_EQ(families, (QSet<int>{0, 1, 2, 3}));
    EXPECT_EQ(spliceTypes, (QSet<int>{1, 2, 3, 4}));
    EXPECT_GE(withCards, 1);
    ReleaseModelCatalogue();
}

// The worked examples of the LED page are computed with these values.
TEST(EmbeddedCatalogRange, FourWindowModelMatchesTheLedPageExamples)
{
    InstallModelCatalogue(LoadModelCatalogue());
    TSession session;
    LoadModelRange(session, 26194, 0xFF, false);
    const tag_KSMRange &r = session.CurrentModelRange;
    EXPECT_EQ(r.Range_ResolutionFull, 165);
    EXPECT_EQ(r.Range_LED_HTotal, 160);
    EXPECT_EQ(r.Range_LED_VTotal, 45);
    EXPECT_EQ(r.Range_LED_Area_Max, 8850000u);
    EXPECT_EQ(r.Range_LED_W_Max, 8000);
    EXPECT_EQ(r.Range_LED_H_Max, 3840);
    EXPECT_EQ(r.Range_LED_H_Min, 68);
    // Splice type 1 at width 3840 switches the LED steps to those of the splice element, 16 and 2.
    EXPECT_TRUE(ApplySpliceLimits(session.CurrentModelRange, 26194, 1, 3840, 1));
    EXPECT_EQ(r.Range_LED_W_Increment, 16);
    EXPECT_EQ(r.Range_LED_H_Increment, 2);
    EXPECT_EQ(r.Splic_Out_ResoFull, 165);
    EXPECT_EQ(r.Splic_LED_Area_Max, 8850000u);
    EXPECT_EQ(r.Splic_LED_W_Max, 8000);
    EXPECT_EQ(r.Splic_Out_W_Max, 4000);
    EXPECT_EQ(r.Splic_Out_W_Increment, 8);
    EXPECT_EQ(r.Splic_Out_H_Max, 2000);
    EXPECT_EQ(r.Splic_Out_H_Increment, 1);

    // The model with sending cards.
    LoadModelRange(session, 25682, 0xFF, false);
    EXPECT_EQ(r.Range_LED_Area_Max, 2621440u);
    EXPECT_EQ(r.Range_LED_W_Max, 4096);
    EXPECT_EQ(r.Range_LED_H_Max, 3840);
    EXPECT_EQ(r.Range_LED_H_Min, 68);
    EXPECT_EQ(r.Range_LED_W_Increment, 8);
    EXPECT_EQ(r.Range_LED_H_Increment, 2);
    EXPECT_EQ(r.TXC_Type_Array, (TWordArray{4097, 4098}));

    // The output-port examples: 162 MHz per port, blanking 56 x 17.
    LoadModelRange(session, 23890, 0xFF, false);
    EXPECT_EQ(r.Range_LED_HTotal, 56);
    EXPECT_EQ(r.Range_LED_VTotal, 17);
    EXPECT_EQ(r.Range_LED_Area_Max, 8850000u);
    EXPECT_TRUE(ApplySpliceLimits(session.CurrentModelRange, 23890, 1, 2560, 1));
    EXPECT_EQ(r.Splic_Out_ResoFull, 162);
    EXPECT_EQ(r.Splic_Out_W_Min, 120);
    EXPECT_EQ(r.Splic_Out_H_Min, 68);
    EXPECT_EQ(r.Splic_Out_W_Max, 4000);
    EXPECT_EQ(r.Splic_Out_H_Max, 2000);
    EXPECT_EQ(r.Splic_LED_W_Max, 8000);
    EXPECT_EQ(r.Splic_LED_H_Max, 3840);
    EXPECT_EQ(r.Splic_Out_W_Increment, 8);
    EXPECT_EQ(r.Splic_Out_H_Increment, 1);
    // Splice type 2 at width 1424 caps the LED width at 4000.
    EXPECT_TRUE(ApplySpliceLimits(session.CurrentModelRange, 23890, 2, 1424, 1));
    EXPECT_EQ(r.Splic_LED_W_Max, 4000);

    // The family-0 models: 165 MHz, blanking 160 x 45, 1024..3840 x 320..1920.
    for (Word type : {21586, 22866}) {
        LoadModelRange(session, type, 0, false);
        EXPECT_EQ(r.KSM_Protocol, 0);
        EXPECT_EQ(r.Range_ResolutionFull, 165);
        EXPECT_EQ(r.Range_LED_HTotal, 160);
        EXPECT_EQ(r.Range_LED_VTotal, 45);
        EXPECT_EQ(r.Range_LED_W_Min, 1024);
        EXPECT_EQ(r.Range_LED_H_Min, 320);
        EXPECT_EQ(r.Range_Window[0].Win_W_Min, 62);
        EXPECT_EQ(r.Range_Window[0].Win_H_Min, 48);
        // The standard resolution count is 9 when the resolution list has 16 entries and 7
        // otherwise.
        EXPECT_EQ(r.Reso_StandNum, r.Reso_Array.size() == 16 ? 9 : 7);
    }
    ReleaseModelCatalogue();
}

} // namespace
