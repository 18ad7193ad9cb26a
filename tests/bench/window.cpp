// Figures 2, 3 and 4: the main window. Device jobs started through the
// window, whose result messages it shows while the worker waits for it:
// their time beside their floor, and the CPU the window's thread spends on
// them. The longest gap between two ticks of a 5 ms timer in the
// user-interface thread while device jobs run and while the window switches
// language, demo model and size; the start-up to the window shown and the
// close with the settings written (child processes, median of 10); the peak
// resident size after a connect and a read-all (a child process against a
// test device in this one).

#include "job_rig.h"

#include "jobs_device/package_builder.h"

#include "device/screen_commands.h"
#include "link/communicate_thread.h"
#include "link/link_access.h"
#include "link/link_settings.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "model/timing.h"
#include "ui/shell/desktop_environment.h"
#include "ui/shell/main_window.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/shell/program_run.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_worker.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <time.h>

namespace bench {

using namespace testdevice;

namespace {

constexpr int TickMs = 5;
constexpr double GapLimitMs = 50;
constexpr double StartLimitS = 0.3;
constexpr double RssLimitMb = 80;
constexpr int WaitLimitMs = 120000; // a bound for a job that never ends, not a timing

// The longest time between two ticks of a 5 ms timer while it runs.
class GapMeter
{
public:
    GapMeter()
    {
        m_timer.setInterval(TickMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stopMs()
    {
        m_timer.stop();
        const qint64 now = m_clock.nsecsElapsed();
        return static_cast<double>(std::max(m_longest, now - m_last)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The desktop as the program sees it, with the loopback adapter as the only
// wired one and no wireless one: the window's own search then reaches the
// test device and nothing else on this machine.
class LoopbackDesktop : public DesktopEnvironment
{
public:
    Ttag_adapterInfos wiredAdapters() override
    {
        tag_AdapterInfo loopback;
        loopback.AdapterID = loopbackAdapter();
        loopback.AdapterName = QStringLiteral("lo");
        return {loopback};
    }
    Ttag_adapterInfos wirelessAdapters() override { return {}; }
};

// What the worker calls the window's controls with, passed on unchanged;
// the call that enables them again after a job (the worker's last call into
// the window) ends a wait for the job.
class JobEndWatch : public ControlEnabler
{
public:
    void DisableAllControls() override { window->DisableAllControls(); }
    void EnableDeviceControls() override
    {
        window->EnableDeviceControls();
        end();
    }
    void EnableLinkControls() override
    {
        window->EnableLinkControls();
        end();
    }
    void ResetReadBackTimer(const tag_ReadBackStatus &rest) override { window->ResetReadBackTimer(rest); }
    const TSession *JobSession() const override { return window->JobSession(); }

    ControlEnabler *window = nullptr;
    QEventLoop *loop = nullptr;
    bool ended = false;

private:
    void end()
    {
        ended = true;
        if (loop)
            loop->quit();
    }
};

// The program's main window as app/main.cpp makes it, on that desktop.
struct ProgramWindow {
    LoopbackDesktop desktop;
    AgreeingPrompts prompts;
    JobEndWatch jobEnds; // outlives the worker, which calls it
    std::unique_ptr<TFKSM_Main> window;

    explicit ProgramWindow(PromptService *service = nullptr)
    {
        SessionServices services;
        services.environment = &desktop;
        services.prompts = service ? service : &prompts;
        services.makeWorker = [this](ControlEnabler *enabler, TSession &session) -> std::unique_ptr<ShellWorker> {
            jobEnds.window = enabler;
            return std::make_unique<ThreadWorker>(&jobEnds, session);
        };
        window = std::make_unique<TFKSM_Main>(services);
        desktop.setMainWindow(window.get());
    }
};

// Points the window's link at the device over TCP on loopback.
void pointAt(TCommunication &link, const std::string &address, std::uint16_t tcpPort)
{
    link.FKSM_Comm_Mode = Net_connect;
    link.FtagNetwork.FAdapterID = loopbackAdapter();
    link.FtagNetwork.FNetwork_Mode = Net_connect_STA;
    link.FtagNetwork.FNetwork_IP = QString::fromStdString(address);
    link.FtagNetwork.FNetwork_Port = tcpPort;
}

// The window's running worker thread; null once it has ended.
const TCommunicateThread *workerOf(TFKSM_Main &window)
{
    return window.worker().linkShared().Worker;
}

// Stages a job through the window's request helper and waits, with events
// flowing, until the worker has finished it.
bool runThroughWindow(TFKSM_Main &window, TSendType kind,
                      const std::function<bool(ShellWorker &, TCommunication &)> &stage)
{
    const TCommunicateThread *worker = workerOf(window);
    const std::uint64_t before = worker ? worker->finishedRequests() : 0;
    if (!window.requests().send(kind, window.hdl(), stage))
        return false;
    return QTest::qWaitFor([&] { return worker && worker->finishedRequests() > before; }, WaitLimitMs);
}

// Aims the window's stored link at the device before the window is shown,
// as an operator's settings would name it.
void aimAtDevice(TFKSM_Main &window, const std::string &address, std::uint16_t tcpPort)
{
    pointAt(window.link(), address, tcpPort);
    if (window.session().DeviceList)
        window.session().DeviceList->KSM_Comm_Mode = Net_connect;
}

// Shows the window, which searches for the processor by itself (its own
// connection, as at every start), and waits until that search has ended and
// let go of the link. True when the device was found.
bool showAndConnect(TFKSM_Main &window)
{
    window.show();
    const bool ended = QTest::qWaitFor(
        [&] {
            const TCommunicateThread *worker = workerOf(window);
            return worker && worker->finishedRequests() >= 1 && !window.worker().linkShared().Communicating
                   && window.core().linkSettings() && !LinkIsBusy(window.link());
        },
        WaitLimitMs);
    return ended && window.session().CurrentModelRange.KSM_Connected;
}

// The shortened timings for a window not shown yet. The product's timings
// count as in force, so the window's start leaves the shortened ones alone;
// that start then leaves the palette alone too (it puts both in force at
// once), so the stored theme's palette is put in force here, as the start
// would have, and the window is drawn in its colours.
void shortenTimings(TFKSM_Main &window)
{
    TSession &session = window.session();
    ApplyTimingDefaults(session);
    ApplyTheme(session, session.SystemSettings, false);
    applyTiming(TimingSet::Shortened, session.Timing);
}

bool readAll(TFKSM_Main &window)
{
    const QString text = QStringLiteral("benchmark");
    const TWindowHandle hdl = window.hdl();
    return runThroughWindow(window, SendType_KSM_ReadParas, [&](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(
            l,
            {.form = RequestForm::Device, .szMessagestr = text, .hdl = hdl, .nksmtype = BenchModel, .nAddress_No = 1});
    });
}

void prepareDevice(TestDevice &device)
{
    DeviceVersion v;
    v.ksmType = BenchModel;
    v.firmwareFunction = 0xFF;
    device.setVersion(v);
    device.setAddresses(cascadeOf(1));
    installScreenCommands(device);
    presetEdidBlock(device);
    device.setReg(9, 0x09);
    device.updateProcessor([](ProcessorState &s) { s.operationReads = 0; });
}

// Stages the update of a 1 MiB package (its controller and video parts).
std::function<bool(ShellWorker &, TCommunication &)> firmwareStage(TWindowHandle hdl, const QString &text)
{
    const auto package = std::make_shared<const TAnsiCharArray>(firmwaretest::makePackage(
        1, BenchModel, false,
        {{PartIndex_MCU, 1, firmwaretest::bytesOf(192 * 1024, 5)},
         {PartIndex_DSP, 1, firmwaretest::bytesOf(832 * 1024, 9)}}));
    return [hdl, text, package](ShellWorker &w, TCommunication &l) {
        return w.SendCommand(l, {.form = RequestForm::Firmware,
                                 .szMessagestr = text,
                                 .hdl = hdl,
                                 .nksmtype = BenchModel,
                                 .nAddress_No = 1,
                                 .SendChar = package,
                                 .nSendLength = std::uint32_t(package->size())});
    };
}

QAction *namedAction(QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

double median(std::vector<double> v)
{
    if (v.empty())
        return None;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A fresh per-user config folder for this process and its children.
struct ConfigHome {
    QTemporaryDir dir;
    QByteArray old = qgetenv("XDG_CONFIG_HOME");
    ConfigHome() { qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit()); }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", old); }
};

// Counts the calls the worker makes into the user-interface thread (its
// result messages and its calls on the controls), each a blocking call.
class WorkerCallCount : public QObject
{
public:
    WorkerCallCount() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
    int calls = 0;
};

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct WindowJobRun {
    bool ok = false;
    double seconds = 0;
    double windowCpu = 0;  // the user-interface thread's
    double processCpu = 0; // every thread's, the test device's among them
    int calls = 0;
    double waitSeconds = 0;
    double bareSeconds = None;
    std::size_t exchanges = 0;
    DeviceTraffic traffic;
};

// One job as the operator starts it: staged through the window's request
// helper, its messages shown by the window while the worker waits for it,
// timed from the staging to the window's last call of the job, with the
// CPU the window's thread spent meanwhile. A function of its own, never
// inlined, so that a profiler counts one job by it (callgrind
// --toggle-collect='*runInWindow*' --dump-after='*runInWindow*').
[[gnu::noinline]] WindowJobRun runInWindow(ProgramWindow &program, TestDevice &device, TSendType kind,
                         const std::function<bool(ShellWorker &, TCommunication &)> &stage)
{
    WindowJobRun out;
    TFKSM_Main &window = *program.window;
    // A background read-back between the runs would mix its traffic in.
    window.core().stopReadBack();
    device.clearRequests();
    device.resetTraffic();
    ResetWaitTotals();
    const TCommunicateThread *worker = workerOf(window);
    const std::uint64_t before = worker ? worker->finishedRequests() : 0;

    QEventLoop loop;
    QTimer::singleShot(WaitLimitMs, &loop, &QEventLoop::quit);
    program.jobEnds.ended = false;
    program.jobEnds.loop = &loop;
    WorkerCallCount count;
    const double windowStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double start = monotonicSeconds();
    const bool staged = window.requests().send(kind, window.hdl(), stage);
    if (staged && !program.jobEnds.ended)
        loop.exec();
    out.seconds = monotonicSeconds() - start;
    out.windowCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - windowStart;
    out.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    out.calls = count.calls;
    program.jobEnds.loop = nullptr;

    // The worker counts the request done a moment after its last call.
    const bool finished =
        staged && program.jobEnds.ended
        && QTest::qWaitFor([&] { return worker && worker->finishedRequests() > before; }, WaitLimitMs);
    out.ok = finished && window.link().FSendResult == seOK;
    const TWaitTotals waits = WaitTotals();
    out.waitSeconds = static_cast<double>(waits.pauseMs + waits.silentMs) / 1000.0;
    out.traffic = device.traffic();
    const std::vector<DeviceRequest> requests = device.requests();
    out.exchanges = requests.size();
    out.bareSeconds = replayBare(DeviceLink::Tcp, device, requests);
    return out;
}

} // namespace

void runWindowJobs(Table &table)
{
    constexpr int Runs = 9;
    ConfigHome home;
    TestDevice device;
    if (!device.start())
        return;
    prepareDevice(device);
    table.section("device jobs through the main window, tcp, shortened timings (median of 9)");
    ProgramWindow program;
    TFKSM_Main &window = *program.window;
    TSession &session = window.session();
    shortenTimings(window);
    aimAtDevice(window, device.address(), device.tcpPort());
    window.link().FnReadWaitTimeOut = session.Timing.FrameWaitTimeout;
    window.link().FtagNetwork.FnPollInterval = 1;
    if (!showAndConnect(window) || !readAll(window) || !session.DeviceList
        || session.DeviceList->KSM_DataCount() == 0) {
        Row r;
        r.figure = "window tcp: the window did not connect";
        table.add(r);
        return;
    }
    // The device holds what the window read; a write of all changes each.
    TKSM_para deviceSet;
    deviceSet.Assign(session.DeviceList->GetKSM_Datas(0).KSM_Para);
    const TKSM_para edited = everythingChanged(session.CurrentModelRange, deviceSet);

    const QString text = QStringLiteral("benchmark");
    const TWindowHandle hdl = window.hdl();
    const struct {
        const char *name;
        TSendType kind;
        std::function<bool(ShellWorker &, TCommunication &)> stage;
    } cases[] = {
        {"read all parameters", SendType_KSM_ReadParas,
         [&](ShellWorker &w, TCommunication &l) {
             return w.SendCommand(l, {.form = RequestForm::Device,
                                      .szMessagestr = text,
                                      .hdl = hdl,
                                      .nksmtype = BenchModel,
                                      .nAddress_No = 1});
         }},
        {"write all parameters", SendType_KSM_SetupParas,
         [&](ShellWorker &w, TCommunication &l) {
             return w.SendCommand(l, {.form = RequestForm::ParaSetSign,
                                      .szMessagestr = text,
                                      .hdl = hdl,
                                      .nksmtype = BenchModel,
                                      .nAddress_No = 1,
                                      .nSpecialSign = 0xFFFF,
                                      .ZRA_Paras = CopyParaSet(edited)});
         }},
        // The update shows its progress message by message: the job whose
        // window share a dearer message shows most.
        {"firmware update, 1 MiB", SendType_KSM_UpdateFirmware, firmwareStage(hdl, text)},
    };
    for (const auto &c : cases) {
        std::vector<WindowJobRun> runs;
        for (int i = 0; i < Runs; ++i) {
            if (c.kind == SendType_KSM_SetupParas)
                holdOnDevice(session.CurrentModelRange, device, deviceSet);
            runs.push_back(runInWindow(program, device, c.kind, c.stage));
        }
        const auto medianOf = [&runs](double WindowJobRun::*field) {
            std::vector<double> v;
            for (const WindowJobRun &run : runs)
                v.push_back(run.*field);
            return median(v);
        };
        const bool ok = std::all_of(runs.begin(), runs.end(), [](const WindowJobRun &run) { return run.ok; });
        const WindowJobRun &first = runs.front();
        const double waits = medianOf(&WindowJobRun::waitSeconds);
        const double bare = medianOf(&WindowJobRun::bareSeconds);

        Row wall;
        wall.figure = std::string("window tcp: ") + c.name;
        wall.measured = medianOf(&WindowJobRun::seconds);
        // Beside its floor, not judged: the window's share is what the
        // figure shows.
        wall.floor = waits + bare;
        wall.wireBytes = static_cast<std::int64_t>(first.traffic.bytesIn + first.traffic.bytesOut);
        wall.payloadBytes = static_cast<std::int64_t>(first.traffic.payloadIn + first.traffic.payloadOut);
        char note[160];
        std::snprintf(note, sizeof note, "%zu exch, waits %.3f s, bare %.3f s%s", first.exchanges, waits, bare,
                      ok ? "" : " JOB FAILED");
        wall.note = note;
        table.add(wall);

        const double windowCpu = medianOf(&WindowJobRun::windowCpu);
        Row cpu;
        cpu.figure = std::string("window tcp: ") + c.name + ", window thread CPU";
        cpu.measured = windowCpu;
        std::snprintf(note, sizeof note, "%d calls from the worker, %.0f us each; process CPU %.1f ms",
                      first.calls, first.calls > 0 ? windowCpu * 1e6 / first.calls : 0.0,
                      medianOf(&WindowJobRun::processCpu) * 1000);
        cpu.note = note;
        table.add(cpu);
        std::fprintf(stderr, "  %s  %.3f s, window CPU %.1f ms\n", wall.figure.c_str(), wall.measured,
                     windowCpu * 1000);
    }
    window.close();
    program.window.reset();
}

void runWindow(Table &table, const QString &)
{
    ConfigHome home;
    TestDevice device;
    if (!device.start())
        return;
    prepareDevice(device);
    table.section("window: longest gap of a 5 ms timer in the user-interface thread");
    ProgramWindow program;
    TFKSM_Main &window = *program.window;
    TSession &session = window.session();
    shortenTimings(window);
    // A count-down the window shows second by second, at full speed.
    session.Timing.McuRebootWait = 3000;
    aimAtDevice(window, device.address(), device.tcpPort());
    window.link().FnReadWaitTimeOut = session.Timing.FrameWaitTimeout;
    window.link().FtagNetwork.FnPollInterval = 1;

    const QString text = QStringLiteral("benchmark");
    const TWindowHandle hdl = window.hdl();

    const auto update = firmwareStage(hdl, text);

    GapMeter meter;
    const auto measure = [&](const char *what, const std::function<bool()> &action) {
        meter.start();
        const bool ok = action();
        const double gap = meter.stopMs();
        Row r;
        r.figure = std::string("window gap: ") + what;
        r.measured = gap;
        r.unit = "ms";
        r.floor = TickMs;
        r.limit = GapLimitMs;
        r.note = ok ? "" : "DID NOT COMPLETE";
        table.add(r);
        std::fprintf(stderr, "  %s  %.1f ms\n", r.figure.c_str(), gap);
    };

    measure("first show and its own connection", [&] { return showAndConnect(window); });
    measure("read all parameters", [&] { return readAll(window); });
    measure("firmware update, 1 MiB", [&] {
        return runThroughWindow(window, SendType_KSM_UpdateFirmware, update);
    });
    measure("language switch (English, then Chinese)", [&] {
        QAction *english = namedAction(&window, "mni_English");
        QAction *chinese = namedAction(&window, "mni_SigleChinese");
        if (!english || !chinese)
            return false;
        english->trigger();
        QTest::qWait(20);
        chinese->trigger();
        QTest::qWait(20);
        return true;
    });
    measure("demo-mode switch", [&] {
        QMenu *demo = window.findChild<QMenu *>(QStringLiteral("advpmn_Demo"));
        if (!demo || demo->actions().isEmpty())
            return false;
        for (QAction *item : demo->actions()) {
            if (item->data().toInt() != 0 && item->data().toInt() != BenchModel) {
                item->trigger();
                QTest::qWait(20);
                return true;
            }
        }
        return false;
    });
    measure("canvas resize (window resized five times)", [&] {
        const QSize start = window.size();
        for (int i = 1; i <= 5; ++i) {
            window.resize(start.width() + 60 * i, start.height() + 40 * i);
            QTest::qWait(20);
        }
        window.resize(start);
        QTest::qWait(20);
        return true;
    });
    window.close();
    program.window.reset();
}

// ---- start-up --------------------------------------------------------------

int childStartup()
{
    int argc = 1;
    char name[] = "ledproc-config";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledproc-config"));
    DesktopEnvironment desktop;
    MessageBoxPrompts prompts;
    auto window = std::make_unique<TFKSM_Main>(ProgramServices(desktop, prompts));
    desktop.setMainWindow(window.get());
    prompts.setMainWindow(window.get());
    if (!window->started())
        return 1;
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    std::printf("SHOWN %.6f\n", monotonicSeconds());
    const double closeStart = monotonicSeconds();
    window->close();
    window.reset();
    std::printf("CLOSED %.6f\n", monotonicSeconds() - closeStart);
    std::fflush(stdout);
    return 0;
}

void runStartup(Table &table, const QString &self)
{
    ConfigHome home;
    table.section("start-up and close (offscreen, median of 10)");
    std::vector<double> shown, closed;
    bool written = true;
    for (int i = 0; i < 10; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        const double start = monotonicSeconds();
        child.start(self, {QStringLiteral("--child-startup")});
        if (!child.waitForFinished(60000))
            continue;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("SHOWN "))
                shown.push_back(line.mid(6).toDouble() - start);
            if (line.startsWith("CLOSED "))
                closed.push_back(line.mid(7).toDouble());
        }
        bool found = false;
        QDirIterator it(home.dir.path(), {QStringLiteral("ScreenList.sc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            found = found || QFileInfo(it.filePath()).lastModified().toMSecsSinceEpoch() > 0;
        }
        written = written && found;
    }
    Row r;
    r.figure = "start to main window shown";
    r.measured = median(shown);
    r.limit = StartLimitS;
    r.note = std::to_string(shown.size()) + " runs";
    table.add(r);
    Row c;
    c.figure = "close, settings written";
    c.measured = median(closed);
    c.note = written ? "settings file written" : "SETTINGS FILE MISSING";
    table.add(c);
}

// ---- memory ----------------------------------------------------------------

namespace {
double peakResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return None;
}
} // namespace

int childMemory(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const std::string address = argv[2];
    const auto port = static_cast<std::uint16_t>(std::stoi(argv[3]));
    int qtArgc = 1;
    char name[] = "ledproc-config";
    char *qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("ledproc-config"));
    ProgramWindow program;
    TFKSM_Main &window = *program.window;
    if (!window.started())
        return 1;
    aimAtDevice(window, address, port);
    const bool ok = showAndConnect(window) && readAll(window);
    std::printf("RSS %.3f %s\n", peakResidentMb(), ok ? "ok" : "failed");
    std::fflush(stdout);
    window.close();
    program.window.reset();
    return 0;
}

void runMemory(Table &table, const QString &self)
{
    ConfigHome home;
    TestDevice device;
    if (!device.start())
        return;
    prepareDevice(device);
    table.section("memory");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(self, {QStringLiteral("--child-memory"), QString::fromStdString(device.address()),
                       QString::number(device.tcpPort())});
    child.waitForFinished(120000);
    Row r;
    r.figure = "peak resident size after connect + read all";
    r.unit = "MB";
    r.limit = RssLimitMb;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("RSS ")) {
            const QList<QByteArray> parts = line.split(' ');
            r.measured = parts.value(1).toDouble();
            r.note = parts.value(2) == "ok" ? "" : "JOBS FAILED";
        }
    }
    table.add(r);
}

} // namespace bench
