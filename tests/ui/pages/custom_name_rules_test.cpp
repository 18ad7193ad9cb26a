/*
 * Tests the pure rules behind the custom-name dialog: the lists of images, sources and user modes,
 * the user mode count, the mapping between name types and pages, storing a typed name with its
 * highlight, and the button texts, request plans, enables and reply filter. The PagesTest fixture
 * supplies the session, and useNamedModel and setWith build the model and the parameter sets each
 * case needs.
 */
#include "ui/pages/custom_name_rules.h"

#include "pages_fixture.h"

namespace {

using CustomNames = PagesTest;

TEST_F(CustomNames, ImageListStopsAtTheModelsAndTheSetsWindows)
{
    // The image list has as many entries as the smaller of the model's images and the set's
    // windows (2 of 4, then 3 of 4), but never fewer than one: a set with no windows still lists
    // "Image 1".
    useNamedModel(1, 2);
    EXPECT_EQ(imageIdItems(session().CurrentModelRange, setWith(4)), QStringList({"Image 1", "Image 2"}));
    useNamedModel(1, 4);
    EXPECT_EQ(imageIdItems(session().CurrentModelRange, setWith(3)), QStringList({"Image 1", "Image 2", "Image 3"}));
    EXPECT_EQ(imageIdItems(session().CurrentModelRange, setWith(0)), QStringList({"Image 1"}));
}

TEST_F(CustomNames, SourceAndUserModeLists)
{
    useNamedModel(1, 1);
    TKSM_para device = setWith(1);
    EXPECT_EQ(sourceIdItems(session().CurrentModelRange, device).size(), 7);
    // With the last two sources deleted, the list shrinks from seven names to the first five.
    device.DeleteSource_Paras(6);
    device.DeleteSource_Paras(5);
    EXPECT_EQ(sourceIdItems(session().CurrentModelRange, device),
              QStringList({"DP1", "DP2", "HDMI1", "HDMI2", "DVI1"}));

    // The user mode list has the requested count of entries, and it is empty once the set holds no
    // user modes.
    const QStringList modes = userModeIdItems(device, 16);
    ASSERT_EQ(modes.size(), 16);
    EXPECT_EQ(modes.at(10), "User mode 11");
    EXPECT_EQ(userModeIdItems(device, 8).size(), 8);
    device.ClearUserMode_Paras();
    EXPECT_TRUE(userModeIdItems(device, 16).isEmpty());
}

TEST_F(CustomNames, UserModeCountComesFromTheDeviceOrTheModel)
{
    session().CurrentModelRange.Range_User_Count = 16;
    // The device's entry wins when the index names one; an index past the list or -1 falls back to
    // the model's count.
    EXPECT_EQ(userModeCount(session(), 0), 16) << "no device information at all";
    session().DeviceInfoList.resize(1);
    session().DeviceInfoList[0].User_Count = 12;
    EXPECT_EQ(userModeCount(session(), 0), 12);
    EXPECT_EQ(userModeCount(session(), 3), 16) << "an index past the list is never read: the model's count";
    EXPECT_EQ(userModeCount(session(), -1), 16);
    session().DeviceInfoList[0].User_Count = 0;
    EXPECT_EQ(userModeCount(session(), 0), 0) << "the device's entry holds, even at 0";
}

TEST_F(CustomNames, OpenedOnUserModeElevenShowsItsTab)
{
    // The opener of user mode 11 hands over name type 1 and slot 10.
    EXPECT_EQ(pageOfNameType(NameType_UserMode), 2);
    EXPECT_EQ(openingSelection(10, 16), 10);
    EXPECT_EQ(pageOfNameType(NameType_Source), 1);
    EXPECT_EQ(pageOfNameType(NameType_Image), 0);
    // An unknown type 7 is treated as the image type and opens page 0.
    EXPECT_EQ(pageOfNameType(7), 0);
    EXPECT_EQ(normalisedNameType(7), NameType_Image);
    EXPECT_EQ(nameTypeOfPage(0), NameType_Image);
    EXPECT_EQ(nameTypeOfPage(1), NameType_Source);
    EXPECT_EQ(nameTypeOfPage(2), NameType_UserMode);
}

TEST_F(CustomNames, AnIdBeyondItsListSelectsAndStoresNothing)
{
    // Eight user modes listed, sixteen names in the set.
    TKSM_para edited = setWith(1), device = setWith(1);
    // Id 12 is past the eight listed modes, so nothing is selected.
    EXPECT_EQ(openingSelection(12, 8), -1);
    const TKSM_para before = edited;
    EXPECT_FALSE(storeTypedName(edited, device, NameType_UserMode, 12, 8, "Stage"));
    EXPECT_FALSE(storeTypedName(edited, device, NameType_UserMode, -1, 8, "Stage"));
    EXPECT_EQ(edited, before);
    // A list longer than the set's names stores nothing past the names.
    EXPECT_FALSE(storeTypedName(edited, device, NameType_Image, 1, 4, "Left"));
    EXPECT_EQ(edited, before);
}

TEST_F(CustomNames, HighlightFollowsTheDifferenceToTheDevicesName)
{
    TKSM_para edited = setWith(2), device = setWith(2);
    device.GetSource_Paras(2).CustName_Str = "Camera";
    // Source 2's name is empty in edited and "Camera" on the device, so it is shown empty and
    // highlighted.
    EXPECT_EQ(nameView(edited, device, NameType_Source, 2), (NameView{"", true}));
    // The return value is the highlight: "Camera" matches the device and returns false, yet it is
    // still stored; "Camerb" differs and returns true.
    EXPECT_EQ(storeTypedName(edited, device, NameType_Source, 2, 7, "Camera"), false);
    EXPECT_EQ(edited.GetSource_Paras(2).CustName_Str, "Camera");
    EXPECT_EQ(storeTypedName(edited, device, NameType_Source, 2, 7, "Camerb"), true);
    EXPECT_EQ(nameView(edited, device, NameType_Source, 2), (NameView{"Camerb", true}));

    EXPECT_EQ(storeTypedName(edited, device, NameType_Image, 1, 2, "Left"), true);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_Custom_Name, "Left");
    EXPECT_EQ(storeTypedName(edited, device, NameType_UserMode, 3, 16, "Stage"), true);
    EXPECT_EQ(customName(edited, NameType_UserMode, 3), "Stage");
    // Id 16 is past the sixteen user modes, so there is no name.
    EXPECT_FALSE(customName(edited, NameType_UserMode, 16));

