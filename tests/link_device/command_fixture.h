#pragma once

// A processor on the test device and the program's link to it, with every
// pause and reply wait shortened, for the command routines. The messages the
// routines send reach a recording window on the test thread.

#include "device/test_device.h"
#include "link/recording_sink.h"

#include "link/adapters.h"
#include "link/command_support.h"
#include "link/link_settings.h"
#include "link/transaction.h"
#include "model/session.h"
#include "model/job_view.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

class CommandTest : public ::testing::Test
{
protected:
    static constexpr Byte Address = 1;
    static constexpr Word Device = 0xF101;

    void SetUp() override
    {
        m_jobScope.emplace(&jobView);
        shared.LinkAbortRequest = false;
        shared.SessionTiming = BorrowedTiming(timing);
        // The reply wait: the test device answers at once, so only a stalled
        // machine runs into it; a test that expects silence pays it in full
        // and may shorten it just for the silent exchange.
        timing.FrameWaitTimeout = 300;
        timing.FrameInterval = 0;
        timing.CommandSettlePause = 0;
        timing.CommandWritePause = 0;
        timing.CommandCountdownStep = 0;
        ASSERT_TRUE(device.start()) << device.errorString();
        link.FnReadWaitTimeOut = 300;
        link.FtagKSMPort.FnCloseWait = 0;
        link.FtagKSMPort.FnPollInterval = 2;
        link.FtagNetwork.FnPollInterval = 2;
        link.FtagWireless.FnPollInterval = 2;
        useSerial();
        addressRequest();
    }

    void TearDown() override
    {
        closeLink();
        SetCommandClock({});
        shared.LinkAbortRequest = false;
        m_jobScope.reset();
    }

    static QString loopbackAdapterId()
    {
        for (const auto &entry : SystemInterfaces())
            if (entry.loopback)
                return AdapterIdPrefix + entry.name;
        return {};
    }

    void closeLink()
    {
        if (link.FbOpen)
            CloseLink(link);
    }

    void useSerial()
    {
        closeLink();
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
        ASSERT_TRUE(OpenLink(link));
    }

    // Ethernet with a fixed address: TCP to the device.
    void useEthernet()
    {
        closeLink();
        ethernetSettings(link);
        ASSERT_TRUE(OpenLink(link));
    }
    // The settings of that link, for a link object of the test's own.
    void ethernetSettings(TCommunication &target) const
    {
        target.FKSM_Comm_Mode = Net_connect;
        target.FtagNetwork.FAdapterID = loopbackAdapterId();
        target.FtagNetwork.FNetwork_Mode = Net_connect_STA;
        target.FtagNetwork.FNetwork_IP = QString::fromStdString(device.address());
        target.FtagNetwork.FNetwork_Port = device.tcpPort();
    }

    void useWifi()
    {
        closeLink();
        link.FKSM_Comm_Mode = WIFI_connect;
        link.FtagWireless.FAdapterID = loopbackAdapterId();
        link.FtagWireless.FWireless_Mode = Net_connect_AP;
        link.FtagWireless.FWireless_AP_IP = QString::fromStdString(device.address());
        link.FtagWireless.FWireless_AP_Port = device.tcpPort();
        ASSERT_TRUE(OpenLink(link));
    }

    void addressRequest()
    {
        request = TPhy1Packet();
        request.setSrc_addr(ComputerAddress);
        request.setDst_addr(Device);
        request.setController_Class(8);
        request.setVersion(TPhy1Packet::ProtocolVersion);
    }

    // Commands the device received, in order.
    std::vector<Byte> commands() const
    {
        std::vector<Byte> out;
        for (const testdevice::DeviceRequest &r : device.requests())
            out.push_back(r.command);
        return out;
    }

    // The text of the last message, or nothing when none came.
    QString lastText() const { return sink.messages.empty() ? QString() : sink.messages.back().status.szMessagestr; }

    QStringList texts() const
    {
        QStringList out;
        for (const ReceivedMessage &m : sink.messages)
            out << m.status.szMessagestr;
        return out;
    }

    std::vector<std::uint32_t> percents() const
    {
        std::vector<std::uint32_t> out;
        for (const ReceivedMessage &m : sink.messages)
            out.push_back(m.status.nPercentValue);
        return out;
    }

    // The payloads of the requests with this command, in order.
    std::vector<TAnsiCharArray> payloads(Byte command) const
    {
        std::vector<TAnsiCharArray> out;
        for (const testdevice::DeviceRequest &r : device.requests())
            if (r.command == command)
                out.push_back(r.payload);
        return out;
    }

    // The 0xB0 requests that change device state (the queries, sub-code 54,
    // left out), in order.
    std::vector<TAnsiCharArray> writes() const
    {
        std::vector<TAnsiCharArray> out;
        for (const TAnsiCharArray &p : payloads(0xB0))
            if (!p.empty() && p[0] != 54)
                out.push_back(p);
        return out;
    }

    // Makes the device answer a command with these reply bytes (status first).
    void answerWith(Byte command, const TAnsiCharArray &reply)
    {
        device.setHandler(command, [reply](testdevice::TestDevice &, const testdevice::DeviceRequest &) {
            return std::optional<TAnsiCharArray>(reply);
        });
    }

    TWindowHandle hdl() const { return sink.hdl(); }

    testdevice::TestDevice device;
    // The session's timing settings, shortened here; the links made on
    // shared wait by them.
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
    RecordingSink sink;

private:
    std::optional<TModelViewScope> m_jobScope;
};
