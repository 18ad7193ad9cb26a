/*
 * Plays the device end of a link. consume cuts incoming bytes into frames. process decodes each
 * frame, drops frames for other addresses, logs the request and runs the handler stored for its
 * command byte. queueReply turns the reply into wire bytes and passes them to queueBytes with send
 * times. One mutex guards registers, memory, handlers, faults, traffic and the request log; each
 * accessor takes it, and process holds it while a handler runs. Scripted faults per command can
 * silence, alter, delay or split a reply.
 */
#include "test_device.h"

#include "list_commands.h"

#include <cstdio>

namespace testdevice {

namespace {
constexpr Byte CmdVersion = 0x82;

std::string hexByte(Byte b)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}
} // namespace

TAnsiCharArray DeviceVersion::replyBytes() const
{
    // Twelve bytes: firmwareStatus sets bit 7 of the first byte, with the location in its low 3
    // bits; ksmType goes low byte first.
    return {
        static_cast<Byte>((firmwareStatus ? 0x80 : 0x00) | (firmwareLocation & 0x07)),
        ksmClass,
        static_cast<Byte>(ksmType & 0xFF),
        static_cast<Byte>(ksmType >> 8),
        hardwareVersion,
        firmwareFunction,
        dateDay,
        dateMonth,
        dateYear,
        softwareVersion,
        reserved0,
        reserved1,
    };
}

TestDevice::TestDevice() : TestDevice(Options{}) {}

TestDevice::TestDevice(const Options &options) : m_options(options)
{
    // With cascadeAddress 3, the device answers 0xF100, 0xF103, 0xF200, 0xF203 and 0xF002.
    const Word n = static_cast<Word>(options.cascadeAddress);
    m_addresses = {0xF100, static_cast<Word>(0xF100 + n), 0xF200, static_cast<Word>(0xF200 + n),
                   static_cast<Word>(0xF000 + n - 1)};
    // The table is filled during construction, so a test's setHandler overrides must come after
    // it.
    installDefaultHandlers();
}

TestDevice::~TestDevice()
{
    stop();
}

void TestDevice::installDefaultHandlers()
{
    // Later commands join this table as they are needed.
    m_handlers[CmdVersion] = [](TestDevice &device, const DeviceRequest &) -> std::optional<TAnsiCharArray> {
        // The leading 0x00 is the status byte, followed by the 12 version bytes.
        TAnsiCharArray reply{0x00};
        const TAnsiCharArray version = device.m_version.replyBytes();
        reply.insert(reply.end(), version.begin(), version.end());
        return reply;
    };
    // Each install writes into the same table, so a later entry for a command replaces an earlier
    // one.
    installProcessorCommands(*this);
    installListCommands(*this);
}

void TestDevice::setAddresses(const std::set<Word> &addresses)
{
    std::lock_guard lock(m_mutex);
    m_addresses = addresses;
}

std::set<Word> TestDevice::addresses() const
{
    std::lock_guard lock(m_mutex);
    return m_addresses;
}

void TestDevice::setHandler(Byte command, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[command] = std::move(handler);
}

TestDevice::Handler TestDevice::handler(Byte command) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_handlers.find(command);
    // Returns a copy, empty when absent, so a caller can wrap it and install the wrapper.
    return it == m_handlers.end() ? Handler() : it->second;
}

void TestDevice::removeHandler(Byte command)
{
    std::lock_guard lock(m_mutex);
    m_handlers.erase(command);
}

void TestDevice::setFault(int command, const DeviceFault &fault)
{
    std::lock_guard lock(m_mutex);
    // remaining starts at fault.times and the seen sequence numbers start empty, so setting a
    // fault again restarts it.
    m_faults[command] = FaultState{fault, fault.times, {}};
}

void TestDevice::clearFault(int command)
{
    std::lock_guard lock(m_mutex);
    m_faults.erase(command);
}

void TestDevice::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

