/*
 * Tests finding and adding devices by address in the session's device list, and shaping a
 * parameter set to the current capability record: its windows, crop and EDID entries, source names
 * and user modes. Further tests read and write crop, EDID, window and source-signal entries
 * through the record. Flags such as Range_WinCropEnable and KSM_Protocol change which entries
 * answer. The tests choose a record with useModel and then set single fields of it directly.
 */
#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"

#include "model_state_guard.h"

#include <gtest/gtest.h>

namespace {

class DeviceLookup : public ModelStateTest
{
protected:
    // Appends a device carrying only an address and returns the stored record, so the caller can
    // set more fields.
    TKSM_Data &addDevice(Byte address)
    {
        auto device = std::make_unique<TKSM_Data>();
        device->Address_No = address;
        return session().DeviceList->AddKSM_Data(std::move(device));
    }
};

TEST_F(DeviceLookup, FindOrAddDevice)
{
    session().DeviceList->KSM_DatasClear();
    int index = 7;
    // On an empty list a miss appends one device and sets index to 0, overwriting the 7.
    EXPECT_FALSE(FindOrAddDevice(session(), 3, index));
    EXPECT_EQ(index, 0);
    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 1);

    session().DeviceList->GetKSM_Datas(0).Address_No = 2;
    addDevice(3).KSM_Type = 111;
    addDevice(3).KSM_Type = 222;
    EXPECT_TRUE(FindOrAddDevice(session(), 3, index));
    EXPECT_EQ(index, 1) << "the first device of that address";
    // On a non-empty list a miss adds no device and points index at 0, so the count stays 3.
    EXPECT_FALSE(FindOrAddDevice(session(), 6, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 3);

    // Without any list, a new one holding a single device is created.
    session().DeviceList.reset();
    EXPECT_FALSE(FindOrAddDevice(session(), 1, index));
    ASSERT_TRUE(session().DeviceList);
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 1);
}

TEST_F(DeviceLookup, ShapeCountsFollowTheModel)
{
    struct Case { Word protocol; Word windows; bool perWindowCrop; Word cutMask; Word edidMask;
                  int cropsInWindow1; int cropsInOthers; int edids; };
    // Crop counts follow the set bits of the cut mask and EDID counts those of the EDID mask: 0x1F
    // gives 5, 0x3F gives 6 and 0x05 gives 2. Without per-window crop only window 1 keeps crop
    // entries, and family 0 keeps none.
    const Case cases[] = {
        {1, 4, true, 0x1F, 0x3F, 5, 5, 6},
        {3, 4, false, 0x1F, 0x3F, 5, 0, 6},
        {2, 2, true, 0x05, 0x01, 2, 2, 1},
        {0, 2, true, 0x1F, 0x03, 0, 0, 2}, // family 0: no crop entries, but EDID entries
        {1, 1, false, 0x00, 0x00, 0, 0, 0},
    };
    for (const Case &c : cases) {
        useModel(c.protocol, c.windows, c.perWindowCrop);
        session().CurrentModelRange.Range_Cut_Source = c.cutMask;
        session().CurrentModelRange.Range_EDID_Source = c.edidMask;
        TKSM_para para; // starts with one 3840 x 2160 window
        ShapeParaToModel(session(), para);
        ASSERT_EQ(para.Window_ParaCount(), c.windows);
        EXPECT_EQ(para.GetWindow_Paras(0).Win_W, 1920) << "fresh default windows";
        EXPECT_EQ(para.GetWindow_Paras(0).Crop_ParaCount(), c.cropsInWindow1);
        for (int w = 1; w < c.windows; ++w)
            EXPECT_EQ(para.GetWindow_Paras(w).Crop_ParaCount(), c.cropsInOthers);
        EXPECT_EQ(para.EDID_ParaCount(), c.edids);
    }

    // Entries follow the order of the model's source table.
    useModel(1, 1);
    session().CurrentModelRange.Source_Array = {2, 3, 4};
    session().CurrentModelRange.Source_ArrayCount = 3;
    // Mask bit n picks the n-th entry of Source_Array: 0b101 picks entries 0 and 2, sources 2 and
    // 4, and 0b110 picks sources 3 and 4.
    session().CurrentModelRange.Range_Cut_Source = 0b101;
    session().CurrentModelRange.Range_EDID_Source = 0b110;
    TKSM_para para;
    ShapeParaToModel(session(), para);
    ASSERT_EQ(para.GetWindow_Paras(0).Crop_ParaCount(), 2);
    EXPECT_EQ(para.GetWindow_Paras(0).GetCrop_Paras(0).Source_ID, 2);
    EXPECT_EQ(para.GetWindow_Paras(0).GetCrop_Paras(1).Source_ID, 4);
    // 640 and 1920 are the sizes that fresh crop and EDID entries carry here.
    EXPECT_EQ(para.GetWindow_Paras(0).GetCrop_Paras(1).Crop_W, 640);
    ASSERT_EQ(para.EDID_ParaCount(), 2);
    EXPECT_EQ(para.GetEDID_Paras(0).Source_ID, 3);
    EXPECT_EQ(para.GetEDID_Paras(1).EDID_W, 1920);
}

