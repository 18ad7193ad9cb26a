#include "link/serial_port.h"

#include "link/serial_holders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLoggingCategory>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

Q_LOGGING_CATEGORY(lcSerial, "link.serial")

namespace serial_port {

// A write may take a second plus 100 ms a byte before it counts as failed.
int writeWaitMs(std::size_t len)
{
    const auto ms = 1000 + 100 * static_cast<qint64>(len);
    return static_cast<int>(std::min<qint64>(ms, 600000));
}

// One read takes at most this much, whatever the caller would accept; the
// rest stays in the line's buffer for the next read.
constexpr std::size_t ReadChunk = 65536;

int remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

} // namespace serial_port

std::optional<speed_t> SerialSpeedOf(qint32 baud)
{
    static constexpr struct {
        qint32 baud;
        speed_t speed;
    } speeds[] = {
        {1200, B1200},       {2400, B2400},       {4800, B4800},       {9600, B9600},
        {19200, B19200},     {38400, B38400},     {57600, B57600},     {115200, B115200},
        {230400, B230400},   {460800, B460800},   {500000, B500000},   {576000, B576000},
        {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
        {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000},
        {4000000, B4000000},
    };
    for (const auto &s : speeds) {
        if (s.baud == baud)
            return s.speed;
    }
    return std::nullopt;
}

bool GroupMayOpen(mode_t mode, gid_t group, const QList<gid_t> &processGroups)
{
    constexpr mode_t GroupReadWrite = S_IRGRP | S_IWGRP;
    constexpr mode_t OthersReadWrite = S_IROTH | S_IWOTH;
    return (mode & GroupReadWrite) == GroupReadWrite && (mode & OthersReadWrite) != OthersReadWrite && group != 0
           && !processGroups.contains(group);
}

SerialPortDenial SerialPortDenialOf(const struct stat &device)
{
    SerialPortDenial denial;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    std::vector<char> buffer(16384);
    passwd user {};
    passwd *userFound = nullptr;
    denial.user = ::getpwuid_r(uid, &user, buffer.data(), buffer.size(), &userFound) == 0 && userFound
                      ? QString::fromLocal8Bit(user.pw_name)
                      : QString::number(uid);

    QList<gid_t> groups{gid};
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> supplementary(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, supplementary.data());
        for (int i = 0; i < got; ++i)
            groups << supplementary[static_cast<std::size_t>(i)];
    }
    if (GroupMayOpen(device.st_mode, device.st_gid, groups)) {
        group grp {};
        group *groupFound = nullptr;
        denial.group = ::getgrgid_r(device.st_gid, &grp, buffer.data(), buffer.size(), &groupFound) == 0 && groupFound
                           ? QString::fromLocal8Bit(grp.gr_name)
                           : QString::number(device.st_gid);
    }
    return denial;
}

SerialPortTransport::SerialPortTransport() = default;

SerialPortTransport::~SerialPortTransport()
{
    close();
}

bool SerialPortTransport::fail(const char *what)
{
    m_error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    qCDebug(lcSerial) << m_error;
    return false;
}

bool SerialPortTransport::open(const QString &path, qint32 baud)
{
    if (const std::optional<SerialDevice> device = FindSerialDevice(path))
        return open(path, *device, baud);
    forget();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return fail("stat");
    // A FIFO or a plain file would take the request bytes, or block.
    m_notSerial = true;
    m_error = QStringLiteral("not a character device: %1").arg(path);
    return false;
}

void SerialPortTransport::forget()
{
    close();
    m_holder.reset();
    m_denied.reset();
    m_notSerial = false;
    m_error.clear();
}

