// The device's three links and its thread: a pseudo-terminal pair, a UDP
// socket and a TCP listener, served by one poll() loop.

#include "test_device.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace testdevice {

namespace {
// Chunk size for each read from the pty master and each TCP recv; both readers loop, so a larger
// burst just takes several passes.
constexpr std::size_t ReadSize = 4096;

// Adds O_NONBLOCK to the descriptor's existing status flags instead of replacing them, and returns
// false if either fcntl call fails; only the pty master goes through it, since the pipe and
// sockets are created non-blocking.
bool setNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Closes only a descriptor that is open and resets the field to -1 either way, so closeAll can run
// after a half-finished start, or twice, without closing the same number again.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads errno, so it must be called straight after the failing call, before anything else can
// change errno.
std::string systemError(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}
} // namespace

bool TestDevice::start()
{
    // A second start while the thread runs is a success that changes nothing.
    if (m_thread.joinable())
        return true;
    in_addr loopback{};
    if (inet_pton(AF_INET, m_options.address.c_str(), &loopback) != 1
        || (ntohl(loopback.s_addr) >> 24) != 127) {
        m_error = "the test device listens on loopback addresses only";
        return false;
    }
    int pipeFds[2];
    // The self-pipe lets stop() interrupt a poll() that blocks with no timeout when no reply is
    // queued; both ends are non-blocking so neither the wake write nor the drain can hang.
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_error = systemError("pipe");
        return false;
    }
    m_wakeRead = pipeFds[0];
    m_wakeWrite = pipeFds[1];
    // The links open in this order and stop at the first failure, leaving that step's reason in
    // m_error; closeAll then releases whatever had opened, the pipe included.
    if (!openPty() || !openUdp() || !openTcp()) {
        closeAll();
        return false;
    }
    // Cleared before the thread starts so the flag left by an earlier stop() does not end the new
    // loop at once.
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void TestDevice::stop()
{
    if (m_thread.joinable()) {
        // The flag must be set before the wake byte: the loop checks m_stopping right after poll
        // returns, and the byte is what makes poll return. Joining before closeAll keeps the
        // thread from using descriptors as they close.
        m_stopping = true;
        wake();
        m_thread.join();
    }
    closeAll();
}

void TestDevice::wake()
{
    const Byte b = 1;
    // The result is ignored: if the pipe is full, a byte is already waiting and poll still wakes.
    [[maybe_unused]] const ssize_t n = ::write(m_wakeWrite, &b, 1);
}

bool TestDevice::openPty()
{
    char name[256] = {};
    if (openpty(&m_ptyMaster, &m_ptySlave, name, nullptr, nullptr) != 0) {
        m_error = systemError("openpty");
        return false;
    }
    termios tio{};
    // Raw mode on the slave stops the line discipline from echoing, buffering lines or translating
    // CR/LF, so bytes pass unchanged both ways.
    tcgetattr(m_ptySlave, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_ptySlave, TCSANOW, &tio);
    fcntl(m_ptyMaster, F_SETFD, FD_CLOEXEC);
    fcntl(m_ptySlave, F_SETFD, FD_CLOEXEC);
    // Non-blocking, so readPty's drain and the serial write in send stop at EAGAIN instead of
    // stalling the thread.
    setNonBlocking(m_ptyMaster);
    // The slave's path, which a client opens as its serial port.
    m_ptyPath = name;
    return true;
}

