/*
 * Reads, checks, copies and moves files through POSIX calls, reporting each outcome as a
 * FileReadResult that holds a problem kind, a size limit, an errno code and its text. A read goes
 * through stat, an open without waiting, fstat, a switch back to blocking, then a bounded read, so
 * the file's kind and size are checked on the path and again on what was actually opened.
 * Descriptor owns one descriptor and closes it when it leaves scope, which every early return
 * relies on. The text functions turn results and errno codes into translated sentences.
 */
#include "model/file_utils.h"

#include "model/translation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileReadResult problem(FileProblem what, qint64 limit = 0, const QString &detail = QString())
{
    return {what, limit, detail};
}

// ENOENT, ENOTDIR and ELOOP count as missing and any other code as unreadable; the code and its
// system text are both kept.
FileReadResult systemProblem(int code)
{
    FileReadResult result =
        problem(code == ENOENT || code == ENOTDIR || code == ELOOP ? FileProblem::Missing : FileProblem::Unreadable,
                0, QString::fromLocal8Bit(std::strerror(code)));
    result.code = code;
    return result;
}

// A default result means no problem; a size exactly at maxSize passes.
FileReadResult kindOf(const struct stat &st, qint64 maxSize)
{
    if (!S_ISREG(st.st_mode))
        return problem(FileProblem::NotRegular);
    if (st.st_size > maxSize)
        return problem(FileProblem::TooLarge, maxSize);
    return {};
}

