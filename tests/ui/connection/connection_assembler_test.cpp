// Building the device list from the records of a search.

#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/model_state_guard.h"
#include "ui/connection/connection_assembler.h"
#include "ui/common/status_colour.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Catalogue for the tests. Model 1000 can cascade up to 6 devices and carries range values
// LCD_LanType 3 and User_Count 8, which devices reporting zeros take over. Model 1100 has
// cascading off, so it shows no address controls.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="6"
       Range_LCD_LanType="3" Range_User_Count="8"/>
  <KSM KSM_Type="1100" KSM_Name="Single" KSM_Protocol="1" Cascade_Enable="0"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// These type numbers match the KSM_Type attributes in kCatalogue, so version records with them
// load the catalogue's models.
constexpr Word Cascading = 1000;
constexpr Word Single = 1100;

class AssemblerTest : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        // The catalogue is installed before any record is sent, since loading a model looks its
        // type up there. TearDown releases it before the base state is torn down, the reverse of
        // this order.
        InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("test")));
        // Network mode makes Net_connect the medium a search end reports, so the tests read the
        // Net_connect controls and expect the other media hidden.
        session().DeviceList->KSM_Comm_Mode = Net_connect;
    }

    void TearDown() override
    {
        ReleaseModelCatalogue();
        ModelStateTest::TearDown();
    }

    // Every record goes in as SendType_KSM_Connecting, because the assembler ignores records of
    // other send types (see OnlyRecordsOfTheConnectionAreTaken).
    AssemblerStep send(const TJobRecord &record, bool closeRequested = false)
    {
        return assembler.take(SendType_KSM_Connecting, record, closeRequested);
    }

    // The first device of a search arrives as a plain version record (ReadData_Version); later
    // ones come wrapped in TCascadeVersion. kind picks the wrapper.
    AssemblerStep device(Byte kind, Word type, Word address, bool setup = true)
    {
        tag_KSMVersion version;
        version.KSM_Type = type;
        version.Address = address;
        version.Setup_Enable = setup;
        return kind == ReadData_Version ? send(version) : send(TCascadeVersion{version});
    }

    // A single parameter pair with index 6. The tests read it back as KSM_Para.Brightness, e.g.
    // address 4 gives 10 + 4 = 14.
    AssemblerStep parameters(Byte address, Word brightness)
    {
        tag_KSMParameters record;
        record.KSM_Type = Cascading;
        record.Address_No = address;
        record.Para = {{6, brightness}};
        record.Paranum = 1;
        return send(record);
    }

    // A search ends on an seOK result record. The expectation checks that this record really
    // closed the search before its end data is returned.
    SearchEnd end(bool closeRequested = false)
    {
        const TSendResult result = seOK;
        const AssemblerStep step = send(result, closeRequested);
        EXPECT_TRUE(step.searchEnded);
        return step.end;
    }

    // A whole search on the cascading model finding these addresses.
    SearchEnd search(std::initializer_list<Word> addresses, bool closeRequested = false)
    {
        // Each search has a fixed order: startSearch, then every device's version record, then
        // every device's parameters, then the end. For {1, 2, 4}, address 1 comes as
        // ReadData_Version and 2 and 4 as cascade versions.
        assembler.startSearch();
        bool first = true;
        for (Word address : addresses) {
            device(first ? ReadData_Version : ReadData_CascadeVersion, Cascading, address);
            first = false;
        }
        for (Word address : addresses)
            parameters(static_cast<Byte>(address), static_cast<Word>(10 + address));
        return end(closeRequested);
    }

    // Reads Address_No of each device in list order, so tests can compare both membership and the
    // order devices were found.
    std::vector<int> addresses()
    {
        std::vector<int> out;
        for (int i = 0; i < session().DeviceList->KSM_DataCount(); ++i)
            out.push_back(session().DeviceList->GetKSM_Datas(i).Address_No);
        return out;
    }

    // One assembler per test, built on the fixture's session. Its state carries across the several
    // searches a test runs.
    ConnectionAssembler assembler{session()};
};

