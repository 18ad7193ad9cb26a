#include "link/serial_lock.h"

#include "link/serial_holders.h"
#include "model/file_utils.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace serial_lock {

// A lock file holds a process id and a name or two; past this only its
// head is read.
constexpr qint64 LockHeadBytes = 4096;

// The largest process id the system can give (PID_MAX_LIMIT): the test that
// tells a binary id from four characters of text.
constexpr quint32 PidMaxLimit = 4194304;

std::optional<SerialLockContent> parseText(const QByteArray &content)
{
    const qsizetype lineEnd = content.indexOf('\n');
    const QByteArray first = (lineEnd < 0 ? content : content.left(lineEnd)).simplified();
    const QList<QByteArray> words = first.split(' ');
    const QByteArray &digits = words.first();
    // A process id is at most ten decimal digits.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    const qint64 pid = digits.toLongLong();
    if (pid <= 0 || pid > INT_MAX)
        return std::nullopt;

    SerialLockContent lock;
    lock.pid = pid;
    // UUCP programs may add their name on the same line; the serial library
    // writes it on the next.
    if (words.size() > 1) {
        lock.program = PrintableProgramName(words.at(1));
    } else if (lineEnd >= 0) {
        const qsizetype nextEnd = content.indexOf('\n', lineEnd + 1);
        lock.program = PrintableProgramName(content.mid(lineEnd + 1, nextEnd < 0 ? -1 : nextEnd - lineEnd - 1));
    }
    return lock;
}

QString realPathOf(const QString &path)
{
    char *real = ::realpath(path.toLocal8Bit().constData(), nullptr);
    if (!real)
        return {};
    const QString result = QString::fromLocal8Bit(real);
    ::free(real);
    return result;
}

// The device's real path and its status; nothing for a path that is no
// character device.
std::optional<std::pair<QString, struct stat>> deviceOf(const QString &devicePath)
{
    const QString real = realPathOf(devicePath);
    struct stat st {};
    if (real.isEmpty() || ::stat(real.toLocal8Bit().constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return std::nullopt;
    return std::make_pair(real, st);
}

// "LCK.." and the device's name below /dev, '/' written as '_', as the
// serial library and UUCP programs name it.
QString uucpLockName(const QString &path)
{
    QString name = QDir::cleanPath(path);
    if (name.startsWith(QStringLiteral("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

QStringList existingFolders(std::initializer_list<const char *> candidates)
{
    QStringList folders;
    for (const char *candidate : candidates) {
        const QString real = realPathOf(QString::fromLatin1(candidate));
        struct stat st {};
        if (!real.isEmpty() && ::stat(real.toLocal8Bit().constData(), &st) == 0 && S_ISDIR(st.st_mode)
            && !folders.contains(real))
            folders << real;
    }
    return folders;
}

QString ownProgramName()
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe);
    if (n > 0 && n < ssize_t(sizeof exe)) {
        const QString path = QString::fromLocal8Bit(exe, qsizetype(n));
        return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    }
    return ProcessName(::getpid());
}

SerialPortHolder lockHolder(SerialPortHolder::Kind kind, const QString &path, qint64 pid = 0)
{
    SerialPortHolder holder;
    holder.kind = kind;
    holder.pid = pid;
    holder.lockFile = path;
    if (pid > 0)
        holder.program = ProcessName(pid);
    return holder;
}

// Whether the lock file at path holds the port for a program other than this
// one. A lock that is not a small regular file is never read: a pipe would
// wait for a writer, a device may never end.
std::optional<SerialPortHolder> judgeLockFile(const QString &path)
{
    const QByteArray local = path.toLocal8Bit();
    struct stat st {};
    if (::lstat(local.constData(), &st) != 0)
        return std::nullopt; // no lock, or a folder this user may not look into
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(local.constData(), &st) != 0)
        return lockHolder(SerialPortHolder::Kind::LockNotAFile, path); // a link to nothing
    if (!S_ISREG(st.st_mode))
        return lockHolder(SerialPortHolder::Kind::LockNotAFile, path);

    qint64 size = 0;
    const std::optional<QByteArray> head = ReadFileHead(path, LockHeadBytes, true, link, &size);
    if (!head) {
        // Gone since the look, or swapped for something else.
        if (::lstat(local.constData(), &st) != 0)
            return std::nullopt;
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return lockHolder(SerialPortHolder::Kind::LockNotAFile, path);
        // A lock this user may not read may be anyone's.
        return lockHolder(SerialPortHolder::Kind::LockFile, path);
    }
    const std::optional<SerialLockContent> lock = ParseSerialLockFile(*head);
    if (!lock) {
        // A lock that names no process cannot be told stale: it may be one
        // being written, or of a form not known here. It holds the port
        // until the operator removes it, and the message names it.
        return lockHolder(size > LockHeadBytes ? SerialPortHolder::Kind::LockNotAFile
                                               : SerialPortHolder::Kind::LockFile,
                          path);
    }
    if (lock->pid == qint64(::getpid()))
        return std::nullopt;
    // Stale, as the programs that write locks judge it: the process has
    // ended, or another program runs under its number now.
    if (!ProcessRuns(lock->pid) || !ProcessMayBe(lock->pid, lock->program))
        return std::nullopt;
    return lockHolder(SerialPortHolder::Kind::LockFile, path, lock->pid);
}

} // namespace serial_lock

std::optional<SerialLockContent> ParseSerialLockFile(const QByteArray &head)
{
    // Four characters of a text lock read as a number beyond any process id
    // (their last byte is a digit, a space or a line end), so only a binary
    // id gives one in range.
    if (head.size() == 4) {
        qint32 pid = 0;
        std::memcpy(&pid, head.constData(), sizeof pid);
        if (pid > 0 && quint32(pid) <= serial_lock::PidMaxLimit)
            return SerialLockContent{pid, {}};
    }
    return serial_lock::parseText(head);
}

QStringList SerialLockFolders()
{
    return serial_lock::existingFolders(
        {"/run/lock", "/var/lock", "/var/lock/lockdev", "/var/spool/locks", "/var/spool/uucp", "/etc/locks"});
}

QStringList SerialLockFileNames(const QString &savedPath, const QString &realPath, dev_t filesystem, dev_t device)
{
    QStringList names{serial_lock::uucpLockName(realPath)};
    // Another program may have opened it by the name the operator saved.
    if (!savedPath.isEmpty())
        names << serial_lock::uucpLockName(savedPath);
    names << QString::asprintf("LK.%03u.%03u.%03u", major(filesystem), major(device), minor(device))
          << QString::asprintf("LCK.%03u.%03u", major(device), minor(device));
    names.removeDuplicates();
    return names;
}

std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath)
{
    const auto device = serial_lock::deviceOf(devicePath);
    if (!device)
        return std::nullopt;
    const auto &[real, st] = *device;

    if (IsSessionTerminalAlias(st.st_rdev)) {
        SerialPortHolder holder;
        holder.kind = SerialPortHolder::Kind::SessionTerminal;
        return holder;
    }
    const QStringList names = SerialLockFileNames(devicePath, real, st.st_dev, st.st_rdev);
    for (const QString &folder : SerialLockFolders()) {
        for (const QString &name : names) {
            if (auto holder = serial_lock::judgeLockFile(folder + QLatin1Char('/') + name))
                return holder;
        }
    }
    if (auto holder = FindFlockHolder(st.st_dev, st.st_ino))
        return holder;
    if (auto holder = FindControllingTerminalHolder(st.st_rdev))
        return holder;
    // The program that makes a pseudo-terminal keeps its terminal side open
    // (device emulators do, so that a client may close and open it again);
    // any other serial device open elsewhere is in use.
    if (!IsPseudoTerminal(st.st_rdev))
        return FindDeviceOpenElsewhere(st.st_rdev, real);
    return std::nullopt;
}

std::optional<SerialPortHolder> ClaimOpenedSerialPort(int fd, const QString &devicePath)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    // Exclusive mode keeps others out only when they are not root; as root
    // the open succeeds, and only this keeps the line from being shared.
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) {
        const QString real = serial_lock::realPathOf(devicePath);
        return FindExclusiveHolder(st.st_rdev, real.isEmpty() ? devicePath : real);
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0 || errno != EWOULDBLOCK)
        return std::nullopt;
    if (auto holder = FindFlockHolder(st.st_dev, st.st_ino))
        return holder;
    SerialPortHolder holder;
    holder.kind = SerialPortHolder::Kind::DeviceLock;
    return holder;
}