bool TestDevice::openUdp()
{
    m_udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_udp < 0) {
        m_error = systemError("udp socket");
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // A udpPort of 0 lets the kernel pick a port; getsockname then reads the bound port back into
    // m_udpPort.
    addr.sin_port = htons(m_options.udpPort);
    inet_pton(AF_INET, m_options.address.c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    if (::bind(m_udp, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::getsockname(m_udp, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        m_error = systemError("udp bind");
        return false;
    }
    m_udpPort = ntohs(addr.sin_port);
    return true;
}

bool TestDevice::openTcp()
{
    m_tcpListener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_tcpListener < 0) {
        m_error = systemError("tcp socket");
        return false;
    }
    const int yes = 1;
    // Lets a fixed tcpPort be bound again soon after an earlier listener on it was closed.
    setsockopt(m_tcpListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_options.tcpPort);
    inet_pton(AF_INET, m_options.address.c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    // Same port read-back as UDP; the backlog of 8 bounds connections waiting for acceptTcp.
    if (::bind(m_tcpListener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_tcpListener, 8) != 0
        || ::getsockname(m_tcpListener, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        m_error = systemError("tcp listen");
        return false;
    }
    m_tcpPort = ntohs(addr.sin_port);
    return true;
}

void TestDevice::closeAll()
{
    // Connections are closed before the vector is cleared; queued replies and partial assemblies
    // are dropped too, so a later start begins with none.
    for (TcpConnection &c : m_tcp)
        closeFd(c.fd);
    m_tcp.clear();
    m_pending.clear();
    m_udpAssemblers.clear();
    m_serialAssembler.reset();
    closeFd(m_tcpListener);
    closeFd(m_udp);
    closeFd(m_ptyMaster);
    closeFd(m_ptySlave);
    closeFd(m_wakeRead);
    closeFd(m_wakeWrite);
}

void TestDevice::run()
{
    // The pollfd list is rebuilt each pass because m_tcp changes: slots 0 to 3 are always wake,
    // pty, UDP and listener, and slot 4 onward follows m_tcp.
    while (!m_stopping) {
        std::vector<pollfd> fds;
        fds.push_back({m_wakeRead, POLLIN, 0});
        fds.push_back({m_ptyMaster, POLLIN, 0});
        fds.push_back({m_udp, POLLIN, 0});
        fds.push_back({m_tcpListener, POLLIN, 0});
        for (const TcpConnection &c : m_tcp)
            fds.push_back({c.fd, POLLIN, 0});

        // msUntilNextSend gives -1 to block until input when nothing is queued, otherwise the wait
        // until the earliest reply is due.
        const int ready = ::poll(fds.data(), fds.size(), msUntilNextSend());
        // EINTR goes round again; any other poll error ends the thread without setting m_error.
        if (ready < 0 && errno != EINTR)
            break;
        if (m_stopping)
            break;
        if (ready > 0) {
            if (fds[0].revents & POLLIN) {
                Byte drain[64];
                // Emptying the pipe keeps a wake byte from leaving poll ready on every pass.
                while (::read(m_wakeRead, drain, sizeof drain) > 0) {
                }
            }
            if (fds[1].revents & POLLIN)
                readPty();
            if (fds[2].revents & POLLIN)
                readUdp();
            if (fds[3].revents & POLLIN)
                acceptTcp();
            // Connections accepted above have no entry in fds yet.
            for (std::size_t i = 4; i < fds.size(); ++i) {
                // Hang-up and error go to readTcp as well, whose recv then returns 0 or fails, and
                // the connection is closed.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                // Found by descriptor, not by i - 4, because an erase earlier in this loop shifts
                // the later entries of m_tcp.
                auto it = std::find_if(m_tcp.begin(), m_tcp.end(),
                                       [&](const TcpConnection &c) { return c.fd == fds[i].fd; });
                if (it != m_tcp.end() && !readTcp(*it)) {
                    closeFd(it->fd);
                    m_tcp.erase(it);
                }
            }
        }
        // Runs on every pass, including a poll timeout with ready == 0, which is how delayed
        // replies leave.
        sendDue();
    }
}

void TestDevice::readPty()
{
    Byte buffer[ReadSize];
    for (;;) {
        const ssize_t n = ::read(m_ptyMaster, buffer, sizeof buffer);
        // Ends on EAGAIN once the master is drained; all serial input shares one assembler.
        if (n <= 0)
            return;
        consume(m_serialAssembler, buffer, static_cast<std::size_t>(n), Origin{DeviceLink::Serial});
    }
}

void TestDevice::readUdp()
{
    // Large enough for any UDP datagram, so none is cut short.
    Byte buffer[65536];
    for (;;) {
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(m_udp, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &len);
        if (n < 0)
            return;
        Origin origin{DeviceLink::Udp};
        origin.peerIp = ntohl(from.sin_addr.s_addr);
        origin.peerPort = ntohs(from.sin_port);
        // Each sender has its own assembly, which runs across its datagrams.
        const std::uint64_t key = (std::uint64_t(origin.peerIp) << 16) | origin.peerPort;
        consume(m_udpAssemblers[key], buffer, static_cast<std::size_t>(n), origin);
    }
}

// Accepts until EAGAIN; each connection gets the next id from the counter, and replies find their
// connection by that id, not by descriptor.
void TestDevice::acceptTcp()
{
    for (;;) {
        const int fd = ::accept4(m_tcpListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Pieces of a split reply must leave as separate segments.
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        TcpConnection connection;
        connection.id = m_nextConnectionId++;
        connection.fd = fd;
        m_tcp.push_back(std::move(connection));
    }
}

// Returns false when the peer has closed (recv gives 0) or on an error other than EAGAIN/EINTR,
// true once drained; bytes read before the close are still consumed. run closes the connection on
// false.
bool TestDevice::readTcp(TcpConnection &connection)
{
    Byte buffer[ReadSize];
    for (;;) {
        const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (n == 0)
            return false;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        Origin origin{DeviceLink::Tcp};
        origin.connectionId = connection.id;
        consume(connection.assembler, buffer, static_cast<std::size_t>(n), origin);
    }
}

void TestDevice::queueBytes(const TAnsiCharArray &bytes, std::chrono::steady_clock::time_point due,
                            const Origin &origin)
{
    // m_nextOrder breaks ties so that replies due at the same instant leave in the order they were
    // queued.
    m_pending.push_back(Pending{due, m_nextOrder++, origin, bytes});
}

int TestDevice::msUntilNextSend() const
{
    if (m_pending.empty())
        return -1;
    auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                 [](const Pending &a, const Pending &b) { return a.due < b.due; });
    // Rounded up so poll does not wake a fraction early and spin, e.g. 2.3 ms left gives 3; an
    // overdue reply gives a negative count, clamped to 0 so poll returns at once.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next->due - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(wait.count(), 0, std::numeric_limits<int>::max()));
}

void TestDevice::sendDue()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending &p : m_pending)
        (p.due <= now ? due : later).push_back(std::move(p));
    m_pending = std::move(later);
    // Earliest due first; equal due times keep queue order.
    std::sort(due.begin(), due.end(), [](const Pending &a, const Pending &b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Pending &p : due)
        send(p);
}

void TestDevice::send(const Pending &pending)
{
    const Byte *data = pending.bytes.data();
    const std::size_t size = pending.bytes.size();
    {
        // Counted under m_mutex before the write, so bytesOut includes bytes that then fail to
        // leave.
        std::lock_guard lock(m_mutex);
        m_traffic.bytesOut += size;
    }
    switch (pending.to.link) {
    case DeviceLink::Serial: {
        std::size_t done = 0;
        // Loops over partial writes to the non-blocking master until all is written or a write
        // fails.
        while (done < size) {
            const ssize_t n = ::write(m_ptyMaster, data + done, size - done);
            if (n <= 0)
                break; // nobody reads the port: the reply is lost, as on a real line
            done += static_cast<std::size_t>(n);
        }
        break;
    }
    case DeviceLink::Udp: {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(pending.to.peerIp);
        // Each reply is one datagram to the sender recorded in Origin; the sendto result is not
        // checked.
        to.sin_port = htons(pending.to.peerPort);
        ::sendto(m_udp, data, size, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
        break;
    }
    case DeviceLink::Tcp: {
        auto it = std::find_if(m_tcp.begin(), m_tcp.end(),
                               [&](const TcpConnection &c) { return c.id == pending.to.connectionId; });
        // A connection closed since the request was read is no longer in m_tcp, so its reply is
        // dropped; MSG_NOSIGNAL stops a send to a closed peer from raising SIGPIPE, and a partial
        // send is not retried.
        if (it != m_tcp.end())
            ::send(it->fd, data, size, MSG_NOSIGNAL);
        break;
    }
    }
}

} // namespace testdevice
