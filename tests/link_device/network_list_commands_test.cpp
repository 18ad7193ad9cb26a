// Network settings, clock and schedule commands against the test device.

#include "udp_device_link.h"

#include "device/list_commands.h"

#include "link/cmd_lists.h"
#include "link/cmd_network.h"
#include "link/command_support.h"
#include "link/network_payload.h"
#include "model/day_time.h"
#include "model/ksm_data.h"

using namespace testdevice;

namespace {

// Adds nothing to UdpDeviceLink. Each test drives the shared link, request, status and device that
// the fixture provides.
class NetworkCommands : public UdpDeviceLink
{
};

// The saved MAC has only five groups, so it cannot be used. The call keeps the first three groups,
// appends a suffix built from the command clock, writes the result back into the settings and
// sends it.
TEST_F(NetworkCommands, UnusableMacIsReplacedInTheSettingsAndSent)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(9, 0, 0));
    // Pinning the command clock lets the test compute the expected suffix from the same instant
    // the command sees.
    SetCommandClock([now] { return now; });
    link.FtagNetwork.FNetwork_MACAddr = "00-FF-FE-12-34";
    ASSERT_TRUE(WriteNetworkConfig(link, request, Device, NetConfigMac, 0, TWindowHandle{}, status, "Set MAC"));
    const QString mac = link.FtagNetwork.FNetwork_MACAddr;
    EXPECT_EQ(mac, "00-FF-FE" + MacSuffixFromTime(now));
    const TAnsiCharArray stored = storedBytes(device, MacStore);
    ASSERT_EQ(stored.size(), 6u);
    // Each of the six stored bytes must equal the matching dash-separated hex group of the MAC
    // left in the settings. For example, group "FE" at index 2 must be stored as 0xFE.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stored[i], mac.split('-')[i].toUInt(nullptr, 16));
    EXPECT_EQ(status.szMessagestr, "Set MAC, please wait ...");
}

TEST_F(NetworkCommands, IpFallbacksAreWrittenBackAndPortGoesLowByteFirst)
{
    TNetwork &net = link.FtagNetwork;
    net.FNetwork_IP = "192.168.1";
    net.FNetwork_Subnet = "255.255.255.0";
    net.FNetwork_Gateway = "gateway";
    net.FNetwork_Port = 5008;
    ASSERT_TRUE(WriteNetworkConfig(link, request, Device, NetConfigIp, NetConfigIpSubKind, TWindowHandle{}, status,
                                   "Set IP"));
    EXPECT_EQ(net.FNetwork_IP, "192.168.192.10");
    EXPECT_EQ(net.FNetwork_Gateway, "192.168.192.1");
    // After four leading bytes come the IP, subnet and gateway, four bytes each. The port 5008 is
    // 0x1390, so it is sent as 0x90 then 0x13.
    EXPECT_EQ(lastPayload(CmdNetworkConfig),
              (TAnsiCharArray{1, 15, 0, 2, 192, 168, 192, 10, 255, 255, 255, 0, 192, 168, 192, 1,
                              0x90, 0x13}));

    // The device now answers a search with what it was given.
    tag_Net_SearchInfo found;
    address(request, 0xF100);
    // The search answers with the values just configured, so a wrong write would show up here too.
    // No PHY1 header comes back with it.
    ASSERT_TRUE(SearchNetworkDevice(link, request, TWindowHandle{}, status, "Search", NetConfigSearch, found));
    EXPECT_EQ(found.szRead_Network_IP, "192.168.192.10");
    EXPECT_EQ(found.nRead_Network_Port, 5008);
    EXPECT_EQ(found.szRead_BarCode, "TESTDEVICE000001");
    EXPECT_EQ(found.ReadPHY1Header, nullptr);
}

// Only the IP kind with NetConfigIpSubKind, the MAC kind and NetConfigSearch have a payload.
// Sub-kind 1, kind 2 and search kind 1 return false before anything reaches the device.
TEST_F(NetworkCommands, KindsWithoutAPayloadSendNothing)
{
    tag_Net_SearchInfo found;
    EXPECT_FALSE(WriteNetworkConfig(link, request, Device, NetConfigIp, 1, TWindowHandle{}, status, "x"));
    EXPECT_FALSE(WriteNetworkConfig(link, request, Device, 2, 0, TWindowHandle{}, status, "x"));
    EXPECT_FALSE(SearchNetworkDevice(link, request, TWindowHandle{}, status, "x", 1, found));
    EXPECT_EQ(device.requestCount(CmdNetworkConfig), 0);
}

// A refusal with status 2 and a device that never answers both make the call return false.
TEST_F(NetworkCommands, RefusedOrUnansweredConfigurationFails)
{
    device.setFault(CmdNetworkConfig, {.kind = DeviceFault::BadStatus, .status = 2});
    EXPECT_FALSE(WriteNetworkConfig(link, request, Device, NetConfigMac, 0, TWindowHandle{}, status, "x"));
    device.setFault(CmdNetworkConfig, {.kind = DeviceFault::Silence});
    // A short read timeout keeps the silent case from waiting long.
    link.FnReadWaitTimeOut = 30;
    tag_Net_SearchInfo found;
    EXPECT_FALSE(SearchNetworkDevice(link, request, TWindowHandle{}, status, "x", NetConfigSearch, found));
}