// Sole owner of one descriptor: it cannot be copied, release hands the descriptor back without
// closing it, and reset closes the old one first.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Opens a regular file of at most maxSize bytes for reading. Opened without
// waiting, so that a pipe put in its place since the look before cannot block;
// what was opened is looked at again before a byte is read.
FileReadResult openRegular(const QString &fileName, qint64 maxSize, Descriptor &out, struct stat &st)
{
    const QByteArray path = QFile::encodeName(fileName);
    if (::stat(path.constData(), &st) != 0)
        return systemProblem(errno);
    if (FileReadResult kind = kindOf(st, maxSize); !kind.ok())
        return kind;
    // Closes whatever out held before. O_NOCTTY keeps a terminal from becoming the controlling
    // one, and O_CLOEXEC keeps the descriptor out of programs started later.
    out.reset(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int fd = out.get();
    if (fd < 0)
        return systemProblem(errno);
    // Repeats the same checks on the opened object, which may differ from what the path named at
    // the time of stat.
    if (::fstat(fd, &st) != 0)
        return systemProblem(errno);
    if (FileReadResult kind = kindOf(st, maxSize); !kind.ok())
        return kind;
    // Blocking is restored so that reads wait for data instead of failing with EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return systemProblem(errno);
    return {};
}

// Reads what fd holds, at most limit + 1 bytes, so that a file grown past
// its cap since it was looked at is told apart.
FileReadResult readAll(int fd, qint64 expected, qint64 limit, QByteArray &bytes)
{
    QByteArray buffer;
    // One byte past the expected size, so the end of the file is seen without growing the buffer.
    // With expected 10 and limit 100, it starts at 11; a file grown to 150 grows the buffer to 22,
    // 44, 88 and 101, and filling 101 reports TooLarge.
    buffer.resize(qsizetype(std::min(expected, limit) + 1));
    qint64 total = 0;
    for (;;) {
        if (total == buffer.size()) {
            // A full buffer past the limit holds limit + 1 bytes, which proves the file is over
            // its cap.
            if (total > limit)
                return problem(FileProblem::TooLarge, limit);
            buffer.resize(qsizetype(std::min<qint64>(limit + 1, 2 * total)));
        }
        const ssize_t n = ::read(fd, buffer.data() + total, std::size_t(buffer.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemProblem(errno);
        }
        // A read of zero bytes marks the end of the file.
        if (n == 0)
            break;
        total += n;
    }
    if (total > limit)
        return problem(FileProblem::TooLarge, limit);
    buffer.resize(qsizetype(total));
    bytes = std::move(buffer);
    return {};
}

} // namespace

// Repeats after partial writes and interruptions. On any other failure it gives false, with errno
// left set for the caller.
bool WriteAllTo(int fd, const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

// Looks at the path only, following links; nothing is opened.
FileReadResult CheckRegularFile(const QString &fileName, qint64 maxSize)
{
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return systemProblem(errno);
    return kindOf(st, maxSize);
}

FileReadResult ReadRegularFile(const QString &fileName, qint64 maxSize, QByteArray &bytes)
{
    Descriptor fd;
    struct stat st {};
    if (FileReadResult opened = openRegular(fileName, maxSize, fd, st); !opened.ok())
        return opened;
    return readAll(fd.get(), qint64(st.st_size), maxSize, bytes);
}

// The cap is at most the largest int, because size is an int.
FileReadResult ReadFileBytes(TAnsiCharArray &data, int &size, const QString &fileName, qint64 maxSize)
{
    QByteArray bytes;
    const FileReadResult read =
        ReadRegularFile(fileName, std::min<qint64>(maxSize, std::numeric_limits<int>::max()), bytes);
    if (!read.ok())
        return read;
    data.assign(bytes.cbegin(), bytes.cend());
    size = int(bytes.size());
    return read;
}

// Names the copy by local time to the second, so two calls within one second give the same name,
// and SetAsideFile then refuses the second with EEXIST.
QString damagedCopyPath(const QString &Path)
{
    return Path + QStringLiteral(".damaged-")
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

FileReadResult SetAsideFile(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE fails when the target exists, so no file is overwritten.
    int rc = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // Some network file systems refuse the flag: look first, then move.
    if (rc != 0 && errno == EINVAL) {
        struct stat st {};
        // Uses lstat, so even a dangling link at the target counts as existing; errno is set to
        // EEXIST to report it.
        if (::lstat(target.constData(), &st) == 0)
            errno = EEXIST;
        else
            rc = ::rename(source.constData(), target.constData());
    }
    return rc == 0 ? FileReadResult() : systemProblem(errno);
}

FileReadResult CopyRegularFile(const QString &from, const QString &to)
{
    Descriptor source;
    struct stat st {};
    if (FileReadResult opened = openRegular(from, std::numeric_limits<qint64>::max(), source, st); !opened.ok())
        return opened;
    const QByteArray target = QFile::encodeName(to);
    // The copy of a settings file holds what the settings file holds: the
    // user's alone, from the moment it exists.
    Descriptor copy(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (copy.get() < 0)
        return systemProblem(errno);
    // Only a copy that is whole and on the disk counts: a full disk may show
    // only when the data is flushed or the file closed.
    auto failed = [&](int code) {
        // errno is evaluated at the call, before this close and the unlink run, so the code
        // reported is the one from the original failure.
        copy.reset(-1);
        ::unlink(target.constData());
        return systemProblem(code);
    };
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(source.get(), block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !WriteAllTo(copy.get(), block, std::size_t(n))))
            return failed(errno);
        if (n == 0)
            break;
    }
    if (::fsync(copy.get()) != 0)
        return failed(errno);
    const int fd = copy.get();
    // Released first, so that the Descriptor does not close it a second time after the checked
    // close below.
    copy.release();
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(target.constData());
        return systemProblem(code);
    }
    return {};
}

// A result with no problem gives an empty string.
QString fileProblemText(const FileReadResult &result)
{
    switch (result.problem) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
        return _("It does not exist.");
    case FileProblem::NotRegular:
        return _("It is not a regular file.");
    case FileProblem::TooLarge: {
        constexpr qint64 MiB = 1024 * 1024;
        // Below 1 MiB the limit is shown in bytes; otherwise in MB, rounded up, so 1.5 MiB shows
        // as 2 MB.
        if (result.limit < MiB)
            return _("It is larger than %1 bytes, more than a file of its kind can hold.").arg(result.limit);
        return _("It is larger than %1 MB, more than a file of its kind can hold.")
            .arg((result.limit + MiB - 1) / MiB);
    }
    case FileProblem::Unreadable:
        return _("It cannot be read.");
    case FileProblem::Empty:
        return _("It is empty.");
    case FileProblem::Damaged:
        return _("Its contents are damaged or of another kind.");
    }
    return QString();
}

// Common write failures get a plain sentence; any other code gets its system text.
QString writeProblemText(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return _("no room is left on the disk");
    case EFBIG:
        return _("the file would be larger than the system allows");
    case EROFS:
        return _("the disk can only be read");
    case EACCES:
    case EPERM:
        return _("writing there is not permitted");
    case EIO:
        return _("the disk reported an error");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

// Leaves text unchanged when there is no desktop location; otherwise it gets the path with forward
// slashes and one trailing slash.
void DesktopPath(QString &text)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        return;
    text = QDir::fromNativeSeparators(desktop);
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
}