TEST_F(DeviceLookup, ShapeNamesAndTheUserModeCountOfTheCurrentDevice)
{
    useModel(1, 2);
    session().CurrentModelRange.Range_CustNameEnable = true;
    session().CurrentModelRange.Range_User_Count = 4;
    session().CurrentModelRange.Source_Array = {2, 3, 4};
    session().CurrentModelRange.Source_ArrayCount = 3;

    TKSM_para para;
    para.AddSource_Para(TKSM_Custom_Name(9, "kept"));
    // Shaping leaves one name entry per source id: the name already in the first slot survives,
    // and the other two slots carry ids 3 and 4.
    ShapeParaToModel(session(), para);
    ASSERT_EQ(para.Source_ParaCount(), 3);
    EXPECT_EQ(para.GetSource_Paras(0).CustName_Str, "kept");
    EXPECT_EQ(para.GetSource_Paras(1).CustName_ID, 3);
    EXPECT_EQ(para.GetSource_Paras(2).CustName_ID, 4);
    ASSERT_EQ(para.UserMode_ParaCount(), 4) << "no device information: the model's count";
    EXPECT_EQ(para.GetUserMode_Paras(3).CustName_ID, 4);

    // The device information of the current device decides.
    session().DeviceInfoList = {tag_KSM_Info{1, 0, 2}, tag_KSM_Info{2, 0, 6}};
    session().CurrentDeviceIndex = 1;
    TKSM_para second;
    ShapeParaToModel(session(), second);
    EXPECT_EQ(second.UserMode_ParaCount(), 6);

    // After a reconnect the information list can be shorter than the index.
    session().CurrentDeviceIndex = 5;
    TKSM_para stale;
    ShapeParaToModel(session(), stale);
    // Index 5 finds no entry among the two, so the model's count of 4 applies again.
    EXPECT_EQ(stale.UserMode_ParaCount(), 4);

    // Family 0 gets no names.
    session().CurrentModelRange.KSM_Protocol = 0;
    TKSM_para family0;
    ShapeParaToModel(session(), family0);
    EXPECT_EQ(family0.Source_ParaCount(), 0);
    EXPECT_EQ(family0.UserMode_ParaCount(), 0);
}

TEST_F(DeviceLookup, InitDeviceDataShapesBothSets)
{
    useModel(3, 2, true);
    TKSM_Data device;
    // InitDeviceData sets the type and address, shapes KSM_Para to the record and leaves
    // KSM_FilePara equal to it.
    InitDeviceData(session(), 25682, 4, device);
    EXPECT_EQ(device.KSM_Type, 25682);
    EXPECT_EQ(device.Address_No, 4);
    EXPECT_EQ(device.KSM_Para.Window_ParaCount(), 2);
    EXPECT_EQ(device.KSM_Para.GetWindow_Paras(1).Crop_ParaCount(), 7);
    EXPECT_EQ(device.KSM_FilePara, device.KSM_Para);
}

TEST_F(DeviceLookup, CropEntriesFallBackToWindow1WithoutPerWindowCrop)
{
    useModel(1, 4, true);
    TKSM_para para;
    ShapeParaToModel(session(), para);
    bool changed = true;
    // Windows 1 and 3 get different crop values for source 2, so the test can tell which window
    // answers once per-window crop is off.
    ASSERT_TRUE(SetCropEntry(session().CurrentModelRange, para, 0, 2, 800, 600, 8, 6, changed));
    EXPECT_TRUE(changed);
    ASSERT_TRUE(SetCropEntry(session().CurrentModelRange, para, 2, 2, 400, 300, 4, 3, changed));

    Word w = 0, h = 0, x = 0, y = 0;
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, para, 2, 2, w, h, x, y));
    EXPECT_EQ(std::tuple(w, h, x, y), std::tuple(400, 300, 4, 3));

    session().CurrentModelRange.Range_WinCropEnable = false;
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, para, 2, 2, w, h, x, y));
    EXPECT_EQ(std::tuple(w, h, x, y), std::tuple(800, 600, 8, 6)) << "window 3 asks, window 1 answers";
    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, para, 9, 2, w, h, x, y)) << "any window index means window 1";

    // With per-window crop off, writing to window 4 lands in window 1, whose values already match,
    // so changed is false; a different Y sets it.
    ASSERT_TRUE(SetCropEntry(session().CurrentModelRange, para, 3, 2, 800, 600, 8, 6, changed));
    EXPECT_FALSE(changed) << "the values already stored";
    ASSERT_TRUE(SetCropEntry(session().CurrentModelRange, para, 3, 2, 800, 600, 8, 7, changed));
    EXPECT_TRUE(changed);

    // The outputs are preset so that a failed read for the unknown source 42 can be seen to leave
    // them alone; a failed write clears changed.
    w = h = x = y = 0xABCD;
    EXPECT_FALSE(GetCropEntry(session().CurrentModelRange, para, 0, 42, w, h, x, y));
    EXPECT_EQ(std::tuple(w, h, x, y), std::tuple(0xABCD, 0xABCD, 0xABCD, 0xABCD));
    EXPECT_FALSE(SetCropEntry(session().CurrentModelRange, para, 0, 42, 1, 1, 1, 1, changed));
    EXPECT_FALSE(changed);

    session().CurrentModelRange.Range_WinCropEnable = true;
    // With per-window crop on, a window index past the four windows or below zero fails.
    EXPECT_FALSE(GetCropEntry(session().CurrentModelRange, para, 4, 2, w, h, x, y)) << "no fifth window";
    EXPECT_FALSE(GetCropEntry(session().CurrentModelRange, para, -1, 2, w, h, x, y));
}

