#pragma once

// The test device reached over the program's own UDP link on loopback, with
// short reply waits and pauses, and a request frame addressed to it.

#include "device/test_device.h"

#include "link/adapters.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/net_transport.h"
#include "model/session.h"
#include "model/job_view.h"

#include <gtest/gtest.h>

#include <optional>

class UdpDeviceLink : public ::testing::Test
{
protected:
    static constexpr Word Device = 0xF101;

    void SetUp() override
    {
        m_jobScope.emplace(&jobView);
        shared.LinkAbortRequest = false;
        shared.SessionTiming = BorrowedTiming(timing);
        timing.FrameInterval = 0;
        timing.CommandWritePause = 0;
        timing.CommandSettlePause = 0;
        ASSERT_TRUE(device.start()) << device.errorString();
        link.FnReadWaitTimeOut = 300;
        link.FKSM_Comm_Mode = Net_connect;
        for (const auto &entry : SystemInterfaces())
            if (entry.loopback)
                link.FtagNetwork.FAdapterID = AdapterIdPrefix + entry.name;
        link.FtagNetwork.FNetwork_Mode = Net_connect_AP;
        link.FtagNetwork.FBroadcast_IP = QString::fromStdString(device.address());
        link.FtagNetwork.FBroadcast_Port = device.udpPort();
        link.FtagNetwork.FLocal_Port = 0;
        link.FtagNetwork.FnPollInterval = 2;
        ASSERT_TRUE(OpenNetLink(link.FtagNetwork));
        address(request, Device);
    }
    void TearDown() override
    {
        CloseNetLink(link.FtagNetwork);
        SetCommandClock({});
        shared.LinkAbortRequest = false;
        m_jobScope.reset();
    }

    static void address(TPhy1Packet &packet, Word dst)
    {
        packet.setDst_addr(dst);
        packet.setSrc_addr(testdevice::TestDevice::ComputerAddress);
        packet.setVersion(TPhy1Packet::ProtocolVersion);
        packet.setController_Class(8);
    }

    // The payload of the last request of a command.
    TAnsiCharArray lastPayload(Byte command) const
    {
        TAnsiCharArray payload;
        for (const auto &r : device.requests())
            if (r.command == command)
                payload = r.payload;
        return payload;
    }

    testdevice::TestDevice device;
    // The session's timing settings, shortened here; the link waits by them.
    TTimingSettings timing;
    TLinkShared shared;
    TCommunication link{shared};
    // The session of the run: the tests put the capability record in force
    // there. The routines under test read it as a job does, through the
    // view of the test thread, which takeJobView copies afresh the way the
    // worker does when it stages a request.
    TSession session;
    TModelView jobView;
    void takeJobView() { jobView = TakeModelView(session); }
    TPhy1Packet request;
    tag_SendStatus status;

private:
    std::optional<TModelViewScope> m_jobScope;
};

// Memory reads (0x61 RAM, 0x72 flash) answered `cut` bytes short when they
// ask for at least `from` bytes: a device whose reply was cut in transit.
inline void cutMemoryReads(testdevice::TestDevice &device, Byte command, std::size_t cut,
                           std::size_t from = 0)
{
    device.setHandler(command, [command, cut, from](testdevice::TestDevice &d,
                                                    const testdevice::DeviceRequest &r) {
        const auto &p = r.payload;
        const std::uint32_t address = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                    | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
        const std::size_t length = std::size_t(p[4] | (p[5] << 8));
        TAnsiCharArray data = command == 0x72 ? d.readFlash(address, length) : d.readRam(address, length);
        if (length >= from)
            data.resize(data.size() > cut ? data.size() - cut : 0);
        TAnsiCharArray reply(1 + data.size(), 0);
        std::copy(data.begin(), data.end(), reply.begin() + 1);
        return std::optional<TAnsiCharArray>(reply);
    });
}
