#pragma once

// The signals that ask a program to end: SIGTERM (kill, a logout, a service
// manager), SIGHUP (the terminal it was started from has closed) and SIGINT
// (Ctrl-C). Their default action ends the process on the spot, which would
// leave the run's settings unsaved, a serial port's lock file behind and the
// line raw at the job's speed. While an object of this class lives, the first
// of them is taken instead to the user-interface thread as requested(), where
// the main window closes as its close does (TFKSM_Main::closeOnSignal).
//
// What a later one means, its handler decides (TakeSignal), by its kind and
// by how long after the first it came, never by how far the event loop has
// got: systems send signals in pairs (a terminal's close its hangup twice, a
// session's end SIGTERM and SIGHUP, timeout(1) its signal to the program and
// to its group), and those are the same request. An operator who finds the
// close not quick enough sends SIGINT or SIGTERM again, later; that one ends
// the process at once, as its default action does.
//
// The handler is async-signal-safe: it reads the monotonic clock, decides with
// an atomic, and at the first signal writes its number to a socket pair, whose
// other end a QSocketNotifier watches in the thread that made the object. A
// signal that the program was started with ignored (nohup, a command run in
// the background) stays ignored.
//
//   TerminationSignals endSignals;
//   QObject::connect(&endSignals, &TerminationSignals::requested, &window, &TFKSM_Main::closeOnSignal);
//   app.exec();
//   ... the window and the application go ...
//   if (signalNumber)                    // endSignals.received() while it lived
//       EndAsSignalled(signalNumber);
//
// One object at a time per process; make it in the user-interface thread once
// the application exists. Nothing here needs a widget.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

class QSocketNotifier;

// What one of the three signals means, by when it comes:
//   Request      the first: the program is asked to end;
//   SameRequest  sent with the first (less than SignalRepeatGapNs after it,
//                whatever its kind), or a hangup, whenever it comes: the
//                terminal or the session went away, nobody is in a hurry;
//   EndAtOnce    SIGINT or SIGTERM SignalRepeatGapNs or more after the first:
//                an operator's repeat.
enum class SignalMeaning { Request, SameRequest, EndAtOnce };

inline constexpr std::int64_t SignalRepeatGapNs = 1'000'000'000;

// When the first signal came, on the monotonic clock in nanoseconds; 0 while
// none has. An atomic alone, so that handlers may share it, in any thread.
struct SignalTimes {
    std::atomic<std::int64_t> firstAt{0};
};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "a signal handler may touch only lock-free atomics");

// Records a signal that came at nowNs (monotonic clock) and tells what it
// means. Async-signal-safe: the handler calls it. Of two that come at once in
// two threads, one is the Request and the other the SameRequest.
SignalMeaning TakeSignal(SignalTimes &times, int signalNumber, std::int64_t nowNs);

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // Puts back the actions the signals had before.
    ~TerminationSignals() override;

    // Empty when every signal is taken over; otherwise why not (the default
    // actions then stay).
    QString error() const { return m_error; }

    // The first of the signals that came, 0 while none has.
    int received() const { return m_received; }

signals:
    // The first signal; later ones of the three are not told again (those
    // that end the process at once end it in their handler).
    void requested(int signalNumber);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
    QString m_error;
    int m_received = 0;
};

// A write that the system refuses raises a signal whose default action ends
// the process on the spot: SIGPIPE for a pipe whose reader has gone (a
// `2>&1 | tee` that the same Ctrl+C ended, a pager that was quit), SIGXFSZ
// for a file grown past the size the environment allows (ulimit -f). A line
// of text nobody reads, or a settings file that cannot be written whole,
// would then cut a write of the device's flash and skip the close. From this
// call on such a write fails instead (EPIPE, EFBIG), and whoever made it goes
// on as with any failed write: what a pipe carried is lost, a settings file
// is told as not saved and its previous one kept. A handler that does
// nothing is installed rather than SIG_IGN, so that a program this one might
// start gets the signals at their default actions again (an exec resets a
// caught signal, not an ignored one); one the program was started with
// ignored stays ignored. For the rest of the process: the close writes until
// the process ends. Call it first thing, before anything is written; calling
// it again changes nothing.
void LetRefusedWritesFail();

// Ends the process as signalNumber's default action does, so that whoever
// started it (a shell, a service manager) learns how it ended. Call it after
// the run's objects are gone; it does not return.
[[noreturn]] void EndAsSignalled(int signalNumber);
