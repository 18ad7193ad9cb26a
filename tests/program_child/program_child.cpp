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
//   program_child hold    the program whose automatic connection gets stuck in
//                         a system call, printing "STUCK" then, and whose close
//                         waits far longer for the worker than a test does: a
//                         signal's close stays under way until the process is
//                         ended otherwise.
//
// Every mode takes --catalogue=FILE, a model catalogue in place of the
// embedded one; prints "BOX text" when the program shows a message box and
// "ANSWER n" (PromptAnswer) once it is gone; and closes the window as its
// close box does on a line "close" on its standard input.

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
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

// A medium that gets stuck in its first exchange, in a read of a pipe that
// nobody writes until the test's process closes its end; the program sends
// itself SIGTERM once it is stuck there, or tells that it is.
class StuckTransport : public LinkTransport
{
public:
    explicit StuckTransport(bool signalSelf) : m_signalSelf(signalSelf)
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
        if (!m_stuckOnce.exchange(true)) {
            if (m_signalSelf) {
                ::kill(::getpid(), SIGTERM);
            } else {
                std::printf("STUCK\n");
                std::fflush(stdout);
            }
        }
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
    const bool m_signalSelf;
    int m_pipe[2] = {-1, -1};
    std::atomic<bool> m_stuckOnce{false};
};

// The program's message boxes, each told on the output as it opens and once
// it has gone with its answer.
class TellingPrompts : public PromptService
{
public:
    MessageBoxPrompts boxes;

    PromptAnswer showPrompt(TWindowHandle owner, const QString &text, const QString &caption, PromptIcon icon,
                            PromptButtons buttons) override
    {
        std::printf("BOX %s\n", text.simplified().toUtf8().constData());
        std::fflush(stdout);
        const PromptAnswer answer = boxes.showPrompt(owner, text, caption, icon, buttons);
        std::printf("ANSWER %d\n", int(answer));
        std::fflush(stdout);
        return answer;
    }
};

// A line "close" on the standard input closes the window as its close box
// does.
void closeOnInput(TFKSM_Main &window)
{
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
    QObject::connect(input, &QSocketNotifier::activated, &window, [input, w = QPointer<TFKSM_Main>(&window)] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line);
        if (n <= 0) {
            input->setEnabled(false);
            return;
        }
        if (w && QByteArray(line, int(n)).contains("close"))
            w->close();
    });
}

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

enum class Mode { Run, Stuck, Hold };

int runProgram(int argc, char **argv, Mode mode, const QString &catalogue)
{
    const bool stuck = mode != Mode::Run;
    int endingSignal = 0;
    int code = 0;
    StuckTransport transport(mode == Mode::Stuck);
    EnablerWatch watch;
    TCommunicateThread *worker = nullptr;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ledproc-config"));
        FakeEnvironment desktop;
        TellingPrompts prompts;
        SessionServices services = ProgramServices(desktop, prompts);
        services.cataloguePath = catalogue;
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
                prompts.boxes.setMainWindow(&window);
                closeOnInput(window);
                if (stuck && window.started()) {
                    // The product's timings, and a close that gives up on the
                    // worker soon, or long after any test has ended it.
                    TSession &session = window.session();
                    ApplyTheme(session, session.SystemSettings, true);
                    session.Timing.WorkerEndWait = mode == Mode::Stuck ? 300 : 600000;
                }
            },
            endingSignal);
        prompts.boxes.setMainWindow(nullptr);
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
    const QString modeName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    Mode mode = Mode::Run;
    if (modeName == QLatin1String("stuck"))
        mode = Mode::Stuck;
    else if (modeName == QLatin1String("hold"))
        mode = Mode::Hold;
    else if (modeName != QLatin1String("run")) {
        std::fprintf(stderr, "usage: program_child run|stuck|hold [--catalogue=FILE]\n");
        return 2;
    }
    QString catalogue;
    const QLatin1String catalogueOption("--catalogue=");
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(catalogueOption))
            catalogue = arg.mid(catalogueOption.size());
    }
    return runProgram(argc, argv, mode, catalogue);
}