SerialLockFile::SerialLockFile() = default;

SerialLockFile::~SerialLockFile()
{
    release();
}

bool SerialLockFile::acquire(const QString &devicePath)
{
    release();
    const auto device = serial_lock::deviceOf(devicePath);
    if (!device)
        return false;
    const QString name = serial_lock::uucpLockName(device->first);
    const QByteArray content =
        QString::asprintf("%10d\n", int(::getpid())).toLatin1() + serial_lock::ownProgramName().toLocal8Bit() + '\n';
    for (const QString &folder : serial_lock::existingFolders({"/run/lock", "/var/lock"})) {
        const QString path = folder + QLatin1Char('/') + name;
        const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0644);
        if (fd < 0) {
            // Whatever is there is another program's, stale or not: it stays.
            if (errno == EEXIST)
                return false;
            continue;
        }
        struct stat st {};
        const bool written = ::fchmod(fd, 0644) == 0 && WriteAllTo(fd, content.constData(), size_t(content.size()))
                             && ::fstat(fd, &st) == 0;
        ::close(fd);
        if (!written) {
            ::unlink(path.toLocal8Bit().constData());
            return false;
        }
        m_path = path;
        m_content = content;
        m_dev = st.st_dev;
        m_ino = st.st_ino;
        return true;
    }
    return false;
}

void SerialLockFile::release()
{
    if (m_path.isEmpty())
        return;
    const QByteArray local = m_path.toLocal8Bit();
    struct stat st {};
    // Only the file this object wrote: another program may have taken a
    // lock of the same name since this one was removed by someone else.
    if (::lstat(local.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == m_dev && st.st_ino == m_ino) {
        const std::optional<QByteArray> now = ReadFileHead(m_path, serial_lock::LockHeadBytes, true, false);
        if (now && *now == m_content)
            ::unlink(local.constData());
    }
    m_path.clear();
    m_content.clear();
    m_dev = 0;
    m_ino = 0;
}
