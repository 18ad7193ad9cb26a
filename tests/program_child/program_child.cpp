// The program as a process of its own, for the tests that send it real
// signals: the same run as the program's entry (ui/shell/program_run.h),
// with the real worker thread and message boxes, on a desktop of the test's
// own (no serial port or adapter of the machine is listed, so nothing but
// the saved port is ever opened). The settings are the test's: it points
// XDG_CONFIG_HOME at its own folder.
//
//   program_child run     the program; a signal ends it as its close does,
//                         and then as the signal itself does.
//   program_child stuck   the program whose automatic connection gets stuck in
//                         a system call and which sends itself SIGTERM then:
//                         the close gives up on the worker. Once the window and
//                         the application are gone, the call returns; the
//                         worker must touch nothing of them. Prints "TOUCHED n"
//                         (calls that reached the window's side after the close)
//                         and "ENDED" once the worker thread has ended; exits 0
//                         when it touched nothing, 3 otherwise.

#include "link/control_enabler.h"
#include "link/link_transport.h"
#include "link/communicate_thread.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "ui/common/shell_worker.h"
#include "ui/shell/main_window.h"
#include "ui/shell/message_box_prompts.h"
#include "ui/shell/program_run.h"
#include "ui/shell/termination_signals.h"
#include "ui/support/fake_environment.h"

#include <QApplication>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// A medium that gets stuck in its first exchange, in a read of a pipe that
// nobody writes until the test's process closes its end; the program is
// sent SIGTERM once it is stuck there.
class StuckTransport : public LinkTransport
{
public:
    StuckTransport()
    {
        if (::pipe(m_pipe) != 0)
            std::perror("pipe");
    }
    ~StuckTransport() override
    {
        releaseCall();
        ::close(m_pipe[0]);
    }

    void releaseCall()
    {
        if (m_pipe[1] >= 0)
            ::close(m_pipe[1]);
        m_pipe[1] = -1;
    }

    bool openLink(TCommunication &) override { return true; }
    void closeLink(TCommunication &) override {}
    TSendResult exchange(TCommunication &, TPhy1Packet &, const TAnsiCharArray &, Word, const TTransactOptions &,
                         Byte &, TPhy1Packet &) override
    {
        if (!m_stuckOnce.exchange(true))
            ::kill(::getpid(), SIGTERM);
        char byte = 0;
        while (::read(m_pipe[0], &byte, 1) < 0 && errno == EINTR) {
        }
        return seSendError;
    }
    TSendResult search(TCommunication &, TPhy1Packet &, const TAnsiCharArray &, Word,
                       std::vector<tag_Net_SearchInfo> &, bool, Byte) override
    {
        return seSendError;
    }

private:
    int m_pipe[2] = {-1, -1};
    std::atomic<bool> m_stuckOnce{false};
};

// Stands between the worker and the window's side (the session core): it
// passes the worker's calls on while the window lives and counts those that
// come after the close.
class EnablerWatch : public ControlEnabler
{
public:
    ControlEnabler *core = nullptr;
    std::atomic<bool> closed{false};
    std::atomic<int> touched{0};

    void DisableAllControls() override { pass([](ControlEnabler &e) { e.DisableAllControls(); }); }
    void EnableDeviceControls() override { pass([](ControlEnabler &e) { e.EnableDeviceControls(); }); }
    void EnableLinkControls() override { pass([](ControlEnabler &e) { e.EnableLinkControls(); }); }
    void ResetReadBackTimer(const tag_ReadBackStatus &rest) override
    {
        pass([&rest](ControlEnabler &e) { e.ResetReadBackTimer(rest); });
    }
    const TSession *JobSession() const override { return closed ? nullptr : core->JobSession(); }

private:
    template <class Call>
    void pass(Call call)
    {
        if (closed) {
            ++touched;
            return;
        }
        call(*core);
    }
};

int runProgram(int argc, char **argv, bool stuck)
{
    int endingSignal = 0;
    int code = 0;
    StuckTransport transport;
    EnablerWatch watch;
    TCommunicateThread *worker = nullptr;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ledproc-config"));
        FakeEnvironment desktop;
        MessageBoxPrompts prompts;
        SessionServices services = ProgramServices(desktop, prompts);
        if (stuck) {
            services.makeWorker = [&](ControlEnabler *enabler, TSession &session) -> std::unique_ptr<ShellWorker> {
                watch.core = enabler;
                auto made = std::make_unique<ThreadWorker>(&watch, session);
                worker = &made->thread();
                return made;
            };
            SetLinkTransport(&transport);
        }
        code = RunProgramWindow(
            services,
            [&](TFKSM_Main &window) {
                prompts.setMainWindow(&window);
                if (stuck && window.started()) {
                    // The product's timings, and a close that gives up on the
                    // worker soon.
                    TSession &session = window.session();
                    ApplyTheme(session, session.SystemSettings, true);
                    session.Timing.WorkerEndWait = 300;
                }
            },
            endingSignal);
        prompts.setMainWindow(nullptr);
        watch.closed = true;
    }
    if (!stuck) {
        if (endingSignal)
            EndAsSignalled(endingSignal);
        return code;
    }

    // The window and the application have gone; the call the worker is stuck
    // in returns now.
    std::printf("CLOSED %d\n", endingSignal);
    std::fflush(stdout);
    transport.releaseCall();
    if (!worker || !worker->wait(QDeadlineTimer(20000))) {
        std::printf("WORKER DID NOT END\n");
        return 2;
    }
    std::printf("TOUCHED %d\nENDED\n", watch.touched.load());
    std::fflush(stdout);
    SetLinkTransport(nullptr);
    return watch.touched.load() == 0 ? 0 : 3;
}

} // namespace

int main(int argc, char **argv)
{
    const bool stuck = argc > 1 && std::strcmp(argv[1], "stuck") == 0;
    if (argc < 2 || (!stuck && std::strcmp(argv[1], "run") != 0)) {
        std::fprintf(stderr, "usage: program_child run|stuck\n");
        return 2;
    }
    return runProgram(argc, argv, stuck);
}
