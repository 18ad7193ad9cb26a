#include "link/serial_lock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace serial_lock {

// A lock file holds a process id and a name or two; anything longer is no
// lock file.
constexpr qsizetype LockFileMaxBytes = 4096;
constexpr qsizetype ProgramNameMaxChars = 64;

// The whole of a small regular file, without waiting on a pipe or a device
// put in its place; nothing when it is no such file or larger than maxBytes.
std::optional<QByteArray> readSmallFile(const QString &path, qsizetype maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The size is read, not taken from the file's record: the files of
        // /proc report none.
        QByteArray bytes(maxBytes + 1, '\0');
        qsizetype total = 0;
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            total += n;
            if (total > maxBytes)
                break;
        }
        if (total <= maxBytes) {
            bytes.truncate(total);
            content = bytes;
        }
    }
    ::close(fd);
    return content;
}

// A name to show: printable characters only, and not too many of them.
QString cleanProgramName(const QByteArray &raw)
{
    QString name;
    for (const QChar c : QString::fromUtf8(raw.trimmed())) {
        if (c.isPrint())
            name += c;
        if (name.size() >= ProgramNameMaxChars)
            break;
    }
    return name.trimmed();
}

bool processRuns(qint64 pid)
{
    // Signal 0 only asks: a process of another user answers EPERM, and runs.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace serial_lock

std::optional<SerialPortHolder> ParseSerialLockFile(const QByteArray &content)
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

    SerialPortHolder holder;
    holder.pid = pid;
    // UUCP programs may add their name on the same line; the serial library
    // writes it on the next.
    if (words.size() > 1) {
        holder.program = serial_lock::cleanProgramName(words.at(1));
    } else if (lineEnd >= 0) {
        const qsizetype nextEnd = content.indexOf('\n', lineEnd + 1);
        holder.program = serial_lock::cleanProgramName(
            content.mid(lineEnd + 1, nextEnd < 0 ? -1 : nextEnd - lineEnd - 1));
    }
    return holder;
}

QStringList SerialLockFilePaths(const QString &devicePath)
{
    QString name = devicePath;
    if (name.startsWith(QStringLiteral("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString fileName = QStringLiteral("/LCK..") + name;

    QStringList folders{QStringLiteral("/var/lock"),       QStringLiteral("/etc/locks"),
                        QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                        QStringLiteral("/tmp"),             QStringLiteral("/var/tmp"),
                        QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock"),
                        QDir::tempPath()};
    folders.removeDuplicates();
    QStringList paths;
    for (const QString &folder : folders)
        paths << folder + fileName;
    return paths;
}

std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath)
{
    for (const QString &path : SerialLockFilePaths(devicePath)) {
        const std::optional<QByteArray> content = serial_lock::readSmallFile(path, serial_lock::LockFileMaxBytes);
        if (!content)
            continue;
        std::optional<SerialPortHolder> holder = ParseSerialLockFile(*content);
        // A lock whose process has ended is stale, and this program's own is
        // no other program's.
        if (!holder || holder->pid == qint64(::getpid()) || !serial_lock::processRuns(holder->pid))
            continue;
        const QString procName = QStringLiteral("/proc/%1/comm").arg(holder->pid);
        if (const std::optional<QByteArray> comm = serial_lock::readSmallFile(procName, 256))
            if (const QString running = serial_lock::cleanProgramName(*comm); !running.isEmpty())
                holder->program = running;
        return holder;
    }
    return std::nullopt;
}
