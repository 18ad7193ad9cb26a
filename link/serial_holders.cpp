#include "link/serial_holders.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace serial_holders {

// A line of /proc/<pid>/stat is a few hundred bytes; /proc/locks grows with
// every lock in the system, and past this it is no longer worth the wait.
constexpr qint64 StatLineBytes = 1024;
constexpr qint64 ProcLocksBytes = 1 << 20;
constexpr qint64 CommandLineBytes = 4096;

// The system cuts a process's comm to this many characters.
constexpr qsizetype CommChars = 15;

QString baseName(QString path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isNumber(const char *s)
{
    if (!*s)
        return false;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9')
            return false;
    }
    return true;
}

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

QString procPath(qint64 pid, const char *entry)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

QString readLinkAt(int dir, const char *name)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(dir, name, target, sizeof target);
    if (n <= 0 || n >= ssize_t(sizeof target))
        return {};
    return QString::fromLocal8Bit(target, qsizetype(n));
}

std::optional<ProcStat> readStat(qint64 pid)
{
    const std::optional<QByteArray> line = ReadFileHead(procPath(pid, "stat"), StatLineBytes, false, true);
    return line ? ParseProcStat(*line) : std::nullopt;
}

bool isEnded(char state)
{
    return state == 'Z' || state == 'X' || state == 'x';
}

// Calls visit with the id of every process but this one, until it returns
// true.
template <typename Visit>
void forEachOtherProcess(Visit visit)
{
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return;
    const qint64 self = ::getpid();
    while (const dirent *entry = ::readdir(proc)) {
        if (!isNumber(entry->d_name))
            continue;
        const qint64 pid = QByteArray(entry->d_name).toLongLong();
        if (pid != self && visit(pid))
            break;
    }
    ::closedir(proc);
}

// Up to maxCount processes other than this one that have the device open.
QList<qint64> processesWithDeviceOpen(dev_t device, const QString &realPath, qsizetype maxCount)
{
    QList<qint64> found;
    forEachOtherProcess([&](qint64 pid) {
        const int fds = ::open(procPath(pid, "fd").toLocal8Bit().constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fds < 0)
            return false; // ended meanwhile, or another user's
        DIR *dir = ::fdopendir(fds);
        if (!dir) {
            ::close(fds);
            return false;
        }
        bool holds = false;
        while (const dirent *entry = ::readdir(dir)) {
            if (!isNumber(entry->d_name))
                continue;
            // Only what the link names as a device is looked at: the open
            // file itself (stat through the link) may be on a network share
            // that does not answer.
            const QString target = readLinkAt(fds, entry->d_name);
            if (target == realPath) {
                holds = true;
                break;
            }
            if (!target.startsWith(QStringLiteral("/dev/")))
                continue;
            struct stat st {};
            if (::fstatat(fds, entry->d_name, &st, 0) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device) {
                holds = true;
                break;
            }
        }
        ::closedir(dir);
        if (holds)
            found << pid;
        return found.size() >= maxCount;
    });
    return found;
}

SerialPortHolder holderOf(SerialPortHolder::Kind kind, qint64 pid)
{
    SerialPortHolder holder;
    holder.kind = kind;
    holder.pid = pid;
    if (pid > 0)
        holder.program = ProcessName(pid);
    return holder;
}

} // namespace serial_holders

std::optional<QByteArray> ReadFileHead(const QString &path, qint64 maxBytes, bool regularOnly, bool followLinks,
                                       struct stat *status)
{
    // Non-blocking, so that a pipe swapped in for the file answers at once.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.toLocal8Bit().constData(), flags);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (regularOnly && !S_ISREG(st.st_mode))) {
        ::close(fd);
        return std::nullopt;
    }
    if (status)
        *status = st;
    QByteArray head(qsizetype(maxBytes), Qt::Uninitialized);
    qint64 got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(maxBytes - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    head.truncate(qsizetype(got));
    return head;
}

QList<dev_t> ParseConsoleDevices(const QByteArray &list)
{
    QList<dev_t> devices;
    for (const QByteArray &line : list.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> numbers = fields.last().split(':');
        if (fields.size() < 2 || numbers.size() != 2 || !serial_holders::isDigits(numbers.at(0))
            || !serial_holders::isDigits(numbers.at(1)))
            continue;
        bool okMajor = false;
        bool okMinor = false;
        const uint devMajor = numbers.at(0).toUInt(&okMajor);
        const uint devMinor = numbers.at(1).toUInt(&okMinor);
        // The widest numbers the system gives a device.
        if (okMajor && okMinor && devMajor <= 0xfff && devMinor <= 0xfffff)
            devices << makedev(devMajor, devMinor);
    }
    return devices;
}

