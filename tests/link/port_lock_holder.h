#pragma once

// Another program that holds a serial port: a running process (sleep) whose
// process id a lock file names, written where the serial library looks, in
// one of the forms programs write. The process ends and the lock goes with
// this object; a file that was in the way is left as it was, and named.

#include "link/serial_lock.h"

#include "other_process.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

class PortLockHolder
{
public:
    enum class Form {
        Uucp,          // "      1234\n"
        UucpWithName,  // "      1234 sleep root\n"
        SerialLibrary, // "1234\nsleep\nhost\n"
    };

    PortLockHolder(const QString &devicePath, Form form)
    {
        // The holder ends with the test, even one that crashes: a lock left
        // behind then names no running process and holds nothing.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (!m_process.waitForStarted() || !WaitUntilRunning(m_process.processId(), QStringLiteral("sleep"))) {
            m_why = QStringLiteral("sleep does not run");
            return;
        }
        const QByteArray pid = QByteArray::number(m_process.processId());
        QByteArray content;
        switch (form) {
        case Form::Uucp:
            content = pid.rightJustified(10, ' ') + '\n';
            break;
        case Form::UucpWithName:
            content = pid.rightJustified(10, ' ') + " sleep root\n";
            break;
        case Form::SerialLibrary:
            content = pid + "\nsleep\nlocalhost\n";
            break;
        }
        write(devicePath, content);
    }

    // A lock file of this content, held by no running program of its own.
    PortLockHolder(const QString &devicePath, const QByteArray &content)
    {
        write(devicePath, content);
    }

    ~PortLockHolder()
    {
        // Only the file written here, while it is still that file: a lock
        // put in its place since is another's.
        struct stat now {};
        const QByteArray local = QFile::encodeName(m_lockPath);
        if (!m_lockPath.isEmpty() && ::lstat(local.constData(), &now) == 0 && now.st_dev == m_made.st_dev
            && now.st_ino == m_made.st_ino)
            ::unlink(local.constData());
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    PortLockHolder(const PortLockHolder &) = delete;
    PortLockHolder &operator=(const PortLockHolder &) = delete;

    bool ok() const { return !m_lockPath.isEmpty(); }
    // Why there is no lock: the file in the way, or what failed.
    QString why() const { return m_why; }
    qint64 pid() const { return m_process.processId(); }
    QString lockPath() const { return m_lockPath; }

private:
    // A new file in the first lock folder a program may write, as the serial
    // library chooses it; never over one that is there.
    void write(const QString &devicePath, const QByteArray &content)
    {
        for (const QString &folder : SerialLockFolders()) {
            if (!QFileInfo(folder).isWritable())
                continue;
            const QString path = folder + QLatin1Char('/') + SerialLockFileNames(devicePath, devicePath, 0, 0).first();
            const QByteArray local = QFile::encodeName(path);
            const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) {
                m_why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size()
                                 && ::fstat(fd, &m_made) == 0;
            ::close(fd);
            if (!written) {
                m_why = QStringLiteral("%1 cannot be written").arg(path);
                ::unlink(local.constData());
                return;
            }
            m_lockPath = path;
            return;
        }
        m_why = QStringLiteral("no lock folder may be written");
    }

    QProcess m_process;
    QString m_lockPath;
    QString m_why;
    struct stat m_made {};
};
