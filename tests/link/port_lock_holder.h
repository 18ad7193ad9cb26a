#pragma once

// Another program that holds a serial port: a running process (sleep) whose
// process id a lock file names, written where the serial library looks, in
// one of the forms programs write. The process ends and the lock goes with
// this object; a file that was in the way is left as it was, and named.

#include "foreign_lock.h"
#include "other_process.h"

#include "link/serial_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>

#include <memory>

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
        m_lock.reset();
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
            auto lock = std::make_unique<ForeignLock>(path, ForeignLock::Make::File, content);
            if (!lock->ok()) {
                m_why = QString::fromStdString(lock->why());
                return;
            }
            m_lock = std::move(lock);
            m_lockPath = path;
            return;
        }
        m_why = QStringLiteral("no lock folder may be written");
    }

    QProcess m_process;
    QString m_lockPath;
    QString m_why;
    // Removed with this object while it is still the file written here: a
    // lock put in its place since is another's.
    std::unique_ptr<ForeignLock> m_lock;
};
