// Figure 1: the device jobs against the test device over TCP, UDP and the
// pseudo-terminal, with the product's timings and with every timing
// shortened, each beside its floor (mandated waits + bare exchanges).

#include "job_rig.h"

#include "jobs_device/package_builder.h"

#include "jobs/logo_image.h"
#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/session.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace bench {

using namespace testdevice;

namespace {

// A job passes when it takes at most 1.2 times its floor: waits of 0.8 s plus a bare time of 0.2 s
// give a floor of 1.0 s, which passes up to 1.2 s.
constexpr double JobTargetRatio = 1.2;

// The device list of the window: one processor of the model at address 1.
void makeCurrentDevice(TSession &session)
{
    // The device list is replaced by a fresh one holding a single device at address 1, and
    // CurrentDeviceIndex 0 points at it.
    session.SelectedModelType = BenchModel;
    LoadModelRange(session, BenchModel, 0xFF, false);
    session.DeviceList = std::make_unique<Tksm>();
    auto data = std::make_unique<TKSM_Data>();
    InitDeviceData(session, BenchModel, 1, *data);
    session.DeviceList->AddKSM_Data(std::move(data));
    session.CurrentDeviceIndex = 0;
    session.DemoMode = false;
}

// A 1 MiB package for the model: 192 KiB for the main controller (its region
// holds 256 KiB with its header), the rest for the DSP.
TAnsiCharArray firmwarePackage()
{
    using namespace firmwaretest;
    // The two parts add up to 192 + 832 = 1024 KiB.
    return makePackage(1, BenchModel, false,
                       {{PartIndex_MCU, 1, bytesOf(192 * 1024, 5)}, {PartIndex_DSP, 1, bytesOf(832 * 1024, 9)}});
}

// One job to measure: the send type the link is set to, how many processors answer, and the call
// that stages the request on the worker.
struct JobCase {
    const char *name;
    TSendType kind;
    int cascade; // processors present
    JobRig::Stage stage;
};

} // namespace

