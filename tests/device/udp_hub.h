#pragma once

// A broadcast domain on loopback: test devices on their own addresses or
// ports, and a hub on 127.0.0.1 that stands in for the broadcast. What the
// program sends to the hub goes to every device, and every device's reply
// comes back to the program, as on a network where all of them hear a
// broadcast and answer it.

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace testdevice {

class TestDevice;

class UdpHub
{
public:
    explicit UdpHub(const std::vector<const TestDevice *> &devices);
    ~UdpHub();
    UdpHub(const UdpHub &) = delete;
    UdpHub &operator=(const UdpHub &) = delete;

    // Where the program sends its broadcast.
    static constexpr const char *Address = "127.0.0.1";
    std::uint16_t port() const { return m_port; }

private:
    bool fromDevice(const sockaddr_in &from) const;
    void run();

    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::vector<sockaddr_in> m_devices;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace testdevice