    // Names are kept to the edit's length.
    storeTypedName(edited, device, NameType_Image, 0, 2, QString(200, 'x'));
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_Custom_Name.size(), CustomNameMaxLength);
}

TEST(CustomNameRules, ButtonsRequestsAndEnables)
{
    EXPECT_EQ(nameButtonTexts(true).setup, "Save");
    EXPECT_EQ(nameButtonTexts(true).read, "Cancel");
    EXPECT_EQ(nameButtonTexts(false).setup, "Setup custom name");
    EXPECT_EQ(nameButtonTexts(false).read, "Readback custom name");

    const SendPlan write = customNameRequest(true);
    EXPECT_EQ(write.kind, SendType_KSM_WriteCustName);
    EXPECT_EQ(write.form, SendForm::ParaSet);
    EXPECT_EQ(write.para, ParaSource::Edited);
    EXPECT_EQ(write.status, "Set the custom name for video processor");
    EXPECT_EQ(customNameRequest(false).kind, SendType_KSM_ReadCustName);
    EXPECT_EQ(customNameRequest(false).status, "Read the custom name from video processor");

    // Arguments are demo, enable and setup, and the result is the enabled flag and the buttons'
    // enable; this is the same table the dialog test checks through its buttons.
    EXPECT_EQ(nameEnable(false, false, true), (NameEnable{false, false}));
    EXPECT_EQ(nameEnable(false, true, true), (NameEnable{true, true}));
    EXPECT_EQ(nameEnable(true, true, false), (NameEnable{true, true}));
    EXPECT_EQ(nameEnable(false, true, false), (NameEnable{true, false}));

    // Both the read and the write name jobs carry names, and a parameter read does not; with 11 in
    // place of 10 in the third argument the result is false.
    EXPECT_TRUE(nameResultCarriesNames(SendType_KSM_ReadCustName, true, 10));
    EXPECT_TRUE(nameResultCarriesNames(SendType_KSM_WriteCustName, true, 10));
    EXPECT_FALSE(nameResultCarriesNames(SendType_KSM_ReadCustName, true, 11));
    EXPECT_FALSE(nameResultCarriesNames(SendType_KSM_ReadParas, true, 10));
}

} // namespace