Byte TestDevice::reg(int number) const
{
    std::lock_guard lock(m_mutex);
    return m_registers[static_cast<Byte>(number)];
}

void TestDevice::setReg(int number, Byte value)
{
    std::lock_guard lock(m_mutex);
    m_registers[static_cast<Byte>(number)] = value;
}

DeviceVersion TestDevice::version() const
{
    std::lock_guard lock(m_mutex);
    return m_version;
}

void TestDevice::setVersion(const DeviceVersion &version)
{
    std::lock_guard lock(m_mutex);
    m_version = version;
}

void TestDevice::setModelType(Word type)
{
    std::lock_guard lock(m_mutex);
    m_version.ksmType = type;
}

TAnsiCharArray TestDevice::readRam(std::uint32_t address, std::size_t length) const
{
    std::lock_guard lock(m_mutex);
    return m_ram.read(address, length);
}

void TestDevice::writeRam(std::uint32_t address, const TAnsiCharArray &bytes)
{
    std::lock_guard lock(m_mutex);
    m_ram.write(address, bytes);
}

TAnsiCharArray TestDevice::readFlash(std::uint32_t address, std::size_t length) const
{
    std::lock_guard lock(m_mutex);
    return m_flash.read(address, length);
}

void TestDevice::eraseFlash(std::uint32_t address, std::size_t length)
{
    std::lock_guard lock(m_mutex);
    m_flash.fill(address, length, 0xFF);
}

bool TestDevice::writeFlash(std::uint32_t address, const TAnsiCharArray &bytes)
{
    std::lock_guard lock(m_mutex);
    // Programming goes ahead even over unerased bytes, ANDed in as NOR flash does. It is recorded
    // as a fault and reported as false.
    const bool erased = m_flash.holds(address, bytes.size(), 0xFF);
    if (!erased) {
        char text[96];
        std::snprintf(text, sizeof text, "flash write to unerased flash at 0x%08X, %zu bytes",
                      static_cast<unsigned>(address), bytes.size());
        m_recordedFaults.push_back(text);
    }
    m_flash.andWrite(address, bytes);
    return erased;
}

void TestDevice::presetFlash(std::uint32_t address, const TAnsiCharArray &bytes)
{
    std::lock_guard lock(m_mutex);
    m_flash.write(address, bytes);
}

ProcessorState TestDevice::processor() const
{
    std::lock_guard lock(m_mutex);
    return m_processor;
}

void TestDevice::updateProcessor(const std::function<void(ProcessorState &)> &change)
{
    std::lock_guard lock(m_mutex);
    change(m_processor);
}

std::vector<std::string> TestDevice::faults() const
{
    std::lock_guard lock(m_mutex);
    return m_recordedFaults;
}

void TestDevice::recordFault(const std::string &text)
{
    std::lock_guard lock(m_mutex);
    m_recordedFaults.push_back(text);
}

void TestDevice::clearRecordedFaults()
{
    std::lock_guard lock(m_mutex);
    m_recordedFaults.clear();
}

DeviceTraffic TestDevice::traffic() const
{
    std::lock_guard lock(m_mutex);
    return m_traffic;
}

void TestDevice::resetTraffic()
{
    std::lock_guard lock(m_mutex);
    m_traffic = DeviceTraffic();
}

std::vector<DeviceRequest> TestDevice::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int TestDevice::requestCount(Byte command) const
{
    std::lock_guard lock(m_mutex);
    // Counts the whole log since the last clearRequests.
    int n = 0;
    for (const DeviceRequest &r : m_requests)
        n += r.command == command;
    return n;
}

void TestDevice::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

bool TestDevice::waitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The predicate guards against spurious wakeups and answers at once when enough requests are
    // already logged.
    return m_requestArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return m_requests.size() >= count; });
}

