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
//                         when it touched nothing, 3 otherwise. With
//                         --open-port the link is opened for real first (the
//                         saved serial port, with its lock files), and the call
//                         returns only on a line "release" on the standard
//                         input after "CLOSED" was printed.
//   program_child hold    the program whose automatic connection gets stuck in
//                         a system call, printing "STUCK" then, and whose close
//                         waits far longer for the worker than a test does: a
//                         signal's close stays under way until the process is
//                         ended otherwise.
//
// Every mode takes --catalogue=FILE, a model catalogue in place of the
// embedded one; prints "BOX text" when the program shows a message box and
// "ANSWER n" (PromptAnswer) once it is gone; and takes these lines on its
// standard input, one at a time, in order:
//   close        closes the window as its close box does;
//   await NAME   waits until the window's button NAME can be clicked, then
//                prints "READY NAME";
//   click NAME   clicks it as the operator does: "CLICKED NAME", or
//                "DISABLED NAME" when it cannot be clicked;
//   open FILE    the next file dialog answers FILE;
//   trigger NAME chooses the window's menu item NAME as the operator does:
//                "TRIGGERED NAME", or "NO ITEM NAME";
//   status       prints "STATUS text", the status line's text;
//   pause        holds the event loop: prints "PAUSED", then waits in a read
//                of the standard input for a line "resume" and prints
//                "RESUMED". A test sends signals meanwhile, to have their
//                handlers run before the event loop takes any of them.
// With --loopback-adapter the desktop lists the machine's loopback interface
// as its one wired adapter, for a link over TCP to a test device on it.

#include "link/adapters.h"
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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A medium that gets stuck in its first exchange, in a read of a pipe that
// nobody writes until the test's process closes its end; the program sends
// itself SIGTERM once it is stuck there, or tells that it is. With openPort
// the medium is opened and closed for real around it.
class StuckTransport : public LinkTransport
{
public:
    StuckTransport(bool signalSelf, bool openPort) : m_signalSelf(signalSelf), m_openPort(openPort)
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

    bool openLink(TCommunication &link) override { return !m_openPort || MediumTransport().openLink(link); }
    void closeLink(TCommunication &link) override
    {
        if (m_openPort)
            MediumTransport().closeLink(link);
    }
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
    const bool m_openPort;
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

// The commands of the standard input (see the head of this file), one at a
// time: an "await" holds back the lines after it until its button can be
// clicked.
class InputCommands : public QObject
{
public:
    InputCommands(TFKSM_Main &window, FakeEnvironment &desktop)
        : QObject(&window), m_window(&window), m_desktop(desktop)
    {
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(input, &QSocketNotifier::activated, this, [this, input] {
            char bytes[256];
            const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (n <= 0) {
                input->setEnabled(false);
                return;
            }
            m_pending.append(bytes, int(n));
            next();
        });
        m_retry.setInterval(20);
        m_retry.setSingleShot(true);
        connect(&m_retry, &QTimer::timeout, this, &InputCommands::next);
    }

private:
    static void tell(const QByteArray &line)
    {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    }

