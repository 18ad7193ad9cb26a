// Figure 5: a network search answered by 200 test devices on loopback
// addresses (127.0.0.2 to 127.0.0.201), all behind one hub (UdpHub) that
// stands in for the broadcast domain.

#include "job_rig.h"

#include "device/list_commands.h"
#include "device/raw_link.h"
#include "device/udp_hub.h"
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

#include <cstdio>
#include <memory>

namespace bench {

using namespace testdevice;

namespace {

// Each device takes the address 127.0.0.(2 + i), and each bare round expects one reply from every
// one of them.
constexpr int DeviceCount = 200;

// Sends one request to the hub and takes replies until `expected` came or
// the wait ran out; the number that came.
int bareRound(RawLink &raw, const TAnsiCharArray &wire, int expected)
{
    // A failed write counts as no replies, so the caller's reply total falls short instead of
    // stopping the run.
    if (!raw.write(wire))
        return 0;
    int got = 0;
    // Each receive waits up to 500 for data, and the first empty one ends the round. A round with
    // a missing device therefore lasts one extra silent wait, while a complete round stops at the
    // last expected reply.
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
        // One device that will not start ends the whole benchmark with a single row naming it. The
        // devices already started are destroyed when the vector goes out of scope.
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
        // The last two bytes of the MAC hold i, which keeps the devices apart. For example, i =
        // 199 gives 0x00 then 0xC7.
        storeBytes(*device, MacStore, {0x00, 0x11, 0x22, 0x33, Byte(i >> 8), Byte(i)});
        devices.push_back(std::move(device));
    }
    std::vector<const TestDevice *> members;
    for (const auto &d : devices)
        members.push_back(d.get());
    // The hub keeps raw pointers into `devices`, which lives until the function returns.
    UdpHub hub(members);

    table.section("network search, 200 devices on loopback");
    // Each timing set measures three things in turn: the search routine alone, the search job
    // through the worker, and the bare exchange.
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
            // The totals are reset before each part, so each floor counts only that part's pauses
            // and silent waits.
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
            // `listed` stays 0 when the link did not open.
            listed = found.size();
        }

        // The search job through the worker, as the connection dialog runs it.
        AgreeingPrompts prompts;
        SetPromptService(&prompts);
        TSession session;
        JobSessionEnabler enabler{session};
        TCommunicateThread thread{shared, &enabler};
        RegisterAllJobs(thread);
        // The worker is published in `shared` only after its jobs are registered.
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
        // The loop runs only when staging succeeded and the job has not already finished. A failed
        // staging is not waited for; it shows up as JOB FAILED in the note.
        if (staged && !sink.done)
            loop.exec();
        const double seconds = monotonicSeconds() - start;
        const TWaitTotals waits = WaitTotals();
        // The worker shuts down before the prompt service is cleared, because `prompts` ends with
        // this iteration.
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
        // The floor is the waits converted from milliseconds plus the bare time. For example, 250
        // + 150 ms of waits and 0.2 s bare give 0.6 s.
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
    // The catalogue is released only once, after both timing sets.
    ReleaseModelCatalogue();
}

} // namespace bench
