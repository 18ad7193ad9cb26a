/*
 * Runs one device job the way the main window would and measures it. JobRig starts the test
 * device, points a TCommunication at it over TCP, UDP or the pty, and builds the worker thread
 * with every job registered. run puts the timing set in force and clears the device's request log,
 * its traffic and the wait totals. It then stages the request and spins a local event loop until
 * BenchSink receives the job's final TSendResult. After that it collects the waits and traffic and
 * replays the logged requests bare through RawLink to get the floor.
 */
#include "job_rig.h"

#include "device/raw_link.h"
#include "device/screen_commands.h"
#include "jobs/job_registry.h"
#include "link/adapters.h"
#include "link/cmd_memory.h"
#include "model/model_range.h"
#include "model/param_decoders.h"
#include "model/param_number_map.h"
#include "model/param_numbering.h"
#include "model/session.h"

#include <QEventLoop>

namespace bench {

using namespace testdevice;

// A version record loads the model range, and also its transfer sizes when shared is set. A
// parameter record is decoded into device 0 only if the list has one. A TSendResult ends the run:
// it sets done even when no loop is running yet, which is why run checks done before exec. Every
// other record is ignored.
void BenchSink::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    ++messages;
    lastText = status.szMessagestr;
    VisitRecord(record, TOverloaded{
        [this](const tag_KSMVersion &v) {
            LoadModelRange(*session, v.KSM_Type, v.Firmware_Function, false);
            if (shared)
                TakeTransferSizes(*shared, session->CurrentModelRange);
            session->CurrentModelRange.Setup_Enable = v.Setup_Enable;
            session->CurrentModelRange.KSM_Connected = true;
        },
        [this](const tag_KSMParameters &r) {
            if (session->DeviceList && session->DeviceList->KSM_DataCount() > 0)
                DecodeParameters(*session, r, 0, false);
        },
        [this](TSendResult r) {
            result = r;
            done = true;
            if (loop)
                loop->quit();
        },
        [](const auto &) {},
    });
}