void TestDevice::consume(FrameAssembler &assembler, const Byte *data, std::size_t size, const Origin &origin)
{
    {
        std::lock_guard lock(m_mutex);
        // Counts every byte, including those of frames rejected later.
        m_traffic.bytesIn += size;
    }
    // A stream may carry several frames, or a frame and the start of the next.
    while (size > 0) {
        // feed reports how many bytes it used, so a stream holding several frames is handled one
        // frame per pass. An incomplete frame stays in the assembler for the next call with the
        // same assembler.
        const std::size_t used = assembler.feed(data, size);
        data += used;
        size -= used;
        if (!assembler.complete())
            break;
        TAnsiCharArray assembled;
        const int count = assembler.deliver(assembled);
        // Read before reset clears it. A zero count without overflow is dropped silently.
        const bool overflowed = assembler.overflowed();
        assembler.reset();
        if (count > 0)
            process(assembled, count, origin);
        else if (overflowed)
            recordFault("reception longer than the frame buffer");
    }
}

std::optional<DeviceFault> TestDevice::takeFault(Byte command, Byte seq)
{
    // An entry for the command wins over the AnyCommand one. Remaining 0 means spent; a negative
    // count is never decremented, so that fault never runs out.
    auto it = m_faults.find(command);
    if (it == m_faults.end())
        it = m_faults.find(AnyCommand);
    if (it == m_faults.end() || it->second.remaining == 0)
        return std::nullopt;
    FaultState &state = it->second;
    // The first sighting of a sequence number is silenced and uses up one count; a repeat with the
    // same number gets a normal reply. Seq 5 is silent, then seq 5 again is answered.
    if (state.fault.kind == DeviceFault::ReplyOnlyToRetry) {
        if (state.seenSeq.insert(seq).second) {
            if (state.remaining > 0)
                --state.remaining;
            return DeviceFault{DeviceFault::Silence};
        }
        return std::nullopt;
    }
    if (state.remaining > 0)
        --state.remaining;
    return state.fault;
}

void TestDevice::process(const TAnsiCharArray &assembled, int count, const Origin &origin)
{
    TPhy1Packet packet;
    UnescapeFrame(assembled, count, packet);
    // recordFault takes the mutex itself, so this check comes before the lock; after it, faults
    // are pushed directly.
    if (packet.DataLen() == 0 && packet.FrameLen() < TPhy1Packet::HeaderSize + 1) {
        recordFault("frame too short");
        return;
    }

    std::lock_guard lock(m_mutex);
    if (!packet.checkByteValid()) {
        m_recordedFaults.push_back("request with a bad check byte, command " + hexByte(packet.Command()));
        return;
    }
    // Dropped before logging, so requests() and waitForRequests never see it.
    if (m_addresses.count(packet.Dst_addr()) == 0)
        return; // another device's frame

    DeviceRequest request;
    request.link = origin.link;
    request.dst = packet.Dst_addr();
    request.src = packet.Src_addr();
    request.version = packet.Version();
    request.seq = packet.Seq_Num();
    request.controllerClass = packet.Controller_Class();
    request.ethPort = packet.Eth_Port();
    request.command = packet.Command();
    request.payload.assign(packet.Data().begin(), packet.Data().begin() + packet.DataLen());
    // Logged and announced before the handler lookup, so unknown and silenced commands still count
    // as arrived.
    m_requests.push_back(request);
    ++m_traffic.framesIn;
    m_traffic.payloadIn += request.payload.size();
    m_requestArrived.notify_all();

    const auto handler = m_handlers.find(request.command);
    if (handler == m_handlers.end()) {
        m_recordedFaults.push_back("unknown command " + hexByte(request.command));
        return;
    }
    const std::optional<DeviceFault> fault = takeFault(request.command, request.seq);
    // Silence skips the handler too, so none of its side effects happen.
    if (fault && fault->kind == DeviceFault::Silence)
        return;
    std::optional<TAnsiCharArray> payload = handler->second(*this, request);
    // A handler returning nullopt sends nothing. An empty payload becomes a lone status 0, so the
    // payload always has a status byte.
    if (!payload)
        return;
    if (payload->empty())
        payload->push_back(0x00);

    TPhy1Packet reply;
    reply.setDst_addr(request.src);
    reply.setSrc_addr(request.dst);
    reply.setVersion(request.version);
    reply.setSeq_Num(request.seq);
    reply.setController_Class(request.controllerClass);
    reply.setEth_Port(request.ethPort);
    reply.setCommand(request.command);
    if (fault) {
        switch (fault->kind) {
        // seq % 127 + 1 always differs from seq: 5 gives 6, 127 gives 1, 254 gives 1.
        case DeviceFault::WrongSequence: reply.setSeq_Num(static_cast<Byte>(request.seq % 127 + 1)); break;
        case DeviceFault::WrongSender: reply.setSrc_addr(static_cast<Word>(request.dst + 1)); break;
        case DeviceFault::WrongVersion: reply.setVersion(static_cast<Byte>(request.version ^ 0x01)); break;
        case DeviceFault::WrongCommand: reply.setCommand(static_cast<Byte>(request.command ^ 0x01)); break;
        // Safe to index, since an empty payload was given a status byte above.
        case DeviceFault::BadStatus: (*payload)[0] = fault->status; break;
        default: break;
        }
    }
    // A zero result means the reply does not fit a frame, so nothing is sent. Outgoing traffic
    // counts only replies that are built.
    if (BuildTxFrame(reply, *payload, static_cast<Word>(payload->size())) == 0) {
        m_recordedFaults.push_back("reply too long for a frame, command " + hexByte(request.command));
        return;
    }
    ++m_traffic.framesOut;
    m_traffic.payloadOut += payload->size();
    queueReply(reply, fault, origin);
}