QList<TerminalDevices> ParseTerminalDrivers(const QByteArray &list)
{
    // The widest numbers the system gives a device.
    constexpr uint MajorMax = 0xfff;
    constexpr uint MinorMax = 0xfffff;
    const auto number = [](const QByteArray &text, uint max) -> std::optional<uint> {
        bool ok = false;
        const uint value = text.toUInt(&ok);
        if (!serial_holders::isDigits(text) || !ok || value > max)
            return std::nullopt;
        return value;
    };
    QList<TerminalDevices> drivers;
    for (const QByteArray &line : list.split('\n')) {
        // Counted from the end, so that a driver's name may hold a blank.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> minors = fields.at(fields.size() - 2).split('-');
        const std::optional<uint> devMajor = number(fields.at(fields.size() - 3), MajorMax);
        const std::optional<uint> first = number(minors.first(), MinorMax);
        const std::optional<uint> last = minors.size() == 2 ? number(minors.at(1), MinorMax) : first;
        if (minors.size() > 2 || !devMajor || !first || !last || *last < *first)
            continue;
        drivers << TerminalDevices{*devMajor, *first, *last};
    }
    return drivers;
}

bool IsTerminalDevice(dev_t device)
{
    // The list has a line a driver: a few kilobytes.
    constexpr qint64 DriverListBytes = 65536;
    std::optional<QByteArray> list =
        ReadFileHead(QStringLiteral("/proc/tty/drivers"), DriverListBytes, false, true);
    if (!list || list->isEmpty())
        return true;
    // A line cut off at the limit would give a narrower range than it has.
    if (list->size() == DriverListBytes)
        list->truncate(list->lastIndexOf('\n') + 1);
    const uint devMajor = major(device);
    const uint devMinor = minor(device);
    const QList<TerminalDevices> drivers = ParseTerminalDrivers(*list);
    return std::any_of(drivers.cbegin(), drivers.cend(), [&](const TerminalDevices &d) {
        return d.majorNumber == devMajor && devMinor >= d.firstMinor && devMinor <= d.lastMinor;
    });
}

std::optional<ProcStat> ParseProcStat(const QByteArray &line)
{
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    // state ppid pgrp session tty_nr ...
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    if (fields.size() < 5 || fields.at(0).size() != 1)
        return std::nullopt;
    bool sessionOk = false;
    bool ttyOk = false;
    const qint64 session = fields.at(3).toLongLong(&sessionOk);
    const qint64 tty = fields.at(4).toLongLong(&ttyOk);
    if (!sessionOk || !ttyOk || tty < 0 || tty > UINT_MAX)
        return std::nullopt;
    ProcStat stat;
    stat.state = fields.at(0).at(0);
    stat.session = session;
    // The kernel's own packing of device numbers into one word.
    const auto word = quint32(tty);
    if (word != 0)
        stat.controllingTerminal = makedev((word >> 8) & 0xfff, (word & 0xff) | ((word >> 12) & 0xfff00));
    return stat;
}

std::optional<qint64> FindFlockInProcLocks(const QByteArray &locks, dev_t filesystem, ino_t inode)
{
    // "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF"; a waiter's line has
    // "->" after the number, and waits, not holds.
    const qint64 self = ::getpid();
    std::optional<qint64> found;
    for (const QByteArray &raw : locks.split('\n')) {
        const QList<QByteArray> f = raw.simplified().split(' ');
        if (f.size() < 6 || f.at(1) != "FLOCK")
            continue;
        const QList<QByteArray> id = f.at(5).split(':');
        if (id.size() != 3)
            continue;
        bool okMajor = false;
        bool okMinor = false;
        bool okInode = false;
        const qulonglong fsMajor = id.at(0).toULongLong(&okMajor, 16);
        const qulonglong fsMinor = id.at(1).toULongLong(&okMinor, 16);
        const qulonglong ino = id.at(2).toULongLong(&okInode, 10);
        if (!okMajor || !okMinor || !okInode || fsMajor != major(filesystem) || fsMinor != minor(filesystem)
            || ino != inode)
            continue;
        bool okPid = false;
        qint64 pid = f.at(4).toLongLong(&okPid);
        if (!okPid || pid < 0)
            pid = 0;
        if (pid == self)
            continue;
        if (!found || (*found == 0 && pid > 0))
            found = pid;
    }
    return found;
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // Signal 0 only asks: a process of another user answers EPERM, and runs.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const std::optional<ProcStat> stat = serial_holders::readStat(pid);
    return !stat || !serial_holders::isEnded(stat->state);
}

QString PrintableProgramName(const QByteArray &raw)
{
    constexpr qsizetype NameMaxChars = 64;
    QString name;
    for (const QChar c : QString::fromUtf8(raw.trimmed())) {
        if (c.isPrint())
            name += c;
        if (name.size() >= NameMaxChars)
            break;
    }
    return name.trimmed();
}

