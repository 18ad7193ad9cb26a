#pragma once

// The signals that ask a program to end: SIGTERM (kill, a logout, a service
// manager), SIGHUP (the terminal it was started from has closed) and SIGINT
// (Ctrl-C). Their default action ends the process on the spot, which would
// leave the run's settings unsaved, a serial port's lock file behind and the
// line raw at the job's speed. While an object of this class lives, each of
// them is taken instead to the user-interface thread as requested(), where
// the main window closes as its close does (TFKSM_Main::closeOnSignal). A
// second signal, should that close not be quick enough for whoever sends it,
// ends the process at once as its default action does.
//
// The handler is async-signal-safe: it only writes the signal's number to a
// socket pair, whose other end a QSocketNotifier watches in the thread that
// made the object. A signal that the program was started with ignored (nohup,
// a command run in the background) stays ignored.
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

class QSocketNotifier;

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
    // The first signal; later ones of the three are not told again.
    void requested(int signalNumber);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
    QString m_error;
    int m_received = 0;
};

// Ends the process as signalNumber's default action does, so that whoever
// started it (a shell, a service manager) learns how it ended. Call it after
// the run's objects are gone; it does not return.
[[noreturn]] void EndAsSignalled(int signalNumber);
