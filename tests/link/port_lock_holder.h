#pragma once

// Another program that holds a serial port: a running process (sleep) whose
// process id a lock file names, written where the serial library looks, in
// one of the forms programs write. The process ends and the lock goes with
// this object.

#include "link/serial_lock.h"

#include "other_process.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>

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
        if (!m_process.waitForStarted() || !WaitUntilRunning(m_process.processId(), QStringLiteral("sleep")))
            return;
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
        if (!m_lockPath.isEmpty())
            QFile::remove(m_lockPath);
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    PortLockHolder(const PortLockHolder &) = delete;
    PortLockHolder &operator=(const PortLockHolder &) = delete;

    bool ok() const { return !m_lockPath.isEmpty(); }
    qint64 pid() const { return m_process.processId(); }
    QString lockPath() const { return m_lockPath; }

private:
    // Into the first lock folder a program may write, as the serial library
    // chooses it.
    void write(const QString &devicePath, const QByteArray &content)
    {
        for (const QString &folder : SerialLockFolders()) {
            if (!QFileInfo(folder).isWritable())
                continue;
            const QString path = folder + QLatin1Char('/') + SerialLockFileNames(devicePath, devicePath, 0, 0).first();
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size())
                m_lockPath = path;
            return;
        }
    }

    QProcess m_process;
    QString m_lockPath;
};
