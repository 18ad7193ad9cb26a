#pragma once

// A small disk of the test's own that can be filled to the last byte: a
// tmpfs mounted on a fresh temporary folder, so that a save meets a real
// "no space left on device" from the kernel, where the data is flushed as
// well as where it is written. Mounting needs root (as CI runs); elsewhere
// the test skips and says why.
//
//   FullDisk disk;
//   if (!disk.mounted())
//       GTEST_SKIP() << disk.why().toStdString();
//   ... write the files that are there before ...
//   ASSERT_TRUE(disk.fill());

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk
{
public:
    // Mounts a disk of sizeKiB kibibytes; on a folder that already exists
    // (a test's settings folder) when one is given, on a new one otherwise.
    explicit FullDisk(int sizeKiB = 256, const QString &onto = QString())
        : m_path(onto.isEmpty() ? m_folder.path() : onto)
    {
        QDir().mkpath(m_path);
        const QByteArray options = QByteArray("size=") + QByteArray::number(sizeKiB) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData())
            == 0)
            m_mounted = true;
        else
            m_why = QStringLiteral("a small disk cannot be mounted here (%1); it takes root")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }

    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Takes every byte left with a file of its own; true once a write is
    // refused for want of room.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        ssize_t n = 0;
        do
            n = ::write(fd, block.constData(), std::size_t(block.size()));
        while (n > 0 || (n < 0 && errno == EINTR));
        const bool full = n < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_mounted = false;
    QString m_why;
};
