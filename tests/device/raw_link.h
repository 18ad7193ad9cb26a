#pragma once

// The other end of a test device's link, written and read with plain system
// calls and the product's framing alone: what a test uses to talk to the
// device without the product's transports, and what a benchmark times as a
// bare exchange.

#include "test_device.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace testdevice {

// One end of a link, written and read with plain system calls.
class RawLink
{
public:
    RawLink(DeviceLink link, const TestDevice &device) : m_link(link)
    {
        if (link == DeviceLink::Serial) {
            m_fd = ::open(device.ptyPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            termios tio{};
            tcgetattr(m_fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(m_fd, TCSANOW, &tio);
            tcflush(m_fd, TCIOFLUSH);
            return;
        }
        m_to.sin_family = AF_INET;
        inet_pton(AF_INET, device.address().c_str(), &m_to.sin_addr);
        if (link == DeviceLink::Udp) {
            m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
            ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
            m_to.sin_port = htons(device.udpPort());
        } else {
            m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            m_to.sin_port = htons(device.tcpPort());
            if (::connect(m_fd, reinterpret_cast<sockaddr *>(&m_to), sizeof m_to) != 0) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    // UDP to any loopback address and port (a hub in front of several devices).
    RawLink(const std::string &address, std::uint16_t udpPort) : m_link(DeviceLink::Udp)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
        m_to.sin_family = AF_INET;
        inet_pton(AF_INET, address.c_str(), &m_to.sin_addr);
        m_to.sin_port = htons(udpPort);
    }
    ~RawLink()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool ok() const { return m_fd >= 0; }

    // False when the bytes did not all go out.
    bool write(const TAnsiCharArray &bytes)
    {
        const ssize_t n = m_link == DeviceLink::Udp
                              ? ::sendto(m_fd, bytes.data(), bytes.size(), 0,
                                         reinterpret_cast<sockaddr *>(&m_to), sizeof m_to)
                              : ::write(m_fd, bytes.data(), bytes.size());
        return n == static_cast<ssize_t>(bytes.size());
    }

    // Reads what arrives within the time; empty when nothing came.
    TAnsiCharArray read(int timeoutMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return {};
        m_buffer.resize(65536);
        const ssize_t n = ::read(m_fd, m_buffer.data(), m_buffer.size());
        return TAnsiCharArray(m_buffer.begin(), m_buffer.begin() + (n > 0 ? n : 0));
    }

    // Gathers one framed reply, as a transport does, but keeps the bytes after
    // its end byte for the next call; counts the reads it took.
    TPhy1Packet receive(int timeoutMs, int *reads = nullptr)
    {
        FrameAssembler assembler;
        m_rest.erase(m_rest.begin(), m_rest.begin() + assembler.feed(m_rest));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int count = 0;
        while (!assembler.complete()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                break;
            const TAnsiCharArray bytes = read(static_cast<int>(left));
            if (bytes.empty())
                continue;
            ++count;
            const size_t used = assembler.feed(bytes);
            m_rest.assign(bytes.begin() + used, bytes.end());
        }
        if (reads)
            *reads = count;
        TAnsiCharArray assembled;
        TPhy1Packet reply;
        UnescapeFrame(assembled, assembler.deliver(assembled), reply);
        return reply;
    }

private:
    DeviceLink m_link;
    int m_fd = -1;
    sockaddr_in m_to{};
    TAnsiCharArray m_rest;
    TAnsiCharArray m_buffer;
};

// The wire form of a request from the computer.
inline TAnsiCharArray requestWire(Byte command, Byte seq, Word dst = 0xF101, const TAnsiCharArray &payload = {},
                                  Byte controllerClass = 8)
{
    TPhy1Packet p;
    p.setDst_addr(dst);
    p.setSrc_addr(0xF010);
    p.setSeq_Num(seq);
    p.setController_Class(controllerClass);
    p.setCommand(command);
    BuildTxFrame(p, payload, static_cast<Word>(payload.size()));
    return wireForm(p.Frame(), p.FrameLen());
}

} // namespace testdevice