TEST_F(DeviceLookup, EdidEntries)
{
    useModel(1, 1);
    TKSM_para para;
    ShapeParaToModel(session(), para);
    // Source 5's entry sits at index 5; for source 6 the set, the get and the index lookup all
    // fail.
    EXPECT_TRUE(SetEdidEntry(para, 5, 1280, 720, 50));
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(para, 5, w, h, rate));
    EXPECT_EQ(std::tuple(w, h, rate), std::tuple(1280, 720, 50));
    int index = -1;
    EXPECT_TRUE(FindEdidIndex(para, 5, index));
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(SetEdidEntry(para, 6, 1, 1, 1)) << "source 6 takes no EDID";
    EXPECT_FALSE(GetEdidEntry(para, 6, w, h, rate));
    EXPECT_FALSE(FindEdidIndex(para, 6, index));
}

TEST_F(DeviceLookup, WindowsBySourceAndTheSourceSignal)
{
    useModel(1, 3);
    TKSM_para para;
    ShapeParaToModel(session(), para);
    auto &w1 = para.GetWindow_Paras(0);
    auto &w2 = para.GetWindow_Paras(1);
    auto &w3 = para.GetWindow_Paras(2);
    // Windows 1 and 2 are off with Win_Type 0, and window 3 shares source 2 with window 1, so the
    // lookups show which windows count.
    w1.Win_Type = 0; // switched off
    w1.Win_Source = 2;
    w1.Win_Source_W = 111;
    w2.Win_Type = 0;
    w2.Win_Source = 4;
    w3.Win_Type = 0x0800;
    w3.Win_Source = 2;
    w3.Win_Source_W = 1920;
    w3.Win_Source_H = 1080;
    w3.Win_Source_Freq = 60;

    int index = -1;
    EXPECT_TRUE(FindWindowBySource(session().CurrentModelRange, para, 2, index));
    EXPECT_EQ(index, 0) << "window 1 counts even when switched off";
    EXPECT_FALSE(FindWindowBySource(session().CurrentModelRange, para, 4, index)) << "a switched-off window 2 does not";
    EXPECT_FALSE(HasWindowForSource(session().CurrentModelRange, para, 4));
    EXPECT_TRUE(HasWindowForSource(session().CurrentModelRange, para, 2));

    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetSourceSignal(session().CurrentModelRange, para, 2, w, h, rate));
    EXPECT_EQ(std::tuple(w, h, rate), std::tuple(1920, 1080, 60)) << "window 1 is off, window 3 answers";
    // Source 4's only window is off, so no signal is found.
    EXPECT_FALSE(GetSourceSignal(session().CurrentModelRange, para, 4, w, h, rate));

    // Family 0 marks an open window with 1.
    session().CurrentModelRange.KSM_Protocol = 0;
    w2.Win_Type = 1;
    EXPECT_TRUE(FindWindowBySource(session().CurrentModelRange, para, 4, index));
    EXPECT_EQ(index, 1);
}

TEST_F(DeviceLookup, CopyCustomNames)
{
    TKSM_para source;
    source.GetWindow_Paras(0).Win_Custom_Name = "Stage";
    source.AddWindow_Para(TKSM_para_Window());
    source.GetWindow_Paras(1).Win_Custom_Name = "Side";
    source.AddSource_Para(TKSM_Custom_Name(2, "Camera"));
    source.AddUserMode_Para(TKSM_Custom_Name(1, "Show"));

    TKSM_para destination;
    destination.AddSource_Para(TKSM_Custom_Name(0, "old"));
    destination.AddSource_Para(TKSM_Custom_Name(1, "older"));
    // The destination keeps its one window and takes window 1's name. Its two source names are
    // replaced by the source's single entry, and the user-mode name is copied.
    CopyCustomNames(destination, source);
    ASSERT_EQ(destination.Window_ParaCount(), 1);
    EXPECT_EQ(destination.GetWindow_Paras(0).Win_Custom_Name, "Stage");
    ASSERT_EQ(destination.Source_ParaCount(), 1);
    EXPECT_EQ(destination.GetSource_Paras(0).CustName_Str, "Camera");
    ASSERT_EQ(destination.UserMode_ParaCount(), 1);
    EXPECT_EQ(destination.GetUserMode_Paras(0).CustName_Str, "Show");

    // Copying a set onto itself changes no count.
    CopyCustomNames(destination, destination);
    EXPECT_EQ(destination.Source_ParaCount(), 1);
}

} // namespace
