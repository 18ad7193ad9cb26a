#include "link/serial_lock.h"

#include "model/file_utils.h"

#include <QDir>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace serial_lock {

// A lock file holds a process id and a name or two; anything longer is no
// lock file.
constexpr qint64 LockFileMaxBytes = 4096;
constexpr qsizetype ProgramNameMaxChars = 64;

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

// The whole of a small regular file (the files of /proc included, which
// report no size); nothing for any other kind of file, one larger than
// maxBytes or one that cannot be read.
std::optional<QByteArray> readSmallFile(const QString &path, qint64 maxBytes)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, maxBytes, bytes).ok())
        return std::nullopt;
    return bytes;
}

} // namespace serial_lock

std::optional<SerialLockContent> ParseSerialLockFile(const QByteArray &content)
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

    SerialLockContent holder;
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

QStringList SerialLockFolders()
{
    return {QStringLiteral("/var/lock")};
}

QStringList SerialLockFileNames(const QString &, const QString &realPath, dev_t, dev_t)
{
    QString name = realPath;
    if (name.startsWith(QStringLiteral("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return {QStringLiteral("LCK..") + name};
}

std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath)
{
    for (const QString &folder : SerialLockFolders()) {
        const QString path = folder + QLatin1Char('/') + SerialLockFileNames(devicePath, devicePath, 0, 0).first();
        const std::optional<QByteArray> content = serial_lock::readSmallFile(path, serial_lock::LockFileMaxBytes);
        if (!content)
            continue;
        std::optional<SerialLockContent> lock = ParseSerialLockFile(*content);
        // A lock whose process has ended is stale, and this program's own is
        // no other program's.
        if (!lock || lock->pid == qint64(::getpid()) || !serial_lock::processRuns(lock->pid))
            continue;
        SerialPortHolder holder;
        holder.pid = lock->pid;
        holder.lockFile = path;
        const QString procName = QStringLiteral("/proc/%1/comm").arg(lock->pid);
        if (const std::optional<QByteArray> comm = serial_lock::readSmallFile(procName, 256))
            holder.program = serial_lock::cleanProgramName(*comm);
        return holder;
    }
    return std::nullopt;
}

std::optional<SerialPortHolder> ClaimOpenedSerialPort(int, const QString &)
{
    return std::nullopt;
}

SerialLockFile::SerialLockFile() = default;

SerialLockFile::~SerialLockFile()
{
    release();
}

bool SerialLockFile::acquire(const QString &)
{
    return false;
}

void SerialLockFile::release()
{
}