bool SerialPortTransport::open(const QString &path, const SerialDevice &device, qint32 baud)
{
    forget();
    const std::optional<speed_t> speed = SerialSpeedOf(baud);
    if (!speed) {
        m_error = QStringLiteral("no such baud rate: %1").arg(baud);
        return false;
    }
    // Only a terminal device is opened: opening a device of another kind
    // may already set it going (a watchdog starts counting down).
    if (!IsTerminalDevice(device.status.st_rdev)) {
        m_notSerial = true;
        m_error = QStringLiteral("not a terminal device: %1").arg(path);
        return false;
    }
    // Nothing is opened that another program holds or that belongs to a
    // session: opening a terminal already changes it for its owner.
    m_holder = FindSerialPortHolder(path, device);
    if (m_holder)
        return false;

    // The device judged, by its real path: a link changed since (a by-id
    // name given to another adapter) leads nowhere else. O_NONBLOCK: a modem
    // line does not wait for its carrier here, and no read or write ever
    // blocks past its wait.
    const int fd = ::open(QFile::encodeName(device.realPath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A terminal in exclusive mode refuses every other opener (except
        // root) with EBUSY: another program has it.
        if (error == EBUSY)
            m_holder = SerialPortHolder{SerialPortHolder::Kind::Exclusive, 0, {}, {}};
        else if (error == EACCES || error == EPERM)
            m_denied = SerialPortDenialOf(device.status);
        errno = error;
        return fail("open");
    }
    // The device judged is the one opened, not one put in its place since.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != device.status.st_rdev
        || opened.st_dev != device.status.st_dev || opened.st_ino != device.status.st_ino) {
        ::close(fd);
        m_error = QStringLiteral("the device changed while it was opened: %1").arg(path);
        return false;
    }
    m_holder = ClaimOpenedSerialPort(fd, device.realPath);
    if (m_holder) {
        // Nothing was changed on the line yet; closing leaves it as it was.
        ::close(fd);
        return false;
    }
    // Other programs look for a lock file; without one the port is still
    // claimed by flock, so the open goes on, unless another program's lock
    // came since the port was judged, or its lock file kept changing.
    if (!m_lock.acquire(path, device)) {
        m_holder = m_lock.heldBy();
        if (m_holder) {
            ::flock(fd, LOCK_UN);
            ::close(fd);
            return false;
        }
        qCDebug(lcSerial) << "no lock file written for" << path;
    }
    m_fd = fd;

    if (::tcgetattr(m_fd, &m_saved) != 0) {
        fail("tcgetattr");
        close();
        return false;
    }
    m_savedValid = true;
    termios t = m_saved;
    cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, *speed);
    cfsetospeed(&t, *speed);
    // tcsetattr succeeds when any one setting took: read them back so that a
    // line that refused the rate or the frame fails the open.
    termios applied {};
    if (::tcsetattr(m_fd, TCSANOW, &t) != 0 || ::tcgetattr(m_fd, &applied) != 0) {
        fail("tcsetattr");
        close();
        return false;
    }
    if (cfgetospeed(&applied) != *speed || cfgetispeed(&applied) != *speed
        || (applied.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS)) != CS8) {
        m_error = QStringLiteral("the line refused %1 baud 8N1").arg(baud);
        close();
        return false;
    }
    ::tcflush(m_fd, TCIOFLUSH);
    return true;
}

bool SerialPortTransport::isOpen() const
{
    return m_fd >= 0;
}

bool SerialPortTransport::writeBytes(const Byte *data, std::size_t len)
{
    if (m_fd < 0)
        return false;
    const QDeadlineTimer deadline(serial_port::writeWaitMs(len));
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::write(m_fd, data + done, len - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return fail("write");
        // The line's buffer is full: wait until it takes more.
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("write: the line took nothing more within the wait");
            return false;
        }
        pollfd p{m_fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, serial_port::remainingMs(deadline));
        if (r < 0 && errno != EINTR)
            return fail("poll");
        if (r > 0 && !(p.revents & POLLOUT) && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            m_error = QStringLiteral("write: the line hung up");
            return false;
        }
    }
    return true;
}

ByteTransport::ReadStatus SerialPortTransport::readBytes(int waitMs, std::size_t maxLen, TAnsiCharArray &out)
{
    if (m_fd < 0)
        return ReadStatus::Failed;
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        const int r = ::poll(&p, 1, serial_port::remainingMs(deadline));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            fail("poll");
            return ReadStatus::Failed;
        }
        if (r == 0)
            return ReadStatus::Nothing;
        if (p.revents & POLLIN) {
            if (maxLen == 0)
                return ReadStatus::Nothing;
            std::vector<Byte> buffer(std::min(maxLen, serial_port::ReadChunk));
            const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
            if (n > 0) {
                out.insert(out.end(), buffer.begin(), buffer.begin() + n);
                return ReadStatus::Data;
            }
            // End of file on a terminal is a hang-up.
            if (n == 0) {
                m_error = QStringLiteral("read: the line hung up");
                return ReadStatus::Failed;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                fail("read");
                return ReadStatus::Failed;
            }
        } else if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            m_error = QStringLiteral("read: the line hung up");
            return ReadStatus::Failed;
        }
        if (deadline.hasExpired())
            return ReadStatus::Nothing;
    }
}

void SerialPortTransport::close()
{
    if (m_fd < 0)
        return;
    m_lock.release();
    // The line as it was found, for the next program; exclusive mode is
    // another program's business and stays as it is.
    if (m_savedValid)
        ::tcsetattr(m_fd, TCSANOW, &m_saved);
    m_savedValid = false;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