// Any record type with an Address_No gets address 5, which no search in these tests finds.
template <class Record>
Record at5()
{
    Record record;
    record.Address_No = 5;
    return record;
}

// addressControls is indexed by the KSM_Comm_Mode value, one entry per medium.
const AddressControls &controlsOf(const SearchEnd &end, KSM_Comm_Mode medium)
{
    return end.addressControls[static_cast<std::size_t>(medium)];
}

// Three cascaded devices with close requested: the list keeps the found order, the first device
// becomes current and the dialog may close with no status text.
TEST_F(AssemblerTest, CascadeListsEveryDeviceInTheOrderFound)
{
    const SearchEnd result = search({1, 2, 4}, true);
    EXPECT_EQ(addresses(), (std::vector<int>{1, 2, 4}));
    ASSERT_EQ(session().DeviceInfoList.size(), 3u);
    EXPECT_EQ(session().DeviceInfoList[2].Address_No, 4);
    EXPECT_EQ(session().DeviceInfoList[2].User_Count, 8); // prepared for the model
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(session().CurrentModelRange.KSM_Name, "Cascader");

    EXPECT_EQ(result.medium, Net_connect);
    const AddressControls &net = controlsOf(result, Net_connect);
    EXPECT_TRUE(net.visible);
    EXPECT_EQ(net.items, (QStringList{"1", "2", "4"}));
    EXPECT_EQ(net.selected, 0);
    EXPECT_TRUE(net.listEnabled);
    EXPECT_TRUE(net.applyAllVisible);
    EXPECT_FALSE(controlsOf(result, Serial_connect).visible);
    EXPECT_FALSE(controlsOf(result, WIFI_connect).visible);
    EXPECT_EQ(session().CurrentDeviceIndex, 0);
    EXPECT_TRUE(result.close);
    EXPECT_TRUE(result.statusText.isEmpty());
    EXPECT_FALSE(result.noDevice);

    // Choosing "4" in the list makes the third device current.
    int index = -1;
    // FindOrAddDevice reports an existing address with true and gives its index, here 2 for the
    // third device found.
    EXPECT_TRUE(FindOrAddDevice(session(), 4, index));
    EXPECT_EQ(index, 2);

    // Each device got its own parameters, and its edited copy equals them.
    const TKSM_Data &third = session().DeviceList->GetKSM_Datas(2);
    EXPECT_EQ(third.KSM_Para.Brightness, 14);
    EXPECT_EQ(third.KSM_FilePara.Brightness, 14);
}

// With one device of a cascading model, the address list shows its one address but is disabled,
// and apply-all is hidden. A model with cascading off hides every medium's controls.
TEST_F(AssemblerTest, AddressControlsFollowTheModelAndTheDeviceCount)
{
    // One device of a cascading model: the single address, disabled, no box.
    SearchEnd result = search({1});
    const AddressControls &one = controlsOf(result, Net_connect);
    EXPECT_TRUE(one.visible);
    EXPECT_EQ(one.items, QStringList{"1"});
    EXPECT_FALSE(one.listEnabled);
    EXPECT_FALSE(one.applyAllVisible);

    // A model without cascading shows no address controls at all.
    assembler.startSearch();
    const AssemblerStep first = device(ReadData_Version, Single, 1);
    // modelLoaded is set by the first version record, once the catalogue knows its type.
    EXPECT_TRUE(first.modelLoaded);
    result = end();
    for (const AddressControls &controls : result.addressControls)
        EXPECT_FALSE(controls.visible);
    EXPECT_EQ(session().CurrentDeviceIndex, 0);
}

// startSearch discards the devices and info of the earlier search, so three devices shrink to one.
TEST_F(AssemblerTest, SecondSearchReplacesTheDevicesOfTheFirst)
{
    search({1, 2, 3});
    ASSERT_EQ(session().DeviceList->KSM_DataCount(), 3);
    const SearchEnd result = search({1});
    EXPECT_EQ(addresses(), std::vector<int>{1});
    EXPECT_EQ(session().DeviceInfoList.size(), 1u);
    EXPECT_EQ(controlsOf(result, Net_connect).items, QStringList{"1"});
}

