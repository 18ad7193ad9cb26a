// Figure 5: a network search answered by 200 test devices on loopback
// addresses (127.0.0.2 to 127.0.0.201). A small hub on 127.0.0.1 stands in
// for the broadcast domain: what the program sends to it goes to every
// device, and every reply comes back to the program.

#include "job_rig.h"

#include "device/list_commands.h"
#include "device/raw_link.h"
#include "jobs/job_registry.h"
#include "link/cmd_network.h"
#include "link/command_support.h"
#include "link/network_payload.h"
#include "link/transaction.h"
#include "model/catalog.h"
#include "model/timing.h"
#include "model/session.h"
#include "link/session_enabler.h"

#include <QEventLoop>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace bench {

using namespace testdevice;

namespace {

constexpr int DeviceCount = 200;

class Hub
{
public:
    explicit Hub(const std::vector<std::unique_ptr<TestDevice>> &devices)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        int size = 4 << 20;
        setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        socklen_t len = sizeof addr;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        for (const auto &d : devices) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            inet_pton(AF_INET, d->address().c_str(), &to.sin_addr);
            to.sin_port = htons(d->udpPort());
            m_devices.push_back(to);
        }
        m_thread = std::thread([this] { run(); });
    }
    ~Hub()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    std::uint16_t port() const { return m_port; }

private:
    bool fromDevice(const sockaddr_in &from) const
    {
        for (const sockaddr_in &d : m_devices)
            if (d.sin_addr.s_addr == from.sin_addr.s_addr && d.sin_port == from.sin_port)
                return true;
        return false;
    }
    void run()
    {
        Byte buffer[65536];
        sockaddr_in program{};
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &len);
            if (n <= 0)
                continue;
            if (fromDevice(from)) {
                ::sendto(m_fd, buffer, size_t(n), 0, reinterpret_cast<sockaddr *>(&program), sizeof program);
            } else {
                program = from;
                for (const sockaddr_in &d : m_devices)
                    ::sendto(m_fd, buffer, size_t(n), 0, reinterpret_cast<const sockaddr *>(&d), sizeof d);
            }
        }
    }

    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::vector<sockaddr_in> m_devices;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Sends one request to the hub and takes replies until `expected` came or
// the wait ran out; the number that came.
int bareRound(RawLink &raw, const TAnsiCharArray &wire, int expected)
{
    if (!raw.write(wire))
        return 0;
    int got = 0;
    while (got < expected && raw.receive(500).DataLen() > 0)
        ++got;
    return got;
}

} // namespace

void runSearch(Table &table)
{
    InstallModelCatalogue(LoadModelCatalogue());
    std::vector<std::unique_ptr<TestDevice>> devices;
    for (int i = 0; i < DeviceCount; ++i) {
        TestDevice::Options options;
        options.address = "127.0.0." + std::to_string(2 + i);
        auto device = std::make_unique<TestDevice>(options);
        if (!device->start()) {
            Row r;
            r.figure = "search: " + options.address + " did not start: " + device->errorString();
            table.add(r);
            return;
        }
        DeviceVersion v;
        v.ksmType = 26194; // a model that offers the IP configuration
        v.firmwareFunction = 0xFF;
        device->setVersion(v);
        storeBytes(*device, MacStore, {0x00, 0x11, 0x22, 0x33, Byte(i >> 8), Byte(i)});
        devices.push_back(std::move(device));
    }
    Hub hub(devices);

    table.section("network search, 200 devices on loopback");
    for (TimingSet timing : {TimingSet::Defaults, TimingSet::Shortened}) {
        TTimingSettings settings;
        TLinkShared shared;
        shared.SessionTiming = BorrowedTiming(settings);
        TCommunication link{shared};
        link.FKSM_Comm_Mode = Net_connect;
        link.FtagNetwork.FAdapterID = loopbackAdapter();
        link.FtagNetwork.FNetwork_Mode = Net_connect_AP;
        link.FtagNetwork.FBroadcast_IP = QStringLiteral("127.0.0.1");
        link.FtagNetwork.FBroadcast_Port = hub.port();
        link.FtagNetwork.FLocal_Port = 0;
        applyTiming(timing, settings);
        applyLinkTiming(timing, link);

        // The full list, as the search routine gathers it.
        std::size_t listed = 0;
        {
            ResetWaitTotals();
            TPhy1Packet request;
            request.setSrc_addr(::ComputerAddress);
            request.setDst_addr(0xF100);
            request.setController_Class(ProcessorControllerClass);
            std::vector<tag_Net_SearchInfo> found;
            if (OpenLink(link)) {
                const TAnsiCharArray payload = BuildSearchPayload();
                TransactSearch(link, request, CmdNetworkConfig, payload, Word(payload.size()), found,
                               settings.CommandWritePause, true, 1);
                CloseLink(link);
            }
            listed = found.size();
        }

        // The search job through the worker, as the connection dialog runs it.
        AgreeingPrompts prompts;
        SetPromptService(&prompts);
        TSession session;
        JobSessionEnabler enabler{session};
        TCommunicateThread thread{shared, &enabler};
        RegisterAllJobs(thread);
        shared.Worker = &thread;
        BenchSink sink;
        sink.session = &session;
        QEventLoop loop;
        sink.loop = &loop;
        ResetWaitTotals();
        link.FSendType = SendType_KSM_Netsearch;
        const double start = monotonicSeconds();
        const bool staged = thread.SendCommand(
            link, {.form = RequestForm::Sign, .szMessagestr = QStringLiteral("Search"), .hdl = sink.hdl(),
                   .nSpecialSign = NetConfigSearch});
        if (staged && !sink.done)
            loop.exec();
        const double seconds = monotonicSeconds() - start;
        const TWaitTotals waits = WaitTotals();
        thread.shutdown();
        shared.Worker = nullptr;
        SetPromptService(nullptr);

        // Bare: the version read and the search, each answered by every device.
        double bare = None;
        int bareReplies = 0;
        {
            RawLink raw("127.0.0.1", hub.port());
            const double t0 = monotonicSeconds();
            bareReplies += bareRound(raw, requestWire(0x82, 1, 0xF100), DeviceCount);
            bareReplies += bareRound(raw, requestWire(CmdNetworkConfig, 2, 0xF100, BuildSearchPayload()), DeviceCount);
            bare = monotonicSeconds() - t0;
        }

        Row r;
        r.figure = std::string("search, ") + timingName(timing);
        r.measured = seconds;
        r.floor = static_cast<double>(waits.pauseMs + waits.silentMs) / 1000.0 + bare;
        r.maxRatio = 1.2;
        char note[160];
        std::snprintf(note, sizeof note, "%zu of %d listed; waits %.3f s, bare %.3f s (%d replies)%s", listed,
                      DeviceCount, static_cast<double>(waits.pauseMs + waits.silentMs) / 1000.0, bare,
                      bareReplies, staged && sink.done && sink.result == seOK ? "" : " JOB FAILED");
        r.note = note;
        table.add(r);
        std::fprintf(stderr, "  %s  %.3f s\n", r.figure.c_str(), seconds);
    }
    ReleaseModelCatalogue();
}

} // namespace bench
