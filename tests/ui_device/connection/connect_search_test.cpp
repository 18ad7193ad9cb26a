// A search run by the connect job against the test device, its records fed to
// the assembler as the connection dialog feeds them.

#include "jobs_device/common_job_fixture.h"

#include "jobs/job_connect.h"
#include "model/ksm_data.h"
#include "model/session.h"
#include "ui/connection/connection_assembler.h"

namespace {

// A catalogue of one model of type 1000 with cascading allowed up to six devices; every device the
// searches below find must be of this type.
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="6"
       FunCode_Setup="131"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

constexpr Byte SetupBit = 0x08;

class ConnectSearchTest : public JobDeviceTest
{
protected:
    void SetUp() override
    {
        JobDeviceTest::SetUp();
        // A new device list for each test, set to the serial mode, so the counts checked below
        // come from this test's searches only.
        session.DeviceList = std::make_unique<Tksm>();
        session.DeviceList->KSM_Comm_Mode = Serial_connect;
        installCatalogue(kCatalogue);
        device.presetFlash(0xAA000, TAnsiCharArray(52, 0xAA)); // a valid EDID block
        setDeviceModel(1000, SetupBit);
        // The dialog's handler in place of the recording of the fixture.
        sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) {
            // Counts the records that loaded a model: in the cascade test three devices are found,
            // yet the model must load only once.
            if (assembler.take(SendType_KSM_Connecting, record, false).modelLoaded)
                ++modelsLoaded;
        };
    }

    // One search as the worker runs it: the job, then its final result.
    SearchEnd search()
    {
        // The assembler is told that a search begins before the job feeds it records through the
        // sink.
        assembler.startSearch();
        TJobContext ctx = context(QStringLiteral("Search"), 0, 0);
        JobConnecting(ctx);
        // After the job, the link's final result is handed to the assembler like a last record,
        // and its end holds what the dialog would show.
        const TSendResult result = link.FSendResult;
        return assembler.take(SendType_KSM_Connecting, result, false).end;
    }

    TSession session;
    // Built on the session, so session must stay declared above it to be constructed first.
    ConnectionAssembler assembler{session};
    int modelsLoaded = 0;
};

} // namespace

TEST_F(ConnectSearchTest, CascadeWithGapsBuildsTheDeviceList)
{
    // Addresses 1, 2 and 4 leave a gap at 3: the device at index 2 has address 4, and the address
    // list shows only the three found.
    device.setAddresses(cascade({1, 2, 4}));
    const SearchEnd end = search();
    EXPECT_EQ(modelsLoaded, 1);
    ASSERT_EQ(session.DeviceList->KSM_DataCount(), 3);
    EXPECT_EQ(session.DeviceList->GetKSM_Datas(2).Address_No, 4);
    EXPECT_EQ(session.DeviceList->GetKSM_Datas(2).KSM_Type, 1000);
    ASSERT_EQ(session.DeviceInfoList.size(), 3u);
    EXPECT_FALSE(session.DeviceMismatch);
    EXPECT_TRUE(session.CurrentModelRange.KSM_Connected);
    EXPECT_TRUE(session.CurrentModelRange.Setup_Enable);
    EXPECT_EQ(end.addressControls[Serial_connect].items, (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(end.addressControls[Serial_connect].listEnabled);
    EXPECT_TRUE(end.statusText.isEmpty());
    // After the search, each device's file set equals the set read from the device.
    for (int i = 0; i < 3; ++i) {
        const TKSM_Data &d = session.DeviceList->GetKSM_Datas(i);
        EXPECT_TRUE(d.KSM_FilePara == d.KSM_Para) << "device " << i;
    }
}

TEST_F(ConnectSearchTest, SilentLinkAfterAConnectionShowsUnconnected)
{
    device.setAddresses(cascade({1, 2}));
    search();
    ASSERT_TRUE(session.CurrentModelRange.KSM_Connected);

    // An empty cascade leaves the device silent: the search ends with no device and the model
    // reads as unconnected, yet the two devices from the first search stay in the list.
    device.setAddresses(cascade({}));
    const SearchEnd end = search();
    EXPECT_TRUE(end.noDevice);
    EXPECT_FALSE(session.CurrentModelRange.KSM_Connected);
    EXPECT_EQ(session.CurrentModelRange.KSM_Name, "Unconnected");
    EXPECT_EQ(session.DeviceList->KSM_DataCount(), 2);
}
