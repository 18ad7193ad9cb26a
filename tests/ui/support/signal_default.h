#pragma once

// A signal at its default action while the object lives, whatever the test
// run was started with, and put back as it was after. The program's
// TerminationSignals leaves a signal that was ignored at its start ignored
// (nohup, a background command); a test that raises one in its own process to
// close a window would then wait for a close that never comes.
//
//   SignalDefault term(SIGTERM);         // before the TerminationSignals
//   TerminationSignals endSignals;
//   ::raise(SIGTERM);                    // taken by the window's close

#include <csignal>

// The name of one of the signals that ask a program to end, for a test's
// messages.
inline const char *signalName(int number)
{
    switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    }
    return "?";
}

class SignalDefault
{
public:
    explicit SignalDefault(int number) : m_number(number)
    {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        m_saved = ::sigaction(number, &action, &m_before) == 0;
    }
    ~SignalDefault()
    {
        if (m_saved)
            ::sigaction(m_number, &m_before, nullptr);
    }
    SignalDefault(const SignalDefault &) = delete;
    SignalDefault &operator=(const SignalDefault &) = delete;

private:
    int m_number;
    struct sigaction m_before {};
    bool m_saved = false;
};
