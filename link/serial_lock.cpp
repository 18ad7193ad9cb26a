#include "link/serial_lock.h"

#include "link/serial_holders.h"
#include "model/file_utils.h"

#include <QDir>

#include <algorithm>
#include <vector>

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
#include <mutex>

namespace serial_lock {

// The machine's own unless set otherwise (tests set their own at start);
// read by whichever thread judges a port.
std::mutex filesMutex;
SerialSystemFiles files;
std::function<void(const QString &)> staleLockJudged;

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

// "LCK.." and the device's name below /dev, '/' written as '_', as the
// serial library and UUCP programs name it; for a path outside /dev also
// "LCK.." and its last part, as minicom names it.
QStringList uucpLockNames(const QString &path)
{
    QString name = QDir::cleanPath(path);
    if (name.startsWith(QStringLiteral("/dev/")))
        return {QStringLiteral("LCK..") + name.remove(0, 5).replace(QLatin1Char('/'), QLatin1Char('_'))};
    const QString last = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QStringList names{QStringLiteral("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'))};
    if (!last.isEmpty())
        names << QStringLiteral("LCK..") + last;
    return names;
}

QStringList uucpLockNames(const QString &savedPath, const QString &realPath)
{
    QStringList names = uucpLockNames(realPath);
    // Another program may have opened it by the name the operator saved.
    if (!savedPath.isEmpty())
        names << uucpLockNames(savedPath);
    names.removeDuplicates();
    return names;
}

// The folders of these that exist below the lock root in force, each real
// folder once.
QStringList existingFolders(std::initializer_list<const char *> candidates)
{
    const QString root = CurrentSerialSystemFiles().lockRoot;
    QStringList folders;
    for (const char *candidate : candidates) {
        const QString real = realPathOf(root + QString::fromLatin1(candidate));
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

// What a lock file found in a lock folder means for the port.
struct LockVerdict {
    enum class Is {
        Absent,  // no file there
        Holding, // it holds the port (holder)
        Stale,   // a regular file of a program that no longer runs (file and head: its status and the
                 // bytes read)
        Free,    // it holds nothing, yet is not another program's to replace: this program's own,
                 // or a link to a stale lock
    };
    Is is = Is::Absent;
    SerialPortHolder holder;
    struct stat file {};
    QByteArray head;
};

LockVerdict holding(SerialPortHolder::Kind kind, const QString &path, qint64 pid = 0)
{
    LockVerdict verdict;
    verdict.is = LockVerdict::Is::Holding;
    verdict.holder = lockHolder(kind, path, pid);
    return verdict;
}

// Whether the lock file at path holds the port for a program other than this
// one. A lock that is not a small regular file is never read: a pipe would
// wait for a writer, a device may never end.
LockVerdict judgeLockFile(const QString &path)
{
    using Kind = SerialPortHolder::Kind;
    const QByteArray local = path.toLocal8Bit();
    struct stat st {};
    if (::lstat(local.constData(), &st) != 0)
        return {}; // no lock, or a folder this user may not look into
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(local.constData(), &st) != 0)
        return holding(Kind::LockNotAFile, path); // a link to nothing
    if (!S_ISREG(st.st_mode))
        return holding(Kind::LockNotAFile, path);

    struct stat judged {};
    const std::optional<QByteArray> head = ReadFileHead(path, LockHeadBytes, true, link, &judged);
    if (!head) {
        // Gone since the look, or swapped for something else.
        if (::lstat(local.constData(), &st) != 0)
            return {};
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return holding(Kind::LockNotAFile, path);
        // A lock this user may not read may be anyone's.
        return holding(Kind::LockUnnamed, path);
    }
    const std::optional<SerialLockContent> lock = ParseSerialLockFile(*head);
    if (!lock) {
        // A lock that names no process cannot be told stale: it may be one
        // being written, or of a form not known here. It holds the port
        // until the operator removes it, and the message names it.
        return holding(judged.st_size > LockHeadBytes ? Kind::LockNotAFile : Kind::LockUnnamed, path);
    }
    LockVerdict verdict;
    verdict.is = LockVerdict::Is::Free;
    if (lock->pid == qint64(::getpid()))
        return verdict;
    // Stale, as the programs that write locks judge it: the process has
    // ended, or another program runs under its number now.
    if (ProcessRuns(lock->pid) && ProcessMayBe(lock->pid, lock->program))
        return holding(Kind::LockFile, path, lock->pid);
    // A link is whoever made it's: only the file itself is replaced.
    if (!link) {
        verdict.is = LockVerdict::Is::Stale;
        verdict.file = judged;
        verdict.head = *head;
    }
    return verdict;
}

enum class Removal {
    Removed, // the stale lock is gone
    Changed, // the file is gone or is another since it was judged: it is judged again
    Kept,    // it is still there, and this user may not remove it
};

bool sameFileAsJudged(const struct stat &now, const struct stat &judged)
{
    return S_ISREG(now.st_mode) && now.st_dev == judged.st_dev && now.st_ino == judged.st_ino
           && now.st_size == judged.st_size && now.st_mtim.tv_sec == judged.st_mtim.tv_sec
           && now.st_mtim.tv_nsec == judged.st_mtim.tv_nsec;
}

// Removes the stale lock at path when the file there is still the one
// judged: another program may have replaced it with its own since, or
// written its own process id into it. A kernel that stamps file times once a
// clock tick shows a lock rewritten within the tick at the time judged, so
// its bytes are read again as well.
Removal removeStaleLock(const QString &path, const struct stat &judged, const QByteArray &judgedHead)
{
    const QByteArray local = path.toLocal8Bit();
    struct stat now {};
    // Looked at before it is read, as when it was judged: a device put in
    // its place is never opened.
    if (::lstat(local.constData(), &now) != 0 || !sameFileAsJudged(now, judged))
        return Removal::Changed;
    const std::optional<QByteArray> head = ReadFileHead(path, LockHeadBytes, true, false, &now);
    if (!head || *head != judgedHead || !sameFileAsJudged(now, judged))
        return Removal::Changed;
    if (::unlink(local.constData()) == 0)
        return Removal::Removed;
    return errno == ENOENT ? Removal::Changed : Removal::Kept;
}

void staleLockWasJudged(const QString &path)
{
    std::function<void(const QString &)> hook;
    {
        const std::lock_guard<std::mutex> lock(filesMutex);
        hook = staleLockJudged;
    }
    if (hook)
        hook(path);
}

// Whether the device is one the kernel writes its messages to.
bool isKernelConsole(dev_t device)
{
    constexpr qint64 ConsoleListBytes = 65536;
    const std::optional<QByteArray> list =
        ReadFileHead(CurrentSerialSystemFiles().consoles, ConsoleListBytes, true, true);
    return list && ParseConsoleDevices(*list).contains(device);
}

// The lock files this program's objects wrote and hold, process-wide, so
// that a close that gives up on the worker holding them can remove them
// (RemoveOwnSerialLocks). An entry leaves the list when its file is removed,
// by its object or by that close, and only then: a file is removed once.
struct OwnLock {
    const SerialLockFile *owner = nullptr;
    QString path;
    dev_t dev = 0;
    ino_t ino = 0;
    QByteArray content;
};
std::mutex ownMutex;
std::vector<OwnLock> ownLocks;

// Removes the lock at path when it is still the file this program wrote
// there: another program may have taken a lock of the same name since this
// one was removed by someone else.
void removeOwnLock(const OwnLock &lock)
{
    const QByteArray local = lock.path.toLocal8Bit();
    struct stat st {};
    if (::lstat(local.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == lock.dev
        && st.st_ino == lock.ino) {
        const std::optional<QByteArray> now = ReadFileHead(lock.path, LockHeadBytes, true, false);
        if (now && *now == lock.content)
            ::unlink(local.constData());
    }
}

} // namespace serial_lock

void RemoveOwnSerialLocks()
{
    const std::lock_guard<std::mutex> lock(serial_lock::ownMutex);
    for (const serial_lock::OwnLock &own : serial_lock::ownLocks)
        serial_lock::removeOwnLock(own);
    serial_lock::ownLocks.clear();
}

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

std::optional<SerialDevice> FindSerialDevice(const QString &path)
{
    SerialDevice device;
    device.realPath = serial_lock::realPathOf(path);
    if (device.realPath.isEmpty() || ::stat(device.realPath.toLocal8Bit().constData(), &device.status) != 0
        || !S_ISCHR(device.status.st_mode))
        return std::nullopt;
    return device;
}

void SetSerialSystemFiles(const SerialSystemFiles &files)
{
    const std::lock_guard<std::mutex> lock(serial_lock::filesMutex);
    serial_lock::files = files;
}

SerialSystemFiles CurrentSerialSystemFiles()
{
    const std::lock_guard<std::mutex> lock(serial_lock::filesMutex);
    return serial_lock::files;
}

void SetStaleLockJudgedHook(std::function<void(const QString &lockFile)> hook)
{
    const std::lock_guard<std::mutex> lock(serial_lock::filesMutex);
    serial_lock::staleLockJudged = std::move(hook);
}

QStringList SerialLockFolders()
{
    return serial_lock::existingFolders(
        {"/run/lock", "/var/lock", "/var/lock/lockdev", "/var/spool/locks", "/var/spool/uucp", "/etc/locks"});
}

QStringList SerialLockFileNames(const QString &savedPath, const QString &realPath, dev_t filesystem, dev_t device)
{
    QStringList names = serial_lock::uucpLockNames(savedPath, realPath);
    names << QString::asprintf("LK.%03u.%03u.%03u", major(filesystem), major(device), minor(device))
          << QString::asprintf("LCK.%03u.%03u", major(device), minor(device));
    names.removeDuplicates();
    return names;
}

QStringList SerialOwnLockFileNames(const QString &savedPath, const QString &realPath)
{
    return serial_lock::uucpLockNames(savedPath, realPath);
}

std::optional<SerialPortHolder> FindSerialPortHolder(const QString &savedPath, const SerialDevice &device)
{
    const struct stat &st = device.status;
    // The kernel writes its messages to its console, and a getty may wait
    // there: it is no line of its own, like a session's terminal.
    const bool sessionAlias = IsSessionTerminalAlias(st.st_rdev);
    if (sessionAlias || serial_lock::isKernelConsole(st.st_rdev)) {
        SerialPortHolder holder;
        holder.kind = sessionAlias ? SerialPortHolder::Kind::SessionTerminal : SerialPortHolder::Kind::KernelConsole;
        return holder;
    }
    const QStringList names = SerialLockFileNames(savedPath, device.realPath, st.st_dev, st.st_rdev);
    for (const QString &folder : SerialLockFolders()) {
        for (const QString &name : names) {
            serial_lock::LockVerdict verdict = serial_lock::judgeLockFile(folder + QLatin1Char('/') + name);
            if (verdict.is == serial_lock::LockVerdict::Is::Holding)
                return std::move(verdict.holder);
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
        return FindDeviceOpenElsewhere(st.st_rdev, device.realPath);
    return std::nullopt;
}

std::optional<SerialPortHolder> FindSerialPortHolder(const QString &devicePath)
{
    const std::optional<SerialDevice> device = FindSerialDevice(devicePath);
    return device ? FindSerialPortHolder(devicePath, *device) : std::nullopt;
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
    const std::optional<SerialDevice> device = FindSerialDevice(devicePath);
    if (!device) {
        release();
        m_heldBy.reset();
        return false;
    }
    return acquire(devicePath, *device);
}

bool SerialLockFile::acquire(const QString &savedPath, const SerialDevice &device)
{
    release();
    m_heldBy.reset();
    m_content =
        QString::asprintf("%10d\n", int(::getpid())).toLatin1() + serial_lock::ownProgramName().toLocal8Bit() + '\n';
    const QStringList folders = serial_lock::existingFolders({"/run/lock", "/var/lock"});
    bool all = true;
    for (const QString &name : SerialOwnLockFileNames(savedPath, device.realPath)) {
        std::optional<bool> written;
        for (const QString &folder : folders) {
            written = acquireAt(folder + QLatin1Char('/') + name, m_content);
            if (written)
                break;
        }
        if (m_heldBy) {
            // Not one of this program's locks beside another program's.
            release();
            return false;
        }
        all = all && written.value_or(false);
    }
    return all;
}

std::optional<bool> SerialLockFile::acquireAt(const QString &path, const QByteArray &content)
{
    using Is = serial_lock::LockVerdict::Is;
    using serial_lock::Removal;
    // Another program may take the name or leave it meanwhile: a few rounds
    // of try and look, each ending in a lock written, one left alone, or a
    // stale one removed; a lock that came or went or changed since it was
    // looked at is looked at again.
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        const int fd =
            ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            return keep(fd, path, content);
        if (errno != EEXIST)
            return std::nullopt;
        serial_lock::LockVerdict found = serial_lock::judgeLockFile(path);
        if (found.is == Is::Holding) {
            m_heldBy = std::move(found.holder);
            return false;
        }
        if (found.is == Is::Free)
            return false;
        if (found.is == Is::Stale) {
            serial_lock::staleLockWasJudged(path);
            // Kept: its process has ended, and flock claims the port.
            if (serial_lock::removeStaleLock(path, found.file, found.head) == Removal::Kept)
                return false;
        }
    }
    // The lock kept changing under the look: another program may be taking
    // the port just now, and a port is never used beside its live lock.
    m_heldBy = serial_lock::lockHolder(SerialPortHolder::Kind::LockUnsettled, path);
    return false;
}

bool SerialLockFile::keep(int fd, const QString &path, const QByteArray &content)
{
    struct stat st {};
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAllTo(fd, content.constData(), size_t(content.size()))
                         && ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(path.toLocal8Bit().constData());
        return false;
    }
    const std::lock_guard<std::mutex> lock(serial_lock::ownMutex);
    serial_lock::ownLocks.push_back({this, path, st.st_dev, st.st_ino, content});
    return true;
}

QStringList SerialLockFile::paths() const
{
    const std::lock_guard<std::mutex> lock(serial_lock::ownMutex);
    QStringList paths;
    for (const serial_lock::OwnLock &own : serial_lock::ownLocks)
        if (own.owner == this)
            paths << own.path;
    return paths;
}

void SerialLockFile::release()
{
    // A lock no longer listed was removed by a close that gave up on this
    // object's worker.
    const std::lock_guard<std::mutex> lock(serial_lock::ownMutex);
    std::vector<serial_lock::OwnLock> &own = serial_lock::ownLocks;
    own.erase(std::remove_if(own.begin(), own.end(),
                             [this](const serial_lock::OwnLock &o) {
                                 if (o.owner != this)
                                     return false;
                                 serial_lock::removeOwnLock(o);
                                 return true;
                             }),
              own.end());
}