// Each per-device record kind is checked alone. A record for address 5 after only device 1 sets
// DeviceMismatch, is dropped, and at the end keeps the dialog open with the reconnect text even
// though close was requested.
TEST_F(AssemblerTest, RecordsForUnknownAddressesEndInTheReconnectText)
{
    // Records of every per-device kind, all for address 5.
    const auto params = at5<tag_KSMParameters>();
    const auto edid = at5<tag_KSMEDIDParas>();
    const auto crop = at5<tag_KSMCropParas>();
    const auto schedule = at5<tag_KSMSchedule>();
    const auto names = at5<tag_KSMCustName>();
    const auto usb = at5<tag_KSMUSBList>();
    const auto info = at5<tag_KSM_Info>();
    const TJobRecord records[] = {params, edid, crop, schedule, names, usb, info};
    for (const TJobRecord &record : records) {
        // KindOf gives the record's read kind, used only to name the failing case.
        const Byte kind = *KindOf(record);
        assembler.startSearch();
        device(ReadData_Version, Cascading, 1);
        EXPECT_FALSE(session().DeviceMismatch);
        send(record);
        EXPECT_TRUE(session().DeviceMismatch) << "kind " << int(kind);
        const SearchEnd result = end(true);
        EXPECT_EQ(result.statusText, "Video processor connection exception, please reconnect!") << int(kind);
        EXPECT_FALSE(result.close) << "kind " << int(kind);
        EXPECT_EQ(session().DeviceList->KSM_DataCount(), 1); // the record was dropped, no device added
    }
}

// Info records may come in any order; DeviceInfoList follows the order devices were found. Device
// 2 reports zeros and gets the model's LCD_LanType 3 and User_Count 8. LED_W_Max stays 0, so only
// some fields take defaults. Device 1 keeps its own values.
TEST_F(AssemblerTest, FunctionDataTakesTheModelsValuesForZeros)
{
    assembler.startSearch();
    device(ReadData_Version, Cascading, 1);
    device(ReadData_CascadeVersion, Cascading, 2);
    tag_KSM_Info zeros;
    zeros.Address_No = 2;
    zeros.LED_W_Max = 0;
    send(zeros);
    tag_KSM_Info own;
    own.Address_No = 1;
    own.LCD_LanType = 5;
    own.User_Count = 16;
    own.LED_W_Max = 3840;
    own.LED_Area_Max = 0x200000;
    send(own);
    end();

    ASSERT_EQ(session().DeviceInfoList.size(), 2u);
    EXPECT_EQ(session().DeviceInfoList[0].LCD_LanType, 5);
    EXPECT_EQ(session().DeviceInfoList[0].User_Count, 16);
    EXPECT_EQ(session().DeviceInfoList[0].LED_W_Max, 3840);
    EXPECT_EQ(session().DeviceInfoList[0].LED_Area_Max, 0x200000u);
    EXPECT_EQ(session().DeviceInfoList[1].LCD_LanType, 3);
    EXPECT_EQ(session().DeviceInfoList[1].User_Count, 8);
    EXPECT_EQ(session().DeviceInfoList[1].LED_W_Max, 0);
    EXPECT_FALSE(session().DeviceMismatch);
}

// Setup stays enabled while devices arrive. At the end, one device without setup (address 2)
// clears it for the whole connection. If the first device of a new search lacks setup, it is
// cleared at once.
TEST_F(AssemblerTest, OneDeviceWithoutSetupClearsSetupForTheConnection)
{
    assembler.startSearch();
    device(ReadData_Version, Cascading, 1, true);
    EXPECT_TRUE(session().CurrentModelRange.Setup_Enable);
    device(ReadData_CascadeVersion, Cascading, 2, false);
    device(ReadData_CascadeVersion, Cascading, 3, true);
    end();
    EXPECT_FALSE(session().CurrentModelRange.Setup_Enable);

    assembler.startSearch();
    device(ReadData_Version, Cascading, 1, false);
    EXPECT_FALSE(session().CurrentModelRange.Setup_Enable);
}

