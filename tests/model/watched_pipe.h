#pragma once

// A named pipe for tests of readers that must never open one.
//
// Opening a pipe for reading waits until a writer comes, so a reader that
// regressed would block the test for ever. The watch is that writer: it
// looks for a reader all the time the pipe lives, and when one has opened it
// it writes a byte and closes, so the reader gets an end of file and comes
// back, and opened() tells the test. A refused pipe never gets a reader and
// is never written to.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class WatchedPipe
{
public:
    explicit WatchedPipe(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_watch = std::thread([this] { watch(); });
    }
    ~WatchedPipe()
    {
        m_stop = true;
        if (m_watch.joinable())
            m_watch.join();
    }
    WatchedPipe(const WatchedPipe &) = delete;
    WatchedPipe &operator=(const WatchedPipe &) = delete;

    bool made() const { return m_made; }
    // Whether a reader opened the pipe since it was made.
    bool opened() const { return m_opened; }

private:
    void watch()
    {
        while (!m_stop) {
            // Without waiting, a pipe opens for writing only while it has a
            // reader. The path is not followed and must still be the pipe: a
            // test may have put something else in its place.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                struct stat st {};
                if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
                    m_opened = true;
                    [[maybe_unused]] const ssize_t n = ::write(fd, "x", 1);
                }
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_stop{false};
    std::thread m_watch;
};