void TestDevice::queueReply(TPhy1Packet &reply, const std::optional<DeviceFault> &fault, const Origin &origin)
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    // With no fault the kind is Silence, which here falls through to an immediate send; silenced
    // requests never reach this point.
    const DeviceFault::Kind kind = fault ? fault->kind : DeviceFault::Silence;
    const auto delay = milliseconds(fault ? fault->delayMs : 0);

    if (kind == DeviceFault::BadCheck)
        reply.Frame()[reply.FrameLen() - 1] ^= 0xFF;

    // A copy with another sequence number goes out now and the right one after delayMs.
    // Create_Frame rebuilds the frame after each setSeq_Num.
    if (kind == DeviceFault::StaleThenRight) {
        const Byte seq = reply.Seq_Num();
        reply.setSeq_Num(static_cast<Byte>(seq % 127 + 1));
        reply.Create_Frame();
        queueBytes(wireForm(reply.Frame(), reply.FrameLen()), now, origin);
        reply.setSeq_Num(seq);
        reply.Create_Frame();
        queueBytes(wireForm(reply.Frame(), reply.FrameLen()), now + delay, origin);
        return;
    }

    const TAnsiCharArray wire = wireForm(reply.Frame(), reply.FrameLen());
    if (kind == DeviceFault::Late) {
        queueBytes(wire, now + delay, origin);
    } else if (kind == DeviceFault::Split) {
        const std::size_t pieces = std::max(1, fault->pieces);
        // Pieces of ceil(size / pieces) bytes; piece i goes at delay × i. For 10 bytes in 3
        // pieces: step 4, pieces of 4, 4 and 2 at 0, delay and 2 × delay.
        const std::size_t step = std::max<std::size_t>(1, (wire.size() + pieces - 1) / pieces);
        int index = 0;
        for (std::size_t at = 0; at < wire.size(); at += step, ++index) {
            const std::size_t end = std::min(wire.size(), at + step);
            queueBytes(TAnsiCharArray(wire.begin() + at, wire.begin() + end), now + delay * index, origin);
        }
    } else {
        // Every other kind, including the wrong fields, bad status and bad check, goes out at
        // once.
        queueBytes(wire, now, origin);
    }
}

} // namespace testdevice