class ListCommands : public UdpDeviceLink
{
protected:
    // Builds count tasks numbered from 0, one day apart from 2025-01-02 06:00, with mode byte 10 +
    // i. For example, tasks(3) gives dates Jan 2, 3 and 4 with mode bytes 10, 11 and 12.
    static TKSM_TaskList tasks(int count)
    {
        TKSM_TaskList list;
        for (int i = 0; i < count; ++i) {
            TKSM_OneTask task;
            task.Task_Number = Byte(i);
            task.Task_State = 1;
            task.Task_DateTime = dateTimeToDayCount(QDate(2025, 1, 2 + i), QTime(6, 0, 0));
            task.Task_Mode = 1;
            task.Task_ModeByte1 = Byte(10 + i);
            list.AddKSM_Task(task);
        }
        return list;
    }
};

// Each field goes out as BCD: 2020 as 0x20 0x20, then month, day, hour, minute and second. The
// last byte 0x05 matches the day of the week of 2020-05-08, a Friday.
TEST_F(ListCommands, ClockGoesOutAsBcd)
{
    SetCommandClock([] { return QDateTime(QDate(2020, 5, 8), QTime(14, 30, 5)); });
    ASSERT_TRUE(SetDeviceClock(link, request, Device, TWindowHandle{}, status, "Clock"));
    EXPECT_EQ(storedBytes(device, ClockStore),
              (TAnsiCharArray{0x20, 0x20, 0x05, 0x08, 0x14, 0x30, 0x05, 0x05}));
}

// Bytes 3, 7 and 11 hold where each task's data starts: 13, 27 and 41, each 14 bytes apart, so 13
// + 3 × 14 = 55 bytes in all.
TEST_F(ListCommands, ThreeTaskScheduleWrittenAndReadBack)
{
    ASSERT_TRUE(WriteSchedule(link, request, Device, CmdWriteSchedule, tasks(3), TWindowHandle{}, status, "Write"));
    const TAnsiCharArray sent = lastPayload(CmdWriteSchedule);
    ASSERT_EQ(sent.size(), 55u);
    EXPECT_EQ(sent[3], 13);
    EXPECT_EQ(sent[7], 27);
    EXPECT_EQ(sent[11], 41);

    tag_KSMSchedule record;
    ASSERT_TRUE(ReadSchedule(link, request, Device, record, CmdReadSchedule, TWindowHandle{}, status, "Read"));
    ASSERT_EQ(record.Task_Count, 3);
    ASSERT_EQ(record.Task_Data.size(), 3u);
    EXPECT_EQ(record.Task_Data[2].Number, 2);
    // Task 2's data read back must be exactly the last 14 bytes that were sent.
    EXPECT_EQ(record.Task_Data[2].Data, TAnsiCharArray(sent.begin() + 41, sent.end()));
}

// Each reply is a 0x00 status byte followed by only the first keep bytes of the stored block. With
// 0 bytes the read fails. With 1 byte no entries are made, with 6 only one entry, and with 13 all
// three entries exist but none has data. With 30 bytes task 0 fits (13 + 14 = 27), and with 54
// bytes task 2 falls one byte short (41 + 14 = 55).
TEST_F(ListCommands, TruncatedScheduleRepliesNeverReadPastTheData)
{
    ASSERT_TRUE(WriteSchedule(link, request, Device, CmdWriteSchedule, tasks(3), TWindowHandle{}, status, "Write"));
    struct Case {
        std::size_t keep; // bytes of the block kept in the reply
        bool ok;
        std::size_t entries;
        std::size_t filled;
    };
    const Case cases[] = {{0, false, 0, 0}, {1, true, 0, 0}, {6, true, 1, 0},
                          {13, true, 3, 0}, {30, true, 3, 1}, {54, true, 3, 2}};
    const TAnsiCharArray block = storedBytes(device, ScheduleStore);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keep);
        device.setHandler(CmdReadSchedule, [&](TestDevice &, const DeviceRequest &) {
            TAnsiCharArray reply{0x00};
            reply.insert(reply.end(), block.begin(), block.begin() + std::ptrdiff_t(c.keep));
            return std::optional<TAnsiCharArray>(reply);
        });
        tag_KSMSchedule record;
        EXPECT_EQ(ReadSchedule(link, request, Device, record, CmdReadSchedule, TWindowHandle{}, status, "Read"), c.ok);
        EXPECT_EQ(record.Task_Data.size(), c.entries);
        std::size_t filled = 0;
        for (const auto &task : record.Task_Data)
            filled += task.Data.size() == 14 ? 1 : 0;
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(ListCommands, DeviceRefusalFailsTheWrite)
{
    device.setFault(CmdWriteSchedule, {.kind = DeviceFault::BadStatus, .status = 3});
    EXPECT_FALSE(WriteSchedule(link, request, Device, CmdWriteSchedule, tasks(1), TWindowHandle{}, status, "Write"));
    // A refusal with status 3 makes the link ask a second time before giving up, so the device
    // sees the command twice.
    EXPECT_EQ(device.requestCount(CmdWriteSchedule), 2) << "asked once more";
}

} // namespace
