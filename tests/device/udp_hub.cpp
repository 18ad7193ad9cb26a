/*
 * Relays datagrams on one loopback socket from a thread of its own: a datagram from any sender not
 * in the device list counts as the program's, whose address is kept as the reply target, and is
 * copied to every device; a datagram from a device goes to that kept address. The device list is
 * taken from each device's address and UDP port at construction, so the devices must have been
 * started first.
 */
#include "udp_hub.h"

#include "test_device.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testdevice {

UdpHub::UdpHub(const std::vector<const TestDevice *> &devices)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Many devices answer at once: their replies wait here until the hub
    // passes them on.
    int size = 4 << 20;
    setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, Address, &addr.sin_addr);
    socklen_t len = sizeof addr;
    ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len);
    // The bind asked for port 0, so the system picked one; this reads it back.
    m_port = ntohs(addr.sin_port);
    for (const TestDevice *d : devices) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        inet_pton(AF_INET, d->address().c_str(), &to.sin_addr);
        to.sin_port = htons(d->udpPort());
        m_devices.push_back(to);
    }
    m_thread = std::thread([this] { run(); });
}

UdpHub::~UdpHub()
{
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
}

bool UdpHub::fromDevice(const sockaddr_in &from) const
{
    for (const sockaddr_in &d : m_devices)
        if (d.sin_addr.s_addr == from.sin_addr.s_addr && d.sin_port == from.sin_port)
            return true;
    return false;
}

void UdpHub::run()
{
    Byte buffer[65536];
    sockaddr_in program{};
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        // The 50 ms time-out lets the loop see m_stop soon after the destructor sets it.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &len);
        if (n <= 0)
            continue;
        if (fromDevice(from)) {
            ::sendto(m_fd, buffer, size_t(n), 0, reinterpret_cast<sockaddr *>(&program), sizeof program);
        } else {
            program = from;
            for (const sockaddr_in &d : m_devices)
                ::sendto(m_fd, buffer, size_t(n), 0, reinterpret_cast<const sockaddr *>(&d), sizeof d);
        }
    }
}

} // namespace testdevice
