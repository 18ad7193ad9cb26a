#pragma once

// Another process, forked from the test, that does something to a device
// (opens it, locks it, makes it its terminal) and then holds on until the
// object ends. The setup runs in the child with plain system calls only; its
// result travels back through a pipe before the test goes on, so that the
// test sees the other process as it is once set up.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QThread>

#include <functional>

// Waits until the process runs the program of that name. A started program
// may still carry its parent's name for a moment: the system closes the
// descriptors that tell the parent it started before it renames the process.
inline bool WaitUntilRunning(qint64 pid, const QString &program)
{
    for (int tries = 0; tries < 10000; ++tries) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(comm.readAll().trimmed()) == program)
            return true;
        QThread::usleep(500);
    }
    return false;
}

class OtherProcess
{
public:
    // setup returns false when it could not do its part; the child then
    // ends at once and ok() is false.
    explicit OtherProcess(const std::function<bool()> &setup)
    {
        int ready[2];
        int hold[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        if (::pipe2(hold, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            ::close(hold[1]);
            const char answer = setup() ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            if (answer == '1') {
                char c;
                (void)!::read(hold[0], &c, 1); // until the test closes its end
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_hold = hold[1];
        char answer = '0';
        if (m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1')
            m_ok = true;
        ::close(ready[0]);
    }

    ~OtherProcess() { end(); }
    OtherProcess(const OtherProcess &) = delete;
    OtherProcess &operator=(const OtherProcess &) = delete;

    bool ok() const { return m_ok; }
    pid_t pid() const { return m_pid; }

    // Ends the process and waits for it: what it held is free afterwards.
    void end()
    {
        if (m_hold >= 0)
            ::close(m_hold);
        m_hold = -1;
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        m_ok = false;
    }

private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_ok = false;
};

// A process that has ended and not been waited for: a zombie under its id.
class ZombieProcess
{
public:
    ZombieProcess()
    {
        m_pid = ::fork();
        if (m_pid == 0)
            ::_exit(0);
        siginfo_t info{};
        // Waits for the end without taking the process away.
        m_ok = m_pid > 0 && ::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT) == 0;
    }
    ~ZombieProcess()
    {
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    ZombieProcess(const ZombieProcess &) = delete;
    ZombieProcess &operator=(const ZombieProcess &) = delete;

    bool ok() const { return m_ok; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_ok = false;
};
