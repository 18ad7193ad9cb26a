#pragma once

// A video processor that exists only in tests. It listens on a pseudo-terminal
// pair, a UDP socket and a TCP listener on a loopback address, gathers frames
// with the product's own framing code, and answers from a table of command
// handlers on a thread of its own, so that the product's blocking transports
// can talk to it from the test thread. Faults can be switched on per command.

#include "link/frame.h"
#include "link/framing.h"
#include "processor_state.h"
#include "sparse_memory.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testdevice {

enum class DeviceLink { Serial, Udp, Tcp };

// A request as the device took it in.
struct DeviceRequest
{
    DeviceLink link = DeviceLink::Serial;
    Word dst = 0;
    Word src = 0;
    Byte version = 0;
    Byte seq = 0;
    Byte controllerClass = 0;
    Byte ethPort = 0;
    Byte command = 0;
    TAnsiCharArray payload;
};

// What the device spoils in its replies to one command.
struct DeviceFault
{
    enum Kind {
        Silence,          // no reply at all
        ReplyOnlyToRetry, // the first request of a sequence number goes unanswered
        WrongSequence,    // the reply carries the next sequence number
        WrongSender,      // the reply comes from the next cascade address
        WrongVersion,     // the reply's version byte differs
        WrongCommand,     // the reply's command byte differs
        BadStatus,        // the reply's status byte is `status`
        BadCheck,         // the reply's check byte is inverted
        Split,            // the reply goes out in `pieces` writes, `delayMs` apart
        Late,             // the reply goes out after `delayMs`
        StaleThenRight,   // a reply with a wrong sequence number, then the right one after `delayMs`
    };
    Kind kind = Silence;
    int times = -1;     // how many requests it spoils; -1 = all of them
    Byte status = 2;    // BadStatus
    int pieces = 3;     // Split
    int delayMs = 0;    // Late, Split, StaleThenRight
};

// The 0x82 version reply: the 12 bytes that follow the status byte.
struct DeviceVersion
{
    bool firmwareStatus = false; // bit 7 of byte 1
    Byte firmwareLocation = 0;   // bits 0-2 of byte 1
    Byte ksmClass = 1;
    Word ksmType = 0;            // model type code of the catalogue
    Byte hardwareVersion = 1;
    Byte firmwareFunction = 0;   // device function bits
    Byte dateDay = 0x08;         // date bytes as the device sends them (hex digits)
    Byte dateMonth = 0x05;
    Byte dateYear = 0x20;
    Byte softwareVersion = 2;
    Byte reserved0 = 0;
    Byte reserved1 = 0;

    TAnsiCharArray replyBytes() const;
};

// What crossed the device's links: wire bytes as they arrived and left
// (a frame for another address arrives too), the requests it took in and
// the replies it sent, and the payload bytes they carried.
struct DeviceTraffic
{
    std::uint64_t bytesIn = 0;
    std::uint64_t framesIn = 0;
    std::uint64_t payloadIn = 0;
    std::uint64_t bytesOut = 0;
    std::uint64_t framesOut = 0;
    std::uint64_t payloadOut = 0;
};

class TestDevice
{
public:
    // Answers one request: the reply payload, first byte the status (0 =
    // accepted), or nothing for no reply. Runs on the device thread with the
    // device's state lock held, so it may use every state routine below.
    using Handler = std::function<std::optional<TAnsiCharArray>(TestDevice &, const DeviceRequest &)>;

    static constexpr int AnyCommand = -1;
    static constexpr Word ComputerAddress = 0xF010;

    struct Options
    {
        std::string address = "127.0.0.1"; // loopback only
        std::uint16_t udpPort = 0;         // 0: the system picks
        std::uint16_t tcpPort = 0;
        int cascadeAddress = 1;
    };

    TestDevice();
    explicit TestDevice(const Options &options);
    ~TestDevice();
    TestDevice(const TestDevice &) = delete;
    TestDevice &operator=(const TestDevice &) = delete;

    // Opens the three links and starts the device thread.
    bool start();
    void stop();
    const std::string &errorString() const { return m_error; }

    // Where the product finds it.
    std::string ptyPath() const { return m_ptyPath; }
    std::string address() const { return m_options.address; }
    std::uint16_t udpPort() const { return m_udpPort; }
    std::uint16_t tcpPort() const { return m_tcpPort; }

    // Destination addresses it answers; others are ignored like another
    // device's traffic. Default: 0xF100, 0xF100 + n, 0xF200, 0xF200 + n and
    // 0xF000 + n - 1 for cascade address n.
    void setAddresses(const std::set<Word> &addresses);
    std::set<Word> addresses() const;

    // The command table; a command without a handler gets no reply and is
    // recorded as a fault.
    void setHandler(Byte command, Handler handler);
    void removeHandler(Byte command);
    Handler handler(Byte command) const; // empty when the command has none