// For each timing set, each link gets its own session and rig, so no device, thread or model state
// carries over from one link to the next. The catalogue is installed first and released only after
// every job has run.
void runDeviceJobs(Table &table, bool quick)
{
    InstallModelCatalogue(LoadModelCatalogue());
    // The temporary directory, and the logo file in it, last until the function returns, which
    // covers every boot-logo job.
    QTemporaryDir dir;
    const QString logoFile = dir.filePath(QStringLiteral("logo.png"));
    {
        // The picture is a 256 by 128 gradient. Every channel stays within 0 to 255 (x up to 255,
        // y*2 up to 254, and the sum masked), and it is saved as PNG for the custom-logo job to
        // send.
        QImage picture(256, 128, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y * 2, (x + y) & 0xFF));
        picture.save(logoFile);
    }
    // The package is built once and reused by every firmware job across both timing sets.
    const TAnsiCharArray package = firmwarePackage();

    // With quick set, only the shortened timings run, so the default-timing section is left out.
    const std::vector<TimingSet> timings = quick ? std::vector<TimingSet>{TimingSet::Shortened}
                                                 : std::vector<TimingSet>{TimingSet::Defaults, TimingSet::Shortened};
    for (TimingSet timing : timings) {
        table.section(std::string("device jobs, ") + timingName(timing));
        for (DeviceLink linkKind : {DeviceLink::Tcp, DeviceLink::Udp, DeviceLink::Serial}) {
            TSession session;
            makeCurrentDevice(session);
            JobRig rig(linkKind, timing, session);
            // This row has a name and nothing else, so it prints without a verdict and does not
            // count as a miss.
            if (!rig.ok()) {
                Row r;
                r.figure = std::string(linkName(linkKind)) + ": test device did not start";
                table.add(r);
                continue;
            }
            // A copy of the device's parameters before any job runs; this is the baseline the
            // device is later reset to.
            const TKSM_para deviceSet = [&session] {
                TKSM_para p;
                p.Assign(session.DeviceList->GetKSM_Datas(0).KSM_Para);
                return p;
            }();
            // The device starts out holding the baseline. The edited set differs in every
            // parameter, so a full write sends them all, and the logo set is the baseline with a
            // custom logo file.
            holdOnDevice(session.CurrentModelRange, rig.device, deviceSet);
            const TKSM_para edited = everythingChanged(session.CurrentModelRange, deviceSet);
            TKSM_para logo;
            logo.Assign(deviceSet);
            logo.LOGO_Type = LogoType_Custom;
            logo.LOGO_File = logoFile;

            const QString text = QStringLiteral("benchmark");
            // The staging lambdas capture text, edited, logo and package by reference, and all of
            // these outlive every call made through them in the loop below.
            const std::vector<JobCase> cases = {
                {"connect, one device", SendType_KSM_Connecting, 1,
                 [&](TCommunicateThread &t, TCommunication &l, TWindowHandle h) {
                     return t.SendCommand(l, {.form = RequestForm::Device, .szMessagestr = text, .hdl = h});
                 }},
                {"connect, cascade of three", SendType_KSM_Connecting, 3,
                 [&](TCommunicateThread &t, TCommunication &l, TWindowHandle h) {
                     return t.SendCommand(l, {.form = RequestForm::Device, .szMessagestr = text, .hdl = h});
                 }},
                {"read all parameters", SendType_KSM_ReadParas, 1,
                 [&](TCommunicateThread &t, TCommunication &l, TWindowHandle h) {
                     return t.SendCommand(l, {.form = RequestForm::Device,
                                              .szMessagestr = text,
                                              .hdl = h,
                                              .nksmtype = BenchModel,
                                              .nAddress_No = 1});
                 }},
                {"write all parameters", SendType_KSM_SetupParas, 1,
                 [&](TCommunicateThread &t, TCommunication &l, TWindowHandle h) {
                     return t.SendCommand(l, {.form = RequestForm::ParaSetSign,
                                              .szMessagestr = text,
                                              .hdl = h,
                                              .nksmtype = BenchModel,
                                              .nAddress_No = 1,
                                              .nSpecialSign = 0xFFFF,
                                              .ZRA_Paras = CopyParaSet(edited)});
                 }},
                {"boot logo", SendType_KSM_LOGO, 1,
                 [&](TCommunicateThread &t, TCommunication &l, TWindowHandle h) {
                     return t.SendCommand(l, {.form = RequestForm::ParaSet,
                                              .szMessagestr = text,
                                              .hdl = h,
                                              .nksmtype = BenchModel,
                                              .nAddress_No = 1,
                                              .ZRA_Paras = CopyParaSet(logo)});
                 }},
                {"firmware update, 1 MiB", SendType_KSM_UpdateFirmware, 1,
                 [&](TCommunicateThread &t, TCommunication &l, TWindowHandle h) {
                     // Each firmware staging wraps a fresh shared copy of the package, and the
                     // sent length is taken from its size.
                     return t.SendCommand(l, {.form = RequestForm::Firmware,
                                              .szMessagestr = text,
                                              .hdl = h,
                                              .nksmtype = BenchModel,
                                              .nAddress_No = 1,
                                              .SendChar = std::make_shared<const TAnsiCharArray>(package),
                                              .nSendLength = std::uint32_t(package.size())});
                 }},
            };
            for (const JobCase &c : cases) {
                // The answering addresses are reset for each case, so only the cascade connect
                // sees three processors and every other job sees one.
                rig.device.setAddresses(cascadeOf(c.cascade));
                // A write leaves the edited values on the device, so the baseline is restored
                // before each write run, and each write starts from the same contents.
                if (c.kind == SendType_KSM_SetupParas)
                    holdOnDevice(session.CurrentModelRange, rig.device, deviceSet);
                // A long run is one figure; runs of a few milliseconds are
                // taken five times and the median kept.
                JobRun run = rig.run(c.kind, c.stage);
                // A run under 50 ms is taken four more times. The five are sorted by duration and
                // the middle one is kept (index 2), and the bare times are sorted on their own, so
                // the floor uses the median bare time rather than the bare time of the median run.
                if (run.seconds < 0.05) {
                    std::vector<JobRun> runs{run};
                    for (int i = 0; i < 4; ++i) {
                        if (c.kind == SendType_KSM_SetupParas)
                            holdOnDevice(session.CurrentModelRange, rig.device, deviceSet);
                        runs.push_back(rig.run(c.kind, c.stage));
                    }
                    std::sort(runs.begin(), runs.end(),
                              [](const JobRun &a, const JobRun &b) { return a.seconds < b.seconds; });
                    run = runs[runs.size() / 2];
                    std::vector<double> bare;
                    for (const JobRun &x : runs)
                        bare.push_back(x.bareSeconds);
                    std::sort(bare.begin(), bare.end());
                    run.bareSeconds = bare[bare.size() / 2];
                }
                Row r;
                r.figure = std::string(linkName(linkKind)) + ": " + c.name;
                r.measured = run.seconds;
                // The floor is the waits the settings demanded plus the same exchanges replayed
                // with no waits at all.
                r.floor = run.waitSeconds + run.bareSeconds;
                r.maxRatio = JobTargetRatio;
                r.wireBytes = static_cast<std::int64_t>(run.traffic.bytesIn + run.traffic.bytesOut);
                r.payloadBytes = static_cast<std::int64_t>(run.traffic.payloadIn + run.traffic.payloadOut);
                // Only the pty link gets a serial estimate: the waits plus the wire bytes at
                // 115200 baud, so 11520 bytes add 1.0 s.
                if (linkKind == DeviceLink::Serial)
                    r.serialSeconds = run.waitSeconds
                                      + serialLineSeconds(run.traffic.bytesIn + run.traffic.bytesOut);
                // snprintf cuts the note at 159 characters if it would run longer.
                char note[160];
                std::snprintf(note, sizeof note, "%zu exch, waits %.3f s (%llu pauses, %llu silent), bare %.3f s%s",
                              run.exchanges, run.waitSeconds, static_cast<unsigned long long>(run.waits.pauses),
                              static_cast<unsigned long long>(run.waits.silences), run.bareSeconds,
                              run.ok ? "" : " JOB FAILED");
                r.note = note;
                if (!run.ok)
                    r.note += ": " + run.text.toStdString();
                table.add(r);
                // Progress goes to stderr, so the table printed on stdout at the end stays in one
                // piece.
                std::fprintf(stderr, "  %s  %.3f s\n", r.figure.c_str(), r.measured);
            }
        }
    }
    ReleaseModelCatalogue();
}

} // namespace bench
