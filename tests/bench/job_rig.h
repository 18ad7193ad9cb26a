#pragma once

// A processor on the test device and the program's worker thread talking to
// it over one link, as the main window would: requests staged on the real
// worker, result messages delivered into this (the user-interface) thread.
// A run measures the job from staging to its final message, with the waits
// the link recorded and the device's traffic, and replays the same requests
// bare on the same link for the floor.

#include "bench.h"

#include "device/test_device.h"
#include "link/communicate_thread.h"
#include "link/control_enabler.h"
#include "link/link_settings.h"
#include "link/prompt_service.h"
#include "link/result_sink.h"
#include "link/wait_ledger.h"
#include "model/session.h"

#include <functional>
#include <memory>
#include <set>

struct TSession;

class QEventLoop;

namespace bench {

// A family-1 processor of the embedded catalogue that cascades up to four.
constexpr Word BenchModel = 23378;

// Every question is answered with yes.
class AgreeingPrompts : public PromptService
{
public:
    PromptAnswer showPrompt(TWindowHandle, const QString &, const QString &, PromptIcon,
                            PromptButtons buttons) override
    {
        return buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
};

// What the main window does with the records the jobs measured here hand it:
// the model loaded on the first version, parameters decoded into the device.
class BenchSink : public ResultSink
{
public:
    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override;

    QEventLoop *loop = nullptr;
    TLinkShared *shared = nullptr; // takes the loaded model's transfer sizes
    TSession *session = nullptr;   // the run's, where the model is loaded
    bool done = false;
    TSendResult result = seOK;
    QString lastText;
    int messages = 0;
};

// No windows to enable; the jobs copy the session the rig was given.
class BenchEnabler : public ControlEnabler
{
public:
    void DisableAllControls() override {}
    void EnableDeviceControls() override {}
    void EnableLinkControls() override {}
    void ResetReadBackTimer(const tag_ReadBackStatus &) override {}
    const TSession *JobSession() const override { return session; }

    const TSession *session = nullptr;
};

const char *linkName(testdevice::DeviceLink link);

// The processors answering at cascade addresses 1 to n.
std::set<Word> cascadeOf(int n);

struct JobRun {
    bool ok = false;
    double seconds = 0;
    double waitSeconds = 0;  // pauses and silent reply waits the settings asked for
    double bareSeconds = 0;  // the same exchanges, bare on the same link
    TWaitTotals waits;
    testdevice::DeviceTraffic traffic;
    std::size_t exchanges = 0;
    QString text;
};

class JobRig
{
public:
    using Stage = std::function<bool(TCommunicateThread &, TCommunication &, TWindowHandle)>;

    // session: the run's, whose model is in force; it outlives the rig.
    JobRig(testdevice::DeviceLink link, TimingSet timing, TSession &session);
    ~JobRig();

    bool ok() const { return m_ok; }
    testdevice::TestDevice device;
    TTimingSettings timingSettings; // the links below wait by them
    TLinkShared shared;
    TCommunication link{shared};

    // Runs one job of the kind; the staging call fills in its request.
    JobRun run(TSendType kind, const Stage &stage);

private:
    testdevice::DeviceLink m_link;
    TimingSet m_timing;
    bool m_ok = false;
    BenchSink m_sink;
    BenchEnabler m_enabler;
    AgreeingPrompts m_prompts;
    std::unique_ptr<TCommunicateThread> m_thread;
};

// The loopback adapter's id as the link settings name it.
QString loopbackAdapter();

// The device holds the set's parameter words, as after a write of them all.
void holdOnDevice(const tag_KSMRange &range, testdevice::TestDevice &device, const TKSM_para &set);
// The set with every parameter changed, so that a whole write sends them all.
TKSM_para everythingChanged(const tag_KSMRange &range, const TKSM_para &set);

// The time the same requests take bare on the link: each written with the
// product's framing alone and its reply awaited. NaN when the link fails.
double replayBare(testdevice::DeviceLink link, testdevice::TestDevice &device,
                  const std::vector<testdevice::DeviceRequest> &requests);

} // namespace bench