QString ProcessName(qint64 pid)
{
    const std::optional<QByteArray> comm = ReadFileHead(serial_holders::procPath(pid, "comm"), 256, false, true);
    return comm ? PrintableProgramName(*comm) : QString();
}

bool ProcessMayBe(qint64 pid, const QString &program)
{
    // A name may come as the path of the program, as the serial library
    // records it.
    const QString wanted = serial_holders::baseName(program);
    if (wanted.isEmpty())
        return true;
    bool known = false;
    if (const QString comm = ProcessName(pid); !comm.isEmpty()) {
        known = true;
        if (comm == wanted || (comm.size() == serial_holders::CommChars && wanted.startsWith(comm)))
            return true;
    }
    const int proc = ::open(serial_holders::procPath(pid, "").toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc >= 0) {
        QString exe = serial_holders::readLinkAt(proc, "exe");
        ::close(proc);
        if (exe.endsWith(QStringLiteral(" (deleted)")))
            exe.chop(10);
        if (!exe.isEmpty()) {
            known = true;
            if (serial_holders::baseName(exe) == wanted)
                return true;
        }
    }
    // Last, as reading another process's command line may wait on its memory.
    if (const std::optional<QByteArray> line = ReadFileHead(serial_holders::procPath(pid, "cmdline"), serial_holders::CommandLineBytes, false, true)) {
        QByteArray first = line->left(line->indexOf('\0'));
        if (first.startsWith('-')) // a login shell
            first.remove(0, 1);
        if (!first.isEmpty()) {
            known = true;
            if (serial_holders::baseName(QString::fromLocal8Bit(first)) == wanted)
                return true;
        }
    }
    return !known;
}

bool IsPseudoTerminal(dev_t device)
{
    const unsigned m = major(device);
    // Unix 98 terminal sides, and the old BSD ones.
    return (m >= 136 && m <= 143) || m == 3;
}

bool IsSessionTerminalAlias(dev_t device)
{
    return device == makedev(5, 0) || device == makedev(5, 1) || device == makedev(4, 0);
}

std::optional<SerialPortHolder> FindControllingTerminalHolder(dev_t device)
{
    std::optional<SerialPortHolder> holder;
    serial_holders::forEachOtherProcess([&](qint64 pid) {
        const std::optional<ProcStat> stat = serial_holders::readStat(pid);
        if (!stat || stat->controllingTerminal != device || serial_holders::isEnded(stat->state))
            return false;
        const qint64 named = stat->session > 0 && ProcessRuns(stat->session) ? stat->session : pid;
        holder = serial_holders::holderOf(SerialPortHolder::Kind::SessionTerminal, named);
        return true;
    });
    // This program's own terminal is a session's too, though the walk passes
    // over this process.
    if (!holder) {
        if (const std::optional<ProcStat> own = serial_holders::readStat(::getpid()); own && own->controllingTerminal == device) {
            const qint64 named = own->session > 0 && ProcessRuns(own->session) ? own->session : ::getpid();
            holder = serial_holders::holderOf(SerialPortHolder::Kind::SessionTerminal, named);
        }
    }
    return holder;
}

std::optional<SerialPortHolder> FindDeviceOpenElsewhere(dev_t device, const QString &realPath)
{
    const QList<qint64> found = serial_holders::processesWithDeviceOpen(device, realPath, 1);
    if (found.isEmpty())
        return std::nullopt;
    return serial_holders::holderOf(SerialPortHolder::Kind::OpenElsewhere, found.first());
}

std::optional<SerialPortHolder> FindExclusiveHolder(dev_t device, const QString &realPath)
{
    // Only a process that alone has the device open is surely the one that
    // made it exclusive.
    const QList<qint64> found = serial_holders::processesWithDeviceOpen(device, realPath, 2);
    return serial_holders::holderOf(SerialPortHolder::Kind::Exclusive, found.size() == 1 ? found.first() : 0);
}

std::optional<SerialPortHolder> FindFlockHolder(dev_t filesystem, ino_t inode)
{
    const std::optional<QByteArray> locks = ReadFileHead(QStringLiteral("/proc/locks"), serial_holders::ProcLocksBytes, false, true);
    if (!locks)
        return std::nullopt;
    const std::optional<qint64> pid = FindFlockInProcLocks(*locks, filesystem, inode);
    if (!pid)
        return std::nullopt;
    // The lock belongs to an open file, which may outlive the process that
    // took it (a child keeps it).
    return serial_holders::holderOf(SerialPortHolder::Kind::DeviceLock, ProcessRuns(*pid) ? *pid : 0);
}
