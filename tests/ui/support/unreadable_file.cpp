#include "ui/support/unreadable_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

__user_cap_header_struct capabilityHeaderOfThisThread()
{
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

} // namespace

UnreadableFile::UnreadableFile(const QString &path, const QByteArray &contents)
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
        __user_cap_header_struct header = capabilityHeaderOfThisThread();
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

UnreadableFile::~UnreadableFile()
{
    if (m_capabilitiesLaidAside) {
        __user_cap_header_struct header = capabilityHeaderOfThisThread();
        ::syscall(SYS_capset, &header, m_saved);
    }
}
