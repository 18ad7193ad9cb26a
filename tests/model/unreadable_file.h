#pragma once

// A file in the test's own folder that the test cannot open for reading. Mode
// 000 stops an ordinary user; root reads any file, through its capabilities
// to pass over file modes, so for root the calling thread lays those two
// capabilities aside while the object lives. The readers under test run in
// that thread, and nothing outside the folder is touched.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class UnreadableFile
{
public:
    UnreadableFile(const QString &path, const QByteArray &contents)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            m_failure = QStringLiteral("cannot write %1").arg(path);
            return;
        }
        file.close();
        if (!QFile::setPermissions(path, QFileDevice::Permissions())) {
            m_failure = QStringLiteral("cannot take the permissions of %1").arg(path);
            return;
        }
        if (::geteuid() == 0) {
            __user_cap_header_struct header = headerOfThisThread();
            __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3] = {};
            if (::syscall(SYS_capget, &header, m_saved) != 0) {
                m_failure = QStringLiteral("root, and its capabilities cannot be read: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            std::memcpy(reduced, m_saved, sizeof reduced);
            reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            if (::syscall(SYS_capset, &header, reduced) != 0) {
                m_failure = QStringLiteral("root, and it may not lay aside its capability to read any file: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            m_capabilitiesLaidAside = true;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            m_failure = QStringLiteral("%1 can still be read").arg(path);
        }
    }

    ~UnreadableFile()
    {
        if (m_capabilitiesLaidAside) {
            __user_cap_header_struct header = headerOfThisThread();
            ::syscall(SYS_capset, &header, m_saved);
        }
    }

    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    // Empty when opening the file for reading fails as it should; otherwise
    // why no unreadable file could be made here.
    const QString &failure() const { return m_failure; }

private:
    static __user_cap_header_struct headerOfThisThread() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

    QString m_failure;
    bool m_capabilitiesLaidAside = false;
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
};
