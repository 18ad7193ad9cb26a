/*
 * Runs fake devices on loopback for the network tests, each on its own thread, so the program's
 * blocking sockets can be driven from the test thread. loopbackSocket binds to a loopback port
 * picked by the system and reports it. UdpPeers reads frames on its first socket and sends
 * whatever the handler returns, from the sockets it names, back to the sender; TcpPeer accepts
 * connections, keeps one frame assembler per connection and writes one reply per frame. Each
 * destructor raises the stop flag and joins the thread before closing sockets, and the 20 ms poll
 * bounds how long that join waits.
 */
#pragma once

// Devices on loopback for the network tests, on POSIX sockets in their own
// thread: the program's blocking sockets run on the test thread meanwhile.

#include "line_fakes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <utility>
#include <vector>

// Binding with port 0 lets the system choose, and getsockname then reads back the chosen port; on
// a failed bind it gives -1 and leaves *port untouched.
inline int loopbackSocket(int type, quint16 *port)
{
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    if (port)
        *port = ntohs(a.sin_port);
    return fd;
}

// UDP devices: the first socket takes requests (assembled across datagrams of
// one sender); the handler says which of the sockets answers what, in order.
class UdpPeers
{
public:
    // (socket index, bytes) pairs to send back to the requester.
    using Handler = std::function<std::vector<std::pair<int, TAnsiCharArray>>(const TPhy1Packet &)>;

    // Sockets are bound before the thread starts, so port() is valid as soon as construction
    // returns.
    UdpPeers(int sockets, Handler handler)
        : m_handler(std::move(handler))
    {
        for (int i = 0; i < sockets; ++i) {
            quint16 port = 0;
            m_fds.push_back(loopbackSocket(SOCK_DGRAM, &port));
            m_ports.push_back(port);
        }
        m_thread = std::thread([this] { run(); });
    }
    // The thread is joined before the descriptors are closed, so it never polls a closed socket.
    ~UdpPeers()
    {
        m_stop = true;
        m_thread.join();
        for (int fd : m_fds)
            ::close(fd);
    }
    quint16 port(int i = 0) const { return m_ports[static_cast<std::size_t>(i)]; }
    // Counts every datagram received on the first socket, including pieces of an unfinished frame,
    // so a test can see how a request was split; it is atomic because the test thread reads it.
    int datagrams() const { return m_datagrams; }

private:
    void run()
    {
        // One assembler collects bytes from successive datagrams until a frame is complete and is
        // reset after each delivered frame.
        FrameAssembler assembler;
        Byte buf[65536];
        while (!m_stop) {
            pollfd p{m_fds[0], POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(m_fds[0], buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &len);
            if (n <= 0)
                continue;
            ++m_datagrams;
            assembler.feed(buf, static_cast<std::size_t>(n));
            if (!assembler.complete())
                continue;
            TAnsiCharArray bytes;
            const int count = assembler.deliver(bytes);
            assembler.reset();
            TPhy1Packet request;
            UnescapeFrame(bytes, count, request);
            // Replies go out in the handler's order to the address of the datagram that completed
            // the frame, each from the socket its index names, so they arrive from different
            // ports.
            for (const auto &[index, wire] : m_handler(request)) {
                ::sendto(m_fds[static_cast<std::size_t>(index)], wire.data(), wire.size(), 0,
                         reinterpret_cast<sockaddr *>(&from), len);
            }
        }
    }

    Handler m_handler;
    std::vector<int> m_fds;
    std::vector<quint16> m_ports;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_datagrams{0};
    std::thread m_thread;
};

// A TCP device that accepts connections and answers each request frame.
class TcpPeer
{
public:
    using Handler = std::function<TAnsiCharArray(const TPhy1Packet &)>;

    explicit TcpPeer(Handler handler)
        : m_handler(std::move(handler))
    {
        m_listen = loopbackSocket(SOCK_STREAM, &m_port);
        ::listen(m_listen, 4);
        m_thread = std::thread([this] { run(); });
    }
    ~TcpPeer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }

private:
    void run()
    {
        std::vector<int> clients;
        // The map creates a fresh assembler the first time a descriptor gets data, so a frame
        // split over several reads on one connection is still assembled.
        std::map<int, FrameAssembler> assemblers;
        Byte buf[4096];
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (int c : clients)
                fds.push_back({c, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN)
                clients.push_back(::accept(m_listen, nullptr, nullptr));
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN))
                    continue;
                const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
                if (n <= 0)
                    continue;
                FrameAssembler &assembler = assemblers[fds[i].fd];
                assembler.feed(buf, static_cast<std::size_t>(n));
                if (!assembler.complete())
                    continue;
                TAnsiCharArray bytes;
                const int count = assembler.deliver(bytes);
                assembler.reset();
                TPhy1Packet request;
                UnescapeFrame(bytes, count, request);
                // One reply per frame, sent in a single write on the same connection.
                const TAnsiCharArray wire = m_handler(request);
                (void)!::write(fds[i].fd, wire.data(), wire.size());
            }
        }
        // Accepted connections are closed here by the thread; the listening socket is closed by
        // the destructor after the join.
        for (int c : clients)
            ::close(c);
    }

    Handler m_handler;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