// A search ended with no version record reports noDevice and marks the model unconnected. The
// earlier device list stays and device 0 stays current.
TEST_F(AssemblerTest, SearchWithoutAnswerLeavesNoModelConnected)
{
    search({1, 2, 3});
    ASSERT_TRUE(session().CurrentModelRange.KSM_Connected);

    assembler.startSearch();
    const SearchEnd result = end();
    EXPECT_TRUE(result.noDevice);
    EXPECT_FALSE(session().CurrentModelRange.KSM_Connected);
    EXPECT_EQ(session().CurrentModelRange.KSM_Name, "Unconnected");
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 3); // the device list stays
    EXPECT_EQ(session().CurrentDeviceIndex, 0);

    // A search that found its device is not touched by the rule.
    search({1});
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);

    // A search joined after its first record (the main window passed on
    // the rest) found its device.
    device(ReadData_CascadeVersion, Cascading, 2);
    EXPECT_FALSE(end().noDevice);
    EXPECT_TRUE(session().CurrentModelRange.KSM_Connected);

    // Demo mode keeps its model.
    session().DemoMode = true;
    session().CurrentModelRange.KSM_Name = QStringLiteral("Demo model");
    assembler.startSearch();
    EXPECT_FALSE(end().noDevice);
    EXPECT_EQ(session().CurrentModelRange.KSM_Name, "Demo model");
}

TEST_F(AssemblerTest, OnlyRecordsOfTheConnectionAreTaken)
{
    search({1, 2});
    tag_KSMVersion version;
    version.KSM_Type = Cascading;
    version.Address = 3;
    // A ReadParas record is ignored even when it carries a valid cascade version.
    EXPECT_FALSE(assembler.take(SendType_KSM_ReadParas, TCascadeVersion{version}, false).modelLoaded);
    // A default-built record under the connecting send type neither ends the search nor adds a
    // device.
    EXPECT_FALSE(assembler.take(SendType_KSM_Connecting, {}, false).searchEnded);
    EXPECT_EQ(session().DeviceList->KSM_DataCount(), 2);
}

TEST(StatusColour, ByResultAndBusyFlag)
{
    struct Case {
        TSendResult result;
        bool busy;
        StatusColour colour;
    };
    // While the job runs, the four results seOK, no answer, incompatible and busy read as theme,
    // and the type, read and setup errors as alert. Any other result, including a byte outside the
    // enum such as 200, leaves the colour unchanged. Once the job ends, seOK is theme and every
    // listed failure is alert.
    const Case cases[] = {
        // While the job runs.
        {seOK, true, StatusColour::Theme},          {SeNoAnswer, true, StatusColour::Theme},
        {seUnCompatbile, true, StatusColour::Theme}, {seBusy, true, StatusColour::Theme},
        {seKSMTypeErr, true, StatusColour::Alert},  {seKSMReadErr, true, StatusColour::Alert},
        {seKSMSetupErr, true, StatusColour::Alert}, {seSocketError, true, StatusColour::Unchanged},
        {seUnableSetup, true, StatusColour::Unchanged}, {sePasswordErr, true, StatusColour::Unchanged},
        {seNoFindCascade, true, StatusColour::Unchanged}, {seKSMCountErr, true, StatusColour::Unchanged},
        {static_cast<TSendResult>(200), true, StatusColour::Unchanged}, // a damaged result byte
        // Its end: a success reads as any message, every failure as one,
        // the port that could not be opened as much as a device's refusal.
        {seOK, false, StatusColour::Theme},         {seOpenCommError, false, StatusColour::Alert},
        {seSocketError, false, StatusColour::Alert}, {SeNoAnswer, false, StatusColour::Alert},
        {seKSMTypeErr, false, StatusColour::Alert}, {seKSMReadErr, false, StatusColour::Alert},
        {seKSMSetupErr, false, StatusColour::Alert}, {seKSMBusyErr, false, StatusColour::Alert},
        {seKSMCountErr, false, StatusColour::Alert},
    };
    // On failure, the message shows the result number and the busy flag.
    for (const Case &c : cases)
        EXPECT_EQ(statusColourFor(c.result, c.busy), c.colour) << int(c.result) << " busy " << c.busy;
}

} // namespace