    // Byte by byte, so that nothing after the line is taken from the
    // commands that follow; a signal's handler may interrupt the read.
    static void holdUntilResumed()
    {
        QByteArray line;
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.trimmed() == "resume")
                return;
            line.clear();
        }
    }

    QAbstractButton *button(const QByteArray &name) const
    {
        return m_window ? m_window->findChild<QAbstractButton *>(QString::fromUtf8(name)) : nullptr;
    }

    void next()
    {
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0 && !m_retry.isActive();
             end = m_pending.indexOf('\n')) {
            const QByteArray line = m_pending.left(end).trimmed();
            const qsizetype space = line.indexOf(' ');
            const QByteArray verb = space < 0 ? line : line.left(space);
            const QByteArray what = space < 0 ? QByteArray() : line.mid(space + 1);
            if (verb == "await") {
                QAbstractButton *b = button(what);
                if (!b || !b->isEnabled()) {
                    m_retry.start();
                    return;
                }
                tell("READY " + what);
            } else if (verb == "click") {
                QAbstractButton *b = button(what);
                const bool enabled = b && b->isEnabled();
                tell((enabled ? "CLICKED " : "DISABLED ") + what);
                m_pending.remove(0, end + 1);
                if (enabled)
                    b->click();
                continue;
            } else if (verb == "open") {
                m_desktop.openAnswers.push_back(QString::fromLocal8Bit(what));
            } else if (verb == "trigger") {
                QAction *item = m_window ? m_window->findChild<QAction *>(QString::fromUtf8(what)) : nullptr;
                tell((item ? "TRIGGERED " : "NO ITEM ") + what);
                m_pending.remove(0, end + 1);
                if (item)
                    item->trigger();
                continue;
            } else if (verb == "status") {
                const auto *pane = m_window ? m_window->findChild<QLabel *>(QStringLiteral("rzstspn_CommunicationInfo"))
                                            : nullptr;
                tell("STATUS " + (pane ? pane->text().simplified().toUtf8() : QByteArray()));
            } else if (verb == "pause") {
                m_pending.remove(0, end + 1);
                tell("PAUSED");
                holdUntilResumed();
                tell("RESUMED");
                continue;
            } else if (verb == "close" && m_window) {
                m_pending.remove(0, end + 1);
                m_window->close();
                continue;
            }
            m_pending.remove(0, end + 1);
        }
    }

    QPointer<TFKSM_Main> m_window;
    FakeEnvironment &m_desktop;
    QByteArray m_pending;
    QTimer m_retry;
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

enum class Mode { Run, Stuck, Hold };

int runProgram(int argc, char **argv, Mode mode, const QString &catalogue, bool openPort, bool loopbackAdapter)
{
    const bool stuck = mode != Mode::Run;
    int endingSignal = 0;
    int code = 0;
    StuckTransport transport(mode == Mode::Stuck, openPort);
    EnablerWatch watch;
    TCommunicateThread *worker = nullptr;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ledproc-config"));
        FakeEnvironment desktop;
        if (loopbackAdapter)
            for (const NetInterfaceEntry &entry : SystemInterfaces())
                if (entry.loopback)
                    desktop.wired = {{AdapterIdPrefix + entry.name, entry.name}};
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
                new InputCommands(window, desktop);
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
    if (openPort) {
        // Held until the test has looked at what the close left.
        std::string line;
        char c = 0;
        while (line.find("release") == std::string::npos && ::read(STDIN_FILENO, &c, 1) == 1)
            line += c;
    }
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
    // As the program's entry does, first thing.
    LetRefusedWritesFail();
    // Started by a test (tests/ui_device/shell/program_child_rig.h): a test
    // process that is killed, or a test run that ends, leaves no program
    // behind. The kernel kills this process once its parent has gone; a
    // parent that went before this line has left it another one.
    if (const char *parent = std::getenv("LEDPROC_PROGRAM_CHILD_PARENT")) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (std::strtoll(parent, nullptr, 10) != ::getppid()) {
            std::fprintf(stderr, "program_child: the test process %s that started it has gone\n", parent);
            return 4;
        }
    }
    const QString modeName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    Mode mode = Mode::Run;
    if (modeName == QLatin1String("stuck"))
        mode = Mode::Stuck;
    else if (modeName == QLatin1String("hold"))
        mode = Mode::Hold;
    else if (modeName != QLatin1String("run")) {
        std::fprintf(stderr, "usage: program_child run|stuck|hold [--catalogue=FILE] [--open-port] [--loopback-adapter]\n");
        return 2;
    }
    QString catalogue;
    bool openPort = false;
    bool loopbackAdapter = false;
    const QLatin1String catalogueOption("--catalogue=");
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(catalogueOption))
            catalogue = arg.mid(catalogueOption.size());
        openPort = openPort || arg == QLatin1String("--open-port");
        loopbackAdapter = loopbackAdapter || arg == QLatin1String("--loopback-adapter");
    }
    return runProgram(argc, argv, mode, catalogue, openPort, loopbackAdapter);
}