    // Faults per command code (or AnyCommand); one per code, replaced by the
    // next. A command's own fault comes before the AnyCommand one.
    void setFault(int command, const DeviceFault &fault);
    void clearFault(int command);
    void clearFaults();

    // State. Registers are byte-wide, numbered 0 to 255.
    Byte reg(int number) const;
    void setReg(int number, Byte value);
    DeviceVersion version() const;
    void setVersion(const DeviceVersion &version);
    void setModelType(Word type);

    TAnsiCharArray readRam(std::uint32_t address, std::size_t length) const;
    void writeRam(std::uint32_t address, const TAnsiCharArray &bytes);
    TAnsiCharArray readFlash(std::uint32_t address, std::size_t length) const;
    void eraseFlash(std::uint32_t address, std::size_t length);
    // Programs flash the way NOR flash does (bits only go from 1 to 0). A
    // write over bytes that were not erased is recorded as a fault. Returns
    // false in that case.
    bool writeFlash(std::uint32_t address, const TAnsiCharArray &bytes);
    // Fills flash directly, as if it had been written long ago (no checks).
    void presetFlash(std::uint32_t address, const TAnsiCharArray &bytes);

    // The processor behind the command handlers (processor_commands.cpp).
    ProcessorState processor() const;
    void updateProcessor(const std::function<void(ProcessorState &)> &change);

    // Misbehaviour of the other side that a test can assert on: writes to
    // unerased flash, requests with a bad check byte, unknown commands.
    std::vector<std::string> faults() const;
    void recordFault(const std::string &text);
    void clearRecordedFaults();

    DeviceTraffic traffic() const;
    void resetTraffic();

    // Every request taken in (after framing and address checks), in order.
    std::vector<DeviceRequest> requests() const;
    int requestCount(Byte command) const;
    void clearRequests();
    // Waits until at least `count` requests came in; false on time-out.
    bool waitForRequests(std::size_t count, int timeoutMs) const;

private:
    // Where a request came from, and so where its reply goes.
    struct Origin
    {
        DeviceLink link = DeviceLink::Serial;
        int connectionId = 0;      // TCP
        std::uint32_t peerIp = 0;  // UDP, host order
        std::uint16_t peerPort = 0;
    };
    struct Pending
    {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order = 0;
        Origin to;
        TAnsiCharArray bytes;
    };
    struct TcpConnection
    {
        int id = 0;
        int fd = -1;
        FrameAssembler assembler;
    };
    struct FaultState
    {
        DeviceFault fault;
        int remaining = -1;
        std::set<Byte> seenSeq; // ReplyOnlyToRetry
    };

    void run();
    bool openPty();
    bool openUdp();
    bool openTcp();
    void closeAll();
    void wake();
    void readPty();
    void readUdp();
    void acceptTcp();
    bool readTcp(TcpConnection &connection);
    void consume(FrameAssembler &assembler, const Byte *data, std::size_t size, const Origin &origin);
    void process(const TAnsiCharArray &assembled, int count, const Origin &origin);
    std::optional<DeviceFault> takeFault(Byte command, Byte seq);
    void queueReply(TPhy1Packet &reply, const std::optional<DeviceFault> &fault, const Origin &origin);
    void queueBytes(const TAnsiCharArray &bytes, std::chrono::steady_clock::time_point due, const Origin &origin);
    int msUntilNextSend() const;
    void sendDue();
    void send(const Pending &pending);
    void installDefaultHandlers();

    Options m_options;
    std::string m_error;
    std::string m_ptyPath;
    std::uint16_t m_udpPort = 0;
    std::uint16_t m_tcpPort = 0;

    int m_ptyMaster = -1;
    int m_ptySlave = -1; // kept open so the master never sees a hang-up
    int m_udp = -1;
    int m_tcpListener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;

    std::thread m_thread;
    std::atomic<bool> m_stopping{false};

    // Device-thread only.
    FrameAssembler m_serialAssembler;
    std::map<std::uint64_t, FrameAssembler> m_udpAssemblers; // by sender address and port
    std::vector<TcpConnection> m_tcp;
    std::vector<Pending> m_pending;
    int m_nextConnectionId = 1;
    std::uint64_t m_nextOrder = 0;

    // Shared with the test thread.
    mutable std::recursive_mutex m_mutex;
    mutable std::condition_variable_any m_requestArrived;
    std::set<Word> m_addresses;
    std::map<Byte, Handler> m_handlers;
    std::map<int, FaultState> m_faults;
    std::array<Byte, 256> m_registers{};
    DeviceVersion m_version;
    SparseMemory m_ram{0x00};
    SparseMemory m_flash{0xFF};
    ProcessorState m_processor;
    std::vector<std::string> m_recordedFaults;
    std::vector<DeviceRequest> m_requests;
    DeviceTraffic m_traffic;
};

} // namespace testdevice
