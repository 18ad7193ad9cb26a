#include "ui/shell/termination_signals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Taken{SIGTERM, SIGHUP, SIGINT};

// What the handler reads: plain values set before it is installed.
int wakeWriteEnd = -1;
SignalTimes signalTimes;

std::int64_t monotonicNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct PreviousAction {
    bool replaced = false;
    struct sigaction action {};
};
std::array<PreviousAction, Taken.size()> previousActions;

// The refused write fails (EPIPE, EFBIG); nothing to do here.
extern "C" void onRefusedWrite(int) {}

extern "C" void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    switch (TakeSignal(signalTimes, signalNumber, monotonicNow())) {
    case SignalMeaning::Request: {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // Nothing to do when it cannot be written: the pair holds bytes
        // already, and the first of them is read.
        [[maybe_unused]] const ssize_t written = ::write(wakeWriteEnd, &number, 1);
        break;
    }
    case SignalMeaning::SameRequest:
        // The first one's close carries it out.
        break;
    case SignalMeaning::EndAtOnce:
        // Its default action. The signal is blocked while its handler runs,
        // so the raised one ends the process as soon as the handler has
        // returned.
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
        break;
    }
    errno = savedErrno;
}

QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(call), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

SignalMeaning TakeSignal(SignalTimes &times, int signalNumber, std::int64_t nowNs)
{
    // 0 stands for "none yet", so a first signal is never recorded as it.
    std::int64_t first = 0;
    if (times.firstAt.compare_exchange_strong(first, nowNs != 0 ? nowNs : 1))
        return SignalMeaning::Request;
    // first now holds the first one's time. One handled in another thread at
    // the same moment may have read the clock before it: it is sent with it.
    if (signalNumber == SIGHUP || nowNs - first < SignalRepeatGapNs)
        return SignalMeaning::SameRequest;
    return SignalMeaning::EndAtOnce;
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        m_error = systemError("socketpair");
        return;
    }
    wakeWriteEnd = ends[1];
    signalTimes.firstAt = 0;
    m_notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    // Interrupted system calls go on; while one of the three is handled the
    // others wait, so that the first is the one told.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int number : Taken)
        sigaddset(&action.sa_mask, number);
    for (std::size_t i = 0; i < Taken.size(); ++i) {
        PreviousAction &previous = previousActions[i];
        previous = PreviousAction();
        if (::sigaction(Taken[i], nullptr, &previous.action) != 0) {
            m_error = systemError("sigaction");
            continue;
        }
        // Started with the signal ignored (nohup, a background command of a
        // shell without job control): it stays ignored.
        if (previous.action.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(Taken[i], &action, nullptr) != 0) {
            m_error = systemError("sigaction");
            continue;
        }
        previous.replaced = true;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < Taken.size(); ++i) {
        PreviousAction &previous = previousActions[i];
        if (previous.replaced)
            ::sigaction(Taken[i], &previous.action, nullptr);
        previous = PreviousAction();
    }
    if (m_notifier) {
        const int readEnd = int(m_notifier->socket());
        delete m_notifier;
        ::close(readEnd);
        ::close(wakeWriteEnd);
        wakeWriteEnd = -1;
    }
}

void TerminationSignals::readSignals()
{
    unsigned char numbers[16];
    for (;;) {
        const ssize_t n = ::read(int(m_notifier->socket()), numbers, sizeof numbers);
        if (n > 0) {
            if (m_received == 0) {
                m_received = numbers[0];
                emit requested(m_received);
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

void LetRefusedWritesFail()
{
    for (const int number : {SIGPIPE, SIGXFSZ}) {
        struct sigaction previous {};
        if (::sigaction(number, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL)
            continue; // ignored from the start (or already taken)
        struct sigaction action {};
        action.sa_handler = onRefusedWrite;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
}

void EndAsSignalled(int signalNumber)
{
    ::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
    // A signal whose default action does not end the process.
    ::_exit(128 + signalNumber);
}
