#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

// A lock file of another program: a file of some content, or something that
// is not a file at all, made only where nothing is (why() names what was in
// the way). It is removed with the object while it is still the one made, and
// unchanged() tells whether it is still byte for byte the one made.
class ForeignLock
{
public:
    enum class Make { File, Fifo, Folder, Link };

    ForeignLock(const QString &path, Make make, const QByteArray &data)
        : m_path(path), m_local(path.toLocal8Bit()), m_data(data)
    {
        int result = -1;
        switch (make) {
        case Make::File: {
            const int fd = ::open(m_local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0) {
                result = ::write(fd, data.constData(), size_t(data.size())) == data.size() ? 0 : -1;
                ::close(fd);
                // A file not written whole is this object's to remove.
                if (result != 0) {
                    const int error = errno;
                    ::unlink(m_local.constData());
                    errno = error;
                }
            }
            break;
        }
        case Make::Fifo:
            result = ::mkfifo(m_local.constData(), 0644);
            break;
        case Make::Folder:
            result = ::mkdir(m_local.constData(), 0755);
            break;
        case Make::Link:
            result = ::symlink(data.constData(), m_local.constData());
            break;
        }
        if (result != 0)
            m_why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        m_ok = result == 0 && ::lstat(m_local.constData(), &m_made) == 0;
    }
    ~ForeignLock()
    {
        struct stat now {};
        if (!m_ok || ::lstat(m_local.constData(), &now) != 0 || now.st_dev != m_made.st_dev
            || now.st_ino != m_made.st_ino)
            return;
        if (S_ISDIR(now.st_mode))
            ::rmdir(m_local.constData());
        else
            ::unlink(m_local.constData());
    }
    ForeignLock(const ForeignLock &) = delete;
    ForeignLock &operator=(const ForeignLock &) = delete;

    bool ok() const { return m_ok; }
    std::string why() const { return m_why.toStdString(); }
    QString path() const { return m_path; }

    // Renames it over whatever is at path, as a program puts its lock in
    // place; this object follows it there.
    bool moveTo(const QString &path)
    {
        const QByteArray local = path.toLocal8Bit();
        if (!m_ok || ::rename(m_local.constData(), local.constData()) != 0)
            return false;
        m_path = path;
        m_local = local;
        return true;
    }

    bool unchanged() const
    {
        struct stat now {};
        if (::lstat(m_local.constData(), &now) != 0 || now.st_mode != m_made.st_mode || now.st_ino != m_made.st_ino
            || now.st_size != m_made.st_size)
            return false;
        if (S_ISLNK(now.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(m_local.constData(), target, sizeof target);
            return n >= 0 && QByteArray(target, n) == m_data;
        }
        if (!S_ISREG(now.st_mode))
            return true;
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == m_data;
    }

private:
    QString m_path;
    QByteArray m_local;
    QByteArray m_data;
    struct stat m_made {};
    bool m_ok = false;
    QString m_why;
};
