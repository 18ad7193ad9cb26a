#pragma once

// A close of the main window that may come due while the user-interface
// thread is nested below the event loop: inside a dialog's or a message
// box's modal run, a menu, or a wait of the link that keeps events flowing.
// What is below such a run (the dialog's launcher, the routine that asked
// the box, the arbitration) still uses the link, the worker and the session
// once the run returns, so the close never runs in there. Instead the open
// windows are closed first, the top-most first, as their own close would
// (a menu hides; a dialog or a box closes as by its close box, so that a box
// answers its cautious answer and a dialog may refuse, or put its close off
// until its own job has ended), and the close runs from the event loop once
// none is open and no such wait runs.
//
// A window that refused is asked again only once the runs above it have
// ended (a dialog that refused from inside its own exchange is asked when the
// exchange is over); one that put its close off closes itself.
//
//   PendingClose close([this] { return linkWaitRunning(); }, [this] { return m_inClose; },
//                      [this] { closeNow(); });
//   close.request();   // runs closeNow() now, or once what is open has gone

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QTimer;
class QWidget;

class PendingClose : public QObject
{
    Q_OBJECT

public:
    // waiting: true while a wait of the program's own runs that no window
    // shows (it is let finish first, and nothing is closed under it). held:
    // true while the close may not run although the windows above it may be
    // closed (a close of the window's own is under way, with its boxes).
    // run: the close itself.
    PendingClose(std::function<bool()> waiting, std::function<bool()> held, std::function<void()> run);

    // Runs the close now when nothing is open or waiting; otherwise starts
    // closing what is open and runs the close once that has gone. A request
    // while one is pending changes nothing.
    void request();

    // True while the close may not run here: a menu, a dialog or a box is
    // open, or a wait runs.
    bool nested() const;

    // Drops a request not carried out yet.
    void cancel();

private:
    void step();
    void askToClose(QWidget *window);

    std::function<bool()> m_waiting;
    std::function<bool()> m_held;
    std::function<void()> m_run;
    QTimer *m_retry = nullptr;
    bool m_pending = false;
    int m_stepping = 0;

    // The windows asked to close, with the depth of event loops they were
    // asked at.
    struct Asked {
        QPointer<QWidget> window;
        int loopLevel = 0;
    };
    std::vector<Asked> m_asked;
};