const char *linkName(DeviceLink link)
{
    switch (link) {
    case DeviceLink::Tcp: return "tcp";
    case DeviceLink::Udp: return "udp";
    case DeviceLink::Serial: return "pty";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

// The two base addresses are always present, plus each base + a for a = 1..n; n = 3 gives 8
// addresses and n = 0 gives only the two bases.
std::set<Word> cascadeOf(int n)
{
    std::set<Word> out{0xF100, 0xF200};
    for (int a = 1; a <= n; ++a) {
        out.insert(static_cast<Word>(0xF100 + a));
        out.insert(static_cast<Word>(0xF200 + a));
    }
    return out;
}

// The first loopback interface found wins; if there is none, the result is an empty QString.
QString loopbackAdapter()
{
    for (const auto &entry : SystemInterfaces())
        if (entry.loopback)
            return AdapterIdPrefix + entry.name;
    return {};
}

// If the device does not start, the rig stays not ok and has no thread, so run returns an empty
// JobRun and the destructor skips the shutdown.
JobRig::JobRig(DeviceLink linkKind, TimingSet timing, TSession &session) : m_link(linkKind), m_timing(timing)
{
    m_sink.session = &session;
    if (!device.start())
        return;
    DeviceVersion v;
    v.ksmType = BenchModel;
    v.firmwareFunction = 0xFF;
    device.setVersion(v);
    device.setAddresses(cascadeOf(1));
    installScreenCommands(device);
    presetEdidBlock(device);
    device.setReg(9, 0x09); // idle, every update reported done
    // The device's own processing time: none; an operation is done at the
    // first poll.
    device.updateProcessor([](ProcessorState &s) { s.operationReads = 0; });

    switch (linkKind) {
    case DeviceLink::Serial:
        link.FKSM_Comm_Mode = Serial_connect;
        link.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
        break;
    case DeviceLink::Udp:
        link.FKSM_Comm_Mode = Net_connect;
        link.FtagNetwork.FAdapterID = loopbackAdapter();
        link.FtagNetwork.FNetwork_Mode = Net_connect_AP;
        link.FtagNetwork.FBroadcast_IP = QString::fromStdString(device.address());
        link.FtagNetwork.FBroadcast_Port = device.udpPort();
        link.FtagNetwork.FLocal_Port = 0;
        break;
    case DeviceLink::Tcp:
        link.FKSM_Comm_Mode = Net_connect;
        link.FtagNetwork.FAdapterID = loopbackAdapter();
        link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
        link.FtagNetwork.FNetwork_IP = QString::fromStdString(device.address());
        link.FtagNetwork.FNetwork_Port = device.tcpPort();
        break;
    }
    // The prompt service is installed for the whole program and cleared again in the destructor.
    SetPromptService(&m_prompts);
    // The model the caller loaded is in force, as in the window after a
    // connect.
    TakeTransferSizes(shared, session.CurrentModelRange);
    // The shared link state borrows timingSettings. That member is declared before shared, so it
    // is built first and destroyed last.
    shared.SessionTiming = BorrowedTiming(timingSettings);
    m_sink.shared = &shared;
    m_sink.session = &session;
    m_enabler.session = &session;
    // Worker is set only after every job is registered on the thread.
    m_thread = std::make_unique<TCommunicateThread>(shared, &m_enabler);
    RegisterAllJobs(*m_thread);
    shared.Worker = m_thread.get();
    m_ok = true;
}

JobRig::~JobRig()
{
    // The thread is shut down before the Worker pointer that refers to it is cleared.
    if (m_thread) {
        m_thread->shutdown();
        shared.Worker = nullptr;
    }
    SetPromptService(nullptr);
}

JobRun JobRig::run(TSendType kind, const Stage &stage)
{
    JobRun out;
    if (!m_ok)
        return out;
    // Each run starts from the rig's timing set, an empty request log, zero traffic and zero wait
    // totals, so the figures cover this run only.
    applyTiming(m_timing, timingSettings);
    applyLinkTiming(m_timing, link);
    device.clearRequests();
    device.resetTraffic();
    ResetWaitTotals();
    shared.LinkAbortRequest = false;

    QEventLoop loop;
    m_sink.loop = &loop;
    m_sink.done = false;
    link.FSendType = kind;
    const double start = monotonicSeconds();
    // If staging fails, the loop pointer is cleared so a later message cannot quit a loop that has
    // gone out of scope; seconds stays 0 and ok stays false.
    if (!stage(*m_thread, link, m_sink.hdl())) {
        m_sink.loop = nullptr;
        out.text = QStringLiteral("not staged");
        return out;
    }
    // The result may already have arrived during staging; calling exec then would wait for a quit
    // that never comes.
    if (!m_sink.done)
        loop.exec();
    out.seconds = monotonicSeconds() - start;
    m_sink.loop = nullptr;

    out.waits = WaitTotals();
    out.traffic = device.traffic();
    // The wait totals are in milliseconds: 300 ms of pauses and 200 ms of silences give 0.5 s.
    out.waitSeconds = static_cast<double>(out.waits.pauseMs + out.waits.silentMs) / 1000.0;
    const std::vector<DeviceRequest> requests = device.requests();
    out.exchanges = requests.size();
    out.ok = m_sink.result == seOK;
    out.text = m_sink.lastText;
    out.bareSeconds = replayBare(m_link, device, requests);
    return out;
}

// Each logged request is written with its framing and one reply is awaited before the next. The
// sequence number runs 1 to 127 and then wraps (127 % 127 + 1 = 1). A failed write or an empty
// reply gives NaN.
double replayBare(DeviceLink linkKind, TestDevice &device, const std::vector<DeviceRequest> &requests)
{
    RawLink raw(linkKind, device);
    if (!raw.ok())
        return None;
    Byte seq = 1;
    const double start = monotonicSeconds();
    for (const DeviceRequest &r : requests) {
        if (!raw.write(requestWire(r.command, seq, r.dst, r.payload, r.controllerClass)))
            return None;
        if (raw.receive(2000).DataLen() == 0)
            return None;
        seq = static_cast<Byte>(seq % 127 + 1);
    }
    return monotonicSeconds() - start;
}

namespace {

ParamFamily benchFamily(const tag_KSMRange &range)
{
    return *ParamFamilyOfProtocol(range.KSM_Protocol);
}

} // namespace

// Every parameter number with a send value is written as two bytes, low byte first, at
// RamParameters + 2n; n = 5 with value 0x1234 puts 0x34, 0x12 at offset 10. Numbers without a
// value leave the RAM as it was.
void holdOnDevice(const tag_KSMRange &range, TestDevice &device, const TKSM_para &set)
{
    const ParamFamily family = benchFamily(range);
    for (Word n = 0; n <= ParamFamilyMaxNumber(family); ++n) {
        Word value = 0;
        if (GetParamSendValue(family, n, set, value))
            device.writeRam(DeviceMemory::RamParameters + 2u * n, {Byte(value & 0xFF), Byte(value >> 8)});
    }
}

// Flipping the lowest bit makes every value differ (0x1234 becomes 0x1235, 0 becomes 1).
// Parameters without a send value keep what the copied set holds.
TKSM_para everythingChanged(const tag_KSMRange &range, const TKSM_para &set)
{
    TKSM_para edited;
    edited.Assign(set);
    const ParamFamily family = benchFamily(range);
    for (Word n = 0; n <= ParamFamilyMaxNumber(family); ++n) {
        Word value = 0;
        if (GetParamSendValue(family, n, set, value))
            SetParamByProtocol(range, n, static_cast<Word>(value ^ 1), edited);
    }
    return edited;
}

} // namespace bench
